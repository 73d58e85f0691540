/*
 * Finds a campaign text by turning an event's kind, number and sub-number, or a plain group
 * number, into a group counted from 0. Both ways end in LoadGroupAt, which checks the range. The
 * constructor gives only the table's dimensions; Attach supplies its id and first index.
 */
#include "game/shell/NarratorStringTable.h"

#include "framework/base/zString.h"

NarratorStringTable::NarratorStringTable() : zStringTable(1, kGroupCount, kStringsPerGroup) {}

NarratorStringTable::~NarratorStringTable() = default;

void NarratorStringTable::Attach()
{
    SetTableId(0, kTableId);
    SetFirstIndex(0, kFirstIndex);
}

void NarratorStringTable::LoadGroup(uint16_t number, zLongString& out) const
{
    // Number 0 wraps to 65535, which LoadGroupAt turns into empty text.
    LoadGroupAt(static_cast<uint16_t>(number - 1), out);
}

void NarratorStringTable::LoadGroupFor(uint8_t kind, uint8_t number, uint8_t subNumber, zLongString& out) const
{
    LoadGroupAt(GroupFor(kind, number, subNumber), out);
}

uint16_t NarratorStringTable::GroupFor(uint8_t kind, uint8_t number, uint8_t subNumber)
{
    // Here the event's number plays no part: kinds 0 to 3 give groups 39 to 42.
    if (subNumber == 3)
        return static_cast<uint16_t>(kind + 39);
    int32_t base = 0;
    int32_t first = 0;
    int32_t stride = 3;
    switch (kind) {
    case 0:
        base = 44;
        first = 1;
        break;
    case 1:
        if (number > 10) {
            base = 74;
            first = 11;
            stride = 6;
        } else {
            base = 68;
            first = 9;
        }
        break;
    case 2:
        base = 77;
        first = 11;
        stride = 6;
        break;
    case 3:
        base = 146;
        first = 23;
        break;
    default:
        break;
    }
    // Kind 1, number 12, sub-number 2 gives 74 + (12 - 11) * 6 + 2 - 1 = 81.
    return static_cast<uint16_t>(base + (int32_t(number) - first) * stride + int32_t(subNumber) - 1);
}

void NarratorStringTable::LoadGroupAt(uint16_t group, zLongString& out) const
{
    // Checked before the cast to 8 bits, which would turn group 256 into group 0.
    if (group >= kGroupCount) {
        out.Clear();
        return;
    }
    zStringTable::LoadGroup(0, static_cast<uint8_t>(group), out);
}
