/*
 * Plays one scenario from loading to judgement through the model's own turn cycle and gathers a
 * line of figures for each side turn. playScenario resets the model, puts the seams and the
 * virtual clock in place, loads the scenario and enters startNewTurn, which calls back into
 * HarnessHost for computer turns and for the scenario's end. The host leaves the cycle by throwing
 * StopPlay, which playScenario turns into the result. CountingRecords stands between the model and
 * the caller's records and shares its counters and first harbour fault with the host. The game
 * state lives in the model's globals, so two plays must not overlap in one process.
 */
#include "tools/harness/HarnessGame.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "framework/base/Random.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "game/model/CampaignScoring.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/HexGrid.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/Passability.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/opponent/ActionOrder.h"
#include "game/opponent/ComputerPurchase.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/UnitAction.h"
#include "platform/sys/Clock.h"

namespace {

// 32-bit FNV-1a, starting from the standard offset basis. Wider values go in low byte first by
// explicit shifts, so the hash does not depend on the machine's byte order.
struct Fnv {
    uint32_t h = 2166136261u;
    void Bytes(const void* data, size_t n)
    {
        const uint8_t* p = static_cast<const uint8_t*>(data);
        for (size_t i = 0; i < n; ++i) {
            // The xor comes before the multiplication, as FNV-1a requires; the product wraps
            // modulo 2^32.
            h ^= p[i];
            h *= 16777619u;
        }
    }
    void U16(uint16_t v)
    {
        const uint8_t b[2] = {static_cast<uint8_t>(v), static_cast<uint8_t>(v >> 8)};
        Bytes(b, 2);
    }
    // Low half first, so 0x12345678 is hashed as the bytes 78 56 34 12.
    void U32(uint32_t v)
    {
        U16(static_cast<uint16_t>(v));
        U16(static_cast<uint16_t>(v >> 16));
    }
};

// Counts the journal posts of the computer's turns and hands every post and flush on to the records given.
class CountingRecords : public RecordsSeam {
public:
    // A null `next` is replaced by the null records held here, so the forwarding methods need no
    // test. The records passed in are not owned and must outlive this object.
    explicit CountingRecords(RecordsSeam* next) : mNext(next != nullptr ? next : &mNull) {}
    // Set back to zero by the host before each side turn, unlike shipMoves and shipFault, which
    // run through the whole play.
    uint32_t moves = 0, attacks = 0;
    // Posts of any kind are counted, but only UNIT_MOVE leads to the harbour check. That check
    // reads the unit's hex from the unit table, not from toX and toY, so it relies on the move
    // having been made.
    int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX,
                         uint16_t toY) override
    {
        ++moves;
        // A computer unit's move is posted once made, with the hex reached.
        if (kind == UNIT_MOVE)
            CheckMove(side, slot);
        return mNext->PostUnitMove(kind, side, slot, fromX, fromY, toX, toY);
    }
    int32_t PostCombat(uint8_t kind, uint8_t zero, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                       uint16_t x, uint16_t y) override
    {
        ++attacks;
        return mNext->PostCombat(kind, zero, side, attackerSlot, defenderSlot, x, y);
    }
    int32_t PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot, uint8_t role,
                       uint8_t before, uint8_t after) override
    {
        return mNext->PostLosses(kind, side, attackerSlot, defenderSlot, role, before, after);
    }
    int32_t PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls) override
    {
        return mNext->PostSupportFire(kind, x, y, cls);
    }
    int32_t PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot) override
    {
        return mNext->PostUnitEvent(kind, side, slot);
    }
    int32_t PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint8_t flag,
                        const char* name) override
    {
        return mNext->PostCapture(kind, side, slot, x, y, flag, name);
    }
    void FlushJournal(uint8_t mark) override { mNext->FlushJournal(mark); }
    void HistoryStartNewLog(bool create) override { mNext->HistoryStartNewLog(create); }
    void HistorySetLogging(bool on) override { mNext->HistorySetLogging(on); }
    void SetHistoryErrorFlag(bool flag) override { mNext->SetHistoryErrorFlag(flag); }
    int32_t PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint16_t first,
                          uint16_t second) override
    {
        return mNext->PostDisembark(kind, side, slot, x, y, first, second);
    }
    int32_t PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite) override
    {
        return mNext->PostReplacements(kind, side, slot, elite);
    }
    int32_t PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y) override
    {
        return mNext->PostUnitAtHex(kind, side, slot, x, y);
    }

    // Checks the hex a unit moved to; the first fault found is kept.
    void CheckMove(uint8_t side, uint16_t slot)
    {
        // Ships are counted even when the harbour check then has nothing to say about their hex.
        const UnitRecord* unit = unitRecordOf(slot, side);
        if (unit != nullptr && equipmentRow(unit->equipment).targetType == NAVAL_TARGET)
            ++shipMoves;
        const std::string fault = checkShipHarbour(side, slot);
        if (shipFault.empty() && !fault.empty())
            shipFault = fault;
    }
    uint32_t shipMoves = 0;   // ship moves checked
    std::string shipFault;

