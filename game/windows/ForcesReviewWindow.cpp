/*
 * Runs a modal review of the moving side's units, a page of entries at a time, with the chosen
 * unit's data sheet, its transport's sheet and its campaign history. BuildParts makes the
 * controls, sorts the unit slots by class into reviewOrder, and opens the page that holds the unit
 * selected on the map. Page moves a window of positions over that array and hands units to the
 * entry buttons; Select latches one entry and asks for a repaint of the details. Draw then paints
 * either everything or just the detail panels, as mDetailsOnly says. Windows hidden at the start
 * come back through Restore.
 */
#include "game/windows/ForcesReviewWindow.h"

#include "framework/base/MakeOrThrow.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/UnitInfoWindow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/VerbatimText.h"

// Holds unit slots sorted by equipment class, with -1 after the last unit. It is global and
// outlives a window, so BuildParts fills all of it anew each time. Positions in this array are not
// slots: paging counts positions, while entries and the map use slots.
int16_t reviewOrder[200];
const zColor kReviewTextBack(231, 211, 171);
// The sheet builders pick labels by index. Entries 0, 1 and 7 are blank because those lines show
// the name, the class and the movement mode in the label column instead.
const char reviewStatLabels[20][32] = {
    " ",           " ",           "Experience:",  "Kills:",       "Cost:",          "Ammo (Cur/Max):",
    "Fuel (Cur/Max):", " ",       "Movement:",    "Spotting:",    "Range:",         "Initiative:",
    "Soft Attack:", "Hard Attack:", "Air Attack:", "Naval Attack:", "Ground Defense:", "Air Defense:",
    "Close Defense:", "Target Type:"};

namespace {

constexpr int16_t kNoEntry = -1;
// Must stay equal to the size of reviewOrder, as the loops over that array run up to it.
constexpr int32_t kSlots = 200;
// Slots from 0 to 79 have a battle history in a campaign. Draw checks this before DrawHistory uses
// the slot as an index into the commission and promotion tables.
constexpr int32_t kCoreSlotLimit = 80;

const zRect kNextRect(193, 423, 284, 446);
const zRect kPreviousRect(38, 423, 129, 446);
const zRect kGoToRect(348, 423, 439, 446);
const zRect kOkRect(503, 423, 594, 446);
const zRect kFirstEntryRect(38, 46, 105, 99);
const zRect kStatPanelFrame(317, 55, 611, 287);
const zRect kHistoryPanelFrame(322, 315, 597, 406);
constexpr char kPageDown[] = "aforcedn.bmp";
constexpr char kPageUp[] = "aforceup.bmp";
constexpr char kDefaultDown[] = "defauldn.bmp";
constexpr char kDefaultUp[] = "defaulup.bmp";
constexpr char kEntryDown[] = "bigbutdn.bmp";
constexpr char kEntryUp[] = "bigbutup.bmp";
const char* const kBackgrounds[3] = {"alreview", "gereview", "rureview"};
const char* const kInsigniaStems[3] = {"amedal", "gmedal", "rmedal"};
// Unit sheet columns, then the transport sheet's.
constexpr int32_t kUnitLabelLeft = 320, kUnitLabelRight = 427, kUnitValueLeft = 429, kUnitValueRight = 471;
constexpr int32_t kCarrierLabelLeft = 480, kCarrierLabelRight = 572, kCarrierValueLeft = 574,
                  kCarrierValueRight = 628;
constexpr int32_t kSheetTop = 56;
// Top and bottom are equal because just the left, top and right are used; DrawHistory works out
// the height from the font.
const zRect kHistoryStart(330, 320, 530, 320);

// Looks in the units of the side to move. The result can be null, and the code that sorts and
// collects units tests for that.
UnitRecord* UnitAt(int32_t slot) { return unitRecordOf(unsigned(slot), sideToMove()); }

std::string Pair(int32_t a, int32_t b)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", int(a), int(b));
    return text;
}

// Stops at the first zero or after size bytes, so a field without a terminator is not read beyond
// its end.
std::string BoundedName(const char* bytes, size_t size)
{
    std::string name;
    for (size_t i = 0; i < size && bytes[i] != 0; ++i) name.push_back(bytes[i]);
    return name;
}

}  // namespace

