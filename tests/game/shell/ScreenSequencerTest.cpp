// The screen sequencer on the headless window system with the demo art: what ends a screen (its timer, a press,
// characters 3 and 13), a list run in order in one host window that closes at the end, the placement of screens
// on the display, input made before a screen shows, the title and loading screens with their art, the intro with
// the application's data load, and art that is missing.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/zText.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/Backdrop.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/FatalErrorText.h"
#include "game/shell/IntroSequence.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/ResultScreen.h"
#include "game/shell/ScenarioMapScreen.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequences.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/SequenceHostWindow.h"
#include "game/shell/TitleScreen.h"
#include "game/windows/ScreenWait.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/TempDir.h"

namespace {

const std::string kArtFolder = std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art";

// A plain screen of a given size that records its life and ends by its own timer when given one.
struct Made {
    int32_t code;
    bool released = false;
    bool deleted = false;
};
std::vector<Made> gMadeScreens;
zRect gTestScreenSize(0, 0, 200, 100);
int32_t gTestScreenTimer = 0;
std::function<void()> gOnMade;

class TestScreen : public zTimedPane {
public:
    explicit TestScreen(int32_t code) : mIndex(gMadeScreens.size())
    {
        gMadeScreens.push_back({code});
        Open();
        SetSize(int32_t(gTestScreenSize.Width()), int32_t(gTestScreenSize.Height()));
        if (gTestScreenTimer > 0) RestartTimer(gTestScreenTimer);
        if (gOnMade) gOnMade();
    }
    ~TestScreen() override { gMadeScreens[mIndex].deleted = true; }
    void ReleaseResources() override { gMadeScreens[mIndex].released = true; }

private:
    size_t mIndex;
};
template <int32_t Code> zTimedPane* MakeTest()
{
    return new TestScreen(Code);
}

class ScreenSequencerTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        SetScreenArtFolder(FolderAt(kArtFolder));
        gMadeScreens.clear();
        gTestScreenSize = zRect(0, 0, 200, 100);
        gTestScreenTimer = 0;
        resultLevel = 0;
        scenarioFileNumber = 1;
        for (int32_t code : {2, 3, 4, 8}) {
            mOwn[code] = SetScreenFactory(code, nullptr);
            SetScreenFactory(code, mOwn[code]);
        }
    }
    void TearDown() override
    {
        if (gSequenceHost != nullptr) AbandonScreenSequence();
        // The sequencer's own screens come back.
        for (int32_t code : {2, 3, 4, 8}) SetScreenFactory(code, mOwn[code]);
        SetIntroLoadRoutine(nullptr);
        SetTitlePaintedHook(nullptr);
        gIntroDone = 0;
        gScreenWaitFlag = 0;
        ForgetScreenArtFolder();
        DemoArtTest::TearDown();
    }
    // WaitForScreen with a limit: a screen that never ends fails the test instead of hanging it. Answers the
    // virtual time the wait took.
    uint32_t TimedWait(uint32_t limit = 60000)
    {
        const uint32_t start = WsTime();
        auto ended = std::make_shared<bool>(false);
        headless->At(limit, [ended, limit] {
            if (!*ended) {
                ADD_FAILURE() << "the screen did not end within " << limit << " ms";
                EndScreenWait();
            }
        });
        WaitForScreen();
        *ended = true;
        return WsTime() - start;
    }
    // A click in the middle of the current screen, ms from now.
    void ClickScreen(uint32_t ms)
    {
        ASSERT_NE(gCurrentScreen, nullptr);
        const zRect& f = gCurrentScreen->GetFrame();
        const GdiPoint at = ScreenOf(gCurrentScreen, int(f.Width() / 2), int(f.Height() / 2));
        headless->Click(at.x, at.y, 0, ms);
    }

    ScreenFactory mOwn[10] = {};
};

