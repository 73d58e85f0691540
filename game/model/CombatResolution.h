// One attack carried out in full: announcement and markers, submarine escape,
// support fire, level bombing, rugged defence, initiative, the exchange of
// fire, retreat or surrender, prestige for losses and the test whether a side
// has been eliminated. The display goes through the engine's seams and every
// random draw through the application's combat outcome record.
#pragma once

#include <cstdint>

#include "game/model/GameEnums.h"

// One byte per unitClass: the weight of the class in a rugged defence.
extern const uint8_t ruggedDefenseFactor[kUnitClassCount];

// Attack kinds.
constexpr uint8_t kOrdinaryCombat = 0;
constexpr uint8_t kStrategicBombing = 1;
constexpr uint8_t kCarpetBombing = 2;

// Retreat outcomes.
constexpr uint8_t kRetreat = 1;
constexpr uint8_t kSurrender = 2;

// The attack of role 0 on role 1 (recorded by the caller), or of a level
// bomber on its own hex when targetSlot is 255 (combatSlot[1] is then 255).
// surprise is 1 for an ambush met while moving.
void resolveCombat(uint16_t targetSlot, uint8_t attackerSide, uint8_t surprise);
// The hex the defender retreats to (kRetreat), or kSurrender when there is none.
uint8_t chooseRetreatHex(uint16_t& column, uint16_t& row);
// Sets scenarioOutcome = side + 1 (not by capture) when the side has no unit left.
void checkSideEliminated(uint32_t side);