// ---- the review order ----
void insertByUnitClass(int16_t count, int16_t slot)
{
    // The shift below writes to position count, so a full array has to be refused.
    if (count < 0 || count >= kSlots) return;
    const UnitRecord* unit = UnitAt(slot);
    if (unit == nullptr) return;
    const uint32_t c = equipmentRow(unit->equipment).equipClass;
    int16_t p = 0;
    while (p < count) {
        const UnitRecord* other = UnitAt(reviewOrder[p]);
        // Stopping at the first greater class, not at an equal one, keeps units of one class in
        // the order they were inserted. With classes 1, 3, 3, 5 in place, a new 3 goes to position
        // 3 and the 5 moves to position 4.
        if (other != nullptr && equipmentRow(other->equipment).equipClass > c) break;
        ++p;
    }
    for (int16_t k = count; k > p; --k) reviewOrder[k] = reviewOrder[k - 1];
    reviewOrder[p] = slot;
}

// ---- what is shown ----
std::vector<int32_t> reviewInsignia(uint8_t level, uint8_t points)
{
    // The numbers are picture indices: one 5 for each full level, then one of 1 to 4 for the
    // progress to the next. Level 2 with 45 points gives 5, 5, 2, as 45 / 20 = 2. Fewer than 20
    // points add nothing, and neither does any progress at level 5 or above.
    std::vector<int32_t> shown(level, 5);
    const int32_t q = points / 20;
    if (q >= 1 && q <= 4 && level <= 4) shown.push_back(q);
    return shown;
}

std::vector<std::pair<uint8_t, int32_t>> battleHistoryRuns(const uint8_t bytes[5])
{
    std::vector<std::pair<uint8_t, int32_t>> runs;
    int32_t k = 0;
    while (k < 5) {
        const uint8_t b = bytes[k];
        int32_t count = 1;
        ++k;
        // A zero is an unused byte: it yields no run, but it does end the run before it. The bytes
        // 3, 3, 0, 3, 7 give (3, 2), (3, 1) and (7, 1).
        if (b == 0) continue;
        while (k < 5 && bytes[k] == b) {
            ++k;
            ++count;
        }
        runs.emplace_back(b, count);
    }
    return runs;
}

std::string commissionDateText(uint32_t stamp)
{
    // From the top byte down the stamp holds the year since 1900, the month, the day and a
    // scenario number. 0x27090103 reads as year 39, month 9, day 1, so the text is the ninth
    // month's name followed by " 1, 1939"; the lowest byte, 3, is left to DrawHistory.
    const uint32_t month = (stamp >> 16) & 0xFF;
    // A month from a bad file reads "Error".
    const std::string name = BoundedName(monthNames[month <= 12 ? month : 0], sizeof monthNames[0]);
    char numbers[32];
    std::snprintf(numbers, sizeof numbers, " %d, %d", int((stamp >> 8) & 0xFF), int((stamp >> 24) & 0xFF) + 1900);
    return name + numbers;
}

std::vector<SheetLine> reviewUnitSheetLines(const UnitRecord& unit)
{
    // Current values come from the unit and maximum values from its equipment row, so "Ammo" and
    // "Fuel" show pairs such as "5/8".
    const EquipmentRecord& e = equipmentRow(unit.equipment);
    const char* ground = e.equipClass == AIRDEFENSE ? "[%d]" : "%d";
    return {
        {equipmentName(e), " "},
        {unitClassName(e.equipClass), " "},
        {reviewStatLabels[2], sheetNumber("%d", unit.experienceLevel * 100 + unit.experience), true},
        {reviewStatLabels[3], sheetNumber("%d", unit.kills)},
        {reviewStatLabels[4], sheetNumber("%d", e.prestigeMultiple * 12), true},
        {reviewStatLabels[5], Pair(unit.ammo, e.maxAmmo)},
        {reviewStatLabels[6], e.maxFuel == 0 ? std::string("N/A") : Pair(unit.fuel, e.maxFuel)},
        {moveModeName(e.moveMode), " ", true},
        {reviewStatLabels[8], sheetNumber("%d", e.maxMove), true},
        {reviewStatLabels[9], sheetNumber("%d", e.spotRange)},
        {reviewStatLabels[10], sheetNumber("%d", e.range)},
        {reviewStatLabels[11], sheetNumber("%d", e.initiative), true},
        {reviewStatLabels[12], sheetNumber(ground, e.softAttack), true},
        {reviewStatLabels[13], sheetNumber(ground, e.hardAttack)},
        {reviewStatLabels[14], sheetNumber(airAttackBracketed(e) ? "[%d]" : "%d", e.airAttack)},
        {reviewStatLabels[15], sheetNumber("%d", e.navalAttack)},
        {reviewStatLabels[16], sheetNumber("%d", e.groundDefense), true},
        {reviewStatLabels[17], sheetNumber("%d", e.airDefense)},
        {reviewStatLabels[18], sheetNumber("%d", e.closeDefense)},
        {reviewStatLabels[19], targetTypeName(e.targetType), true},
    };
}

