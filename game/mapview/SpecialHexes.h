// The map's special hexes: every hex that carries an ownership flag (map layer
// 4), plus one moving airfield entry for each carrier at sea. The map pane draws
// a flag on each owned entry, the single-hex blitter outlines objective hexes
// and the strategic map marks them; captures change an entry's owner.
//
// The list is rebuilt from the map whenever a game is read, at the start of
// each side's turn, after moves and when a selected carrier is released;
// captures change it between rebuilds.
#pragma once

#include <cstddef>
#include <cstdint>

// One entry, fields in their packed order (9 bytes when stored).
struct SpecialHex {
    int16_t column;
    int16_t row;
    uint8_t owner;      // side 0 or 1; other values (map layer 5) neutral or no entry
    uint8_t flag;       // flag picture number 1-24, + 24 on an objective, kCarrierFlag for a carrier
    uint8_t source;     // map layer 6 (1 airfield, 2 port, 3+ supply city); 1 for a carrier
    uint8_t objective;  // 1 on one of the scenario's victory hexes
    uint8_t valid;      // 1 for a filled entry
};

constexpr int kSpecialHexCapacity = 255;
constexpr size_t kSpecialHexBytes = 9;
constexpr uint8_t kCarrierFlag = 100;
constexpr uint8_t kObjectiveFlagOffset = 24;   // flags 25-48 are the objective forms of 1-24
constexpr uint8_t kFirstUndrawnFlag = 50;      // flags of 50 and more are never drawn

extern SpecialHex specialHexes[kSpecialHexCapacity];
extern uint16_t specialHexCount;

// Rebuilds the list: every flagged hex of the map, column by column (every
// row and column of the map, the last ones included), then one entry per
// carrier of side 0 and then side 1; the list stops growing at 255 entries.
void buildSpecialHexList();

// True when the first entry at the hex is an objective; false when it is not
// or when no entry lies there.
bool findSpecialHex(int32_t column, int32_t row);

// A capture: every entry at the hex takes the owner and the flag (+ 24 when
// the entry is an objective and the flag is below 25). With no entry at the
// hex and room in the list, appends one (an objective when the hex is a
// victory hex).
void setSpecialHexOwner(uint16_t column, uint16_t row, uint8_t owner, uint8_t flag);

// The 9-byte stored form of an entry (16-bit values little-endian) and back.
void packSpecialHex(const SpecialHex& entry, uint8_t out[kSpecialHexBytes]);
void unpackSpecialHex(const uint8_t in[kSpecialHexBytes], SpecialHex& entry);

// An empty list.
void resetSpecialHexes();