TEST_F(ScreenSequencerTest, TheTitleEndsByItsTimerAPressOrCharacters3And13)
{
    const struct {
        const char* what;
        int key;   // 0: click, -1: nothing
        uint32_t atLeast, atMost;
    } cases[] = {
        {"its ten-second timer", -1, 10000, 10030},
        {"a mouse press", 0, 300, 400},
        {"Enter (13)", 13, 300, 400},
        {"character 3", 3, 300, 400},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t codes[] = {kScreenTitle, kScreenListEnd};
        StartScreenSequence(codes);
        ASSERT_NE(dynamic_cast<TitleScreen*>(gCurrentScreen), nullptr);
        if (c.key == 0) ClickScreen(300);
        else if (c.key > 0) headless->KeyDown(uint8_t(c.key), 300);
        if (c.key > 0) headless->KeyUp(uint8_t(c.key), 320);
        const uint32_t took = TimedWait();
        EXPECT_GE(took, c.atLeast);
        EXPECT_LE(took, c.atMost);
        if (c.key == -1) {
            EXPECT_FALSE(gCurrentScreen->IsShown()) << "the timer hides the screen";
        }
        AdvanceScreenSequence();
        RunScreenSequence();
        EXPECT_EQ(gSequenceHost, nullptr);
    }
}

TEST_F(ScreenSequencerTest, OtherKeysAreSwallowedByTheHost)
{
    const int32_t codes[] = {kScreenTitle, kScreenListEnd};
    StartScreenSequence(codes);
    for (uint8_t key : {uint8_t('A'), uint8_t(27), uint8_t(' ')}) {
        headless->KeyDown(key, 100);
        headless->KeyUp(key, 120);
    }
    const uint32_t took = TimedWait();
    EXPECT_GE(took, 10000u) << "only the timer ended it";
    AdvanceScreenSequence();
    RunScreenSequence();
}

// A list is shown in order, one screen at a time: each is released and deleted when the next is made; screens whose
// factory was taken away are passed over; at the end the host window closes.
TEST_F(ScreenSequencerTest, AListRunsInOrderInOneHostWindowThatClosesAtTheEnd)
{
    SetScreenFactory(kScreenTurn, &MakeTest<kScreenTurn>);
    SetScreenFactory(kScreenMovie, &MakeTest<kScreenMovie>);
    SetScreenFactory(kScreenBriefing, nullptr);
    SetScreenFactory(kScreenCampaignMap, nullptr);
    gTestScreenTimer = 200;
    const int32_t codes[] = {kScreenMovie, kScreenBriefing, kScreenTurn, kScreenCampaignMap, kScreenTurn,
                             kScreenListEnd};
    StartScreenSequence(codes);
    SequenceHostWindow* host = gSequenceHost;
    ASSERT_NE(host, nullptr);
    const WsHandle hostHandle = host->Handle();
    EXPECT_TRUE(host->IsVisible());
    EXPECT_TRUE(host->IsModal());
    EXPECT_EQ(GetSequenceHost(), host);
    const GdiRect outer = WsGetWindowRect(hostHandle);
    EXPECT_EQ(outer.left, -5);
    EXPECT_EQ(outer.top, -5);
    EXPECT_EQ(outer.right, WsScreenWidth() + 5);
    EXPECT_EQ(outer.bottom, WsScreenHeight() + 5);

    std::vector<int16_t> indexes;
    while (gScreenCodes[gScreenIndex] != kScreenListEnd) {
        indexes.push_back(gScreenIndex);
        ASSERT_EQ(gCurrentScreen->ParentPane(), host);
        EXPECT_TRUE(gCurrentScreen->IsShown());
        EXPECT_EQ(gMadeScreens.size(), indexes.size());
        for (size_t i = 0; i + 1 < gMadeScreens.size(); ++i) EXPECT_TRUE(gMadeScreens[i].released && gMadeScreens[i].deleted);
        EXPECT_FALSE(gMadeScreens.back().deleted);
        EXPECT_EQ(gScreenWaitTicks, gMadeScreens.back().code == kScreenMovie ? 3 : 1);
        const uint32_t took = TimedWait();
        EXPECT_GE(took, 200u);
        EXPECT_LE(took, 230u);
        AdvanceScreenSequence();
    }
    EXPECT_EQ(indexes, (std::vector<int16_t>{0, 2, 4})) << "the briefing and the campaign map are passed over";
    ASSERT_EQ(gMadeScreens.size(), 3u);
    EXPECT_EQ(gMadeScreens[0].code, kScreenMovie);
    EXPECT_EQ(gMadeScreens[1].code, kScreenTurn);
    EXPECT_EQ(gMadeScreens[2].code, kScreenTurn);
    EXPECT_TRUE(gMadeScreens[2].released && gMadeScreens[2].deleted);
    EXPECT_EQ(gCurrentScreen, nullptr);
    EXPECT_NE(gSequenceHost, nullptr) << "the host stays until the sequence is run to its end";

    RunScreenSequence();
    EXPECT_EQ(gSequenceHost, nullptr);
    EXPECT_EQ(GetSequenceHost(), nullptr);
    EXPECT_FALSE(WsIsVisible(hostHandle));
    StepFor(50);
    EXPECT_FALSE(WsIsWindow(hostHandle)) << "the closed host is deleted at the next tick";
}