std::vector<SheetLine> reviewTransportSheetLines(const UnitRecord& unit)
{
    // Describes the transport's equipment row, not the unit's own. Row 0 means no transport, and
    // Draw tests for it before calling. The fuel pair sets the unit's current fuel against the
    // transport's maximum.
    const EquipmentRecord& e = equipmentRow(unit.transport);
    return {
        {equipmentName(e), " "},
        {unitClassName(e.equipClass), " "},
        {reviewStatLabels[4], sheetNumber("%d", e.prestigeMultiple * 10), true},
        {reviewStatLabels[6], Pair(unit.fuel, e.maxFuel), true},
        {moveModeName(e.moveMode), " ", true},
        {reviewStatLabels[8], sheetNumber("%d", e.maxMove), true},
        {reviewStatLabels[9], sheetNumber("%d", e.spotRange)},
        {reviewStatLabels[11], sheetNumber("%d", e.initiative), true},
        {reviewStatLabels[12], sheetNumber("%d", e.softAttack)},
        {reviewStatLabels[13], sheetNumber("%d", e.hardAttack)},
        {reviewStatLabels[14], sheetNumber(e.airAttack != 0 ? "[%d]" : "%d", e.airAttack)},
        {reviewStatLabels[16], sheetNumber("%d", e.groundDefense), true},
        {reviewStatLabels[17], sheetNumber("%d", e.airDefense)},
        {reviewStatLabels[18], sheetNumber("%d", e.closeDefense)},
        {reviewStatLabels[19], targetTypeName(e.targetType), true},
    };
}

// ---- an entry ----
ReviewUnitButton::ReviewUnitButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName)
    : PushButton(parent, frame, pressedName, upName)
{
    // Frames here are relative to the button. An entry of 67 by 53 gets its outline at (8, 8, 59,
    // 45).
    const int32_t w = frame.mRight - frame.mLeft, h = frame.mBottom - frame.mTop;
    mOutline.mFrame.Set(8, 8, w - 8, h - 8);
    mOutline.SetPenWidth(3);
    mOutline.SetFilled(false);
    // Without a picture sheet the size stays zero; that does no harm, since Draw asks for the
    // sheet again and skips the picture if there is none.
    zPoint size(0, 0);
    if (zRLEPicture* units = GetUnitPictureSheet()) size = units->GetSize();
    mPictureFrame.Set(0, 0, size.mX - 1, size.mY - 1);
    mPictureFrame.Offset((w - size.mX) / 2, (h - size.mY) / 2);
    PushButton::Open();
}

ReviewUnitButton::~ReviewUnitButton() = default;

void ReviewUnitButton::SetUnit(UnitRecord* unit, int16_t slot)
{
    // The record is borrowed, not copied, so later drawing shows its values of that moment. A null
    // unit with slot -1 empties the entry.
    mUnit = unit;
    mSlot = slot;
    InvalidateRect(kEmptyRect);
}

zColor ReviewUnitButton::OutlineColor() const
{
    const bool latched = mState == kStateLatched;
    // Red tones mark a unit that has moved, green ones a unit that has not; the brighter tone of
    // each pair marks the latched entry.
    if (mUnit != nullptr && mUnit->hasMoved != 0) return latched ? zColor(223, 19, 0) : zColor(135, 0, 0);
    return latched ? zColor(0, 171, 0) : zColor(75, 111, 75);
}

void ReviewUnitButton::Draw(const zRect& rect)
{
    PushButton::Draw(rect);
    // An empty entry shows just the bare button.
    if (mUnit == nullptr) return;
    mOutline.SetPenColor(OutlineColor());
    mOutline.Draw();
    if (zRLEPicture* units = GetUnitPictureSheet()) {
        units->SetNumber(equipmentRow(mUnit->equipment).shape);
        units->PlaceAt(mPictureFrame.mLeft, mPictureFrame.mTop);
        units->Draw();
    }
}

// ---- the window ----
ForcesReviewWindow::ForcesReviewWindow() : zWindow(kEmptyRect)
{
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsKeys(zTriState(1));
    try {
        if (gTheApplication != nullptr) {
            // Registration and its undoing are kept as a pair, so that Restore can take the
            // handler off again. The undo tests the application pointer once more, because it may
            // run much later than the registration.
            mThemeHook = ScopedHook(
                [this] { gTheApplication->Register(gSideThemeCommand, this, &ForcesReviewWindow::OnArtThemeChanged); },
                [this] {
                    if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
                });
        }
        Open();
        BuildParts();
    } catch (...) {
        // The destructor does not run for a window that was never made: undo what it would undo (the parts go with
        // the members).
        Restore();
        throw;
    }
}

