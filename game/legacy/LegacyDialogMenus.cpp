/*
 * Asks the front end's small questions by lending the menu bar to a list of entries and reading
 * one answer. Each question goes through runDialogMenu, which relies on readDialogChoice to reject
 * unusable entries. Answers are positions in the entry list, so the order of a list is part of its
 * meaning. The difficulty questions store their answers in the game's settings, and no answer
 * keeps the old value.
 */
#include "game/legacy/LegacyDialogMenus.h"

#include "game/legacy/LegacyInput.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameState.h"

namespace {

// "Yes" must stay first, since confirmMenu tests for entry 0.
const LegacyMenuEntry kYesNo[] = {
    legacyLetterEntry("Yes", 40, 'Y'),
    legacyLetterEntry("No", 41, 'N'),
};

// The seven steps of the computer's experience and prestige, from hurting it most to helping it most.
const LegacyMenuEntry kEnemySteps[] = {
    {"Hurt Enemy Most", 70, {-1, -1}},  {"Hurt Enemy A Lot", 69, {-1, -1}}, {"Hurt Enemy Some", 68, {-1, -1}},
    {"Normal", 71, {-1, -1}},           {"Help Enemy Some", 72, {-1, -1}},  {"Help Enemy A Lot", 73, {-1, -1}},
    {"Help Enemy Most", 74, {-1, -1}},
};
constexpr int kEnemyStepCount = int(sizeof kEnemySteps / sizeof kEnemySteps[0]);

// A step menu: the chosen step is stored; no choice keeps the step.
int32_t runStepMenu(const char* title2, uint8_t& step)
{
    const uint16_t choice = runDialogMenu(kEnemySteps, kEnemyStepCount, step, "ENEMY", title2, false);
    // kNoChoice is 0xFFFF and fails this test, so the old step stays. The stored value is the
    // position in the list: "Normal" is 3.
    if (choice < kEnemyStepCount) step = uint8_t(choice);
    return step;
}

}  // namespace

uint16_t readDialogChoice()
{
    const uint16_t choice = legacyInput().WaitMenuChoice();
    // The range is tested first because the choice is the index into the enabled flags.
    if (choice >= kLegacyMenuEntries || legacyMenuBar.enabled[choice] == 0) return kNoChoice;
    return choice;
}

uint16_t runDialogMenu(const LegacyMenuEntry* entries, int count, int marked, const char* title1, const char* title2,
                       bool untilChosen, int32_t page, int32_t backPage)
{
    const int32_t remembered = legacyMenuBar.page;
    legacyMenuBar.page = page;
    fillLegacyMenuBar(entries, count, marked);
    drawMenuBar();
    if (title1 != nullptr) showMenuTitle(title1, title2 != nullptr ? title2 : "");
    // At least one answer is read. The repeat stops when input runs out, so even a question with
    // untilChosen can end with kNoChoice instead of waiting forever.
    uint16_t choice = readDialogChoice();
    while (untilChosen && choice == kNoChoice && legacyInput().HasInput()) choice = readDialogChoice();
    legacyMenuBar.page = backPage >= 0 ? backPage : remembered;
    return choice;
}

void applyDifficultyPreset(uint8_t level)
{
    struct Preset {
        uint8_t experience, skill, prestige;
    };
    // Experience and prestige are positions in kEnemySteps. Easy, with 2 and 1, gives "Hurt Enemy
    // Some" for experience and "Hurt Enemy A Lot" for prestige.
    static const Preset kPresets[3] = {{2, 0, 1}, {3, 1, 3}, {4, 1, 5}};
    if (level > 2) return;
    enemyExperience = kPresets[level].experience;
    goodEnemy = kPresets[level].skill;
    enemyPrestige = kPresets[level].prestige;
}

bool airFuelWarning(int32_t count)
{
    if (count == 1)
        showEngineMessage(0, 0, 0, 1, "AIR UNIT LOW ON GAS");
    else
        showEngineMessage(0, 0, 0, 1, "%d AIR UNITS LOW ON GAS", int(count));
    static const LegacyMenuEntry kEntries[] = {
        legacyLetterEntry("Order Air Unit", 42, 'O'),
        legacyLetterEntry("End Turn", 13, 'E'),
    };
    return runDialogMenu(kEntries, 2, -1, "ORDER", "UNIT", true) == 0;
}

bool confirmMenu(const char* word)
{
    // Only "Yes" is entry 0; "No" and input that has run out both count as a refusal.
    return runDialogMenu(kYesNo, 2, -1, "CONFIRM", word != nullptr ? word : "", true) == 0;
}

uint16_t mainMenu()
{
    static const LegacyMenuEntry kEntries[] = {
        legacyLetterEntry("Save", 43, 's'),           legacyLetterEntry("Load", 44, 'l'),
        legacyLetterEntry("Start Campaign", 53, 'c'), legacyLetterEntry("Play Scenario", 52, 'p'),
        legacyLetterEntry("Quit", 45, 'q'),
    };
    return runDialogMenu(kEntries, 5, -1, nullptr, nullptr, false);
}

void difficultyMenu()
{
    static const LegacyMenuEntry kEntries[] = {
        legacyLetterEntry("Easy", 26, 'E'),
        legacyLetterEntry("Medium", 27, 'M'),
        legacyLetterEntry("Hard", 28, 'H'),
        legacyLetterEntry("Set Custom", 67, 'S'),
    };
    const uint16_t choice =
        runDialogMenu(kEntries, 4, difficultyLevel, nullptr, nullptr, false, kLegacySettingsPage, kLegacyOptionsPage);
    // No answer keeps the level and all three settings.
    if (choice > 3) return;
    difficultyLevel = uint8_t(choice);
    if (choice < 3) {
        applyDifficultyPreset(uint8_t(choice));
        return;
    }
    // "Set Custom" asks three questions in turn; leaving one unanswered keeps that setting and
    // still asks the next.
    computerSkillMenu();
    enemyExperienceMenu();
    enemyPrestigeMenu();
    legacyMenuBar.page = kLegacyOptionsPage;
}

int32_t computerSkillMenu()
{
    // "No" comes first here, unlike in kYesNo, so that the position is the flag value itself.
    static const LegacyMenuEntry kEntries[] = {
        legacyLetterEntry("No", 41, 'N'),
        legacyLetterEntry("Yes", 40, 'Y'),
    };
    const uint16_t choice = runDialogMenu(kEntries, 2, goodEnemy != 0 ? 1 : 0, "GOOD", "AI", false);
    if (choice <= 1) goodEnemy = uint8_t(choice);
    return goodEnemy;
}

int32_t enemyExperienceMenu() { return runStepMenu("EXP", enemyExperience); }

int32_t enemyPrestigeMenu() { return runStepMenu("PREST", enemyPrestige); }
