#pragma once
// The fuel range of a selected air unit: the reachable hexes from which it could not fly back to a friendly
// airfield (or a carrier's moving airfield) with the fuel it has are marked out of range (gmMap bit 0x1000), and
// the map draws them so.
#include <cstdint>

struct UnitRecord;

// Nothing while the supply option is off; else every reachable hex (0x8000) from which the unit cannot return
// gets the out-of-range mark.
void markFuelRange(const UnitRecord& unit, uint16_t slot);
// The out-of-range mark off every hex.
void clearFuelRangeMarks();
// need = half the maxMove of its current equipment on its own hex, else the larger of that and the distance to
// the hex; back = the distance from the hex to the nearest airfield entry of the special hexes owned by the side
// to move (0 within one hex, 255 with none). True when back is 0 or need + back does not exceed its fuel.
bool canReturnToAirfield(const UnitRecord& unit, uint16_t slot, uint16_t column, uint16_t row);
