// The full-screen start menus and balance screens: the campaign start and its difficulty, the scenario list from
// "scenstat.bin" read as hostile input, and the box screens that store only when the player is satisfied.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "tests/game/legacy/LegacyScript.h"
#include "tests/support/TempDir.h"

namespace {

void setDifficultyBytes(uint8_t level, uint8_t experience, uint8_t good, uint8_t prestige)
{
    difficultyLevel = level;
    enemyExperience = experience;
    goodEnemy = good;
    enemyPrestige = prestige;
}

TEST(LegacyCampaignStartTest, QuittingRestoresTheDifficultyItFoundAndAStartSetsScenarioAndPresets)
{
    resetGameTables();
    setDifficultyBytes(3, 5, 0, 6);
    {
        LegacyScript script;
        script.Menu({8, 5, 12});   // "Hard", a blank entry, "Quit"
        EXPECT_EQ(runCampaignStartMenu(), 0);
    }
    EXPECT_EQ(difficultyLevel, 3);
    EXPECT_EQ(enemyExperience, 5);
    EXPECT_EQ(goodEnemy, 0);
    EXPECT_EQ(enemyPrestige, 6);

    struct Case {
        uint16_t entry;
        uint8_t scenario;
        uint8_t start;
    };
    for (const Case& c : {Case{0, 0, 1}, Case{2, 151, 3}, Case{4, 153, 5}}) {
        setDifficultyBytes(3, 5, 0, 6);
        victoryLevel = 0;
        LegacyMessages messages;
        LegacyScript script;
        script.Menu({8, c.entry});   // "Hard", then the start
        EXPECT_EQ(runCampaignStartMenu(), 1);
        EXPECT_EQ(scenarioFileNumber, c.scenario);
        EXPECT_EQ(frontEndCampaignStart, c.start);
        EXPECT_EQ(victoryLevel, 3);
        EXPECT_EQ(difficultyLevel, 2);
        EXPECT_EQ(enemyExperience, 4);
        EXPECT_EQ(goodEnemy, 1);
        EXPECT_EQ(enemyPrestige, 5);
        EXPECT_TRUE(messages.Shown("START"));
        EXPECT_TRUE(messages.Shown("WHEN?"));
    }
}

// A status file image: scenarios listed by flag and name.
std::string statusImage(size_t size)
{
    std::string bytes(size, '\0');
    const auto set = [&](int b, uint8_t flag, const char* name) {
        bytes[b] = char(flag);
        std::memcpy(&bytes[40 + 14 * b], name, std::strlen(name));
    };
    set(0, 1, "Poland");
    set(4, 1, "");                // flagged but nameless: hidden
    set(5, 0, "Crete");           // not flagged: hidden
    set(7, 1, "Thirteen chars");  // 14 bytes without a terminator
    set(37, 1, "Berlin");
    return bytes;
}

TEST(ScenarioStatusTest, ShortFilesAreRefusedAndNamesEndWithinTheirField)
{
    ScenarioStatus status;
    const std::string exact = statusImage(kScenarioStatusBytes);
    EXPECT_FALSE(parseScenarioStatus(reinterpret_cast<const uint8_t*>(exact.data()), exact.size() - 1, status));
    ASSERT_TRUE(parseScenarioStatus(reinterpret_cast<const uint8_t*>(exact.data()), exact.size(), status));
    EXPECT_TRUE(isListedScenario(status, 0));
    EXPECT_FALSE(isListedScenario(status, 4));
    EXPECT_FALSE(isListedScenario(status, 5));
    EXPECT_TRUE(isListedScenario(status, 37));
    EXPECT_FALSE(isListedScenario(status, 38));
    EXPECT_STREQ(status.names[7], "Thirteen char");

    // Through the file layer: a short file raises the file error and leaves the status as it was.
    TempDir dir;
    dir.Write("short.bin", exact.substr(0, 100));
    dir.Write("long.bin", statusImage(9000));
    zFile file;
    ASSERT_TRUE(aimGameFileAt(file, dir.File("short.bin")));
    ScenarioStatus kept = status;
    try {
        readScenarioStatus(file, kept);
        ADD_FAILURE() << "a short file was read";
    } catch (const zException& e) {
        EXPECT_TRUE(e == "exFileError");
        EXPECT_EQ(e.GetCode(), kErr_EndOfFile);
    }
    EXPECT_TRUE(isListedScenario(kept, 0));
    zFile longFile;
    ASSERT_TRUE(aimGameFileAt(longFile, dir.File("long.bin")));
    ScenarioStatus read;
    readScenarioStatus(longFile, read);
    EXPECT_TRUE(isListedScenario(read, 37));
}

TEST(ScenarioMenuTest, ListsOnlyNamedPlayableScenariosAndGivesTheChosenOne)
{
    TempDir dir;
    dir.Write("scenstat.bin", statusImage(kScenarioStatusBytes));
    zFile folder;
    ASSERT_TRUE(aimGameFileAt(folder, dir.File("x")));
    setEngineDataFolders(&folder.GetFileSpec(), &folder.GetFileSpec());
    struct Case {
        uint16_t level;
        uint16_t chosen;
        uint8_t result;
    };
    for (const Case& c : {Case{0, 37, 37}, Case{2, 4, 255}, Case{1, 0, 0}}) {
        resetGameTables();
        DebugOutputCapture trace;
        LegacyScript script;
        script.Menu({c.level, c.chosen});
        EXPECT_EQ(runScenarioMenu(), c.result) << c.chosen;
        EXPECT_EQ(difficultyLevel, c.level);
        const std::string& text = trace.Text();
        EXPECT_NE(text.find("( 0)  Poland\n"), std::string::npos);
        EXPECT_NE(text.find("(37)  Berlin\n"), std::string::npos);
        EXPECT_EQ(text.find("( 4)"), std::string::npos);
        EXPECT_EQ(text.find("Crete"), std::string::npos);
    }
    setEngineDataFolders(nullptr, nullptr);
}

// The centre of a box of the screens.
void clickBox(LegacyScript& script, int16_t left, int16_t top) { script.Event(int16_t(left + 4), int16_t(top + 4)); }

TEST(BalanceScreenTest, EscapeKeepsTheValuesAndOnlySatisfiedStoresThem)
{
    const auto script = [](LegacyScript& s) {
        clickBox(s, 240 + 10 * 6, 85);    // first Axis setting: 6
        clickBox(s, 341 + 10 * 0, 85);    // second Axis setting: 0
        clickBox(s, 240 + 10 * 2, 127);   // first Allied setting: 2
        clickBox(s, 341 + 10 * 5, 127);   // second Allied setting: 5
        clickBox(s, 300, 154);            // play by mail on
        s.Event(5, 5);                    // outside every box: nothing
    };
    uint8_t values[5] = {0, 3, 3, 3, 3};
    {
        LegacyScript s;
        script(s);
        s.Cancel();
        runBalanceScreen(values[0], values[1], values[2], values[3], values[4]);
    }
    EXPECT_EQ(values[0], 0);
    EXPECT_EQ(values[1], 3);
    EXPECT_EQ(values[4], 3);
    {
        LegacyScript s;
        script(s);   // input that runs out is no satisfaction either
        runBalanceScreen(values[0], values[1], values[2], values[3], values[4]);
    }
    EXPECT_EQ(values[1], 3);
    {
        LegacyMessages messages;
        LegacyScript s;
        script(s);
        clickBox(s, 341, 154);   // "SATISFIED"
        runBalanceScreen(values[0], values[1], values[2], values[3], values[4]);
        EXPECT_TRUE(messages.Shown("HELP AXIS MOST"));
        EXPECT_TRUE(messages.Shown("HURT ALLY SOME"));
        EXPECT_TRUE(messages.Shown("PLAY BY MAIL"));
    }
    EXPECT_EQ(values[0], 1);
    EXPECT_EQ(values[1], 6);
    EXPECT_EQ(values[2], 0);
    EXPECT_EQ(values[3], 2);
    EXPECT_EQ(values[4], 5);
}

TEST(CustomDifficultyScreenTest, SetsCustomAtOnceButStoresTheStepsOnlyWhenSatisfied)
{
    for (bool satisfied : {false, true}) {
        setDifficultyBytes(1, 3, 1, 3);
        LegacyMessages messages;
        LegacyScript script;
        clickBox(script, 226 + 10 * 1, 101);   // enemy experience 1
        clickBox(script, 341 + 10 * 6, 101);   // enemy prestige 6
        clickBox(script, 300, 146);            // the computer skill flag off
        if (satisfied)
            clickBox(script, 415, 146);
        else
            script.Cancel();
        runCustomDifficultyScreen();
        EXPECT_EQ(difficultyLevel, 3);
        EXPECT_EQ(enemyExperience, satisfied ? 1 : 3);
        EXPECT_EQ(enemyPrestige, satisfied ? 6 : 3);
        EXPECT_EQ(goodEnemy, satisfied ? 0 : 1);
        EXPECT_TRUE(messages.Shown("NORMAL ENEMY"));   // the flag was set when its box was clicked
    }
}

}  // namespace
