#pragma once
// SettingsDialog: what the two settings windows (the options and the preferences) have in common. Each is a modal,
// pop-up, not resizable window taking keys, sized to its background picture, with an OK and a Cancel button that
// Enter and Escape choose as well. A click on either button or one of those keys hands the button's value to the
// window's Choose; after a key a fresh key table is made (a table keeps its choice).
//
// What makes one settings window another stays in the window: its pictures and frames, the buttons' values, its
// other controls and what a choice does.
#include <cstdint>
#include <memory>

#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"

class ButtonKeyTable;
class PushButton;
class zMediaRef;
class zPicture;

class SettingsDialog : public zWindow {
public:
    // Releases the common parts.
    ~SettingsDialog() override;

    // ---- window overrides ----
    // The background.
    void Draw(const zRect& rect) override;
    // Enter chooses OK, Escape Cancel; the key is never reported as consumed.
    bool KeyDown(uint32_t key) override;
    // The dialogs have no menu bar.
    void BuildMenus() override {}

    // ---- looking (tests, the program driver) ----
    PushButton* OkButton() const { return mOkButton.get(); }
    PushButton* CancelButton() const { return mCancelButton.get(); }

protected:
    // The window on the empty rectangle, titled: modal, pop-up, not resizable, taking keys. Not opened yet.
    explicit SettingsDialog(const char* title);

    // What a click on OK or Cancel, or Enter or Escape, chose: the button's value.
    virtual void Choose(int32_t value) = 0;

    // The background picture, its frame its bounds, and the window's content sized to it. "exNilPtr" when it
    // cannot be made.
    void BuildBackground(const zMediaRef& picture);
    void BuildBackground(const char* name);
    // Gives the OK and Cancel buttons (made by the window) their values and sends their clicks to Choose.
    void WireOkCancel(int32_t okValue, int32_t cancelValue);
    // A fresh key table over OK (Enter) and Cancel (Escape).
    void MakeKeyTable();
    // Deletes the key table, the buttons and the background (the destructor, a rebuild, a failed build).
    void ReleaseCommonParts();

    // Owned here; they go after the window's own parts, the key table first.
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<PushButton> mOkButton;
    std::unique_ptr<PushButton> mCancelButton;
    std::unique_ptr<ButtonKeyTable> mKeyTable;

private:
    void TakeBackground(zPicture* background);
    void ButtonClicked(const zPaneByteEvent* event);
};
