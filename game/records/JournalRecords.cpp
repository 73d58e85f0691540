/*
 * Turns the journal's event records into fixed-length byte strings and back. Most records go field
 * by field through a small write cursor or its reading twin, so neither struct padding nor the
 * host's byte order reaches the stored bytes. The stream carries no field tags or lengths: an
 * Unpack must read the same widths in the same order as its Pack writes, and the widths must add
 * up to the record's kBytes. Nothing here checks the buffer, so callers supply at least kBytes, as
 * packRecord and unpackRecord do.
 */
#include "game/records/JournalRecords.h"

#include <cstring>

namespace {

// Write cursor over a buffer the caller owns. Each call advances it by the bytes written, so the
// order of calls alone fixes the offsets.
class Packer {
public:
    explicit Packer(uint8_t* out) : mOut(out) {}
    void U8(uint8_t v) { *mOut++ = v; }
    void U16(uint16_t v)
    {
        // Low byte first: 0x1234 goes out as 34 12.
        U8(static_cast<uint8_t>(v));
        U8(static_cast<uint8_t>(v >> 8));
    }
    void S32(int32_t v)
    {
        // Shifting the unsigned form gives the two's complement bits for negative values too: -2
        // becomes FE FF FF FF.
        const auto u = static_cast<uint32_t>(v);
        U16(static_cast<uint16_t>(u));
        U16(static_cast<uint16_t>(u >> 16));
    }
    void Bytes(const void* data, size_t count)
    {
        std::memcpy(mOut, data, count);
        mOut += count;
    }

private:
    uint8_t* mOut;
};

// Read cursor, the mirror of Packer; it advances in the same steps and does not know where its
// input ends.
class Unpacker {
public:
    explicit Unpacker(const uint8_t* in) : mIn(in) {}
    uint8_t U8() { return *mIn++; }
    uint16_t U16()
    {
        // The low byte is read in a statement of its own, because C++ does not fix which operand
        // of | is evaluated first and the two reads could otherwise swap.
        const uint16_t low = U8();
        return static_cast<uint16_t>(low | (U8() << 8));
    }
    int32_t S32()
    {
        const uint32_t low = U16();
        // Widened to unsigned before the shift; a plain uint16_t would promote to int and could
        // shift into the sign bit.
        return static_cast<int32_t>(low | (static_cast<uint32_t>(U16()) << 16));
    }
    void Bytes(void* out, size_t count)
    {
        std::memcpy(out, mIn, count);
        mIn += count;
    }
    void Skip(size_t count) { mIn += count; }

private:
    const uint8_t* mIn;
};

}   // namespace

void UnitMoveRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U16(fromX);
    p.U16(fromY);
    p.U16(toX);
    p.U16(toY);
}

UnitMoveRecord UnitMoveRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    UnitMoveRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.fromX = u.U16();
    r.fromY = u.U16();
    r.toX = u.U16();
    r.toY = u.U16();
    return r;
}

// The arrays go out in full whatever valueMask and rowMasks hold, so the size never varies: 11
// bytes of leading fields, then 12, 14 and 210 for the arrays, 247 in all.
void CombatEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(mode);
    p.U8(side);
    p.U16(attackerSlot);
    p.U16(otherSlot);
    p.U16(x);
    p.U16(y);
    p.U8(valueMask);
    for (uint16_t v : values)
        p.U16(v);
    for (uint16_t v : rowMasks)
        p.U16(v);
    for (uint16_t v : table)
        p.U16(v);
}

CombatEventRecord CombatEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    CombatEventRecord r;
    r.mode = u.U8();
    r.side = u.U8();
    r.attackerSlot = u.U16();
    r.otherSlot = u.U16();
    r.x = u.U16();
    r.y = u.U16();
    r.valueMask = u.U8();
    for (uint16_t& v : r.values)
        v = u.U16();
    for (uint16_t& v : r.rowMasks)
        v = u.U16();
    for (uint16_t& v : r.table)
        v = u.U16();
    return r;
}

void DeployEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    // Copied as raw bytes, since the unit is already in its packed form.
    p.Bytes(unit, sizeof unit);
}

DeployEventRecord DeployEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    DeployEventRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    u.Bytes(r.unit, sizeof r.unit);
    return r;
}

