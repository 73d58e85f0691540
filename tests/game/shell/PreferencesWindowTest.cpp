// The preferences window run as the game runs it, answered by mouse and keys: the defaults of a new game, who may
// change what in each mode, the dials following the other side's choice with their remembered values, the
// mapping of the dials to the game's fields, Enter and Escape, and the listeners told on OK only.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "framework/base/zCallback.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/DialPane.h"
#include "framework/ui/RepeatButton.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/OptionsWindow.h"
#include "tests/game/shell/SettingsWindowsFixture.h"

namespace {

using PW = PreferencesWindow;

// Counts the broadcasts of gPreferencesChanged.
struct ChangeListener {
    int calls = 0;
    void Changed(uint32_t) { ++calls; }
};

class PreferencesWindowTest : public SettingsWindowsTest {
protected:
    // Runs a new window in the mode; `whileOpen` runs once it is up (and must end it by input).
    bool Run(int32_t mode, const std::function<void(PW&)>& whileOpen, const char* name = "Testing Ground")
    {
        auto* window = new PW();
        UseArtPalette(window);
        headless->At(200, [window, &whileOpen] {
            EXPECT_TRUE(window->IsVisible());
            whileOpen(*window);
        });
        const bool cancelled = window->Run(mode, Text(name));
        EXPECT_FALSE(window->IsVisible());
        delete window;
        return cancelled;
    }
    static void ExpectChoices(PW& w, const int32_t (&states)[PW::kChoiceButtons])
    {
        for (int32_t i = 0; i < PW::kChoiceButtons; ++i) EXPECT_EQ(w.ChoiceButton(i)->State(), states[i]) << "choice " << i;
    }
    static void ExpectDials(PW& w, const bool (&enabled)[PW::kDials], const int (&values)[PW::kDials])
    {
        for (int32_t i = 0; i < PW::kDials; ++i) {
            EXPECT_EQ(w.Dial(i)->IsEnabled(), enabled[i]) << "dial " << i;
            EXPECT_EQ(w.Dial(i)->Value(), values[i]) << "dial " << i;
        }
    }
    // Everything a run may write, set to values no default has.
    static void Scramble()
    {
        supplyOption = 0;
        showStrengthsOption = 0;
        weatherOption = 0;
        hiddenUnitsOption = 0;
        showMovesOption = 1;
        sideIsComputer[0] = 1;
        sideIsComputer[1] = 0;
        goodEnemy = 1;
        enemyExperience = 6;
        enemyPrestige = 0;
        sideExperience[0] = sideExperience[1] = 6;
        sidePrestigeSetting[0] = sidePrestigeSetting[1] = 6;
    }
};

constexpr int32_t S0 = PushButton::kStateDisabled, S1 = PushButton::kStateUp, S4 = PushButton::kStateLatched;

TEST_F(PreferencesWindowTest, ANewScenarioStartsFromTheDefaultsAndOkGivesTheAlliesToTheComputer)
{
    Scramble();
    ChangeListener listener;
    gPreferencesChanged.Add(&listener, &ChangeListener::Changed, 0);
    const bool cancelled = Run(PW::kModeScenario, [this](PW& w) {
        // Allied green and Axis human latched, the e-mail choices greyed.
        ExpectChoices(w, {S1, S0, S4, S1, S4, S0, S1, S1});
        EXPECT_TRUE(w.ChoiceButton(2)->IsInert());
        EXPECT_TRUE(w.ChoiceButton(4)->IsInert());
        EXPECT_FALSE(w.ChoiceButton(0)->IsInert());
        // The Allied (computer's) dials in use, the Axis ones held at 0.
        ExpectDials(w, {true, true, false, false}, {0, 0, 0, 0});
        // Supply, strengths and weather ticked; hidden units on shows as an empty "no hidden units" box.
        const int32_t boxes[PW::kCheckBoxes] = {S4, S4, S4, S1, S1};
        for (int32_t i = 0; i < PW::kCheckBoxes; ++i) EXPECT_EQ(w.CheckBox(i)->State(), boxes[i]) << "box " << i;
        EXPECT_EQ(std::string(w.TitleText().GetText()), "Testing Ground");
        PressKey(13);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(sideIsComputer[1], 1);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(goodEnemy, 0);
    EXPECT_EQ(enemyExperience, 3);
    EXPECT_EQ(enemyPrestige, 3);
    EXPECT_EQ(sideExperience[0], 3);
    EXPECT_EQ(sidePrestigeSetting[0], 3);
    EXPECT_EQ(sideExperience[1], 6) << "the computer side's own adjustment is not written";
    EXPECT_EQ(supplyOption, 1);
    EXPECT_EQ(showStrengthsOption, 1);
    EXPECT_EQ(weatherOption, 1);
    EXPECT_EQ(hiddenUnitsOption, 1);
    EXPECT_EQ(showMovesOption, 0);
    EXPECT_EQ(listener.calls, 1);
    gPreferencesChanged.RemoveObject(&listener);
}

TEST_F(PreferencesWindowTest, ChoosingAlliedHumanBringsBackTheAxisDialsWithTheirRememberedValues)
{
    const bool cancelled = Run(PW::kModeScenario, [this](PW& w) {
        // Allied human: the Axis dials come back (at 0, nothing remembered yet); two steps up on the first.
        ClickOn(w.ChoiceButton(0), 40);
        ClickOn(w.Dial(PW::kAxisFirstDial)->PlusButton(), 500);
        ClickOn(w.Dial(PW::kAxisFirstDial)->PlusButton(), 900);
        ClickOn(w.Dial(PW::kAxisSecondDial)->MinusButton(), 1300);
        headless->At(1700, [&w] {
            EXPECT_EQ(w.AlliedChoice(), PW::kHuman);
            EXPECT_EQ(w.ChoiceButton(0)->State(), S4);
            EXPECT_EQ(w.ChoiceButton(2)->State(), S1);
            EXPECT_FALSE(w.ChoiceButton(2)->IsInert());
            ExpectDials(w, {true, true, true, true}, {0, 0, 2, -1});
        });
        // Back to the computer (green, then red): the Axis dials are remembered and held at 0; the switch between
        // green and red does not forget them.
        ClickOn(w.ChoiceButton(2), 1800);
        ClickOn(w.ChoiceButton(3), 2200);
        headless->At(2600, [&w] {
            ExpectDials(w, {true, true, false, false}, {0, 0, 0, 0});
            EXPECT_EQ(PW::RememberedDial(PW::kAxisFirstDial), 2);
            EXPECT_EQ(PW::RememberedDial(PW::kAxisSecondDial), -1);
        });
        ClickOn(w.ChoiceButton(0), 2700);
        headless->At(3100, [&w] { ExpectDials(w, {true, true, true, true}, {0, 0, 2, -1}); });
        ClickOn(w.OkButton(), 3200);
    });
    EXPECT_FALSE(cancelled);
    // Both sides human: each side's dials go to its own adjustment and prestige setting.
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(sideIsComputer[1], 0);
    EXPECT_EQ(sideExperience[0], 5);
    EXPECT_EQ(sidePrestigeSetting[0], 2);
    EXPECT_EQ(sideExperience[1], 3);
    EXPECT_EQ(sidePrestigeSetting[1], 3);
    EXPECT_EQ(goodEnemy, 0);
}

TEST_F(PreferencesWindowTest, DuringAnEmailGameNothingButTheOkAndCancelButtonsCanBeChanged)
{
    EmailStateRecords records;
    records.recording = true;
    setRecordsSeam(&records);
    sideIsComputer[0] = sideIsComputer[1] = 0;
    currentSide = 1;
    supplyOption = 1;
    showStrengthsOption = 0;
    weatherOption = 1;
    hiddenUnitsOption = 1;
    showMovesOption = 0;
    sideExperience[0] = 4;
    sideExperience[1] = 2;
    sidePrestigeSetting[0] = 5;
    sidePrestigeSetting[1] = 1;
    const bool cancelled = Run(PW::kModePlay, [this](PW& w) {
        // The Allies (to move) human, the Axis the e-mail opponent; every choice greyed but the two chosen.
        ExpectChoices(w, {S4, S0, S0, S0, S0, S4, S0, S0});
        ExpectDials(w, {false, false, false, false}, {-1, -2, 1, 2});
        for (int32_t i = 0; i < PW::kCheckBoxes; ++i) EXPECT_TRUE(w.CheckBox(i)->IsInert()) << "box " << i;
        // Clicks on a box, a choice and a dial change nothing.
        ClickOn(w.CheckBox(PW::kSupplyBox), 40);
        ClickOn(w.ChoiceButton(2), 400);
        ClickOn(w.Dial(PW::kAlliedFirstDial)->PlusButton(), 800);
        headless->At(1200, [&w] {
            EXPECT_EQ(w.CheckBox(PW::kSupplyBox)->State(), S4);
            EXPECT_EQ(w.AlliedChoice(), PW::kHuman);
            EXPECT_EQ(w.Dial(PW::kAlliedFirstDial)->Value(), -1);
        });
        ClickOn(w.OkButton(), 1300);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(supplyOption, 1);
    EXPECT_EQ(showStrengthsOption, 0);
    EXPECT_EQ(weatherOption, 1);
    EXPECT_EQ(hiddenUnitsOption, 1);
    EXPECT_EQ(showMovesOption, 0);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(sideIsComputer[1], 0);
    EXPECT_EQ(sideExperience[0], 4);
    EXPECT_EQ(sideExperience[1], 2);
    EXPECT_EQ(sidePrestigeSetting[0], 5);
    EXPECT_EQ(sidePrestigeSetting[1], 1);
}

TEST_F(PreferencesWindowTest, ANewEmailGameGivesTheAlliesToTheEmailOpponentAndLocksEveryChoice)
{
    Scramble();
    const bool cancelled = Run(PW::kModeEmail, [this](PW& w) {
        ExpectChoices(w, {S0, S4, S0, S0, S4, S0, S0, S0});
        // The dials stay in use for a new e-mail game.
        ExpectDials(w, {true, true, true, true}, {0, 0, 0, 0});
        ClickOn(w.Dial(PW::kAlliedSecondDial)->PlusButton(), 40);
        PressKey(13, 500);
    });
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(sideIsComputer[0], 0);
    EXPECT_EQ(sideIsComputer[1], 0);
    EXPECT_EQ(sidePrestigeSetting[1], 4);
    EXPECT_EQ(sideExperience[1], 3);
}

TEST_F(PreferencesWindowTest, InACampaignTheAxisIsLockedAndTheComputerSwitchesOnlyBetweenGreenAndRed)
{
    const bool cancelled = Run(PW::kModeCampaign, [this](PW& w) {
        ExpectChoices(w, {S0, S0, S4, S1, S4, S0, S0, S0});
        ClickOn(w.ChoiceButton(4 + PW::kComputerGreen), 40);   // greyed: nothing
        ClickOn(w.ChoiceButton(PW::kComputerRed), 400);
        headless->At(800, [&w] {
            EXPECT_EQ(w.AxisChoice(), PW::kHuman);
            EXPECT_EQ(w.AlliedChoice(), PW::kComputerRed);
            ExpectChoices(w, {S0, S0, S1, S4, S4, S0, S0, S0});
        });
        PressKey(13, 900);
    }, "1939");
    EXPECT_FALSE(cancelled);
    EXPECT_EQ(goodEnemy, 1);
    EXPECT_EQ(sideIsComputer[1], 1);
    EXPECT_EQ(sideIsComputer[0], 0);
}

// During play the dials start from the stored values; on OK a computer side's dials give the computer's two
// parameters and a human side's its own adjustment and prestige, the Axis winning when both are computer-played.
TEST_F(PreferencesWindowTest, TheDialsGoToTheFieldsOfWhoPlaysEachSide)
{
    struct Case {
        const char* what;
        uint8_t alliesComputer, axisComputer, red;
        int shown[PW::kDials];        // the dials as the window opens
        int set[PW::kDials];          // the dials as OK finds them
        uint8_t difficulty, income;   // enemyExperience, enemyPrestige after OK
        uint8_t alliedAdjust, alliedPrestige, axisAdjust, axisPrestige;
        uint8_t goodEnemy;
    };
    // Stored before each case: the computer's 5 and 1, the Allies' 0 and 6, the Axis' 2 and 4.
    const Case cases[] = {
        {"Allies computer", 1, 0, 0, {2, -2, -1, 1}, {1, -1, 2, -2}, 4, 2, 0, 6, 5, 1, 0},
        {"both human", 0, 0, 0, {-3, 3, -1, 1}, {1, -1, 2, -2}, 5, 1, 4, 2, 5, 1, 0},
        {"Axis computer (red)", 0, 1, 1, {-3, 3, 2, -2}, {1, -1, 2, -2}, 5, 1, 4, 2, 2, 4, 1},
        {"both computer: the Axis values kept", 1, 1, 0, {2, -2, 2, -2}, {1, -1, 0, 3}, 3, 6, 0, 6, 2, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        enemyExperience = 5;
        enemyPrestige = 1;
        sideExperience[1] = 0;
        sidePrestigeSetting[1] = 6;
        sideExperience[0] = 2;
        sidePrestigeSetting[0] = 4;
        sideIsComputer[1] = c.alliesComputer;
        sideIsComputer[0] = c.axisComputer;
        goodEnemy = c.red;
        Run(PW::kModePlay, [this, &c](PW& w) {
            for (int32_t i = 0; i < PW::kDials; ++i) {
                EXPECT_EQ(w.Dial(i)->Value(), c.shown[i]) << "dial " << i;
                w.Dial(i)->SetValue(c.set[i]);
            }
            PressKey(13);
        });
        EXPECT_EQ(enemyExperience, c.difficulty);
        EXPECT_EQ(enemyPrestige, c.income);
        EXPECT_EQ(sideExperience[1], c.alliedAdjust);
        EXPECT_EQ(sidePrestigeSetting[1], c.alliedPrestige);
        EXPECT_EQ(sideExperience[0], c.axisAdjust);
        EXPECT_EQ(sidePrestigeSetting[0], c.axisPrestige);
        EXPECT_EQ(sideIsComputer[1], c.alliesComputer);
        EXPECT_EQ(sideIsComputer[0], c.axisComputer);
        EXPECT_EQ(goodEnemy, c.goodEnemy);
    }
}

TEST_F(PreferencesWindowTest, EnterConfirmsAndEscapeOrCancelChangesNothing)
{
    struct Case {
        const char* what;
        bool key;
        uint8_t code;     // the key, or
        bool okButton;    // which button is clicked
        bool cancelled;
    };
    const Case cases[] = {
        {"Enter", true, 13, false, false},
        {"Escape", true, 27, false, true},
        {"OK", false, 0, true, false},
        {"Cancel", false, 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        resetGameState();
        resetSideTables();
        sideIsComputer[1] = 1;
        supplyOption = 1;
        weatherOption = 0;
        ChangeListener listener;
        gPreferencesChanged.Add(&listener, &ChangeListener::Changed, 0);
        const bool cancelled = Run(PW::kModePlay, [this, &c](PW& w) {
            // Supply unticked, weather ticked, then the answer.
            ClickOn(w.CheckBox(PW::kSupplyBox), 40);
            ClickOn(w.CheckBox(PW::kWeatherBox), 400);
            if (c.key) PressKey(c.code, 800);
            else ClickOn(c.okButton ? w.OkButton() : w.CancelButton(), 800);
        });
        EXPECT_EQ(cancelled, c.cancelled);
        EXPECT_EQ(supplyOption, c.cancelled ? 1 : 0);
        EXPECT_EQ(weatherOption, c.cancelled ? 0 : 1);
        EXPECT_EQ(listener.calls, c.cancelled ? 0 : 1);
        gPreferencesChanged.RemoveObject(&listener);
    }
}

TEST_F(PreferencesWindowTest, TheFactoryMakesBothSettingsWindows)
{
    installSettingsWindows();
    zWindow* preferences = CreateGameWindow(kPreferencesWindowKind, false);
    EXPECT_NE(dynamic_cast<PW*>(preferences), nullptr);
    EXPECT_FALSE(preferences->IsVisible()) << "hidden until run";
    delete preferences;
    zWindow* options = CreateGameWindow(kOptionsWindowKind, false);
    EXPECT_NE(dynamic_cast<OptionsWindow*>(options), nullptr);
    EXPECT_TRUE(options->IsVisible());
    delete options;
    RegisterGameWindowCreator(kPreferencesWindowKind, nullptr);
    RegisterGameWindowCreator(kOptionsWindowKind, nullptr);
}

// A picture of the window kept for a person to look at; the pixels checked are the ones a fault of the drawing
// changes: the choice clicked shows latched, the Axis dial brought back into use shows its new value, and every
// choice and box shows its art.
TEST_F(PreferencesWindowTest, Screenshot)
{
    std::vector<uint32_t> choiceBefore, dialBefore;
    Run(PW::kModeScenario, [this, &choiceBefore, &dialBefore](PW& w) {
        choiceBefore = PaneArea(w.ChoiceButton(0));
        dialBefore = PaneArea(w.Dial(PW::kAxisFirstDial)->Pane());
        ClickOn(w.ChoiceButton(0), 40);
        ClickOn(w.Dial(PW::kAxisFirstDial)->PlusButton(), 400);
        headless->At(800, [&w, &choiceBefore, &dialBefore] {
            SaveScreen("preferences-window");
            EXPECT_EQ(w.Dial(PW::kAxisFirstDial)->Value(), 1);
            EXPECT_TRUE(PaneArea(w.ChoiceButton(0)) != choiceBefore) << "the Allied human choice does not show latched";
            EXPECT_TRUE(PaneArea(w.Dial(PW::kAxisFirstDial)->Pane()) != dialBefore) << "the dial shows no change";
            // The same dial on the Allied side, in use at 0: only the needle differs.
            EXPECT_FALSE(SameLook(ScreenRectOf(w.Dial(PW::kAlliedFirstDial)->Pane()),
                                  ScreenRectOf(w.Dial(PW::kAxisFirstDial)->Pane())))
                << "the Axis dial does not show its value";
            for (int32_t i = 0; i < PW::kChoiceButtons; ++i)
                EXPECT_GT(ColourCount(PaneArea(w.ChoiceButton(i))), 1u) << "choice " << i;
            for (int32_t i = 0; i < PW::kCheckBoxes; ++i)
                EXPECT_GT(ColourCount(PaneArea(w.CheckBox(i))), 1u) << "box " << i;
        });
        PressKey(27, 900);
    }, "1939");
}

}  // namespace
