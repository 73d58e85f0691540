// The history formatters: each turns one journal event into lines of the log (HistoryLogText.h).
#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "game/model/EquipmentTable.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"
#include "game/records/HistoryFile.h"
#include "game/records/HistoryLogText.h"

// Both tables are indexed by the raw weather and ground values. formatTurnHeader clamps to the
// last index, so a weather value of 7 is logged as "Snowing". A table that changes size needs its
// clamp changed too.
const char* const historyWeatherNames[4] = {"Fair", "Overcast", "Raining", "Snowing"};
const char* const historyGroundNames[3] = {"Dry", "Muddy", "Frozen"};

// vsnprintf stops at 255 characters plus the terminator, and a cut line loses its closing return,
// so formats have to stay well below that. A formatting failure gives an empty text, for which
// WriteText writes nothing.
std::string formatLine(const char* format, ...)
{
    char buffer[256];
    va_list args;
    va_start(args, format);
    const int written = std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    return written < 0 ? std::string() : std::string(buffer);
}

// ParseTurnHeader reads this text back by position: seven characters before the turn number, five
// before the date, weather and ground. A change of order or indent here has to be made there as
// well. The month clamp of 12 means monthNames is read up to its thirteenth entry. The year
// follows a literal "19", so 44 reads as 1944.
std::string formatTurnHeader(uint32_t turn, const char* scenario, const char* sideWord, uint32_t turnsRemaining,
                             uint32_t month, uint32_t day, uint32_t year, uint32_t weather, uint32_t ground)
{
    return formatLine("\r\rTURN %u %s\r%s\r%u turns remaining\r     %s %u, 19%u\r     %s\r     %s\r", turn,
                      scenario, sideWord, turnsRemaining, monthNames[std::min<uint32_t>(month, 12)], day, year,
                      historyWeatherNames[std::min<uint32_t>(weather, 3)],
                      historyGroundNames[std::min<uint32_t>(ground, 2)]);
}

// The leading return comes right after the one that ended the previous line. That makes the empty
// line at which ReadPage stops, so without it two blocks would run into one page.
std::string formatUnitBlock(uint32_t block, uint32_t picture, const char* name)
{
    return formatLine("\r     Unit %u\r     Class %u\r     The %s\r", block, picture, name);
}

namespace {

// The two sides alternate in the table: slot 5 of side 1 is entry 2 * 5 + 1 = 11. Both parts are
// clamped, so a record with a slot or side out of range reads the last one instead of memory past
// the table.
const UnitRecord& unitAt(uint16_t slot, uint8_t side)
{
    const unsigned s = std::min<unsigned>(slot, kUnitSlots - 1);
    const unsigned d = std::min<unsigned>(side, kSideCount - 1);
    return unitTable[2 * s + d];
}

// Every kind other than the two tested here is worded as air defense fire.
const char* fireWord(int32_t kind)
{
    if (kind == SupportFireEventRecord::kDefensiveArtillery)
        return "Defensive Artillery";
    if (kind == SupportFireEventRecord::kInterceptors)
        return "Interceptors";
    return "Air Defense Fire";
}

}   // namespace

// The mode picks which of the unit's three equipment rows is pictured: 0 its own, 1 the transport,
// 2 and above the carrier. The number goes into the block's Class line, from which the history
// window later gets the picture it draws.
uint16_t unitPictureOf(uint16_t slot, uint8_t side)
{
    const UnitRecord& unit = unitAt(slot, side);
    const unsigned mode = std::min<unsigned>(unit.mode, 2);
    const uint16_t row = mode == 0 ? unit.equipment : mode == 1 ? unit.transport : unit.carrier;
    return equipmentTable[std::min<unsigned>(row, kEquipmentRows - 1)].shape;
}

// The name field holds 19 characters at most: its last byte is the custom-name flag, not a terminator.
std::string HistoryFile::UnitName(uint16_t slot, uint8_t side) const
{
    const UnitRecord& unit = unitAt(slot, side);
    return std::string(unit.name, strnlen(unit.name, sizeof unit.name - 1));
}

