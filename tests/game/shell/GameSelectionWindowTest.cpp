// The game selection window and the about window on the headless window system with the demo art, driven by
// input as a person gives it: the lists and their texts, the hover help, starting a campaign, a scenario or an
// e-mail game (preferences, dossier question, start), and the about box beside the paged about window.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "framework/base/FileDialogs.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandBinding.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/Displays.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zTimer.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameSelectionTexts.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/OptionsWindow.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ScreenPng.h"
#include "tests/support/Artefacts.h"
#include "ShellAppFixture.h"

namespace {

// What the start of a game ran, in order.
std::vector<std::string> sLog;
bool sCancelPreferences = false;
bool sCancelDossiers = false;

bool RecordPreferences(int32_t mode, const char* name)
{
    sLog.push_back("preferences " + std::to_string(mode) + " " + name);
    return sCancelPreferences;
}
int32_t RecordScenario(uint32_t number, bool eMail)
{
    sLog.push_back("scenario " + std::to_string(number) + (eMail ? " e-mail" : ""));
    return 0;
}
void RecordCampaign(uint32_t kind)
{
    sLog.push_back("campaign " + std::to_string(kind));
}
bool RecordDossiers(int32_t eMail)
{
    sLog.push_back("dossiers " + std::to_string(eMail));
    return !sCancelDossiers;
}

std::string Text(const zString& s)
{
    return s.GetText();
}

// The campaign texts open with the campaign's name, a colon, its first scenario's name and two carriage returns,
// then one sentence; every scenario has a text of its own that fits its slot.
TEST(GameSelectionTexts, FollowTheirLayout)
{
    for (int32_t i = 0; i < kCampaignTextCount; ++i) {
        const std::string text = campaignDescriptionOf(i);
        const std::string head =
            std::string(campaignStartNameOf(uint32_t(i))) + ": " + scenarioNameOf(campaignFirstScenarioOf(i)) + "\r\r";
        EXPECT_EQ(text.rfind(head, 0), 0u) << text;
        EXPECT_GT(text.size(), head.size() + 10);
        EXPECT_EQ(text.back(), '.');
    }
    std::vector<std::string> seen;
    for (int32_t i = 0; i < kScenarioTextCount; ++i) {
        const std::string text = scenarioDescriptionOf(i);
        EXPECT_GT(text.size(), 40u) << i;
        EXPECT_LT(text.size(), size_t(kScenarioTextSlot)) << i;
        EXPECT_EQ(std::count(seen.begin(), seen.end(), text), 0) << i;
        seen.push_back(text);
    }
    EXPECT_STREQ(scenarioDescriptionOf(kScenarioTextCount), "");
    EXPECT_STREQ(campaignDescriptionOf(-1), "");
}

class GameSelectionTest : public ShellAppFixture<> {
protected:
    void SetUp() override
    {
        ShellAppFixture::SetUp();
        // The side whose art the windows take is the first side's, as at a program's start, whatever a test of
        // another fixture run before in this process left.
        resetSideTheme();
        sLog.clear();
        sCancelPreferences = false;
        sCancelDossiers = false;
        new GameApplication();
        ASSERT_NE(gApplication, nullptr);
        // The loading screen gives every window the art's palette before the game selection comes up.
        zPicture(nullptr, "acampwin").MakePalette(gDefaultPalette);
        gameSelectionStarts() = {&RecordPreferences, &RecordScenario, &RecordCampaign};
        shellHooks().askToAssignDossiers = &RecordDossiers;
    }
    void TearDown() override
    {
        resetGameSelectionStarts();
        resetSideTheme();
        ShellAppFixture::TearDown();
    }

