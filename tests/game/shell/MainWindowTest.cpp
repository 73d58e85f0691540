// The main window: its layout on the screen and after a resize, the side art, the bytes it keeps in a saved game,
// and the hooks around the turn cycle (the end-of-turn question, the computer's turn with pause, resume and finish,
// requests that wait for the computer, minimising).
#include "MainWindowFixture.h"

#include <cstdio>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEImage.h"
#include "framework/graphics/zSprite.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/WaitMessageWindow.h"
#include "framework/ui/zNativePane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/StatusPane.h"

namespace {

// Kept at namespace scope because the theme source installed below is a lambda without captures.
// The test that sets it to 2 puts it back to 1 at its end.
uint32_t sTestSide = 1;

// The index of the first logged call that begins with the prefix (past the end when none).
size_t Find(const SeamLog& log, const std::string& prefix)
{
    // rfind with start position 0 can match only at the front of the call, so a prefix further
    // inside the text does not count. A missing call gives calls.size(), which is later than every
    // found one, so a check on the order of two calls needs a check that both were made.
    for (size_t i = 0; i < log.calls.size(); ++i)
        if (log.calls[i].rfind(prefix, 0) == 0) return i;
    return log.calls.size();
}

// Follows picture, sprite and image in turn and gives 0 when one of them is missing, so a part
// without a picture yields a value to compare instead of a null dereference.
uint32_t ImageId(zPicture* picture)
{
    if (picture == nullptr || picture->GetSprite() == nullptr || picture->GetSprite()->GetImage() == nullptr) return 0;
    return picture->GetSprite()->GetImage()->GetImageId();
}

// A missing picture gives a default rectangle, so the layout checks can go on and report what
// differs.
zRect RectOf(zPicture* picture)
{
    return picture != nullptr ? picture->GetFrame() : zRect();
}

// ---- layout ----

TEST_F(MainWindowTest, LaysItsPartsOutInItsClientAreaOnA640By480Screen)
{
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(gMainWindow, main);
    // The window covers the screen; its parts are laid out in its client area, W x H.
    EXPECT_EQ(main->FrameRect().Width(), 640);
    EXPECT_EQ(main->FrameRect().Height(), 480);
    // The parts are placed by the layout size, not by the 640 x 480 frame, so every expected
    // position at the right or bottom is written in terms of W and H.
    const zPoint size = main->LayoutSize();
    EXPECT_EQ(size, main->GetSize());
    const int32_t W = size.mX, H = size.mY;
    EXPECT_LE(W, 640);
    EXPECT_LE(H, 480);
    zRect field;
    // The margins fit the parts around the field: the left button column ends at 3 + 36 = 39, the
    // right one starts at W - 39, the status pane ends at 57 and the footer strip takes the last 4
    // rows. The call fills its argument and also returns it.
    EXPECT_EQ(main->GetBattlefieldRect(field), zRect(45, 57, W - 42, H - 4));
    ASSERT_NE(battlefieldPane, nullptr);
    EXPECT_EQ(battlefieldPane->ParentPane(), main);
    EXPECT_EQ(battlefieldPane->FrameRect().mLeft, 45);
    EXPECT_EQ(battlefieldPane->FrameRect().mTop, 57);
    // The pane's scroll bars, then the pane, stand last among the window's children.
    const uint32_t n = main->ChildCount();
    // ChildAt counts from 1, so ChildAt(n) is the last child. At least three children are needed
    // for n - 2 to be a valid position.
    ASSERT_GE(n, 3u);
    EXPECT_EQ(main->ChildAt(int32_t(n)), battlefieldPane);
    EXPECT_EQ(main->ChildAt(int32_t(n - 1)), battlefieldPane->HorizontalScrollBar());
    EXPECT_EQ(main->ChildAt(int32_t(n - 2)), battlefieldPane->VerticalScrollBar());

    ASSERT_NE(gStatusPane, nullptr);
    EXPECT_EQ(GetStatusLine(), gStatusPane);
    EXPECT_EQ(gStatusPane->FrameRect(), zRect(89, 0, W - 89, 57));

    // Buttons 0 to 12 stand in the left column and the rest in the right one, both starting at y
    // 59 with a step of 23. Button 12 is at y 59 + 23 * 12 = 335, button 13 is back at 59, and
    // button 24 is at 59 + 23 * 11 = 312.
    for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) {
        ASSERT_NE(main->ControlBar().Button(i), nullptr) << i;
        const zRect& r = main->ControlBar().Button(i)->FrameRect();
        const int32_t x = i < 13 ? 3 : W - 39;
        const int32_t y = 59 + 23 * (i < 13 ? i : i - 13);
        EXPECT_EQ(r.mLeft, x) << "button " << i;
        EXPECT_EQ(r.mTop, y) << "button " << i;
        EXPECT_EQ(r.Width(), 36) << "button " << i;
        EXPECT_EQ(r.Height(), 23) << "button " << i;
    }

