// Small rules on one unit or one hex: replacements and resupply, the units on
// and around a hex, a unit's movement allowance, the next-unit cycle, the unit
// under the cursor, default unit names and the bulk update of the hex flags.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

// The slot last chosen by selectNextUnit; 0xFFFF at start-up.
extern uint16_t lastNextUnitSlot;

// Strength points the side to move's unit of `slot` may replace (mode 0
// normal, 1 elite). experience gets the experience total after replacement,
// cost the prestige price. adjacentEnemies is capped at 3.
uint8_t computeReplacements(uint16_t slot, uint8_t adjacentEnemies, uint16_t& experience, uint16_t& cost,
                            uint8_t mode);
// Fuel and ammunition the side to move's unit of `slot` receives; true when
// either is above 0.
bool computeResupply(uint16_t slot, uint8_t adjacentEnemies, uint8_t& fuel, uint8_t& ammo);

// Whether the side to move's unit may embark where it stands: on an airfield with an air transport free, a unit
// that air transport takes and no air unit on the hex; in a port or on a coast with a sea transport free, a unit
// that can go by sea.
bool canEmbarkHere(const UnitRecord& unit);

// Present units of the side on the hex and its six neighbours (0 for a hex off
// the map).
uint16_t countUnitsAround(uint16_t column, uint16_t row, uint8_t side);
// The same, counting only units whose current target type is soft or hard.
uint16_t countGroundUnitsAround(uint16_t column, uint16_t row, uint8_t side);

// Movement points to show or use: movesLeft for the side to move while supply
// is on, else maxMove of the current equipment.
uint8_t movesOf(uint16_t slot, uint8_t side);

// The next unit of the side to move that may still act; true when one was
// selected (selectedUnitSlot and lastNextUnitSlot then hold it).
bool selectNextUnit();
// Whether selectNextUnit would find a unit (ignoring the reserve). Changes
// nothing.
bool hasNextUnit();

// The unit on currentHex: first one at `level`, else one at any level; side 0
// before side 1. False with side and slot 255 when the hex is empty.
bool unitAtCursor(uint8_t& side, uint8_t& slot, uint8_t level);

// A unit's full strength: what a unit carried on to a campaign's next battle, or placed by the deployment, has at
// the least.
constexpr uint8_t kFullStrength = 10;
// A unit carried on to a campaign's next battle made ready for it: waiting off the map for its placement, on foot
// and unentrenched, at full strength at the least, fuelled (from its organic transport when it has no fuel of its
// own) and armed, free to act.
void readyCarriedUnit(UnitRecord& unit);

// "<n + 1><st |nd |rd |th ><equipment name>", at most 19 characters.
void makeDefaultUnitName(UnitRecord& unit, uint8_t number);
void assignDefaultUnitName(uint16_t slot, uint8_t side);

// For every hex: clear the bits of `flags`, then set them again where any bit
// of `where` is set.
void resetHexFlags(uint16_t where, uint16_t flags);

// Legacy full-screen front end.
struct FrontEndMessageBox {
    int16_t left;
    int16_t right;
    int16_t width;
    int16_t row;
};
extern FrontEndMessageBox frontEndMessageBox;
int16_t frontEndMessageRow();
void placeFrontEndMessageBox();

// Empty hooks of the earlier platform.
void markUnitStub(uint16_t slot, uint8_t flag);
void frameValueStub(int32_t a, int32_t b, int32_t c);
void emptyEngineHook(int32_t value);

void resetUnitRules();
