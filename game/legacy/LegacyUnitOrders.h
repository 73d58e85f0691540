// The full-screen unit orders: what the player does with one selected unit.
#pragma once

#include <cstdint>

// The slot selected afterwards (the next unit after "Next Unit", else the same slot).
uint8_t runUnitOrders(uint8_t slot);