void ForcesReviewWindow::Restore()
{
    // Runs from the destructor and from the constructor's catch block. Each flag is cleared once
    // dealt with, so a second call shows nothing again.
    mThemeHook.Remove();
    // The remembered pointer is compared with the current global before it is used, so an
    // information window that has since been replaced is not touched through an old pointer.
    if (mInfoWasVisible != 0 && gUnitInfoWindow == mInfoWindow &&
        mInfoWindow != nullptr)
        mInfoWindow->Show();
    mInfoWasVisible = 0;
    if (mMapWasVisible != 0 && gStrategicMapWindow != nullptr) gStrategicMapWindow->Show();
    mMapWasVisible = 0;
}

void ForcesReviewWindow::BuildParts()
{
    // An unexpected theme number falls back to 0, because it indexes arrays of three.
    const uint32_t theme = getSideTheme() < 3 ? getSideTheme() : 0;
    mBackground.reset(ThrowIfNull(new (std::nothrow) zPicture(this, kBackgrounds[theme])));
    mBackground->SetFrame(mBackground->GetBounds());
    const zPoint size = mBackground->GetSize();
    SetContentSize(size.mX, size.mY);
    CenterOnScreen();
    {
        zPortFocus focus(this);
        mPlainFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 9, 0)));
        mBoldFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 9, zFont::kBold)));
        // One row less than the font's height is the line distance. The sheets subtract 1 from the
        // height they are given, so they get this value plus 1: a font 14 high gives 13 here, 14
        // to the sheets and a step of 13 again.
        mLineHeight = int16_t(mPlainFont->GetFontHeight() - 1);
    }
    mValueText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mValueText->SetFont(mPlainFont.get());
    mValueText->SetOpaque(0);
    mLabelText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mLabelText->SetFont(mBoldFont.get());
    mLabelText->SetOpaque(0);
    // The sheets step by the line height and close a gap of a third of it less one.
    mUnitSheet.reset(ThrowIfNull(new (std::nothrow) EquipmentDataSheet(mLabelText.get(), mValueText.get(),
                                                                       kUnitLabelLeft, kUnitLabelRight, kUnitValueLeft,
                                                                       kUnitValueRight, int16_t(mLineHeight + 1))));
    mUnitSheet->SetGapTrim(1);
    mTransportSheet.reset(ThrowIfNull(new (std::nothrow) EquipmentDataSheet(mLabelText.get(), mValueText.get(),
                                                                            kCarrierLabelLeft, kCarrierLabelRight,
                                                                            kCarrierValueLeft, kCarrierValueRight,
                                                                            int16_t(mLineHeight + 1))));
    mTransportSheet->SetGapTrim(1);

    auto button = [this](const zRect& rect, const char* down, const char* up, const char* label) {
        PushButton* b = PushButton::Create(this, rect, down, up);
        b->SetLabel(verbatimText(label), kEmptyRect);
        return b;
    };
    mNext.reset(button(kNextRect, kPageDown, kPageUp, "Next"));
    mNext->SetClickHandler(this, &ForcesReviewWindow::ShowPage);
    // The user value is the direction that ShowPage hands to Page: 0 forward, 1 back.
    mNext->SetUserValue(0);
    mPrevious.reset(button(kPreviousRect, kPageDown, kPageUp, "Previous"));
    mPrevious->SetClickHandler(this, &ForcesReviewWindow::ShowPage);
    mPrevious->SetUserValue(1);
    mGoTo.reset(button(kGoToRect, kDefaultDown, kDefaultUp, "Go To Unit"));
    mGoTo->SetClickHandler(this, &ForcesReviewWindow::GoToUnit);
    mOk.reset(button(kOkRect, kPageDown, kPageUp, "OK"));
    mOk->SetClickHandler(this, &ForcesReviewWindow::Dismiss);
    BuildKeyTable();

    // Entries run in two columns, left to right and then down. Entry 0 starts at (38, 46), entry 1
    // at (188, 46) and entry 2 at (38, 120).
    zRect rect = kFirstEntryRect;
    for (int32_t i = 0; i < kEntries; ++i) {
        mEntries[i].reset(ThrowIfNull(new (std::nothrow) ReviewUnitButton(this, rect, kEntryDown, kEntryUp)));
        mEntries[i]->SetClickHandler(this, &ForcesReviewWindow::SelectEntry);
        mEntries[i]->SetMomentary(false);
        // The user value is the entry's index, which SelectEntry passes to Select.
        mEntries[i]->SetUserValue(i);
        if (i % 2 == 0) rect.Offset(150, 0);
        else rect.Offset(-150, 74);
    }

    // The pictures of all three themes are loaded, since DrawEntryMarks reads the theme at each
    // paint. The file numbers start at 1, so index 0 of the first theme is "amedal01.bmp" and
    // index 5 is "amedal06.bmp".
    for (int32_t t = 0; t < 3; ++t)
        for (int32_t i = 0; i < 6; ++i) {
            char name[24];
            std::snprintf(name, sizeof name, "%s%02d.bmp", kInsigniaStems[t], int(i + 1));
            mInsignia[t][i].reset(ThrowIfNull(new (std::nothrow) zPicture(this, name)));
        }
    mTransportPictures[0].reset(ThrowIfNull(new (std::nothrow) zPicture(this, "revtruck.bmp")));
    mTransportPictures[1].reset(ThrowIfNull(new (std::nothrow) zPicture(this, "revhalf.bmp")));
    mMarker.reset(ThrowIfNull(new (std::nothrow) zPicture(this, theme == 0 ? "a-mapal" : "a-mapru")));

    // The flag is set just when this window did the hiding, so Restore does not show a window that
    // was already hidden before.
    mInfoWindow = gUnitInfoWindow;
    if (mInfoWindow != nullptr && mInfoWindow->IsVisible()) {
        mInfoWindow->Hide();
        mInfoWasVisible = 1;
    }
    if (gStrategicMapWindow != nullptr && gStrategicMapWindow->IsVisible()) {
        gStrategicMapWindow->Hide();
        mMapWasVisible = 1;
    }

    // A last position of -1 makes the first forward page start its search at position 0.
    mSelected = mFirstShown = mLastShown = kNoEntry;
    int16_t n = 0;
    for (int16_t slot = 0; slot < kSlots; ++slot) {
        const UnitRecord* unit = UnitAt(slot);
        // Units with no strength left are not reviewed.
        if (unit == nullptr || unit->strength == 0) continue;
        insertByUnitClass(n, slot);
        ++n;
    }
    // Clears what an earlier review with more units may have left behind the new end.
    for (int16_t k = n; k < kSlots; ++k) reviewOrder[k] = kNoEntry;
    // Page returns at once when nothing is marked as following, so the mark is set by hand for the
    // first page. Page also marks units as lying before it, which is wrong for the first page and
    // is taken back right after.
    mMoreAfter = 1;
    Page(0);
    mMoreBefore = 0;
    mPrevious->SetState(PushButton::kStateDisabled);

    // Made after the first page is set up. Draw paints nothing while this panel is null, so a
    // paint during construction does not meet half-made parts.
    mStatPanel.reset(ThrowIfNull(new (std::nothrow) zPicture(this, "alfrcpa1")));
    mStatPanel->SetFrame(kStatPanelFrame);
    mHistoryPanel.reset(ThrowIfNull(new (std::nothrow) zPicture(this, "alfrcpa2")));
    mHistoryPanel->SetFrame(kHistoryPanelFrame);

    mDetailsOnly = 0;
    // With nothing to review the player gets a notice, and the window is closed without the Show
    // at the end.
    if (n == 0) {
        {
            const std::unique_ptr<AlertDialog> alert(MakeOrThrow<AlertDialog>());
            alert->Run(verbatimText("There are no units left to review."), AlertDialog::kNotice, 0, 1, 1);
        }
        Close();
        return;
    }
    if (battlefieldPane != nullptr) {
        if (const UnitRecord* selected = battlefieldPane->GetSelectedUnit()) {
            // Found by its slot (records alike byte for byte would be taken for one another).
            const uint16_t slot = unitSlotOf(selected);
            for (int16_t p = 0; p < n; ++p) {
                if (reviewOrder[p] != int16_t(slot) || unitSideOf(selected) != sideToMove()) continue;
                // The page is reached by paging forward from the first one. Position 2 * kEntries
                // + 1 takes two calls and then selects entry 1.
                for (int16_t k = 0; k < p / kEntries; ++k) Page(0);
                Select(p % kEntries);
                break;
            }
        }
    }
    // Select asks for a repaint of the details alone, but the first paint has to include the
    // background.
    mDetailsOnly = 0;
    Show();
}