    // The frame: caps at the top corners, pedestals at the bottom corners, the grow box left of the right
    // pedestal 4 pixels above the bottom, and the strips between them.
    const zRect topLeft = RectOf(main->Decoration(MainWindow::kTopLeftCap));
    const zRect topRight = RectOf(main->Decoration(MainWindow::kTopRightCap));
    const zRect bottomRight = RectOf(main->Decoration(MainWindow::kBottomRightPedestal));
    const zRect bottomLeft = RectOf(main->Decoration(MainWindow::kBottomLeftPedestal));
    const zRect grow = RectOf(main->Decoration(MainWindow::kGrowBox));
    EXPECT_EQ(topLeft.mLeft, 0);
    EXPECT_EQ(topLeft.mTop, 0);
    EXPECT_EQ(topRight.mRight, W);
    EXPECT_EQ(topRight.mTop, 0);
    EXPECT_EQ(bottomRight.mRight, W);
    EXPECT_EQ(bottomRight.mBottom, H);
    EXPECT_EQ(bottomLeft.mLeft, 0);
    EXPECT_EQ(bottomLeft.mBottom, H);
    EXPECT_EQ(grow.mRight, bottomRight.mLeft);
    EXPECT_EQ(grow.mBottom, H - 4);
    EXPECT_EQ(main->GrowRegion(), grow);
    // The side strips fill the height between a cap and the pedestal below it and take the
    // pedestal's width, so these rectangles are derived from the pictures' own frames rather than
    // from fixed sizes.
    EXPECT_EQ(main->Strip(MainWindow::kLeftStrip)->Rect(),
              zRect(0, topLeft.mBottom, bottomLeft.Width(), bottomLeft.mTop));
    EXPECT_EQ(main->Strip(MainWindow::kRightStrip)->Rect(),
              zRect(bottomRight.mLeft, topRight.mBottom, W, bottomRight.mTop));
    EXPECT_EQ(main->Strip(MainWindow::kFooterStrip)->Rect(), zRect(bottomLeft.mRight, H - 4, bottomRight.mLeft, H));

    EXPECT_STREQ(main->Title().GetText(), "Orrindel");
    EXPECT_FALSE(main->IsFramed());
    EXPECT_TRUE(main->IsPopUp());
    EXPECT_TRUE(main->IsResizable());
    EXPECT_EQ(main->SizeGrid(), zPoint(30, 25));
    ASSERT_NE(gStrategicMapWindow, nullptr);
    EXPECT_EQ(gStrategicMapWindow->FloatingOwner(), main);

    main->TurnFlow().RedrawAll();
    StepFor(50);
    EXPECT_NE(SaveScreen("main-window"), "");
}

// Buttons of the right column must follow the width but keep their height on the screen, while the
// left column stays where it is.
TEST_F(MainWindowTest, ResizingKeepsTheRightColumnAndTheFrameAtTheRightAndBottomEdges)
{
    const zRect before = main->ControlBar().Button(13)->FrameRect();
    // The second size is smaller than the first, so the layout is tried both growing and
    // shrinking.
    for (const zPoint& content : {zPoint(800, 600), zPoint(700, 520)}) {
        main->SetContentSize(content.mX, content.mY);
        StepFor(20);
        // The remaining checks of the round depend on the window having taken the size, so a
        // refused resize ends the test here.
        ASSERT_EQ(main->GetSize(), content);
        const zPoint size = main->LayoutSize();
        for (int32_t i = 13; i < MainWindow::kButtonCount; ++i) {
            const zRect& r = main->ControlBar().Button(i)->FrameRect();
            EXPECT_EQ(r.mLeft, size.mX - 39) << "button " << i << " at width " << size.mX;
            EXPECT_EQ(r.mTop, before.mTop + 23 * (i - 13)) << "button " << i;
        }
        EXPECT_EQ(main->ControlBar().Button(0)->FrameRect().mLeft, 3);
        const zRect bottomRight = RectOf(main->Decoration(MainWindow::kBottomRightPedestal));
        const zRect grow = RectOf(main->Decoration(MainWindow::kGrowBox));
        EXPECT_EQ(bottomRight.mRight, size.mX);
        EXPECT_EQ(bottomRight.mBottom, size.mY);
        EXPECT_EQ(grow.mRight, bottomRight.mLeft);
        EXPECT_EQ(grow.mBottom, size.mY - 4);
        EXPECT_EQ(main->GrowRegion(), grow);
        EXPECT_EQ(main->Strip(MainWindow::kFooterStrip)->Rect().mTop, size.mY - 4);
        EXPECT_EQ(main->Strip(MainWindow::kRightStrip)->Rect().mRight, size.mX);
        zRect field;
        EXPECT_EQ(main->GetBattlefieldRect(field), zRect(45, 57, size.mX - 42, size.mY - 4));
    }
}

