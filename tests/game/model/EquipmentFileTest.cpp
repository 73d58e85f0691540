/*
 * Writes small equipment files, loads them into equipmentTable and checks the byte layout, the
 * refusal of bad files and the availability rules that work on the loaded rows. The file tests
 * start from the seven rows of sampleRows, written anew by the fixture, and then read, patch or
 * rewrite that file. The availability tests use no file: they fill table rows directly, set the
 * game date and call the update. equipmentTable, the date and the nation list index are globals
 * shared by the tests, so a test has to reset or rebuild what it depends on.
 */
#include <cstring>
#include <vector>

#include "framework/base/zFile.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/NationEquipmentLists.h"
#include "game/model/SideTables.h"
#include "tests/game/model/TaggedGameFileTestSupport.h"

namespace {

// Builds a row that the reader accepts and whose values mostly differ from field to field, so that
// two swapped fields show up. The remainders keep target type within 0 to 3 and movement mode
// within 0 to 7; 4 and 8 are already refused.
EquipmentRecord makeRow(const char* name, uint32_t cls, uint8_t seed)
{
    EquipmentRecord row{};
    // snprintf cuts a long name and still ends it with a zero, which the reader insists on.
    std::snprintf(row.name, sizeof row.name, "%s", name);
    row.equipClass = cls;
    row.softAttack = seed;
    row.hardAttack = static_cast<uint8_t>(seed + 1);
    row.airAttack = static_cast<uint8_t>(seed + 2);
    row.navalAttack = static_cast<uint8_t>(seed + 3);
    row.groundDefense = static_cast<uint8_t>(seed + 4);
    row.airDefense = static_cast<uint8_t>(seed + 5);
    row.closeDefense = static_cast<uint8_t>(seed + 6);
    row.targetType = seed % 4;
    // High and low byte differ (seed 2 gives 0x1202), so a wrong byte order cannot pass unnoticed.
    row.bombingValue = static_cast<uint16_t>(0x1200 + seed);
    row.initiative = static_cast<uint8_t>(seed + 7);
    row.range = 2;
    row.spotRange = 3;
    row.moveMedium = cls >= FIGHTER && cls <= LVLBOMBER ? 1 : 0;
    row.moveMode = seed % 8;
    row.maxMove = 6;
    row.maxFuel = 40;
    row.maxAmmo = 9;
    row.maxStrength = 10;
    row.availability = 0;
    row.prestigeMultiple = 12;
    row.shape = static_cast<uint16_t>(0x3400 + seed);
    row.animShape = static_cast<uint16_t>(0x5600 + seed);
    row.month = 6;
    row.year = 40;
    row.decay = 44;
    row.transportable = 1;
    return row;
}

// Field-by-field equality (the in-memory record has padding).
void expectSameRow(const EquipmentRecord& a, const EquipmentRecord& b, int row)
{
    // Adds the row number to any failure message below, since the comparisons themselves do not
    // name the row.
    SCOPED_TRACE(row);
    EXPECT_STREQ(a.name, b.name);
    EXPECT_EQ(a.equipClass, b.equipClass);
    EXPECT_EQ(a.softAttack, b.softAttack);
    EXPECT_EQ(a.hardAttack, b.hardAttack);
    EXPECT_EQ(a.airAttack, b.airAttack);
    EXPECT_EQ(a.navalAttack, b.navalAttack);
    EXPECT_EQ(a.groundDefense, b.groundDefense);
    EXPECT_EQ(a.airDefense, b.airDefense);
    EXPECT_EQ(a.closeDefense, b.closeDefense);
    EXPECT_EQ(a.targetType, b.targetType);
    EXPECT_EQ(a.bombingValue, b.bombingValue);
    EXPECT_EQ(a.initiative, b.initiative);
    EXPECT_EQ(a.range, b.range);
    EXPECT_EQ(a.spotRange, b.spotRange);
    EXPECT_EQ(a.moveMedium, b.moveMedium);
    EXPECT_EQ(a.moveMode, b.moveMode);
    EXPECT_EQ(a.maxMove, b.maxMove);
    EXPECT_EQ(a.maxFuel, b.maxFuel);
    EXPECT_EQ(a.maxAmmo, b.maxAmmo);
    EXPECT_EQ(a.maxStrength, b.maxStrength);
    EXPECT_EQ(a.availability, b.availability);
    EXPECT_EQ(a.prestigeMultiple, b.prestigeMultiple);
    EXPECT_EQ(a.shape, b.shape);
    EXPECT_EQ(a.animShape, b.animShape);
    EXPECT_EQ(a.month, b.month);
    EXPECT_EQ(a.year, b.year);
    EXPECT_EQ(a.decay, b.decay);
    EXPECT_EQ(a.transportable, b.transportable);
}

// The position in this list is the table row the record is loaded into, and the tests address rows
// by it: 1 infantry, 2 tank, 3 truck, 4 air transport, 5 submarine, 6 sea transport. The last name
// has 19 characters, which with its zero fills the 20-byte name field exactly.
std::vector<EquipmentRecord> sampleRows()
{
    return {makeRow("", INFANTRY, 0), makeRow("Rifle Company", INFANTRY, 1), makeRow("Medium Tank", TANK, 2),
            makeRow("Lorry Column", TRUCK, 3), makeRow("Glider Wing", AIRTRANS, 4), makeRow("Coastal Sub", UBOAT, 5),
            makeRow("Nineteen Characters", SEATRANS, 6)};
}

class EquipmentFileTest : public DataFileTest {
protected:
    void SetUp() override
    {
        DataFileTest::SetUp();
        ASSERT_EQ(writeEquipmentFileAt(Path(kEquipmentFileName), sampleRows()), 0);
    }
};

TEST_F(EquipmentFileTest, WrittenRowsReadBackEqualAndLoadIntoTheirRows)
{
    const std::vector<EquipmentRecord> rows = sampleRows();
    zFile file(zString("%s", kEquipmentFileName));
    std::vector<EquipmentRecord> read;
    readEquipmentFile(file, read);
    ASSERT_EQ(read.size(), rows.size());
    for (size_t k = 0; k < rows.size(); ++k)
        expectSameRow(read[k], rows[k], static_cast<int>(k));

    equipmentTable[300].maxMove = 99;   // the load clears every row first
    ASSERT_TRUE(loadEquipmentFile());
    expectSameRow(equipmentTable[2], rows[2], 2);
    // Row 300 lies far beyond the seven rows of the file, so only the clearing can have set it
    // back to 0.
    EXPECT_EQ(equipmentTable[300].maxMove, 0);
    EXPECT_STREQ(equipmentTable[rows.size()].name, "");
}

TEST_F(EquipmentFileTest, RecordsHaveTheFiftyByteLayout)
{
    const std::string bytes = Bytes(kEquipmentFileName);
    // A two-byte count is followed by 50-byte records without padding: 2 + 50 * 7 = 352 bytes.
    ASSERT_EQ(bytes.size(), 2 + 50 * sampleRows().size());
    EXPECT_EQ(static_cast<uint8_t>(bytes[0]), sampleRows().size());
    // Row 2 begins at byte 2 + 50 * 2 = 102; the offsets below count from there.
    const std::string second = bytes.substr(2 + 50 * 2, 50);   // "Medium Tank", seed 2
    EXPECT_EQ(second.substr(0, 11), "Medium Tank");
    // The class is a 32-bit field in memory but takes one byte in the file, directly after the 20
    // bytes of the name.
    EXPECT_EQ(second[20], static_cast<char>(TANK));
    EXPECT_EQ(static_cast<uint8_t>(second[29]), 0x02);   // bombingValue 0x1202, low byte first
    EXPECT_EQ(static_cast<uint8_t>(second[30]), 0x12);
    EXPECT_EQ(static_cast<uint8_t>(second[42]), 0x02);   // shape 0x3402
    EXPECT_EQ(static_cast<uint8_t>(second[43]), 0x34);
    EXPECT_EQ(static_cast<uint8_t>(second[47]), 40);     // year
    EXPECT_EQ(static_cast<uint8_t>(second[49]), 1);      // transportable
}

TEST_F(EquipmentFileTest, ShipsAndAirAndSeaTransportsAreAlwaysAvailableButTrucksAreNot)
{
    // The file holds availability 0 in all sample rows, so a 1 below was put there by the load.
    ASSERT_TRUE(loadEquipmentFile());
    EXPECT_EQ(equipmentTable[1].availability, 0);   // infantry
    EXPECT_EQ(equipmentTable[3].availability, 0);   // truck (class 15)
    EXPECT_EQ(equipmentTable[4].availability, 1);   // air transport (16)
    EXPECT_EQ(equipmentTable[5].availability, 1);   // submarine (11)
    EXPECT_EQ(equipmentTable[6].availability, 1);   // sea transport (17)
}

TEST_F(EquipmentFileTest, ABadFileIsRefusedAndLeavesTheTableAsItWas)
{
    ASSERT_TRUE(loadEquipmentFile());
    const std::string good = Bytes(kEquipmentFileName);
    static EquipmentRecord before[kEquipmentRows];
    // Copies the raw bytes of the whole table, so the later memcmp also notices a change in a row
    // that the sample file does not fill.
    std::memcpy(static_cast<void*>(before), equipmentTable, sizeof before);

    // Works on a copy, so the cases stay independent and each one has a single fault.
    auto patched = [&](size_t offset, char value) {
        std::string bytes = good;
        bytes[offset] = value;
        return bytes;
    };
    // Record 1 starts at byte 52, after the count and record 0.
    const size_t row1 = 2 + 50;
    // The code tells two kinds of fault apart. Data that stops too early gives kErr_EndOfFile: a
    // count raised from 7 to 8 asks for 402 bytes where 352 exist. Data that is there but not
    // allowed gives kErr_BadName, as does a byte left over after the last record. The bytes C3 01
    // are the count 451, low byte first.
    struct Case {
        const char* what;
        std::string bytes;
        int32_t code;
    } cases[] = {
        {"empty", "", kErr_EndOfFile},
        {"cut in the count", good.substr(0, 1), kErr_EndOfFile},
        {"cut in a record", good.substr(0, good.size() - 7), kErr_EndOfFile},
        {"one byte too many", good + '\0', kErr_BadName},
        {"count above 450", std::string("\xC3\x01", 2) + good.substr(2), kErr_BadName},
        {"count beyond the records", patched(0, static_cast<char>(good[0] + 1)), kErr_EndOfFile},
        {"class 18", patched(row1 + 20, 18), kErr_BadName},
        {"target type 4", patched(row1 + 28, 4), kErr_BadName},
        {"movement mode 8", patched(row1 + 35, 8), kErr_BadName},
        {"medium 2", patched(row1 + 34, 2), kErr_BadName},
        {"availability 3", patched(row1 + 40, 3), kErr_BadName},
        {"name without terminator", [&] {
             // Replaces all 20 bytes of the name by as many letters, so the offsets behind it do
             // not move and only the closing zero is gone.
             std::string bytes = good;
             bytes.replace(row1, 20, std::string(20, 'N'));
             return bytes;
         }(), kErr_BadName},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetBytes(kEquipmentFileName, c.bytes);
        const RaisedError raised = raisedError([] { loadEquipmentFile(); });
        EXPECT_EQ(raised.name, "exFileError");
        EXPECT_EQ(raised.code, c.code);
        // The load must check the whole file before it touches the table; clearing or filling rows
        // while reading would fail here.
        EXPECT_EQ(std::memcmp(static_cast<void*>(before), equipmentTable, sizeof before), 0);
    }
}

TEST_F(EquipmentFileTest, AMissingFileIsNotFound)
{
    // A missing file is reported by raising the error, like a damaged one, and not by a false
    // result.
    const RaisedError raised = raisedError([] {
        GameDataFile file;
        file.SetName(zString("absent.eqp"), true);
        loadEquipmentFile(file);
    });
    EXPECT_EQ(raised.name, "exFileError");
    EXPECT_EQ(raised.code, kErr_FileNotFound);
}

TEST_F(EquipmentFileTest, TheWriterRefusesRowsTheReaderWouldRefuseAndKeepsTheOldFile)
{
    const std::string old = Bytes(kEquipmentFileName);
    std::vector<EquipmentRecord> bad = sampleRows();
    // 17, the sea transport, is the highest class accepted, so 18 is the first one refused.
    bad[1].equipClass = 18;
    EXPECT_EQ(writeEquipmentFileAt(Path(kEquipmentFileName), bad), kErr_BadName);
    bad = sampleRows();
    // Fills the name up to its last byte, leaving no room for the closing zero.
    std::memset(bad[1].name, 'x', sizeof bad[1].name);
    EXPECT_EQ(writeEquipmentFileAt(Path(kEquipmentFileName), bad), kErr_BadName);
    // The table takes 450 rows, so 451 is one too many.
    EXPECT_EQ(writeEquipmentFileAt(Path(kEquipmentFileName), std::vector<EquipmentRecord>(451)), kErr_BadName);
    EXPECT_EQ(Bytes(kEquipmentFileName), old);
}

// ---- availability and the nation lists ----

TEST(EquipmentAvailabilityTest, MonthsOfThirtyDaysCarryTheDayIntoTheMonth)
{
    resetGameTables();
    equipmentTable[7] = makeRow("Assault Gun", TANK, 1);   // introduced 6/40, last year 44
    // The cases run in order on the same row and build on each other: 1/6/40 returns false only
    // because the case before it has already made the row available. Day 31 counts as day 1 of the
    // next month, so 31/12/44 becomes 1/1/45, past the decay year 44, and availability goes to 2.
    struct Case {
        uint8_t day, month, year;
        uint8_t availability;
        bool becameAvailable;
    } cases[] = {
        {30, 5, 40, 0, false},
        {31, 5, 40, 1, true},    // day 31 is day 1 of month 6
        {1, 6, 40, 1, false},    // already available: not "just became"
        {30, 12, 44, 1, false},  // through the end of the decay year
        {31, 12, 44, 2, false},  // ... which day 31 of December leaves
        {1, 1, 45, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.day) << "/" << int(c.month) << "/" << int(c.year));
        gameDay = c.day;
        gameMonth = c.month;
        gameYear = c.year;
        EXPECT_EQ(updateEquipmentAvailability(7), c.becameAvailable);
        EXPECT_EQ(equipmentTable[7].availability, c.availability);
    }
    // Rows run from 0 to kEquipmentRows - 1; the first number beyond them is answered with false.
    EXPECT_FALSE(updateEquipmentAvailability(kEquipmentRows));
}

