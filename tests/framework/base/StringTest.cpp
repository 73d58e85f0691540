/*
 * Pins down the fixed-size string, the long string built from pieces of it, and the free functions
 * for terminated and length-prefixed text. A short string keeps a length byte in front of its
 * terminated characters, and much of the checking is about when the two agree: handing out the
 * length-prefixed buffer refreshes the byte, and the next read ends the text where the byte says.
 * Writes past 255 characters are cut, while a long string with 255 pieces takes no more.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/base/Characters.h"
#include "framework/base/zString.h"
#include "tests/framework/base/PascalText.h"

TEST(String, FormatConstructionAndLiteral)
{
    EXPECT_STREQ(zString("exNilPtr").GetText(), "exNilPtr");
    EXPECT_EQ(zString("exNilPtr").GetLength(), 8);
    EXPECT_STREQ(zString("%s Turn %d", "AXIS", 3).GetText(), "AXIS Turn 3");

    zString reused;
    reused.Format("%d of %d", 1, 2);
    reused.Format("%s", "x");
    EXPECT_STREQ(reused.GetText(), "x");
}

TEST(String, AssignTextKeepsPercentVerbatim)
{
    zString name;
    // The percent signs are plain characters here; used as a format, %s and %d would read
    // arguments that were never given.
    name.AssignText("50% %s %d");
    EXPECT_STREQ(name.GetText(), "50% %s %d");
    zString other;
    other = "Hans%n";
    EXPECT_STREQ(other.GetText(), "Hans%n");
}

TEST(String, WritesPast255AreCutAt255)
{
    const std::string longText(400, 'a');
    zString formatted("%s", longText.c_str());
    EXPECT_EQ(formatted.GetLength(), 255);

    zString assigned;
    assigned.AssignText(longText.c_str());
    EXPECT_EQ(assigned.GetLength(), 255);
    EXPECT_EQ(assigned.GetText()[255], '\0');

    zString appended;
    appended.AssignText(std::string(200, 'b').c_str());
    zString tail;
    tail.AssignText(std::string(100, 'c').c_str());
    // 200 + 100 would make 300, so the first 55 characters of the tail fit and the other 45 are
    // dropped.
    appended.Append(tail);
    EXPECT_EQ(appended.GetLength(), 255);
    EXPECT_EQ(std::string(appended.GetText()), std::string(200, 'b') + std::string(55, 'c'));

    // The copy of a full string is full too, and nothing past the buffer was touched (sanitizers).
    zString copy(assigned);
    EXPECT_EQ(copy.GetLength(), 255);
}

TEST(String, CopyNeverSharesTheTextBuffer)
{
    zString a("first");
    zString b(a);
    zString c;
    c = a;
    EXPECT_NE(a.GetText(), b.GetText());
    EXPECT_NE(a.GetText(), c.GetText());
    a.AssignText("changed");
    EXPECT_STREQ(b.GetText(), "first");
    EXPECT_STREQ(c.GetText(), "first");
    zString& alias = c;
    c = alias; // self-assignment keeps the text
    EXPECT_STREQ(c.GetText(), "first");
}

TEST(String, LengthByteStaysStaleUntilRefreshed)
{
    zString s("abc");
    s.UpdateLengthByte();
    EXPECT_EQ(s.GetLengthByte(), 3);
    zString tail("defg");
    s.Append(tail);
    // GetLength measures the text as it stands, 3 + 4 = 7, while the byte keeps the 3 of its last
    // refresh.
    EXPECT_EQ(s.GetLength(), 7);
    EXPECT_EQ(s.GetLengthByte(), 3);
    // The stale byte travels with a copy.
    zString copy(s);
    EXPECT_EQ(copy.GetLengthByte(), 3);
    EXPECT_STREQ(copy.GetText(), "abcdefg");
    EXPECT_EQ(s.UpdateLengthByte(), 7);
    EXPECT_EQ(s.GetLengthByte(), 7);
}

TEST(String, PascalBufferEditIsSeenByEveryReader)
{
    zString s("Abcdefg");
    // Refreshes the length byte, puts the string in Pascal form and returns a pointer to the byte
    // with the text behind it. The next reader ends the text at whatever p[0] then says and leaves
    // the form, which is why writing 3 below yields Abc.
    unsigned char* p = s.PascalBuffer();
    EXPECT_EQ(p[0], 7);
    EXPECT_EQ(p[1], 'A');
    EXPECT_TRUE(s.IsPascalForm());
    p[0] = 3;
    EXPECT_STREQ(s.GetText(), "Abc");
    EXPECT_FALSE(s.IsPascalForm());

    // Comparisons and the emptiness test re-terminate as well.
    zString t("Hello");
    t.PascalBuffer()[0] = 0;
    EXPECT_TRUE(t.IsEmpty());
    zString u("Hello");
    u.PascalBuffer()[0] = 2;
    EXPECT_TRUE(u.IsEqualText("He"));
    EXPECT_EQ(u.CompareText("He"), 0);

    // A length set above the old text re-terminates at the new length, within the buffer.
    zString v("ab");
    unsigned char* q = v.PascalBuffer();
    // This overwrites the old terminator too, so the length byte alone bounds the text: the read
    // has to put a terminator after 255 characters.
    std::memset(q + 1, 'z', 255);
    q[0] = 255;
    EXPECT_EQ(v.GetLength(), 255);
}

TEST(String, SetPascalAndPascalConstruction)
{
    const auto p = Pascal("Stalingrad");
    zString s(p.c_str());
    EXPECT_STREQ(s.GetText(), "Stalingrad");
    zString t("old text that is longer");
    t = p.c_str();
    EXPECT_STREQ(t.GetText(), "Stalingrad");
}

TEST(String, ComparePascalHasTheInvertedSign)
{
    struct Case {
        const char* mine;
        std::string theirs;
        int16_t expected;
    };
    // The sign is the reverse of strcmp: ABC sorts before ABD, yet the result is 1. Where one text
    // begins the other, the longer counts as greater, so ABC against AB gives -1. Read as signed,
    // 0xC8 would be -56 and fall below 0x41; unsigned it is 200 against 65, hence -1.
    const Case cases[] = {
        {"ABC", "ABD", 1},
        {"ABC", "AB", -1},
        {"AB", "ABC", 1},
        {"ABC", "ABC", 0},
        {"", "", 0},
        {"\xC8" "x", "\xC8" "x", 0},    // high bytes compare equal to themselves
        {"\xC8", "\x41", -1},           // and as unsigned bytes
    };
    for (const Case& c : cases) {
        zString s;
        s.AssignText(c.mine);
        EXPECT_EQ(s.ComparePascal(Pascal(c.theirs).c_str()), c.expected) << c.mine << " vs " << c.theirs;
        EXPECT_EQ(s.IsEqualPascal(Pascal(c.theirs).c_str()), c.expected == 0);
    }
}

TEST(String, CompareFollowsStrcmpAndEqualityOperators)
{
    zString abc("ABC");
    zString abd("ABD");
    EXPECT_LT(abc.Compare(abd), 0);
    EXPECT_GT(abd.Compare(abc), 0);
    EXPECT_TRUE(abc == zString("ABC"));
    EXPECT_TRUE(abc != abd);
    EXPECT_TRUE(abc == "ABC");
    EXPECT_TRUE(abc != "abc");
    EXPECT_TRUE(abc.Equals(zString("ABC")));
    EXPECT_TRUE(abc.DiffersText("AB"));
}

TEST(String, ToLowerFoldsOnlyAsciiCapitals)
{
    zString s;
    s.AssignText("AXIS Turn 3! \xC4\xD6 [Z]@");
    // The result is the length of the text, not the number of letters changed: 20 characters, of
    // which 6 are folded.
    EXPECT_EQ(s.ToLower(), 20);
    EXPECT_STREQ(s.GetText(), "axis turn 3! \xC4\xD6 [z]@");
}

TEST(String, CharacterFolding)
{
    char c = 'Q';
    EXPECT_TRUE(CharToLowerInPlace(&c));
    EXPECT_EQ(c, 'q');
    // The characters @ (0x40) and [ (0x5B) are the neighbours of A and Z, so a range off by one at
    // either end would show here.
    for (char unchanged : {'q', '@', '[', '5', static_cast<char>(0xC0)}) {
        char copy = unchanged;
        EXPECT_FALSE(CharToLowerInPlace(&copy));
        EXPECT_EQ(copy, unchanged);
    }
    EXPECT_TRUE(CharsEqualNoCase('A', 'a'));
    EXPECT_FALSE(CharsEqualNoCase('@', '`')); // 0x40 and 0x60 differ by 32 but are not letters
}

TEST(String, CharAtStaysInsideTheBuffer)
{
    zString s("abc");
    EXPECT_EQ(*s.CharAt(1), 'b');
    EXPECT_EQ(*s.CharAtShort(2), 'c');
    // Indexes are clamped to 0 to 255, where 255 is the terminator's place in a full string. The
    // 60000 below has to stay unsigned: as a signed 16-bit number it is -5536 and would clamp to
    // the start.
    EXPECT_EQ(s.CharAt(-5), s.GetText());
    EXPECT_EQ(s.CharAt(100000), s.GetText() + 255);
    EXPECT_EQ(s.CharAtUnsigned(60000), s.GetText() + 255);
}

TEST(String, ClearAndEmptyString)
{
    zString s("text");
    // Sets the length byte to 4 and the Pascal form, so that Clear has both to undo.
    s.PascalBuffer();
    s.Clear();
    EXPECT_TRUE(s.IsEmpty());
    EXPECT_EQ(s.GetLengthByte(), 0);
    EXPECT_FALSE(s.IsPascalForm());
    EXPECT_TRUE(kEmptyString.IsEmpty());
    EXPECT_EQ(zString::MaxSize(), 256);
}

// ---------------------------------------------------------------------------------------------------

TEST(LongString, SetTextSplitsInto255CharacterPieces)
{
    struct Case {
        size_t length;
        std::vector<int32_t> pieces;
    };
    const Case cases[] = {
        {600, {255, 255, 90}},
        {255, {255}},
        {256, {255, 1}},
        {0, {}},
    };
    for (const Case& c : cases) {
        std::string text;
        for (size_t i = 0; i < c.length; ++i) {
            // 26 does not divide 255, so the pieces of the longest text start on different letters
            // (a, v, q) and a swapped or shifted piece would show.
            text.push_back(static_cast<char>('a' + i % 26));
        }
        zLongString ls;
        ls.SetText(text.c_str());
        ASSERT_EQ(ls.GetPieceCount(), c.pieces.size()) << c.length;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            EXPECT_EQ(ls.GetPiece(static_cast<uint8_t>(i))->GetLength(), c.pieces[i]);
        }
        EXPECT_EQ(ls.GetLength(), c.length);

        // Eight spare marks show a write past the text. CopyTo returns the piece count, and a
        // caller who wants a terminated text has to end it.
        std::string flat(c.length + 8, '#');
        EXPECT_EQ(ls.CopyTo(flat.data()), static_cast<int32_t>(c.pieces.size()));
        EXPECT_EQ(flat.substr(0, c.length), text);
        EXPECT_EQ(flat.substr(c.length), std::string(8, '#')); // no terminator written
    }
}

TEST(LongString, CopiesOwnTheirPiecesAndRemoveLastPiece)
{
    zLongString a;
    a.AppendPiece(zString("one"));
    a.AppendPiece(zString("two"));
    zLongString b(a);
    zLongString c;
    c.AppendPiece(zString("old"));
    EXPECT_EQ(c.AssignFrom(a), 2);
    EXPECT_NE(a.GetPiece(0), b.GetPiece(0));

    zString last = a.RemoveLastPiece();
    EXPECT_STREQ(last.GetText(), "two");
    EXPECT_EQ(a.GetPieceCount(), 1);
    EXPECT_EQ(b.GetPieceCount(), 2);
    EXPECT_STREQ(b.GetPiece(1)->GetText(), "two");
    EXPECT_STREQ(c.GetPiece(1)->GetText(), "two");
    EXPECT_EQ(a.GetPiece(1), nullptr);

    a.Clear();
    EXPECT_TRUE(a.IsEmpty());
    EXPECT_TRUE(a.RemoveLastPiece().IsEmpty()); // empty: an empty string, count stays 0
    EXPECT_EQ(a.GetPieceCount(), 0);
}

TEST(LongString, AFullLongStringRefusesMorePieces)
{
    zLongString ls;
    for (int i = 0; i < 255; ++i) {
        // The result is the count after the call, so a refused piece shows as a count that does
        // not rise.
        EXPECT_EQ(ls.AppendPiece(zString("%d", i)), i + 1);
    }
    EXPECT_EQ(ls.AppendPiece(zString("one too many")), 255);
    EXPECT_STREQ(ls.GetPiece(254)->GetText(), "254");

    // A text longer than 255 x 255 characters keeps the first 255 pieces.
    const std::string huge(255 * 255 + 10, 'x');
    ls.SetText(huge.c_str());
    EXPECT_EQ(ls.GetPieceCount(), 255);
    // 255 * 255 is 65025, which still fits in 16 bits, so the length of a full long string does
    // not wrap.
    EXPECT_EQ(ls.GetLength(), static_cast<uint16_t>(255 * 255));
}

// ---------------------------------------------------------------------------------------------------

TEST(StringFunctions, LengthPrefixedConversions)
{
    unsigned char p[300];
    CToPStr(p, "Kursk");
    EXPECT_EQ(p[0], 5);
    EXPECT_EQ(std::memcmp(p + 1, "Kursk", 5), 0);

    char c[300];
    // Filled with marks, so the terminator has to come from PToCStr itself.
    std::memset(c, '#', sizeof c);
    EXPECT_STREQ(PToCStr(c, p), "Kursk");

    unsigned char copy[300];
    PStrCopy(copy, p);
    EXPECT_EQ(std::memcmp(copy, p, 6), 0);

    const auto q = Pascal(" 1943");
    // The lengths add up in the first byte, 5 + 5 = 10, and the length byte of q does not land in
    // the text.
    PStrAppend(copy, q.c_str());
    EXPECT_EQ(copy[0], 10);
    EXPECT_EQ(std::memcmp(copy + 1, "Kursk 1943", 10), 0);

    // The initializer zeroes the rest of r, so the text after the length byte can be compared as a
    // terminated string.
    unsigned char r[300] = {3, 'a', 'b', 'c', 0};
    PStrAppendCStr(r, "de");
    EXPECT_EQ(r[0], 5);
    EXPECT_STREQ(reinterpret_cast<char*>(r + 1), "abcde");
}

TEST(StringFunctions, TerminatedTextHelpers)
{
    char out[64];
    EXPECT_STREQ(StrFormat(out, "%s-%03d", "game", 7), "game-007");
    // The size includes the terminator, so 5 leaves room for four characters.
    EXPECT_STREQ(StrFormatN(out, 5, "%s", "truncated"), "trun");
    CStrCopy(out, "ab");
    EXPECT_STREQ(CStrAppend(out, "cd"), "abcd");
    EXPECT_LT(CStrCompare("ab", "ac"), 0);
    // As a signed byte 200 would be -56 and lose to 7, so the comparison has to be unsigned.
    EXPECT_EQ(MaxByte(200, 7), 200);
    EXPECT_EQ(MaxByte(7, 200), 200);
}

TEST(StringFunctions, EqualNoCase)
{
    EXPECT_TRUE(CStrEqualNoCase("AXIS", "axis"));
    EXPECT_TRUE(CStrEqualNoCase("", ""));
    EXPECT_FALSE(CStrEqualNoCase("AXIS", nullptr));
    EXPECT_FALSE(CStrEqualNoCase(nullptr, "axis"));
    EXPECT_FALSE(CStrEqualNoCase("AXIS", "axiss"));
    EXPECT_FALSE(CStrEqualNoCase("\xC4", "\xE4")); // only A-Z fold
}

TEST(StringFunctions, ZeroPadNumber)
{
    struct Case {
        int16_t n;
        int16_t width;
        const char* expected;
    };
    // A number longer than the width keeps its last digits, so 1944 at width 2 gives 44. The width
    // is capped at 5, the digit count of the largest int16_t, so 5 at width 9 gives 00005.
    const Case cases[] = {
        {7, 2, "07"}, {1944, 2, "44"}, {12, 3, "012"}, {86, 3, "086"}, {12, 4, "0012"}, {5, 9, "00005"},
    };
    for (const Case& c : cases) {
        char out[16];
        EXPECT_STREQ(ZeroPadNumber(out, c.n, c.width), c.expected) << c.n << "/" << c.width;
    }
}