TEST_F(MainWindowTest, ASideChangeReplacesEveryPictureAndKeepsTheButtonStates)
{
    // Different states on neighbouring buttons make a reset, or states handed to the wrong button,
    // visible after the pictures are replaced.
    MixStates();
    const std::vector<int32_t> states = States();
    const zRect grow = RectOf(main->Decoration(MainWindow::kGrowBox));
    // The pictures of side 1 now; the names of side 2 after the change.
    const char* const decorations[MainWindow::kDecorationCount] = {"ruresizw", "rutplcap", "rutprcap", "rurped",
                                                                   "rulped"};
    const char* const strips[MainWindow::kStripCount] = {"rulrept", "rurrept", "rufoot"};
    // Shows that the decorations differ from the side 2 pictures beforehand, so that the equal ids
    // further down prove a change.
    for (int32_t i = 0; i < MainWindow::kDecorationCount; ++i)
        EXPECT_NE(ImageId(main->Decoration(i)), ResourceIdFromName(decorations[i])) << i;

    // The side is set before the source is installed and the command sent, so whatever asks the
    // source from here on gets 2. The old source is kept because it is shared by the whole process
    // and has to go back at the end.
    sTestSide = 2;
    const SideThemeSource old = SetSideThemeSource([] { return sTestSide; });
    gTheApplication->Dispatch(gSideThemeCommand, 2);
    StepFor(20);

    for (int32_t i = 0; i < MainWindow::kDecorationCount; ++i)
        EXPECT_EQ(ImageId(main->Decoration(i)), ResourceIdFromName(decorations[i])) << "decoration " << i;
    for (int32_t i = 0; i < MainWindow::kStripCount; ++i)
        EXPECT_EQ(ImageId(main->Strip(i)->Picture()), ResourceIdFromName(strips[i])) << "strip " << i;
    for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) {
        // The picture table has two rows for each button, the pressed picture first and the up
        // picture after it: button 7 uses rows 14 and 15. Column 2 holds the names for side 2.
        EXPECT_EQ(ImageId(main->ControlBar().Button(i)->PressedPicture()), ResourceIdFromName(kControlBarPictures[2 * i][2]))
            << "button " << i;
        EXPECT_EQ(ImageId(main->ControlBar().Button(i)->UpPicture()), ResourceIdFromName(kControlBarPictures[2 * i + 1][2]))
            << "button " << i;
    }
    EXPECT_EQ(States(), states);
    EXPECT_EQ(RectOf(main->Decoration(MainWindow::kGrowBox)), grow);
    zColor colour;
    main->WindowDefault(colour);
    EXPECT_EQ(colour, zColor(171, 187, 187));
    SetSideThemeSource(old);
    sTestSide = 1;
}

// ---- saved state ----

class MainWindowStateTest : public MainWindowTest {
protected:
    // Saves the window's state to a file in the test's home directory and returns the raw bytes.
    // If the file cannot be opened for reading the result is empty, which the size check of the
    // caller catches.
    std::vector<uint8_t> Write()
    {
        const std::string path = mHome.File("main.bin");
        {
            // The file is written and closed inside this block before the same path is opened
            // again with fopen, so the bytes read back are complete.
            zFile file;
            EXPECT_TRUE(aimGameFileAt(file, path));
            file.Open(1);
            main->WriteState(file);
            file.Close();
        }
        std::vector<uint8_t> bytes;
        FILE* f = std::fopen(path.c_str(), "rb");
        // The character is held in an int so that a byte of 0xFF is not taken for the end of the
        // file.
        for (int c; f != nullptr && (c = std::fgetc(f)) != EOF;) bytes.push_back(uint8_t(c));
        if (f != nullptr) std::fclose(f);
        return bytes;
    }
    // Reads the bytes back; false when they were refused.
    bool Read(const std::vector<uint8_t>& bytes)
    {
        // The bytes go through a real file, because ReadState takes a zFile. The name differs from
        // the one Write uses, so neither overwrites the other.
        const std::string path = mHome.File("main-read.bin");
        FILE* f = std::fopen(path.c_str(), "wb");
        if (f != nullptr) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        zFile file;
        EXPECT_TRUE(aimGameFileAt(file, path));
        file.Open(0);
        // A refusal arrives as a zException that must compare equal to "exFileError". Another
        // zException also returns false but fails the test; other kinds of exception are not
        // caught here.
        try {
            main->ReadState(file);
        } catch (const zException& e) {
            EXPECT_EQ(e, "exFileError");
            return false;
        }
        return true;
    }
    // Builds a section by hand: the mode, one byte per button, a spare byte, the start flag and
    // the placement flag. With 25 buttons the states are bytes 1 to 25, the spare byte is 26, the
    // start flag 27 and the placement flag 28.
    static std::vector<uint8_t> Bytes(uint8_t mode, const std::vector<uint8_t>& states, uint8_t startFlag = 0)
    {
        // The whole vector is first filled with the mode, then the loop overwrites everything but
        // byte 0.
        std::vector<uint8_t> bytes(1 + states.size(), mode);
        for (size_t i = 0; i < states.size(); ++i) bytes[1 + i] = states[i];
        bytes.push_back(0);
        bytes.push_back(startFlag);
        bytes.push_back(0);
        return bytes;
    }
};