TEST_F(ScreenSequencerTest, AnEmptyListOpensTheHostAndRunningItClosesItAtOnce)
{
    const int32_t codes[] = {kScreenListEnd};
    StartScreenSequence(codes);
    ASSERT_NE(gSequenceHost, nullptr);
    EXPECT_EQ(gCurrentScreen, nullptr);
    const uint32_t start = WsTime();
    RunScreenSequence();
    EXPECT_EQ(gSequenceHost, nullptr);
    EXPECT_LT(WsTime() - start, 10u);
}

// In host coordinates the visible screen starts at (5, 5): a screen smaller than the display both ways is centred
// on it, one as wide or as high as the display (or larger) is put at its top-left corner.
TEST_F(ScreenSequencerTest, SmallScreensAreCentredAndLargeOnesPutAtTheTopLeft)
{
    SetScreenFactory(kScreenTurn, &MakeTest<kScreenTurn>);
    const int w = WsScreenWidth(), h = WsScreenHeight();
    const struct {
        zRect size;
        zPoint at;
    } cases[] = {
        {zRect(0, 0, 200, 100), zPoint(5 + (w - 200) / 2, 5 + (h - 100) / 2)},
        {zRect(0, 0, w - 2, h - 2), zPoint(6, 6)},
        {zRect(0, 0, w, 100), zPoint(5, 5)},
        {zRect(0, 0, 100, h + 40), zPoint(5, 5)},
    };
    for (const auto& c : cases) {
        gTestScreenSize = c.size;
        const int32_t codes[] = {kScreenTurn, kScreenListEnd};
        StartScreenSequence(codes);
        const zRect f = gCurrentScreen->FrameRect();
        EXPECT_EQ(zPoint(f.mLeft, f.mTop), c.at) << c.size.Width() << " x " << c.size.Height();
        EXPECT_EQ(f.Width(), c.size.Width());
        EndScreenWait();
        AdvanceScreenSequence();
        RunScreenSequence();
    }
}

// Keys and clicks made before a screen appears are dropped when it shows: they do not end it.
TEST_F(ScreenSequencerTest, InputQueuedDuringTheChangeOfScreensDoesNotEndTheNewOne)
{
    SetScreenFactory(kScreenTurn, &MakeTest<kScreenTurn>);
    gTestScreenTimer = 1000;
    const int32_t codes[] = {kScreenTurn, kScreenTurn, kScreenListEnd};
    StartScreenSequence(codes);
    TimedWait();
    // Input arrives while the first screen is going.
    WsInputKey(13, true);
    WsInputKey(13, false);
    const GdiPoint at = ScreenOf(gSequenceHost, 400, 300);
    WsInputMouseMove(at.x, at.y);
    WsInputMouseButton(0, true);
    WsInputMouseButton(0, false);
    AdvanceScreenSequence();
    EXPECT_GE(TimedWait(), 1000u) << "only the new screen's timer ended it";
    AdvanceScreenSequence();
    RunScreenSequence();
}