    GameSelectionWindow* OpenShown()
    {
        shellHooks().openGameSelection();
        GameSelectionWindow* window = gGameSelectionWindow;
        if (window != nullptr) window->Show();
        headless->RunFor(100);
        return window;
    }
    zPoint Centre(const zPane* pane) const
    {
        const zRect r = ScreenRectOf(pane);
        return zPoint((r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2);
    }
    void ClickOn(const zPane* pane)
    {
        const zPoint p = Centre(pane);
        headless->Click(p.mX, p.mY);
        headless->RunFor(600);
    }
    void Hover(const zPane* pane)
    {
        const zPoint p = Centre(pane);
        headless->MoveMouse(p.mX, p.mY);
        headless->RunFor(50);
    }
    void Screenshot(const std::string& name)
    {
        const std::string folder = TestArtefactFolder();
        std::filesystem::create_directories(folder);
        std::string error;
        EXPECT_TRUE(WriteScreenPng(folder + "/" + name + ".png", error)) << error;
    }
    static std::string Label(PushButton* button)
    {
        zString label;
        button->GetLabelText(label);
        return label.GetText();
    }
};

TEST_F(GameSelectionTest, OpensOnTheCampaignsAndTogglesToTheScenarios)
{
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shellHooks().gameSelection(), window);
    EXPECT_EQ(gGameSelectionOpen, 1);
    EXPECT_TRUE(window->IsVisible());
    EXPECT_FALSE(window->IsScenarioList());
    EXPECT_EQ(Text(*window->TitleText()), "1939");
    EXPECT_EQ(Text(*window->DescriptionText()), campaignDescriptionOf(0));
    EXPECT_EQ(Text(*window->DescriptionText()).rfind("1939: Poland\r\r", 0), 0u);
    EXPECT_EQ(window->CampaignButton(0)->State(), PushButton::kStateLatched);
    EXPECT_EQ(Label(window->CommandButton(GameSelectionWindow::kToggleButton)), "Scenarios");
    EXPECT_FALSE(window->CommandButton(GameSelectionWindow::kEMailButton)->IsShown());
    EXPECT_TRUE(window->CommandButton(GameSelectionWindow::kStartButton)->IsShown());
    for (int32_t i = 0; i < GameSelectionWindow::kScenarioButtons; ++i) EXPECT_FALSE(window->ScenarioButton(i)->IsShown());
    for (int32_t i = 0; i < GameSelectionWindow::kCampaignButtons; ++i) EXPECT_TRUE(window->CampaignButton(i)->IsShown());
    EXPECT_GT(window->DrawCount(), 0);
    Screenshot("game-selection-campaigns");

    ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
    ASSERT_TRUE(window->IsScenarioList());
    EXPECT_EQ(Label(window->CommandButton(GameSelectionWindow::kToggleButton)), "Campaigns");
    EXPECT_TRUE(window->CommandButton(GameSelectionWindow::kEMailButton)->IsShown());
    EXPECT_EQ(Text(*window->TitleText()), "Poland");
    EXPECT_EQ(Text(*window->DescriptionText()), shownScenarioDescription(0));
    EXPECT_EQ(window->ScenarioButton(0)->State(), PushButton::kStateLatched);
    // Four to a row, 155 pixels apart, rows 27 apart; the last row holds two.
    for (int32_t i = 0; i < GameSelectionWindow::kScenarioButtons; ++i) {
        PushButton* button = window->ScenarioButton(i);
        EXPECT_TRUE(button->IsShown());
        EXPECT_EQ(Label(button), scenarioNameOf(uint32_t(i + 1)));
        EXPECT_EQ(button->FrameRect().mLeft, 11 + 155 * (i % 4)) << i;
        EXPECT_EQ(button->FrameRect().mTop, 144 + 27 * (i / 4)) << i;
    }
    for (int32_t i = 0; i < GameSelectionWindow::kCampaignButtons; ++i) EXPECT_FALSE(window->CampaignButton(i)->IsShown());
    Screenshot("game-selection-scenarios");