ForcesReviewWindow::~ForcesReviewWindow()
{
    Restore();
}

// The table remembers the last button chosen for good, so a fresh one is made after every choice: a key that
// matches nothing then does nothing.
void ForcesReviewWindow::BuildKeyTable()
{
    mKeyTable.reset();
    mKeyTable.reset(ButtonKeyTable::Create(4));
    mKeyTable->Add(mNext.get());
    mKeyTable->Add(mPrevious.get());
    mKeyTable->Add(mOk.get());
    mKeyTable->Add(mGoTo.get());
    // Go To is the default choice and OK the cancel choice; KeyDown matches the table's answer
    // against these same four buttons.
    mKeyTable->SetDefault(mGoTo.get());
    mKeyTable->SetCancel(mOk.get());
}

// ---- paging and choosing ----
void ForcesReviewWindow::ShowPage(zPaneByteEvent* event)
{
    // A missing event counts as a step forward.
    Page(event != nullptr ? event->userValue : 0);
}

void ForcesReviewWindow::Page(int32_t v)
{
    // Going forward proves that units lie before the new page, and going back that units lie after
    // it. The mark for the other direction is worked out after the page is filled.
    if (v == 0) {
        if (mMoreAfter == 0) return;
        mMoreBefore = 1;
    } else {
        if (mMoreBefore == 0) return;
        mMoreAfter = 1;
    }
    // All entries are emptied first, since a short last page fills just some of them and the rest
    // must not keep units of the page before.
    for (const std::unique_ptr<ReviewUnitButton>& entry : mEntries) {
        entry->SetUnit(nullptr, kNoEntry);
        entry->SetState(PushButton::kStateUp);
        entry->SetNoPressFeedback(true);
    }
    if (v == 0) {
        mFirstShown = kNoEntry;
        int32_t j = 0;
        // Starts right behind the last position shown. The start is worked out once, so moving
        // mLastShown inside the loop does not disturb the count.
        for (int32_t i = mLastShown + 1; i < kSlots && j < kEntries; ++i) {
            if (reviewOrder[i] < 0) continue;
            if (mFirstShown == kNoEntry) mFirstShown = int16_t(i);
            mEntries[j]->SetUnit(UnitAt(reviewOrder[i]), reviewOrder[i]);
            mEntries[j]->SetNoPressFeedback(false);
            ++j;
            mLastShown = int16_t(i);
        }
        mMoreAfter = 0;
        for (int32_t i = mLastShown + 1; i < kSlots; ++i)
            if (reviewOrder[i] >= 0) mMoreAfter = 1;
    } else {
        mLastShown = kNoEntry;
        // Walks back from the first position shown and fills the entries from the last to the
        // first, which keeps the sorted order on screen. Forward paging leaves no page but the
        // last one short, so a page reached this way fills all entries.
        int32_t j = kEntries - 1;
        for (int32_t i = mFirstShown - 1; i >= 0 && j >= 0; --i) {
            if (reviewOrder[i] < 0) continue;
            if (mLastShown == kNoEntry) mLastShown = int16_t(i);
            mEntries[j]->SetUnit(UnitAt(reviewOrder[i]), reviewOrder[i]);
            mEntries[j]->SetNoPressFeedback(false);
            --j;
            mFirstShown = int16_t(i);
        }
        mMoreBefore = 0;
        for (int32_t i = mFirstShown - 1; i >= 0; --i)
            if (reviewOrder[i] >= 0) mMoreBefore = 1;
    }
    mNext->SetState(mMoreAfter != 0 ? PushButton::kStateUp : PushButton::kStateDisabled);
    mPrevious->SetState(mMoreBefore != 0 ? PushButton::kStateUp : PushButton::kStateDisabled);
    // Keeps the same place on the new page where it can, and otherwise steps down past inert
    // entries, at the lowest to entry 0.
    int32_t s = mSelected < 0 ? 0 : mSelected;
    while (mEntries[s]->IsInert() && s != 0) --s;
    // Select ignores an entry that is already selected, so the old choice is forgotten first;
    // otherwise the new unit in the same place would be neither latched nor checked for Go To.
    mSelected = kNoEntry;
    Select(s);
    // Must follow Select, which sets the flag: a new page needs the background and all entry marks
    // painted again.
    mDetailsOnly = 0;
    InvalidateRect(kEmptyRect);
}

