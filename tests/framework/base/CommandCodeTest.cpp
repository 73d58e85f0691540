/*
 * Exercises codes of up to four characters packed into one 32-bit word, and the split that takes
 * such a code off the end of a menu text. The first two tests build words from text, from a number
 * and through a file type, and require equal results. The last runs a table through the split and
 * checks the returned position, the code object and the text left in the buffer together.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/zCommandCode.h"
#include "framework/base/zFileType.h"

TEST(CommandCode, CodeWordHoldsTheCharactersInMemoryOrder)
{
    zCommandCode open;
    EXPECT_TRUE(open.IsEmpty());
    open.InitFromText("open");
    // The first character goes into the lowest byte, so "open" gives 0x6E65706F.
    const uint32_t expected = 'o' + ('p' << 8) + ('e' << 16) + (static_cast<uint32_t>('n') << 24);
    EXPECT_EQ(open.GetCode(), expected);
    EXPECT_EQ(std::memcmp(&expected, "open", 4), 0); // the same bytes as the text on this machine
    // InitFromText sets the word but leaves the text empty, whereas a successful split below fills
    // both.
    EXPECT_STREQ(open.GetText(), "");

    zCommandCode number;
    number.InitFromNumber(expected);
    EXPECT_TRUE(number == open);
    EXPECT_TRUE(number.EqualsCode(expected));

    // Only the first four characters count; a shorter text stops at its end.
    zCommandCode longer, shorter;
    longer.InitFromText("openfile");
    shorter.InitFromText("op");
    EXPECT_EQ(longer.GetCode(), expected);
    EXPECT_EQ(shorter.GetCode(), static_cast<uint32_t>('o' + ('p' << 8)));

    zCommandCode copy;
    EXPECT_EQ(copy.SetValue(open), expected);
    copy.Clear();
    EXPECT_TRUE(copy.IsEmpty());
}

TEST(CommandCode, TypeCodesFromTextAndFromFileTypesAgree)
{
    zTypeCode direct("qSAV");
    zFileType type;
    type.Set("qSAV", "qGeN", "sav");
    EXPECT_TRUE(direct.EqualsCode(type.GetType().GetCode()));
    EXPECT_TRUE(type.GetType().EqualsCode(qSAV));
    EXPECT_TRUE(type.GetCreator().EqualsCode(qGeN));
    EXPECT_EQ(zCreatorCode("qGeN").GetCode(), qGeN);
    EXPECT_NE(qLDS, qXDS);
}

TEST(CommandCode, MenuTextSplitsAtTheSeparator)
{
    struct Case {
        const char* text;
        bool cut;
        int32_t index;
        const char* codeText; // null: the code stays as it was
        const char* textAfter;
    };
    // The index is the separator's position: "Open..." has seven characters, so '#' stands at 7.
    // Codes are padded with spaces to four characters or cut to four. "Trailing#" still reports 8
    // and loses its separator, though no code follows it.
    const Case cases[] = {
        {"Open...#open", true, 7, "open", "Open..."},
        {"Quit#q", true, 4, "q   ", "Quit"},
        {"X#ab", true, 1, "ab  ", "X"},
        {"&New Game...#new ", true, 12, "new ", "&New Game..."},
        {"Map#map", true, 3, "map ", "Map"},
        {"Long#abcdef", true, 4, "abcd", "Long"},
        {"#file", true, 0, "file", ""},
        {"Kept#keep", false, 4, "keep", "Kept#keep"},
        {"About", true, -1, nullptr, "About"},
        {"Trailing#", true, 8, nullptr, "Trailing"},
        {"", true, -1, nullptr, ""},
    };
    for (const Case& c : cases) {
        char text[32];
        std::strcpy(text, c.text);
        zCommandCode code;
        // A known earlier code shows whether a row without a code really leaves the object alone.
        code.InitFromText("old!");
        EXPECT_EQ(MenuCommandCodeSplit(code, text, '#', c.cut), c.index) << c.text;
        EXPECT_STREQ(text, c.textAfter) << c.text;
        if (c.codeText == nullptr) {
            EXPECT_EQ(code.GetCode(), MakeCodeWord("old!")) << c.text;
            EXPECT_STREQ(code.GetText(), "") << c.text;
        } else {
            EXPECT_STREQ(code.GetText(), c.codeText) << c.text;
            EXPECT_EQ(code.GetCode(), MakeCodeWord(c.codeText)) << c.text;
        }
    }
    zCommandCode untouched;
    EXPECT_EQ(MenuCommandCodeSplit(untouched, nullptr), -1);
}
