// Damaged and hostile saved games are refused with the system's own error, and the running game stays exactly as
// it was: cut, long and garbled files, values out of range in any table, a bad history path and a scenario
// without its record.
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/UnitTable.h"

namespace {

class Refusal : public SavedGameTest {
protected:
    // Scenario 9 saved as "good.sav"; then scenario 3 running, which a refused file must leave as it is.
    void SetUp() override
    {
        SavedGameTest::SetUp();
        LoadScenario(9);
        sideTurnCounter = 7;
        SaveAs("good.sav");
        good = dir.Read("good.sav");
        RunOtherGame();
    }
    void RunOtherGame()
    {
        LoadScenario(3);
        sideTurnCounter = 2;
        running = takeTables();
    }
    // Opens the bytes and expects the failure and the running game unchanged.
    void ExpectRefused(const std::string& bytes, const std::string& failure, const std::string& label)
    {
        dir.Write("bad.sav", bytes);
        EXPECT_EQ(OpenFailure("bad.sav"), failure) << label;
        EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{}) << label;
    }

    std::string good;
    TableSnapshot running;
};

const std::string kEndOfFile = "exFileError 6";
const std::string kBadFormat = "exFileError 7";

TEST_F(Refusal, CutFilesAtEveryPart)
{
    const size_t size = good.size();
    const size_t playState = size - 21 - 282;   // the block's own fields, then the owners' sections
    const struct {
        size_t length;
        const char* where;
    } cuts[] = {
        {0, "empty"},          {6, "in the signature"},     {13, "after the signature"},
        {14, "after the path"}, {15, "after the counter"},  {300, "in the map section"},
        {size / 2, "in the units"}, {playState, "at the play-state block"}, {playState + 30, "in the placements"},
        {size - 100, "in the deployment state"}, {size - 1, "one byte short"},
    };
    for (const auto& cut : cuts)
        ExpectRefused(good.substr(0, cut.length), kEndOfFile, cut.where);
}

TEST_F(Refusal, LongAndGarbledFiles)
{
    ExpectRefused(good + '\0', kBadFormat, "a byte too many");
    std::string wrongTag = good;
    wrongTag[12] = 'f';
    dir.Write("bad.sav", wrongTag);
    EXPECT_EQ(OpenFailure("bad.sav").rfind("exTrue", 0), 0u);
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});

    std::mt19937 random(1);
    for (int round = 0; round < 20; ++round) {
        std::string garbled = good;
        // Runs of random bytes after the signature.
        for (int run = 0; run < 4; ++run) {
            const size_t at = 13 + random() % (garbled.size() - 13 - 16);
            for (size_t i = 0; i < 16; ++i)
                garbled[at + i] = static_cast<char>(random());
        }
        dir.Write("bad.sav", garbled);
        const std::string failure = OpenFailure("bad.sav");
        if (failure.empty()) {
            // A garbling that happens to keep every value in range is a game of its own; the next starts clean.
            RunOtherGame();
            continue;
        }
        EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{}) << "round " << round;
    }
}

TEST_F(Refusal, HistoryPathOfMoreThanTwentyComponentsOrWithoutTerminator)
{
    std::string tooMany = good.substr(0, 13) + char(21) + std::string(21 * 255, 'a') + good.substr(14);
    dir.Write("bad.sav", tooMany);
    EXPECT_EQ(OpenFailure("bad.sav").rfind("exTrue", 0), 0u);
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});

    ExpectRefused(good.substr(0, 13) + char(1) + std::string(255, 'a') + good.substr(14), kBadFormat,
                  "a component without terminator");
    ExpectRefused(good.substr(0, 13) + char(1) + std::string(255, '\0') + good.substr(14), kBadFormat,
                  "an empty component");
}

// The first unit on the map without an organic transport: what the rules keep of a live unit is checked on it.
UnitRecord& liveUnit()
{
    for (UnitRecord& unit : unitTable)
        if (unit.strength != 0 && unit.transport == 0) return unit;
    return unitTable[0];
}

// A row of the equipment table that the equipment file left empty.
uint16_t unfilledRow()
{
    uint16_t row = kEquipmentRows - 1;
    while (row > 1 && isEquipmentRowInUse(row))
        --row;
    return row;
}

