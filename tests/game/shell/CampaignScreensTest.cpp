// The campaign's screens on the headless window system with the demo data: the campaign map with its flags and
// growing arrows (and the paths the arrows follow), the briefing with its texts and chained narrations (and
// briefing files that are missing, short or garbage), and the movie screen with its Repeat and Next buttons; and
// each allocation of the presentation screens failing.
// Each screen runs in the sequencer as the program runs it; a screenshot of each is kept.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/Movie.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/WaveSound.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zSprite.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/BriefingFile.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/ArrowAnimation.h"
#include "game/shell/ArrowPath.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/BriefingScreen.h"
#include "game/shell/CampaignMapScreen.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/SequenceHostWindow.h"
#include "game/shell/TitleScreen.h"
#include "game/windows/ScreenCaption.h"
#include "game/windows/TurnPane.h"
#include "game/windows/ScreenWait.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/windows/DialogAnswers.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/TempDir.h"
#include "tests/framework/ui/TestSounds.h"
#include "FailingAllocations.h"

namespace {

std::string Bytes(const std::vector<uint8_t>& bytes)
{
    return std::string(bytes.begin(), bytes.end());
}

std::string PieceText(const zTextShape* panel, uint8_t i)
{
    const zString* piece = panel->GetPiece(i);
    return piece != nullptr ? std::string(piece->GetText()) : std::string("<none>");
}

class CampaignScreensTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        ASSERT_TRUE(aimGameFileAt(mData, kDemo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(mScenarios, kDemo + "/Shared/Scenario/x"));
        setEngineDataFolders(&mData.GetFileSpec(), &mScenarios.GetFileSpec());
        openScenarioDatabases();
        mTileArtFile = std::make_unique<zFile>(zString("TileArt.dat"));
        mTileArt = std::make_unique<zResourceFile>(*mTileArtFile);
        gTileArtResources = mTileArt.get();
        loadUnitAndFlagSheets();
        // The buttons' press and release sounds.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, kDemo + "/Shared/Data/Sounds.dat"));
        buttonSounds.Install(std::move(soundFile));
        SetBriefingFolder(FolderAt(mBriefings.Path()));
        SetMovieFolder(FolderAt(kDemo + "/Win/Movies"));
        mVoice = FolderAt(kDemo + "/Win/Voice");
        zSound::SetFolder(&mVoice);
        ResetWaveAudioState();
        briefingTextQueue.Clear();
        briefingSoundQueue.Clear();
        campaignDateText.Clear();
        scenarioNumber = 1;
        SeedArrowRandom(1);
    }
    void TearDown() override
    {
        if (gSequenceHost != nullptr) AbandonScreenSequence();
        delete gMovieFile;
        gMovieFile = nullptr;
        zSound::SetFolder(nullptr);
        ForgetScreenArtFolder();
        releaseUnitAndFlagSheets();
        gTileArtResources = nullptr;
        mTileArt.reset();
        mTileArtFile.reset();
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        gScreenWaitFlag = 0;
        DemoArtTest::TearDown();
        buttonSounds.Remove();
    }
    // WaitForScreen with a limit: answers the virtual time it took, or -1 when the screen did not end by then (it
    // is then ended by the test).
    int64_t TimedWait(uint32_t limit)
    {
        const uint32_t start = WsTime();
        auto ended = std::make_shared<bool>(false);
        auto cut = std::make_shared<bool>(false);
        headless->At(limit, [ended, cut] {
            if (!*ended) {
                *cut = true;
                EndScreenWait();
                WsPostMessage(0, WsMsg::Null, 0, 0);
            }
        });
        WaitForScreen();
        *ended = true;
        return *cut ? -1 : int64_t(WsTime() - start);
    }
    void Finish()
    {
        AdvanceScreenSequence();
        RunScreenSequence();
        EXPECT_EQ(gSequenceHost, nullptr);
    }
    // Enter ends the current screen, and the list is run to its end.
    void EndByEnter()
    {
        headless->KeyDown(13, 50);
        headless->KeyUp(13, 70);
        EXPECT_GE(TimedWait(5000), 0);
        Finish();
    }
    GdiPoint ScreenPoint(int x, int y) { return ScreenOf(gCurrentScreen, x, y); }
    void WriteBriefing(uint16_t id, const std::string& bytes)
    {
        mBriefings.Write(BriefingFileName(id).GetText(), bytes);
    }