TEST_F(MainWindowStateTest, TwentyNineBytesRoundTripWithLatchedButtons)
{
    MixStates();
    main->SetViewMode(MainWindow::kModeDeployment);
    gameStartFlag = 1;
    const std::vector<uint8_t> bytes = Write();
    // 1 mode byte + 25 button states + 3 bytes of the battlefield pane = 29.
    ASSERT_EQ(bytes.size(), 29u);
    EXPECT_EQ(bytes[0], 2);
    for (int32_t i = 0; i < MainWindow::kButtonCount; ++i)
        EXPECT_EQ(bytes[size_t(1 + i)], i % 3 == 0 ? 4 : i % 3 == 1 ? 1 : 0) << "button " << i;
    EXPECT_EQ(bytes[27], 1);   // the battlefield pane's start flag

    const std::vector<int32_t> states = States();
    // Everything saved is changed to something else before the read, so the values checked
    // afterwards can only have come from the bytes.
    for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) main->ControlBar().SetButtonState(i, 1);
    main->SetViewMode(MainWindow::kModePlay);
    gameStartFlag = 0;
    ASSERT_TRUE(Read(bytes));
    EXPECT_EQ(States(), states);
    EXPECT_EQ(main->GetViewMode(), MainWindow::kModeDeployment);
    EXPECT_EQ(gameStartFlag, 1);
    EXPECT_TRUE(battlefieldPane->WantsMouseDown());
}

// States 2 and 3 are accepted and turn into 0, while 1 and 4 are kept. This differs from a value
// such as 5, which makes the whole section fail in the test after this one.
TEST_F(MainWindowStateTest, ButtonStatesTheBarDoesNotKnowReadAsDisabled)
{
    struct Case {
        uint8_t mode;
        uint8_t state;
        int32_t expectedState;
    };
    const Case cases[] = {{0, 2, 0}, {2, 3, 0}, {0, 4, 4}, {2, 1, 1}};
    for (const Case& c : cases) {
        // Each case starts from play mode with all buttons up, so nothing read by the case before
        // can satisfy the checks.
        main->SetViewMode(MainWindow::kModePlay);
        for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) main->ControlBar().SetButtonState(i, 1);
        std::vector<uint8_t> states(MainWindow::kButtonCount, 1);
        // One button from each column gets the state under test, 24 being the last in the section.
        // Button 6 keeps its 1 and shows that a neighbour is not affected.
        states[7] = c.state;
        states[24] = c.state;
        ASSERT_TRUE(Read(Bytes(c.mode, states))) << int(c.mode) << "/" << int(c.state);
        EXPECT_EQ(main->GetViewMode(), c.mode);
        EXPECT_EQ(main->ControlBar().ButtonState(7), c.expectedState) << int(c.state);
        EXPECT_EQ(main->ControlBar().ButtonState(24), c.expectedState) << int(c.state);
        EXPECT_EQ(main->ControlBar().ButtonState(6), 1);
    }
}

// Reading is all or nothing: a bad byte anywhere, even the very last one, must leave the mode, the
// buttons and the start flag untouched.
TEST_F(MainWindowStateTest, ASectionNoGameWritesLeavesTheWindowAndThePaneAsTheyWere)
{
    MixStates();
    main->SetViewMode(MainWindow::kModeDeployment);
    gameStartFlag = 0;
    const std::vector<int32_t> states = States();
    // The good section differs from the present window in mode, button states and start flag, so a
    // value applied before the refusal would show up.
    const std::vector<uint8_t> good = Bytes(0, std::vector<uint8_t>(MainWindow::kButtonCount, 0), 1);
    const struct {
        const char* what;
        size_t at;
        uint8_t value;
    } cases[] = {
        {"mode 4", 0, 4},          {"mode 0xFF", 0, 0xFF},          {"button state 5", 8, 5},
        {"button state 0x84", 25, 0x84}, {"the pane's spare byte set", 26, 7}, {"start flag 2", 27, 2},
        {"placement flag 0xFF", 28, 0xFF},
    };
    // Each case spoils a single byte of the good section. Offset 8 is button 7 and offset 25 is
    // button 24, since the states begin at byte 1.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(Read(bytes));
        EXPECT_EQ(States(), states);
        EXPECT_EQ(main->GetViewMode(), MainWindow::kModeDeployment);
        EXPECT_EQ(gameStartFlag, 0);
    }
    // The unspoiled section is accepted, which shows that the refusals above came from the one
    // changed byte.
    ASSERT_TRUE(Read(good));
    EXPECT_EQ(gameStartFlag, 1);
}

