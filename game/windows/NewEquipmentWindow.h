#pragma once
// NewEquipmentWindow: at the start of a human side's turn, the equipment types that the side's nations can buy
// from this month on, one at a time: the nation's flag, the unit picture, class and name, and the type's data
// sheet. "Next" steps on, "OK" on the last ends the announcement. The side is told of a month once: per side the
// month and year last looked at are kept (newEquipmentMonth / newEquipmentYear) and travel in saved games. On a
// side's first turn of a scenario the date is only recorded.
//
// The window is made hidden and shown only when there is something to announce; the turn start then waits for it
// (WaitClosed) and closes it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"
#include "game/windows/EquipmentDataSheet.h"

class PushButton;
class zFile;
class zFont;
class zPicture;
class zStyledText;

// Per side: the game month (1-12) and year (since 1900) at which new equipment was last looked for; 0 at the
// start of the run.
extern int16_t newEquipmentMonth[2];
extern int16_t newEquipmentYear[2];
// The data sheet's labels ("Initiative:" is not shown).
extern const char newEquipmentLabels[16][32];
// The window's background per art side, with the colour of its sheet.
extern const SideArt newEquipmentWindowArt;

class NewEquipmentWindow : public zWindow {
public:
    static constexpr int32_t kMaxNations = 10;

    // Decides whether there is anything to announce for the side to move at the game date; only then builds
    // the art and controls and shows the window centred. "exNilPtr" when a part cannot be made.
    NewEquipmentWindow();
    // Unregisters "Arrt"; deletes the fonts, texts, sheet, background and button.
    ~NewEquipmentWindow() override;

    // One message step, then more while the announcement is not done.
    void WaitClosed();

    // The saved section: newEquipmentMonth[0..1] then newEquipmentYear[0..1], each a 16-bit little-endian word.
    static void WriteCounters(zFile& file);
    // The same eight bytes read back. Months 0-12 and years 0-255 are taken (0 and 0: never looked); anything
    // else, or a cut section, raises "exFileError" and leaves both arrays as they were.
    static void ReadCounters(zFile& file);

    // The button's click: the next type, or the end of the announcement after the last.
    void NextOrDone(zPaneByteEvent* event = nullptr);
    // Enter (13) or 3 flashes the button and acts as its click (true); other keys, Escape included, do nothing.
    bool KeyDown(uint32_t key) override;
    // Builds the art and controls for the current art side (also the "Arrt" handler); nothing once done.
    void Layout(int32_t unused = 0);
    void Draw(const zRect& rect) override;
    // No menus.
    void BuildMenus() override {}

    bool HasNext() const { return mNextRow != 0; }
    bool IsDone() const { return mDone != 0; }
    int16_t CurrentRow() const { return mCurrentRow; }
    // The height of a header and sheet line: the plain font's height less one.
    int16_t LineHeight() const { return mLineHeight; }
    int16_t CurrentNation() const { return mCurrentNation; }
    int16_t NationCount() const { return mNationCount; }
    int16_t NationAt(int32_t i) const { return i >= 0 && i < mNationCount ? mNations[i] : int16_t(0); }
    PushButton* Button() const { return mButton.get(); }

    // The sheet of an equipment row as the window writes it.
    static std::vector<SheetLine> SheetLines(uint16_t row);

private:
    void CollectNations();
    int16_t NextListEntry();
    void Advance();
    void ReleaseParts();

    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<PushButton> mButton;
    std::unique_ptr<zFont> mBoldFont;
    std::unique_ptr<zFont> mPlainFont;
    std::unique_ptr<zStyledText> mLabelText;
    std::unique_ptr<zStyledText> mValueText;
    std::unique_ptr<EquipmentDataSheet> mSheet;
    int16_t mNationCount = 0;
    int16_t mNations[kMaxNations] = {};
    uint8_t mDone = 1;
    int16_t mNationCursor = 0;
    int16_t mEntryCursor = 0;
    int16_t mGroupCursor = 0;
    int16_t mNextRow = 0;
    int16_t mNextNation = 0;
    int16_t mCurrentRow = 0;
    int16_t mCurrentNation = 0;
    int16_t mLineHeight = 0;
    uint8_t mMonth = 0;
    uint8_t mYear = 0;
    // "Arrt" lays the window out again while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};

// The turn start's use of a window the factory made: null (it could not be made) answers false; otherwise the
// wait, the close, and true.
bool runNewEquipmentWindow(zWindow* window);
// Registers the window's creator for the factory's kind 7.
void installNewEquipmentWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()));
