/*
 * Keeps the state of the running game and the player's career as globals, with name look-ups,
 * small getters and setters around them. setPlayMode and setDifficulty also pass their choice on
 * to the side and enemy settings held elsewhere. The reset is split in two: resetProgressSettings
 * clears choices and career counts, resetGameCourse clears the current course, and
 * resetGameProgress runs both.
 */
#include "game/model/GameProgress.h"

#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"

uint16_t scenarioNumber;
uint16_t lastScenarioNumber;
uint32_t gameKind;
uint32_t gameKindCopy;
// Starts at 1, the value both resets of the theme restore, not at zero like its neighbours.
uint32_t sideTheme = 1;
uint32_t resultLevel;
uint16_t scenarioStartCount;
uint8_t alternateLayout;
uint8_t progressSpare;
uint8_t startedAsEMail;
uint8_t campaignJustStarted;
uint32_t campaignStartTime;
uint32_t scenarioStartTime;
uint8_t forceJulyFirstStart;

uint32_t decisiveWinCount;
uint32_t marginalWinCount;
uint32_t campaignLossCount;
uint32_t scenarioWinCount;
uint32_t scenarioLossCount;

uint8_t playMode;
uint8_t difficulty;

namespace {

// Scenarios are numbered from 1, so entry 0 is scenario 1; the campaign starts below count from 0.
const char* const kScenarioNames[kScenarioCount] = {
    "Poland", "Warsaw", "Norway", "Low Countries", "France", "Sealion (40)", "North Africa", "Middle East",
    "El Alamein", "Caucasus", "Sealion (43)", "Torch", "Husky", "Anzio", "D-Day", "Anvil", "Ardennes", "Cobra",
    "Market-Garden", "Berlin (West)", "Balkans", "Crete", "Barbarossa", "Kiev", "Moscow (41)", "Sevastopol",
    "Moscow (42)", "Stalingrad", "Kharkov", "Kursk", "Moscow (43)", "Byelorussia", "Budapest", "Berlin (East)",
    "Berlin", "Washington", "Early Moscow", "Sealion Plus"};

const char* const kCampaignStartNames[kCampaignStartCount] = {"1939", "1941 East", "1941 West", "1943 East",
                                                              "1943 West"};

const char* const kResultCodes[4] = {"DWIN", "MWIN", "LOSS", "????"};

} // namespace

const char* scenarioNameOf(uint32_t number)
{
    return number >= 1 && number <= kScenarioCount ? kScenarioNames[number - 1] : "";
}

const char* campaignStartNameOf(uint32_t kind)
{
    return kind < kCampaignStartCount ? kCampaignStartNames[kind] : "";
}

const char* currentScenarioName() { return scenarioNameOf(scenarioNumber); }

const char* resultCodeOf(uint32_t level) { return level < 4 ? kResultCodes[level] : kResultCodes[3]; }

bool isCampaignGame() { return campaignGame != 0; }
uint16_t getScenarioNumber() { return scenarioNumber; }
uint32_t getCampaignStart() { return gameKind; }
uint32_t getSideTheme() { return sideTheme; }
void resetSideTheme() { sideTheme = 1; }
bool isFirstCampaignScenario() { return scenarioStartCount == 0; }
bool isAlternateWindowLayout() { return alternateLayout == 1; }

uint8_t toggleFloatingWindowLayout()
{
    ShellSeam& shell = shellSeam();
    // The placements must be captured under the old layout number, before the flip; afterwards
    // they would land in the other layout's slot.
    shell.CaptureWindowPlacements(alternateLayout);
    alternateLayout = alternateLayout != 0 ? 0 : 1;
    shell.SelectWindowPlacementSlot(alternateLayout);
    return alternateLayout;
}

void setPlayMode(uint32_t mode)
{
    // An unknown mode stores 0 but skips the settings below, so it is not the same as choosing
    // mode 0.
    if (mode > 2) {
        playMode = 0;
        return;
    }
    playMode = static_cast<uint8_t>(mode);
    // Mode 2 is recorded and leaves the campaign flag, sides and pending first turns as they are.
    if (mode == 2)
        return;
    // Mode 0 turns the campaign flag on, mode 1 turns it off; both give side 1 to the computer.
    campaignGame = mode == 0 ? 1 : 0;
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 1;
    firstTurnPending[0] = 1;
    firstTurnPending[1] = 1;
}

void setDifficulty(uint32_t level)
{
    struct Setting {
        uint8_t experience;
        uint8_t good;
        uint8_t prestige;
    };
    static const Setting kSettings[3] = {{2, 0, 1}, {3, 1, 3}, {4, 1, 5}};
    // Level 7, for example, stores difficulty 0 yet keeps the current enemy settings.
    if (level > 3) {
        difficulty = 0;
        return;
    }
    difficulty = static_cast<uint8_t>(level);
    // Level 3 keeps the enemy values already set; kSettings has rows for 0-2, so this return also
    // keeps the index in range.
    if (level == 3)
        return;
    enemyExperience = kSettings[level].experience;
    goodEnemy = kSettings[level].good;
    enemyPrestige = kSettings[level].prestige;
}

void progressFlagStub(int32_t) {}

void countCareerResult(uint32_t& counter)
{
    // Stops at the largest value, so a full counter does not wrap to zero.
    if (counter != UINT32_MAX)
        ++counter;
}

void resetProgressSettings()
{
    sideTheme = 1;
    decisiveWinCount = marginalWinCount = campaignLossCount = 0;
    scenarioWinCount = scenarioLossCount = 0;
    // Assigned directly and not through setPlayMode, so the campaign flag and the sides keep their
    // values; the same goes for difficulty and the enemy settings.
    playMode = 0;
    difficulty = 0;
}

// Leaves the career counts, theme, play mode and difficulty alone, so a course can be cleared
// without losing them.
void resetGameCourse()
{
    scenarioNumber = 0;
    lastScenarioNumber = 0;
    gameKind = 0;
    gameKindCopy = 0;
    resultLevel = 0;
    scenarioStartCount = 0;
    alternateLayout = 0;
    progressSpare = 0;
    startedAsEMail = 0;
    campaignJustStarted = 0;
    campaignStartTime = 0;
    scenarioStartTime = 0;
    forceJulyFirstStart = 0;
}

void resetGameProgress()
{
    resetProgressSettings();
    resetGameCourse();
}
