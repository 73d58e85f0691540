#pragma once
// What the main window does once the computer's turn (or the turn's screens) it waits for is over.
#include <cstdint>

enum class PendingRequest : uint32_t {
    kNone = 0,
    kQuit = 1,             // the program ends
    kGameSelection = 2,    // the game closes and the game selection opens
    kEmergencySave = 6,    // the game is kept as the emergency save and the program ends
};
