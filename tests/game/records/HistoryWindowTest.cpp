// The history window on the log of a game the harness played (both sides by the computer) and on hand-made logs:
// its counters, title, text and unit picture, the page buttons' states, and the keys. The played game's window is
// kept as a screenshot.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "tests/framework/ui/UiFixture.h"
#include "tests/support/DemoScenario.h"
#include "tests/support/TempDir.h"
#include "tools/harness/HarnessGame.h"
#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/EquipmentTable.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "game/records/HistoryLogText.h"
#include "game/records/HistoryWindow.h"
#include "platform/sys/SysPath.h"
#include "tests/framework/ui/TestSounds.h"

namespace {

class HistoryWindowTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        mProgram = sysProgramFolder();
        sysSetProgramFolder(dir.Path());
        setHistoryErrorFlag(0);
        seam.Install();
        gHistoryFile->SetLogging(true);
        gHistoryFile->StartNewLog(true);
        BeforeWindowSystem();
        DemoArtTest::SetUp();
        mTileArtFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*mTileArtFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art/TileArt.dat"));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
        // The buttons' press and release sounds.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
        buttonSounds.Install(std::move(soundFile));
    }
    void TearDown() override
    {
        delete window;
        window = nullptr;
        buttonSounds.Remove();
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        DemoArtTest::TearDown();
        sysSetProgramFolder(dir.Path());
        seam.Uninstall();
        setHistoryErrorFlag(0);
        sysSetProgramFolder(mProgram);
    }
    // Work done before the window system starts.
    virtual void BeforeWindowSystem() {}
    // A hand-made log in place of the log of play.
    void UseLog(const std::string& text)
    {
        gHistoryFile->CloseAndRestart(false);
        dir.Write("hand.his", "History File" + text);
        zFile file;
        ASSERT_TRUE(aimGameFileAt(file, dir.File("hand.his")));
        zPath path;
        file.GetPathComponents(path);
        gHistoryFile->OpenForLoadedGame(path, nullptr);
        ASSERT_TRUE(gHistoryFile->IsOpen());
    }
    void Open()
    {
        window = new HistoryWindow();
        UseArtPalette(window);
    }
    bool Enabled(int32_t command) const { return window->Button(command)->State() != PushButton::kStateDisabled; }
    std::string Text(const zString& s) const { return s.GetText(); }

    TempDir dir;
    GameRecordsSeam seam;
    HistoryWindow* window = nullptr;

private:
    std::string mProgram;
    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
    TestSounds buttonSounds;
};

std::string header(int turn, const char* side)
{
    return formatTurnHeader(turn, "Poland", side, 12, 9, 1, 39, 0, 0);
}
std::string movedUnitBlock(int number, int picture, const char* name)
{
    return formatUnitBlock(number, picture, name) + "          moves from (1,2) to (2,2).\r";
}

// A game played for two turns (before the window system starts, as a game is played before its history is
// read): the window opens on the last turn and pages back to the unit pictures of play.
class PlayedGameHistory : public HistoryWindowTest {
protected:
    void BeforeWindowSystem() override
    {
        HarnessOptions options;
        options.dataFolder = ORRINDEL_DEMO_DIR;
        options.scenario = 1;
        options.maxTurns = 2;
        options.records = &seam;
        // The demo scenario's units have no names of their own: each is given its equipment's, as a player might.
        options.sideTurnHook = [](uint32_t, uint32_t, bool after) {
            if (!after)
                for (UnitRecord& unit : unitTable)
                    if (unit.strength != 0 && unit.name[0] == 0)
                        std::memcpy(unit.name, equipmentTable[unit.equipment % kEquipmentRows].name, 19);
            return true;
        };
        try {
            played = playScenario(options);
        } catch (const zException& e) {
            played.failure = e.GetText();
        }
        seam.FlushJournal(TURN_END);
    }
    HarnessResult played;
};

