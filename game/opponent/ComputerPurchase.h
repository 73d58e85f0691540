// The computer's purchases: one equipment row per nation and purchase list
// for the turn, garrisons for threatened own hexes, units for the free slots
// by each slot's role, where each new unit is placed, and its creation.
#pragma once

#include <cstdint>

struct BuyChoice {
    uint16_t row;     // 0 none
    uint16_t price;
};
constexpr int kBuyNations = 5;
constexpr int kBuyLists = 12;
extern BuyChoice buyChoices[kBuyNations][kBuyLists];

// Placement candidates: a hex and its six neighbours.
struct PlacementHex {
    uint16_t column;
    uint16_t row;
    uint16_t modes;        // bit m: movement mode m may be placed
    uint8_t entrenchment;  // map layer 7
};
constexpr int kPlacementRoom = 7;
extern PlacementHex placementHexes[kPlacementRoom];
extern uint8_t placementHexCount;
extern uint16_t placementModeMask;

// The ground purchases' rotating index into the targets.
extern uint8_t purchaseTargetIndex;
// The side's averageExperience as this turn's purchases use it.
extern uint16_t purchaseAverageExperience;
// Units created by the computer since the counter was last cleared.
extern uint32_t computerPurchaseCount;

// Price of a row for the computer: prestigeMultiple x 10.
uint16_t computerPrice(uint16_t row);
// Position 0-4 of the nation among the side to move's nations; 5 when absent.
uint8_t nationPosition(uint8_t nation);
// The choice of the nation for a list; null when the nation is not the side's
// or the list has none.
const BuyChoice* buyChoiceOf(uint8_t nation, unsigned list);

void chooseBuyChoices();
// The three garrison steps (run before buyForFreeSlots).
void buyGarrisons();
void buyForFreeSlots();
void assignSlotRoles();

void collectPlacementHexes(uint16_t x, uint16_t y, uint8_t level);
void addPlacementHex(uint16_t x, uint16_t y, uint8_t level);
// Takes the entry allowing `mode` with the highest base entrenchment (the last
// among equals); x = y = 0xFFFF and an empty mask when none.
void takePlacementHex(uint16_t& x, uint16_t& y, uint8_t mode);
// The flag nation of an own special hex near which surface units can be
// placed, with placementHexes filled there; x = y = 0xFFFF (and 0) when none.
uint8_t findDeploymentHex(uint16_t& x, uint16_t& y);
void createComputerUnit(uint16_t slot, uint16_t equipment, uint16_t transport, uint8_t nation, uint16_t x, uint16_t y);

void resetComputerPurchases();
