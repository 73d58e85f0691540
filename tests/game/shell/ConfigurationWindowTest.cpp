// The configuration and records window on the headless screen with the demo art: the listing and where it
// stands, the four clocks (and when the campaign and scenario clocks show 0), the once-a-second refresh of only
// the clock values, the reset with its question and its repeated name prompt, the saturating overall play time,
// and the "conf" entry of the shell's hooks.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/ui/PushButton.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/ConfigurationWindow.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"
#include "tests/game/windows/DialogFixture.h"
#include "tests/support/TempDir.h"

namespace {

constexpr uint32_t kSecond = 1000, kMinute = 60 * kSecond, kHour = 60 * kMinute, kDay = 24 * kHour;

// Lies outside the fixture so that the mainWindow hook, a lambda without captures, can return it.
// Null stands for a game without a main window.
zWindow* sMainWindow = nullptr;

class ConfigurationWindowTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        resetPlayerRecords();
        resetShellHooks();
        campaignGame = 0;
        sMainWindow = nullptr;
        shellHooks().mainWindow = [] { return sMainWindow; };
    }
    void TearDown() override
    {
        // The windows go first, while the hooks and the base fixture they were made under are
        // still in place.
        delete window;
        window = nullptr;
        delete sMainWindow;
        sMainWindow = nullptr;
        resetShellHooks();
        resetPlayerRecords();
        campaignGame = 0;
        DialogTest::TearDown();
    }
    void Open()
    {
        // Overwrites the pointer without deleting, so a test that opens a second time must delete
        // the earlier window first. The redraw makes the recorded texts current before the test
        // reads them.
        window = new ConfigurationWindow();
        UseArtPalette(window);
        window->Redraw(kEmptyRect);
    }
    // The value written on the line of this label (the next text drawn at the line's height).
    std::string ValueOf(const std::string& label) const
    {
        // The first matching label wins, so a label that occurs twice yields its upper value. A
        // missing label or value gives a text naming the label, which fails the comparison with a
        // readable message.
        const auto& drawn = window->DrawnTexts();
        for (size_t i = 0; i + 1 < drawn.size(); ++i)
            if (drawn[i].text == label && drawn[i + 1].frame.mTop == drawn[i].frame.mTop) return drawn[i + 1].text;
        return "(no value for " + label + ")";
    }
    void ShowMainWindow()
    {
        sMainWindow = new CountingWindow(zRect(0, 0, 100, 100));
        sMainWindow->Open();
        sMainWindow->Show();
    }

    ConfigurationWindow* window = nullptr;
};

TEST_F(ConfigurationWindowTest, TheListingStandsOverResetWithItsValuesOverOk)
{
    // The five counters all differ, so a value written on the wrong line shows up.
    gPlayerName.AssignText("Guderian");
    gCampaignDecisiveWins = 3;
    gCampaignMarginalWins = 2;
    gCampaignLosses = 1;
    gScenarioWins = 7;
    gScenarioLosses = 4;
    Open();

    const zRect& reset = window->ResetButton()->FrameRect();
    const zRect& ok = window->OkButton()->FrameRect();
    // Reset is centred on a quarter of the window's width and Ok on three quarters: in a window
    // 600 wide, half is 300 and the centres are at 150 and 450.
    const int32_t half = window->GetSize().mX / 2, buttonHalf = int32_t(ok.Width()) / 2;
    EXPECT_EQ(reset.mLeft, half - half / 2 - buttonHalf);
    EXPECT_EQ(ok.mLeft, half + half / 2 - buttonHalf);
    EXPECT_EQ(reset.mTop, 393);
    EXPECT_EQ(ok.mTop, 393);
    EXPECT_EQ(window->ListingX(), reset.mLeft);
    EXPECT_EQ(window->ValueOffset(), ok.mLeft - reset.mLeft);

    const auto& drawn = window->DrawnTexts();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].text, "Orrindel Configuration:");
    EXPECT_EQ(drawn[0].frame.mLeft, reset.mLeft);
    EXPECT_EQ(drawn[0].frame.mTop, 60);
    const struct {
        const char* label;
        const char* value;
        int32_t line;   // 0 for the first line
    } lines[] = {
        {"   Version", "1.2", 1},        {"   Allied:", "None", 7},     {"   Axis:", "None", 8},
        {"   Decisive Wins:", "3", 17}, {"   Marginal Wins:", "2", 18}, {"   Wins:", "7", 22},
    };
    for (const auto& l : lines) {
        SCOPED_TRACE(l.label);
        EXPECT_EQ(ValueOf(l.label), l.value);
        for (size_t i = 0; i < drawn.size(); ++i) {
            if (drawn[i].text != l.label) continue;
            EXPECT_EQ(drawn[i].frame.mTop, 60 + 12 * l.line);
            EXPECT_EQ(drawn[i + 1].frame.mLeft, ok.mLeft) << "values line up with Ok";
        }
    }
    std::vector<std::string> texts;
    for (const auto& d : drawn) texts.push_back(d.text);
    const std::vector<std::string> expectedOrder = {"Commanding Officer:", "    General Guderian", "Active Dossiers:",
                                                    "Mission Clock:", "Campaign Log:", "Scenario Log:"};
    // Moves on only when the next expected heading turns up, so other lines may stand between
    // them, but a heading missing or out of order leaves the count short of six.
    size_t at = 0;
    for (const std::string& t : texts)
        if (at < expectedOrder.size() && t == expectedOrder[at]) ++at;
    EXPECT_EQ(at, expectedOrder.size()) << "the headings in their order";
    // Both "   Losses:" lines: the campaign's first.
    std::vector<std::string> losses;
    // ValueOf would find only the first of the two equal labels, so both values are collected in
    // drawing order: 1 for the campaign, 4 for the scenarios.
    for (size_t i = 0; i + 1 < drawn.size(); ++i)
        if (drawn[i].text == "   Losses:") losses.push_back(drawn[i + 1].text);
    EXPECT_EQ(losses, (std::vector<std::string>{"1", "4"}));
}