void ForcesReviewWindow::SelectEntry(zPaneByteEvent* event)
{
    if (event != nullptr) Select(event->userValue);
}

void ForcesReviewWindow::Select(int32_t i)
{
    // Choosing the selected entry again changes nothing, so it stays latched.
    if (i < 0 || i >= kEntries || i == mSelected) return;
    if (mSelected >= 0) {
        mEntries[mSelected]->SetState(PushButton::kStateUp);
        mEntries[mSelected]->SetNoPressFeedback(false);
    }
    mSelected = int16_t(i);
    mEntries[i]->SetState(PushButton::kStateLatched);
    // The latched entry gives no press feedback; it gets it back above when another entry is
    // chosen.
    mEntries[i]->SetNoPressFeedback(true);
    mDetailsOnly = 1;
    const UnitRecord* unit = mEntries[i]->GetUnit();
    // Go To is offered just for a unit without reserve strength; an empty entry disables it as
    // well.
    if (unit != nullptr && unit->reserveStrength == 0) mGoTo->Enable(true);
    else mGoTo->Disable();
    InvalidateRect(kEmptyRect);
}

void ForcesReviewWindow::GoToUnit(zPaneByteEvent*)
{
    // The slot is copied before Close, and nothing after Close uses a member of this window. Keep
    // to that when adding steps here.
    const int16_t slot = mSelected >= 0 ? mEntries[mSelected]->GetSlot() : kNoEntry;
    Close();
    // A negative slot means that no entry was selected or that the selected one was empty; the
    // window then simply closes.
    if (slot < 0 || battlefieldPane == nullptr) return;
    battlefieldPane->SelectUnit(uint16_t(slot));
    battlefieldPane->Redraw(kEmptyRect);
    // The window has gone from over the map, which may have scrolled to the unit: the report follows the pointer
    // where it rests now.
    battlefieldPane->TrackPointerAtRest();
}

