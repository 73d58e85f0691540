// GameStateBlock: the snapshot of the game tables that saved games and e-mail move files carry, written and read
// field by field, little-endian, with no filler, in this order (W, H the map's highest column and row; C =
// (W + 1)(H + 1) cells, row after row):
//    1 player record 0 (196)             2 scenario number (u8)          3 map section (optional in e-mail files)
//    4 flag layer, 5 owner layer: C bytes or words by the layer's kind, nothing for another kind
//    6 gmMap (C words)                   7 unit table: slot 0-199, side 0 then 1, 49 bytes each
//    8 computer targets: entry 0-9, side 0 then 1, six words each    9 sideNations (10)
//   10 scenarioDrawFlags (i32)          11 sideOffensive (2)
//   12 weather: rolledSky, currentSky, rolledGround, currentGround, weatherZone, weatherPhaseTurns,
//      precipitationKind, mudCounter (one byte each)
//   13 the three slot limits            14 outcomeByCapture, lookMode, scenarioOutcome, victoryLevel,
//      campaignBranch, campaignFlagA, campaignFlagB, turnsRemaining
//   15 totalTurns   16 day, month, year   17 turnsPerDay, daysPerTurn   18 computerIncome (2 words)
//   19 dayTurnCounter   20 sideIsComputer (2)   21 currentSide
//   22 campaignLosses, 23 scenarioLosses: 36 i32 each, [class][side] as in memory
//   24 victory hexes (20 x column, row)  25 sidePrestige (2 words)
//   26 owned air, owned sea, free air (airTransports), free sea (seaTransports): a byte per side each
//   27 transport rows: air side 0, air side 1, sea side 0, sea side 1
//   28 options: terrainView, hiddenUnits, animation, weather, supply, sound effects, music, campaignGame,
//      showMoves, viewMode, showStrengths, difficultyLevel, enemyExperience, goodEnemy
//   29 computerIncomeInterval (2)  30 enemyPrestige, legacyOption  31 sideExperience (2)
//   32 sidePrestigeSetting (2)     33 legacySaveInfo (2 x 20)  34 spareWord, combatCount, captureCount
//   35 averageExperience (2 words) 36 firstTurnPending[0]
//   37 cityHexes: 255 x (x, y, supplyKind, victory, gained[2], lost[2])   38 cityHexCount (u8)
//   39 ownCityIndexes (255) and ownCityCount (u8)   40 computerTargetCount
//   41 computerUnitRole [side][slot] (400)   42 promotionHistory (80 x 5)
//   43 periodicBonus (2 words), computer income divisor (2 words)   44 nine reserved words   45 ten reserved words
//   46 commissionStamps (80 x i32; saved games only)
//   47 captured-hex count (u16, at most 128)   48-50 its columns, rows and turns (128 words each)
//   51 supply hexes: entry 0-127, side 0 then 1, column and row
//   52 deployment hexes (384 x column, row; saved games only)
//
// Reading is staged: the block is read into a GameStateBlock and checked whole (GameStateBlock::IsValid) before
// commitGameStateBlock puts it into the tables. A cut block raises "exFileError" (kErr_EndOfFile), a refused
// value "exFileError" (kErr_BadName).
#pragma once

#include <cstdint>

#include "game/model/Captures.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFile.h"
#include "game/model/UnitTable.h"
#include "game/opponent/Targets.h"

class zFile;

// Values of the block that no rule of the game keeps a table for; they are carried from file to file.
extern uint8_t ownedAirTransports[2];
extern uint8_t ownedSeaTransports[2];
extern uint16_t computerIncomeDivisor[2];

// The two forms: a saved game's (every row) and an e-mail file's (without rows 46 and 52).
enum class BlockForm { SavedGame, EMail };

struct GameStateBlock {
    PlayerRecord player;
    uint8_t scenario = 0;
    bool hasMap = true;   // row 3 present
    MapSection map;       // rows 3-6 land here (layers 4 and 5 and gmMap replace the section's)
    UnitRecord units[kUnitSlots * kSideCount];
    ComputerTarget targets[2][kComputerTargetRoom];
    uint8_t sideNations[10];
    int32_t drawFlags = 0;
    uint8_t sideOffensive[2];
    uint8_t weather[8];   // row 12, as stored
    uint8_t slotLimits[3];
    uint8_t outcome[8];   // row 14, as stored
    uint8_t totalTurns = 0;
    uint8_t day = 0, month = 0, year = 0;
    uint8_t turnsPerDay = 0, daysPerTurn = 0;
    uint16_t computerIncome[2];
    uint8_t dayTurnCounter = 0;
    uint8_t sideIsComputer[2];
    uint8_t currentSide = 0;
    int32_t campaignLosses[18][2];
    int32_t scenarioLosses[18][2];
    HexPosition victoryHexes[kVictoryHexes];
    uint16_t sidePrestige[2];
    uint8_t transports[4][2];   // owned air, owned sea, free air, free sea
    uint16_t transportRows[4];
    uint8_t options[14];        // row 28, as stored
    uint8_t incomeInterval[2];
    uint8_t enemyPrestige = 0, legacyOption = 0;
    uint8_t sideExperience[2];
    uint8_t prestigeSetting[2];
    uint8_t legacySaveInfo[2][20];
    uint16_t spareWord = 0, combatCount = 0, captureCount = 0;
    uint16_t averageExperience[2];
    uint8_t firstTurnPending = 0;
    CityHex cityHexes[kMaxCityHexes];
    uint8_t cityHexCount = 0;
    uint8_t ownCityIndexes[kMaxCityHexes];
    uint8_t ownCityCount = 0;
    uint8_t computerTargetCount = 0;
    uint8_t computerRoles[kSideCount][kUnitSlots];
    uint8_t promotionHistory[kCoreSlots][5];
    uint16_t periodicBonus[2];
    uint16_t incomeDivisor[2];
    // Where the player's view of the map stood (the hex at its top left) when the game was saved; kept in the
    // first two reserved words of a saved game (column + 1, row + 1; 0 in files that keep none), never in an
    // e-mail game's state, whose receiver keeps his own view.
    bool hasView = false;
    uint16_t viewColumn = 0, viewRow = 0;
    uint32_t commissionStamps[kCoreSlots];
    CapturedHexLog captured;
    HexPosition supplyHexes[2][kMaxSupplyHexes];
    HexPosition deploymentHexes[kDeploymentHexes];

    GameStateBlock();

    // The tables of the running game.
    static GameStateBlock FromTables();
    // Every value within what it indexes (see the reader's checks in the source).
    bool IsValid(const MapLayout& layout) const { return FirstFault(layout) == nullptr; }
    // The name of the first table holding a value out of range, or null when there is none.
    const char* FirstFault(const MapLayout& layout) const;
};

// Writes the block. Without the map (withMap false) row 3 is left out and the layers use the running map's size.
void writeGameStateBlock(TaggedGameFile& file, const GameStateBlock& block, BlockForm form, bool withMap = true);
void writeGameStateBlock(TaggedGameFile& file, BlockForm form, bool withMap = true);
// Reads and checks the block; the tables are not touched.
void readGameStateBlock(TaggedGameFile& file, GameStateBlock& block, BlockForm form, const MapLayout& layout,
                        bool withMap = true);
// Puts a valid block into the tables. A saved game keeps the running animation setting; the e-mail form takes the
// stored one. Rows 46 and 52 are taken only from the saved form. Then the three layout offsets follow a negative
// scenarioDrawFlags.
void commitGameStateBlock(const GameStateBlock& block, BlockForm form);
