// The whole run of the game in this process, headless: the first start asks the player's name and keeps it in the
// preferences at exit; an emergency save written when memory ran out is offered at the next start and brings the
// game back as it was, and its files are gone after that run.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tests/game/windows/DialogAnswers.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zMenuItem.h"
#include "framework/ui/zWindow.h"
#include "game/model/EngineSeams.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/Backdrop.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/support/TempDir.h"
#include "tests/support/GameTableSnapshot.h"
#include "ShellAppFixture.h"

namespace {

int sStartingPlaces = 0;
WsHeadless* sHeadless = nullptr;

class GameStartTest : public ShellAppFixture<> {
protected:
    void SetUp() override
    {
        ShellAppFixture::SetUp();
        sHeadless = headless;
        sStartingPlaces = 0;
        // The game selection's stand-in: a second after the starting place is reached, the player quits.
        shellHooks().openGameSelection = [] {
            ++sStartingPlaces;
            sHeadless->At(1000, [] { zApplication::Quit(true); });
        };
    }
    // RunGame as the program entry runs it; a failure that leaves it is part of the test's result.
    void Run()
    {
        try {
            RunGame();
        } catch (const zException& e) {
            ADD_FAILURE() << "the run ended with " << e.GetText() << " (" << e.GetCode() << ") " << gFileErrorName.GetText();
        }
    }
};

TEST_F(GameStartTest, FirstRunAsksTheNameUntilGivenAndKeepsItInThePreferences)
{
    DialogAnswers answers(headless);
    // An empty name is not taken: the prompt comes again.
    answers.Answer("Please Enter Your Name:", {DialogAnswers::Key(WsKey::Return)});
    answers.Answer("Please Enter Your Name:",
                   {DialogAnswers::Type("Heinz Guderian the Younger"), DialogAnswers::Key(WsKey::Return, 2000)});
    Run();
    EXPECT_EQ(answers.Unanswered(), 0u);
    EXPECT_EQ(sStartingPlaces, 1);
    EXPECT_EQ(gApplication, nullptr);
    ASSERT_TRUE(InHome("QV.prf"));
    const std::string prf = home.Read("QV.prf");
    ASSERT_EQ(prf.size(), 295u);
    // At most 19 characters were taken.
    EXPECT_STREQ(prf.c_str() + 39, "Heinz Guderian the ");
    EXPECT_EQ(headless->MessageBoxes().size(), 0u);
}

// A fatal failure once the game is under way (its data loaded, the name given) still ends the run as a quit does:
// the preferences are written, the name typed at this start among them.
TEST_F(GameStartTest, AFatalFailureAfterTheStartStillWritesThePreferences)
{
    DialogAnswers answers(headless);
    answers.Answer("Please Enter Your Name:", {DialogAnswers::Type("Manstein"), DialogAnswers::Key(WsKey::Return)});
    shellHooks().openGameSelection = [] { ThrowException(exFalse); };
    try {
        RunGame();
        FAIL() << "the failure was swallowed";
    } catch (const zException& e) {
        EXPECT_STREQ(e.GetText(), "exFalse");
    }
    EXPECT_EQ(gApplication, nullptr);
    ASSERT_TRUE(InHome("QV.prf"));
    const std::string prf = home.Read("QV.prf");
    ASSERT_EQ(prf.size(), 295u);
    EXPECT_STREQ(prf.c_str() + 39, "Manstein");
}

zWindow* AnyWindow()
{
    return new zWindow(zRect(0, 0, 300, 200));
}

TEST_F(GameStartTest, EmergencySaveIsOfferedAtTheNextStartAndResumesTheGame)
{
    // A run with a game under way runs out of memory making a window. The game starts from the tables as a new
    // process has them, not from those an earlier test in the process left behind.
    resetGameTables();
    TableSnapshot before;
    {
        gPlayerName.AssignText("Rommel");
        auto* app = new GameApplication();
        ASSERT_EQ(app, gApplication);
        app->LoadGameData();
        campaignGame = 0;
        ScenarioFile scenario;
        ASSERT_TRUE(scenario.OpenNumber(5));
        // The game has gone on from the scenario's start: turns, date, a town changed hands, prestige,
        // transports and a unit's strength.
        turnsRemaining = uint8_t(turnsRemaining - 1);
        gameDay = uint8_t(gameDay % 28 + 1);
        sidePrestige[0] = uint16_t(sidePrestige[0] + 120);
        airTransports[1] = uint8_t(airTransports[1] + 2);
        seaTransports[0] = uint8_t(seaTransports[0] + 1);
        bool changedHands = false;
        for (uint16_t y = 0; y < mapHeight && !changedHands; ++y)
            for (uint16_t x = 0; x < mapWidth && !changedHands; ++x)
                if (getMapData(x, y, FLAG_LAYER) != 0 && getMapData(x, y, OWNER_LAYER) == 1) {
                    setMapData(x, y, OWNER_LAYER, 0);
                    changedHands = true;
                }
        EXPECT_TRUE(changedHands) << "scenario 5 has no town of side 1";
        for (UnitRecord& unit : unitTable)
            if (unit.strength > 2) {
                unit.strength = uint8_t(unit.strength - 1);
                break;
            }
        sideTurnCounter = 1;
        buildSpecialHexList();
        before = takeTables();
        RegisterGameWindowCreator(kPurchaseWindowKind, &AnyWindow);
        headless->ScriptMessageBoxAnswer(1);
        headless->ScriptMessageBoxAnswer(1);
        InjectAllocationFailure(0);
        EXPECT_EQ(CreateGameWindow(kPurchaseWindowKind, true), nullptr);
        RegisterGameWindowCreator(kPurchaseWindowKind, nullptr);
        EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
        // The run ends as RunGame ends it: the end step, then the application goes.
        app->FinishRun(true);
        delete app;
    }
    ASSERT_TRUE(InHome("Panic.Sav"));
    ASSERT_EQ(headless->MessageBoxes().size(), 2u);
    EXPECT_EQ(headless->MessageBoxes()[1].text, "Your game has been saved.  Please restart Orrindel to resume playing.");

    // The next start: the name comes from the preferences; the emergency save is offered and taken.
    resetGameTables();
    gPlayerName.Clear();
    DialogAnswers answers(headless);
    answers.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", {DialogAnswers::Click("Yes")});
    answers.Answer("General, we suggest that you save your game now. We will be deleting 'Panic.sav'",
                   {DialogAnswers::Click("OK"),
                    DialogAnswers::At(3000, [](const zDialogInfo&) { zApplication::Quit(true); })});
    Run();
    EXPECT_EQ(answers.Unanswered(), 0u);
    ASSERT_EQ(answers.shown.size(), 2u);
    EXPECT_EQ(answers.shown[1].buttons.size(), 1u);
    EXPECT_STREQ(gPlayerName.GetText(), "Rommel");
    // No game selection over a resumed game, and the game is the one that was saved.
    EXPECT_EQ(sStartingPlaces, 0);
    // The weather row is left out: the sky in force is worked out again when a game is taken up, from settings
    // that earlier tests of this program leave behind.
    std::vector<std::string> differing = differingTables(before, takeTables());
    std::erase(differing, std::string("weather"));
    EXPECT_EQ(differing, std::vector<std::string>{});
    // Resumed, so deleted at exit.
    EXPECT_FALSE(InHome("Panic.Sav"));
    EXPECT_FALSE(InHome("Panic.his"));
}

TEST_F(GameStartTest, DeclinedEmergencySaveLeadsToTheStartingPlaceAndIsDeletedAtExit)
{
    gPlayerName.AssignText("Rommel");
    {
        auto* app = new GameApplication();
        ASSERT_EQ(app, gApplication);
        app->FinishRun(true);   // writes the name into the preferences
        delete app;
    }
    gPlayerName.Clear();
    home.Write("PANIC.SAV", "whatever an aborted run left");
    DialogAnswers answers(headless);
    answers.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", {DialogAnswers::Key(WsKey::Escape)});
    Run();
    EXPECT_EQ(answers.Unanswered(), 0u);
    EXPECT_EQ(sStartingPlaces, 1);
    EXPECT_FALSE(InHome("PANIC.SAV"));
}

}  // namespace