private:
    RecordsSeam mNull;
    RecordsSeam* mNext;
};

constexpr uint8_t kAirborne = 3;           // may leave an air transport anywhere

// Thrown to unwind out of the model's turn cycle. The reason is also empty when the scenario ended
// or a hook asked to stop; playScenario takes an empty reason as success.
struct StopPlay {
    std::string reason;   // empty: the turn limit was reached
};

// The turn cycle's callbacks. It keeps references only, so the options, result and records must
// outlive it.
class HarnessHost : public TurnCycleHost {
public:
    HarnessHost(const HarnessOptions& options, HarnessResult& result, CountingRecords& records)
        : mOptions(options), mResult(result), mRecords(records)
    {
    }

    // The level passed in is not used: playScenario judges the result afterwards. mEnded is set
    // before the throw because it is what tells a true end from a stop by turn limit or hook.
    void FinishScenario(uint8_t level) override
    {
        mEnded = true;
        mResult.decidedOnTurn = mTurn;
        throw StopPlay{};
    }

    // True once the turn cycle has ended the scenario.
    bool Ended() const { return mEnded; }

    // Plays one side turn in a fixed order: turn limit, table check, snapshots, hook, the turn
    // itself, hook, record, then the checks. Any stop leaves by StopPlay.
    void RunComputerTurn() override
    {
        // Counts from 1: with 20 turns in total, 20 remaining gives turn 1 and 18 remaining gives
        // turn 3.
        const uint32_t turn = static_cast<uint32_t>(totalTurns) - turnsRemaining + 1;
        // Tested before anything is played, so with maxTurns 5 the play stops when turn 6 begins
        // and the lines of turns 1 to 5 stand.
        if (turn > mOptions.maxTurns)
            throw StopPlay{};
        // Stored only after the limit test, so it stays at a turn that was let through.
        mTurn = turn;
        // Checking before the turn as well separates damage done by loading or by the cycle
        // between turns from damage done by the computer's turn.
        std::string broken = checkGameTables();
        if (!broken.empty())
            throw StopPlay{"before the computer's turn: " + broken};
        // These counters are globals or shared, so they are cleared here to make the record cover
        // this side turn alone.
        mRecords.moves = mRecords.attacks = 0;
        computerPurchaseCount = 0;
        garrisonRemovalCount = 0;
        actionBoundHits = 0;
        finishQuickly = 1;
        // Owners before the turn. Captures are found by comparing with these afterwards, so a hex
        // taken and retaken within the turn does not count, and one that changed hands several
        // times counts once at most.
        uint16_t owners[kMaxCityHexes];
        for (unsigned i = 0; i < cityHexCount && i < static_cast<unsigned>(kMaxCityHexes); ++i)
            owners[i] = getMapData(cityHexes[i].x, cityHexes[i].y, OWNER_LAYER);
        const uint32_t side = currentSide & 1;
        const SideTurnHook& hook = mOptions.sideTurnHook;
        // A refusal here throws before a record is made, so the turn leaves no line.
        if (hook && !hook(turn, side, false))
            throw StopPlay{};
        // Positions before the turn, indexed like unitTable, so that units moved without a posted
        // move can be found afterwards.
        std::vector<HexPosition> before(static_cast<size_t>(kUnitSlots) * kSideCount);
        for (size_t i = 0; i < before.size(); ++i)
            before[i] = {unitTable[i].x, unitTable[i].y};
        // Real time from the standard clock, since SysClock is virtual during a play. Only
        // runComputerTurn lies between the two readings.
        const auto start = std::chrono::steady_clock::now();
        runComputerTurn();
        const auto stop = std::chrono::steady_clock::now();
        // The answer is kept and acted on only at the end of this method, after the line is stored
        // and the checks are made. Without a hook the play goes on.
        const bool goOn = !hook || hook(turn, side, true);
        SideTurnRecord r;
        r.turn = turn;
        r.side = side;
        // Taken after the hook's second call, so changes a hook makes to the hashed tables show up
        // in the hash.
        r.hash = hashGameTables();
        r.moves = mRecords.moves;
        r.attacks = mRecords.attacks;
        r.purchases = computerPurchaseCount;
        // Special hexes that changed hands during the turn.
        for (unsigned i = 0; i < cityHexCount && i < static_cast<unsigned>(kMaxCityHexes); ++i)
            if (getMapData(cityHexes[i].x, cityHexes[i].y, OWNER_LAYER) != owners[i])
                ++r.captures;
        r.removals = garrisonRemovalCount;
        r.boundHits = actionBoundHits;
        r.milliseconds = std::chrono::duration<double, std::milli>(stop - start).count();
        char line[256];
        int n = std::snprintf(line, sizeof line,
                              "turn %u side %u hash %08x moves %u attacks %u purchases %u captures %u removals %u "
                              "bounds %u",
                              r.turn, r.side, r.hash, r.moves, r.attacks, r.purchases, r.captures, r.removals,
                              r.boundHits);
        // snprintf returns the length it needed, not the length it wrote. The time is added only
        // when the line fitted; otherwise line + n would lie past the buffer and the size left
        // would wrap around.
        if (mOptions.showTime && n > 0 && n < static_cast<int>(sizeof line))
            std::snprintf(line + n, sizeof line - n, " ms %.3f", r.milliseconds);
        // Stored before the checks below, so the line of a turn that fails them is still in the
        // result.
        mResult.lines.push_back(line);
        mResult.turns.push_back(r);
        mResult.turnsPlayed = turn;
        broken = checkGameTables();
        if (!broken.empty())
            throw StopPlay{"after the computer's turn: " + broken};
        // Every unit moved in the turn, by the side moving or by a retreat, is where it may stand.
        for (unsigned s = 0; s < kSideCount && mRecords.shipFault.empty(); ++s)
            for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
                const UnitRecord& u = *unitRecordOf(slot, s);
                // The pointer difference gives the index used when `before` was filled; this holds
                // because unitRecordOf points into unitTable.
                const HexPosition& was = before[&u - unitTable];
                // Empty slots and units that stayed put are passed over, so a ship lying in a
                // harbour that changes hands around it is not reported.
                if (u.strength == 0 || (u.x == was.x && u.y == was.y))
                    continue;
                mRecords.shipFault = checkShipHarbour(static_cast<uint8_t>(s), static_cast<uint16_t>(slot));
                if (!mRecords.shipFault.empty())
                    break;
            }
        // Assigned rather than added, because shipMoves is already a running total.
        mResult.shipMovesChecked = mRecords.shipMoves;
        if (!mRecords.shipFault.empty())
            throw StopPlay{"in the computer's turn: " + mRecords.shipFault};
        // Comes last, so a failed check takes precedence over the hook's wish to stop.
        if (!goOn)
            throw StopPlay{};
    }

