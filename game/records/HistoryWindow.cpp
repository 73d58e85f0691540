/*
 * Shows the history log one unit block at a time in a modal window, with buttons that page by unit
 * and by turn. The position of gHistoryFile is the page cursor: the constructor puts it on the
 * newest turn, Step moves it, and DrawTurnPage reads the page there into the text fields and
 * decides which buttons are live. The window itself keeps only the numbers of the page on show and
 * mTurnsBack, the count of turn steps back from the newest. The log therefore has to be positioned
 * before DrawTurnPage runs, and Draw only paints what that method left behind.
 */
#include "game/records/HistoryWindow.h"

#include <cstring>
#include <new>
#include <string>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/records/HistoryFile.h"
#include "game/windows/VerbatimText.h"

const zRect historyIconFrame(18, 57, 74, 106);

namespace {

// Rows by art side: background, OK pressed and up, upper page buttons pressed and up, lower ones pressed and up.
const SideNameRow kHistoryPictures[7] = {
    {"ahiswin", "ghiswin", "rhiswin"},    {"ahis01dn", "ghis01dn", "rhis01dn"}, {"ahis01up", "ghis01up", "rhis01up"},
    {"ahis02dn", "ghis02dn", "rhis02dn"}, {"ahis02up", "ghis02up", "rhis02up"}, {"ahis03dn", "ghis03dn", "rhis03dn"},
    {"ahis03up", "ghis03up", "rhis03up"},
};
// Row numbers in kHistoryPictures. A button's row is its pressed picture and the next row its
// normal one, which is why the button rows go up in twos.
constexpr int32_t kBackdropRow = 0;
constexpr int32_t kOkRow = 1;
constexpr int32_t kUpperRow = 3;
constexpr int32_t kLowerRow = 5;

// Text and fill colors of the event text, indexed by side theme like the columns of the picture
// table.
const zColor kTextColors[3] = {zColor(191, 131, 47), zColor(247, 231, 135), zColor(191, 203, 203)};
const zColor kFillColors[3] = {zColor(43, 71, 43), zColor(83, 0, 0), zColor(43, 59, 59)};
const zColor kTitleGround(239, 219, 127);

const zRect kNextUnitFrame(88, 64, 106, 84);
const zRect kPreviousUnitFrame(88, 84, 106, 104);
const zRect kNextTurnFrame(362, 64, 380, 84);
const zRect kPreviousTurnFrame(362, 84, 380, 104);
const zRect kOkFrame(377, 276, 464, 296);
// Side 2's OK button sits 3 to the right of and 1 below the other sides' button.
const zRect kOkFrameSide2(380, 277, 467, 297);
const zRect kUnitCounterFrame(52, 31, 103, 42);
const zRect kTurnCounterFrame(327, 31, 377, 43);
const zRect kTitleFrame(205, 57, 347, 107);
const zRect kEventTextFrame(12, 124, 464, 269);

}   // namespace

