/*
 * Checks the text that dumpEquipmentTable sends to a live DebugOutputCapture. The first test loads
 * scenario 2 and scans the whole dump for the order and number of the row heads, then compares
 * chosen heads. The second overwrites one row of the global table with known values and compares
 * that row's full block for several class and target codes. Both cut the text by the row heads, so
 * the exact spelling of "Equipment (n):" is part of what they rely on. The overwritten row has to
 * be put back, because the table outlives the test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/DebugOutput.h"
#include "game/legacy/LegacyEquipmentDump.h"
#include "game/model/EquipmentTable.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {

// The block of one row: from its "Equipment (row):" line to the next row's.
std::string blockOf(const std::string& text, int row)
{
    // The closing "):" belongs to the search key: row 4 looks for "Equipment (4):" and so does not
    // stop at "Equipment (44):".
    const std::string head = "Equipment (" + std::to_string(row) + "):";
    const size_t at = text.find(head);
    // A missing row gives an empty block, and headOf then returns an empty string too, so the
    // comparison in the test fails with the text shown instead of throwing.
    if (at == std::string::npos) return {};
    const size_t next = text.find("Equipment (", at + head.size());
    // With no later head the block runs to the end of the text, as it does for row 449.
    return text.substr(at, next == std::string::npos ? std::string::npos : next - at);
}

// The first line of a row's block, up to its class.
std::string headOf(const std::string& text, int row)
{
    const std::string block = blockOf(text, row);
    return block.substr(0, block.find('\n'));
}

TEST(LegacyEquipmentDumpTest, EveryRowIsWrittenInOrderUnderTheNamesOfTheLoadedTable)
{
    ASSERT_TRUE(loadLegacyScenario(2));
    // The capture must exist before the dump; without one the trace is discarded, as the end of
    // the next test shows.
    DebugOutputCapture capture;
    dumpEquipmentTable();
    const std::string& text = capture.Text();

    // Every row once, in order.
    size_t last = 0;
    for (int row = 0; row < kEquipmentRows; ++row) {
        // The search starts at the previous row's head, so a row written too early is not found
        // and the ASSERT ends the test. The two spaces after the colon are checked as well.
        const size_t at = text.find("Equipment (" + std::to_string(row) + "):  ", last);
        ASSERT_NE(at, std::string::npos) << row;
        // Row 0 is exempt because its head may stand at position 0, the starting value of last.
        EXPECT_TRUE(row == 0 || at > last) << row;
        last = at;
    }
    size_t heads = 0;
    // Counts heads whatever their number, which shows a repeated or extra row that the ordered
    // search above would pass over.
    for (size_t p = text.find("Equipment ("); p != std::string::npos; p = text.find("Equipment (", p + 1)) ++heads;
    EXPECT_EQ(heads, 450u);
    // The names of the demo table as the dump writes them: right-aligned in ten places, longer ones whole, each
    // followed by its class.
    const struct {
        int row;
        const char* head;
    } rows[] = {
        {0, "Equipment (0):        none, INFANTRY"},
        {1, "Equipment (1):  Infanterie 39, INFANTRY"},
        {5, "Equipment (5):   PzKpfw IA, TANK"},
        {22, "Equipment (22):     Tiger I, TANK"},
        {100, "Equipment (100):  U-Boot XXI, UBOAT"},
        {3, "Equipment (3):  PzGrenadiere, INFANTRY"},
        {449, "Equipment (449):            , INFANTRY"},
    };
    // Two spaces follow the colon, then the padding: "Tiger I" has 7 letters and gets 3 more
    // spaces, "PzGrenadiere" has 12 and gets none, and the blank name of row 449 leaves 12 spaces
    // before the comma.
    for (const auto& r : rows) EXPECT_EQ(headOf(text, r.row), r.head);
}

TEST(LegacyEquipmentDumpTest, ARowsBlockLabelsItsFieldsAndNamesUnknownClassesAndTargetsUndefined)
{
    ASSERT_TRUE(loadLegacyScenario(2));
    constexpr int kRow = 449;
    // A copy of the row, written back after the loop. The checks in between are EXPECTs, which do
    // not leave the test before that happens.
    const EquipmentRecord saved = equipmentTable[kRow];
    EquipmentRecord& e = equipmentTable[kRow];
    // Clears the row first, so no value of the loaded table shows in the block.
    e = EquipmentRecord{};
    std::strcpy(e.name, "Pz IIIJ");
    e.initiative = 7;
    e.range = 1;
    e.spotRange = 2;
    e.moveMedium = 0;
    e.moveMode = 0;
    e.maxMove = 6;
    e.maxFuel = 45;
    e.maxAmmo = 7;
    e.maxStrength = 10;
    e.availability = 1;
    e.prestigeMultiple = 16;
    e.shape = 301;
    e.animShape = 12;
    e.year = 41;
    e.month = 3;
    e.decay = 44;
    e.transportable = 0;

    struct Case {
        uint32_t cls, target;
        const char* clsName;
        const char* targetName;
    };
    // 17 is the highest class code here that has a name and 18 the first without; for targets the
    // step is from 3 to 4. 0xFFFFFFFF would be -1 in a signed comparison, so it shows that very
    // large codes are caught too. Target names are right-aligned in six places, and "undefined" is
    // written whole.
    const Case cases[] = {
        {1, 1, "TANK", "  hard"},
        {17, 3, "SEATRANS", "   sea"},
        {18, 4, "undefined", "undefined"},
        {0xFFFFFFFF, 2, "undefined", " plane"},
        {0, 0, "INFANTRY", "  soft"},
    };
    for (const Case& c : cases) {
        e.equipClass = c.cls;
        e.targetType = c.target;
        // A new capture for each case: blockOf returns the first match, so text kept from an
        // earlier case would be compared instead.
        DebugOutputCapture capture;
        dumpEquipmentTable();
        const std::string expected =
            std::string("Equipment (449):     Pz IIIJ, ") + c.clsName + "\nDefense Type: " + c.targetName +
            "  initiative:    7  range:    1  spotRange:     2  moveMedium:    0  moveMode:    0\n"
            "  maxMove:    6  maxFuel:   45  maxAmmo:     7  maxStrength:   10\n"
            "  availability:    1  prestigeMultiple:   16  shape:   301  animShape:   12\n"
            "  year:   41  month:    3  decay:    44  transportable:    0\n";
        EXPECT_EQ(blockOf(capture.Text(), kRow), expected) << c.cls;
    }
    equipmentTable[kRow] = saved;
    // Without a capture the trace goes nowhere: not to the standard streams either.
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    dumpEquipmentTable();
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

}  // namespace
