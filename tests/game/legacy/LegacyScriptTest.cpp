/*
 * Checks the scripted input player through the global legacyInput() accessor, then uses that
 * player to drive the line editor legacyPromptText. A script installs itself when constructed and
 * gives the place back when destroyed, so the tests keep it in an inner scope or loop body, and
 * leftover keys cannot reach the next case.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/legacy/LegacyScript.h"

namespace {

TEST(LegacyScriptTest, QueuesAnswerInOrderThenAsTheStandInAndInputEndsWhenAllAreDry)
{
    {
        LegacyScript script;
        script.Menu({3, 0xFFFF}).Key('x').ClickMenu(12).Cancel();
        EXPECT_TRUE(legacyInput().HasInput());
        EXPECT_EQ(legacyInput().WaitMenuChoice(), 3);
        EXPECT_EQ(legacyInput().WaitMenuChoice(), 0xFFFF);
        EXPECT_EQ(legacyInput().WaitMenuChoice(), 0);   // dry: the stand-in's answer
        EXPECT_EQ(legacyInput().PollKey(), 'x');
        EXPECT_FALSE(legacyInput().ReadPointer().clicked);   // the key's pass rests the pointer
        EXPECT_EQ(legacyInput().PollKey(), 0);               // the click's pass has no key
        const LegacyPointer click = legacyInput().ReadPointer();
        EXPECT_TRUE(click.clicked);
        EXPECT_EQ(click.menuEntry, 12);
        EXPECT_TRUE(legacyInput().HasInput());
        EXPECT_EQ(legacyInput().NextEvent().kind, 2);
        EXPECT_FALSE(legacyInput().HasInput());
    }
    // Destroying the script gives the stand-in back.
    EXPECT_FALSE(legacyInput().HasInput());
}

}  // namespace

namespace {

TEST(LegacyLineEditorTest, EditsByKeyAndEndsOnlyOnANonEmptyLine)
{
    struct Case {
        const char* name;
        std::vector<int32_t> keys;
        const char* text;
        int32_t result;
    };
    // In the removal row, Backspace and Delete take "c" and "b", Left takes the "x" typed after
    // them, and "y" then completes "ay". The last row ends without Enter: the result is 0, yet the
    // text typed so far stays in the buffer.
    const Case cases[] = {
        {"plain text", {'a', 'B', '7', kLegacyKeyEnter}, "aB7", kLegacyKeyEnter},
        {"removal keys", {'a', 'b', 'c', kLegacyKeyBackspace, kLegacyKeyDelete, 'x', kLegacyKeyLeft, 'y',
                          kLegacyKeyEnter}, "ay", kLegacyKeyEnter},
        {"clear keys and Enter on an empty line", {'a', kLegacyKeyEscape, kLegacyKeyEnter, 'b', kLegacyKeyHome,
                                                   kLegacyKeyEnter, 'c', kLegacyKeyEnter}, "c", kLegacyKeyEnter},
        {"length limit and codes outside 32-125", {'1', '2', '3', '4', '5', 126, 31, kLegacyKeyEnter}, "1234",
         kLegacyKeyEnter},
        {"input runs out", {'q', 0}, "q", 0},
    };
    for (const Case& c : cases) {
        LegacyScript script;
        for (int32_t key : c.keys) script.keys.push_back(key);
        // Four characters and a terminator fill the five bytes exactly. The "z" filling leaves no
        // zero byte beforehand, so a terminator found by the string comparison was written by the
        // editor.
        char buffer[5] = {'z', 'z', 'z', 'z', 'z'};
        EXPECT_EQ(legacyPromptText(buffer, 4), c.result) << c.name;
        EXPECT_STREQ(buffer, c.text) << c.name;
    }
}

}  // namespace