    // Back to the campaigns: the E-Mail button goes again.
    ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
    EXPECT_FALSE(window->IsScenarioList());
    EXPECT_FALSE(window->CommandButton(GameSelectionWindow::kEMailButton)->IsShown());
    EXPECT_EQ(Label(window->CommandButton(GameSelectionWindow::kToggleButton)), "Scenarios");
    EXPECT_EQ(Text(*window->TitleText()), "1939");
}

TEST_F(GameSelectionTest, HoverHelpNamesWhatEachButtonDoesAndLeavingRestoresTheDescription)
{
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    const struct {
        bool scenarios;
        int32_t button;
        const char* help;
    } cases[] = {
        {false, GameSelectionWindow::kOpenButton, "Open a saved scenario, campaign, or e-mail game."},
        {false, GameSelectionWindow::kToggleButton, "Display the list of scenarios."},
        {false, GameSelectionWindow::kStartButton, "Start play using this campaign."},
        {true, GameSelectionWindow::kOpenButton, "Open a saved scenario, campaign, or e-mail game."},
        {true, GameSelectionWindow::kToggleButton, "Display the list of campaigns."},
        {true, GameSelectionWindow::kEMailButton, "Start a new email game using this scenario."},
        {true, GameSelectionWindow::kStartButton, "Start play using this scenario."},
    };
    for (const auto& c : cases) {
        if (c.scenarios != window->IsScenarioList()) ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
        const std::string title = Text(*window->TitleText());
        const std::string description = Text(*window->DescriptionText());
        Hover(window->CommandButton(c.button));
        EXPECT_EQ(Text(*window->DescriptionText()), c.help) << c.button << " " << c.scenarios;
        EXPECT_EQ(Text(*window->TitleText()), title);
        // Off the button (onto the plate beside the command buttons): the entry's own texts again.
        const zRect r = ScreenRectOf(window->CommandButton(c.button));
        headless->MoveMouse(r.mLeft - 8, r.mTop + 4);
        headless->RunFor(50);
        EXPECT_EQ(Text(*window->DescriptionText()), description) << c.button << " " << c.scenarios;
    }
}

TEST_F(GameSelectionTest, SelectingAnEntryLatchesItAndTheSelectedOneAgainChangesNothing)
{
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));

    ClickOn(window->ScenarioButton(22));
    EXPECT_EQ(window->SelectedScenario(), 22);
    EXPECT_EQ(window->ScenarioButton(22)->State(), PushButton::kStateLatched);
    EXPECT_EQ(window->ScenarioButton(0)->State(), PushButton::kStateUp);
    EXPECT_FALSE(window->ScenarioButton(0)->IsInert());
    EXPECT_EQ(Text(*window->TitleText()), "Barbarossa");
    EXPECT_EQ(Text(*window->DescriptionText()), shownScenarioDescription(22));

    // The selected entry again: no state change, no redraw (by a click or by the handler itself).
    const int32_t draws = window->DrawCount();
    ClickOn(window->ScenarioButton(22));
    window->SelectScenarioIndex(22);
    EXPECT_EQ(window->DrawCount(), draws);
    EXPECT_EQ(window->ScenarioButton(22)->State(), PushButton::kStateLatched);

    // The campaign list kept its own selection; choosing another campaign shows its name and description.
    ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
    ClickOn(window->CampaignButton(3));
    EXPECT_EQ(window->SelectedCampaign(), 3);
    EXPECT_EQ(window->CampaignButton(0)->State(), PushButton::kStateUp);
    EXPECT_EQ(Text(*window->TitleText()), "1943 East");
    EXPECT_EQ(Text(*window->DescriptionText()), campaignDescriptionOf(3));
    const int32_t campaignDraws = window->DrawCount();
    window->SelectCampaignIndex(3);
    EXPECT_EQ(window->DrawCount(), campaignDraws);
    // Back in the scenario list the scenario chosen before is still the one latched.
    ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
    EXPECT_EQ(window->ScenarioButton(22)->State(), PushButton::kStateLatched);
    EXPECT_EQ(Text(*window->TitleText()), "Barbarossa");
}

struct StartCase {
    const char* name;
    bool scenarios;
    int32_t entry;        // the entry chosen before starting
    bool eMail;           // the E-Mail button instead of Enter
    bool cancelPreferences;
    bool cancelDossiers;
    std::vector<std::string> log;
};

class GameSelectionStart : public GameSelectionTest, public ::testing::WithParamInterface<StartCase> {};

