/*
 * Runs the front end's text menus and box screens, which choose how a game starts and set its
 * difficulty. Menu answers come through waitForChoice or runDialogMenu, and box screens share
 * runBoxScreen, which turns clicks into box numbers for the two callbacks of each screen. Results
 * land in shared game settings such as difficultyLevel, enemyExperience, enemyPrestige and
 * goodEnemy, or in the caller's references. The scenario menu first reads a status file and offers
 * only the entries it marks as playable. Running out of input ends each wait, so no menu can hang.
 */
#include "game/legacy/LegacyStartMenus.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zFile.h"
#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyInput.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"

const char kScenarioStatusFileName[] = "scenstat.bin";
// Number of the chosen campaign start plus one, so that 0 can stand for none chosen.
uint8_t frontEndCampaignStart = 0;
void* frontEndBlocks[kFrontEndBlocks] = {};
uint8_t frontEndCurrentBlock = 0;
// While nonzero, releaseFrontEndBlock frees nothing and hands this value back.
int32_t frontEndBlockFlag = 0;

namespace {

// The playable flags stand at the start of the file, the names from this byte on.
constexpr size_t kScenarioNamesOffset = 40;

void applyDifficulty(uint32_t level)
{
    difficultyLevel = static_cast<uint8_t>(level);
    applyDifficultyPreset(static_cast<uint8_t>(level));
}

// A menu answer, waited for while the source gives none; kNoChoice when no input can come any more.
uint16_t waitForChoice()
{
    // An empty answer is asked for again as long as input may still come. A caller that gets
    // kNoChoice can therefore treat it as the end of input.
    LegacyInput& input = legacyInput();
    for (;;) {
        const uint16_t choice = input.WaitMenuChoice();
        if (choice != kNoChoice || !input.HasInput())
            return choice;
    }
}

// The position is the answer runCampaignStartMenu acts on: 0-4 starts, 6-8 difficulty presets, 9
// custom, 12 quit. The blanks at 5, 10 and 11 keep those numbers in place.
const LegacyMenuEntry kCampaignEntries[kLegacyMenuEntries] = {
    legacyLetterEntry("Poland", 62, 'p'),     legacyLetterEntry("North Africa", 63, 'n'),
    legacyLetterEntry("Barbarossa", 64, 'b'), legacyLetterEntry("Italy", 65, 'i'),
    legacyLetterEntry("Kharkov", 66, 'k'),    LegacyMenuEntry{" ", 1, {-1, -1}},
    legacyLetterEntry("Easy", 26, 'e'),       legacyLetterEntry("Medium", 27, 'm'),
    legacyLetterEntry("Hard", 28, 'h'),       legacyLetterEntry("Set Custom", 67, 'c'),
    LegacyMenuEntry{" ", 1, {-1, -1}},        LegacyMenuEntry{" ", 1, {-1, -1}},
    legacyLetterEntry("Quit", 45, 'q'),
};
// Parallel to the first five menu entries: entry 1, "North Africa", starts scenario file 150.
constexpr uint8_t kCampaignScenario[5] = {0, 150, 151, 152, 153};

// ---- box screens ----

struct Box {
    int16_t left;
    int16_t top;
};
constexpr int16_t kBoxWidth = 8;
constexpr int16_t kBoxHeight = 9;

bool inBox(const Box& box, int16_t x, int16_t y)
{
    // The right and bottom edges are outside: a box at 240, 85 takes x 240-247 and y 85-93. With
    // boxes 10 apart, x 248 and 249 hit none.
    return x >= box.left && x < box.left + kBoxWidth && y >= box.top && y < box.top + kBoxHeight;
}

// The position in the vector is the box number the callbacks work with, so the order of adding
// boxes matters.
int findBox(const std::vector<Box>& boxes, int16_t x, int16_t y)
{
    for (size_t i = 0; i < boxes.size(); ++i)
        if (inBox(boxes[i], x, y))
            return static_cast<int>(i);
    return -1;
}

// The index is the stored setting, 0 to 6, with 3 as "NORMAL" in all three tables.
const char* const kHurtHelpEnemy[7] = {"HURT ENEMY MOST", "HURT ENEMY A LOT", "HURT ENEMY SOME", "NORMAL",
                                       "HELP ENEMY SOME", "HELP ENEMY A LOT", "HELP ENEMY MOST"};
const char* const kHurtHelpAxis[7] = {"HURT AXIS MOST", "HURT AXIS A LOT", "HURT AXIS SOME", "NORMAL",
                                      "HELP AXIS SOME", "HELP AXIS A LOT", "HELP AXIS MOST"};
const char* const kHurtHelpAlly[7] = {"HURT ALLY MOST", "HURT ALLY A LOT", "HURT ALLY SOME", "NORMAL",
                                      "HELP ALLY SOME", "HELP ALLY A LOT", "HELP ALLY MOST"};

// The box screens' region, redrawn after every change, and the line naming the box under the pointer.
void redrawBoxRegion() { drawPictureStub(1, 163, 0); }
void nameBox(const char* text) { showEngineMessage(0, 260, 22, 0, "%s", text); }

// Runs a box screen: each click on a box goes to `click` with the box's number; true when it ends the screen as
// satisfied. Escape, or no more input, ends it unsatisfied.
template <typename Name, typename Click>
bool runBoxScreen(const std::vector<Box>& boxes, Name name, Click click)
{
    LegacyInput& input = legacyInput();
    redrawBoxRegion();
    for (;;) {
        const LegacyEvent event = input.NextEvent();
        // Kind 0 carries no event: it ends the screen once input has run out and is skipped
        // otherwise.
        if (event.kind == 0) {
            if (!input.HasInput())
                return false;
            continue;
        }
        if (event.kind == 2)
            return false;
        const int box = findBox(boxes, event.x, event.y);
        if (box < 0)
            continue;
        // Named before the click takes effect, so a switch is described from its value before the
        // change.
        nameBox(name(box));
        if (click(box))
            return true;
        redrawBoxRegion();
    }
}

// Adds seven boxes, one per setting: left 240 gives x 240, 250 and so on to 300. Each row thus
// takes up seven box numbers.
void addRow(std::vector<Box>& boxes, int16_t left, int16_t top)
{
    for (int16_t i = 0; i < 7; ++i)
        boxes.push_back({static_cast<int16_t>(left + 10 * i), top});
}

}  // namespace

