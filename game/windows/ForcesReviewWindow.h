#pragma once
// ForcesReviewWindow: pages through every unit of the side to move, ten to a page in the order of their equipment
// class, and shows the chosen one closely: the sheet of its equipment and of its organic transport, its experience
// as insignia beside its entry and, for a core unit in a campaign, where and when it was commissioned and the
// scenarios in which it rose a level. "Go To Unit" closes the window and selects the unit on the battlefield; "OK"
// closes it. A modal pop-up; it changes nothing in the game tables.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/graphics/zShape.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"
#include "game/windows/EquipmentDataSheet.h"

class ButtonKeyTable;
class zFont;
class zPicture;
class zStyledText;
struct UnitRecord;

// The slots of the side to move in review order while the window is open (-1 past the last).
extern int16_t reviewOrder[200];
// Inserts the slot among the first `count` entries of reviewOrder after every unit of the same or a lower class.
void insertByUnitClass(int16_t count, int16_t slot);

extern const zColor kReviewTextBack;
extern const char reviewStatLabels[20][32];


// ---- what the window shows, worked out from the tables ----
// The insignia indexes drawn beside an entry, top to bottom: 5 per level, then the progress picture 1-4 (every 20
// points) while below the top level.
std::vector<int32_t> reviewInsignia(uint8_t level, uint8_t points);
// The runs of a unit's five battle-history bytes: (scenario, how many levels it brought), zero bytes skipped.
std::vector<std::pair<uint8_t, int32_t>> battleHistoryRuns(const uint8_t bytes[5]);
// "%s %d, %d" of a commission stamp: month name ("Error" for a month outside 1-12), day, year + 1900.
std::string commissionDateText(uint32_t stamp);
// The two sheets: the unit's own equipment (cost x 12, with experience, kills, ammunition and range) and its
// organic transport (cost x 10, fuel always a pair).
std::vector<SheetLine> reviewUnitSheetLines(const UnitRecord& unit);
std::vector<SheetLine> reviewTransportSheetLines(const UnitRecord& unit);

// One unit entry: a big button with the unit's picture in an outline coloured by whether it moved and whether the
// entry is chosen. Empty entries hold no unit (slot -1).
class ReviewUnitButton : public PushButton {
public:
    ReviewUnitButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);
    ~ReviewUnitButton() override;

    void Draw(const zRect& rect) override;

    void SetUnit(UnitRecord* unit, int16_t slot);
    UnitRecord* GetUnit() const { return mUnit; }
    int16_t GetSlot() const { return mSlot; }
    // The outline's colour now.
    zColor OutlineColor() const;

private:
    UnitRecord* mUnit = nullptr;
    int16_t mSlot = -1;
    zRectShape mOutline;
    zRect mPictureFrame;
};

class ForcesReviewWindow : public zWindow {
public:
    static constexpr int32_t kEntries = 10;

    // Builds the window and shows it on the battlefield's selected unit; with no unit to list, tells the player
    // and closes without showing. "exNilPtr" when a part cannot be made.
    ForcesReviewWindow();
    ~ForcesReviewWindow() override;

    void Draw(const zRect& rect) override;
    bool KeyDown(uint32_t key) override;
    void BuildMenus() override {}
    // The art stays as built ("Arrt" is taken and ignored).
    void OnArtThemeChanged(int32_t unused = 0) {}

    // ---- click handlers (the user value is read) ----
    void ShowPage(zPaneByteEvent* event);
    void SelectEntry(zPaneByteEvent* event);
    void GoToUnit(zPaneByteEvent* event);
    void Dismiss(zPaneByteEvent* event);

    // ---- the same by value, and the state, for tests ----
    void Page(int32_t v);
    void Select(int32_t i);
    int16_t Selected() const { return mSelected; }
    int16_t FirstShown() const { return mFirstShown; }
    int16_t LastShown() const { return mLastShown; }
    bool DetailsOnly() const { return mDetailsOnly != 0; }
    ReviewUnitButton* Entry(int32_t i) const { return i >= 0 && i < kEntries ? mEntries[i].get() : nullptr; }
    PushButton* NextButton() const { return mNext.get(); }
    PushButton* PreviousButton() const { return mPrevious.get(); }
    PushButton* GoToButton() const { return mGoTo.get(); }
    PushButton* OkButton() const { return mOk.get(); }
    struct DrawnText {
        std::string text;
        zRect frame;
    };
    // The texts written by the last draw (names, sheets, history), in order; whether that draw was details-only.
    const std::vector<DrawnText>& DrawnTexts() const { return mDrawn; }
    bool LastDrawWasDetailsOnly() const { return mLastDrawDetails; }
    // The battle markers drawn by the last draw, per history line.
    const std::vector<int32_t>& DrawnMarkers() const { return mMarkers; }

private:
    void BuildParts();
    // The "Arrt" handler unregistered and the floating windows hidden at the opening shown again.
    void Restore();
    void BuildKeyTable();
    void DrawEntryMarks(int32_t i);
    void DrawHistory(int16_t slot);
    void Write(zStyledText* text, const std::string& s, const zRect& frame);

    // The parts go in the reverse of their order here: the key table before the buttons it names, the sheets before
    // the texts they write with, the texts before their fonts.
    std::unique_ptr<zFont> mPlainFont;
    std::unique_ptr<zFont> mBoldFont;
    std::unique_ptr<zStyledText> mValueText;
    std::unique_ptr<zStyledText> mLabelText;
    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<zPicture> mTransportPictures[2];
    std::unique_ptr<zPicture> mInsignia[3][6];
    std::unique_ptr<zPicture> mStatPanel;
    std::unique_ptr<zPicture> mHistoryPanel;
    std::unique_ptr<zPicture> mMarker;
    std::unique_ptr<PushButton> mNext;
    std::unique_ptr<PushButton> mPrevious;
    std::unique_ptr<PushButton> mGoTo;
    std::unique_ptr<PushButton> mOk;
    std::unique_ptr<ReviewUnitButton> mEntries[kEntries];
    std::unique_ptr<EquipmentDataSheet> mUnitSheet;
    std::unique_ptr<EquipmentDataSheet> mTransportSheet;
    int16_t mLineHeight = 0;
    uint8_t mDetailsOnly = 0;
    uint8_t mMapWasVisible = 0;
    uint8_t mInfoWasVisible = 0;
    uint8_t mMoreAfter = 0;
    uint8_t mMoreBefore = 0;
    int16_t mSelected = -1;
    int16_t mFirstShown = -1;
    int16_t mLastShown = -1;
    std::unique_ptr<ButtonKeyTable> mKeyTable;
    zWindow* mInfoWindow = nullptr;
    bool mLastDrawDetails = false;
    std::vector<DrawnText> mDrawn;
    std::vector<int32_t> mMarkers;
    // "Arrt" rebuilds the window in the new side's art while it lives; last, so that it goes before the parts.
    ScopedHook mThemeHook;
};

// Registers the window's creator for game window kind 5 through the factory's registration.
void installForcesReviewWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()));