void ForcesReviewWindow::Dismiss(zPaneByteEvent*)
{
    Close();
}

bool ForcesReviewWindow::KeyDown(uint32_t key)
{
    if (mKeyTable == nullptr || !mKeyTable->HandleKey(key, true)) return false;
    PushButton* chosen = mKeyTable->Chosen();
    // The table is renewed before the action, as Go To and OK close the window. The chosen pointer
    // stays good because the buttons belong to the window, not to the table.
    BuildKeyTable();
    if (chosen == mGoTo.get()) GoToUnit(nullptr);
    else if (chosen == mOk.get()) Dismiss(nullptr);
    else if (chosen == mNext.get()) Page(0);
    else if (chosen == mPrevious.get()) Page(1);
    return true;
}

// ---- drawing ----
void ForcesReviewWindow::Write(zStyledText* text, const std::string& s, const zRect& frame)
{
    text->SetFrame(frame);
    text->Assign(verbatimText(s));
    text->Draw();
    // Keeps each text with its frame as a record of what the latest paint wrote.
    mDrawn.push_back({s, frame});
}

void ForcesReviewWindow::Draw(const zRect&)
{
    if (mBackground == nullptr || mStatPanel == nullptr) return;
    mDrawn.clear();
    mMarkers.clear();
    mLastDrawDetails = mDetailsOnly != 0;
    if (mDetailsOnly != 0) {
        // The flag holds for one paint. A later repaint for another reason, such as the window
        // being uncovered, draws everything.
        mDetailsOnly = 0;
        mStatPanel->Draw();
        if (isCampaignGame()) mHistoryPanel->Draw();
    } else {
        mBackground->Draw();
        for (int32_t i = 0; i < kEntries; ++i) DrawEntryMarks(i);
    }
    if (mSelected < 0) return;
    const UnitRecord* unit = mEntries[mSelected]->GetUnit();
    if (unit == nullptr) return;
    mLabelText->SetBackColor(kReviewTextBack);
    mValueText->SetBackColor(kReviewTextBack);
    const zColor black(0, 0, 0);
    mUnitSheet->Draw(reviewUnitSheetLines(*unit), kSheetTop, black);
    // The sheets draw their texts themselves and bypass Write, so their lines are added to the
    // record here, with an empty frame in place of the real one.
    auto record = [this](const std::vector<SheetLine>& lines) {
        for (const SheetLine& line : lines) {
            mDrawn.push_back({line.label, kEmptyRect});
            mDrawn.push_back({line.value, kEmptyRect});
        }
    };
    record(reviewUnitSheetLines(*unit));
    if (unit->transport != 0) {
        mTransportSheet->Draw(reviewTransportSheetLines(*unit), kSheetTop, black);
        record(reviewTransportSheetLines(*unit));
    }
    const int16_t slot = mEntries[mSelected]->GetSlot();
    // The slot is tested along with the campaign because it indexes the history tables.
    if (slot >= 0 && slot < kCoreSlotLimit && isCampaignGame()) DrawHistory(slot);
}