// Each case puts a value out of range into the tables of scenario 9; the writer stores it as it is, and the
// reader refuses the file, naming the table.
TEST_F(Refusal, ValuesOutOfRange)
{
    const struct {
        const char* table;
        std::function<void()> spoil;
    } cases[] = {
        {"unit equipment rows", [] { unitTable[10].equipment = 450; }},
        {"unit equipment rows", [] { unitTable[11].carrier = 0xFFFF; }},
        {"unit nation", [] { unitTable[12].nation = 25; }},
        {"unit position", [] { unitTable[13].x = 69; }},
        // A unit waiting in the reserve holds its slot: its place is checked as any unit's.
        {"unit position", [] {
             UnitRecord& unit = liveUnit();
             unit.reserveStrength = unit.strength;
             unit.strength = 0;
             unit.x = 60;
         }},
        {"unit name flag", [] { unitTable[14].name[19] = 'x'; }},
        {"unit mode or level", [] { unitTable[15].mode = 3; }},
        {"unit strength", [] { liveUnit().strength = 16; }},
        {"unit strength", [] { liveUnit().reserveStrength = 40; }},
        {"unit experience", [] { liveUnit().experience = 100; }},
        {"unit ammunition or fuel", [] { liveUnit().ammo = uint8_t(equipmentRow(liveUnit().equipment).maxAmmo + 1); }},
        {"unit ammunition or fuel", [] { liveUnit().fuel = 255; }},
        {"unit mode without its row", [] { liveUnit().mode = MODE_MOUNTED; }},
        {"unit without equipment", [] { liveUnit().transport = unfilledRow(); }},
        {"current side", [] { currentSide = 2; }},
        {"date", [] { gameMonth = 13; }},
        {"side nations", [] { sideNations[3] = 25; }},
        {"captured hexes count", [] { capturedHexLog.count = 129; }},
        {"own city indexes", [] {
             ownCityCount = 1;
             ownCityIndexes[0] = static_cast<uint8_t>(cityHexCount);
         }},
        {"computer roles", [] { computerUnitRole[1][5] = kUnitClassCount; }},
        {"legacy texts", [] { std::memset(legacySaveInfo[1], 'p', 20); }},
        {"player record", [] { std::memset(playerRecords[0].name, 'n', sizeof playerRecords[0].name); }},
        {"deployment hexes", [] { deploymentHexes[0] = {0, 60}; }},
    };
    for (const auto& c : cases) {
        LoadScenario(9);
        c.spoil();
        const char* fault = GameStateBlock::FromTables().FirstFault(MapLayout::Current());
        EXPECT_STREQ(fault != nullptr ? fault : "(none)", c.table);
        try {
            SaveAs("spoiled.sav");
        } catch (const zException& e) {
            ADD_FAILURE() << c.table << ": the save raised " << e.GetText() << " " << e.GetCode();
            continue;
        }
        RunOtherGame();
        ExpectRefused(dir.Read("spoiled.sav"), kBadFormat, c.table);
    }
}

// The map section's writer refuses a map it could not read back: the save fails (and says so) and the old file
// stays.
TEST_F(Refusal, MapOutOfRangeIsNotSaved)
{
    LoadScenario(9);
    setMapDataDirect(0, 0, OWNER_LAYER, kNoEntryOwner + 1);
    EXPECT_EQ(GameStateBlock::FromTables().FirstFault(MapLayout::Current()), std::string("map"));
    SavedGameFile file;
    ASSERT_TRUE(aimGameFileAt(file, dir.File("good.sav")));
    file.SetNamed(true);
    EXPECT_FALSE(file.Save());
    EXPECT_TRUE(dir.Read("good.sav") == good);
}

TEST_F(Refusal, ScenarioWithoutItsRecordIsRefusedBeforeAnythingChanges)
{
    LoadScenario(9);
    scenarioFileNumber = 0;
    SaveAs("nameless.sav");
    RunOtherGame();
    dir.Write("bad.sav", dir.Read("nameless.sav"));
    EXPECT_EQ(OpenFailure("bad.sav").rfind("exTrue", 0), 0u);
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});
}

}   // namespace
