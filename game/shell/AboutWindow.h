#pragma once
// AboutWindow: a small unframed pop-up that shows one picture page at a time with an "n of m" counter in its
// bottom-right corner and three picture buttons (next page, previous page, close). Two modes:
//  - the about box (modal, the "abou" command): the eight pages "about0".."about7", centred on the screen, gone
//    when closed;
//  - the paged window (gPagedAboutWindow, one for the whole run, made hidden with the main window and shown or
//    hidden by its "inte" command): six side-themed pages floating over the main window, with a roll-up control
//    and a remembered placement; its close button only hides it.
// Pages wrap around in both directions. Each window keeps its own page index and page count, so an about box
// never disturbs the paged window's page, and a side change rebuilds the page shown from its own mode's table.
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zWindow.h"
#include "game/shell/WindowPlacementMemory.h"

class PushButton;
class RollUpControl;
class zFont;
class zPicture;
class zStyledText;

class AboutWindow : public zWindow, public WindowPlacementMemory {
public:
    static constexpr int16_t kAboutBoxPages = 8;
    static constexpr int16_t kPagedWindowPages = 6;
    // The three buttons.
    enum Button : int32_t { kNextButton = 0, kPreviousButton = 1, kCloseButton = 2 };

    // modal: the about box (shows itself, centred); else the paged window (hidden, placed bottom-left).
    // "exNilPtr" when a part cannot be made.
    explicit AboutWindow(bool modal);
    // Unregisters "Arrt"; deletes the buttons, picture, roll-up control, counter text and font; clears
    // gPagedAboutWindow when it is this one.
    ~AboutWindow() override;

    // ---- zWindow ----
    // The page, then the counter "%d of %d" in the current side's colour.
    void Draw(const zRect& rect) override;
    // No menus.
    void BuildMenus() override {}
    // Escape closes the about box as its close button does (the button flashes); other keys pass on.
    bool KeyDown(uint32_t key) override;

    // The next page (forward) or the previous one, wrapping around; a visible window redraws whole.
    void ShowPage(bool forward);
    void NextPage() { ShowPage(true); }
    void PreviousPage() { ShowPage(false); }
    // Paged window: hides it. About box: closes it.
    void CloseButton();
    // "Arrt": the same page, buttons and roll-up control in the current side's art.
    void RebuildArt(int32_t side = 0);

    bool IsAboutBox() const { return mModal != 0; }
    int16_t PageIndex() const { return mPageIndex; }
    int16_t PageCount() const { return mPageCount; }
    // The counter's present text ("Version: 1.0" before the first draw).
    const zString& CounterText() const;
    // The counter's colour at its last draw.
    zColor CounterColor() const;
    zPicture* Page() const { return mPage.get(); }
    PushButton* GetButton(int32_t button) const { return mButtons[button >= 0 && button < 3 ? button : 0].get(); }
    RollUpControl* GetRollUp() const { return mRollUp.get(); }
    // The name of the page shown for the current side. The paged window's victory page gives the side in play
    // its own advice: the attacker's, or the defender's where that side defends.
    const char* PageName() const;

private:
    void DeleteParts();
    void PlaceButtons();
    // The row of the page table for the page index; RowOfPage's name loaded as mPage is mPageRow.
    int16_t RowOfPage() const;
    void LoadPage();

    std::unique_ptr<zPicture> mPage;
    std::unique_ptr<PushButton> mButtons[3];
    std::unique_ptr<zFont> mCounterFont;
    std::unique_ptr<zStyledText> mCounter;
    int16_t mPageIndex = -1;
    int16_t mPageRow = -1;
    int16_t mPageCount = kPagedWindowPages;
    uint8_t mModal = 0;
    std::unique_ptr<RollUpControl> mRollUp;
    // "Arrt" rebuilds the art while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};

// The paged window, or null.
extern AboutWindow* gPagedAboutWindow;

// modal: a new about box (it shows itself). Else the paged window when there is none yet (hidden). "exNilPtr"
// when it cannot be made. Answers the window made (null when the paged window existed already).
AboutWindow* OpenAboutWindow(bool modal);
// Moves the paged window to the bottom-left corner of the first display: x = left + 1, y = bottom - height - 3.
void PlacePagedAboutWindow();