HistoryWindow::HistoryWindow() : zWindow(kEmptyRect)
{
    for (int32_t side = 0; side < 3; ++side) {
        mTextColors[side] = kTextColors[side];
        mFillColors[side] = kFillColors[side];
    }
    SetWantsKeys(zTriState(1));
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    Open();
    mKeyTable.reset(ThrowIfNull(ButtonKeyTable::Create(1)));
    SetContentSize(kWidth, kHeight);
    // This index goes into the three-entry color arrays, so a theme outside 0 to 2 falls back to
    // 1.
    const uint32_t side = CurrentSideTheme() < 3 ? CurrentSideTheme() : 1;

    mBackdrop.reset(CreateSidePicture(this, kBackdropRow, kHistoryPictures));
    mBackdrop->SetFrame(zRect(0, 0, kWidth, kHeight));

    // The command travels as the button's user value. DoCommand gets it back with the click and
    // hands it to Step, so one handler serves all four buttons.
    auto pageButton = [this](const zRect& frame, int32_t row, int32_t command) {
        std::unique_ptr<RepeatButton> button(ThrowIfNull(RepeatButton::Create(
            this, frame, kHistoryPictures[row][CurrentSideTheme() % 3], kHistoryPictures[row + 1][CurrentSideTheme() % 3])));
        button->SetClickHandler(this, &HistoryWindow::DoCommand);
        button->SetUserValue(command);
        return button;
    };
    mNextUnitButton = pageButton(kNextUnitFrame, kUpperRow, kNextUnit);
    mPreviousUnitButton = pageButton(kPreviousUnitFrame, kLowerRow, kPreviousUnit);
    mNextTurnButton = pageButton(kNextTurnFrame, kUpperRow, kNextTurn);
    mPreviousTurnButton = pageButton(kPreviousTurnFrame, kLowerRow, kPreviousTurn);

    int32_t row = kOkRow;
    mOkButton.reset(CreateSidePictureButton(this, side == 2 ? kOkFrameSide2 : kOkFrame, row, kHistoryPictures));
    mOkButton->SetClickHandler(this, &HistoryWindow::OkClicked);
    // The other sides' pictures carry their own lettering.
    if (side == 0)
        mOkButton->SetLabel(verbatimText("OK"), kEmptyRect);
    // OK is the only button in the key table, and also its default; KeyDown compares the table's
    // choice with it.
    mKeyTable->Add(mOkButton.get());
    mKeyTable->SetDefault(mOkButton.get());

    {
        zPortFocus focus(this);
        mFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 10, zFont::kBold)));
    }
    // The fields get a plain pointer to the one font, so mFont has to live as long as they do.
    // They start out see-through to let the backdrop show; only the title is given a ground of its
    // own below.
    auto field = [this](const zRect& frame, int32_t justify) {
        std::unique_ptr<zStyledText> item(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
        item->SetFont(mFont.get());
        item->SetFrame(frame);
        item->SetJustify(justify);
        item->SetForeColor(kBlack);
        item->SetOpaque(0);
        return item;
    };
    mUnitCounter = field(kUnitCounterFrame, zStyledText::kRight);
    mTurnCounter = field(kTurnCounterFrame, zStyledText::kRight);
    mTitleField = field(kTitleFrame, 1);
    mTitleField->SetVerticalJustify(zStyledText::kTop);
    mTitleField->SetBackColor(kTitleGround);
    mTitleField->SetOpaque(1);
    mEventText.reset(ThrowIfNull(new (std::nothrow) zTextShape(DrawingPort(), zLongString())));
    mEventText->SetFont(mFont.get());
    mEventText->SetFrame(kEventTextFrame);
    mEventText->SetForeColor(mTextColors[side]);
    mEventText->SetBackColor(mFillColors[side]);

    // Puts the cursor on the newest turn before the first page is read. Without a log the window
    // still opens, on the page that says there are no events.
    if (gHistoryFile != nullptr)
        gHistoryFile->ReadLastTurn();
    // Zero means the newest turn is on show, which keeps the next-turn button disabled.
    mTurnsBack = 0;
    DrawTurnPage();
    CenterOnScreen();
    Show();
}

HistoryWindow::~HistoryWindow() = default;

// Changes only the fields, buttons and page numbers. Once the window is on screen, the caller has
// to ask for the redraw, as Step does.
void HistoryWindow::DrawTurnPage()
{
    HistoryPageText page;
    page.turn = 10;
    page.unit = 10;
    const int32_t answer = gHistoryFile != nullptr ? gHistoryFile->ReadPage(page) : HistoryFile::kNothingFound;
    mPageTurn = page.turn;
    mPageUnit = page.unit;
    mPagePicture = page.picture;
    uint32_t turn = mPageTurn & 0xFF;
    // A turn number of 0 is shown as 1.
    if (turn == 0)
        turn = 1;
    char buffer[256];
    // ReadPage answers kNothingFound for a turn that has no unit block. A block without a picture
    // number, or a count of 0, is treated the same way.
    const bool noEvents = answer == HistoryFile::kNothingFound || mPagePicture == 0 || page.blockCount == 0;
    std::snprintf(buffer, sizeof buffer, "%u OF %d", turn, page.lastTurn);
    mTurnCounter->AssignText(buffer);
    if (noEvents) {
        mUnitCounter->AssignText("N/A");
        std::snprintf(buffer, sizeof buffer, " No events have yet been logged for turn %u.", turn);
        mEventText->SetText(buffer);
        mTitleField->AssignText(" N/A");
        // Zero tells Draw to leave the icon box empty, so the previous page's unit isn't left
        // standing there.
        mPagePicture = 0;
    } else {
        std::snprintf(buffer, sizeof buffer, "%d OF %d", mPageUnit, page.blockCount);
        mUnitCounter->AssignText(buffer);
        mTitleField->AssignText(page.title.c_str());
        mEventText->SetText(page.text.c_str());
    }
    // The second half of a turn: the side word "ALLIES" in the title.
    const bool secondSide = page.title.substr(0, 100).find("ALL") != std::string::npos;
    // Blocks are numbered from 1 within a turn, so on "3 OF 3" next is off and on "1 OF 3"
    // previous is off.
    mNextUnitButton->Enable(!(noEvents || mPageUnit == page.blockCount));
    mPreviousUnitButton->Enable(!(noEvents || mPageUnit == 1));
    mNextTurnButton->Enable(mTurnsBack != 0);
    // Off only in the first half of turn 1. The second half carries the same turn number but still
    // has the first half's header before it. The side is looked for in page.title, not in the
    // field, because the field reads "N/A" on a turn without events.
    mPreviousTurnButton->Enable(!(turn < 2 && !secondSide));
}