TEST_F(MainWindowStateTest, AGameSavedInReviewComesBackInReviewWithItsMessageOnce)
{
    // The answer is scripted before the read because the message appears while ReadState runs, and
    // the read does not return until it has been closed.
    answers->Answer("General, please continue reviewing your battlefield...", {DialogAnswers::Click("OK")});
    std::vector<uint8_t> states(MainWindow::kButtonCount, 1);
    states[2] = 4;
    ASSERT_TRUE(Read(Bytes(1, states)));
    EXPECT_EQ(answers->Unanswered(), 0u);
    EXPECT_EQ(answers->shown.size(), 1u);
    EXPECT_EQ(main->GetViewMode(), MainWindow::kModeReview);
    for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) {
        // In review only buttons 4, 11, 13 to 17 and 24 stay usable, whatever the section says:
        // button 2 was read as latched but shows as 0.
        const bool review = i == 4 || i == 11 || (i >= 13 && i <= 17) || i == 24;
        EXPECT_EQ(main->ControlBar().ButtonState(i), review ? 1 : 0) << "button " << i;
    }
    // The states read are kept for leaving the review.
    EXPECT_EQ(gSavedButtonStates[2], 4);
    EXPECT_FALSE(battlefieldPane->WantsMouseDown());
    // With every unit marked as moved and acted, and the pane refusing mouse clicks, no unit has
    // anything left to do during the review.
    for (const UnitRecord& unit : unitTable) {
        EXPECT_EQ(unit.hasMoved, 1);
        EXPECT_EQ(unit.hasActed, 1);
    }
}

// ---- the turn flow ----

TEST_F(MainWindowTest, NoToTheEndTurnQuestionGivesBackExactlyTheButtonsShownBefore)
{
    MixStates();
    // MixStates latched this button, since 24 % 3 is 0; here it is put up, and the states to be
    // given back are recorded only afterwards.
    main->ControlBar().SetButtonState(24, 1);
    const std::vector<int32_t> states = States();
    const uint16_t turn = sideTurnCounter;
    // EndTurn returns only after its question is closed, so the look at the buttons has to be
    // scripted too. It is set for 30 and the click on No for 60, so it runs while the question is
    // still open.
    answers->Answer("Really End Turn Now?", {DialogAnswers::At(30, [&](const zDialogInfo&) {
                                                 // While the question is up, every button is greyed.
                                                 for (int32_t i = 0; i < MainWindow::kButtonCount; ++i)
                                                     EXPECT_EQ(main->ControlBar().ButtonState(i), 0) << "button " << i;
                                             }),
                                             DialogAnswers::Click("No", 60)});
    main->TurnFlow().EndTurn();
    EXPECT_EQ(answers->Unanswered(), 0u);
    EXPECT_EQ(States(), states);
    // Answering No must leave the turn count alone and never reach the computer's turn, which
    // would have been logged by the shell.
    EXPECT_EQ(sideTurnCounter, turn);
    EXPECT_EQ(seams.log.Count("Shell.SetComputerTurnMode"), 0u);
    EXPECT_EQ(seams.log.Count("Sound.Play 103"), 1u);
}

