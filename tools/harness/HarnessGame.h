// A whole scenario played headless with the computer on both sides: the demo
// data loaded, the turn cycle of the model driven with null seams, waits that
// return at once and every side's turn finished quickly. One line per side
// turn (turn, side, a hash of the game tables and the turn's counts), checks
// of the tables after each (and of every unit moved in it: no computer ship in a
// harbour its side does not hold), and the outcome at the end with side 0's result.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

class RecordsSeam;

// Called right before each computer side turn (after = false) and right after
// it (after = true), with nothing of the harness's own work in between; the
// harness's surroundings (null seams, virtual clock) are in place. Returning
// false before a turn stops the play without it; after a turn, stops the play
// once the turn's line is written.
using SideTurnHook = std::function<bool(uint32_t turn, uint32_t side, bool after)>;

struct HarnessOptions {
    std::string dataFolder;       // holds Shared/Data and Shared/Scenario
    uint32_t scenario = 1;
    uint32_t seed = 1;
    uint32_t maxTurns = 255;      // game turns to play at most
    // Loaded as a campaign's next step loads it: the file's side 0 core units give way to the units the campaign
    // carries, which the player places on the deployment hexes.
    bool continuing = false;
    // The computer's dials: a difficulty level (0-2), or none for a new game's defaults (both dials at the
    // middle, the green computer).
    std::optional<uint32_t> difficulty;
    bool showTime = false;        // add the computer's time to each line
    SideTurnHook sideTurnHook;    // none: every turn is played
    // The records the game's posts and flushes go on to (a game's journal and history log); none: the null records.
    RecordsSeam* records = nullptr;
};

struct SideTurnRecord {
    uint32_t turn = 0;
    uint32_t side = 0;
    uint32_t hash = 0;
    uint32_t moves = 0;
    uint32_t attacks = 0;
    uint32_t purchases = 0;
    uint32_t captures = 0;
    uint32_t removals = 0;
    uint32_t boundHits = 0;
    double milliseconds = 0;
};

struct HarnessResult {
    bool ok = false;                  // loaded, played and every check held
    std::string failure;              // what went wrong when not ok
    std::vector<SideTurnRecord> turns;
    std::vector<std::string> lines;   // the printed lines, without the time column unless asked for
    uint32_t outcome = 0;             // scenarioOutcome at the end, before the end was judged
    uint32_t turnsPlayed = 0;
    // The computer's ship moves, each checked once made: no ship moved onto a harbour its side does not hold.
    uint32_t shipMovesChecked = 0;
    // The game turn (counting from 1) in which the scenario came to its end: the one whose side turn made a capture
    // or an elimination that ended it, or the last when its turns ran out; 0 when the play stopped before its end.
    uint32_t decidedOnTurn = 0;
    // Side 0's result as the scenario's end judges it ("decisive", "marginal" or "defeat"), or "undecided" when
    // the play stopped before the scenario's end.
    std::string result = "undecided";
};

// FNV-1a over the unit table, prestige, map layers 4 and 5, the computer's
// targets and the weather and turn state.
uint32_t hashGameTables();
// A fault when the unit of (slot, side) is a computer side's ship standing on a harbour (a hex of supply kind 2 or
// more: a port or a harbour city) its side does not hold; "" otherwise.
std::string checkShipHarbour(uint8_t side, uint16_t slot);
// The first broken invariant of the game tables, or "" when all hold.
std::string checkGameTables();

HarnessResult playScenario(const HarnessOptions& options);