private:
    const HarnessOptions& mOptions;
    HarnessResult& mResult;
    CountingRecords& mRecords;
    bool mEnded = false;
    uint32_t mTurn = 0;   // the turn of the side turn under way or played last
};

// The computer's dials of a new game: both at the middle of their range, the green computer.
void setNewGameDials()
{
    enemyExperience = 3;
    enemyPrestige = 3;
    goodEnemy = 0;
}

// Any level other than decisive and marginal is named a defeat.
const char* resultName(uint32_t level)
{
    switch (level) {
    case kResultDecisive: return "decisive";
    case kResultMarginal: return "marginal";
    default: return "defeat";
    }
}

// The two zFile objects serve only to supply folder specs; the name x at the end of each path is
// not opened here.
bool loadData(const HarnessOptions& options, std::string& failure)
{
    zFile data, scenarios;
    const std::string root = options.dataFolder + "/Shared/";
    if (!aimGameFileAt(data, root + "Data/x") || !aimGameFileAt(scenarios, root + "Scenario/x")) {
        failure = "bad data folder " + options.dataFolder;
        return false;
    }
    setEngineDataFolders(&data.GetFileSpec(), &scenarios.GetFileSpec());
    // The order counts: the chain stops at the first failure, and the nation lists are built only
    // once the equipment file has loaded.
    if (!loadMapNames() || !loadTacticalMapFile() || !allocateMapLayers() || !loadEquipmentFile() ||
        !buildNationEquipmentLists()) {
        failure = "cannot load the data files of " + options.dataFolder;
        return false;
    }
    return true;
}