TEST_P(GameSelectionStart, RunsPreferencesAndTheDossierQuestionThenStartsAndCloses)
{
    const StartCase& c = GetParam();
    sCancelPreferences = c.cancelPreferences;
    sCancelDossiers = c.cancelDossiers;
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    if (c.scenarios) {
        ClickOn(window->CommandButton(GameSelectionWindow::kToggleButton));
        ClickOn(window->ScenarioButton(c.entry));
    } else if (c.entry != 0) {
        ClickOn(window->CampaignButton(c.entry));
    }
    campaignGame = 1;
    if (c.eMail) {
        ClickOn(window->CommandButton(GameSelectionWindow::kEMailButton));
    } else {
        headless->KeyDown(WsKey::Return);
        headless->KeyUp(WsKey::Return, 10);
        headless->RunFor(600);
    }
    EXPECT_EQ(sLog, c.log);
    const bool started = !c.cancelPreferences && !c.cancelDossiers;
    if (started) {
        EXPECT_EQ(gGameSelectionWindow, nullptr);
        EXPECT_EQ(shellSeam().HasGameSelection(), false);
        headless->RunFor(100);
        EXPECT_EQ(gGameSelectionOpen, 0);
        EXPECT_EQ(campaignGame, 0);
        // A new one is made when asked for.
        shellSeam().ShowGameSelection();
        ASSERT_NE(gGameSelectionWindow, nullptr);
        EXPECT_EQ(gGameSelectionOpen, 1);
        EXPECT_TRUE(gGameSelectionWindow->IsVisible());
        EXPECT_FALSE(gGameSelectionWindow->IsScenarioList());
    } else {
        // Cancelled: the window stays with its selection.
        EXPECT_EQ(gGameSelectionWindow, window);
        EXPECT_TRUE(window->IsVisible());
        EXPECT_EQ(window->IsScenarioList(), c.scenarios);
        EXPECT_EQ(c.scenarios ? window->SelectedScenario() : window->SelectedCampaign(), c.entry);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GameSelectionStart,
    ::testing::Values(
        StartCase{"FirstCampaign", false, 0, false, false, false, {"preferences 2 1939", "dossiers 0", "campaign 0"}},
        StartCase{"OtherCampaign", false, 2, false, false, false,
                  {"preferences 2 1941 West", "dossiers 0", "campaign 2"}},
        StartCase{"Scenario", true, 14, false, false, false, {"preferences 1 D-Day", "dossiers 0", "scenario 15"}},
        StartCase{"EMailGame", true, 4, true, false, false, {"preferences 3 France", "dossiers 1", "scenario 5 e-mail"}},
        StartCase{"PreferencesCancelled", true, 7, false, true, false, {"preferences 1 Middle East"}},
        StartCase{"DossierCancelled", false, 1, false, false, true, {"preferences 2 1941 East", "dossiers 0"}},
        StartCase{"EMailDossierCancelled", true, 9, true, false, true, {"preferences 3 Caucasus", "dossiers 1"}}),
    [](const ::testing::TestParamInfo<StartCase>& info) { return std::string(info.param.name); });

// Enter on the game selection brings up the real preferences window; Enter there confirms, and the campaign
// starts. Escape there cancels, and the game selection stays.
TEST_F(GameSelectionTest, EnterRunsThePreferencesWindowBeforeTheStart)
{
    for (const bool confirm : {false, true}) {
        SCOPED_TRACE(confirm ? "confirmed" : "cancelled");
        sLog.clear();
        resetGameSelectionStarts();
        gameSelectionStarts().startScenario = &RecordScenario;
        gameSelectionStarts().startNewCampaign = &RecordCampaign;
        GameSelectionWindow* window = OpenShown();
        ASSERT_NE(window, nullptr);
        std::string seen;
        headless->KeyDown(WsKey::Return);
        headless->KeyUp(WsKey::Return, 10);
        headless->At(1000, [&] {
            zWindow* active = zWindow::ActiveWindow();
            if (active != nullptr) seen = active->Title().GetText();
        });
        headless->KeyDown(confirm ? WsKey::Return : WsKey::Escape, 1200);
        headless->KeyUp(confirm ? WsKey::Return : WsKey::Escape, 1210);
        headless->RunFor(2000);
        EXPECT_EQ(seen, "Preferences");
        if (confirm) {
            EXPECT_EQ(sLog, (std::vector<std::string>{"dossiers 0", "campaign 0"}));
            EXPECT_EQ(gGameSelectionWindow, nullptr);
        } else {
            EXPECT_TRUE(sLog.empty());
            EXPECT_EQ(gGameSelectionWindow, window);
            CloseGameSelection();
            headless->RunFor(100);
        }
    }
}

// Without a dossier question installed the game goes on as if none were assigned.
TEST_F(GameSelectionTest, WithoutADossierQuestionTheGameStarts)
{
    shellHooks().askToAssignDossiers = nullptr;
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    window->StartPlay();
    EXPECT_EQ(sLog, (std::vector<std::string>{"preferences 2 1939", "campaign 0"}));
    EXPECT_EQ(gGameSelectionWindow, nullptr);
}

// The Open button and the "open" command both run the game document's open dialog; a cancel leaves the window.
TEST_F(GameSelectionTest, OpenButtonAndOpenCommandRunTheOpenDialog)
{
    zScriptedFileDialogs dialogs;
    zFileDialogService* previous = SetFileDialogService(&dialogs);
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    ClickOn(window->CommandButton(GameSelectionWindow::kOpenButton));
    EXPECT_EQ(dialogs.GetRunCount(), 1);
    EXPECT_FALSE(dialogs.GetLastRequest().save);
    window->Dispatch(zCommandBinding("open", 4, 0), 0);
    EXPECT_EQ(dialogs.GetRunCount(), 2);
    EXPECT_EQ(gGameSelectionWindow, window);
    EXPECT_TRUE(window->IsVisible());
    SetFileDialogService(previous);
}

// The window's menu commands: "mprf" opens the settings window, "abou" (the application's) the about box.
TEST_F(GameSelectionTest, MenuCommandsOpenTheSettingsWindowAndTheAboutBox)
{
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    for (const char* code : {"mprf", "abou"}) {
        SCOPED_TRACE(code);
        window->Dispatch(zCommandBinding(code, 4, 0), 0);
        headless->RunFor(100);
        zWindow* active = zWindow::ActiveWindow();
        ASSERT_NE(active, nullptr);
        if (std::string(code) == "mprf") {
            EXPECT_EQ(std::string(active->Title().GetText()), "Settings");
        } else {
            auto* box = dynamic_cast<AboutWindow*>(active);
            ASSERT_NE(box, nullptr);
            EXPECT_TRUE(box->IsAboutBox());
        }
        active->Close();
        headless->RunFor(100);
    }
    EXPECT_EQ(gGameSelectionWindow, window);
}

// The game selection switches the history log off; the settings show the log's own flag, not the preference
// read at start, and turning the toggle on there before a game turns the log on.
TEST_F(GameSelectionTest, SettingsShowTheLogSwitchedOffByTheSelectionAndTurnItOn)
{
    setHistoryLogging(true);
    EXPECT_TRUE(isHistoryLoggingOn());
    GameSelectionWindow* window = OpenShown();
    ASSERT_NE(window, nullptr);
    EXPECT_FALSE(isHistoryLoggingOn()) << "the selection switches logging off";

    window->Dispatch(zCommandBinding("mprf", 4, 0), 0);
    headless->RunFor(100);
    auto* settings = dynamic_cast<OptionsWindow*>(zWindow::ActiveWindow());
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->IsToggleOn(OptionsWindow::kLoggingToggle));
    ClickOn(settings->Toggle(OptionsWindow::kLoggingToggle));
    EXPECT_TRUE(settings->IsToggleOn(OptionsWindow::kLoggingToggle));
    settings->Apply(OptionsWindow::kOk);
    headless->RunFor(100);
    EXPECT_TRUE(isHistoryLoggingOn());
}