TEST_F(MainWindowTest, YesEndsTheTurnAndANewGameAskedForDuringTheComputersTurnFollowsIt)
{
    main->ControlBar().EnableTurnButtons(true);
    // One latched button among the enabled ones shows whether the states are really given back
    // after the computer's turn, and not merely enabled again.
    main->ControlBar().SetButtonState(3, PushButton::kStateLatched);
    const std::vector<int32_t> states = States();
    bool sawComputerTurn = false;
    // The fixture's shell runs this after the main window has switched to the computer's turn, in
    // the middle of EndTurn. The flag is checked later because the expectations in here would pass
    // unnoticed if it never ran.
    shell.onComputerTurn = [&] {
        sawComputerTurn = true;
        // The menu and the buttons during the computer's turn.
        EXPECT_TRUE(main->IsCommandEnabled("paus"));
        EXPECT_TRUE(main->IsCommandEnabled("fini"));
        EXPECT_FALSE(main->IsCommandEnabled("endt"));
        for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) EXPECT_EQ(main->ControlBar().ButtonState(i), 0);
        EXPECT_FALSE(battlefieldPane->WantsMouseDown());
        // "new " chosen while the computer moves, the game not to be saved.
        main->TurnFlow().SetCloseAnswer(1);
        // The request is only noted here; it has to wait until the computer's turn is over, as the
        // order of the logged calls shows below.
        main->TurnFlow().SetPendingRequest(PendingRequest::kGameSelection);
    };
    answers->Answer("Really End Turn Now?", {DialogAnswers::Click("Yes")});
    main->TurnFlow().EndTurn();
    EXPECT_EQ(answers->Unanswered(), 0u);
    EXPECT_TRUE(sawComputerTurn);
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(seams.log.Count("Shell.SetComputerTurnMode 0"), 1u);
    EXPECT_EQ(seams.log.Count("Shell.ShowGameSelection"), 1u);
    // Both calls were counted above, so the two positions are real ones and not the past-the-end
    // value of Find.
    const size_t turnEnd = Find(seams.log, "Shell.SetComputerTurnMode 0");
    const size_t selection = Find(seams.log, "Shell.ShowGameSelection");
    EXPECT_LT(turnEnd, selection);
    // A request that has been carried out is cleared, or the game selection would be asked for
    // again.
    EXPECT_EQ(main->TurnFlow().GetPendingRequest(), PendingRequest::kNone);
    EXPECT_FALSE(main->IsVisible());
    // The redraw held back at the end of the computer's turn was done.
    EXPECT_EQ(gMapRedrawDeferred, 0);
    EXPECT_EQ(States(), states);
    EXPECT_FALSE(main->IsCommandEnabled("paus"));
    EXPECT_FALSE(main->IsCommandEnabled("resu"));
    EXPECT_FALSE(main->IsCommandEnabled("fini"));
    EXPECT_TRUE(main->IsCommandEnabled("endt"));
}

TEST_F(MainWindowTest, PauseResumeAndFinishDuringTheComputersTurn)
{
    // The mode is switched directly, without EndTurn, so that the menu can be checked while no
    // computer moves are being made.
    main->TurnFlow().SetComputerTurnMode(true);
    EXPECT_TRUE(main->IsCommandEnabled("paus"));
    EXPECT_TRUE(main->IsCommandEnabled("fini"));
    EXPECT_FALSE(main->IsCommandEnabled("resu"));
    EXPECT_FALSE(main->IsCommandEnabled("save"));

    bool checked = false;
    // CmdPause does not return until the turn is resumed, so the checks and the resume are
    // scheduled before it is called.
    headless->At(200, [&] {
        checked = true;
        EXPECT_TRUE(main->TurnFlow().IsPaused());
        EXPECT_FALSE(main->IsCommandEnabled("paus"));
        EXPECT_FALSE(main->IsCommandEnabled("fini"));
        EXPECT_TRUE(main->IsCommandEnabled("resu"));
        main->TurnFlow().CmdResume();
        // The empty message has no effect of its own, but gives a loop that waits for messages a
        // reason to wake and notice the resume.
        WsPostMessage(0, WsMsg::Null, 0, 0);
    });
    main->TurnFlow().CmdPause();   // returns once resumed
    EXPECT_TRUE(checked);
    EXPECT_FALSE(main->TurnFlow().IsPaused());
    EXPECT_TRUE(main->IsCommandEnabled("paus"));
    EXPECT_TRUE(main->IsCommandEnabled("fini"));
    EXPECT_FALSE(main->IsCommandEnabled("resu"));

    // Finishing sets the engine's flag and shows the wait message. Leaving the computer's turn has
    // to clear both, along with the request itself, or the next computer's turn would start out
    // hurried.
    main->TurnFlow().CmdFinish();
    EXPECT_TRUE(isFinishQuickly());
    EXPECT_TRUE(IsWaitMessageShown());
    main->TurnFlow().SetComputerTurnMode(false);
    EXPECT_FALSE(isFinishQuickly());
    EXPECT_FALSE(main->TurnFlow().IsFinishRequested());
    EXPECT_FALSE(IsWaitMessageShown());
    for (const char* code : {"paus", "resu", "fini"}) EXPECT_FALSE(main->IsCommandEnabled(code)) << code;
    // Command codes are four characters long, so the one for the map ends in a space.
    for (const char* code : {"save", "sava", "endt", "reco", "map "}) EXPECT_TRUE(main->IsCommandEnabled(code)) << code;
    EXPECT_TRUE(battlefieldPane->WantsMouseDown());
}