// The three turn marks use nothing from the record. Unknown kinds are ignored, and the formatters'
// return codes are dropped here.
void HistoryFile::ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record)
{
    switch (kind) {
    case TURN_START: case TURN_END: case FLUSH_MARK: WriteTurnHeader(kind); break;
    case UNIT_MOVE: LogMove(unpackRecord<UnitMoveRecord>(record)); break;
    case COMBAT: LogCombat(unpackRecord<CombatEventRecord>(record)); break;
    case DEPLOY: LogDeploy(unpackRecord<DeployEventRecord>(record)); break;
    case SUPPORT_FIRE: LogSupportFire(unpackRecord<SupportFireEventRecord>(record)); break;
    case DISBAND: LogDisband(unpackRecord<UnitAtHexRecord>(record)); break;
    case RETREAT: LogRetreat(unpackRecord<RetreatEventRecord>(record)); break;
    case SURRENDER: LogSurrender(unpackRecord<SurrenderEventRecord>(record)); break;
    case CAPTURE: LogCapture(unpackRecord<CaptureEventRecord>(record)); break;
    case LOSSES: LogLosses(unpackRecord<LossesEventRecord>(record)); break;
    default: break;
    }
}

// The readers move the same file position while the player pages through the log, so each write
// first goes back to the end. Without that a new line would overwrite old text. The answer is 5
// when the log isn't being written, has an error or is closed.
int32_t HistoryFile::WriteText(const std::string& line)
{
    if (mState != kLogging || historyErrorFlag() != 0 || !IsOpen())
        return 5;
    SeekToEndIfAway();
    if (!line.empty())
        Write(line.data(), 1, static_cast<int32_t>(line.size()));
    return 0;
}

// These sentences name no subject and open no block of their own. They belong to the unit whose
// block was written last, so they have to go out before another block or header. Clearing the flag
// is what keeps a line from being written twice; the text itself stays behind unused.
void HistoryFile::WritePendingRetreatAndSurrender()
{
    if (mRetreatPending != 0) {
        WriteText(mPendingRetreat);
        mRetreatPending = 0;
    }
    if (mSurrenderPending != 0) {
        WriteText(mPendingSurrender);
        mSurrenderPending = 0;
    }
}

// Only TURN_START writes a header. The end and flush marks are accepted without effect, and any
// other mark answers 4.
int32_t HistoryFile::WriteTurnHeader(uint8_t mark)
{
    if (mState != kLogging)
        return 0;
    if (mark == TURN_END || mark == FLUSH_MARK)
        return 0;
    if (mark != TURN_START)
        return 4;
    if (!IsOpen())
        return 5;
    // Lines still held back belong to the turn that is ending, so they must precede the new
    // header.
    WritePendingRetreatAndSurrender();
    // With a count of 0 the next event opens a block even if its unit was also the last one of the
    // previous turn, and block numbers start again at 1.
    mWriter.lastSlot = 0;
    mWriter.lastSide = -1;
    mWriter.blockCount = 0;
    // Each turn has two halves, the odd count being the first. Count 5 gives turn 5 / 2 + 1 = 3
    // for side 0; count 6 only switches to side 1 and keeps the 3 stored by the half before.
    if (sideTurnCounter % 2 == 1) {
        mWriter.turn = static_cast<uint16_t>(sideTurnCounter / 2 + 1);
        mWriter.side = 0;
    } else {
        mWriter.side = 1;
    }
    const char* scenario = currentScenarioName();
    WriteText(formatTurnHeader(mWriter.turn, scenario != nullptr ? scenario : "", mSideWords[mWriter.side].GetText(),
                               turnsRemaining, gameMonth, gameDay, gameYear, currentSky, currentGround));
    return 0;
}

// Called before each sentence that has its own subject. Events of units A, A, B, A give blocks 1,
// 2 and 3: the second A shares a block, while the return to A opens a new one.
void HistoryFile::WriteUnitHeader(uint16_t slot, uint8_t side)
{
    if (mState != kLogging)
        return;
    // One block per run of events of one unit; the side counts too, or the other side's unit of the same slot
    // would be credited with these lines.
    if (mWriter.blockCount != 0 && mWriter.lastSlot == static_cast<int16_t>(slot) &&
        mWriter.lastSide == static_cast<int16_t>(side & 1))
        return;
    mWriter.lastSlot = static_cast<int16_t>(slot);
    mWriter.lastSide = static_cast<int16_t>(side & 1);
    ++mWriter.blockCount;
    WriteText(formatUnitBlock(static_cast<uint32_t>(mWriter.blockCount), unitPictureOf(slot, side),
                              UnitName(slot, side).c_str()));
}

int32_t HistoryFile::LogMove(const UnitMoveRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.slot, r.side);
    WriteText(formatLine("          moves from (%d,%d) to (%d,%d).\r", r.fromX, r.fromY, r.toX, r.toY));
    return 0;
}

