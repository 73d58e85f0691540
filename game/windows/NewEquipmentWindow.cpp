/*
 * Announces, one at a time, the equipment types that become available in the current month to the
 * side to move. The constructor compares the game date with the one kept for the side and, on a
 * change, has CollectNations find the first type and look ahead to the second. The window stays
 * that one step ahead, since the type to come decides between "Next" and "OK". NextOrDone moves on
 * through Advance, which walks the shared purchaseTable nation by nation, and at the end sets
 * mDone, on which WaitClosed returns. The window does not close itself: runNewEquipmentWindow does
 * that after the wait.
 */
#include "game/windows/NewEquipmentWindow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/PlayStateSections.h"
#include "game/model/Purchase.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/windows/EquipmentDataSheet.h"
#include "game/windows/VerbatimText.h"

int16_t newEquipmentMonth[2] = {};
int16_t newEquipmentYear[2] = {};

const char newEquipmentLabels[16][32] = {
    "Cost:",        "Max Ammo:",    "Max Fuel:",   " ",           "Movement:",       "Spotting:",
    "Range:",       "Initiative:",  "Soft Attack:", "Hard Attack:", "Air Attack:",   "Naval Attack:",
    "Ground Defense:", "Air Defense:", "Close Defense:", "Target Type:",
};

const SideArt newEquipmentWindowArt("aEquip.bmp", 1288, zColor(191, 159, 59), "gEquip.bmp", 1286,
                                    zColor(191, 183, 75), "rEquip.bmp", 1287, zColor(171, 187, 187));