    zFile mData, mScenarios;
    std::unique_ptr<zFile> mTileArtFile;
    std::unique_ptr<zResourceFile> mTileArt;
    TestSounds buttonSounds;
    TempDir mBriefings;
    zFileSpec mVoice;
};

// ---- running out of memory ----

// Memory for one kind of object a screen makes (its host window, the screen itself, its pictures, palettes, fonts,
// texts, records and arrows) runs out: making the screen raises "exNilPtr", the failure the out-of-memory guard
// answers, and leaves no sequence behind. Parts of the framework that can do without an object of the same size
// may meet the failure first; the screen's own allocation still fails after them.
TEST_F(CampaignScreensTest, MemoryRunningOutForAnyPartOfAScreenRaisesTheOutOfMemoryFailure)
{
    SetScreenArtFolder(FolderAt(kDemo + "/Shared/Art"));
    const struct {
        int32_t code;
        const char* what;
        size_t size;
    } cases[] = {
        {kScreenTitle, "host window", sizeof(SequenceHostWindow)},
        {kScreenTitle, "screen", sizeof(TitleScreen)},
        {kScreenTitle, "sprite", sizeof(zSprite)},
        {kScreenTitle, "palette", sizeof(zPalette)},
        {kScreenTitle, "font", sizeof(zFont)},
        {kScreenTitle, "text", sizeof(zStyledText)},
        {kScreenTitle, "art file", sizeof(zFile)},
        {kScreenTitle, "art resources", sizeof(zResourceFile)},
        {kScreenLoading, "screen", sizeof(LoadingScreen)},
        {kScreenLoading, "frame", sizeof(zSprite)},
        {kScreenTurn, "screen", sizeof(TurnPane)},
        {kScreenTurn, "caption", sizeof(ScreenCaption)},
        {kScreenTurn, "background", sizeof(zPicture)},
        {kScreenTurn, "font", sizeof(zFont)},
        {kScreenTurn, "line", sizeof(zStyledText)},
        {kScreenCampaignMap, "screen", sizeof(CampaignMapScreen)},
        {kScreenCampaignMap, "arrow record", sizeof(ArrowRecord)},
        {kScreenCampaignMap, "flag record", sizeof(FlagRecord)},
        {kScreenCampaignMap, "arrow", sizeof(ArrowAnimation)},
        {kScreenBriefing, "screen", sizeof(BriefingScreen)},
        {kScreenBriefing, "text panel", sizeof(zTextShape)},
        {kScreenBriefing, "font", sizeof(zFont)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.code) + " " + c.what);
        const int32_t codes[] = {c.code, kScreenListEnd};
        FailNothrowAllocationsOfSize(c.size);
        std::string raised = "nothing";
        try {
            StartScreenSequence(codes);
        } catch (const zException& e) {
            raised = e.GetText();
        } catch (const std::bad_alloc&) {
            raised = "std::bad_alloc";
        }
        const int32_t failed = NothrowAllocationsFailed();
        FailNothrowAllocationsOfSize(0);
        EXPECT_EQ(raised, "exNilPtr");
        EXPECT_GE(failed, 1);
        EXPECT_EQ(gSequenceHost, nullptr);
        if (gSequenceHost != nullptr) AbandonScreenSequence();
    }
    // With memory enough, each is made.
    for (int32_t code : {kScreenTitle, kScreenLoading, kScreenTurn, kScreenCampaignMap, kScreenBriefing}) {
        const int32_t codes[] = {code, kScreenListEnd};
        StartScreenSequence(codes);
        EXPECT_NE(gCurrentScreen, nullptr) << code;
        AbandonScreenSequence();
    }
}

// ---- the arrows' paths ----

