// EMailMoveRecords: the move records of an e-mail move file, after its header and game state. Each record is a
// tag byte (the event kind) and the tag's fields, little-endian, no filler ("side" u8, "slot" u16, columns and
// rows u16):
//
//   tag  kind          bytes after the tag
//    1   TURN_START      0
//    2   TURN_END        0
//    3   FLUSH_MARK      0
//    4   UNIT_MOVE      11   side, slot, from column, from row, to column, to row
//    5   COMBAT        247   mode (u8), side, attacker slot, other slot, target column, row, value mask (u8),
//                            6 values, 7 row masks, the 7 x 15 table row by row (u16 each)
//    6   DEPLOY         52   side, slot, the placed unit's 49-byte record
//    9   COMMENT       256   the text, zeros after it
//   10   DISBAND         7   side, slot, column, row
//   11   MOUNT           7   side, slot, column, row
//   12   EMBARK          7   side, slot, column, row
//   13   DISEMBARK      11   side, slot, column, row, the two scatter words (1234, 1234: landed in place)
//   18   REPLACEMENTS    4   side, slot, elite flag (u8)
//   19   RESUPPLY        3   side, slot
//   20   UPGRADE         7   side, slot, new equipment row, new transport row
//   21   END_OF_MOVES    0   ends the moves of a turn in progress
// Tags 7, 8 and 14-17 are never written. The fields are those of the journal's data records (JournalRecords.h).
//
// Writing turns a flushed journal event into its record. Reading takes one record from another player's file and
// checks it before anything uses it: side 0-1, slots 0-199 (a combat's other slot may also be "none", 255), hexes
// on the map (within the 69 x 52 storage and the loaded map), equipment rows 0-449, a deployed unit's record
// plausible as a unit table entry, the scatter words (both 1234 or both a byte). A comment is cut to 255
// characters. A record cut by the end of the data is damaged.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/model/EngineSeams.h"
#include "game/model/EventKind.h"
#include "game/records/JournalRecords.h"

class CombatOutcome;
class zFile;
struct UnitRecord;

// The tag that ends the moves of a turn in progress.
constexpr uint8_t END_OF_MOVES = 21;

// The bytes after the tag of each tag a move file holds; -1 for any other byte.
int32_t emailPayloadSize(uint8_t tag);
// True for the tags a move file holds: 1-6, 9-13 and 18-21.
inline bool isEMailMoveTag(uint8_t tag) { return emailPayloadSize(tag) >= 0; }

// ---- writing ----
// Each writer appends the tag and its fields to out.
class EMailMoveWriter {
public:
    // Marks 1, 2, 3 and 21 (the tag alone).
    static void WriteMark(std::vector<uint8_t>& out, uint8_t mark);
    static void WriteMoveRecord(std::vector<uint8_t>& out, const UnitMoveRecord& record);
    // Also resets the outcome and loads the record's value mask and seven row masks into it.
    static void WriteCombatRecord(std::vector<uint8_t>& out, const CombatEventRecord& record, CombatOutcome& outcome);
    static void WriteDeployRecord(std::vector<uint8_t>& out, const DeployEventRecord& record);
    // Written terminated: at most 255 characters, zeros after them.
    static void WriteCommentRecord(std::vector<uint8_t>& out, const CommentEventRecord& record);
    static void WriteDisbandRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record);
    static void WriteMountRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record);
    static void WriteEmbarkRecord(std::vector<uint8_t>& out, const UnitAtHexRecord& record);
    static void WriteDisembarkRecord(std::vector<uint8_t>& out, const DisembarkRecord& record);
    static void WriteReplacementsRecord(std::vector<uint8_t>& out, const ReplacementsRecord& record);
    static void WriteSupplyRecord(std::vector<uint8_t>& out, const ResupplyRecord& record);
    static void WriteUpgradeRecord(std::vector<uint8_t>& out, const UpgradeRecord& record);

    // A flushed journal event (kind and packed data record, JournalReceiver::ReceiveEvent) through its writer.
    // 0 when written; kJournalWrongKind (4) and nothing written for a kind a move file does not hold or a data
    // record of the wrong size. A combat event updates the outcome as WriteCombatRecord does.
    static int32_t WriteEvent(std::vector<uint8_t>& out, uint8_t kind, const std::vector<uint8_t>& record,
                              CombatOutcome& outcome);
};

// ---- reading ----
// The map a record's hexes must lie on: the highest column and row index (at most 68 and 51 are taken).
struct EMailMoveBounds {
    uint16_t width = 68;
    uint16_t height = 51;
    // The loaded map's.
    static EMailMoveBounds Current();
    bool Contains(uint32_t x, uint32_t y) const;
};

enum class EMailReadResult : int32_t {
    kRead = 0,       // one record read and sound
    kEnd,            // no byte left where a tag would start
    kUnknownTag,     // a tag a move file never holds
    kShort,          // the record is cut by the end of the data
    kInvalid,        // a field outside what the game holds
};

// Decodes the fields of a record of tag from payload (available bytes there) into move, and checks them.
EMailReadResult decodeEMailMove(uint8_t tag, const uint8_t* payload, size_t available, const EMailMoveBounds& bounds,
                                EMailMove& move);
// Reads the record at position of data (size bytes) and advances position past it when it was read (kRead,
// kInvalid); position stays otherwise.
EMailReadResult readEMailMove(const uint8_t* data, size_t size, size_t& position, const EMailMoveBounds& bounds,
                              EMailMove& move);
// Reads the record at the open file's position (error reporting as the file has it).
EMailReadResult readEMailMove(zFile& file, const EMailMoveBounds& bounds, EMailMove& move);

// Whether a unit record (a deployed unit's) could stand in the unit table: it passes the check of every unit a
// game file brings (unitRecordFault) on a map of the bounds' size.
bool isPlausibleUnitRecord(const UnitRecord& unit, const EMailMoveBounds& bounds);