namespace {

// The button's pressed picture, then its released one, per art side.
const SideNameRow kButtonArt[2] = {
    {"borderdn.bmp", "gborderd", "rbordrdn"},
    {"borderup.bmp", "gborderu", "rborderu"},
};

// The game-window factory's kind of this window.
constexpr int32_t kNewEquipmentWindowKind = 7;

const zRect kButtonFrame(105, 312, 195, 334);
const zPoint kFlagCorner(26, 37);
// Draw repeats 27, 186 and 102 as plain numbers in the frames of the class and name lines, so a
// change here has to be made there too.
const zRect kUnitPictureArea(27, 39, 186, 102);
constexpr int32_t kNewEquipmentSheetTop = 120;
constexpr int32_t kNewEquipmentLabelLeft = 24, kNewEquipmentLabelRight = 120, kNewEquipmentValueLeft = 122, kNewEquipmentValueRight = 188;

// This window's air attack rule: plain for the classes that fight aircraft as their trade, for a tactical bomber
// whose bombing value is set, and for no air attack at all; bracketed otherwise.
bool AirAttackBracketed(const EquipmentRecord& e)
{
    if (e.equipClass == FIGHTER || e.equipClass == FLAK || e.equipClass == AIRDEFENSE) return false;
    // A tactical bomber with a bombing value of 0 falls through to the last test, so its air
    // attack of 4 is written as "[4]".
    if (e.equipClass == TACBOMBER && e.bombingValue != 0) return false;
    return e.airAttack != 0;
}

zWindow* CreateNewEquipmentWindow()
{
    // The nothrow form gives null when memory runs out, which becomes the framework's own
    // exception here; an exception thrown by the constructor passes through unchanged.
    NewEquipmentWindow* window = new (std::nothrow) NewEquipmentWindow();
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

}  // namespace

std::vector<SheetLine> NewEquipmentWindow::SheetLines(uint16_t row)
{
    const EquipmentRecord& e = equipmentRow(row);
    const char* ground = e.equipClass == AIRDEFENSE ? "[%d]" : "%d";
    // The movement mode and target type index name tables; a value past the end gives an empty
    // text instead of a read outside the table.
    const char* mode = e.moveMode < kMoveModeCount ? moveModeNames[e.moveMode] : "";
    const char* target = e.targetType < uint32_t(kTargetTypeCount) ? targetTypeShortNames[e.targetType] : "";
    // The cost is the table's multiple times 12, so a multiple of 10 is written as 120. The fourth
    // line is turned round: the movement mode stands in the label's place and the blank label
    // serves as its value.
    return {
        {newEquipmentLabels[0], sheetNumber("%d", int32_t(e.prestigeMultiple) * 12)},
        {newEquipmentLabels[1], sheetNumber("%d", e.maxAmmo)},
        {newEquipmentLabels[2], e.maxFuel == 0 ? std::string("N/A") : sheetNumber("%d", e.maxFuel)},
        {mode, newEquipmentLabels[3], true},
        {newEquipmentLabels[4], sheetNumber("%d", e.maxMove)},
        {newEquipmentLabels[5], sheetNumber("%d", e.spotRange)},
        {newEquipmentLabels[6], sheetNumber("%d", e.range), true},
        {newEquipmentLabels[8], sheetNumber(ground, e.softAttack)},
        {newEquipmentLabels[9], sheetNumber(ground, e.hardAttack)},
        {newEquipmentLabels[10], sheetNumber(AirAttackBracketed(e) ? "[%d]" : "%d", e.airAttack)},
        {newEquipmentLabels[11], sheetNumber("%d", e.navalAttack)},
        {newEquipmentLabels[12], sheetNumber("%d", e.groundDefense), true},
        {newEquipmentLabels[13], sheetNumber("%d", e.airDefense)},
        {newEquipmentLabels[14], sheetNumber("%d", e.closeDefense)},
        {newEquipmentLabels[15], target, true},
    };
}

NewEquipmentWindow::NewEquipmentWindow() : zWindow(kEmptyRect)
{
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsKeys(zTriState(1));
    Open();

    // Done until a type is found, so a window with nothing to say stays hidden, has no parts and
    // lets WaitClosed return after a single event.
    mDone = 1;
    // The mask keeps the index at 0 or 1, within the arrays kept per side.
    const uint8_t side = uint8_t(currentSide & 1);
    mMonth = gameMonth;
    mYear = gameYear;
    if (firstTurnPending[side] != 0) {
        newEquipmentMonth[side] = mMonth;
        newEquipmentYear[side] = mYear;
    } else if (newEquipmentMonth[side] != mMonth || newEquipmentYear[side] != mYear) {
        // The date is stored before the search, so another window made for this side in the same
        // month sees no change and announces nothing.
        newEquipmentMonth[side] = mMonth;
        newEquipmentYear[side] = mYear;
        CollectNations();
        if (mCurrentRow != 0) mDone = 0;
    }
    if (mDone != 0) return;

    // The destructor's body does not run for a constructor that throws, so the parts already made
    // are released here before the exception goes on.
    try {
        Layout();
        // Layout has run once by hand; from here on the side theme command repeats it whenever the
        // art side changes. The removal tests gTheApplication, so it does nothing if the
        // application has gone first.
        mThemeHook = ScopedHook(
            [this] { gTheApplication->Register(gSideThemeCommand, this, &NewEquipmentWindow::Layout); },
            [this] {
                if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
            });
    } catch (...) {
        ReleaseParts();
        throw;
    }
    // Only after Layout, which gives the window the size of its picture; centred earlier, it would
    // be placed by the wrong size.
    CenterOnScreen();
    Show();
}

NewEquipmentWindow::~NewEquipmentWindow()
{
    // The hook goes first, so that no theme command can call Layout and build new parts while the
    // old ones are being released.
    mThemeHook.Remove();
    ReleaseParts();
}

void NewEquipmentWindow::ReleaseParts()
{
    // The sheet holds plain pointers to the two texts, so it goes before them.
    mSheet.reset();
    mPlainFont.reset();
    mBoldFont.reset();
    mValueText.reset();
    mLabelText.reset();
    mBackground.reset();
    mButton.reset();
}

// ---- what there is to announce ----
void NewEquipmentWindow::CollectNations()
{
    const uint8_t side = uint8_t(currentSide & 1);
    mNationCount = 0;
    // The first nation always takes part; the others only with a key hex flying their flag.
    mNations[mNationCount++] = sideNation(side, 0);
    // With the first nation this makes at most five entries, well within kMaxNations. An empty
    // place in the side's list is skipped and does not end the search.
    for (uint32_t k = 1; k < 5; ++k) {
        const uint8_t nation = sideNation(side, k);
        if (nation == 0) continue;
        const uint32_t count = cityHexCount < uint16_t(kMaxCityHexes) ? cityHexCount : uint32_t(kMaxCityHexes);
        for (uint32_t i = 0; i < count; ++i) {
            // One hex with the nation's flag is enough; leaving the loop there also keeps the
            // nation from being entered twice.
            if (getMapData(cityHexes[i].x, cityHexes[i].y, FLAG_LAYER) == nation) {
                mNations[mNationCount++] = nation;
                break;
            }
        }
    }
    mNationCursor = 0;
    mEntryCursor = 0;
    mGroupCursor = 0;
    mNextNation = mNations[0];
    mCurrentNation = mNations[0];
    buildPurchaseLists(uint32_t(mNations[0]));
    mNextRow = 0;
    mCurrentRow = 0;
    // The first call only fills the "next" fields, the second moves them to "current" and looks
    // for the following type. With no match both rows end at 0; with a single match the current
    // row is set and HasNext is false.
    Advance();
    Advance();
}

// Gives the next filled entry of purchaseTable and steps the three cursors like the digits of a
// counter: entry fastest, then group, then nation. Empty entries (row 0) are passed over, so 0
// comes back only when the last nation's lists are used up, and further calls keep giving 0.
int16_t NewEquipmentWindow::NextListEntry()
{
    int16_t row = 0;
    while (row == 0 && mNationCursor < mNationCount) {
        row = int16_t(purchaseTable[mGroupCursor][mEntryCursor].row);
        // Noted before the cursors move: the very last entry of a nation moves mNationCursor on,
        // but still belongs to the nation it was read from.
        mNextNation = mNations[mNationCursor];
        if (++mEntryCursor >= kPurchaseEntries) {
            mEntryCursor = 0;
            if (++mGroupCursor >= kPurchaseGroups) {
                mGroupCursor = 0;
                // purchaseTable holds the lists of one nation at a time, so they are built anew
                // when the cursor reaches the next. Nothing else may rebuild the table while types
                // are still to come, or the cursors would go on in the wrong lists.
                if (++mNationCursor < mNationCount) buildPurchaseLists(uint32_t(mNations[mNationCursor]));
            }
        }
    }
    return row;
}

void NewEquipmentWindow::Advance()
{
    mCurrentRow = mNextRow;
    mCurrentNation = mNextNation;
    // Both month and year must equal the game date, so a type from the same month a year earlier
    // is passed over. Row 0 is tested first and ends the search before the equipment table is
    // read.
    do {
        mNextRow = NextListEntry();
    } while (mNextRow != 0 && (equipmentRow(uint16_t(mNextRow)).month != mMonth ||
                               equipmentRow(uint16_t(mNextRow)).year != mYear));
}

// ---- the player ----
void NewEquipmentWindow::WaitClosed()
{
    // mDone changes inside ProcessEvent, when the button or a key leads to NextOrDone.
    do {
        ProcessEvent();
    } while (mDone == 0);
}

void NewEquipmentWindow::NextOrDone(zPaneByteEvent*)
{
    if (HasNext()) {
        Advance();
        // HasNext is asked again after the step: with three types the button reads "Next" for the
        // first two and "OK" for the third.
        if (mButton != nullptr) mButton->SetLabel(verbatimText(HasNext() ? "Next" : "OK"), kEmptyRect);
    } else {
        mDone = 1;
    }
    InvalidateRect(kEmptyRect);
}

bool NewEquipmentWindow::KeyDown(uint32_t key)
{
    if (key != 13 && key != 3) return false;
    if (mButton != nullptr) mButton->FlashPress();
    NextOrDone();
    return true;
}

// ---- the look ----
void NewEquipmentWindow::Layout(int32_t)
{
    // The old parts go even when the announcement is done, so a late theme command leaves a window
    // without parts; Draw and KeyDown both allow for that.
    ReleaseParts();
    if (mDone != 0) return;

    mBackground.reset(new (std::nothrow) zPicture(this, newEquipmentWindowArt.Picture()));
    if (mBackground == nullptr) ThrowException(exNilPtr);
    const zPoint size = mBackground->GetSize();
    SetContentSize(size.mX, size.mY);
    mBackground->SetFrame(mBackground->GetBounds());

    {
        // The port has to be in focus while the fonts are made and measured; the focus ends with
        // this block.
        zPortFocus focus(this);
        mPlainFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, 0));
        if (mPlainFont == nullptr) ThrowException(exNilPtr);
        mBoldFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 9, zFont::kBold));
        if (mBoldFont == nullptr) ThrowException(exNilPtr);
        mLineHeight = int16_t(mPlainFont->GetFontHeight() - 1);
    }
    mValueText.reset(new (std::nothrow) zStyledText(DrawingPort(), zString()));
    if (mValueText == nullptr) ThrowException(exNilPtr);
    mValueText->SetFont(mPlainFont.get());
    mValueText->SetOpaque(0);
    mLabelText.reset(new (std::nothrow) zStyledText(DrawingPort(), zString()));
    if (mLabelText == nullptr) ThrowException(exNilPtr);
    mLabelText->SetFont(mBoldFont.get());
    mLabelText->SetOpaque(0);
    // The sheet draws with the texts made above and does not own them, so it is built last and has
    // to be replaced whenever they are.
    mSheet.reset(new (std::nothrow)
        EquipmentDataSheet(mLabelText.get(), mValueText.get(), kNewEquipmentLabelLeft, kNewEquipmentLabelRight, kNewEquipmentValueLeft, kNewEquipmentValueRight, mLineHeight));
    if (mSheet == nullptr) ThrowException(exNilPtr);
    // Each line a full line lower; a gap two pixels short of a third of a line; every label on the right.
    mSheet->SetSpacing(mLineHeight, int16_t(mLineHeight / 3 - 2), 0);

    int32_t row = 0;
    mButton.reset(CreateSidePictureButton(this, kButtonFrame, row, kButtonArt));
    mButton->SetClickHandler(this, &NewEquipmentWindow::NextOrDone);
    // Worked out from the state and not fixed to "Next", because a change of theme can lay the
    // window out again while the last type is showing.
    mButton->SetLabel(verbatimText(HasNext() ? "Next" : "OK"), kEmptyRect);
    InvalidateRect(kEmptyRect);
}