// The player's placement of a carried unit: on the free deployment hex nearest the hex it is wanted on, never on a
// victory hex. Placed as the deployment places a unit at the battle's start: a paratrooper boards one of the side's
// air transports while one is left, a land unit placed at sea boards a sea transport, and the unit may act in the
// first turn. False when no deployment hex takes it.
bool placeCarriedUnit(UnitRecord& unit, HexPosition wanted)
{
    // Whether the unit will fly is settled before the search, because a boarding unit has one more
    // condition on its hex. It needs an air transport left and no transport of its own.
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const bool boards = own.transportable == kAirborne && unit.transport == 0 && airTransports[0] != 0;
    const HexPosition* best = nullptr;
    uint32_t bestDistance = 0;
    deploymentMode = 1;   // a land unit may be placed at sea, shipped
    for (const HexPosition& hex : deploymentHexes) {
        // Unused entries of the deployment list hold kNoHex. A hex must pass the test for the
        // unit's own move mode even when the unit will board.
        if (hex.x == kNoHex || isVictoryHex(hex.x, hex.y) || checkHexBlocked(hex.x, hex.y, own.moveMode, false) != 0 ||
            (boards && isHexHeld(hex.x, hex.y, true)))
            continue;
        const uint32_t distance = hexDistance(hex.x, hex.y, wanted.x, wanted.y);
        // The strict comparison lets the earlier hex win a tie: with distances 4, 2, 2 the second
        // entry is taken.
        if (best == nullptr || distance < bestDistance) {
            best = &hex;
            bestDistance = distance;
        }
    }
    // The check is run again for the chosen hex because placedOnWater reflects the latest call,
    // which in the loop may have been for another hex. The call must therefore stand before the
    // flag in this condition.
    const bool shipped = best != nullptr && checkHexBlocked(best->x, best->y, own.moveMode, false) == 0 &&
                         placedOnWater != 0 && seaTransports[0] != 0;
    // Both globals are put back before the early return, so a failed placement does not leave
    // deployment mode switched on.
    placedOnWater = 0;
    deploymentMode = 0;
    if (best == nullptr)
        return false;
    // Boarding an air transport goes before shipping, so a unit uses up one transport at most.
    if (boards) {
        unit.mode = MODE_EMBARKED;
        unit.carrier = transportTypes[0][0];
        --airTransports[0];
    } else if (shipped) {
        unit.mode = MODE_EMBARKED;
        unit.carrier = transportTypes[1][0];
        --seaTransports[0];
    }
    unit.x = best->x;
    unit.y = best->y;
    unit.reserveStrength = 0;
    unit.hasActed = 0;
    unit.hasMoved = 0;
    unit.seen = 1;
    // Called once mode, carrier and position are in place, so it works on the unit as it will
    // start the battle.
    resetMovesLeft(unit);
    return true;
}

// The scenario loaded as a campaign's next step loads it. The load keeps side 0's core slots, the units the campaign
// carries from its battle before, and places none of the file's core units there. The file's own core units stand
// in for the carried ones, so that the battle is fought with the forces the scenario plans: read once as a new game
// reads them, made ready by the step the campaign's deployment takes for every unit it carries (readyCarriedUnit),
// then loaded again as the campaign's continuation. The game places no carried unit: the player places them by hand
// on the deployment hexes, and the harness places them as a player may who leaves every victory hex to the units the
// scenario puts there (see placeCarriedUnit). A unit that no deployment hex takes (a ship) waits in the reserve.
bool loadAsContinuation(uint32_t scenario)
{
    ScenarioFile fresh;
    if (!fresh.OpenNumber(scenario))
        return false;
    // Slots with the hexes the scenario planned for them, copied out before the units are made
    // ready and the scenario is loaded a second time.
    std::vector<std::pair<uint16_t, HexPosition>> carried;
    for (uint16_t slot = 0; slot < kCoreSlots; ++slot) {
        UnitRecord& unit = *unitRecordOf(slot, 0);
        if (unit.strength == 0)
            continue;
        carried.push_back({slot, {unit.x, unit.y}});
        readyCarriedUnit(unit);
    }
    // These must be set between the two loads: the first has to read the file as a new game, the
    // second as a campaign's next step.
    campaignGame = 1;
    campaignFreshStart = 0;
    scenarioStartCount = 1;
    ScenarioFile next;
    if (!next.OpenNumber(scenario))
        return false;
    // The placement helpers are given no side, so the current side has to be the player's before
    // they are called.
    currentSide = 0;
    // Units are placed in slot order, so lower slots get the first claim on transports. A false
    // return is passed over on purpose: the unit stays as the load left it.
    for (const auto& [slot, wanted] : carried)
        placeCarriedUnit(*unitRecordOf(slot, 0), wanted);
    return true;
}

}  // namespace

