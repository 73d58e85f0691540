#pragma once
// Buying and placing a unit: Buy in the purchase window picks the slot, prepares the unit off the map and marks
// where it may go; a click on a marked hex places it, pays and posts it to the journal; a right click, the end of
// the turn or a new or opened game abandon it without payment.
#include <cstdint>

#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

extern uint8_t gPurchasePlacing;      // 1 while a bought unit waits for its hex
extern UnitRecord gPurchaseUnit;      // the prepared unit
extern int16_t gPurchaseCost;         // its equipment and transport price
extern int16_t gPurchaseSlot;         // its slot for the side to move, 255 none

// The texts of the refusals.
extern const char kNoPurchaseSlotText[];
extern const char kNowhereToPlaceText[];

bool IsPlacingPurchase();

// The shop's one-button notice ("OK", Enter and letters), run and disposed of.
void showPurchaseNotice(const char* text);

// The experience level a bought unit of the side starts with: in a game of two people, the side's average level
// plus its experience setting less 3, within 0-5; otherwise 0.
uint8_t purchasedUnitLevel(uint8_t side);
// Subtracts a price from a side's prestige without going below 0; false (and nothing subtracted) when the
// prestige does not cover it.
bool payPrestige(uint8_t side, uint32_t price);
// The prestige of the side to move.
inline uint32_t prestigeOfSideToMove() { return sidePrestige[sideToMove()]; }