TEST_F(ConfigurationWindowTest, AnAssignedGeneralIsNamedAndAnEmptySlotReadsNone)
{
    // A dossier file of the Allied general "Patton" with no log lines.
    TempDir folder;
    // Builds the file by hand: three scrambled text fields of fixed size, the general's name
    // first, then a block of zero values. ReadHeader and ReadValues below read it in that order,
    // each returning 0 on success.
    std::string bytes;
    for (const char* text : {"Patton", "pw", "today"}) {
        uint8_t field[DossierFile::kTextFieldBytes];
        DossierFile::ScrambleText(Text(text), field);
        bytes.append(reinterpret_cast<const char*>(field), sizeof field);
    }
    bytes.append(size_t(DossierFile::kValuesBytes), '\0');
    folder.Write("patton.dsr", bytes);
    auto* dossier = new DossierFile();
    ASSERT_TRUE(aimGameFileAt(*dossier, folder.File("patton.dsr")));
    ASSERT_EQ(dossier->ReadHeader(), 0);
    ASSERT_EQ(dossier->ReadValues(), 0);
    assignDossierToSlot(dossier);
    ASSERT_EQ(gAlliedDossier, dossier);

    Open();
    EXPECT_EQ(ValueOf("   Allied:"), "Patton");
    EXPECT_EQ(ValueOf("   Axis:"), "None");
    // The window goes before the dossier it shows is released, rather than waiting for TearDown.
    delete window;
    window = nullptr;
    releaseAssignedDossiers();
}

TEST_F(ConfigurationWindowTest, ClockTextsLeaveOutWholeYears)
{
    // Fields are days, hours, minutes and seconds, with the rest of a second dropped, so the extra
    // 999 still reads 04. The largest 32-bit duration is 4294967 whole seconds: 49 days leave
    // 61367, 17 hours leave 167, which is 2 minutes and 47 seconds.
    const struct {
        uint32_t duration;
        const char* text;
    } cases[] = {
        {0, "000 : 00 : 00 : 00"},
        {1 * kDay + 2 * kHour + 3 * kMinute + 4 * kSecond + 999, "001 : 02 : 03 : 04"},
        {uint32_t(17) * kDay + 23 * kHour + 59 * kMinute + 59 * kSecond, "017 : 23 : 59 : 59"},
        {UINT32_MAX, "049 : 17 : 02 : 47"},
    };
    for (const auto& c : cases) EXPECT_EQ(clockText(c.duration), c.text) << c.duration;
    // The fields keep their last digits.
    char field[16];
    // The last argument is the number of digits: 7 is filled up to 07, while 1234 in three digits
    // loses its leading 1.
    EXPECT_STREQ(formatClockField(field, 7, 2), "07");
    EXPECT_STREQ(formatClockField(field, 1234, 3), "234");
}