// The log's readers do the moving. An answer other than 0 means there was no such page, and then
// the window and the count stay as they are.
void HistoryWindow::Step(int32_t command)
{
    if (gHistoryFile == nullptr)
        return;
    int32_t answer = HistoryFile::kNothingFound;
    switch (command) {
    case kNextTurn: answer = gHistoryFile->ReadNextTurn(); break;
    case kPreviousTurn: answer = gHistoryFile->ReadPreviousTurn(); break;
    case kNextUnit: answer = gHistoryFile->ReadNextUnit(); break;
    case kPreviousUnit: answer = gHistoryFile->ReadPreviousUnit(); break;
    default: return;
    }
    if (answer != 0)
        return;
    // The count follows only the steps that were taken.
    if (command == kNextTurn && mTurnsBack > 0)
        --mTurnsBack;
    else if (command == kPreviousTurn && mTurnsBack < 0xFFFF)
        ++mTurnsBack;
    // Has to follow the count, which decides whether the next-turn button is live. Two steps back
    // make it 2, and one step forward leaves 1, so the button still works.
    DrawTurnPage();
    Redraw(zRect(0, 0, kWidth, kHeight));
}

// Only events with the value 1 turn a page; others from the same buttons are ignored.
void HistoryWindow::DoCommand(zPaneByteEvent* event)
{
    if (event == nullptr || event->value != 1)
        return;
    Step(event->userValue);
}

// The event isn't used, so KeyDown can pass null.
void HistoryWindow::OkClicked(zPaneByteEvent*) { Close(); }

// The backdrop comes first because everything else lies on it. The constructor opens the window
// before it makes these items, so each is tested for null in case a draw comes in between.
void HistoryWindow::Draw(const zRect&)
{
    if (mBackdrop != nullptr)
        mBackdrop->Draw();
    if (mEventText != nullptr)
        mEventText->Draw();
    if (mUnitCounter != nullptr)
        mUnitCounter->Draw();
    if (mTurnCounter != nullptr)
        mTurnCounter->Draw();
    if (mTitleField != nullptr)
        mTitleField->Draw();
    if (mPagePicture != 0) {
        if (zRLEPicture* units = GetUnitPictureSheet()) {
            // The sheet is shared, so the number is set on every draw, and before the size is
            // asked for. The picture is then centred: in a box 56 wide, one of 40 starts at 18 +
            // (56 - 40) / 2 = 26.
            units->SetNumber(mPagePicture);
            const zPoint size = units->GetSize();
            units->PlaceAt(historyIconFrame.mLeft + (historyIconFrame.Width() - size.mX) / 2,
                           historyIconFrame.mTop + (historyIconFrame.Height() - size.mY) / 2);
            units->Draw();
        }
    }
}

// The answer is false even when the key has closed the window.
bool HistoryWindow::KeyDown(uint32_t key)
{
    if (mKeyTable != nullptr && IsVisible() && mKeyTable->HandleKey(key, true) && mKeyTable->Chosen() == mOkButton.get())
        OkClicked(nullptr);
    return false;
}

// The window keeps ownership of the button. A command that isn't one of the four page steps gives
// null.
PushButton* HistoryWindow::Button(int32_t command) const
{
    switch (command) {
    case kNextTurn: return mNextTurnButton.get();
    case kPreviousTurn: return mPreviousTurnButton.get();
    case kNextUnit: return mNextUnitButton.get();
    case kPreviousUnit: return mPreviousUnitButton.get();
    default: return nullptr;
    }
}

// These three return references to the window's own fields, valid only while it exists, and their
// text changes with each page.
const zString& HistoryWindow::UnitCounterText() const { return *mUnitCounter; }
const zString& HistoryWindow::TurnCounterText() const { return *mTurnCounter; }
const zString& HistoryWindow::TitleText() const { return *mTitleField; }

// The text shape holds its text in pieces; joining them in order gives back the page's text.
std::string HistoryWindow::EventText() const
{
    std::string joined;
    for (uint8_t i = 0; i < mEventText->GetPieceCount(); ++i)
        joined += mEventText->GetPiece(i)->GetText();
    return joined;
}

// The constructor has already filled and shown the window when this returns. The null test covers
// only a failed allocation; exceptions from the constructor pass through to the caller.
zWindow* createHistoryWindow()
{
    HistoryWindow* window = new (std::nothrow) HistoryWindow();
    if (window == nullptr)
        ThrowException(exNilPtr);
    return window;
}