TEST(ArrowPath, KnotsSplinesAndWanderingPathsHaveTheirShape)
{
    double knots[8] = {};
    OpenUniformKnots(knots, 3, 4);
    EXPECT_EQ(std::vector<double>(knots, knots + 8), (std::vector<double>{0, 0, 0, 0, 1, 1, 1, 1}));

    // A spline through three points starts at the first, ends at the last, and leaves the caller's points alone.
    zPoint control[3] = {{10, 10}, {60, 90}, {200, 30}};
    zPoint path[kArrowPathCapacity];
    BuildBSplinePath(path, 20, control, 3);
    EXPECT_EQ(path[0], zPoint(10, 10));
    EXPECT_EQ(path[19], zPoint(200, 30));
    EXPECT_EQ(control[2], zPoint(200, 30));
    EXPECT_EQ(control[1], zPoint(60, 90));

    const struct {
        int32_t steps, count;
    } wiggles[] = {{3, 47}, {20, 302}};
    for (const auto& w : wiggles) {
        int32_t count = 0;
        BuildWigglyPath(path, count, zPoint(100, 100), zPoint(300, 180), w.steps);
        EXPECT_EQ(count, w.count);
        EXPECT_EQ(path[0], zPoint(100, 100));
        EXPECT_EQ(path[count - 1], zPoint(300, 180));
    }
}

TEST(ArrowPath, RandomValuesStayBetweenTheirBoundsInEitherOrder)
{
    SeedArrowRandom(7);
    const struct {
        int32_t lo, hi;
    } ranges[] = {{0, 10}, {-50, 200}, {100, 5000}, {0, 100000}, {300, 20}, {5, 5}};
    for (const auto& r : ranges) {
        for (int i = 0; i < 500; ++i) {
            const int32_t v = RandomBetween(r.lo, r.hi);
            EXPECT_GE(v, std::min(r.lo, r.hi));
            EXPECT_LE(v, std::max(r.lo, r.hi));
        }
    }
}

TEST(ArrowPath, TheHeadPointsBackFromTheTipAcrossTheLastSegment)
{
    zPoint h1, h2;
    // (-10, 4) and (-10, -4) turned, each coordinate rounded by adding 0.5 and cutting toward zero.
    ASSERT_TRUE(ComputeArrowHead(zPoint(0, 0), zPoint(20, 0), h1, h2));
    EXPECT_EQ(h1, zPoint(-9, 4));
    EXPECT_EQ(h2, zPoint(-9, -3));
    ASSERT_TRUE(ComputeArrowHead(zPoint(5, 5), zPoint(5, 25), h1, h2));   // pointing down
    EXPECT_EQ(h1, zPoint(-3, -9));
    EXPECT_EQ(h2, zPoint(4, -9));
    h1 = zPoint(1, 2);
    EXPECT_FALSE(ComputeArrowHead(zPoint(3, 3), zPoint(3, 3), h1, h2));
    EXPECT_EQ(h1, zPoint(1, 2)) << "no length: the head is left as it was";
}

// The arrows step on a window of their own (they draw into the focused port).
class ArrowAnimationTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        window = new CountingWindow(zRect(0, 0, 400, 400));
        window->Open();
        window->Show();
    }
    // Steps until the arrow is finished; answers the steps taken (fails past the limit).
    int Run(ArrowAnimation& arrow, int limit = 5000)
    {
        zPortFocus focus(window);
        int steps = 0;
        while (!arrow.IsFinished() && steps < limit) {
            arrow.Step();
            ++steps;
        }
        EXPECT_TRUE(arrow.IsFinished()) << "the arrow never finished";
        return steps;
    }
    CountingWindow* window = nullptr;
};

