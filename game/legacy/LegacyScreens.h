// The full-screen purchase and upgrade screens, and the region-and-event model they share with the unit list.
#pragma once

#include <cstdint>

// True when a unit was bought (it stands in purchasedSlot of the side to move, not yet placed).
bool runPurchaseScreen();
// Changes the unit's equipment and organic transport in place when the upgrade is accepted.
void runUpgradeScreen(uint8_t slot);