TEST(EquipmentAvailabilityTest, NationGroupsFollowTheFixedTableAndOtherNumbersHaveNone)
{
    // Group 0 is a real group, that of nation 1, so having no group needs the separate value
    // kNoNationGroup.
    struct Case {
        uint32_t nation;
        uint8_t group;
    } cases[] = {{8, 4}, {20, 7}, {23, 1}, {3, 12}, {6, 14}, {9, 13}, {1, 0},
                 {0, kNoNationGroup}, {25, kNoNationGroup}, {50, kNoNationGroup}};
    for (const Case& c : cases)
        EXPECT_EQ(nationListGroup(c.nation), c.group) << c.nation;
}

TEST(EquipmentAvailabilityTest, TheListIndexNeedsFifteenGroupsOfTwelveEndedLists)
{
    ASSERT_TRUE(buildNationEquipmentLists());
    for (uint32_t group = 0; group < kNationGroups; ++group)
        for (uint32_t list = 0; list < kListsPerGroup; ++list)
            EXPECT_NE(nationList(group, list), nullptr);
    // 15 groups and 12 lists are numbered from 0, so these are the first numbers out of range.
    EXPECT_EQ(nationList(15, 0), nullptr);
    EXPECT_EQ(nationList(0, 12), nullptr);

    // The smallest table accepted: 15 * 12 = 180 empty lists, each only an end mark, then the mark
    // that ends the table.
    std::vector<uint16_t> table(180, kListEnd);
    table.push_back(kListTableEnd);
    EXPECT_TRUE(buildNationEquipmentLists(table.data(), static_cast<uint32_t>(table.size())));
    // One end mark fewer leaves 179 lists.
    std::vector<uint16_t> tooFew(table.begin() + 1, table.end());
    EXPECT_FALSE(buildNationEquipmentLists(tooFew.data(), static_cast<uint32_t>(tooFew.size())));
    // All 180 lists are there, but the table's own end mark is missing.
    std::vector<uint16_t> unended(table.begin(), table.end() - 1);
    EXPECT_FALSE(buildNationEquipmentLists(unended.data(), static_cast<uint32_t>(unended.size())));
    std::vector<uint16_t> cutList = table;
    cutList.insert(cutList.end() - 1, 5);   // a list that runs into the end mark
    EXPECT_FALSE(buildNationEquipmentLists(cutList.data(), static_cast<uint32_t>(cutList.size())));
    // The hand-made table was accepted above, so the built-in index is set up again for whatever
    // runs later.
    ASSERT_TRUE(buildNationEquipmentLists());
}