// The attacker is the subject in all three modes, even when it is the one ambushed. The other
// unit's slot is looked up on the opposite side.
int32_t HistoryFile::LogCombat(const CombatEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.attackerSlot, r.side);
    const uint8_t other = static_cast<uint8_t>((r.side & 1) ^ 1);
    if (r.mode == 2) {
        WriteText(formatLine("          is ambushed by the %s.\r", UnitName(r.otherSlot, other).c_str()));
    } else if (r.mode == 1) {
        // A level bomber over an enemy city, port or airfield: the place's name on the map.
        const char* place = r.x < kMapColumns && r.y < kMapRows
                                ? placeName(getMapData(r.x, r.y, PLACE_NAME_LAYER))
                                : "";
        WriteText(formatLine("          bombs the city of %s.\r", place));
    } else {
        WriteText(formatLine("          attacks the %s.\r", UnitName(r.otherSlot, other).c_str()));
    }
    // The support fire was reported before this combat. Its "is hit by" needs the attacker as
    // subject, so it is written only now that the attacker's block is open.
    if (mSupportFirePending != 0) {
        WriteText(mPendingSupportFire);
        mSupportFirePending = 0;
    }
    return 0;
}

int32_t HistoryFile::LogDeploy(const DeployEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.slot, r.side);
    WriteText(formatLine("          deploys at (%d,%d).\r", r.UnitX(), r.UnitY()));
    return 0;
}

// Nothing is written yet, because the subject is known only when LogCombat opens its block. There
// is room for one line: a second report before that combat replaces the first.
int32_t HistoryFile::LogSupportFire(const SupportFireEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    mPendingSupportFire = formatLine("          is hit by %s from (%d,%d).\r", fireWord(r.kind), r.x, r.y);
    mSupportFirePending = 1;
    return 0;
}

int32_t HistoryFile::LogDisband(const UnitAtHexRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.slot, r.side);
    WriteText(formatLine("          disbands at (%d,%d).\r", r.x, r.y));
    return 0;
}

// The record's slot is the retreating unit, which stands on the side opposite to r.side. The line
// is held until LogLosses has written the reduction that goes before it, or until the next turn
// header.
int32_t HistoryFile::LogRetreat(const RetreatEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    const uint8_t other = static_cast<uint8_t>((r.side & 1) ^ 1);
    mPendingRetreat = formatLine("          causes the %s to retreat from (%d,%d) to (%d,%d).\r",
                                 UnitName(r.slot, other).c_str(), r.fromX, r.fromY, r.toX, r.toY);
    mRetreatPending = 1;
    return 0;
}

// The place comes from the unit table, not from the record, and is put into the text at once, so
// later changes to that entry don't alter the line.
int32_t HistoryFile::LogSurrender(const SurrenderEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    const uint8_t other = static_cast<uint8_t>((r.side & 1) ^ 1);
    const UnitRecord& unit = unitAt(r.slot, other);
    mPendingSurrender = formatLine("          causes the %s to surrender at (%d,%d).\r",
                                   UnitName(r.slot, other).c_str(), unit.x, unit.y);
    mSurrenderPending = 1;
    return 0;
}

int32_t HistoryFile::LogCapture(const CaptureEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.slot, r.side);
    // The name may fill its whole field without a terminator, so its length is bounded by the
    // field.
    const std::string name(r.name, strnlen(r.name, sizeof r.name));
    if (name == "Airfield")
        WriteText("          captures the Airfield at " + formatLine("(%d,%d)", r.x, r.y) + ".\r");
    else
        WriteText(formatLine("          captures the city of %s.\r", name.c_str()));
    return 0;
}

// One record is worded from either end of the fight. With suffered set, the block's unit took the
// loss; otherwise it dealt it, as in "reduces the X from 10 to 7".
int32_t HistoryFile::LogLosses(const LossesEventRecord& r)
{
    if (mState != kLogging)
        return 5;
    WriteUnitHeader(r.slot, r.side);
    const uint8_t other = static_cast<uint8_t>((r.side & 1) ^ 1);
    const std::string otherName = UnitName(r.otherSlot, other);
    // This branch leaves held-back retreat and surrender lines waiting, since they tell what the
    // block's unit causes, not what it suffers.
    if (r.suffered != 0) {
        if (r.after > 0)
            WriteText(formatLine("          is reduced from %d to %d by the %s.\r", r.before, r.after,
                                 otherName.c_str()));
        else
            WriteText(formatLine("          is destroyed by the %s.\r", otherName.c_str()));
        return 0;
    }
    if (r.after > 0)
        WriteText(formatLine("          reduces the %s from %d to %d.\r", otherName.c_str(), r.before, r.after));
    // The order in the log is reduction, retreat, surrender, destruction. With after at 0 there is
    // no reduction line, only the last one.
    WritePendingRetreatAndSurrender();
    if (r.after == 0)
        WriteText(formatLine("          destroys the %s.\r", otherName.c_str()));
    return 0;
}
