#pragma once
// The steps a person takes through the whole program, shared by the play tests: what the program shows (the
// presentation screen up now, whether the main window is up, whose turn it is) and the acts (pass a screen with
// Enter, start to the game selection, confirm the preferences, end a turn).
#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/zList.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailGameFile.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/OptionsWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/ForcesReviewWindow.h"
#include "platform/sys/SysEndSignals.h"
#include "platform/ws/WsTypes.h"
#include "tests/support/ProgramDriver.h"

inline constexpr char kMainTitle[] = "Orrindel";
inline constexpr char kSelectionTitle[] = "Game Selection Options";
inline constexpr char kNamePrompt[] = "Please Enter Your Name:";
inline constexpr char kEndTurnQuestion[] = "Really End Turn Now?";
inline constexpr char kDossierQuestion[] = "General, would you like to assign a dossier to this game?";
inline constexpr char kSaveTitle[] = "Save Game:";
inline constexpr char kCloseQuestion[] = "Save current game?";
// Preferences: the Allied side's "human" choice (window coordinates; the choice buttons are 28 x 28 from y 302, the
// Allied human one at x 17).
inline constexpr int kAlliedHumanX = 17 + 14, kAlliedHumanY = 302 + 14;

// ---- what the program shows (read at the program's checkpoints or while it is stopped) ----

// The code of the presentation screen shown now, or 0.
inline int32_t screenShown()
{
    if (gSequenceHost == nullptr || gCurrentScreen == nullptr || gScreenCodes == nullptr || gScreenIndex < 0) return 0;
    return gScreenCodes[gScreenIndex];
}

// A scenario's orders (a briefing, a description) checked against the scenario in play: after "Take ", each victory
// hex the Allies hold by name before "; hold ", each the Axis holds after it (no "; hold " where it holds none), and
// the turn by which they are to fall.
inline void ExpectOrdersOfTheMapInPlay(const std::string& text)
{
    const size_t take = text.find("Take ");
    ASSERT_NE(take, std::string::npos) << text;
    const size_t hold = text.find("; hold ", take);
    EXPECT_NE(text.find("by turn " + std::to_string(totalTurns), take), std::string::npos) << text;
    int allied = 0, axis = 0;
    for (const HexPosition& hex : victoryHexes) {
        if (hex.x == kNoHex) break;
        const uint16_t owner = getMapData(hex.x, hex.y, OWNER_LAYER);
        const std::string name = placeName(getMapData(hex.x, hex.y, PLACE_NAME_LAYER));
        ASSERT_FALSE(name.empty());
        const size_t at = text.find(name, take);
        if (owner == 1) {
            ++allied;
            EXPECT_LT(at, hold) << name << " is to be taken: " << text;
        } else if (owner == 0) {
            ++axis;
            EXPECT_TRUE(at != std::string::npos && at > hold) << name << " is to be held: " << text;
        }
    }
    EXPECT_GT(allied, 0);
    if (axis == 0) {
        EXPECT_EQ(hold, std::string::npos) << text;
    }
}

// Game > Preferences from the keyboard, its Weather box clicked, OK: the weather switched off or on again.
inline void ToggleWeatherInPreferences(ProgramDriver& driver)
{
    driver.Key('G', ProgramDriver::kAlt);
    driver.Key('P');
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.ClickIn(PreferencesWindow::kTitle, 71, 372);   // the Weather box
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(driver.RunUntil([&] { return !driver.HasWindow(PreferencesWindow::kTitle); }, 5000,
                                "the preferences closed"));
}

inline zWindow* mainWindow()
{
    return shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr;
}

inline bool mainWindowShown()
{
    zWindow* main = mainWindow();
    return main != nullptr && main->IsVisible() && gSequenceHost == nullptr;
}