TEST_F(MainWindowTest, MinimisingPausesTheComputersTurnAndHidesTheFloatingWindows)
{
    // A plain window plays the part of the program's frame, which receives the minimise message: 1
    // in the first parameter minimises and 0 restores.
    zWindow frame(zRect(0, 0, 100, 100));
    frame.Open();
    frame.Show();
    frame.SetMainWindow(true);
    // Showing the frame put the main window's floating windows away, as showing any other window does.
    main->RestoreFloatingChildren();
    installMainWindow();
    gStrategicMapWindow->Show();
    ASSERT_TRUE(gStrategicMapWindow->IsVisible());
    main->TurnFlow().SetComputerTurnMode(true);
    ASSERT_TRUE(gStrategicMapWindow->IsVisible());
    bool checked = false;
    // The steps are spread over the 800 of StepFor: the message to minimise is posted at 100, the
    // result is examined and the restore posted at 400, and the rest of the time lets the restore
    // take effect.
    headless->At(100, [&] {
        EXPECT_TRUE(gStrategicMapWindow->IsVisible());
        WsPostMessage(frame.Handle(), kMinimizeMessage, 1, 0);
    });
    headless->At(400, [&] {
        checked = true;
        EXPECT_TRUE(main->TurnFlow().IsPaused());
        EXPECT_FALSE(gStrategicMapWindow->IsVisible());
        EXPECT_EQ(gStrategicMapWindow->Zoomed(), 1);
        WsPostMessage(frame.Handle(), kMinimizeMessage, 0, 0);
    });
    StepFor(800);
    EXPECT_TRUE(checked);
    EXPECT_TRUE(main->IsVisible());
    EXPECT_EQ(gStrategicMapWindow->Zoomed(), 1);
    EXPECT_EQ(gStrategicMapWindow->FloatingOwner(), main);
    EXPECT_FALSE(main->TurnFlow().IsPaused());
    EXPECT_TRUE(gStrategicMapWindow->IsVisible());
    // The frame is a local object, so it gives up its role as main window before it is destroyed
    // at the end of the test. The computer's turn is ended as well, so that it does not reach the
    // teardown.
    frame.SetMainWindow(false);
    main->TurnFlow().SetComputerTurnMode(false);
}

TEST_F(MainWindowTest, EndTurnInReviewAsksNothingAndGoesOnWithTheCampaign)
{
    main->TurnFlow().EnterBattlefieldReview();
    ASSERT_EQ(main->GetViewMode(), MainWindow::kModeReview);
    main->TurnFlow().EndTurn();
    // No answer was scripted and no dialog was shown: a turn that is only being reviewed has
    // nothing to confirm. The window then goes back to play mode and hides.
    EXPECT_TRUE(answers->shown.empty());
    EXPECT_EQ(main->GetViewMode(), MainWindow::kModePlay);
    EXPECT_FALSE(main->IsVisible());
    EXPECT_TRUE(battlefieldPane->WantsMouseDown());
}

TEST_F(MainWindowTest, TheEmailIndicatorsStandAboveTheBottomRightCorner)
{
    main->TurnFlow().ShowRecordingIndicator();
    ASSERT_NE(main->TurnFlow().EmailIndicator(), nullptr);
    // The indicator shares its left edge, W - 39, with the right button column and has its top 105
    // above the bottom of the layout.
    EXPECT_EQ(main->TurnFlow().EmailIndicator()->FrameRect().mLeft, main->LayoutSize().mX - 39);
    EXPECT_EQ(main->TurnFlow().EmailIndicator()->FrameRect().mTop, main->LayoutSize().mY - 105);
    // Button 20 is usable while recording and greyed during playback, so switching from one
    // indicator to the other has to update it.
    EXPECT_EQ(main->ControlBar().ButtonState(20), 1);
    main->TurnFlow().ShowPlaybackIndicator();
    EXPECT_EQ(main->ControlBar().ButtonState(20), 0);
    ASSERT_NE(main->TurnFlow().EmailIndicator(), nullptr);
    // A new art side changes the patch only.
    const zPicture* sign = main->TurnFlow().EmailIndicator()->SignPicture();
    main->ApplySideTheme();
    EXPECT_EQ(main->TurnFlow().EmailIndicator()->SignPicture(), sign);
    // The corner follows the window's size.
    main->SetContentSize(760, 560);
    StepFor(20);
    EXPECT_EQ(main->TurnFlow().EmailIndicator()->FrameRect().mLeft, main->LayoutSize().mX - 39);
    EXPECT_EQ(main->TurnFlow().EmailIndicator()->FrameRect().mTop, main->LayoutSize().mY - 105);
    main->TurnFlow().StopPlaybackDisplay();
    EXPECT_EQ(main->TurnFlow().EmailIndicator(), nullptr);
    main->TurnFlow().RemoveEmailIndicator();   // none shown: nothing happens
    main->TurnFlow().StopPlaybackDisplay();
    EXPECT_EQ(main->TurnFlow().EmailIndicator(), nullptr);
}

}  // namespace