// ---- the about window ----

class AboutWindowTest : public GameSelectionTest {
protected:
    void Paint(AboutWindow* window)
    {
        window->Redraw(kEmptyRect);
        headless->RunFor(20);
    }
};

TEST_F(AboutWindowTest, AboutBoxCountsEightPagesAndWrapsBothWays)
{
    shellHooks().openAbout();
    headless->RunFor(100);
    auto* box = dynamic_cast<AboutWindow*>(zWindow::ActiveWindow());
    ASSERT_NE(box, nullptr);
    ASSERT_TRUE(box->IsAboutBox());
    EXPECT_TRUE(box->IsVisible());
    Paint(box);
    EXPECT_EQ(Text(box->CounterText()), "1 of 8");
    EXPECT_STREQ(box->PageName(), "about0");
    Screenshot("about-box");

    ClickOn(box->GetButton(AboutWindow::kPreviousButton));
    EXPECT_STREQ(box->PageName(), "about7");
    EXPECT_EQ(Text(box->CounterText()), "8 of 8");
    ClickOn(box->GetButton(AboutWindow::kNextButton));
    EXPECT_STREQ(box->PageName(), "about0");
    EXPECT_EQ(Text(box->CounterText()), "1 of 8");
}

TEST_F(AboutWindowTest, AboutBoxLeavesThePagedWindowsPageAndCountAsTheyWere)
{
    // No battlefield has been tiled in this run.
    SetFloatingCascadeArea(zRect());
    AboutWindow* paged = OpenAboutWindow(false);
    ASSERT_NE(paged, nullptr);
    EXPECT_EQ(gPagedAboutWindow, paged);
    EXPECT_EQ(OpenAboutWindow(false), nullptr);   // one for the whole run
    EXPECT_FALSE(paged->IsVisible());
    EXPECT_EQ(paged->PageCount(), 6);
    EXPECT_EQ(paged->PageIndex(), 0);
    // Bottom-left of the display (no map to go over).
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    EXPECT_EQ(paged->FrameRect().mLeft, display.mLeft + 1);
    EXPECT_EQ(paged->FrameRect().mBottom, display.mBottom - 3);

    // Previous on the first page shows the last.
    paged->Show();
    ClickOn(paged->GetButton(AboutWindow::kPreviousButton));
    EXPECT_EQ(paged->PageIndex(), 5);
    EXPECT_STREQ(paged->PageName(), "gpage6");
    ClickOn(paged->GetButton(AboutWindow::kNextButton));
    ClickOn(paged->GetButton(AboutWindow::kNextButton));
    ClickOn(paged->GetButton(AboutWindow::kNextButton));
    EXPECT_EQ(paged->PageIndex(), 2);
    Paint(paged);
    EXPECT_EQ(Text(paged->CounterText()), "3 of 6");
    Screenshot("about-paged-window");

    AboutWindow* box = OpenAboutWindow(true);
    ASSERT_NE(box, nullptr);
    Paint(box);
    EXPECT_EQ(Text(box->CounterText()), "1 of 8");
    // A theme change while the box is up rebuilds both from their own tables.
    sideTheme = 2;
    shellSeam().DispatchApplicationCommand(gSideThemeCommand.CodeOf(), 2);
    EXPECT_STREQ(box->PageName(), "about0");
    EXPECT_STREQ(paged->PageName(), "rpage3");

    ClickOn(box->GetButton(AboutWindow::kCloseButton));
    headless->RunFor(100);
    EXPECT_EQ(gPagedAboutWindow, paged);
    EXPECT_EQ(paged->PageIndex(), 2);
    EXPECT_EQ(paged->PageCount(), 6);
    Paint(paged);
    EXPECT_EQ(Text(paged->CounterText()), "3 of 6");

    // The paged window's close button only hides it; its page survives.
    ClickOn(paged->GetButton(AboutWindow::kCloseButton));
    EXPECT_FALSE(paged->IsVisible());
    EXPECT_EQ(gPagedAboutWindow, paged);
    paged->Show();
    EXPECT_EQ(paged->PageIndex(), 2);
}

