/*
 * Turns flushed journal events into the tagged records of a move file, and turns those records
 * back into checked EMailMove values. Writing goes from WriteEvent to the writer of the kind and
 * on to append, which adds the bytes to the caller's buffer. Reading goes through one of the two
 * readEMailMove functions, from memory or from an open file, and both leave decoding and checking
 * to decodeEMailMove. Both directions take record lengths from emailPayloadSize. No state is kept
 * between calls: buffer, position, bounds and combat outcome belong to the caller.
 */
#include "game/records/EMailMoveRecords.h"

#include <algorithm>
#include <cstring>

#include "framework/base/zFile.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameEnums.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"

namespace {

// Limit for a drawn scatter word. The words are wider than a byte in the record, so larger values
// can arrive and have to be refused.
constexpr uint16_t kLargestScatter = 0xFF;

// Grows the buffer first and lets the record pack itself in place. The address is taken after the
// resize, which may move the buffer. Record::kBytes must equal what emailPayloadSize gives for the
// tag, or a reader would look for the next tag in the wrong place.
template <typename Record>
void append(std::vector<uint8_t>& out, uint8_t tag, const Record& record)
{
    const size_t at = out.size();
    out.resize(at + 1 + Record::kBytes);
    out[at] = tag;
    record.Pack(out.data() + at + 1);
}

// The arguments of these checks are unsigned, so the upper limit alone is enough.
bool isSide(uint8_t side) { return side < kSideCount; }
bool isSlot(uint16_t slot) { return slot < kUnitSlots; }
bool isRow(uint16_t row) { return row < kEquipmentRows; }
bool isUnit(uint8_t side, uint16_t slot) { return isSide(side) && isSlot(slot); }

EMailReadResult verdict(bool sound) { return sound ? EMailReadResult::kRead : EMailReadResult::kInvalid; }

}   // namespace

// Zero means a tag without fields, which is valid, while -1 means no such record. A tag given a
// size here also needs a case in WriteEvent and in decodeEMailMove: without one it falls into
// their defaults and is treated as a bare mark, its fields dropped.
int32_t emailPayloadSize(uint8_t tag)
{
    switch (tag) {
    case TURN_START:
    case TURN_END:
    case FLUSH_MARK:
    case END_OF_MOVES: return 0;
    case UNIT_MOVE: return static_cast<int32_t>(UnitMoveRecord::kBytes);
    case COMBAT: return static_cast<int32_t>(CombatEventRecord::kBytes);
    case DEPLOY: return static_cast<int32_t>(DeployEventRecord::kBytes);
    case COMMENT: return static_cast<int32_t>(CommentEventRecord::kBytes);
    case DISBAND:
    case MOUNT:
    case EMBARK: return static_cast<int32_t>(UnitAtHexRecord::kBytes);
    case DISEMBARK: return static_cast<int32_t>(DisembarkRecord::kBytes);
    case REPLACEMENTS: return static_cast<int32_t>(ReplacementsRecord::kBytes);
    case RESUPPLY: return static_cast<int32_t>(ResupplyRecord::kBytes);
    case UPGRADE: return static_cast<int32_t>(UpgradeRecord::kBytes);
    default: return -1;
    }
}

// ---- writing ----
void EMailMoveWriter::WriteMark(std::vector<uint8_t>& out, uint8_t mark) { out.push_back(mark); }

void EMailMoveWriter::WriteMoveRecord(std::vector<uint8_t>& out, const UnitMoveRecord& record)
{
    append(out, UNIT_MOVE, record);
}

void EMailMoveWriter::WriteCombatRecord(std::vector<uint8_t>& out, const CombatEventRecord& record,
                                        CombatOutcome& outcome)
{
    // The appended bytes come from the record alone; the outcome is only brought into line with
    // it. The reset goes first so that the masks are loaded into a fresh outcome.
    outcome.Reset();
    outcome.SetValueMask(record.valueMask);
    for (int row = 0; row < CombatEventRecord::kRows; ++row)
        outcome.SetRowMask(static_cast<uint32_t>(row), record.rowMasks[row]);
    append(out, COMBAT, record);
}

void EMailMoveWriter::WriteDeployRecord(std::vector<uint8_t>& out, const DeployEventRecord& record)
{
    append(out, DEPLOY, record);
}

void EMailMoveWriter::WriteCommentRecord(std::vector<uint8_t>& out, const CommentEventRecord& record)
{
    // The caller's record is const, so the end is forced on a copy. A text that fills all 256
    // bytes loses its last character.
    CommentEventRecord terminated = record;
    terminated.text[CommentEventRecord::kBytes - 1] = 0;
    append(out, COMMENT, terminated);
}

void EMailMoveWriter::WriteDisbandRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record)
{
    append(out, DISBAND, record);
}

void EMailMoveWriter::WriteMountRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record)
{
    append(out, MOUNT, record);
}

void EMailMoveWriter::WriteEmbarkRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record)
{
    append(out, EMBARK, record);
}

void EMailMoveWriter::WriteDisembarkRecord(std::vector<uint8_t>& out, const DisembarkRecord& record)
{
    append(out, DISEMBARK, record);
}