TEST_F(ArrowAnimationTest, ThePathFollowsTheMiddleAndEndOfTheRecord)
{
    const struct {
        const char* what;
        zPoint start, middle, end;
        int32_t count;
        zPoint last;
    } cases[] = {
        {"three points: a spline of 20", {20, 20}, {150, 200}, {300, 60}, 20, {300, 60}},
        {"middle at the start: straight", {20, 20}, {20, 20}, {300, 60}, 2, {300, 60}},
        {"middle at the end: straight", {20, 20}, {300, 60}, {300, 60}, 2, {300, 60}},
        {"no end: a wander of 3 steps to the middle", {20, 20}, {250, 300}, {0, 0}, 47, {250, 300}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArrowAnimation arrow(c.start, c.middle, c.end);
        EXPECT_EQ(arrow.PathCount(), c.count);
        EXPECT_EQ(arrow.PathPoint(0), c.start);
        EXPECT_EQ(arrow.PathPoint(arrow.PathCount() - 1), c.last);
        EXPECT_EQ(arrow.GetPenWidth(), 4);
        Run(arrow);
        EXPECT_EQ(arrow.Position(), c.last) << "the arrow ends at its tip";
        EXPECT_EQ(arrow.GetPenWidth(), 3) << "the head is drawn with the thinner pen";
    }
}

// One pixel per step along the major axis: a vertical line moves in y only, a slope of exactly 2 in x.
TEST_F(ArrowAnimationTest, EachStepAdvancesOnePixelAlongTheSegmentsMajorAxis)
{
    const struct {
        const char* what;
        zPoint end;
        bool alongX;
    } cases[] = {{"vertical", {40, 140}, false}, {"slope 2", {100, 140}, true}, {"steep", {60, 300}, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ArrowAnimation arrow(zPoint(40, 20), zPoint(40, 20), c.end);
        zPortFocus focus(window);
        zPoint before = arrow.Position();
        int steps = 0;
        while (!arrow.IsFinished()) {
            arrow.Step();
            if (arrow.IsFinished()) break;
            const zPoint now = arrow.Position();
            if (c.alongX) {
                EXPECT_EQ(std::abs(now.mX - before.mX), 1);
            } else {
                EXPECT_EQ(std::abs(now.mY - before.mY), 1);
            }
            if (c.end.mX == 40) {
                EXPECT_EQ(now.mX, 40);
            }
            before = now;
            ASSERT_LT(++steps, 1000);
        }
        EXPECT_EQ(arrow.Position(), c.end);
    }
}

// A wander whose start and middle are one point has nowhere to go: all its segments have no length. The arrow must
// still finish (and not walk away from the path).
TEST_F(ArrowAnimationTest, SegmentsWithoutLengthArePassedOver)
{
    ArrowAnimation arrow(zPoint(80, 80), zPoint(80, 80), zPoint(0, 0));
    EXPECT_EQ(arrow.PathCount(), 47);
    EXPECT_LE(Run(arrow), 2);
    EXPECT_EQ(arrow.Position(), zPoint(80, 80));
}

// ---- the campaign map ----

// The demo's "Poland" row: one flag of side 0 and up to three of the other side, one red arrow from side 0's flag
// to the first of the others. The arrow grows five pixels a step; when it has its head the screen ends by itself
// five seconds later.
TEST_F(CampaignScreensTest, TheCampaignMapGrowsItsArrowsThenEndsFiveSecondsAfterTheLast)
{
    const int32_t codes[] = {kScreenCampaignMap, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<CampaignMapScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Flags(), nullptr);
    EXPECT_GE(screen->Flags()->count, 2);
    EXPECT_EQ(screen->Arrows()->count, 1);
    EXPECT_TRUE(screen->Arrows()->colors[0].IsEqual(zColor(200, 20, 20)));
    EXPECT_EQ(screen->StepPeriod(), CampaignMapScreen::kStepPeriod);
    const zPoint flagSize = GetFlagPictureSheet()->GetSize();
    EXPECT_EQ(screen->FlagRect(0).mLeft, screen->Flags()->positions[0].mX);
    EXPECT_EQ(screen->FlagRect(0).Width(), uint32_t(flagSize.mX - 1));
    const ArrowAnimation* arrow = screen->Arrow(0);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(screen->Arrow(1), nullptr);

    StepFor(400);
    EXPECT_FALSE(arrow->IsFinished()) << "a few steps in";
    EXPECT_NE(arrow->Position(), arrow->PathPoint(0));
    StepUntil([&] { return screen->AllArrowsFinished(); }, 200000);
    const uint32_t finished = WsTime();
    SaveScreen("campaign-map-poland");
    const int64_t took = TimedWait(20000);
    ASSERT_GE(took, 0) << "the screen ends by itself";
    EXPECT_NEAR(double(WsTime() - finished), 5000.0, 150.0);
    Finish();
}

TEST_F(CampaignScreensTest, TheCampaignMapWithoutRowsShowsNoFlagsOrArrowsAndAPressEndsIt)
{
    scenarioNumber = 0;   // no name: no rows
    const int32_t codes[] = {kScreenCampaignMap, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<CampaignMapScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Flags()->count, 0);
    EXPECT_EQ(screen->Arrows()->count, 0);
    const GdiPoint at = ScreenPoint(300, 200);
    headless->Click(at.x, at.y, 0, 1000);
    const int64_t took = TimedWait(20000);
    EXPECT_GE(took, 1000);
    EXPECT_LT(took, 1200) << "the press ends it before its timer";
    Finish();
}

TEST_F(CampaignScreensTest, ShiftHeldWhenTheCampaignMapStartsStepsFasterAndWanders)
{
    WsInputKey(WsKey::Shift, true);
    const int32_t codes[] = {kScreenCampaignMap, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<CampaignMapScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->StepPeriod(), CampaignMapScreen::kFastStepPeriod);
    ASSERT_NE(screen->Arrow(0), nullptr);
    EXPECT_EQ(screen->Arrow(0)->PathCount(), 302);
    WsInputKey(WsKey::Shift, false);
    headless->KeyDown(13, 200);
    headless->KeyUp(13, 220);
    EXPECT_GE(TimedWait(20000), 200);
    Finish();
}

// ---- the briefing ----

// The date line, then each queued file's lines: five blanks before the first, a blank after each and "\r" after the
// last. Files that are missing, short or garbage show the error box with their name and error and are passed
// over; the others still show. Leaving the screen empties the queues and the date.
TEST_F(CampaignScreensTest, TheBriefingShowsTheDateAndEveryReadableFileAndReportsTheOthers)
{
    WriteBriefing(1, Bytes(EncodeBriefingFile({"Take the bridges at dawn."})));
    WriteBriefing(2, Bytes(EncodeBriefingFile({"First line.", "Second line.", "Last line."})));
    std::string shortFile = Bytes(EncodeBriefingFile({"Only this one.", "Never written."}));
    shortFile.resize(4 + 200 + 50);
    WriteBriefing(3, shortFile);
    WriteBriefing(4, std::string("\xff\xff\xff\x7fgarbage", 11));
    WriteBriefing(5, std::string(4 + 200, 'A').replace(0, 4, std::string("\x01\0\0\0", 4)));   // no terminator
    SetCampaignDate("September 1, 1939");
    for (uint16_t id : {1, 9, 2, 3, 4, 5}) QueueBriefingText(id);
    for (int i = 0; i < 4; ++i) headless->ScriptMessageBoxAnswer(1);

    const int32_t codes[] = {kScreenBriefing, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<BriefingScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    const zTextShape* panel = screen->TextPanel();
    ASSERT_NE(panel, nullptr);
    const std::vector<std::string> expected = {
        "September 1, 1939\r",
        "     Take the bridges at dawn. \r",
        "     First line. ",
        "Second line. ",
        "Last line. \r",
        "     Only this one. ",
        "     " + std::string(200, 'A') + " \r",
    };
    ASSERT_EQ(panel->GetPieceCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // A piece holds at most 255 characters.
        EXPECT_EQ(PieceText(panel, uint8_t(i)), expected[i].substr(0, 255)) << i;
    }
    const auto& boxes = headless->MessageBoxes();
    ASSERT_EQ(boxes.size(), 3u);
    EXPECT_EQ(boxes[0].title, "Orrindel Error");
    EXPECT_EQ(boxes[0].text, "Error loading brief file: (BDB0009.BRF) (5)");
    EXPECT_EQ(boxes[1].text, "Error loading brief file: (BDB0003.BRF) (6)");
    EXPECT_EQ(boxes[2].text, "Error loading brief file: (BDB0004.BRF) (6)");
    EXPECT_EQ(briefingTextQueue.index, -1);
    EXPECT_TRUE(campaignDateText.IsEmpty());

    StepFor(300);
    SaveScreen("briefing-screen");
    EXPECT_EQ(TimedWait(30000), -1) << "no timer ends the briefing";
    EndByEnter();
}

// The panel holds 255 pieces: a long briefing fills it, and what does not fit is left out without an error.
TEST_F(CampaignScreensTest, ALongBriefingFillsThePanelAndTheRestIsLeftOut)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 300; ++i) lines.push_back("Line " + std::to_string(i));
    WriteBriefing(1, Bytes(EncodeBriefingFile(lines)));
    WriteBriefing(2, Bytes(EncodeBriefingFile({"Never shown."})));
    SetCampaignDate("June 22, 1941");
    QueueBriefingText(1);
    QueueBriefingText(2);
    const int32_t codes[] = {kScreenBriefing, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<BriefingScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    const zTextShape* panel = screen->TextPanel();
    ASSERT_EQ(panel->GetPieceCount(), 255);
    EXPECT_EQ(PieceText(panel, 1), "     Line 0 ");
    EXPECT_EQ(PieceText(panel, 254), "Line 253 ");
    EXPECT_TRUE(headless->MessageBoxes().empty());
    EndByEnter();
}

TEST_F(CampaignScreensTest, EnterEndsTheBriefingAndLeavingItEmptiesTheQueues)
{
    SetCampaignDate("");
    QueueBriefingSounds(1, 2);
    const int32_t codes[] = {kScreenBriefing, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<BriefingScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TextPanel()->GetPieceCount(), 0) << "no date, no ids: an empty panel";
    EXPECT_TRUE(headless->MessageBoxes().empty());
    headless->KeyDown(13, 500);
    headless->KeyUp(13, 520);
    const int64_t took = TimedWait(30000);
    EXPECT_GE(took, 500);
    EXPECT_LT(took, 700);
    Finish();
    EXPECT_EQ(briefingSoundQueue.index, -1);
    EXPECT_EQ(narrationIndex, -1);
}

// Narrations play one after the other as they end; a missing one is passed over without switching narration off.
TEST_F(CampaignScreensTest, NarrationsPlayInOrderAndAMissingOneIsPassedOver)
{
    QueueBriefingSounds(1, 176, 2);   // the demo has no narration past its last briefing, 175
    const int32_t codes[] = {kScreenBriefing, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<BriefingScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Narration(), nullptr);
    EXPECT_EQ(narrationIndex, 0);
    EXPECT_STREQ(screen->Narration()->GetName().GetText(), "Quor0001");
    // The narration heard at each step of the clock: the missing one lasts no time at all.
    std::vector<std::string> heard;
    std::vector<int16_t> indexes;
    const uint32_t started = WsTime();
    for (int i = 0; i < 3000 && narrationsFinished == 0; ++i) {
        if (screen->Narration() != nullptr &&
            (heard.empty() || heard.back() != screen->Narration()->GetName().GetText()))
            heard.push_back(screen->Narration()->GetName().GetText());
        if (indexes.empty() || indexes.back() != narrationIndex) indexes.push_back(narrationIndex);
        StepFor(10);
    }
    ASSERT_NE(narrationsFinished, 0) << "narrationIndex " << narrationIndex;
    EXPECT_EQ(heard.front(), "Quor0001");
    EXPECT_EQ(heard.back(), "Quor0002");
    EXPECT_EQ(indexes, (std::vector<int16_t>{0, 1, 2}));
    // The demo's narrations 1 and 2 last 2.0 and 2.4 seconds.
    EXPECT_GE(WsTime() - started, 4400u) << "each narration was heard to its end";
    EXPECT_LT(WsTime() - started, 4700u);
    EXPECT_EQ(narrationIndex, 2);
    EXPECT_EQ(GetWaveAudioState(), 1) << "a missing file does not switch narration off";
    EXPECT_EQ(TimedWait(5000), -1) << "the screen stays after the last narration";
    EndByEnter();
}

// ---- the movie ----

TEST_F(CampaignScreensTest, SelectMovieFindsTheFileOfItsNumber)
{
    const struct {
        int32_t number;
        bool found;
        const char* name;
    } cases[] = {{7, true, "007.MOV"}, {38, true, "006.MOV"}, {87, true, "087.MOV"}, {86, false, nullptr},
                 {55, false, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        EXPECT_EQ(SelectMovie(c.number), c.found);
        if (c.found) {
            ASSERT_NE(gMovieFile, nullptr);
            EXPECT_STREQ(gMovieFile->GetName().GetText(), c.name);
        } else {
            EXPECT_EQ(gMovieFile, nullptr);
        }
    }
}

// The movie plays in the frame; a click on it does nothing; Enter flashes Next and ends the screen.
TEST_F(CampaignScreensTest, TheMovieScreenPlaysAndEndsOnEnterNotOnAClick)
{
    ASSERT_TRUE(SelectMovie(1));
    const int32_t codes[] = {kScreenMovie, kScreenListEnd};
    StartScreenSequence(codes);
    EXPECT_EQ(gScreenWaitTicks, 3);
    auto* screen = dynamic_cast<MovieScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->Movie(), nullptr);
    const zRect& frame = const_cast<zMovie*>(screen->Movie())->GetFrame();
    EXPECT_EQ(frame.mLeft, 175);
    EXPECT_EQ(frame.mTop, 123);
    ASSERT_NE(screen->Button(MovieScreen::kNextButton), nullptr);
    EXPECT_EQ(screen->Button(MovieScreen::kNextButton)->FrameRect(), zRect(479, 407, 526, 428));

    const GdiPoint onMovie = ScreenPoint(200, 150);
    headless->Click(onMovie.x, onMovie.y, 0, 300);
    StepFor(1000);
    SaveScreen("movie-screen");
    EXPECT_EQ(TimedWait(2000), -1) << "a click does not end the movie screen";
    headless->KeyDown(13, 100);
    headless->KeyUp(13, 120);
    const int64_t took = TimedWait(10000);
    EXPECT_GE(took, 100);
    EXPECT_LT(took, 1000);
    EXPECT_FALSE(screen->IsShown());
    Finish();
    EXPECT_EQ(gMovieFile, nullptr) << "each movie screen plays the movie chosen just before it";
}

// Without a movie file the screen shows the frame and the two buttons; Repeat does nothing, Next ends it.
TEST_F(CampaignScreensTest, TheMovieScreenWithoutAMovieStillEndsByItsNextButton)
{
    EXPECT_FALSE(SelectMovie(55));
    const int32_t codes[] = {kScreenMovie, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<MovieScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Movie(), nullptr);
    const GdiPoint repeat = ScreenPoint(118 + 20, 407 + 10);
    headless->Click(repeat.x, repeat.y, 0, 100);
    EXPECT_EQ(TimedWait(1500), -1);
    const GdiPoint next = ScreenPoint(479 + 20, 407 + 10);
    headless->Click(next.x, next.y, 0, 100);
    const int64_t took = TimedWait(10000);
    EXPECT_GE(took, 100);
    Finish();
}

// A damaged movie that opens but cannot play (its header counts no frames): the player's error is told, the movie
// goes, and the screen ends by itself.
TEST_F(CampaignScreensTest, AMovieThatCannotPlayIsReportedAndEndsTheScreen)
{
    std::ifstream in(kDemo + "/Win/Movies/001.MOV", std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t header = bytes.find("avih");
    ASSERT_NE(header, std::string::npos);
    ASSERT_GT(bytes.size(), header + 8 + 20);
    std::memset(&bytes[header + 8 + 16], 0, 4);   // the main header's frame count
    TempDir movies;
    movies.Write("001.MOV", bytes);
    SetMovieFolder(FolderAt(movies.Path()));
    ASSERT_TRUE(SelectMovie(1));

    DialogAnswers answers(headless);
    answers.Answer("Error Playing Movie (292)", {DialogAnswers::Click("Ok", 300)});
    const int32_t codes[] = {kScreenMovie, kScreenListEnd};
    StartScreenSequence(codes);
    auto* screen = dynamic_cast<MovieScreen*>(gCurrentScreen);
    ASSERT_NE(screen, nullptr);
    const int64_t took = TimedWait(10000);
    EXPECT_GE(took, 300) << "the screen ends once the message is answered";
    EXPECT_EQ(answers.shown.size(), 1u);
    EXPECT_EQ(answers.Unanswered(), 0u);
    EXPECT_EQ(screen->Movie(), nullptr);
    EXPECT_FALSE(screen->IsShown());
    Finish();
}

}  // namespace
