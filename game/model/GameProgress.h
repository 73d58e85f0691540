// The state of the game in progress beside the battle tables: single scenario
// or campaign and from which start, the current and previous scenario, the
// last result, the play clocks, the career counters, the art theme, the layout
// of the floating windows, and the play mode and difficulty settings.
#pragma once

#include <cstdint>

// ---- game progress ----
extern uint16_t scenarioNumber;          // current scenario 1-38 (index into the scenario names)
extern uint16_t lastScenarioNumber;      // the scenario played before (0 at the first)
extern uint32_t gameKind;                // campaign start 0-4 of the running campaign
extern uint32_t gameKindCopy;            // the copy stored beside it
extern uint32_t sideTheme;               // art side 0-2 of windows and buttons; 1 at start
extern uint32_t resultLevel;             // 0 decisive, 1 marginal, 2 defeat, 3 single-scenario victory
extern uint16_t scenarioStartCount;      // 0xFFFF after a new campaign, +1 per start; 0 = campaign's first
extern uint8_t alternateLayout;          // placement slot 0/1 of the three floating windows
extern uint8_t progressSpare;            // carried in the progress block only
extern uint8_t startedAsEMail;
extern uint8_t campaignJustStarted;      // read by the briefing screen
extern uint32_t campaignStartTime;       // millisecond clock at the campaign's start
extern uint32_t scenarioStartTime;       // and at the scenario's
extern uint8_t forceJulyFirstStart;      // the campaign path asks the next turn screen to date the turn July 1

// ---- career counters (kept in the preferences file) ----
extern uint32_t decisiveWinCount;
extern uint32_t marginalWinCount;
extern uint32_t campaignLossCount;
extern uint32_t scenarioWinCount;
extern uint32_t scenarioLossCount;

// ---- settings ----
extern uint8_t playMode;                 // 0 campaign, 1 single scenario, 2 kept as it is
extern uint8_t difficulty;               // 0-3

constexpr uint16_t kScenarioCount = 38;
constexpr uint32_t kCampaignStartCount = 5;
constexpr uint32_t kSideThemeCount = 3;

constexpr uint32_t kResultDecisiveWin = 0;
constexpr uint32_t kResultMarginalWin = 1;
constexpr uint32_t kResultLoss = 2;
constexpr uint32_t kResultScenarioWin = 3;

// The scenario name of numbers 1-38 and the campaign start names of kinds 0-4;
// the empty name for any other number.
const char* scenarioNameOf(uint32_t number);
const char* campaignStartNameOf(uint32_t kind);
const char* currentScenarioName();
// The result codes of levels 0-3: "DWIN", "MWIN", "LOSS", "????"; "????" past them.
const char* resultCodeOf(uint32_t level);

bool isCampaignGame();
uint16_t getScenarioNumber();
uint32_t getCampaignStart();
uint32_t getSideTheme();
void resetSideTheme();
bool isFirstCampaignScenario();          // scenarioStartCount is 0
bool isAlternateWindowLayout();

// Captures the three floating windows' placements into the current slot,
// flips alternateLayout and selects that slot in all three; the new value.
uint8_t toggleFloatingWindowLayout();

// 0: campaign, 1: single scenario (side 0 human, side 1 computer, both sides'
// first turn pending); 2: nothing changes; any other mode stores 0 and changes
// nothing else.
void setPlayMode(uint32_t mode);
// 0-2: the computer opponent's experience, quality and prestige settings
// (2,0,1), (3,1,3), (4,1,5); 3: nothing changes; any other level stores 0 and
// changes nothing else.
void setDifficulty(uint32_t level);

// Does nothing.
void progressFlagStub(int32_t value);

// Counts one more (saturating).
void countCareerResult(uint32_t& counter);

// The progress values in parts, each as it stands before the first game (the list of the game tables,
// GameTables.h, says when each part starts anew): what lives for the run (the art side, which the screens set and
// announce; the career counters; play mode and difficulty); the course of one game (its scenario numbers,
// campaign start, result, start count, clocks and the values its files carry).
void resetProgressSettings();
void resetGameCourse();
// All of them.
void resetGameProgress();
