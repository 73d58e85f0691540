// The game-progress block of saved games: its byte layout, the round trip, the
// order of the owners' sections, and refused blocks that leave the game as it was.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "platform/sys/Clock.h"
#include "tests/seams/RecordingSeams.h"
#include "tests/support/TempDir.h"

namespace {

// Every value the block carries, to compare before and after.
struct ProgressSnapshot {
    uint32_t resultLevel, sideTheme, gameKind, gameKindCopy;
    uint16_t scenarioStartCount, lastScenarioNumber, scenarioNumber;
    uint8_t alternateLayout, computerMoving, progressSpare, finishQuickly, startedAsEMail;
    uint32_t campaignStartTime, scenarioStartTime;

    static ProgressSnapshot Take()
    {
        // The values are matched to the members by position, so this order must follow the
        // declarations above; two swapped fields of the same width would compile without
        // complaint. The leading :: picks the globals, which the members of the same name hide.
        return {::resultLevel,        ::sideTheme,      ::gameKind,        ::gameKindCopy,
                ::scenarioStartCount, ::lastScenarioNumber, ::scenarioNumber, ::alternateLayout,
                ::computerMoving,     ::progressSpare,  ::finishQuickly,   ::startedAsEMail,
                ::campaignStartTime,  ::scenarioStartTime};
    }
    // A field added to the snapshot must be added here too, or a change in it goes unnoticed.
    bool operator==(const ProgressSnapshot& o) const
    {
        return resultLevel == o.resultLevel && sideTheme == o.sideTheme && gameKind == o.gameKind &&
               gameKindCopy == o.gameKindCopy && scenarioStartCount == o.scenarioStartCount &&
               lastScenarioNumber == o.lastScenarioNumber && scenarioNumber == o.scenarioNumber &&
               alternateLayout == o.alternateLayout && computerMoving == o.computerMoving &&
               progressSpare == o.progressSpare && finishQuickly == o.finishQuickly &&
               startedAsEMail == o.startedAsEMail && campaignStartTime == o.campaignStartTime &&
               scenarioStartTime == o.scenarioStartTime;
    }
};

// Gives each test cleared progress values, the demo data folder, open scenario databases and a
// temporary folder. Write and Read pass the block through a real file there, so the tests can
// compare or patch its bytes in between.
class ProgressBlockTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameProgress();
        zFile data;
        ASSERT_TRUE(aimGameFileAt(data, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/x"));
        // The x in the path only stands for a file name; what counts is the folder of the
        // resulting file spec. It must be set before the databases are opened from it.
        setEngineDataFolders(&data.GetFileSpec(), nullptr);
        openScenarioDatabases();
    }
    void TearDown() override
    {
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
    }

    // A game in progress: scenario 23 of campaign start 1, saved in the computer's turn.
    void SetGame()
    {
        // Most fields get a nonzero value, so a field left out of the block shows after a reset.
        // The two-byte count 0x0304 also shows the byte order.
        resultLevel = 1;
        sideTheme = 2;
        gameKind = 1;
        gameKindCopy = 1;
        scenarioStartCount = 0x0304;
        alternateLayout = 1;
        computerMoving = 1;
        progressSpare = 1;
        finishQuickly = 1;
        lastScenarioNumber = 0x0016;
        startedAsEMail = 1;
        scenarioNumber = 23;
        // The block does not carry this number: the 21 field bytes have no place for it, so a test
        // that reads must set it itself.
        scenarioFileNumber = 23;
        // The block stores elapsed time, not the start time. A start 0x01020304 ms ago is
        // therefore written as the bytes 04 03 02 01, whatever the clock says.
        campaignStartTime = SysClock::Now() - 0x01020304;
        scenarioStartTime = SysClock::Now() - 0x0A0B0C;
    }

    std::string Write()
    {
        EXPECT_EQ(writeGameFileAt(dir.File("block"), [](zFile& file) { writeProgressBlock(file); }), 0);
        return dir.Read("block");
    }
    void Read(const std::string& bytes, int32_t eMail = 0)
    {
        dir.Write("block", bytes);
        zFile file;
        // Stops only this helper on failure; the test that called it goes on.
        ASSERT_TRUE(aimGameFileAt(file, dir.File("block")));
        readWholeGameFile(file, [eMail](zFile& f) { readProgressBlock(f, eMail); });
    }

    // The exact elapsed bytes need a clock that stands still between SetGame and Write.
    VirtualClockScope clock;
    RecordingSeams seams;
    TempDir dir;
};

TEST_F(ProgressBlockTest, WritesTheFieldsInTheirByteLayoutThenTheOwnersSections)
{
    SetGame();
    const std::string bytes = Write();
    // The length is given explicitly because the text contains zero bytes, at which it would
    // otherwise end. In order: four one-byte values, the start count, five one-byte values from
    // the layout on, the previous scenario, the e-mail flag, and the two elapsed times, 21 bytes
    // together.
    const std::string expected("\x01\x02\x01\x01\x04\x03\x01\x01\x01\x01\x16\x00\x01"
                               "\x04\x03\x02\x01"
                               "\x0C\x0B\x0A\x00",
                               kProgressFieldBytes);
    // The recording owners add no bytes of their own, so the file holds the fields alone; the log
    // shows the order of the owners' calls.
    EXPECT_EQ(bytes, expected);
    EXPECT_EQ(seams.log.calls,
              (std::vector<std::string>{"Shell.WriteWindowPlacements", "Shell.WriteMainWindowState",
                                        "Windows.NewEquipmentWriteCounters", "Records.WriteAssignedDossiers",
                                        "Windows.DeploymentWriteState"}));
}

TEST_F(ProgressBlockTest, ReadsBackWhatWasWritten)
{
    SetGame();
    const std::string bytes = Write();
    ProgressSnapshot saved = ProgressSnapshot::Take();

    // Clears the values first, so that those found afterwards must come from the block.
    resetGameProgress();
    sideTheme = 2;   // the art side does not change: no announcement
    scenarioFileNumber = 23;
    statusPaneDisplayFlag = 1;
    // Five seconds pass between saving and loading. The loaded start time is the present time less
    // the stored elapsed time, so it ends up 5000 later than the saved one.
    SysClock::Advance(5000);
    seams.log.Clear();
    Read(bytes);

    const ProgressSnapshot loaded = ProgressSnapshot::Take();
    // Elapsed times carry over: the start times move with the clock.
    saved.campaignStartTime += 5000;
    saved.scenarioStartTime += 5000;
    // The computer's turn is never restored: the loaded game takes input.
    saved.computerMoving = 0;
    // It was written as 1 but comes back cleared, together with the computer's turn.
    saved.finishQuickly = 0;
    EXPECT_TRUE(loaded == saved);
    // Cleared because this is not an e-mail game; the next test shows the other case.
    EXPECT_EQ(statusPaneDisplayFlag, 0);
    // Scenario 23, found through scenarioFileNumber.
    EXPECT_STREQ(scenarioRecord.GetKey(), "Barbarossa");
    EXPECT_EQ(seams.log.calls,
              (std::vector<std::string>{"Shell.ReadWindowPlacements", "Shell.ReadMainWindowState",
                                        "Shell.GetViewMode", "Windows.NewEquipmentReadCounters",
                                        "Records.ReadAssignedDossiers 0", "Shell.PrepareBattlefield 0",
                                        "Shell.UpdateButtonBar 0", "Windows.DeploymentReadState"}));
}

TEST_F(ProgressBlockTest, ChangedArtSideIsAnnouncedAndAReviewComesBack)
{
    SetGame();
    const std::string bytes = Write();
    // Differs from the 2 in the block, so the load has to announce the change, and just once.
    sideTheme = 0;
    // A game in this view mode gets one more step at the end, the restoring of the buttons.
    seams.shell.viewMode = 1;
    statusPaneDisplayFlag = 1;
    seams.log.Clear();
    Read(bytes, 1);

    EXPECT_EQ(sideTheme, 2u);
    EXPECT_EQ(statusPaneDisplayFlag, 1);   // an e-mail game's state leaves the status line's flag
    // The code is taken from the command binding, so the test does not depend on its number.
    EXPECT_EQ(seams.log.Count("Shell.DispatchApplicationCommand " + std::to_string(gSideThemeCommand.CodeOf()) +
                              " 2"),
              1u);
    EXPECT_EQ(seams.log.Count("Records.ReadAssignedDossiers 1"), 1u);
    EXPECT_EQ(seams.log.calls.back(), "Shell.RestoreButtons");
}

TEST_F(ProgressBlockTest, RefusedBlockLeavesTheGameAsItWas)
{
    SetGame();
    const std::string good = Write();
    // One byte is replaced per case, at its offset within the 21 field bytes. Offset 11 is the
    // high byte of the previous scenario: 0x0016 becomes 0x0116, or 278, which is no scenario
    // number.
    struct Case {
        const char* what;
        size_t offset;
        char value;
    };
    const Case cases[] = {
        {"result level", 0, 4},      {"art side", 1, 3},       {"campaign start", 2, 5},
        {"its copy", 3, 9},          {"layout slot", 6, 2},    {"computer moving", 7, 2},
        {"finish quickly", 9, 7},    {"previous scenario", 11, 1}, {"e-mail flag", 12, 2},
    };
    // After the reset the game differs from the block in many values, so a field stored before the
    // checks are done would show in the comparison.
    resetGameProgress();
    scenarioFileNumber = 23;
    const ProgressSnapshot before = ProgressSnapshot::Take();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bad = good;
        bad[c.offset] = c.value;
        seams.log.Clear();
        try {
            Read(bad);
            ADD_FAILURE() << "read";
        } catch (const zException& e) {
            EXPECT_TRUE(e == "exFileError");
        }
        EXPECT_TRUE(ProgressSnapshot::Take() == before);
        // No owner was asked to read its section, so all fields are checked before the first
        // section begins.
        EXPECT_TRUE(seams.log.calls.empty());
    }
    // The fields take 21 bytes; 20 is the longest block that is still too short for them.
    for (size_t length : {size_t(0), size_t(1), size_t(12), size_t(kProgressFieldBytes - 1)}) {
        SCOPED_TRACE(length);
        EXPECT_THROW(Read(good.substr(0, length)), zException);
        EXPECT_TRUE(ProgressSnapshot::Take() == before);
    }
}