// A person's turn: the main window is up, no screen covers it and the computer does not move.
inline bool playersTurn(uint8_t side, uint8_t turn)
{
    return mainWindowShown() && computerMoving == 0 && (currentSide & 1) == side &&
           int(totalTurns) - int(turnsRemaining) + 1 == turn && battlefieldPane != nullptr;
}

inline std::string turnText()
{
    return "side " + std::to_string(currentSide) + ", turn " + std::to_string(int(totalTurns) - int(turnsRemaining) + 1) +
           " of " + std::to_string(totalTurns) + (computerMoving ? ", computer moving" : "") +
           ", screen " + std::to_string(screenShown()) + (mainWindowShown() ? ", main window shown" : "");
}

// The settings window on the screen, or null.
inline OptionsWindow* shownOptionsWindow()
{
    zListIterator it(&gWindowList);
    zWindow* w = nullptr;
    while (it.Next(w) != nullptr)
        if (auto* options = dynamic_cast<OptionsWindow*>(w); options != nullptr && options->IsVisible()) return options;
    return nullptr;
}

// Present units of a side (on the map, with strength).
inline std::vector<int> unitsOnMap(uint8_t side)
{
    std::vector<int> slots;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord* unit = unitRecordOf(slot, side);
        if (unit == nullptr) break;
        if (unit->strength != 0 && unit->reserveStrength == 0 && isOnMap(unit->x, unit->y)) slots.push_back(slot);
    }
    return slots;
}

// Whether any present unit of either side stands on the hex.
inline bool hexOccupied(uint16_t x, uint16_t y)
{
    for (uint8_t side = 0; side < 2; ++side)
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord* unit = unitRecordOf(slot, side);
            if (unit != nullptr && unit->strength != 0 && unit->x == x && unit->y == y) return true;
        }
    return false;
}

// The main window's point of a hex's centre (false when the hex is not wholly in view).
inline bool hexPoint(uint16_t x, uint16_t y, int& px, int& py)
{
    if (battlefieldPane == nullptr || battlefieldPane->HexEdgeFlags(x, y) != 0) return false;
    zRect r;
    battlefieldPane->HexToPixelRect(r, x, y);
    px = battlefieldPane->FrameRect().mLeft + r.mLeft;
    py = battlefieldPane->FrameRect().mTop + r.mTop;
    return true;
}

// ---- the steps a person takes ----