int32_t runStartMenu()
{
    currentSide = 0;
    DebugPrint("Please Select One of the Following:\n");
    DebugPrint("\tStart Campaign\t\t(0)\n");
    DebugPrint("\tPlay Scenario\t\t(1)\n");
    DebugPrint("\tLoad Saved Game\t\t(2)\n");
    DebugPrint("\tQuit\t\t\t\t(3)\n");
    printMenuStub(0, "");
    for (;;) {
        const uint16_t choice = waitForChoice();
        if (choice <= 3)
            return choice;
        // Other answers above 3 are asked for again; the end of input counts as Quit.
        if (choice == kNoChoice && !legacyInput().HasInput())
            return 3;
    }
}

void printBanner() { DebugPrint("Ixo - by %s\n", "the Orrindel team"); }

int32_t runCampaignStartMenu()
{
    // Saved before the defaults below overwrite them, and put back only by Quit.
    const uint8_t kept[4] = {difficultyLevel, enemyExperience, goodEnemy, enemyPrestige};
    difficultyLevel = 1;
    enemyExperience = 3;
    goodEnemy = 1;
    enemyPrestige = 3;
    for (;;) {
        // Marks the entry of the current difficulty: level 1 gives 7, "Medium", and level 3 gives
        // 9, "Set Custom". A higher level marks nothing.
        const int marked = difficultyLevel <= 3 ? 6 + difficultyLevel : -1;
        uint16_t entry = runDialogMenu(kCampaignEntries, kLegacyMenuEntries, marked, "START", "WHEN?", true,
                                       legacyMenuBar.page);
        if (entry == kNoChoice)
            entry = 12;   // no more input: as "Quit"
        if (entry <= 4) {
            scenarioFileNumber = kCampaignScenario[entry];
            frontEndCampaignStart = static_cast<uint8_t>(entry + 1);
            victoryLevel = 3;
            return 1;
        }
        if (entry >= 6 && entry <= 8) {
            // Entries 6-8 become levels 0-2. The menu then comes up again, since only a start or
            // Quit leaves the loop.
            applyDifficulty(entry - 6u);
        } else if (entry == 9) {
            // The preset goes first so that the three menus have the last word.
            applyDifficulty(3);
            computerSkillMenu();
            enemyExperienceMenu();
            enemyPrestigeMenu();
        } else if (entry == 12) {
            difficultyLevel = kept[0];
            enemyExperience = kept[1];
            goodEnemy = kept[2];
            enemyPrestige = kept[3];
            return 0;
        }
    }
}