void NewEquipmentWindow::Draw(const zRect&)
{
    if (mDone != 0 || mBackground == nullptr || mCurrentRow == 0) return;
    const EquipmentRecord& e = equipmentRow(uint16_t(mCurrentRow));
    mBackground->Draw();

    if (zRLEPicture* flags = GetFlagPictureSheet(); flags != nullptr && mCurrentNation > 0) {
        // Nations count from 1 and the flag pictures from 0, so nation 1 takes picture 0; nation 0
        // has no flag and is left out by the test above.
        flags->SetNumber(uint32_t(mCurrentNation - 1));
        flags->PlaceAt(kFlagCorner.mX, kFlagCorner.mY);
        flags->Draw();
    }
    const int32_t h = mLineHeight;
    if (zRLEPicture* units = GetUnitPictureSheet()) {
        units->SetNumber(e.shape);
        // Centred in the part of the area above the class and name lines, so that a tall picture (a gun with its
        // trail) does not reach into the class line.
        const zPoint size = units->GetSize();
        const int32_t bottom = kUnitPictureArea.mBottom - 2 * h;
        const int32_t left = (kUnitPictureArea.mLeft + kUnitPictureArea.mRight - size.mX) / 2;
        const int32_t top = (kUnitPictureArea.mTop + bottom - size.mY) / 2;
        units->PlaceAt(left, top);
        units->Draw();
    }

    // Set on every draw, because the sheet is given the same text object and draws with it in the
    // art's own colour.
    mLabelText->SetForeColor(zColor(0, 0, 0));
    mLabelText->SetJustify(zStyledText::kCentered);
    // The two lines are h apart, a row less than the font's height; each frame takes the font's whole height, so
    // that the lowest row of a "y" or "g" is not clipped away (the text draws no background).
    mLabelText->SetFrame(zRect(27, 102 - 2 * h, 186, 102 - h + 1));
    mLabelText->Assign(verbatimText(unitClassName(e.equipClass)));
    mLabelText->Draw();
    mLabelText->SetFrame(zRect(27, 102 - h, 186, 102 + 1));
    mLabelText->Assign(verbatimText(equipmentName(e).c_str()));
    mLabelText->Draw();

    mSheet->Draw(SheetLines(uint16_t(mCurrentRow)), kNewEquipmentSheetTop, newEquipmentWindowArt.Color());
}