// In the game selection: the scenario list, E-Mail, the preferences shown, no dossier to be asked for.
inline void chooseEMailGameOfScenarioOne(ProgramDriver& driver)
{
    const auto command = [&](int32_t which) {
        const zRect& r = GameSelectionWindow::kCommandFrames[which];
        driver.ClickIn(kSelectionTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    };
    command(GameSelectionWindow::kToggleButton);
    ASSERT_TRUE(driver.RunUntilIdle());
    command(GameSelectionWindow::kEMailButton);
    ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Answer(kDossierQuestion, "No");
}

// The preferences confirmed with Enter, and the e-mail game's start screens passed with Enter.
inline void passEMailGameStart(ProgramDriver& driver)
{
    driver.Key(WsKey::Return);
    for (int32_t code : {kScreenMovie, kScreenScenarioMap, kScreenTurn}) {
        ASSERT_TRUE(driver.RunUntil([code] { return screenShown() == code; }, ProgramDriver::kDefaultLimitMs,
                                    "the e-mail game's start screens"));
        ASSERT_TRUE(driver.RunUntilIdle());
        driver.Key(WsKey::Return);
    }
}

// From the game selection to the first player's first turn of a new e-mail game of scenario 1: the scenario list,
// E-Mail, the preferences confirmed, no dossier, the password "alpha", the first move to be sent in `moveFile`
// (`exists`: the file is there, and replacing it is confirmed), the start screens passed with Enter.
inline void startEMailGameFromSelection(ProgramDriver& driver, const std::string& moveFile, bool exists)
{
    ASSERT_NO_FATAL_FAILURE(chooseEMailGameOfScenarioOne(driver));
    driver.Answer("Please choose a password.", "alpha");
    driver.Answer("Save e-mail game move 1:", moveFile);
    if (exists) driver.Answer("already exists", "Yes");
    ASSERT_NO_FATAL_FAILURE(passEMailGameStart(driver));
    ASSERT_TRUE(driver.RunUntil([] { return playersTurn(0, 1) && gEMailGame != nullptr && gEMailGame->IsRecording(); },
                                ProgramDriver::kDefaultLimitMs * 5, "the first recorded turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
}

class PlayFlowSteps : public ::testing::Test {
protected:
    explicit PlayFlowSteps(uint32_t seed) : driver(Seeded(seed)) {}
    explicit PlayFlowSteps(const ProgramDriver::Options& options) : driver(options) {}

    static ProgramDriver::Options Seeded(uint32_t seed)
    {
        ProgramDriver::Options options;
        options.randomSeed = seed;
        return options;
    }

    ::testing::AssertionResult RunUntilScreen(int32_t code, const std::string& what)
    {
        return driver.RunUntil([code] { return screenShown() == code; }, ProgramDriver::kDefaultLimitMs, what);
    }

    // A presentation screen is shown: it is kept as a picture, then Enter passes it.
    void PassScreen(int32_t code, const std::string& what, const std::string& picture)
    {
        ASSERT_TRUE(RunUntilScreen(code, what));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(picture).empty());
        driver.Key(WsKey::Return);
    }

    // A later run of the program on the same per-user folder as `earlier`'s (the player's name known).
    static ProgramDriver::Options NextRun(const ProgramDriver& earlier, uint32_t seed)
    {
        ProgramDriver::Options options;
        options.randomSeed = seed;
        options.programFolder = earlier.ProgramFolder();
        return options;
    }

    // A run that knows the player's name: the title (passed with Enter) leads to the game selection.
    static ::testing::AssertionResult PassTitleToGameSelection(ProgramDriver& program)
    {
        ::testing::AssertionResult title = program.RunUntil([] { return screenShown() == kScreenTitle; },
                                                            ProgramDriver::kDefaultLimitMs, "the title screen");
        if (!title) return title;
        program.Key(WsKey::Return);
        ::testing::AssertionResult selection = program.RunUntilWindow(kSelectionTitle);
        if (!selection) return selection;
        return program.RunUntilIdle();
    }

    // From the program's start to the game selection: the title (passed with Enter), the loading screen, the name.
    void StartToGameSelection(const std::string& picturePrefix)
    {
        driver.Answer(kNamePrompt, "Guderian");
        PassScreen(kScreenTitle, "the title screen", picturePrefix + "-01-title");
        if (RunUntilScreen(kScreenLoading, "the loading screen")) driver.Screenshot(picturePrefix + "-02-loading");
        ASSERT_TRUE(driver.RunUntil([&] { return !driver.QuestionsAsked().empty(); }, ProgramDriver::kDefaultLimitMs,
                                    "the name prompt"));
        driver.Screenshot(picturePrefix + "-03-name");
        ASSERT_TRUE(driver.RunUntilWindow(kSelectionTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(picturePrefix + "-04-game-selection").empty());
    }

    // In the game selection: the scenario list (scenario 1 is the one selected), then Start. With a prefix the list
    // is kept as a picture.
    void ChooseScenarioOne(const std::string& picturePrefix = std::string())
    {
        const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
        driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
        ASSERT_TRUE(driver.RunUntilIdle());
        if (!picturePrefix.empty()) {
            EXPECT_FALSE(driver.Screenshot(picturePrefix + "-05-scenario-list").empty());
        }
        driver.Key(WsKey::Return);
    }

    // The settings from the game selection's Edit menu (its last item): history logging is to be on, and OK.
    void SwitchLoggingOn()
    {
        driver.Key('E', ProgramDriver::kAlt);
        driver.Key(WsKey::Up);
        driver.Key(WsKey::Return);
        bool on = false;
        zRect toggle;
        ASSERT_TRUE(driver.RunUntil([&] {
            OptionsWindow* window = shownOptionsWindow();
            if (window == nullptr) return false;
            on = window->IsToggleOn(OptionsWindow::kLoggingToggle);
            toggle = ScreenRectOf(window->Toggle(OptionsWindow::kLoggingToggle));
            return true;
        }, ProgramDriver::kDefaultLimitMs, "the settings window"));
        ASSERT_TRUE(driver.RunUntilIdle());
        if (!on) {
            driver.Click((toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
            ASSERT_TRUE(driver.RunUntilIdle());
        }
        driver.Key(WsKey::Return);
        ASSERT_TRUE(driver.RunUntil([] { return shownOptionsWindow() == nullptr; }, 5000, "the settings closed"));
    }

    // The scenario's start: its map and the turn screen, each passed with Enter.
    void PassStartScreens(const std::string& picturePrefix)
    {
        // The demo scenario has its movie ("001.MOV"): Enter is Next.
        PassScreen(kScreenMovie, "the scenario's movie", picturePrefix + "-06-movie");
        PassScreen(kScreenScenarioMap, "the scenario map", picturePrefix + "-07-scenario-map");
        PassScreen(kScreenTurn, "the turn screen", picturePrefix + "-08-turn");
    }

    // The game selection's Open: the file chooser is answered with `path`.
    void OpenFromGameSelection(const std::string& path)
    {
        driver.Answer("", path);
        const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
        driver.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
    }

    // The preferences window of a new game; `beforeOk` acts in it, then Enter confirms. No dossier is assigned.
    void ConfirmPreferences(const std::string& picturePrefix, const std::function<void()>& beforeOk)
    {
        driver.Answer(kDossierQuestion, "No");
        ASSERT_TRUE(driver.RunUntilWindow(PreferencesWindow::kTitle));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_FALSE(driver.Screenshot(picturePrefix + "-06-preferences").empty());
        if (beforeOk) beforeOk();
        driver.Key(WsKey::Return);
    }

    // The start screens of the game begun passed with Enter until `at` shows.
    void PassStartScreensTo(int32_t at)
    {
        for (int step = 0; step < 8 && screenShown() != at; ++step) {
            ASSERT_TRUE(driver.RunUntil([] { return screenShown() != 0; }, ProgramDriver::kDefaultLimitMs * 5,
                                        "a start screen"));
            ASSERT_TRUE(driver.RunUntilIdle());
            if (screenShown() == at) break;
            const int32_t shown = screenShown();
            driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntil([shown] { return screenShown() != shown; }, ProgramDriver::kDefaultLimitMs,
                                        "the next screen"));
        }
        ASSERT_EQ(screenShown(), at) << "the screen never came";
    }

    // From the program's start a new game begun (`campaign`: the first campaign with Start, else scenario 1 alone),
    // its preferences confirmed and its start screens passed until `at` shows.
    void StartANewGameTo(const std::string& picturePrefix, bool campaign, int32_t at)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(picturePrefix));
        if (campaign) {
            const zRect& start = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kStartButton];
            driver.ClickIn(kSelectionTitle, (start.mLeft + start.mRight) / 2, (start.mTop + start.mBottom) / 2);
        } else {
            ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        }
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(picturePrefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreensTo(at));
    }

    ::testing::AssertionResult RunUntilPlayersTurn(uint8_t side, uint8_t turn, const std::string& what)
    {
        ::testing::AssertionResult reached = driver.RunUntil([side, turn] { return playersTurn(side, turn); },
                                                             ProgramDriver::kDefaultLimitMs * 5, what);
        if (!reached) return ::testing::AssertionFailure() << reached.message() << "\nthe game now: " << turnText();
        return reached;
    }

    // "Poland" from a first start to the first side's first turn, everything as it comes: a name, Scenarios >
    // Poland > Start > Enter (preferences) > No (dossier) > Enter on each start screen.
    void StartPolandToTheFirstTurn(const std::string& picturePrefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(picturePrefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne());
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(picturePrefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(picturePrefix));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the first player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // End Turn on the control bar, "Really End Turn Now?" answered Yes.
    void EndTurn() { EndTurnIn(driver); }

    // The same in another run of the program (a later start on the same folder).
    static void EndTurnIn(ProgramDriver& run)
    {
        ASSERT_TRUE(run.RunUntil([] {
            const PushButton* button = gMainWindow != nullptr ? gMainWindow->ControlBar().Button(kEndTurnButton) : nullptr;
            return button != nullptr && button->State() != PushButton::kStateDisabled;
        }, 2000, "End Turn usable"));
        run.Answer(kEndTurnQuestion, "Yes");
        const zRect& r = gMainWindow->ControlBar().Button(kEndTurnButton)->FrameRect();
        run.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }

    // Review Forces on the control bar: the forces review comes up with the keyboard (null when it does not).
    ForcesReviewWindow* OpenForcesReview()
    {
        ForcesReviewWindow* review = nullptr;
        ClickButton(kForcesButton);
        EXPECT_TRUE(driver.RunUntil([&] {
            review = dynamic_cast<ForcesReviewWindow*>(zWindow::ActiveWindow());
            return review != nullptr;
        }, ProgramDriver::kDefaultLimitMs, "the forces review"));
        EXPECT_TRUE(driver.RunUntilIdle());
        return review;
    }

    // Ended from outside by `signal` now: the run ends with status 0 and the game is kept as the emergency save.
    void EndKeepingTheGame(int signal)
    {
        std::raise(signal);
        int code = -1;
        ASSERT_TRUE(driver.RunUntilExit(&code, 10000));
        EXPECT_EQ(code, 0);
        ASSERT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/Panic.Sav")) << "the game was not kept";
    }

    // Ended from outside by SIGTERM now: `run` ends with status 0.
    static void EndFromOutsideIn(ProgramDriver& run)
    {
        std::raise(SIGTERM);
        int code = -1;
        ASSERT_TRUE(run.RunUntilExit(&code, 10000));
        EXPECT_EQ(code, 0);
    }

    // Ended from outside by `signal` now: `run` ends with status 0, its end line saying the game was kept as the
    // emergency save.
    // `signal` 0: no signal; `displayLost`: the display goes too (with a signal, a log-out).
    static void EndSayingTheGameKept(ProgramDriver& run, int signal = SIGTERM, bool displayLost = false)
    {
        ::testing::internal::CaptureStderr();
        if (signal != 0) std::raise(signal);
        if (displayLost) sysNoteEnd(kSysEndDisplayLost);
        int code = -1;
        const bool ended = run.RunUntilExit(&code, 10000);
        const std::string said = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(ended) << "the run did not end on the signal";
        EXPECT_EQ(code, 0);
        EXPECT_NE(said.find("the game was saved as 'Panic.Sav'"), std::string::npos) << said;
    }

    // The close box, its question to save left up unanswered and kept as the picture `picture`.
    void CloseToTheQuestionLeftUp(const std::string& picture)
    {
        driver.Answer(kCloseQuestion, ProgramDriver::kByHand);
        driver.Close();
        ASSERT_TRUE(driver.RunUntil([this] {
            const std::vector<std::string>& asked = driver.QuestionsAsked();
            return !asked.empty() && asked.back().find(kCloseQuestion) == 0;
        }, ProgramDriver::kDefaultLimitMs, "the question to save"));
        EXPECT_FALSE(driver.Screenshot(picture).empty());
    }

    // From a scenario's result (or the screens after it) to the offer to review the battlefield, each screen passed
    // with Enter; the end from outside comes as soon as the offer is shown, before its answer would be given. The
    // run ends with status 0 and the game kept as the emergency save.
    void EndAtTheOfferToReview()
    {
        driver.Answer("would you like to review the Battlefield?", "No");
        bool offered = false;
        for (int step = 0; step < 8 && !offered; ++step) {
            const int32_t shown = screenShown();
            if (shown != 0) driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntil([this, &offered, shown] {
                const std::vector<std::string>& asked = driver.QuestionsAsked();
                if (!asked.empty() && asked.back().find("review the Battlefield") != std::string::npos) {
                    if (!offered) std::raise(SIGTERM);
                    offered = true;
                }
                return offered || (screenShown() != 0 && screenShown() != shown);
            }, ProgramDriver::kDefaultLimitMs * 5, "the next screen or the offer to review")) << turnText();
            if (!offered) {
                ASSERT_TRUE(driver.RunUntilIdle());
            }
        }
        ASSERT_TRUE(offered) << "no offer to review";
        int code = -1;
        ASSERT_TRUE(driver.RunUntilExit(&code, 10000));
        EXPECT_EQ(code, 0);
        ASSERT_TRUE(std::filesystem::exists(driver.ProgramFolder() + "/Panic.Sav")) << "the game was not kept";
    }

    // A hot-seat game of scenario 1 from the game selection to the end of its last turn and its result screen:
    // every turn of both sides ended at once with End Turn.
    void PlayHotSeatToItsResult(const std::string& pictures, bool passTheResult = true)
    {
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne(pictures));
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(pictures, [&] {
            driver.ClickIn(PreferencesWindow::kTitle, kAlliedHumanX, kAlliedHumanY);
            ASSERT_TRUE(driver.RunUntilIdle());
        }));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(pictures));
        const int turns = totalTurns;
        ASSERT_GT(turns, 1);
        for (int turn = 1; turn <= turns; ++turn) {
            for (uint8_t side = 0; side < 2; ++side) {
                SCOPED_TRACE("side " + std::to_string(side) + ", turn " + std::to_string(turn));
                if (turn > 1 || side > 0) {
                    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenTurn, "the turn screen", pictures + "-turn"));
                }
                ASSERT_TRUE(RunUntilPlayersTurn(side, uint8_t(turn), "the side's turn"));
                ASSERT_NO_FATAL_FAILURE(EndTurn());
            }
        }
        // The last turn is over: no turn screen, the result.
        if (passTheResult) {
            ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenResult, "the result screen", pictures + "-result"));
        }
    }

    // The battlefield shown in review, the mode that follows a scenario's result.
    static bool InReview() { return mainWindowShown() && gMainWindow != nullptr && gMainWindow->GetViewMode() == 1; }

    // Yes to the offer to review the battlefield after the result, and the review shown.
    void EnterReview()
    {
        driver.Answer("would you like to review the Battlefield?", "Yes");
        ASSERT_TRUE(driver.RunUntil(InReview, ProgramDriver::kDefaultLimitMs, "the battlefield review"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The next start offers the emergency save; Yes resumes it in review.
    static void ResumeEmergencySaveInReview(ProgramDriver& again)
    {
        again.Answer("Sir, would you like to resume your aborted game 'Panic.sav'?", "Yes");
        again.Answer("General, please continue reviewing your battlefield...", "OK");
        again.Answer("General, we suggest that you save your game now.", "OK");
        ASSERT_TRUE(again.RunUntil(InReview, ProgramDriver::kDefaultLimitMs * 5, "the resumed game in review"))
            << turnText();
        ASSERT_TRUE(again.RunUntilIdle());
    }

    // A control-bar button, clicked where the bar put it; it must be usable.
    void ClickButton(int32_t index)
    {
        ASSERT_NE(gMainWindow, nullptr);
        const PushButton* button = gMainWindow->ControlBar().Button(index);
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->State(), PushButton::kStateDisabled) << "button " << index << " is greyed";
        const zRect& r = button->FrameRect();
        driver.ClickIn(kMainTitle, (r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }

    ProgramDriver driver;
};
