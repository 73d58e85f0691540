/*
 * Narrows random numbers to rolls and passes each through the combat outcome record, which may
 * replace or store it. The caller has already drawn the random number, so replays use up the
 * generator just as live combats do.
 */
#include "game/model/CombatDraws.h"

#include <algorithm>

#include "game/model/CombatOutcome.h"
#include "game/model/EngineSeams.h"

uint32_t supportFireColumn;
uint32_t unrecordedShots;

CombatOutcome& combatOutcome() { return shellSeam().GetCombatOutcome(); }

// Masking to 0-255 first keeps negative numbers out: 128 gives 50 and 255 gives 99.
uint16_t percentRoll(int32_t random) { return static_cast<uint16_t>(((random & 255) * 100) >> 8); }
// 0-85 give 0, 86-170 give 1 and 171-255 give 2.
uint16_t bonusRoll(int32_t random) { return static_cast<uint16_t>(((random & 255) * 3) >> 8); }

uint16_t combatDrawValue(uint32_t index, uint16_t drawn, uint16_t highest)
{
    CombatOutcome& outcome = combatOutcome();
    // With neither flag set, as after a reset of the record, the fresh draw is returned and not
    // stored.
    if (outcome.IsReplaying() != 0)
        return std::min(outcome.GetValue(index), highest);
    if (outcome.IsRecording() != 0)
        outcome.SetValue(index, drawn);
    return drawn;
}

uint16_t combatDrawShot(uint32_t column, uint16_t drawn, uint16_t lowest, uint16_t highest)
{
    CombatOutcome& outcome = combatOutcome();
    if (column >= static_cast<uint32_t>(CombatOutcome::kColumns) || outcome.CurrentRow() >= CombatOutcome::kRows) {
        ++unrecordedShots;
        return drawn;
    }
    if (outcome.IsReplaying() != 0)
        return std::clamp(outcome.GetTableValue(column), lowest, highest);
    if (outcome.IsRecording() != 0)
        outcome.SetTableValue(column, drawn);
    return drawn;
}

void resetCombatDraws()
{
    supportFireColumn = 0;
    unrecordedShots = 0;
}