namespace {

TEST_F(MainWindowTest, ALoadedBattleLeftInReviewIsPreparedForPlayWithItsSizeLimits)
{
    // The window is put in review and hidden first, so PrepareBattlefield has both to undo.
    main->TurnFlow().EnterBattlefieldReview();
    main->Hide();
    main->TurnFlow().PrepareBattlefield(false);
    EXPECT_EQ(main->GetViewMode(), MainWindow::kModePlay);
    EXPECT_TRUE(battlefieldPane->WantsMouseDown());
    EXPECT_TRUE(main->IsVisible());
    EXPECT_FALSE(IsWaitMessageShown());
    zPoint minimum;
    zPoint maximum;
    main->TurnFlow().GetMinimumSize(minimum);
    main->TurnFlow().GetMaximumSize(maximum);
    EXPECT_EQ(minimum, zPoint(640, 2 * FrameEdgeHeight() + 2 * CaptionHeight() + 454));
    zPoint preferred;
    battlefieldPane->GetPreferredSize(preferred);
    // The maximum is the pane's preferred size plus 18 and the margins of the battlefield: 45 left
    // and 42 right, 57 above and 4 below. A preferred size of 1000 x 800 would give 1105 x 879.
    EXPECT_EQ(maximum, zPoint(preferred.mX + 18 + 42 + 45, preferred.mY + 18 + 57 + 4));
    // The limits are packed into one rectangle, the minimum in left and top and the maximum in
    // right and bottom.
    EXPECT_EQ(main->SizeLimits(), zRect(minimum.mX, minimum.mY, maximum.mX, maximum.mY));
    EXPECT_LE(main->GetSize().mX, maximum.mX);
    EXPECT_LE(main->GetSize().mY, maximum.mY);
    // No e-mail game: the save button is usable, the e-mail buttons are not.
    EXPECT_EQ(main->ControlBar().ButtonState(11), 1);
    for (int32_t i : {20, 21, 22, 23}) EXPECT_EQ(main->ControlBar().ButtonState(i), 0) << i;
}

TEST_F(MainWindowTest, ANewBattleStartsItsTurnAndAnEmergencySaveRequestIsCarriedOut)
{
    main->TurnFlow().SetPendingRequest(PendingRequest::kEmergencySave);
    // Side 1 is set on purpose, so that the change to side 0 can be seen.
    currentSide = 1;
    main->TurnFlow().PrepareBattlefield(true);
    // The new turn begins with side 0.
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(seams.log.Count("Shell.PanicSave 1"), 1u);
    // The emergency save's request stays.
    EXPECT_EQ(main->TurnFlow().GetPendingRequest(), PendingRequest::kEmergencySave);
    EXPECT_FALSE(IsWaitMessageShown());
}

}  // namespace

namespace {

// Leaves every message to the default handling; the window exists only to take the foreground.
intptr_t OtherProgramProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return WsDefWindowProc(window, message, wParam, lParam);
}

TEST_F(MainWindowTest, TheEnemysTurnEndingWhileAnotherProgramIsInFrontIsAnnounced)
{
    // First a turn with the game in front, as a comparison: it ends without a message, so the
    // dialog further down is due to the other window.
    main->TurnFlow().SetComputerTurnMode(true);
    main->TurnFlow().SetComputerTurnMode(false);
    EXPECT_TRUE(answers->shown.empty()) << "the game was in front";

    WsClassInfo info;
    info.name = "OtherProgram";
    info.procedure = OtherProgramProc;
    ASSERT_TRUE(WsRegisterClass(info));
    WsCreateInfo create;
    create.className = "OtherProgram";
    create.text = "Other";
    create.style = WsStyle::Popup;
    create.rect = GdiRect{0, 0, 50, 50};
    const WsHandle other = WsCreateWindow(create);
    ASSERT_NE(other, 0u);
    WsShowWindow(other, WsShow::Show);
    // The other window must be in front before the computer's turn ends, because that is when the
    // message is decided on.
    WsSetForegroundWindow(other);
    main->TurnFlow().SetComputerTurnMode(true);
    // Scripted before the mode is switched off, since the message opens inside that call and waits
    // for its OK.
    answers->Answer("The enemy has finished.", {DialogAnswers::Click("OK")});
    main->TurnFlow().SetComputerTurnMode(false);
    EXPECT_EQ(answers->shown.size(), 1u);
    // This window was made directly through the window system and is not a zWindow, so the test
    // removes it itself.
    WsDestroyWindow(other);
}

}  // namespace