// ---- the saved section ----
void NewEquipmentWindow::WriteCounters(zFile& file)
{
    NewEquipmentCounters counters;
    for (int side = 0; side < 2; ++side) {
        counters.month[side] = newEquipmentMonth[side];
        counters.year[side] = newEquipmentYear[side];
    }
    GameFieldWriter out(file);
    writeNewEquipmentCounters(out, counters);
}

void NewEquipmentWindow::ReadCounters(zFile& file)
{
    GameFieldReader in(file);
    // Read into a local copy first: if the reader throws, neither global array has been touched.
    const NewEquipmentCounters counters = readNewEquipmentCounters(in);
    for (int side = 0; side < 2; ++side) {
        newEquipmentMonth[side] = counters.month[side];
        newEquipmentYear[side] = counters.year[side];
    }
}

// ---- the turn start ----
bool runNewEquipmentWindow(zWindow* window)
{
    // A dynamic_cast of null gives null, so the cast may stand before the null test. A window of
    // another type is closed without a wait.
    auto* announcement = dynamic_cast<NewEquipmentWindow*>(window);
    if (window == nullptr) return false;
    if (announcement != nullptr) announcement->WaitClosed();
    window->Close();
    return true;
}

void installNewEquipmentWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()))
{
    if (registerCreator != nullptr) registerCreator(kNewEquipmentWindowKind, &CreateNewEquipmentWindow);
}