// The order of the fields is part of the value, so reordering or adding any changes the hashes and
// makes them useless for comparison with earlier ones.
uint32_t hashGameTables()
{
    Fnv f;
    // Units are hashed in packed form, so padding and the in-memory layout of UnitRecord do not
    // matter. Empty slots are hashed too.
    uint8_t packed[kUnitRecordBytes];
    for (const UnitRecord& unit : unitTable) {
        packUnitRecord(unit, packed);
        f.Bytes(packed, sizeof packed);
    }
    f.U16(sidePrestige[0]);
    f.U16(sidePrestige[1]);
    // Both bounds are inclusive: mapWidth and mapHeight are the last column and row, not counts.
    for (uint32_t y = 0; y <= mapHeight; ++y)
        for (uint32_t x = 0; x <= mapWidth; ++x) {
            f.U16(getMapData(x, y, FLAG_LAYER));
            f.U16(getMapData(x, y, OWNER_LAYER));
        }
    for (const auto& side : computerTargets)
        for (const ComputerTarget& t : side) {
            f.U16(t.ownColumn);
            f.U16(t.ownRow);
            f.U16(t.enemyColumn);
            f.U16(t.enemyRow);
            f.U16(t.score);
            f.U16(t.forceRatio);
        }
    f.U32(currentSky);
    f.U32(currentGround);
    f.U32(turnsRemaining);
    f.U32(scenarioOutcome);
    return f.h;
}

std::string checkShipHarbour(uint8_t side, uint16_t slot)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    // Sides not run by the computer are exempt. The position is tested here so that the map layers
    // below are read only for a hex on the map.
    if (unit == nullptr || unit->strength == 0 || sideIsComputer[side & 1] == 0 || !isOnMap(unit->x, unit->y) ||
        equipmentRow(unit->equipment).targetType != NAVAL_TARGET)
        return "";
    const uint16_t kind = getMapData(unit->x, unit->y, SUPPLY_LAYER);
    const uint16_t owner = getMapData(unit->x, unit->y, OWNER_LAYER);
    // kNoMapValue needs its own test, as it would otherwise pass for a harbour kind. An owner that
    // is neither side counts as a fault too, since only the unit's own side is accepted.
    if (kind < 2 || kind == kNoMapValue || owner == side)
        return "";
    char text[160];
    std::snprintf(text, sizeof text, "side %u slot %u moved onto the harbour (%u, %u) held by %u", side, slot, unit->x,
                  unit->y, owner);
    return text;
}

// Goes through side 0 and then side 1 by ascending slot and returns at the first fault, so the
// text names one unit even when several are wrong.
std::string checkGameTables()
{
    char text[160];
    // Column, row and movement level of the units seen so far, both sides together.
    std::set<std::tuple<uint16_t, uint16_t, uint8_t>> occupied;
    for (unsigned side = 0; side < 2; ++side)
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& u = *unitRecordOf(slot, side);
            // Tested before the strength, so the role of an empty slot must be valid as well.
            if (computerUnitRole[side][slot] > SEATRANS && computerUnitRole[side][slot] != kNoRole) {
                std::snprintf(text, sizeof text, "side %u slot %u has role %u", side, slot,
                              computerUnitRole[side][slot]);
                return text;
            }
            if (u.strength == 0)
                continue;
            const char* fault = nullptr;
            const EquipmentRecord& own = equipmentRow(u.equipment);
            // A unit may carry as much fuel as the larger of its own and its transport's maximum:
            // with 0 of its own and a transport of 50, anything up to 50 passes.
            const uint8_t maxFuel = std::max(own.maxFuel, equipmentRow(u.transport).maxFuel);
            if (u.equipment == 0 || u.equipment >= kEquipmentRows || u.transport >= kEquipmentRows ||
                u.carrier >= kEquipmentRows)
                fault = "equipment row out of range";
            else if (u.strength > 15)
                fault = "strength above 15";
            else if (u.mode > MODE_EMBARKED)
                fault = "bad mode";
            else if (!isOnMap(u.x, u.y) && !(u.x == kOffMap && u.y == kOffMap))
                fault = "position off the map";
            else if (u.fuel > maxFuel)
                fault = "fuel above the maximum";
            else if (u.ammo > own.maxAmmo)
                fault = "ammunition above the maximum";
            else if (u.experienceLevel > 5)
                fault = "experience level above 5";
            if (fault == nullptr && isOnMap(u.x, u.y)) {
                // The level comes from currentEquipmentRow, not from the unit's own equipment. Two
                // units may share a hex when their levels differ, such as an aircraft above a
                // ground unit.
                const uint8_t level = equipmentRow(currentEquipmentRow(u)).moveMedium;
                // insert reports false when the place is already taken, so the fault names the
                // later unit of the pair.
                if (!occupied.insert({u.x, u.y, level}).second)
                    fault = "two units on one hex and level";
            }
            if (fault != nullptr) {
                std::snprintf(text, sizeof text, "side %u slot %u at (%u, %u): %s", side, slot, u.x, u.y, fault);
                return text;
            }
        }
    return "";
}