TEST_F(ConfigurationWindowTest, CampaignAndScenarioClocksRunOnlyWhileTheirGameIsShown)
{
    struct Case {
        const char* what;
        bool mainShown;
        uint8_t campaign;
        const char* campaignClock;
        const char* scenarioClock;
    };
    // The order matters: the main window, once shown, stays for the rest of the loop, so the
    // hidden case has to come first.
    const Case cases[] = {
        {"main window hidden", false, 1, "000 : 00 : 00 : 00", "000 : 00 : 00 : 00"},
        {"single scenario", true, 0, "000 : 00 : 00 : 00", "000 : 00 : 00 : 07"},
        {"campaign", true, 1, "000 : 00 : 05 : 00", "000 : 00 : 00 : 07"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (c.mainShown && sMainWindow == nullptr) ShowMainWindow();
        campaignGame = c.campaign;
        delete window;
        const uint32_t now = GetMilliseconds();
        // The starts are set just before the window is drawn, as the expected texts hold only
        // while less than a second passes. Overall adds the stored 3 days to the 2 hours of this
        // session, giving 003 : 02 : 00 : 00.
        gSessionStartTime = now - 2 * kHour;
        gTotalPlayTime = 3 * kDay;
        campaignStartTime = now - 5 * kMinute;
        scenarioStartTime = now - 7 * kSecond;
        Open();
        EXPECT_EQ(ValueOf("   Overall:"), "003 : 02 : 00 : 00") << "earlier runs and this one";
        EXPECT_EQ(ValueOf("   Current Sortie:"), "000 : 02 : 00 : 00");
        EXPECT_EQ(ValueOf("   Current Campaign:"), c.campaignClock);
        EXPECT_EQ(ValueOf("   Current Scenario:"), c.scenarioClock);
    }
}

TEST_F(ConfigurationWindowTest, TheRefreshRedrawsOnlyTheClockValuesOnceASecond)
{
    Open();
    const size_t full = window->DrawnTexts().size();
    std::vector<uint32_t> times;
    std::vector<std::string> sortie;
    const uint32_t end = GetMilliseconds() + 3500;
    // The signed difference keeps the loop right even if the 32-bit millisecond count wraps before
    // the end time.
    while (int32_t(GetMilliseconds() - end) < 0) {
        StepFor(10);
        // The size of times is the number of refreshes already seen, so the steps between
        // refreshes are skipped and each new one is noted within about 10 ms.
        if (window->RefreshCount() == times.size()) continue;
        times.push_back(GetMilliseconds());
        ASSERT_EQ(window->RefreshedTexts().size(), 4u) << "the four clock values and nothing else";
        EXPECT_EQ(window->PatchesDrawn().size(), 4u);
        EXPECT_EQ(window->DrawnTexts().size(), full) << "no whole draw";
        sortie.push_back(window->RefreshedTexts()[1].text);
        // Puts the session start half a second back after the first refresh. The next comes
        // between 1000 and 1300 ms later, so the clock then stands between about 1.5 and 1.8
        // seconds and reads 01 with room on both sides.
        if (times.size() == 1) gSessionStartTime = GetMilliseconds() - 500;
    }
    // Stops here if refreshes are missing, since the checks below read the second entry of sortie.
    ASSERT_GE(times.size(), 3u);
    for (size_t i = 1; i < times.size(); ++i) {
        EXPECT_GT(times[i] - times[i - 1], 1000u) << "at most one refresh a second";
        EXPECT_LE(times[i] - times[i - 1], 1300u);
    }
    EXPECT_EQ(sortie[1], "000 : 00 : 00 : 01") << "the sortie clock moved on";
    EXPECT_FALSE(window->IsRefreshing());

    // Where the clock values go: at the value column, over their patches.
    const ConfigurationWindow::DrawnText& value = window->RefreshedTexts()[1];
    EXPECT_EQ(value.frame.mLeft, window->ListingX() + window->ValueOffset());
    const zRect& patch = window->PatchesDrawn()[1];
    EXPECT_EQ(patch.mLeft, value.frame.mLeft - ConfigurationWindow::kPatchShift);
    EXPECT_EQ(patch.mTop, value.frame.mTop);
}

TEST_F(ConfigurationWindowTest, ResetAsksThenStartsTheRecordOverAndAsksForANameUntilOneIsGiven)
{
    // Gives every field a value that a reset must change, so a field left out of it would be
    // noticed.
    const auto fill = [] {
        gPlayerName.AssignText("Guderian");
        gTotalPlayTime = 5 * kDay;
        gSessionStartTime = GetMilliseconds() - kHour;
        campaignStartTime = scenarioStartTime = GetMilliseconds() - kMinute;
        gCampaignDecisiveWins = gCampaignMarginalWins = gCampaignLosses = gScenarioWins = gScenarioLosses = 9;
    };
    fill();
    Open();
    const char* const question = "Really reset? This will reset all clocks, counters, and commanding officer.";

    // Answers are queued before the call because ResetRecords puts its questions and has finished
    // when it returns. After Cancel the name, play time and counters must be as filled.
    answers->Answer(question, {DialogAnswers::Click("Cancel")});
    window->ResetRecords();
    EXPECT_STREQ(gPlayerName.GetText(), "Guderian");
    EXPECT_EQ(gTotalPlayTime, 5 * kDay);
    EXPECT_EQ(gScenarioLosses, 9u);

    answers->Answer(question, {DialogAnswers::Click("OK")});
    // Two answers wait for the same prompt and are used in turn: the first presses Return without
    // typing a name, which brings the prompt back, and the second gives one.
    answers->Answer("Please Enter Your Name:", {DialogAnswers::Key(WsKey::Return)});
    answers->Answer("Please Enter Your Name:", {DialogAnswers::Type("Manstein"), DialogAnswers::Key(WsKey::Return, 300)});
    window->ResetRecords();
    const uint32_t now = GetMilliseconds();
    EXPECT_STREQ(gPlayerName.GetText(), "Manstein");
    EXPECT_EQ(gTotalPlayTime, 0u);
    // The old starts lay an hour and a minute back, far beyond the 2000 ms allowed for answering
    // the prompts. As the subtraction is unsigned, a start later than now would wrap to a huge
    // value and fail too.
    for (uint32_t start : {gSessionStartTime, campaignStartTime, scenarioStartTime})
        EXPECT_LE(now - start, 2000u) << "the clocks start again from the reset";
    for (uint32_t counter : {gCampaignDecisiveWins, gCampaignMarginalWins, gCampaignLosses, gScenarioWins,
                             gScenarioLosses})
        EXPECT_EQ(counter, 0u);
    EXPECT_TRUE(window->IsVisible()) << "the window stays open";
    StepFor(500);   // the closed name prompt goes at a timer tick
    // ValueOf reads recorded drawing, so the window is drawn again to show the counters after the
    // reset.
    window->Redraw(kEmptyRect);
    EXPECT_EQ(ValueOf("   Decisive Wins:"), "0");
}

TEST_F(ConfigurationWindowTest, OverallPlayTimeHoldsAtTheFieldsLargestValue)
{
    // A plain 32-bit sum of UINT32_MAX - 10 and 1000 would wrap round to 989; the total has to
    // stop at UINT32_MAX instead.
    gSessionStartTime = GetMilliseconds() - 1000;
    gTotalPlayTime = UINT32_MAX - 10;
    EXPECT_EQ(overallPlayTime(), UINT32_MAX);
    gTotalPlayTime = 5000;
    EXPECT_EQ(overallPlayTime(), 6000u);
}

TEST_F(ConfigurationWindowTest, TheConfCommandOpensTheWindowAndOkClosesIt)
{
    // SetUp cleared the hooks, so a non-null openConfiguration can only come from this call.
    installConfigurationWindow();
    ASSERT_NE(shellHooks().openConfiguration, nullptr);
    const uint32_t before = zWindow::WindowCount();
    shellHooks().openConfiguration();
    ASSERT_EQ(zWindow::WindowCount(), before + 1);
    // The hook hands back no pointer, so the new window is looked up by type in the global list.
    // It is not kept in the fixture's window member, because Ok closes it and TearDown must not
    // delete it again.
    zListIterator it(&gWindowList);
    zWindow* w = nullptr;
    ConfigurationWindow* made = nullptr;
    while (it.Next(w) != nullptr)
        if (auto* c = dynamic_cast<ConfigurationWindow*>(w)) made = c;
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->IsVisible());
    UseArtPalette(made);
    StepFor(100);
    gPlayerName.AssignText("Rommel");
    // The name was set after the window had opened, so it takes another draw to bring it into the
    // saved picture.
    made->Redraw(kEmptyRect);
    EXPECT_FALSE(SaveScreen("configuration-window").empty());
    // The button's frame is relative to the window, so its centre is turned into screen
    // coordinates before the mouse goes there.
    const zRect& ok = made->OkButton()->FrameRect();
    const GdiPoint at = ScreenOf(made, (ok.mLeft + ok.mRight) / 2, (ok.mTop + ok.mBottom) / 2);
    headless->MoveMouse(at.x, at.y, 20);
    headless->Press(0, 60);
    headless->Release(0, 160);
    // Runs on past the release so that the click is handled and the window is gone before the
    // count is compared.
    StepFor(600);
    EXPECT_EQ(zWindow::WindowCount(), before) << "Ok closed the window";
}

}  // namespace
