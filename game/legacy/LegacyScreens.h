// The full-screen purchase and upgrade screens, and the region-and-event model they share with the unit list.
#pragma once

#include <cstdint>

// The slot the purchase screen filled for the side to move; 255 when the screen was left without buying.
extern uint8_t purchasedSlot;

// The side's last purchase: the next purchase screen of that side opens on the same choice. Nation 0 and
// equipment row 0 mean nothing is remembered.
struct PurchaseMemory {
    uint8_t nation;
    uint32_t group;
    uint16_t equipmentRow;
    uint16_t transportRow;
};
extern PurchaseMemory purchaseMemory[2];

// (purchasePrice and the upgrade credit of the price labels, pendingCredit, are the rules' own: game/model/Purchase.h.)

// True when a unit was bought (it stands in purchasedSlot of the side to move, not yet placed).
bool runPurchaseScreen();
// Changes the unit's equipment and organic transport in place when the upgrade is accepted.
void runUpgradeScreen(uint8_t slot);

// Front-end hooks that nothing calls: each answers 0.
int32_t zeroStub();

// Clears purchasedSlot (255) and both sides' purchase memory (a new run).
void resetPurchaseScreens();
