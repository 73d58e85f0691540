// The move-record reader on arbitrary bytes: the first four give the loaded map's highest column and row, the rest
// are records. Every record taken holds only values the game holds (side, slots, hexes within the map and its
// storage, rows, a terminated comment) and writes back to the bytes it came from; reading through a file gives the
// same records and the same stop.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EquipmentTable.h"
#include "game/model/MapLayers.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailMoveRecords.h"

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

bool hasUnit(uint8_t kind) { return kind >= UNIT_MOVE && kind != COMMENT && kind != END_OF_MOVES; }
bool hasHex(uint8_t kind) { return kind == UNIT_MOVE || kind == COMBAT || (kind >= DISBAND && kind <= DISEMBARK); }

void checkMove(const EMailMove& move, const EMailMoveBounds& bounds)
{
    if (hasUnit(move.kind)) {
        check(move.side <= 1);
        check(move.slot < kUnitSlots);
    }
    if (hasHex(move.kind) || move.kind == DEPLOY) {
        const bool offMap = move.kind == DEPLOY && move.x == kOffMap && move.y == kOffMap;
        check(offMap || (move.x < kMapColumns && move.y < kMapRows && bounds.Contains(move.x, move.y)));
    }
    if (move.kind == COMBAT)
        check(move.defender < kUnitSlots || move.defender == 255);
    if (move.kind == UPGRADE)
        check(move.equipment < kEquipmentRows && move.transport < kEquipmentRows);
    if (move.kind == DEPLOY) {
        // A placed unit is a unit of the table: the one check of every unit a file brings.
        UnitRecord unit{};
        unpackUnitRecord(move.unit, unit);
        check(unitRecordFault(unit, bounds.width, bounds.height) == nullptr);
    }
    if (move.kind == COMMENT)
        check(std::memchr(move.comment, 0, sizeof move.comment) != nullptr);
}

}   // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("email-moves");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 4)
        return 0;
    EMailMoveBounds bounds;
    bounds.width = static_cast<uint16_t>(data[0] | (data[1] << 8));
    bounds.height = static_cast<uint16_t>(data[2] | (data[3] << 8));
    const uint8_t* records = data + 4;
    const size_t count = size - 4;

    std::vector<EMailMove> taken;
    std::vector<EMailReadResult> results;
    size_t at = 0;
    for (;;) {
        const size_t start = at;
        EMailMove move;
        const EMailReadResult result = readEMailMove(records, count, at, bounds, move);
        results.push_back(result);
        if (result != EMailReadResult::kRead && result != EMailReadResult::kInvalid) {
            check(at == start);
            break;
        }
        const size_t payload = static_cast<size_t>(emailPayloadSize(move.kind));
        check(at == start + 1 + payload && at <= count);
        if (result == EMailReadResult::kInvalid)
            continue;
        checkMove(move, bounds);
        taken.push_back(move);
        // The writer gives back the very bytes (a comment goes out as its text up to the first zero within 255
        // bytes, zeros after it).
        std::vector<uint8_t> rewritten;
        CombatOutcome outcome;
        const std::vector<uint8_t> record(records + start + 1, records + at);
        check(EMailMoveWriter::WriteEvent(rewritten, move.kind, record, outcome) == 0);
        std::vector<uint8_t> original(records + start, records + at);
        if (move.kind == COMMENT) {
            original.back() = 0;
            const auto end = std::find(original.begin() + 1, original.end(), uint8_t(0));
            std::fill(end, original.end(), uint8_t(0));
        }
        check(rewritten == original);
    }

    // The same records through a file.
    fuzzWriteInput("moves", records, count);
    zFile file;
    check(aimGameFileAt(file, fuzzFolder() + "moves"));
    check(file.Open(0) == kErr_None);
    size_t next = 0;
    for (size_t i = 0; i < results.size(); ++i) {
        EMailMove move;
        const EMailReadResult result = readEMailMove(file, bounds, move);
        // A cut record reads as cut; otherwise the results agree.
        check(result == results[i]);
        if (result == EMailReadResult::kRead) {
            check(next < taken.size() && move.kind == taken[next].kind && move.side == taken[next].side &&
                  move.slot == taken[next].slot && move.x == taken[next].x && move.y == taken[next].y);
            ++next;
        }
        if (result != EMailReadResult::kRead && result != EMailReadResult::kInvalid)
            break;
    }
    file.Close();
    return 0;
}