// The packed unit record: name 20, nation 1, three rows of 2 bytes, then the column and the row.
uint16_t DeployEventRecord::UnitX() const { return static_cast<uint16_t>(unit[27] | (unit[28] << 8)); }
// Low byte first again: bytes 2C 01 at 29 and 30 give row 300.
uint16_t DeployEventRecord::UnitY() const { return static_cast<uint16_t>(unit[29] | (unit[30] << 8)); }

void SupportFireEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U16(0);
    p.S32(x);
    p.S32(y);
    p.S32(kind);
}

SupportFireEventRecord SupportFireEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    SupportFireEventRecord r;
    // Whatever the two spare bytes hold is dropped, and x starts at offset 2.
    u.Skip(2);
    r.x = u.S32();
    r.y = u.S32();
    r.kind = u.S32();
    return r;
}

void CommentEventRecord::Pack(uint8_t* out) const
{
    // Only the characters up to the terminator go out; the rest of the field is zero.
    std::memset(out, 0, kBytes);
    // The count stops at the field's size, so a text without a terminator is still read within its
    // array.
    const size_t length = strnlen(text, kBytes);
    std::memcpy(out, text, length);
}

CommentEventRecord CommentEventRecord::Unpack(const uint8_t* in)
{
    CommentEventRecord r;
    std::memcpy(r.text, in, kBytes);
    return r;
}

void UnitAtHexRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U16(x);
    p.U16(y);
}

UnitAtHexRecord UnitAtHexRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    UnitAtHexRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.x = u.U16();
    r.y = u.U16();
    return r;
}

void DisembarkRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U16(x);
    p.U16(y);
    p.U16(randomX);
    p.U16(randomY);
}

DisembarkRecord DisembarkRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    DisembarkRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.x = u.U16();
    r.y = u.U16();
    r.randomX = u.U16();
    r.randomY = u.U16();
    return r;
}

// Coordinates take four bytes each here, against two in a unit move: 3 + 16 = 19 bytes.
void RetreatEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.S32(fromX);
    p.S32(fromY);
    p.S32(toX);
    p.S32(toY);
}

RetreatEventRecord RetreatEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    RetreatEventRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.fromX = u.S32();
    r.fromY = u.S32();
    r.toX = u.S32();
    r.toY = u.S32();
    return r;
}

void SurrenderEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.S32(x);
    p.S32(y);
}

SurrenderEventRecord SurrenderEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    SurrenderEventRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.x = u.S32();
    r.y = u.S32();
    return r;
}

void CaptureEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.S32(x);
    p.S32(y);
    p.U8(flag);
    // The name goes through a zeroed buffer, so leftovers behind its terminator are not stored. At
    // most 199 characters are copied, which keeps the last byte zero.
    uint8_t field[kNameBytes] = {};
    std::memcpy(field, name, strnlen(name, kNameBytes - 1));
    p.Bytes(field, kNameBytes);
}

CaptureEventRecord CaptureEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    CaptureEventRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.x = u.S32();
    r.y = u.S32();
    r.flag = u.U8();
    u.Bytes(r.name, kNameBytes);
    // Ends the name even when the stored field has no zero in it; a 200th character is lost.
    r.name[kNameBytes - 1] = 0;
    return r;
}

void LossesEventRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U16(otherSlot);
    // Stored as the raw byte, so a non-zero value comes back unchanged rather than as 1.
    p.U8(suffered);
    p.U8(before);
    p.U8(after);
}

LossesEventRecord LossesEventRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    LossesEventRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.otherSlot = u.U16();
    r.suffered = u.U8();
    r.before = u.U8();
    r.after = u.U8();
    return r;
}

void ReplacementsRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U8(elite);
}

ReplacementsRecord ReplacementsRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    ReplacementsRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.elite = u.U8();
    return r;
}

void ResupplyRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
}

ResupplyRecord ResupplyRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    ResupplyRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    return r;
}

// With side and slot in the first three bytes, equipment lies at offset 3 and transport at 5.
void UpgradeRecord::Pack(uint8_t* out) const
{
    Packer p(out);
    p.U8(side);
    p.U16(slot);
    p.U16(equipment);
    p.U16(transport);
}

UpgradeRecord UpgradeRecord::Unpack(const uint8_t* in)
{
    Unpacker u(in);
    UpgradeRecord r;
    r.side = u.U8();
    r.slot = u.U16();
    r.equipment = u.U16();
    r.transport = u.U16();
    return r;
}
