// GameStateBlock: the snapshot of the game tables that saved games and e-mail move files carry, written and read
// field by field, little-endian, with no filler. The table of fields in GameStateBlock.cpp is the block's one
// description: each field's place in the block (its row), its width, the game table it belongs to and its check;
// capture, write, read, check and commit all walk it. A row's width is its type here and the game's table holds the
// same type, except in the rows built as narrowed, which name both widths and whose capture checks that the value
// fits (the two skies, the weather zone and the precipitation kind of row 12, kept in 32 bits by the game, and the
// city and own-city counts of rows 38 and 39, kept in 16). In short (W, H the map's highest column and row; C =
// (W + 1)(H + 1) cells, row after row):
//    1 player record 0 (196)   2 scenario number   3 map section (optional in e-mail files)   4, 5 flag and owner
//    layers (C bytes or words by the layer's kind)   6 gmMap   7 unit table (400 x 49)   8 computer targets
//    9-43 the game's values and tables   44, 45 reserved words (a saved game's view in the first two)
//   46 commission stamps (saved games only)   47-50 captured hexes   51 supply hexes
//   52 deployment hexes (saved games only)
//
// Reading is staged: the block is read into a GameStateBlock and checked whole (GameStateBlock::IsValid) before
// commitGameStateBlock puts it into the tables. A cut block raises "exFileError" (kErr_EndOfFile), a refused
// value "exFileError" (kErr_BadName).
#pragma once

#include <array>
#include <cstddef>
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

// A game started (not read) begins with those values 0, as the first game of a run does.
void clearCarriedValues();

// The two forms: a saved game's (every row) and an e-mail file's (without rows 46 and 52).
enum class BlockForm { SavedGame, EMail };

// A list of hexes, every entry "none" until it is read or taken from the tables.
template <size_t N>
constexpr std::array<HexPosition, N> noHexes()
{
    std::array<HexPosition, N> hexes{};
    for (HexPosition& hex : hexes)
        hex = {kNoHex, kNoHex};
    return hexes;
}

// Every member starts as a game without tables would have it: 0, and "none" in the hex lists.
struct GameStateBlock {
    PlayerRecord player{};
    uint8_t scenario = 0;
    bool hasMap = true;   // row 3 present
    MapSection map;       // rows 3-6 land here (layers 4 and 5 and gmMap replace the section's)
    UnitRecord units[kUnitSlots * kSideCount]{};
    ComputerTarget targets[2][kComputerTargetRoom]{};
    uint8_t sideNations[10]{};
    int32_t drawFlags = 0;
    uint8_t sideOffensive[2]{};
    uint8_t weather[8]{};   // row 12, as stored
    uint8_t slotLimits[3]{};
    uint8_t outcome[8]{};   // row 14, as stored
    uint8_t totalTurns = 0;
    uint8_t day = 0, month = 0, year = 0;
    uint8_t turnsPerDay = 0, daysPerTurn = 0;
    uint16_t computerIncome[2]{};
    uint8_t dayTurnCounter = 0;
    uint8_t sideIsComputer[2]{};
    uint8_t currentSide = 0;
    int32_t campaignLosses[18][2]{};
    int32_t scenarioLosses[18][2]{};
    std::array<HexPosition, kVictoryHexes> victoryHexes = noHexes<kVictoryHexes>();
    uint16_t sidePrestige[2]{};
    uint8_t transports[4][2]{};   // owned air, owned sea, free air, free sea
    uint16_t transportRows[4]{};
    uint8_t options[14]{};        // row 28, as stored
    uint8_t incomeInterval[2]{};
    uint8_t enemyPrestige = 0, legacyOption = 0;
    uint8_t sideExperience[2]{};
    uint8_t prestigeSetting[2]{};
    uint8_t legacySaveInfo[2][20]{};
    uint16_t spareWord = 0, combatCount = 0, captureCount = 0;
    uint16_t averageExperience[2]{};
    uint8_t firstTurnPending = 0;
    CityHex cityHexes[kMaxCityHexes]{};
    uint8_t cityHexCount = 0;
    uint8_t ownCityIndexes[kMaxCityHexes]{};
    uint8_t ownCityCount = 0;
    uint8_t computerTargetCount = 0;
    uint8_t computerRoles[kSideCount][kUnitSlots]{};
    uint8_t promotionHistory[kCoreSlots][5]{};
    uint16_t periodicBonus[2]{};
    uint16_t incomeDivisor[2]{};
    // Where the player's view of the map stood (the hex at its top left) when the game was saved; kept in the
    // first two reserved words of a saved game (column + 1, row + 1; 0 in files that keep none), never in an
    // e-mail game's state, whose receiver keeps his own view.
    bool hasView = false;
    uint16_t viewColumn = 0, viewRow = 0;
    uint32_t commissionStamps[kCoreSlots]{};
    CapturedHexLog captured{};
    std::array<HexPosition, kMaxSupplyHexes> supplyHexes[2] = {noHexes<kMaxSupplyHexes>(),
                                                               noHexes<kMaxSupplyHexes>()};
    std::array<HexPosition, kDeploymentHexes> deploymentHexes = noHexes<kDeploymentHexes>();
    // False once FromTables met a table value its row's file width cannot hold: such a block is refused for writing.
    bool fitsFile = true;

    // The tables of the running game (the view is the saved game's to give).
    static GameStateBlock FromTables();
    // Every value within what it indexes (see the reader's checks in the source).
    bool IsValid(const MapLayout& layout) const { return FirstFault(layout) == nullptr; }
    // The name of the first table holding a value out of range, or null when there is none.
    const char* FirstFault(const MapLayout& layout) const;
};

// Writes the block; a block that does not fit the file (fitsFile false) is refused ("exFileError", kErr_BadName)
// before anything is written. Without the map (withMap false) row 3 is left out and the layers use the running
// map's size.
void writeGameStateBlock(TaggedGameFile& file, const GameStateBlock& block, BlockForm form, bool withMap = true);
void writeGameStateBlock(TaggedGameFile& file, BlockForm form, bool withMap = true);
// Reads and checks the block; the tables are not touched.
void readGameStateBlock(TaggedGameFile& file, GameStateBlock& block, BlockForm form, const MapLayout& layout,
                        bool withMap = true);
// Puts a valid block into the tables. A saved game keeps the running animation setting; the e-mail form takes the
// stored one. Rows 46 and 52 are taken only from the saved form. Then the three layout offsets follow a negative
// scenarioDrawFlags.
void commitGameStateBlock(const GameStateBlock& block, BlockForm form);