TEST_F(ScreenSequencerTest, TheTitleShowsTheSplashAndTheVersionInItsBottomRightCorner)
{
    uint32_t before = TitleFramesDrawn();
    static int hookCalls = 0;
    hookCalls = 0;
    SetTitlePaintedHook([] { ++hookCalls; });
    const int32_t codes[] = {kScreenTitle, kScreenListEnd};
    StartScreenSequence(codes);
    auto* title = dynamic_cast<TitleScreen*>(gCurrentScreen);
    ASSERT_NE(title, nullptr);
    StepFor(30);
    EXPECT_GT(TitleFramesDrawn(), before);
    EXPECT_GE(hookCalls, 1);
    EXPECT_EQ(title->GetFrame(), zRect(0, 0, 640, 480));
    const zRect f = title->FrameRect();
    EXPECT_EQ(zPoint(f.mLeft, f.mTop), zPoint(5 + (WsScreenWidth() - 640) / 2, 5 + (WsScreenHeight() - 480) / 2));
    ASSERT_NE(title->VersionText(), nullptr);
    EXPECT_STREQ(title->VersionText()->GetText(), "Version 1.2");
    EXPECT_EQ(title->VersionText()->GetFrame(), zRect(590, 460, 640, 480));
    EXPECT_TRUE(title->VersionText()->GetFormat().foreColor.IsEqual(zColor(143, 91, 31)));
    EXPECT_NE(title->ScreenPalette(), nullptr);
    // The splash's own colours are on the screen: its yellow lettering near the top.
    int yellow = 0;
    for (int y = 40; y < 140; y += 2)
        for (int x = 120; x < 520; x += 2) {
            const GdiPoint p = WsClientToScreen(title->NativePeer()->Handle(), {x, y});
            const GdiRgb c = headless->ScreenColor(p.x, p.y);
            if (c.r > 200 && c.g > 160 && c.b < 110) ++yellow;
        }
    EXPECT_GT(yellow, 100);
    SaveScreen("title-screen");
    EndScreenWait();
    AdvanceScreenSequence();
    RunScreenSequence();
}

// Each step shows the next frame; steps past the last keep showing it. The frames differ on the screen.
TEST_F(ScreenSequencerTest, TheLoadingAnimationAdvancesOneFrameAStepAndStopsOnTheLast)
{
    const int32_t codes[] = {kScreenLoading, kScreenListEnd};
    StartScreenSequence(codes);
    ASSERT_NE(gLoadingScreen, nullptr);
    EXPECT_EQ(gLoadingScreen, gCurrentScreen);
    EXPECT_EQ(gLoadingScreen->FrameIndex(), 0);
    EXPECT_EQ(gLoadingScreen->GetFrame(), zRect(0, 0, 640, 480));
    auto progressPixels = [&] {
        // The bar's fill colour along its row.
        int filled = 0;
        for (int x = 170; x < 470; ++x) {
            const GdiPoint p = WsClientToScreen(gLoadingScreen->NativePeer()->Handle(), {x, 272});
            const GdiRgb c = headless->ScreenColor(p.x, p.y);
            if (c.r > 180 && c.g > 130 && c.g < 210 && c.b < 90) ++filled;
        }
        return filled;
    };
    std::vector<int16_t> frames;
    std::vector<int> bars{progressPixels()};
    for (int i = 0; i < 25; ++i) {
        StepLoadingScreen();
        frames.push_back(gLoadingScreen->FrameIndex());
        bars.push_back(progressPixels());
        if (i == 9) SaveScreen("loading-screen");
    }
    std::vector<int16_t> expected;
    for (int16_t i = 1; i <= 19; ++i) expected.push_back(i);
    expected.resize(25, 19);
    EXPECT_EQ(frames, expected);
    for (size_t i = 1; i < 20; ++i) EXPECT_GT(bars[i], bars[i - 1]) << "frame " << i + 1 << " is drawn";
    EXPECT_EQ(bars[25], bars[19]);
    RunScreenSequence();
    EXPECT_EQ(gLoadingScreen, nullptr) << "the deleted screen is forgotten";
    StepLoadingScreen();   // nothing to step now, and no harm done
}

