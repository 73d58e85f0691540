// The random draws of a combat. Every draw takes a fresh random number; while
// the application's combat outcome record replays, the recorded value replaces
// it, and while it records, the value is stored. So a combat played live and
// its e-mail replay draw alike whatever the random generators of the two
// machines give.
#pragma once

#include <cstdint>

class CombatOutcome;

// The application's one outcome record.
CombatOutcome& combatOutcome();

// Value slots of the record.
constexpr uint32_t kSubmarineAirRoll = 0;
constexpr uint32_t kSubmarineSurfaceRoll = 1;
constexpr uint32_t kFacilityRoll = 2;
constexpr uint32_t kRuggedRoll = 3;
constexpr uint32_t kAttackerBonusRoll = 4;
constexpr uint32_t kDefenderBonusRoll = 5;

// Table rows of the record.
constexpr uint32_t kRowAttackerFirst = 0;
constexpr uint32_t kRowDefenderReplies = 1;
constexpr uint32_t kRowDefenderFirst = 2;
constexpr uint32_t kRowAttackerReplies = 3;
constexpr uint32_t kRowSimultaneousDefender = 4;
constexpr uint32_t kRowSimultaneousAttacker = 5;
constexpr uint32_t kRowSupportFire = 6;

// A roll 0-99 and a bonus 0-2 from one random number.
uint16_t percentRoll(int32_t random);
uint16_t bonusRoll(int32_t random);

// Value slot `index` of the draw: `drawn` (computed from a fresh random
// number) live, the recorded value in a replay, held to 0..`highest`.
uint16_t combatDrawValue(uint32_t index, uint16_t drawn, uint16_t highest);
// The same for a shot in `column` of the current row. A column past the
// record's last is neither read nor written: the fresh draw stands.
uint16_t combatDrawShot(uint32_t column, uint16_t drawn, uint16_t lowest, uint16_t highest);

// Support fire of one combat goes along row 6: every supporting unit's shots
// follow the previous unit's. The resolution starts each combat at column 0.
extern uint32_t supportFireColumn;
// Shots of the current combat that found no column left in their row.
extern uint32_t unrecordedShots;
void resetCombatDraws();
