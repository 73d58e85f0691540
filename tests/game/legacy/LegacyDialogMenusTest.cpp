/*
 * Calls the dialog menus one at a time with queued answers and checks the returned value, the
 * settings changed and the menu bar left behind. The answer 0xFFFF means that nothing was chosen.
 * The difficulty and main menus accept that as a result, while the fuel warning and the
 * confirmation keep waiting for a real answer.
 */
#include <gtest/gtest.h>

#include <cstdint>

#include "game/legacy/LegacyDialogMenus.h"
#include "game/model/GameState.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {

// Gathers the four difficulty globals so that a test can set and compare them in one go. The order
// of the fields matters, because the cases fill them by position.
struct Settings {
    uint8_t difficulty, experience, skill, prestige;
    bool operator==(const Settings&) const = default;
};

Settings currentSettings() { return {difficultyLevel, enemyExperience, goodEnemy, enemyPrestige}; }

void setSettings(const Settings& s)
{
    difficultyLevel = s.difficulty;
    enemyExperience = s.experience;
    goodEnemy = s.skill;
    enemyPrestige = s.prestige;
}

class LegacyDialogMenusTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setSettings({3, 6, 0, 0});
        legacyMenuBar.page = kLegacyCommandPage;
    }
};

TEST_F(LegacyDialogMenusTest, DifficultyChoicesSetTheirPresetsAndTheOptionsPageFollows)
{
    struct Case {
        const char* name;
        std::initializer_list<uint16_t> answers;
        Settings expected;
    };
    // The first answer picks the difficulty and the rest go to the custom menus. For {3, 1, 5, 2}
    // that is Set Custom, good AI 1, experience 5 and prestige 2, which reads {3, 5, 1, 2} in
    // field order. Custom menus left without a choice change the difficulty alone.
    const Case cases[] = {
        {"Easy", {0}, {0, 2, 0, 1}},
        {"Medium", {1}, {1, 3, 1, 3}},
        {"Hard", {2}, {2, 4, 1, 5}},
        // Set Custom: "Yes" to the good AI, then the experience and prestige steps.
        {"Set Custom", {3, 1, 5, 2}, {3, 5, 1, 2}},
        {"Set Custom, the three custom menus left without a choice", {3, 0xFFFF, 0xFFFF, 12}, {3, 6, 0, 0}},
    };
    for (const Case& c : cases) {
        setSettings({0, 6, 0, 0});
        legacyMenuBar.page = kLegacyOptionsPage;
        LegacyScript script;
        script.Menu(c.answers);
        difficultyMenu();
        const Settings expected = c.expected;
        EXPECT_EQ(currentSettings(), expected) << c.name;
        EXPECT_EQ(legacyMenuBar.page, kLegacyOptionsPage) << c.name;
        EXPECT_FALSE(script.HasInput()) << c.name;
    }
}

TEST_F(LegacyDialogMenusTest, ChoosingNothingInTheDifficultyMenuKeepsAllFourSettings)
{
    // No answer, a blank entry past the four, and a disabled entry all count as no choice.
    for (uint16_t answer : {uint16_t(0xFFFF), uint16_t(4), uint16_t(12)}) {
        // Experience 6 belongs to none of the presets, which use 2, 3 and 4, so a preset applied
        // by mistake would show.
        setSettings({3, 6, 0, 0});
        LegacyScript script;
        script.Menu({answer});
        difficultyMenu();
        EXPECT_EQ(currentSettings(), (Settings{3, 6, 0, 0})) << answer;
    }
}

TEST_F(LegacyDialogMenusTest, TheDifficultyMenuMarksTheCurrentDifficulty)
{
    // The marks are read inside WaitMenuChoice, while the menu is open. Returning no choice then
    // closes it with the settings unchanged.
    struct MarkSpy : LegacyScript {
        int marked = -1;
        uint16_t WaitMenuChoice() override
        {
            for (int e = 0; e < kLegacyMenuEntries; ++e)
                if (legacyMenuBar.marked[e]) marked = e;
            return 0xFFFF;
        }
    };
    setSettings({2, 4, 1, 5});
    MarkSpy spy;
    difficultyMenu();
    EXPECT_EQ(spy.marked, 2);
    // The bar still holds the dialog's entries after the menu has closed, so ids and enabled flags
    // can be checked here.
    EXPECT_EQ(legacyMenuBar.ids[3], 67);
    EXPECT_EQ(legacyMenuBar.enabled[4], 0);   // the blanks after the four are disabled
}

TEST_F(LegacyDialogMenusTest, TheAirFuelWarningCountsTheUnitsAndWaitsForAChoice)
{
    struct Case {
        int32_t count;
        std::initializer_list<uint16_t> answers;
        const char* text;
        bool order;
    };
    // A single unit is reported without a number, several with their count. Answer 0 returns true,
    // to order the unit, and 1 returns false.
    const Case cases[] = {
        {1, {0}, "AIR UNIT LOW ON GAS", true},
        {3, {1}, "3 AIR UNITS LOW ON GAS", false},
        // No answer and blank entries are waited through.
        {2, {0xFFFF, 7, 1}, "2 AIR UNITS LOW ON GAS", false},
    };
    for (const Case& c : cases) {
        LegacyMessages messages;
        LegacyScript script;
        script.Menu(c.answers);
        EXPECT_EQ(airFuelWarning(c.count), c.order) << c.text;
        EXPECT_TRUE(messages.Shown(c.text)) << c.text;
        EXPECT_TRUE(messages.Shown("ORDER")) << c.text;
        EXPECT_FALSE(script.HasInput()) << c.text;
        EXPECT_EQ(legacyMenuBar.page, kLegacyCommandPage) << c.text;
    }
}

TEST_F(LegacyDialogMenusTest, TheConfirmationIsTrueOnlyForYesAndShowsItsWord)
{
    for (const char* word : {"END", "QUIT", "Disband"}) {
        LegacyMessages messages;
        LegacyScript script;
        // One queue serves both calls: the first waits through 0xFFFF and takes 0, "Yes"; the
        // second takes 1, "No".
        script.Menu({0xFFFF, 0, 1});
        EXPECT_TRUE(confirmMenu(word)) << word;
        EXPECT_FALSE(confirmMenu(word)) << word;
        EXPECT_TRUE(messages.Shown("CONFIRM")) << word;
        EXPECT_TRUE(messages.Shown(word)) << word;
        EXPECT_STREQ(legacyMenuBar.captions[0], "Yes");
        EXPECT_EQ(legacyMenuBar.ids[1], 41);
        EXPECT_EQ(legacyMenuBar.keys[0][0], 'Y');
        EXPECT_EQ(legacyMenuBar.keys[0][1], 'y');
    }
}

TEST_F(LegacyDialogMenusTest, TheMainMenuGivesTheEntryOrNoneAndPutsThePageBack)
{
    // Differs from the command page set by the fixture, so a page that was not put back would be
    // noticed.
    legacyMenuBar.page = kLegacyOptionsPage;
    LegacyScript script;
    script.Menu({4, 0xFFFF, 5});
    EXPECT_EQ(mainMenu(), 4);
    EXPECT_EQ(legacyMenuBar.page, kLegacyOptionsPage);
    EXPECT_EQ(mainMenu(), 0xFFFF);
    EXPECT_EQ(mainMenu(), 0xFFFF);   // a blank entry is no choice
}

}  // namespace