// Fills a staged copy and assigns it at the end, so a refused buffer leaves status untouched.
bool parseScenarioStatus(const uint8_t* data, size_t size, ScenarioStatus& status)
{
    if (data == nullptr || size < kScenarioStatusBytes)
        return false;
    // The file is read into a zeroed buffer of the read limit; only its first 572 bytes mean anything.
    ScenarioStatus staged;
    std::memcpy(staged.playable, data, kScenarioStatusEntries);
    std::memcpy(staged.names, data + kScenarioNamesOffset, sizeof staged.names);
    // Forces an end into every name, because the file need not have one and the names are later
    // printed as strings.
    for (auto& name : staged.names)
        name[kScenarioStatusNameBytes - 1] = '\0';
    status = staged;
    return true;
}

void readScenarioStatus(zFile& file, ScenarioStatus& status)
{
    std::vector<uint8_t> buffer(kScenarioStatusReadLimit, 0);
    size_t size = 0;
    readWholeGameFile(file, [&](zFile& f) {
        int32_t length = 0;
        if (f.GetFileSize(length) != kErr_None || length < 0)
            failGameFile(f, kErr_BadName);
        // A longer file is read only up to the limit; one shorter than kScenarioStatusBytes is
        // refused before reading.
        size = std::min<size_t>(static_cast<size_t>(length), kScenarioStatusReadLimit);
        if (size < kScenarioStatusBytes)
            failGameFile(f, kErr_EndOfFile);
        // Checks the count as well as the result, so a short read isn't taken for a whole file.
        if (f.Read(buffer.data(), 1, static_cast<int32_t>(size)) != kErr_None ||
            f.GetLastCount() != static_cast<int32_t>(size))
            failGameFile(f, kErr_EndOfFile);
    });
    if (!parseScenarioStatus(buffer.data(), size, status))
        failGameFile(file, kErr_EndOfFile);
}

bool isListedScenario(const ScenarioStatus& status, uint32_t b)
{
    // The range test comes first because b may be an unchecked menu answer. Only a flag of exactly
    // 1 counts as playable.
    return b < uint32_t(kScenarioStatusEntries) && status.playable[b] == 1 && status.names[b][0] != '\0';
}

uint8_t runScenarioMenu()
{
    ScenarioStatus status;
    GameDataFile file;
    file.OpenData(zString("%s", kScenarioStatusFileName), true);
    readScenarioStatus(file, status);

    DebugPrint("Select the difficulty level:\n");
    DebugPrint("\tEASY    (0)\n");
    DebugPrint("\tMEDIUM  (1)\n");
    DebugPrint("\tHARD    (2)\n");
    DebugPrint("\tCUSTOM  (3)\n");
    const uint16_t level = waitForChoice();
    if (level > 3)
        return 255;
    // Takes effect before a scenario is picked and stays even if the menu then answers 255.
    applyDifficulty(level);
    // Prints the entry's own number, which is also the answer expected, so the printed numbers may
    // have gaps.
    for (uint32_t b = 0; b < uint32_t(kScenarioStatusEntries); ++b)
        if (isListedScenario(status, b))
            DebugPrint("(%2d)  %s\n", int(b), status.names[b]);
    const uint16_t chosen = waitForChoice();
    // The answer is tested again, as a number missing from the printed list can still be entered.
    return isListedScenario(status, chosen) ? static_cast<uint8_t>(chosen) : 255;
}