void EMailMoveWriter::WriteReplacementsRecord(std::vector<uint8_t>& out, const ReplacementsRecord& record)
{
    append(out, REPLACEMENTS, record);
}

void EMailMoveWriter::WriteSupplyRecord(std::vector<uint8_t>& out, const ResupplyRecord& record)
{
    append(out, RESUPPLY, record);
}

void EMailMoveWriter::WriteUpgradeRecord(std::vector<uint8_t>& out, const UpgradeRecord& record)
{
    append(out, UPGRADE, record);
}

int32_t EMailMoveWriter::WriteEvent(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& record,
                                    CombatOutcome& outcome)
{
    const int32_t size = emailPayloadSize(kind);
    // Unpack gets a bare pointer and no length, so this test is what keeps it inside the record. A
    // MOUNT event needs exactly 7 bytes; with 6 it is refused and out stays as it was. For the
    // marks the record's size is not looked at and its content is ignored.
    if (size < 0 || (size > 0 && record.size() != static_cast<size_t>(size)))
        return kJournalWrongKind;
    const uint8_t* bytes = record.data();
    // Events are unpacked and packed again instead of being copied, which lets combat and comment
    // records get the extra work of their writers.
    switch (kind) {
    case UNIT_MOVE: WriteMoveRecord(out, UnitMoveRecord::Unpack(bytes)); break;
    case COMBAT: WriteCombatRecord(out, CombatEventRecord::Unpack(bytes), outcome); break;
    case DEPLOY: WriteDeployRecord(out, DeployEventRecord::Unpack(bytes)); break;
    case COMMENT: WriteCommentRecord(out, CommentEventRecord::Unpack(bytes)); break;
    case DISBAND: WriteDisbandRecord(out, UnitAtHexRecord::Unpack(bytes)); break;
    case MOUNT: WriteMountRecord(out, UnitAtHexRecord::Unpack(bytes)); break;
    case EMBARK: WriteEmbarkRecord(out, UnitAtHexRecord::Unpack(bytes)); break;
    case DISEMBARK: WriteDisembarkRecord(out, DisembarkRecord::Unpack(bytes)); break;
    case REPLACEMENTS: WriteReplacementsRecord(out, ReplacementsRecord::Unpack(bytes)); break;
    case RESUPPLY: WriteSupplyRecord(out, ResupplyRecord::Unpack(bytes)); break;
    case UPGRADE: WriteUpgradeRecord(out, UpgradeRecord::Unpack(bytes)); break;
    default: WriteMark(out, kind); break;   // 1, 2, 3 and 21: the tag alone
    }
    return 0;
}

// ---- reading ----
EMailMoveBounds EMailMoveBounds::Current()
{
    EMailMoveBounds bounds;
    // The values are copied, so bounds taken before another map is loaded go on describing the
    // earlier one.
    bounds.width = mapWidth;
    bounds.height = mapHeight;
    return bounds;
}

bool EMailMoveBounds::Contains(uint32_t x, uint32_t y) const
{
    // Width and height are highest indices, hence the inclusive comparison: a width of 40 takes
    // columns 0 to 40. A width of 100 is cut to 68, the last column of the storage.
    return x <= std::min<uint32_t>(width, kMapColumns - 1) && y <= std::min<uint32_t>(height, kMapRows - 1);
}

bool isPlausibleUnitRecord(const UnitRecord& unit, const EMailMoveBounds& bounds)
{
    // A placed unit stands on the map or off it: even a record with no strength left (which the table itself
    // takes whatever place it names) is put where it says.
    const bool placed = bounds.Contains(unit.x, unit.y) || (unit.x == kOffMap && unit.y == kOffMap);
    // A unit off the map needs kOffMap in both coordinates. unitRecordFault returns null when it
    // finds nothing wrong.
    return placed && unitRecordFault(unit, bounds.width, bounds.height) == nullptr;
}

