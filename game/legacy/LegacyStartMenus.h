// The full-screen front end's start menus and balance screens.
#pragma once

#include <cstddef>
#include <cstdint>

class zFile;

// 0 start a campaign, 1 play a scenario, 2 load a saved game, 3 quit.
int32_t runStartMenu();
// 1 when a campaign start was chosen, 0 for "Quit".
int32_t runCampaignStartMenu();
// The chosen scenario number, 255 when none.
uint8_t runScenarioMenu();
void runCustomDifficultyScreen();
// Edits the five values in place when the player is satisfied: the play-by-mail flag, two Axis settings and two
// Allied settings (0-6, 3 normal).
void runBalanceScreen(uint8_t& playByMail, uint8_t& axisFirst, uint8_t& axisSecond, uint8_t& alliedFirst,
                      uint8_t& alliedSecond);
// One trace line: "Ixo - by <credit>".
void printBanner();
// "EASY", "MEDIUM", "HARD", "CUSTOM" down the screen region, 25 pixels apart.
void drawDifficultyLevels(int32_t region);
// Frees the front end's current picture block and clears its entry, unless the front end's block flag is set
// (then gives that flag); 0 otherwise.
int32_t releaseFrontEndBlock();

// The campaign start of the last campaign-start choice: 1-5 (0 none).
extern uint8_t frontEndCampaignStart;

// The front end's picture blocks, the current one and the flag that keeps it.
constexpr int kFrontEndBlocks = 32;
extern void* frontEndBlocks[kFrontEndBlocks];
extern uint8_t frontEndCurrentBlock;
extern int32_t frontEndBlockFlag;

// ---- "scenstat.bin": which scenarios the scenario menu offers ----
constexpr int kScenarioStatusEntries = 38;
constexpr int kScenarioStatusNameBytes = 14;
constexpr size_t kScenarioStatusBytes = 40 + kScenarioStatusEntries * kScenarioStatusNameBytes;   // 572
constexpr size_t kScenarioStatusReadLimit = 7000;
extern const char kScenarioStatusFileName[];

struct ScenarioStatus {
    uint8_t playable[kScenarioStatusEntries] = {};
    char names[kScenarioStatusEntries][kScenarioStatusNameBytes] = {};
};
// Reads the first bytes of a file image (at most the read limit; the rest of the buffer is zero): false when fewer
// than 572 bytes are given. Every name ends within its 14 bytes.
bool parseScenarioStatus(const uint8_t* data, size_t size, ScenarioStatus& status);
// The file read through the game's file layer; a short file raises "exFileError" (end of file).
void readScenarioStatus(zFile& file, ScenarioStatus& status);
// Whether the menu lists scenario b: flagged 1 and with a name.
bool isListedScenario(const ScenarioStatus& status, uint32_t b);