// The intro: the title until it ends, then the loading screen while the application's data load runs and steps
// it, then the end of the sequence; the backdrop learns that the intro is over.
TEST_F(ScreenSequencerTest, TheIntroRunsTheDataLoadWhileTheLoadingScreenShows)
{
    static std::vector<std::string> seen;
    seen.clear();
    SetIntroLoadRoutine([] {
        seen.push_back(dynamic_cast<LoadingScreen*>(gCurrentScreen) != nullptr ? "loading" : "other");
        for (int i = 0; i < 8; ++i) StepLoadingScreen();
        seen.push_back("frame " + std::to_string(gLoadingScreen->FrameIndex()));
    });
    auto* backdrop = new BackdropWindow();
    const uint32_t start = WsTime();
    headless->At(500, [&] {
        const GdiPoint p = ScreenOf(gSequenceHost, 400, 300);
        headless->Click(p.x, p.y);
    });
    PlayIntroSequence(true);
    EXPECT_EQ(seen, (std::vector<std::string>{"loading", "frame 8"}));
    EXPECT_LT(WsTime() - start, 2000u) << "the title ended by the press, the loading screen by its timer";
    EXPECT_EQ(gSequenceHost, nullptr);
    EXPECT_EQ(gIntroDone, 1);
    EXPECT_TRUE(backdrop->IsTiling());
    EXPECT_TRUE(backdrop->IsRestacking());
    delete backdrop;
}

// Missing art is reported as the missing file, the sequence is over and the host gone.
TEST_F(ScreenSequencerTest, MissingScreenArtIsReportedAsTheMissingFile)
{
    TempDir empty;
    SetScreenArtFolder(FolderAt(empty.Path()));
    for (const auto& [code, file] : {std::pair{kScreenTitle, "splash.dat"}, std::pair{kScreenLoading, "frames.dat"}}) {
        SCOPED_TRACE(file);
        const int32_t codes[] = {code, kScreenListEnd};
        std::string raised;
        try {
            StartScreenSequence(codes);
        } catch (const zException& e) {
            raised = FatalErrorText(e);
        }
        EXPECT_EQ(raised, std::string("File Not Found: '") + file + "' (exFileError)");
        EXPECT_EQ(gSequenceHost, nullptr);
        EXPECT_EQ(gCurrentScreen, nullptr);
        EXPECT_EQ(gLoadingScreen, nullptr);
    }
}

// Before the application names the Art folder the screens find it as the start-up does: here on the disc.
TEST_F(ScreenSequencerTest, WithoutANamedFolderTheArtIsFoundWhereTheStartUpLooks)
{
    TempDir home;
    const std::string oldHome = sysProgramFolder();
    sysSetProgramFolder(home.Path());
    SetDiscFolder(ORRINDEL_DEMO_DIR);
    ForgetScreenArtFolder();
    const int32_t codes[] = {kScreenTitle, kScreenLoading, kScreenListEnd};
    std::string raised;
    try {
        StartScreenSequence(codes);
        EndScreenWait();
        AdvanceScreenSequence();
        EXPECT_NE(gLoadingScreen, nullptr);
        RunScreenSequence();
    } catch (const zException& e) {
        raised = FatalErrorText(e);
    }
    EXPECT_EQ(raised, "");
    SetDiscFolder("");
    sysClearDriveFolder('D');
    sysSetProgramFolder(oldHome);
}

