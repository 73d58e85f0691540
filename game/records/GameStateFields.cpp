/*
 * Moves single values and whole records of the block through the file, and builds and runs the row
 * checks. Each put has a get that takes the same fields in the same order and widths, so a change
 * to one needs the same change in the other, or every later field is read from the wrong place.
 * The get functions judge no value; that is left to the checks.
 */
#include "game/records/GameStateFields.h"

namespace gameStateFields {

void put(GameFieldWriter& out, uint8_t value) { out.U8(value); }

void put(GameFieldWriter& out, uint16_t value) { out.U16(value); }

// The cast keeps the bit pattern: -1 goes out as 0xFFFF and the matching get turns it back into
// -1.
void put(GameFieldWriter& out, int16_t value) { out.U16(static_cast<uint16_t>(value)); }

void put(GameFieldWriter& out, int32_t value) { out.S32(value); }

void put(GameFieldWriter& out, uint32_t value) { out.U32(value); }

void put(GameFieldWriter& out, const HexPosition& hex)
{
    out.U16(hex.x);
    out.U16(hex.y);
}

void put(GameFieldWriter& out, const PlayerRecord& player)
{
    out.U8(player.control);
    // The text arrays go out at their full size, however short the text, so the record's width
    // never varies.
    out.Bytes(player.name, sizeof player.name);
    out.Bytes(player.description, sizeof player.description);
    out.U8(player.noPassword);
    out.Bytes(player.password, sizeof player.password);
}

void put(GameFieldWriter& out, const UnitRecord& unit)
{
    uint8_t packed[kUnitRecordBytes];
    packUnitRecord(unit, packed);
    out.Bytes(packed, sizeof packed);
}

void put(GameFieldWriter& out, const ComputerTarget& t)
{
    const uint16_t words[6] = {t.ownColumn, t.ownRow, t.enemyColumn, t.enemyRow, t.score, t.forceRatio};
    out.U16Array(words, 6);
}

void put(GameFieldWriter& out, const CityHex& hex)
{
    out.U16(hex.x);
    out.U16(hex.y);
    out.U8(hex.supplyKind);
    out.U8(hex.victory);
    out.Bytes(hex.gained, 2);
    out.Bytes(hex.lost, 2);
}

void get(GameFieldReader& in, uint8_t& value) { value = in.U8(); }

void get(GameFieldReader& in, uint16_t& value) { value = in.U16(); }

void get(GameFieldReader& in, int16_t& value) { value = static_cast<int16_t>(in.U16()); }

void get(GameFieldReader& in, int32_t& value) { value = in.S32(); }

void get(GameFieldReader& in, uint32_t& value) { value = in.U32(); }

void get(GameFieldReader& in, HexPosition& hex)
{
    hex.x = in.U16();
    hex.y = in.U16();
}

void get(GameFieldReader& in, PlayerRecord& player)
{
    player.control = in.U8();
    in.Bytes(player.name, sizeof player.name);
    in.Bytes(player.description, sizeof player.description);
    player.noPassword = in.U8();
    in.Bytes(player.password, sizeof player.password);
}

void get(GameFieldReader& in, UnitRecord& unit)
{
    uint8_t packed[kUnitRecordBytes];
    in.Bytes(packed, sizeof packed);
    unpackUnitRecord(packed, unit);
}

void get(GameFieldReader& in, ComputerTarget& t)
{
    uint16_t words[6];
    in.U16Array(words, 6);
    // Matched by position, whereas put names the members, so reordering ComputerTarget's members
    // would mix up the values here.
    t = {words[0], words[1], words[2], words[3], words[4], words[5]};
}

void get(GameFieldReader& in, CityHex& hex)
{
    hex.x = in.U16();
    hex.y = in.U16();
    hex.supplyKind = in.U8();
    hex.victory = in.U8();
    in.Bytes(hex.gained, 2);
    in.Bytes(hex.lost, 2);
}

// Both bounds are inclusive: within(name, 1, 12) accepts 1 and 12 and refuses 0 and 13.
Check within(const char* name, int64_t least, int64_t most) { return {name, least, most, nullptr}; }

Check upTo(const char* name, int64_t most) { return {name, 0, most, nullptr}; }

Check tested(const char* name, const char* (*test)(const GameStateBlock&, const MapLayout&, const char*))
{
    // The zeros are no range: a check with a test is answered by that test before least and most
    // are looked at.
    return {name, 0, 0, test};
}

const char* testedFault(const BlockField& field, const GameStateBlock& block, const MapLayout& layout)
{
    // A range given without a test is ignored here; only placeFault applies ranges.
    return field.check.test != nullptr ? field.check.test(block, layout, field.check.name) : nullptr;
}

bool carries(const BlockField& field, BlockForm form)
{
    return field.carried == Carried::Always || form == BlockForm::SavedGame;
}

}   // namespace gameStateFields
