/*
 * Checks a store of numbered texts, from parsing through lookup to writing it out and reading it
 * back. Each line holds an id, a tab and a text with backslash escapes; a load replaces the
 * contents only if the whole input is well formed. A store given a path reads the file at the
 * first lookup and keeps that content until the path is set again.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/sys/StringStore.h"
#include "tests/support/TempDir.h"

namespace {

TEST(StringStoreTest, ReadsIdsTextsAndEscapes)
{
    StringStore store;
    // Mixes both line endings, a comment and a blank line. Just the first tab separates, so entry
    // 7 keeps its second one, and 65535 is the largest id taken.
    ASSERT_TRUE(store.LoadText("# narrator\r\n5001\tThe front holds.\r\n\n5002\tline one\\nline two\\t\\\\end\n"
                               "65535\t\n7\ttab\tinside\n"));
    ASSERT_NE(store.Find(5001), nullptr);
    EXPECT_EQ(*store.Find(5001), "The front holds.");
    EXPECT_EQ(*store.Find(5002), "line one\nline two\t\\end");
    EXPECT_EQ(*store.Find(7), "tab\tinside");
    ASSERT_NE(store.Find(65535), nullptr);
    EXPECT_EQ(*store.Find(65535), "");
    EXPECT_EQ(store.Find(5003), nullptr);
}

TEST(StringStoreTest, LookupGivesNoCharactersForMissingOrEmptyAndCutsToTheBuffer)
{
    StringStore store;
    ASSERT_TRUE(store.LoadText("1\tabcdef\n2\t\n"));
    char buffer[4] = {'x', 'x', 'x', 'x'};
    // Four bytes hold three characters and the terminator; the count returned leaves the
    // terminator out.
    EXPECT_EQ(store.Lookup(1, buffer, 4), 3);
    EXPECT_STREQ(buffer, "abc");
    EXPECT_EQ(store.Lookup(2, buffer, 4), 0);
    EXPECT_STREQ(buffer, "");
    EXPECT_EQ(store.Lookup(3, buffer, 4), 0);
    // One byte has room for the terminator alone, so nothing is copied.
    EXPECT_EQ(store.Lookup(1, buffer, 1), 0);
    EXPECT_EQ(store.Lookup(1, nullptr, 10), 0);
}

TEST(StringStoreTest, RejectsAMalformedFileWholeAndKeepsWhatItHad)
{
    const std::string longText(StringStore::kMaxTextLength + 1, 'a');
    const char* const bad[] = {
        "1\tok\n2 no tab\n",    // no tab
        "x1\tbad id\n",         // not a number
        "65536\ttoo big\n",     // out of range
        "\tno id\n",            // empty id
        "123456\tsix digits\n", // too long an id
        "5\tone\n5\ttwo\n",     // repeated
        "5\tbad \\q escape\n",  // unknown escape
        "5\tends in \\",        // dangling escape
        "-1\tnegative\n",
    };
    for (const char* text : bad) {
        StringStore store;
        ASSERT_TRUE(store.LoadText("9\tkept\n"));
        std::string error;
        EXPECT_FALSE(store.LoadText(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        ASSERT_NE(store.Find(9), nullptr) << text;
        // Some bad inputs start with a good line; a count of 1 shows that it was not added either.
        EXPECT_EQ(store.GetCount(), 1u);
    }
    StringStore store;
    EXPECT_FALSE(store.LoadText("1\t" + longText + "\n"));
    // Dropping one character gives exactly kMaxTextLength, which is still accepted.
    EXPECT_TRUE(store.LoadText("1\t" + longText.substr(1) + "\n"));
}

TEST(StringStoreTest, EscapeRoundTripsThroughAFileReadOnceFromItsPath)
{
    TempDir dir;
    // Holds a backslash, a tab, a line feed and a carriage return, which would break the line
    // format if written raw.
    const std::string text = "a\\b\tc\nd\re";
    dir.Write("strings.txt", "42\t" + StringStore::Escape(text) + "\n");
    StringStore store;
    store.SetPath(dir.File("strings.txt"));
    ASSERT_NE(store.Find(42), nullptr);
    EXPECT_EQ(*store.Find(42), text);
    // Read once: changing the file afterwards changes nothing until the path is set again.
    dir.Write("strings.txt", "42\tnew\n");
    EXPECT_EQ(*store.Find(42), text);
    store.SetPath(dir.File("strings.txt"));
    EXPECT_EQ(*store.Find(42), "new");

    store.SetPath(dir.File("missing.txt"));
    // The earlier text is gone: a path that cannot be read leaves the store empty, not with its
    // old contents.
    EXPECT_EQ(store.Find(42), nullptr);
    std::string error;
    EXPECT_FALSE(store.LoadFile(dir.File("missing.txt"), &error));
}

}  // namespace

#include "platform/sys/StringStoreWriter.h"

namespace {

TEST(StringStoreWriterTest, WrittenFileReadsBackEveryText)
{
    TempDir dir;
    StringStoreWriter writer;
    ASSERT_TRUE(writer.Add(5002, "second\\with\ttab"));
    ASSERT_TRUE(writer.Add(5001, "first\r\nline"));
    ASSERT_TRUE(writer.Add(0, ""));
    // A text too long is refused without spoiling the writer; the three others are still written,
    // hence the count of 3 below.
    EXPECT_FALSE(writer.Add(1, std::string(StringStore::kMaxTextLength + 1, 'z')));
    ASSERT_EQ(writer.Write(dir.File("s.txt")), 0);

    StringStore store;
    ASSERT_TRUE(store.LoadFile(dir.File("s.txt")));
    EXPECT_EQ(store.GetCount(), 3u);
    EXPECT_EQ(*store.Find(5001), "first\r\nline");
    EXPECT_EQ(*store.Find(5002), "second\\with\ttab");
    EXPECT_EQ(*store.Find(0), "");
}

}  // namespace