TEST_F(ProgressBlockTest, ScenarioWithoutItsRecordIsRefusedAfterTheSections)
{
    SetGame();
    const std::string bytes = Write();
    resetGameProgress();
    // Records exist for 1 to 38, so 0 and 39 are the nearest numbers without one.
    for (uint8_t number : {0, 39, 200}) {
        SCOPED_TRACE(int(number));
        scenarioFileNumber = number;
        const ProgressSnapshot before = ProgressSnapshot::Take();
        seams.log.Clear();
        try {
            Read(bytes);
            ADD_FAILURE() << "read";
        } catch (const zException& e) {
            EXPECT_TRUE(e == exTrue);
        }
        // The owners have read their sections by now, but the progress values must wait until the
        // scenario record is found.
        EXPECT_TRUE(ProgressSnapshot::Take() == before);
        EXPECT_EQ(seams.log.Count("Shell.PrepareBattlefield"), 0u);
        EXPECT_EQ(seams.log.Count("Shell.DispatchApplicationCommand"), 0u);
    }
}

// The battlefield a game holds: the campaign state's own scenario, or, once the campaign has ended with the scenario
// just played (kept for its review), the scenario played last.
TEST(BattlefieldScenario, IsTheCampaignStateUnlessTheCampaignHasEnded)
{
    // States 100 to 149 are replaced by the last scenario, if there is one: state 104 with last 36
    // gives 36. State 150 begins a campaign and is kept even though a last scenario is given.
    struct Case {
        uint8_t state;
        uint16_t last;
        uint16_t battlefield;
    } cases[] = {
        {1, 0, 1},   {2, 1, 2},     {38, 37, 38},   // a scenario of a campaign or a single one
        {100, 1, 1}, {104, 36, 36}, {149, 20, 20},  // a campaign ended with its last scenario
        {100, 0, 100},                              // nothing played before: nothing to stand for it
        {150, 3, 150}, {0, 3, 0},   {39, 3, 39},    // a campaign's start, and states no scenario has
    };
    for (const Case& c : cases) {
        ProgressFields fields;
        fields.lastScenarioNumber = c.last;
        EXPECT_EQ(battlefieldScenarioNumber(c.state, fields), c.battlefield)
            << "state " << int(c.state) << ", last " << c.last;
    }
}

} // namespace