TEST_F(ScreenSequencerTest, TheScenarioMapAndResultScreensShowTheirPictures)
{
    EXPECT_STREQ(ScenarioMapPictureName(7).GetText(), "mp07");
    EXPECT_STREQ(ScenarioMapPictureName(38).GetText(), "mp38");
    const struct {
        uint32_t level;
        const char* name;
    } results[] = {{0, "decisive"}, {1, "marginal"}, {2, "defeat"}, {3, "vanilla"}, {4, "defeat"}, {255, "defeat"}};
    for (const auto& r : results) EXPECT_STREQ(ResultPictureName(r.level), r.name) << r.level;

    scenarioFileNumber = 7;
    resultLevel = 3;
    sideTheme = 0;
    const int32_t codes[] = {kScreenScenarioMap, kScreenResult, kScreenListEnd};
    StartScreenSequence(codes);
    ASSERT_NE(dynamic_cast<ScenarioMapScreen*>(gCurrentScreen), nullptr);
    EXPECT_EQ(sideTheme, 1u) << "showing the map sets the art side back";
    EXPECT_FALSE(gCurrentScreen->ScreenTimer().IsRunning());
    EXPECT_NE(gCurrentScreen->ScreenPalette(), nullptr);
    SaveScreen("scenario-map-screen");
    ClickScreen(5000);
    EXPECT_GE(TimedWait(), 5000u) << "it waits for the player";
    AdvanceScreenSequence();
    ASSERT_NE(dynamic_cast<ResultScreen*>(gCurrentScreen), nullptr);
    SaveScreen("result-screen");
    headless->KeyDown(13, 3000);
    EXPECT_GE(TimedWait(), 3000u);
    AdvanceScreenSequence();
    RunScreenSequence();
}

// The fixed sequences of play, with stand-in screens for every code (each ends by its timer): the lists they run,
// the main window hidden while they run, and what follows them.
class FixedSequenceTest : public ScreenSequencerTest {
protected:
    void SetUp() override
    {
        ScreenSequencerTest::SetUp();
        gTestScreenTimer = 100;
        for (int32_t code : {1, 2, 3, 4, 8, 9}) mOldFactories.push_back(SetScreenFactory(code, Factory(code)));
        main = new CountingWindow(zRect(20, 20, 700, 500));
        main->Open();
        main->Show();
        sMain = main;
        SetSequenceMainWindowRoutine([]() -> zWindow* { return sMain; });
        sMovies.clear();
        SetSelectMovieRoutine([](int32_t n) {
            sMovies.push_back(n);
            return n == 7;
        });
        // Each screen notes whether the main window was visible while it showed.
        campaignGame = 0;
        alternateLayout = 0;
        sideTheme = 2;
    }
    void TearDown() override
    {
        size_t i = 0;
        for (int32_t code : {1, 2, 3, 4, 8, 9}) SetScreenFactory(code, mOldFactories[i++]);
        SetSequenceMainWindowRoutine(nullptr);
        SetSelectMovieRoutine(nullptr);
        SetBattlefieldRedrawRoutine(nullptr);
        sMain = nullptr;
        campaignGame = 0;
        scenarioStartPending = 0;
        ScreenSequencerTest::TearDown();
    }
    static ScreenFactory Factory(int32_t code)
    {
        switch (code) {
        case 1: return &MakeTest<1>;
        case 2: return &MakeTest<2>;
        case 3: return &MakeTest<3>;
        case 4: return &MakeTest<4>;
        case 8: return &MakeTest<8>;
        default: return &MakeTest<9>;
        }
    }
    static std::vector<int32_t> CodesMade()
    {
        std::vector<int32_t> codes;
        for (const Made& m : gMadeScreens) codes.push_back(m.code);
        return codes;
    }

    CountingWindow* main = nullptr;
    std::vector<ScreenFactory> mOldFactories;
    static inline zWindow* sMain = nullptr;
    static inline std::vector<int32_t> sMovies;
};

TEST_F(FixedSequenceTest, TheScenarioStartShowsBriefingMovieMapAndTurnAndLeavesTheMainWindowHidden)
{
    const struct {
        bool campaign;
        uint8_t scenario;
        std::vector<int32_t> codes;
    } cases[] = {
        {true, 7, {4, 8, 1, 2}},
        {true, 3, {4, 1, 2}},
        {false, 7, {8, 1, 2}},
        {false, 3, {1, 2}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.campaign ? "campaign" : "single scenario") + " " + std::to_string(c.scenario));
        gMadeScreens.clear();
        sMovies.clear();
        main->Show();
        campaignGame = c.campaign ? 1 : 0;
        scenarioFileNumber = c.scenario;
        scenarioStartPending = 0;
        PlayScenarioStartSequence();
        EXPECT_EQ(CodesMade(), c.codes);
        EXPECT_EQ(sMovies, std::vector<int32_t>{c.scenario}) << "the scenario's own movie is asked for";
        EXPECT_EQ(scenarioStartPending, 1) << "left for the turn screen";
        EXPECT_FALSE(main->IsVisible()) << "the scenario start shows it again itself";
        EXPECT_EQ(gSequenceHost, nullptr);
    }
}