TEST(EquipmentAvailabilityTest, ASideUpdatesTheRowsOfItsNationsListsOnly)
{
    resetGameTables();
    ASSERT_TRUE(buildNationEquipmentLists());
    // Group 4 (nation 8) list 0, and group 1 (nation 23) list 0.
    const uint16_t* own = nationList(nationListGroup(8), 0);
    const uint16_t* other = nationList(nationListGroup(23), 0);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    // An empty list would have no first row to update, and the test would prove nothing.
    ASSERT_NE(*own, kListEnd);
    ASSERT_NE(*other, kListEnd);
    equipmentTable[*own] = makeRow("Own", INFANTRY, 1);
    equipmentTable[*other] = makeRow("Other", INFANTRY, 1);
    // 1/1/41 lies between the introduction in 6/40 and the end of 44, so either row would become
    // available if it were visited.
    gameDay = 1;
    gameMonth = 1;
    gameYear = 41;
    // Side 0 has its nations in the even entries here, and a 0 ends them; nation 23 behind the 0
    // must not be reached.
    sideNations[0] = 8;    // side 0: nation 8 ...
    sideNations[2] = 0;    // ... and no more
    sideNations[4] = 23;   // after the end: not a nation of the side
    EXPECT_TRUE(updateSideEquipmentAvailability(0));
    EXPECT_EQ(equipmentTable[*own].availability, 1);
    EXPECT_EQ(equipmentTable[*other].availability, 0);
}

}  // namespace