void runBalanceScreen(uint8_t& playByMail, uint8_t& axisFirst, uint8_t& axisSecond, uint8_t& alliedFirst,
                      uint8_t& alliedSecond)
{
    // Clicks change this copy; the caller's values are written only after "SATISFIED".
    uint8_t values[5] = {playByMail, axisFirst, axisSecond, alliedFirst, alliedSecond};
    std::vector<Box> boxes;
    addRow(boxes, 240, 85);
    addRow(boxes, 341, 85);
    addRow(boxes, 240, 127);
    addRow(boxes, 341, 127);
    boxes.push_back({300, 154});
    boxes.push_back({341, 154});
    drawPictureStub(26, 190, 55);
    const auto name = [](int box) -> const char* {
        if (box < 14)
            return kHurtHelpAxis[box % 7];
        if (box < 28)
            return kHurtHelpAlly[box % 7];
        return box == 28 ? "PLAY BY MAIL" : "SATISFIED";
    };
    const auto click = [&](int box) {
        if (box < 28) {
            // Box 17 lies in the third row: 17 / 7 = 2 selects values[3], the first allied
            // setting, and 17 % 7 = 3 sets it to normal.
            values[1 + box / 7] = static_cast<uint8_t>(box % 7);
            return false;
        }
        if (box == 28) {
            values[0] = values[0] != 0 ? 0 : 1;
            return false;
        }
        return true;
    };
    if (!runBoxScreen(boxes, name, click))
        return;
    playByMail = values[0];
    axisFirst = values[1];
    axisSecond = values[2];
    alliedFirst = values[3];
    alliedSecond = values[4];
}

void runCustomDifficultyScreen()
{
    // Set at once, so the level stays custom even when Escape discards the other three settings.
    difficultyLevel = 3;
    uint8_t experience = enemyExperience, prestige = enemyPrestige, good = goodEnemy;
    std::vector<Box> boxes;
    addRow(boxes, 226, 101);
    addRow(boxes, 341, 101);
    boxes.push_back({300, 146});
    boxes.push_back({415, 146});
    drawPictureStub(19, 200, 70);
    drawPictureStub(20, 215, 145);
    drawPictureStub(21, 335, 145);
    // Captures good by reference to see its current value. As the name is read before the click,
    // the text tells what the click switches to: with good at 1 it says "NORMAL ENEMY", and good
    // then becomes 0.
    const auto name = [&good](int box) -> const char* {
        if (box < 14)
            return kHurtHelpEnemy[box % 7];
        if (box == 14)
            return good != 0 ? "NORMAL ENEMY" : "GOOD ENEMY";
        return "SATISFIED";
    };
    // Boxes 0-6 set the experience and 7-13 the prestige, so box 9 gives prestige 2. Only box 15
    // ends the screen.
    const auto click = [&](int box) {
        if (box < 7)
            experience = static_cast<uint8_t>(box);
        else if (box < 14)
            prestige = static_cast<uint8_t>(box - 7);
        else if (box == 14)
            good = good != 0 ? 0 : 1;
        return box == 15;
    };
    if (!runBoxScreen(boxes, name, click))
        return;
    enemyExperience = experience;
    enemyPrestige = prestige;
    goodEnemy = good;
}

void drawDifficultyLevels(int32_t region)
{
    static const char* const kLevels[4] = {"EASY", "MEDIUM", "HARD", "CUSTOM"};
    for (int32_t level = 0; level < 4; ++level) {
        // colour 71 for the current difficulty, 94 for the others
        const int32_t colour = level == difficultyLevel ? 71 : 94;
        drawRegionItemStub(colour, region, level * 25);
        drawStringStub(kLevels[level], 0, level * 25);
    }
}

int32_t releaseFrontEndBlock()
{
    // A set flag wins over everything: the block stays allocated and the caller gets the flag.
    if (frontEndBlockFlag != 0)
        return frontEndBlockFlag;
    if (frontEndCurrentBlock < kFrontEndBlocks) {
        engineFree(frontEndBlocks[frontEndCurrentBlock]);
        // Cleared so that the table doesn't keep a pointer to freed memory. An index past the
        // table frees nothing and still answers 0.
        frontEndBlocks[frontEndCurrentBlock] = nullptr;
    }
    return 0;
}
