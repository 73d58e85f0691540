/*
 * Checks how a cell of a string table becomes a long string with one piece per text id. The
 * fixture fills the shared string store with lines of id, tab and text, and the tables and the
 * loader then look texts up there by table id plus index. Because the store is shared, it is
 * emptied after each test.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/base/DebugOutput.h"
#include "framework/base/zString.h"
#include "framework/base/zStringTable.h"
#include "platform/sys/StringStore.h"

namespace {

// The shared string store filled for one test and emptied afterwards.
class StringTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Most texts name their own id, so an expected piece shows which id was read.
        std::string text;
        for (int id = 5001; id <= 5030; ++id) {
            if (id == 5015 || id == 5016) {
                continue;   // a gap, and one filled below
            }
            text += std::to_string(id) + "\tnarrator " + std::to_string(id) + "\n";
        }
        text += "5016\t\n";   // present but empty
        text += "100\t" + std::string(StringStore::kMaxTextLength, 'w') + "\n";
        ASSERT_TRUE(StringStore::Shared().LoadText(text));
    }
    void TearDown() override { StringStore::Shared().Clear(); }

    // The brackets make an empty piece visible: two empty pieces give [][], no pieces give an
    // empty string.
    static std::string Pieces(const zLongString& s)
    {
        std::string out;
        for (uint8_t i = 0; i < s.GetPieceCount(); ++i) {
            out += std::string("[") + s.GetPiece(i)->GetText() + "]";
        }
        return out;
    }
};

TEST_F(StringTableTest, NarratorCellsAreConsecutiveRunsOfSixStrings)
{
    // A run starts at the first index plus the counts of the columns before it: column 3 starts at
    // 1 + 3 * 6 = 19, id 5019.
    zStringTable table(1, 250, 6);
    table.SetTableId(0, 5000);
    table.SetFirstIndex(0, 1);
    zLongString text;
    table.LoadGroup(0, 0, text);
    EXPECT_EQ(Pieces(text), "[narrator 5001][narrator 5002][narrator 5003][narrator 5004][narrator 5005]"
                            "[narrator 5006]");
    table.LoadGroup(0, 3, text);   // replaces what the long string held
    EXPECT_EQ(text.GetPieceCount(), 6);
    EXPECT_STREQ(text.GetPiece(0)->GetText(), "narrator 5019");
    EXPECT_STREQ(text.GetPiece(5)->GetText(), "narrator 5024");
}

TEST_F(StringTableTest, MissingStringsGiveEmptyPiecesAndATraceLine)
{
    // The first index is left unset and acts as 1: column 2 starts at 1 + 2 * 6 = 13.
    zStringTable table(1, 250, 6);
    table.SetTableId(0, 5000);
    DebugOutputCapture capture;
    zLongString text;
    table.LoadGroup(0, 2, text);   // 5013 to 5018: 5015 is missing, 5016 empty
    EXPECT_EQ(Pieces(text), "[narrator 5013][narrator 5014][][][narrator 5017][narrator 5018]");
    EXPECT_NE(capture.Text().find("Error loading string id 15 from table 5000\n"), std::string::npos);
    // A text that is present but empty is traced like a missing one.
    EXPECT_NE(capture.Text().find("Error loading string id 16 from table 5000\n"), std::string::npos);
}

TEST_F(StringTableTest, CountsPerColumnMoveTheRunsAndOutOfRangeCellsLoadNothing)
{
    zStringTable table(12, 3, 2);   // 12 rows asked for: 10 kept
    EXPECT_EQ(table.GetRowCount(), 10);
    table.SetTableId(9, 5000);
    table.SetFirstIndex(9, 5);
    // With counts 3, 0 and 1 from first index 5, column 2 starts at 5 + 3 + 0 = 8.
    table.SetCount(9, 0, 3);
    table.SetCount(9, 1, 0);
    table.SetCount(9, 2, 1);
    zLongString text;
    table.LoadGroup(9, 0, text);
    EXPECT_EQ(Pieces(text), "[narrator 5005][narrator 5006][narrator 5007]");
    table.LoadGroup(9, 1, text);
    EXPECT_TRUE(text.IsEmpty());
    table.LoadGroup(9, 2, text);
    EXPECT_EQ(Pieces(text), "[narrator 5008]");

    table.SetTableId(10, 1);   // outside the table: ignored
    // Columns run from 0 to 2, so this count is dropped and loading column 3 below gives no
    // pieces.
    table.SetCount(0, 3, 9);
    EXPECT_EQ(table.GetTableId(10), 0);
    EXPECT_EQ(table.GetFirstIndex(10), 0);
    table.LoadGroup(0, 0, text);
    table.LoadGroup(10, 0, text);
    EXPECT_TRUE(text.IsEmpty());
    table.LoadGroup(0, 3, text);
    EXPECT_TRUE(text.IsEmpty());
}

TEST_F(StringTableTest, LoaderKeepsTheStringOnAMissAndCutsLongTextsToItsBuffer)
{
    zStringLoader loader;
    zString s("%s", "before");
    EXPECT_FALSE(loader.Load(5000, 15, s));
    EXPECT_STREQ(s.GetText(), "before");
    EXPECT_TRUE(loader.Load(5000, 1, s));
    EXPECT_STREQ(s.GetText(), "narrator 5001");
    EXPECT_TRUE(loader.Load(0xFFFF, 101, s));   // the id wraps at 16 bits: 100
    EXPECT_EQ(s.GetLength(), zStringLoader::kBufferSize - 1);
}

}  // namespace