void ForcesReviewWindow::DrawEntryMarks(int32_t i)
{
    const UnitRecord* unit = mEntries[i]->GetUnit();
    if (unit == nullptr) return;
    // The marks lie outside the button, so they are placed from its frame in the window's
    // coordinates: flag, badge and transport to the left, insignia to the right, name below.
    const zRect r = mEntries[i]->GetFrameInParent();
    if (unit->nation != 0) {
        if (zRLEPicture* flags = GetFlagPictureSheet()) {
            // Nations count from 1 and flag pictures from 0; nation 0 has no flag.
            flags->SetNumber(uint32_t(unit->nation - 1));
            flags->PlaceAt(r.mLeft - flags->GetSize().mX, r.mTop);
            flags->Draw();
        }
    }
    if (battlefieldPane != nullptr) {
        if (zRLEPicture* badges = battlefieldPane->BadgeSheet()) {
            badges->SetNumber(strengthBadgeIndex(unit, uint16_t(sideToMove())));
            badges->PlaceAt(r.mLeft - 18, r.mTop + 16);
            badges->Draw();
        }
    }
    if (unit->transport != 0) {
        // Movement mode 2 takes the first picture, "revtruck.bmp"; any other mode takes
        // "revhalf.bmp".
        zPicture* mark = mTransportPictures[equipmentRow(unit->transport).moveMode == 2 ? 0 : 1].get();
        const zPoint size = mark->GetSize();
        mark->SetFrame(zRect(r.mLeft - 14, r.mTop + 31, r.mLeft - 14 + size.mX, r.mTop + 31 + size.mY));
        mark->Draw();
    }
    mValueText->SetForeColor(zColor(0, 0, 0));
    mValueText->SetBackColor(kReviewTextBack);
    mValueText->SetJustify(zStyledText::kRight);
    // The frame begins 40 pixels left of the entry and the text is aligned right, so a long name
    // grows to the left under the button.
    Write(mValueText.get(), BoundedName(unit->name, sizeof unit->name - 1),
          zRect(r.mLeft - 40, r.mBottom, r.mRight, r.mBottom + 12));
    const uint32_t theme = getSideTheme() < 3 ? getSideTheme() : 0;
    // The height of picture 0 sets the distance for the whole column. With pictures 10 high the
    // third insignia stands 22 pixels below the entry's top.
    const int32_t step = mInsignia[theme][0]->GetSize().mY + 1;
    int32_t k = 0;
    for (int32_t index : reviewInsignia(unit->experienceLevel, unit->experience)) {
        zPicture* p = mInsignia[theme][index].get();
        const zPoint size = p->GetSize();
        p->SetFrame(zRect(r.mRight + 2, r.mTop + k * step, r.mRight + 2 + size.mX, r.mTop + k * step + size.mY));
        p->Draw();
        ++k;
    }
}

void ForcesReviewWindow::DrawHistory(int16_t slot)
{
    // The lines are h apart, a row less than the font's height; each frame takes the font's whole height, so that
    // the lowest row of a "y" or "p" is not clipped away (the texts draw no background).
    const int32_t h = mLineHeight;
    zRect H(kHistoryStart.mLeft, kHistoryStart.mTop, kHistoryStart.mRight, kHistoryStart.mTop + h + 1);
    mLabelText->SetJustify(1);
    mValueText->SetJustify(1);
    mLabelText->SetForeColor(zColor(0, 0, 0));
    mValueText->SetForeColor(zColor(0, 0, 0));
    Write(mLabelText.get(), "Battle History:", H);
    H.Offset(0, h);
    const uint32_t stamp = commissionStamps[slot];
    // A zero in the lowest byte means no scenario is recorded. The line is then left blank, but
    // the frame still moves on, so the date keeps its place.
    if ((stamp & 0xFF) != 0) Write(mValueText.get(), std::string("Commissioned: ") + scenarioNameOf(stamp & 0xFF), H);
    H.Offset(0, h);
    Write(mValueText.get(), commissionDateText(stamp), H);
    // Two steps leave one blank line between the date and the list of battles.
    H.Offset(0, 2 * h);
    const zPoint marker = mMarker->GetSize();
    for (const auto& [scenario, count] : battleHistoryRuns(promotionHistory[slot])) {
        const std::string name = scenarioNameOf(scenario);
        Write(mValueText.get(), name, H);
        // The markers follow the name at its measured width. A name 80 wide puts the first at 330
        // + 80 + 5 = 415, and with markers 8 wide the second stands at 424.
        int32_t x = H.mLeft + mPlainFont->GetStringWidth(verbatimText(name)) + 5;
        for (int32_t m = 0; m < count; ++m) {
            mMarker->SetFrame(zRect(x, H.mTop + 3, x + marker.mX, H.mTop + 3 + marker.mY));
            mMarker->Draw();
            x += marker.mX + 1;
        }
        // One count for each line of the list, kept beside the drawn texts as a record of the
        // paint.
        mMarkers.push_back(count);
        H.Offset(0, h);
    }
}

namespace {

// The game-window factory's kind of the forces review window.
constexpr int32_t kForcesReviewWindowKind = 5;

zWindow* createForcesReviewWindow()
{
    return ThrowIfNull(new (std::nothrow) ForcesReviewWindow());
}

}  // namespace

void installForcesReviewWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()))
{
    // Hands over the function, not a window, so each call of the creator builds a fresh review. A
    // null registrar is ignored.
    if (registerCreator != nullptr) registerCreator(kForcesReviewWindowKind, &createForcesReviewWindow);
}
