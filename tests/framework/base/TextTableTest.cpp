/*
 * Checks text tables from the layout of their bytes up to the lookup of a record, using files
 * written into a test folder. A table's first byte is its separator; the column and row counts
 * follow, then rows of equal length sorted by key. A lookup searches for the key and lets the
 * record read the remaining fields in order. A refused load leaves the earlier table in place, and
 * it returns a code or raises an error depending on whether reporting is on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/TextTableWriter.h"
#include "framework/base/zTextDataFile.h"
#include "tests/framework/base/FileTestSupport.h"

namespace {

// A record whose fields are read by a function the test gives.
class TestRecord : public zTextRecord {
public:
    explicit TestRecord(const char* key, std::function<void(zTextDataFile&)> read = nullptr) : mRead(std::move(read))
    {
        SetKey(key);
    }
    // Runs once the key is found, with the table already past the key, so the first read takes the
    // second column.
    bool ReadFields(zTextDataFile& table) override
    {
        ++reads;
        // Calling an empty std::function would throw, so a record without its own reader takes one
        // number.
        if (mRead) {
            mRead(table);
        } else {
            table.ReadLong(number);
        }
        return true;
    }
    int32_t number = -99;
    int reads = 0;

private:
    std::function<void(zTextDataFile&)> mRead;
};

class TextTableTest : public ProgramFolderTest {
protected:
    // Loads the bytes through a new table object, with reporting off so that a refusal comes back
    // as a code. The previous object is destroyed, so a reference from an earlier call must not be
    // used after the next one.
    zTextDataFile& Load(const std::string& bytes, int32_t expectedError = kErr_None)
    {
        mHome.Write("table.tdb", bytes);
        mTable = std::make_unique<zTextDataFile>(zString("%s", "table.tdb"));
        mTable->SetReporting(false);
        EXPECT_EQ(mTable->Load(), expectedError);
        return *mTable;
    }

    // The example table: two columns, keys alpha and beta, numbers 12 and 7.
    static std::string Example()
    {
        TextTableWriter writer({6, 2});
        // Added out of order on purpose of the layout check: Build sorts the rows by key, as the
        // reader requires.
        EXPECT_TRUE(writer.AddRow({"beta", "7"}));
        EXPECT_TRUE(writer.AddRow({"alpha", "12"}));
        return writer.Build();
    }

    std::unique_ptr<zTextDataFile> mTable;
};

TEST_F(TextTableTest, WriterLaysOutTheExampleTable)
{
    EXPECT_EQ(Example(), "|2|2|\n|alpha |12|\n|beta  |7 |\n");
}

TEST_F(TextTableTest, FindsRowsByKeyAndLeavesMissingRecordsUntouched)
{
    zTextDataFile& table = Load(Example());
    EXPECT_EQ(table.GetRowCount(), 2);
    // The row takes 12 bytes in the file; its leading separator and the line end are not part of
    // the stride.
    EXPECT_EQ(table.GetRowStride(), 10);   // "alpha |12|"
    // The key aardvark sorts before the first row and gamma after the last, which covers both ends
    // of the search. Stored keys lose their padding, so alpha with a trailing blank is not found,
    // and case counts.
    const struct {
        const char* key;
        bool found;
        int32_t number;
    } cases[] = {
        {"beta", true, 7}, {"alpha", true, 12}, {"gamma", false, -99}, {"aardvark", false, -99},
        {"alpha ", false, -99}, {"", false, -99}, {"Alpha", false, -99},
    };
    for (const auto& c : cases) {
        TestRecord record(c.key);
        EXPECT_EQ(table.FindRecord(record), c.found) << c.key;
        EXPECT_EQ(record.number, c.number) << c.key;
        EXPECT_EQ(record.reads, c.found ? 1 : 0) << c.key;
    }
}

TEST_F(TextTableTest, BinarySearchFindsEveryRowOfALargerTable)
{
    TextTableWriter writer({8, 5}, '\t');
    // Keys sort as text, not as numbers: k102 comes before k12. Steps of 3 from 0 to 198 give 67
    // rows, and the loop below also asks for the numbers in between.
    for (int i = 0; i < 200; i += 3) {
        ASSERT_TRUE(writer.AddRow({std::string("k").append(std::to_string(i)), std::to_string(i * 7)}));
    }
    zTextDataFile& table = Load(writer.Build());
    ASSERT_EQ(table.GetRowCount(), 67);
    EXPECT_EQ(table.GetSeparator(), '\t');
    for (int i = 0; i < 200; ++i) {
        TestRecord record(std::string("k").append(std::to_string(i)).c_str());
        const bool present = i % 3 == 0;
        ASSERT_EQ(table.FindRecord(record), present) << i;
        EXPECT_EQ(record.number, present ? i * 7 : -99) << i;
    }
}

TEST_F(TextTableTest, FieldReadersFollowAtolTrimBlanksAndCutToWidth)
{
    TextTableWriter writer({3, 4, 4, 6, 4, 5, 4});
    // Numbers read as with atol: 12x gives 12 and blanks give 0. 70000 keeps its low 16 bits,
    // 70000 - 65536 = 4464, and 300 becomes 44 in a byte. A string keeps its leading blanks.
    ASSERT_TRUE(writer.AddRow({"row", "12x", "    ", " -7", "  hi", "70000", "300"}));
    // With this row behind it, the extra read on the first row runs up to this row's opening
    // separator and so returns the line end.
    ASSERT_TRUE(writer.AddRow({"zz", "1", "2", "3", "4", "5", "6"}));
    zTextDataFile& table = Load(writer.Build());

    int32_t a = -1;
    int32_t blank = -1;
    int32_t negative = 0;
    zString text;
    zString extra("%s", "unchanged");
    int16_t wide = 0;
    uint8_t byte = 0;
    zString filler("%s", "unchanged");
    TestRecord record("row", [&](zTextDataFile& t) {
        t.ReadLong(a);
        t.ReadLong(blank);
        t.ReadLong(negative);
        t.ReadString(text);
        t.ReadShort(wide);
        t.ReadChar(byte);
        t.ReadString(filler);   // one more field than the row holds: the filler after it
    });
    ASSERT_TRUE(table.FindRecord(record));
    EXPECT_EQ(a, 12);
    EXPECT_EQ(blank, 0);
    EXPECT_EQ(negative, -7);
    EXPECT_STREQ(text.GetText(), "  hi");
    EXPECT_EQ(wide, static_cast<int16_t>(70000 - 65536));
    EXPECT_EQ(byte, 300 - 256);
    EXPECT_STREQ(filler.GetText(), "\n");

    // The last row's filler is the file's last byte, and a field that runs to the end loses it.
    zString lastFiller("%s", "unchanged");
    int32_t skip = 0;
    // Six reads use up the values 1 to 6 and leave the table at the line end that closes the file.
    TestRecord last("zz", [&](zTextDataFile& t) {
        for (int i = 0; i < 6; ++i) {
            t.ReadLong(skip);
        }
        t.ReadString(lastFiller);
    });
    ASSERT_TRUE(table.FindRecord(last));
    EXPECT_EQ(skip, 6);
    EXPECT_STREQ(lastFiller.GetText(), "");
}

TEST_F(TextTableTest, OneRowNoRowsAndAReloadThatReplacesTheTable)
{
    zTextDataFile& one = Load("|1|1|\n|solo|");   // no filler after the only row
    EXPECT_EQ(one.GetRowCount(), 1);
    zString value("%s", "unchanged");
    TestRecord solo("solo", [&](zTextDataFile& t) { t.ReadString(value); });
    EXPECT_TRUE(one.FindRecord(solo));
    EXPECT_STREQ(value.GetText(), "");

    zTextDataFile& none = Load("|2|0|\n");
    EXPECT_EQ(none.GetRowCount(), 0);
    TestRecord any("alpha");
    EXPECT_FALSE(none.FindRecord(any));

    mHome.Write("table.tdb", Example());
    // Loads into the same object again, so the record that was missed in the empty table is now
    // found.
    EXPECT_EQ(none.Load(), kErr_None);
    EXPECT_EQ(none.GetRowCount(), 2);
    EXPECT_TRUE(none.FindRecord(any));
    EXPECT_EQ(any.number, 12);
}

TEST_F(TextTableTest, NumbersWiderThanANumberFieldAreRefusedWhenRead)
{
    const std::string longText(255, 'x');
    // 1 and 98 zeros make 99 digits, the widest number field that can be read; one more zero and
    // the read is refused. The load accepts both, because this width is checked when the field is
    // read.
    const std::string widestNumber = std::string("1").append(98, '0');
    const std::string longNumber = std::string("1").append(99, '0');
    TextTableWriter writer({1, 255, 99, 100});
    ASSERT_TRUE(writer.AddRow({"k", longText, widestNumber, longNumber}));
    zTextDataFile& table = Load(writer.Build());
    zString text;
    int32_t widest = 0;
    int32_t number = -5;
    TestRecord record("k", [&](zTextDataFile& t) {
        t.ReadString(text);
        t.ReadLong(widest);
        t.ReadLong(number);
    });
    Raised r = raisedBy([&] {
        table.SetReporting(true);
        table.FindRecord(record);
    });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_BadName);
    EXPECT_EQ(text.GetLength(), 255);
    EXPECT_EQ(widest, INT32_MAX);   // 99 digits, saturated
    EXPECT_EQ(number, -5);          // the refused field is not stored
}

// A table, then a hostile copy of it: the load is refused and the first table still answers.
TEST_F(TextTableTest, HostileTablesAreRefusedAndLeaveTheLoadedTableAsItWas)
{
    // The zero byte goes in afterwards, because a std::string made from a plain literal would end
    // at it.
    auto zeroFor = [](char mark, std::string text) {
        std::replace(text.begin(), text.end(), mark, '\0');
        return text;
    };
    const std::string row255(255, 'v');
    // Several cases would pass a laxer check. 65537 cut to 16 bits is 1, which matches the single
    // column that follows. A count of 99 zeros and a 2 has the right value but 100 digits. The row
    // |b  |2| is as long as |a |12|, so its length does not show the moved separator.
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"separator only", "|"},
        {"column count only", "|2|"},
        {"row count not ended", "|2|2"},
        {"empty column count", "||2|\n"},
        {"no columns", "|0|1|\n|a|"},
        {"negative row count", "|2|-1|\n"},
        {"column count past 16 bits", "|65537|1|\n|a|"},
        {"row count wider than a number field", std::string("|2|").append(99, '0').append("2|\n|a|1|\n|b|2|\n")},
        {"column count wider than a number field", std::string("|").append(99, '0').append("1|1|\n|a|\n")},
        {"row count past the file's size", "|1|99999|\n|a|\n"},
        {"fewer rows than counted", "|1|3|\n|a|\n|b|\n"},
        {"first row cut short", "|3|1|\n|a|b"},
        {"a row longer than the first", "|2|2|\n|a|1|\n|bb|2|\n"},
        {"a row shorter than the first", "|2|3|\n|aa|1|\n|b|2|\n|cc|3|\n"},
        {"a field moved within a row of the same length", "|2|2|\n|a |12|\n|b  |2|\n"},
        {"an empty key", "|1|2|\n|a|\n||\n"},
        {"no filler between rows", "|1|2|\n|a||b|\n"},
        {"no filler after the header", "|1|1|"},
        {"huge column count", "|32767|1|\n|a|b|\n"},
        {"keys out of order", "|2|2|\n|beta |7 |\n|alpha|12|\n"},
        {"a repeated key", "|2|2|\n|alpha|7 |\n|alpha|12|\n"},
        {"a field of 256 characters", "|2|1|\n|k|" + row255 + "v|\n"},
        {"a key of 256 characters", "|1|1|\n|" + row255 + "k|\n"},
        {"a zero byte inside a key", zeroFor('@', "|2|2|\n|al@ha |12|\n|beta  |7 |\n")},
        {"a zero byte inside a value", zeroFor('@', "|2|2|\n|alpha |1@|\n|beta  |7 |\n")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts from a good table and loads the bad bytes into the same object, so the
        // old rows can answer only if the refused load left them alone.
        zTextDataFile& table = Load(Example());
        mHome.Write("table.tdb", c.bytes);
        EXPECT_EQ(table.Load(), kErr_BadName);
        EXPECT_EQ(table.GetRowCount(), 2);
        EXPECT_EQ(table.GetRowStride(), 10);
        TestRecord alpha("alpha");
        EXPECT_TRUE(table.FindRecord(alpha));
        EXPECT_EQ(alpha.number, 12);
    }

    // With reporting on, the refusal is the file error of a bad format, and the file is closed again.
    zTextDataFile& table = Load(Example());
    mHome.Write("table.tdb", "|2|2|\n|beta |7 |\n|alpha|12|\n");
    table.SetReporting(true);
    Raised r = raisedBy([&] { table.Load(); });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_BadName);
    EXPECT_STREQ(gFileErrorName.GetText(), "table.tdb");
    EXPECT_FALSE(table.IsOpen());
    TestRecord beta("beta");
    EXPECT_TRUE(table.FindRecord(beta));
    EXPECT_EQ(beta.number, 7);

    // A table that has gone missing leaves the loaded one too.
    std::remove(mHome.File("table.tdb").c_str());
    // With reporting off again, the missing file comes back as a code instead of being raised.
    table.SetReporting(false);
    EXPECT_EQ(table.Load(), kErr_FileNotFound);
    EXPECT_EQ(table.GetRowCount(), 2);
}

TEST_F(TextTableTest, AMissingTableIsFileNotFound)
{
    zTextDataFile table(zString("%s", "absent.tdb"));
    // This table was not made by the fixture's Load, so reporting was never turned off and the
    // failure is raised.
    Raised r = raisedBy([&] { table.Load(); });
    EXPECT_EQ(r.name, "exFileError");
    EXPECT_EQ(r.code, kErr_FileNotFound);
}

TEST(TextTableWriterTest, RefusesRowsTheReaderCouldNotFindOrRead)
{
    TextTableWriter writer({4, 2});
    std::string error;
    EXPECT_TRUE(writer.AddRow({"ab", "1"}));
    EXPECT_FALSE(writer.AddRow({"ab  ", "2"}, &error));   // the same key once trimmed
    EXPECT_FALSE(writer.AddRow({"abcde", "1"}, &error));  // wider than its column
    EXPECT_FALSE(writer.AddRow({"c|d", "1"}, &error));    // holds the separator
    EXPECT_FALSE(writer.AddRow({"c"}, &error));           // a field missing
    // The refused rows leave nothing behind; the count is still that of the first row.
    EXPECT_EQ(writer.GetRowCount(), 1u);

    // A digit as separator could not be told from the digits of the counts in the header.
    TextTableWriter badSeparator({4}, '1');
    EXPECT_FALSE(badSeparator.AddRow({"a"}, &error));
    TextTableWriter noColumns({});
    EXPECT_FALSE(noColumns.AddRow({}, &error));
    // A constructor returns no result, so an unusable layout shows up as a refused row.
    TextTableWriter tooWide({4, TextTableWriter::kMaxWidth + 1});   // wider than a reader takes
    EXPECT_FALSE(tooWide.AddRow({"a", "1"}, &error));
}

}  // namespace