HarnessResult playScenario(const HarnessOptions& options)
{
    HarnessResult result;
    CountingRecords records(options.records);
    resetEngineSeams();
    // Must follow resetEngineSeams, which would otherwise undo it.
    setRecordsSeam(&records);
    SysClock::UseVirtual();
    SysClock::SetPollStep(1000);   // every wait is over at its first look at the clock
    resetGameTables();
    resetComputerOpponent();
    gameTableHooks.resetComputerTargets = clearComputerTargets;
    // Seeded here for the loading and again just before the first turn, so the battle's random
    // numbers do not depend on how many the loading drew. A continuation loads the scenario twice.
    SeedRandom(options.seed);
    bool ended = false;
    try {
        if (!loadData(options, result.failure))
            throw StopPlay{result.failure};
        setPlayMode(1);
        if (options.difficulty)
            setDifficulty(*options.difficulty);
        else
            setNewGameDials();
        speedMoveOption = 1;
        showMovesOption = 0;
        animationOption = 0;
        campaignGame = 0;
        sideIsComputer[0] = sideIsComputer[1] = 1;
        ScenarioFile file;
        // When continuing, `file` stays unopened and loadAsContinuation uses its own.
        if (options.continuing ? !loadAsContinuation(options.scenario) : !file.OpenNumber(options.scenario))
            throw StopPlay{"cannot read scenario " + std::to_string(options.scenario)};
        // Set again after the load, so both sides are the computer's whatever the load made of
        // them.
        sideIsComputer[0] = sideIsComputer[1] = 1;
        clearComputerTargets();
        currentSide = 0;
        sideTurnCounter = 0;
        deploymentTurn = 0;
        scenarioOutcome = 0;
        SeedRandom(options.seed);
        HarnessHost host(options, result, records);
        // The inner try catches stops while the host still exists, so Ended() can be asked. A
        // zException passes through to the outer handler and leaves ok false.
        try {
            startNewTurn(host);
            // Reached only if the cycle returns by itself; ok then stays false.
            result.failure = "the turn cycle stopped without an end";
        } catch (const StopPlay& stop) {
            result.failure = stop.reason;
            result.ok = stop.reason.empty();
            ended = host.Ended();
        }
    } catch (const StopPlay& stop) {
        result.failure = stop.reason;
    } catch (const zException& e) {
        result.failure = std::string("exception ") + e.GetText() + " " + std::to_string(e.GetCode());
    }
    // Read before evaluateScenarioEnd, so it holds the outcome as the play left it.
    result.outcome = scenarioOutcome;
    if (!result.ok || !ended)
        result.decidedOnTurn = 0;
    // A play stopped by the turn limit or a hook is ok but not ended, so its result stays
    // "undecided".
    if (result.ok && ended) {
        // Judged as the game judges a scenario's end.
        evaluateScenarioEnd();
        result.result = resultName(judgedResultLevel());
    }
    char line[224];
    std::snprintf(line, sizeof line, "outcome %u turns %u decided %u result %s%s%s", result.outcome,
                  result.turnsPlayed, result.decidedOnTurn, result.result.c_str(), result.ok ? "" : " FAILED: ",
                  result.ok ? "" : result.failure.c_str());
    // The outcome is the last line, added for failed plays too.
    result.lines.push_back(line);
    // The globals are released before returning. The seam in particular must go, because it points
    // at `records`, which is a local of this function.
    setEngineDataFolders(nullptr, nullptr);
    setRecordsSeam(nullptr);
    gameTableHooks.resetComputerTargets = nullptr;
    SysClock::UseReal();
    return result;
}
