/*
 * Lets a unit take the flagged hex it stands on and keeps a log of recent captures. A capture
 * changes the hex's owner first, then the log, the prestige of both sides and the flag, and last
 * tests whether the opponent still holds a victory hex. That order matters, because the test reads
 * the owner layer the capture has just written. Log entries age by turnsRemaining, which counts
 * down, and are cleared out when a capture or a query next touches the log.
 */
#include "game/model/Captures.h"

#include <cstring>

#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

CapturedHexLog capturedHexLog;

bool sideHoldsVictoryHex(uint8_t side)
{
    for (const HexPosition& hex : victoryHexes) {
        if (hex.x == kNoHex)
            break;
        if (getMapData(hex.x, hex.y, OWNER_LAYER) == side)
            return true;
    }
    return false;
}

namespace {

// Expired once the turns remaining fell below turn - 1.
bool expired(uint16_t turn, uint8_t turnsLeft)
{
    // A hex taken with 10 turns remaining stays while 10 or 9 remain and expires at 8, since 9 >
    // 8. The signed arithmetic makes turn 0 give -1, which never counts as expired.
    return static_cast<int32_t>(turn) - 1 > static_cast<int32_t>(turnsLeft);
}

// Keeps, in order, the entries for which keep(column, row, turn) holds.
template <typename Keep>
void keepCapturedHexes(CapturedHexLog& log, Keep keep)
{
    // Compacts in place: kept never runs ahead of i, so no entry is overwritten before it has been
    // read.
    int16_t kept = 0;
    for (int16_t i = 0; i < log.count; ++i) {
        if (!keep(log.column[i], log.row[i], log.turn[i]))
            continue;
        log.column[kept] = log.column[i];
        log.row[kept] = log.row[i];
        log.turn[kept] = log.turn[i];
        ++kept;
    }
    log.count = kept;
}

} // namespace

void expireCapturedHexes()
{
    CapturedHexLog& log = capturedHexLog;
    if (log.count < 0)
        log.count = 0;
    if (log.count > kCapturedHexRoom)
        log.count = kCapturedHexRoom;
    keepCapturedHexes(log, [](uint16_t, uint16_t, uint16_t turn) { return !expired(turn, turnsRemaining); });
}

// Works on the log and turn count passed in, not on the globals. The last column and row
// themselves still count as on the map.
void dropStaleCapturedHexes(CapturedHexLog& log, uint16_t lastColumn, uint16_t lastRow, uint8_t turnsLeft)
{
    if (log.count < 0 || log.count > kCapturedHexRoom)
        return;
    keepCapturedHexes(log, [=](uint16_t column, uint16_t row, uint16_t turn) {
        return column <= lastColumn && row <= lastRow && !expired(turn, turnsLeft);
    });
}

bool capturedRecently(uint16_t column, uint16_t row)
{
    // The query changes the log; the count brought into range here also keeps the loop inside the
    // arrays.
    expireCapturedHexes();
    for (int16_t i = 0; i < capturedHexLog.count; ++i)
        if (capturedHexLog.column[i] == column && capturedHexLog.row[i] == row)
            return true;
    return false;
}

void captureHex(uint16_t slot, uint8_t side)
{
    UnitRecord* self = unitRecordOf(slot, side);
    if (self == nullptr)
        return;
    const UnitRecord& unit = *self;
    uint32_t cls = equipmentRow(unit.equipment).equipClass;
    if (unit.mode == MODE_EMBARKED)
        cls = 16;
    if (unit.strength == 0 || unit.reserveStrength != 0 || cls >= ARTILLERY)
        return;
    const uint16_t x = unit.x;
    const uint16_t y = unit.y;
    const uint16_t flag = getMapData(x, y, FLAG_LAYER);
    if (flag == 0 || flag == kNoMapValue)
        return;
    // Flag 50 yields only to infantry in MODE_OWN.
    if (flag == 50 && !(cls == INFANTRY && unit.mode == MODE_OWN))
        return;
    const uint16_t previousOwner = getMapData(x, y, OWNER_LAYER);
    if (previousOwner == side || previousOwner == kNoMapValue)
        return;

    recordsSeam().PostCapture(CAPTURE, side, slot, x, y, 1, placeName(getMapData(x, y, PLACE_NAME_LAYER)));
    CityHex* entry = findCityHex(x, y);
    setMapData(x, y, OWNER_LAYER, side);

    expireCapturedHexes();
    // Expiry has just freed what room it can. With the log still full, the capture goes ahead
    // unlogged, and capturedRecently will not find it.
    if (capturedHexLog.count < kCapturedHexRoom) {
        const int16_t i = capturedHexLog.count++;
        capturedHexLog.column[i] = x;
        capturedHexLog.row[i] = y;
        capturedHexLog.turn[i] = turnsRemaining;
    }
    mapViewSeam().SetSpecialHexOwner(x, y, side, unit.nation);

    // A flagged hex without an entry (past the table's room) changes hands
    // without prestige and without the victory test.
    if (entry != nullptr) {
        const uint16_t gain = entry->victory != 0 ? kCaptureGainVictory : kCaptureGain;
        if (entry->victory != 0 && captureCount < 0xFFFF)
            ++captureCount;
        // Each side gains from an entry once. A gain of 80 needs prestige below 64920; otherwise
        // gained stays 0 and a later capture can still pay.
        if (sidePrestige[side] < 65000 - gain && entry->gained[side] == 0) {
            sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] + gain);
            entry->gained[side] = 1;
        }
        // Only a computer side pays, once per entry: 40 for a victory hex, 20 for another,
        // stopping at 0. The <= 1 test keeps other owner values from indexing the two-sided
        // tables.
        if (previousOwner <= 1 && entry->lost[previousOwner] == 0 && sideIsComputer[previousOwner] != 0) {
            const uint16_t loss = gain / 2;
            sidePrestige[previousOwner] =
                sidePrestige[previousOwner] > loss ? static_cast<uint16_t>(sidePrestige[previousOwner] - loss) : 0;
            entry->lost[previousOwner] = 1;
        }
    }
    setMapData(x, y, FLAG_LAYER, unit.nation);
    if (entry != nullptr && entry->victory != 0) {
        const uint8_t loser = static_cast<uint8_t>(side ^ 1);
        if (!sideHoldsVictoryHex(loser)) {
            // Outcome 1 means side 0 lost, 2 that side 1 lost.
            scenarioOutcome = static_cast<uint8_t>(loser + 1);
            outcomeByCapture = 1;
        }
    }
}

void victoryCaptureHook(int32_t) {}
void captureHookA() {}
void captureHookB() {}
void captureHookC() {}
void captureHookD() {}
int32_t captureHookZero() { return 0; }
uint16_t captureHookNone() { return 0xFFFF; }
bool captureHookFalse() { return false; }

void resetCaptures() { std::memset(&capturedHexLog, 0, sizeof capturedHexLog); }