TEST_F(AboutWindowTest, ThemeChangeKeepsThePageAndTakesTheNewSidesArtAndColour)
{
    AboutWindow* paged = OpenAboutWindow(false);
    ASSERT_NE(paged, nullptr);
    paged->Show();
    for (int i = 0; i < 2; ++i) paged->NextPage();
    EXPECT_STREQ(paged->PageName(), "gpage3");
    sideTheme = 0;
    shellSeam().DispatchApplicationCommand(gSideThemeCommand.CodeOf(), 0);
    EXPECT_EQ(paged->PageIndex(), 2);
    EXPECT_STREQ(paged->PageName(), "apage3");
    EXPECT_NE(paged->Page(), nullptr);
    Paint(paged);
    EXPECT_EQ(Text(paged->CounterText()), "3 of 6");
    EXPECT_TRUE(paged->CounterColor() == zColor(191, 131, 47));
    sideTheme = 2;
    shellSeam().DispatchApplicationCommand(gSideThemeCommand.CodeOf(), 2);
    Paint(paged);
    EXPECT_STREQ(paged->PageName(), "rpage3");
    EXPECT_TRUE(paged->CounterColor() == zColor(43, 59, 59));
    EXPECT_EQ(Text(paged->CounterText()), "3 of 6");
}

}  // namespace