TEST_F(FixedSequenceTest, TheTurnSequenceHidesTheMainWindowAndShowsItAgainOverAFreshBattlefield)
{
    static int redraws = 0;
    redraws = 0;
    SetBattlefieldRedrawRoutine([] { ++redraws; });
    static bool hiddenDuring = false;
    headless->At(50, [this] { hiddenDuring = gSequenceHost != nullptr && !main->IsVisible(); });
    for (const bool refresh : {false, true}) {
        SCOPED_TRACE(refresh ? "with the layout refreshed" : "layout kept");
        gMadeScreens.clear();
        hiddenDuring = false;
        headless->At(50, [this] { hiddenDuring = gSequenceHost != nullptr && !main->IsVisible(); });
        sideTheme = 2;
        const uint8_t layout = alternateLayout;
        PlayTurnSequence(refresh);
        EXPECT_EQ(CodesMade(), std::vector<int32_t>{2});
        EXPECT_TRUE(hiddenDuring);
        EXPECT_TRUE(main->IsVisible());
        EXPECT_EQ(alternateLayout, refresh ? 1 - layout : layout);
        EXPECT_EQ(sideTheme, refresh ? 1u : 2u);
    }
    EXPECT_EQ(redraws, 2);
}

// The engine's result screens come as bytes; the list is the sequencer's own copy.
TEST_F(FixedSequenceTest, AListOfByteCodesRunsAsTheSameListOfCodes)
{
    {
        const uint8_t bytes[] = {kScreenResult, kScreenBriefing, kScreenMovie, kScreenListEnd};
        StartScreenSequenceFromBytes(bytes);
    }
    RunScreenSequence();
    EXPECT_EQ(CodesMade(), (std::vector<int32_t>{9, 4, 8}));
    gMadeScreens.clear();
    std::vector<uint8_t> tooLong(40, kScreenTurn);
    tooLong.push_back(kScreenListEnd);
    StartScreenSequenceFromBytes(tooLong.data());
    RunScreenSequence();
    EXPECT_EQ(gMadeScreens.size(), 31u);
}

TEST_F(FixedSequenceTest, ABriefingNowShowsTheBriefingAndTheMainWindowAfterIt)
{
    PlayBriefingNow();
    EXPECT_EQ(CodesMade(), std::vector<int32_t>{4});
    EXPECT_TRUE(main->IsVisible());
}

// The campaign map is shown again after it ends for as long as Alt is held when it starts.
TEST_F(FixedSequenceTest, HoldingAltRepeatsTheCampaignMap)
{
    const int32_t codes[] = {kScreenCampaignMap, kScreenTurn, kScreenListEnd};
    WsInputKey(WsKey::Alt, true);
    // Let go while the third campaign map is made: it is still shown, but not again.
    gOnMade = [] {
        if (gMadeScreens.size() == 3) WsInputKey(WsKey::Alt, false);
    };
    StartScreenSequence(codes);
    RunScreenSequence();
    gOnMade = nullptr;
    EXPECT_EQ(CodesMade(), (std::vector<int32_t>{3, 3, 3, 2}));
}

TEST_F(FixedSequenceTest, TheIntroAsksForItsMovieOnlyWhenItMayPlayIt)
{
    SetSelectMovieRoutine([](int32_t n) {
        sMovies.push_back(n);
        return true;
    });
    for (const bool withMovie : {false, true}) {
        gMadeScreens.clear();
        sMovies.clear();
        headless->At(300, [] { EndScreenWait(); });
        PlayIntroSequence(withMovie);
        EXPECT_EQ(CodesMade(), withMovie ? std::vector<int32_t>{8} : std::vector<int32_t>{});
        EXPECT_EQ(sMovies, withMovie ? std::vector<int32_t>{86} : std::vector<int32_t>{});
    }
}

}  // namespace
