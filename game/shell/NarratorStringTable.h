#pragma once
// The narrator's texts of the campaign in the program's string table: 250 groups of six strings from id 5001 on
// (group n, from 0, is 5001 + 6n to 5006 + 6n: a date line ending in a line break, then the narrative
// paragraphs, the rest blank); id 5000 is the table's caption "Narrator Strings". A group is found by its
// number or by the kind, number and sub-number of a campaign event.
#include <cstdint>

#include "framework/base/zStringTable.h"

class zLongString;

class NarratorStringTable : public zStringTable {
public:
    static constexpr uint16_t kTableId = 5000;
    static constexpr uint8_t kFirstIndex = 1;
    static constexpr uint8_t kGroupCount = 250;
    static constexpr uint8_t kStringsPerGroup = 6;

    NarratorStringTable();
    ~NarratorStringTable() override;

    // Places the table on string table 5000 with first index 1.
    void Attach();

    // Loads the group of that number counted from 1 (group number - 1, taken as 16 bits, counted from 0).
    void LoadGroup(uint16_t number, zLongString& out) const;
    // Loads the group of a kind, a number and a sub-number (GroupFor).
    void LoadGroupFor(uint8_t kind, uint8_t number, uint8_t subNumber, zLongString& out) const;

    // The group (from 0) of a kind k, a number a and a sub-number b: k + 39 when b is 3; otherwise
    // h + (a - f) * e + b - 1, taken as 16 bits, with h, f and e by kind: 0 -> 44, 1, 3; 1 with a above 10 ->
    // 74, 11, 6; 1 with a up to 10 -> 68, 9, 3; 2 -> 77, 11, 6; 3 -> 146, 23, 3; any other -> 0, 0, 3.
    static uint16_t GroupFor(uint8_t kind, uint8_t number, uint8_t subNumber);

private:
    // A group past the table's 250 loads nothing (out is left empty).
    void LoadGroupAt(uint16_t group, zLongString& out) const;
};