TEST_F(PlayedGameHistory, ShowsTheGamesEventsWithTheirPictures)
{
    ASSERT_TRUE(played.ok) << played.failure;
    const std::string log = dir.Read(kHistoryTempName);
    ASSERT_NE(log.find("\r\rTURN 2 "), std::string::npos);
    ASSERT_NE(log.find("          moves from ("), std::string::npos);
    // The harness stopped as turn 3 began: nothing has happened in it yet.
    Open();
    EXPECT_EQ(Text(window->TurnCounterText()), "3 OF 3");
    EXPECT_EQ(window->EventText(), " No events have yet been logged for turn 3.");
    EXPECT_FALSE(Enabled(HistoryWindow::kNextTurn));
    EXPECT_TRUE(Enabled(HistoryWindow::kPreviousTurn));
    // The turn before: the Allied half of turn 2, on its first unit with the unit's picture.
    window->Step(HistoryWindow::kPreviousTurn);
    EXPECT_EQ(Text(window->TurnCounterText()), "2 OF 3");
    EXPECT_EQ(Text(window->UnitCounterText()).substr(0, 5), "1 OF ");
    EXPECT_NE(window->PagePicture(), 0);
    // Scenario, side, date, weather(ground): four lines, the last with the ground in brackets.
    const std::string title = Text(window->TitleText());
    EXPECT_EQ(std::count(title.begin(), title.end(), '\r'), 4) << title;
    EXPECT_NE(title.find("ALLIES\r"), std::string::npos) << title;
    EXPECT_EQ(title.substr(title.size() - 2), ")\r");
    EXPECT_EQ(window->EventText().substr(0, 9), "     The ");
    EXPECT_TRUE(Enabled(HistoryWindow::kNextTurn));
    window->Step(HistoryWindow::kNextUnit);
    EXPECT_EQ(Text(window->UnitCounterText()).substr(0, 5), "2 OF ");
    StepFor(100);
    EXPECT_FALSE(SaveScreen("history-window").empty());
    // One turn back and forward again.
    window->Step(HistoryWindow::kPreviousTurn);
    EXPECT_EQ(Text(window->TurnCounterText()), "2 OF 3");
    EXPECT_EQ(window->TurnsBack(), 2);
    window->Step(HistoryWindow::kNextTurn);
    window->Step(HistoryWindow::kNextTurn);
    EXPECT_FALSE(Enabled(HistoryWindow::kNextTurn));
    EXPECT_EQ(window->TurnsBack(), 0);
}

TEST_F(HistoryWindowTest, NoEventsPage)
{
    UseLog(header(1, "AXIS") + movedUnitBlock(1, 3, "A") + header(1, "ALLIES"));
    Open();
    EXPECT_EQ(Text(window->UnitCounterText()), "N/A");
    EXPECT_EQ(Text(window->TitleText()), " N/A");
    EXPECT_EQ(Text(window->TurnCounterText()), "1 OF 1");
    EXPECT_EQ(window->EventText(), " No events have yet been logged for turn 1.");
    EXPECT_EQ(window->PagePicture(), 0);
    EXPECT_FALSE(Enabled(HistoryWindow::kNextUnit));
    EXPECT_FALSE(Enabled(HistoryWindow::kPreviousUnit));
    EXPECT_FALSE(Enabled(HistoryWindow::kNextTurn));
    // The second half of turn 1 may step back to its first half.
    EXPECT_TRUE(Enabled(HistoryWindow::kPreviousTurn));
    window->Step(HistoryWindow::kPreviousTurn);
    EXPECT_EQ(Text(window->UnitCounterText()), "1 OF 1");
    EXPECT_FALSE(Enabled(HistoryWindow::kPreviousTurn));
    EXPECT_TRUE(Enabled(HistoryWindow::kNextTurn));
    // A step that finds nothing changes neither the page nor the count of turns paged back.
    window->Step(HistoryWindow::kPreviousTurn);
    EXPECT_EQ(window->TurnsBack(), 1);
}

TEST_F(HistoryWindowTest, UnitCounterAndButtons)
{
    UseLog(header(1, "AXIS") + movedUnitBlock(1, 3, "A") + movedUnitBlock(2, 4, "B") + movedUnitBlock(3, 5, "C"));
    Open();
    EXPECT_EQ(Text(window->UnitCounterText()), "1 OF 3");
    EXPECT_EQ(window->PagePicture(), 3);
    EXPECT_FALSE(Enabled(HistoryWindow::kPreviousUnit));
    EXPECT_TRUE(Enabled(HistoryWindow::kNextUnit));
    EXPECT_FALSE(Enabled(HistoryWindow::kPreviousTurn));
    // Held: each repeat notification (kind 1) steps; the release (kind 0) adds none.
    zPaneByteEvent press;
    press.value = 1;
    press.userValue = HistoryWindow::kNextUnit;
    window->DoCommand(&press);
    window->DoCommand(&press);
    zPaneByteEvent release = press;
    release.value = 0;
    window->DoCommand(&release);
    EXPECT_EQ(Text(window->UnitCounterText()), "3 OF 3");
    EXPECT_EQ(window->PagePicture(), 5);
    EXPECT_FALSE(Enabled(HistoryWindow::kNextUnit));
    EXPECT_TRUE(Enabled(HistoryWindow::kPreviousUnit));
    window->Step(HistoryWindow::kPreviousUnit);
    EXPECT_EQ(Text(window->UnitCounterText()), "2 OF 3");
    EXPECT_EQ(window->EventText(), "     The B\r          moves from (1,2) to (2,2).");
}

TEST_F(HistoryWindowTest, OkButtonAndEnter)
{
    UseLog(header(1, "AXIS") + movedUnitBlock(1, 3, "A"));
    Open();
    zString label;
    window->OkButton()->GetLabelText(label);
    EXPECT_EQ(Text(label), CurrentSideTheme() == 0 ? "OK" : "");
    EXPECT_TRUE(window->IsVisible());
    window->KeyDown(13);
    EXPECT_FALSE(window->IsVisible());
}

}   // namespace