namespace {

// A disc like the demo data's, without the title screen's art.
void MakeDiscWithoutSplash(const TempDir& disc)
{
    namespace fs = std::filesystem;
    const fs::path demo = ORRINDEL_DEMO_DIR;
    fs::create_directories(disc.File("Shared/Art"));
    for (const char* folder : {"Shared/Data", "Shared/Scenario", "Shared/Data2", "Win"})
        if (fs::exists(demo / folder)) fs::create_directory_symlink(demo / folder, disc.File(folder));
    for (const char* file : {"Art.dat", "TileArt.dat", "frames.dat"})
        fs::create_symlink(demo / "Shared/Art" / file, disc.File(std::string("Shared/Art/") + file));
}

// The preferences are not read whole before the title: a run that ends there leaves the file as it was.
TEST_F(GameStartTest, MissingTitleArtEndsTheRunNamingTheFileAndLeavesThePreferencesAsTheyWere)
{
    TempDir disc;
    MakeDiscWithoutSplash(disc);
    SetGameStartOptions({disc.Path(), ""});
    std::string preferences(295, '\0');
    preferences[0] = 60;
    preferences.replace(39, 5, "Kluge");
    home.Write("QV.prf", preferences);
    try {
        RunGame();
        FAIL() << "the run went on without its title art";
    } catch (const zException& e) {
        EXPECT_EQ(gApplication, nullptr);
        headless->ScriptMessageBoxAnswer(1);
        CallFatalErrorHook(e);
    }
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].title, "Fatal Orrindel Error");
    EXPECT_EQ(headless->MessageBoxes()[0].text, "File Not Found: 'splash.dat' (exFileError)");
    ASSERT_TRUE(InHome("QV.prf"));
    EXPECT_EQ(home.Read("QV.prf"), preferences);
}

}  // namespace
