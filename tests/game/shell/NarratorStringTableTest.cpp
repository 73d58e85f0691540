// The narrator's string table: group numbers of campaign events and the strings a group loads.
#include "game/shell/NarratorStringTable.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/base/zString.h"
#include "platform/sys/StringStore.h"

namespace {

TEST(NarratorStringTableTest, GroupOfAKindNumberAndSubNumber)
{
    const struct {
        uint8_t kind, number, sub;
        uint16_t group;
    } cases[] = {
        {0, 1, 1, 44},      {0, 4, 2, 54},       // 44 + 3 * 3 + 1
        {1, 11, 1, 74},     {1, 13, 2, 87},      // above 10: 74 + 2 * 6 + 1
        {1, 10, 1, 71},     {1, 9, 2, 69},       // up to 10: 68 + 1 * 3
        {2, 11, 1, 77},     {2, 12, 6, 88},      // 77 + 6 + 5
        {3, 23, 1, 146},    {3, 25, 2, 153},     // 146 + 2 * 3 + 1
        {7, 5, 1, 15},      {200, 0, 2, 1},      // any other kind: 0 + a * 3 + b - 1
        {0, 9, 3, 39},      {3, 23, 3, 42},      // sub-number 3: kind + 39, whatever the number
        {255, 0, 3, 294},
        // Numbers below the kind's first number count back from its base.
        {0, 0, 0, 40},      {3, 0, 0, 76},       {2, 0, 0, 10},
        {3, 1, 0, 79},      {1, 0, 1, 41},       {0, 0, 4, 44},
        {255, 255, 255, 1019},
        // Only an other kind's number 0 with sub-number 0 goes below 0: it wraps to 16 bits.
        {9, 0, 0, 65535},   {4, 0, 0, 65535},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.kind) << "/" << int(c.number) << "/" << int(c.sub));
        EXPECT_EQ(NarratorStringTable::GroupFor(c.kind, c.number, c.sub), c.group);
    }
}

class NarratorStringTableLoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string text = "5000\tNarrator Strings\n";
        for (int id = 5001; id <= 6500; ++id)
            text += std::to_string(id) + "\ts" + std::to_string(id) + "\n";
        ASSERT_TRUE(StringStore::Shared().LoadText(text));
        mTable.Attach();
    }
    void TearDown() override { StringStore::Shared().Clear(); }

    static std::string Pieces(const zLongString& s)
    {
        std::string out;
        for (uint8_t i = 0; i < s.GetPieceCount(); ++i)
            out += std::string("[") + s.GetPiece(i)->GetText() + "]";
        return out;
    }

    NarratorStringTable mTable;
};

TEST_F(NarratorStringTableLoadTest, GroupsAreSixStringsFrom5001)
{
    EXPECT_EQ(mTable.GetTableId(0), 5000);
    EXPECT_EQ(mTable.GetFirstIndex(0), 1);
    const struct {
        uint16_t number;
        const char* pieces;
    } cases[] = {
        {1, "[s5001][s5002][s5003][s5004][s5005][s5006]"},
        {3, "[s5013][s5014][s5015][s5016][s5017][s5018]"},
        {250, "[s6495][s6496][s6497][s6498][s6499][s6500]"},
        {251, ""},   // past the table
        {0, ""},     // wraps to the group 65535
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.number);
        zLongString out;
        out.AppendPiece(zString("left over"));
        mTable.LoadGroup(c.number, out);
        EXPECT_EQ(Pieces(out), c.pieces);
    }
}

TEST_F(NarratorStringTableLoadTest, EventGroupsLoadTheirStringsAndAWrappedGroupNothing)
{
    zLongString out;
    mTable.LoadGroupFor(3, 25, 2, out);   // group 153: 5001 + 6 * 153
    EXPECT_EQ(Pieces(out), "[s5919][s5920][s5921][s5922][s5923][s5924]");
    mTable.LoadGroupFor(1, 12, 3, out);   // sub-number 3: group 40
    EXPECT_EQ(Pieces(out), "[s5241][s5242][s5243][s5244][s5245][s5246]");
    mTable.LoadGroupFor(9, 0, 0, out);    // group 65535
    EXPECT_EQ(out.GetPieceCount(), 0);
}

// The demo data's string table holds the caption and the groups of a few events, each a date line and its
// paragraphs, the rest blank.
TEST(NarratorStringTableDemoTest, TheDemoTableHoldsItsCaptionAndGroups)
{
    StringStore& store = StringStore::Shared();
    std::string error;
    ASSERT_TRUE(store.LoadFile(ORRINDEL_DEMO_DIR "/Shared/Strings.txt", &error)) << error;
    ASSERT_NE(store.Find(NarratorStringTable::kTableId), nullptr);
    EXPECT_EQ(*store.Find(NarratorStringTable::kTableId), "Narrator Strings");
    NarratorStringTable table;
    table.Attach();
    zLongString out;
    for (uint16_t number : {1, 40, 41, 42, 43, 45, 147}) {
        SCOPED_TRACE(number);
        table.LoadGroup(number, out);
        ASSERT_EQ(out.GetPieceCount(), NarratorStringTable::kStringsPerGroup);
        const std::string date = out.GetPiece(0)->GetText();
        ASSERT_FALSE(date.empty());
        EXPECT_EQ(date.back(), '\n');
        EXPECT_GT(std::string(out.GetPiece(1)->GetText()).size(), 20u);
        EXPECT_STREQ(out.GetPiece(5)->GetText(), "");
    }
    table.LoadGroupFor(0, 1, 1, out);   // group 44: the first event of kind 0
    EXPECT_EQ(std::string(out.GetPiece(0)->GetText()), "September 1939\n");
    store.Clear();
}

}  // namespace