// The tag and the length are settled before any field is read, so move is untouched on kUnknownTag
// and kShort. On kInvalid it already holds the refused fields, so a caller must look at the result
// before using it.
EMailReadResult decodeEMailMove(uint8_t tag, const uint8_t* payload, size_t available, const EMailMoveBounds& bounds,
                                EMailMove& move)
{
    const int32_t size = emailPayloadSize(tag);
    if (size < 0)
        return EMailReadResult::kUnknownTag;
    if (available < static_cast<size_t>(size))
        return EMailReadResult::kShort;
    // Clears what an earlier record left, since each kind fills only some of the fields.
    move = EMailMove{};
    move.kind = tag;

    switch (tag) {
    case UNIT_MOVE: {
        const UnitMoveRecord r = UnitMoveRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        move.x = r.toX;
        move.y = r.toY;
        // The starting hex is checked but not handed on; move carries only the destination.
        return verdict(isUnit(r.side, r.slot) && bounds.Contains(r.fromX, r.fromY) && bounds.Contains(r.toX, r.toY));
    }
    case COMBAT: {
        const CombatEventRecord r = CombatEventRecord::Unpack(payload);
        move.variant = r.mode;
        move.side = r.side;
        move.slot = r.attackerSlot;
        move.defender = r.otherSlot;
        move.x = r.x;
        move.y = r.y;
        // The copies are sized by the arrays in move, so the record's arrays must be at least as
        // large and have the same element type.
        std::memcpy(move.outcomeValues, r.values, sizeof move.outcomeValues);
        std::memcpy(move.outcomeTable, r.table, sizeof move.outcomeTable);
        // kNoCombatSlot lies above the last slot, so isSlot alone would refuse a combat without a
        // second unit.
        return verdict(isUnit(r.side, r.attackerSlot) && (isSlot(r.otherSlot) || r.otherSlot == kNoCombatSlot) &&
                       bounds.Contains(r.x, r.y));
    }
    case DEPLOY: {
        const DeployEventRecord r = DeployEventRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        // The unit goes on as raw bytes; it is unpacked here only to check it and to find its
        // place. A deploy record has no hex of its own, so x and y may also be kOffMap.
        std::memcpy(move.unit, r.unit, sizeof move.unit);
        UnitRecord unit{};
        unpackUnitRecord(r.unit, unit);
        move.x = unit.x;
        move.y = unit.y;
        return verdict(isUnit(r.side, r.slot) && isPlausibleUnitRecord(unit, bounds));
    }
    case COMMENT:
        std::memcpy(move.comment, payload, sizeof move.comment);
        // The terminator is set again on reading because the sender's bytes need not contain one.
        move.comment[sizeof move.comment - 1] = 0;
        return EMailReadResult::kRead;
    // The three kinds share one layout; move.kind keeps them apart.
    case DISBAND:
    case MOUNT:
    case EMBARK: {
        const UnitAtHexRecord r = UnitAtHexRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        move.x = r.x;
        move.y = r.y;
        return verdict(isUnit(r.side, r.slot) && bounds.Contains(r.x, r.y));
    }
    case DISEMBARK: {
        const DisembarkRecord r = DisembarkRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        move.x = r.x;
        move.y = r.y;
        move.scatterFirst = r.randomX;
        move.scatterSecond = r.randomY;
        // The words must agree on the case. 1234 with 1234 is a landing in place and 12 with 200 a
        // drawn scatter, but 1234 with 7 is neither and makes the record invalid.
        const bool inPlace = r.randomX == kLandedInPlace && r.randomY == kLandedInPlace;
        const bool drawn = r.randomX <= kLargestScatter && r.randomY <= kLargestScatter;
        return verdict(isUnit(r.side, r.slot) && bounds.Contains(r.x, r.y) && (inPlace || drawn));
    }
    case REPLACEMENTS: {
        const ReplacementsRecord r = ReplacementsRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        move.elite = r.elite;
        return verdict(isUnit(r.side, r.slot));
    }
    case RESUPPLY: {
        const ResupplyRecord r = ResupplyRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        return verdict(isUnit(r.side, r.slot));
    }
    case UPGRADE: {
        const UpgradeRecord r = UpgradeRecord::Unpack(payload);
        move.side = r.side;
        move.slot = r.slot;
        move.equipment = r.equipment;
        move.transport = r.transport;
        return verdict(isUnit(r.side, r.slot) && isRow(r.equipment) && isRow(r.transport));
    }
    default: return EMailReadResult::kRead;   // the marks: no fields
    }
}

EMailReadResult readEMailMove(const uint8_t* data, size_t size, size_t& position, const EMailMoveBounds& bounds,
                              EMailMove& move)
{
    if (position >= size)
        return EMailReadResult::kEnd;
    const uint8_t tag = data[position];
    const EMailReadResult result = decodeEMailMove(tag, data + position + 1, size - position - 1, bounds, move);
    // Only these two results mean that the whole record was there, so its length can be stepped
    // over. A MOUNT record at position 100 leaves position at 108, even when its hex is off the
    // map.
    if (result == EMailReadResult::kRead || result == EMailReadResult::kInvalid)
        position += 1 + static_cast<size_t>(emailPayloadSize(tag));
    return result;
}

// Unlike the reader from memory, this one leaves the file past whatever it consumed: after an
// unknown tag, it stands behind that tag.
EMailReadResult readEMailMove(zFile& file, const EMailMoveBounds& bounds, EMailMove& move)
{
    uint8_t tag = 0;
    if (file.Read(&tag, 1, 1) != kErr_None)
        return EMailReadResult::kShort;
    if (file.GetLastCount() != 1)
        return EMailReadResult::kEnd;
    const int32_t size = emailPayloadSize(tag);
    if (size < 0)
        return EMailReadResult::kUnknownTag;
    // A comment is the longest record, so its size is enough for the other tags. A longer kind
    // would need a larger buffer.
    uint8_t payload[CommentEventRecord::kBytes] = {};
    size_t got = 0;
    if (size > 0) {
        if (file.Read(payload, 1, size) != kErr_None)
            return EMailReadResult::kShort;
        // A short read is not judged here: decodeEMailMove compares the count with the tag's size
        // and answers kShort. The max keeps a negative count from becoming a huge size.
        got = static_cast<size_t>(std::max(file.GetLastCount(), 0));
    }
    return decodeEMailMove(tag, payload, got, bounds, move);
}
