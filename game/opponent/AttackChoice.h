// The computer's attacks: the targets a unit can reach, the weighing of each
// by its expected losses against the side's posture, the attack itself with
// its journal entries, and bringing the acting unit into view.
#pragma once

#include <cstdint>

#include "game/model/CombatValues.h"

// One byte per targetList position: 1 when the attack would be made from a
// terrain 9 hex against a surface target.
extern uint8_t targetMarks[kMaxTargets];
// 0-3, set at the start of a unit's action, added to the expected defender loss.
extern uint8_t aggressionBonus;
// Set by the first showComputerUnit of a computer turn (the turn clears it).
extern uint8_t computerViewRefreshed;

// Finds and carries out an attack for the acting unit (attacker role set).
// True when it attacked in this call.
bool tryAttack(uint16_t slot);
// Fills targetList (and targetMarks) with the enemy units the attacker can
// reach after a move; with onlyArtillery only ARTILLERY.
void listTargetsAfterMove(uint8_t onlyArtillery);
// Weighs every entry of targetList; the chosen enemy slot or 255.
uint8_t chooseAttackTarget(uint8_t cautious);
// Own present units with ammunition that have not moved, at `level`, on the
// hex and its six neighbours.
uint16_t countSupportingUnits(uint16_t x, uint16_t y, uint8_t side, uint8_t level);
// The attack of the attacker role on the defender (255: a level bomber on a
// hex without a unit), posted to the journal.
void executeComputerAttack(uint8_t defender, uint8_t side, uint8_t surprise);
// The unit of slot (side) attacks the enemy slot `defender` (255: the hex it
// stands on): records both roles, brings the unit into view and attacks.
void attackFromSlot(uint16_t slot, uint8_t side, uint8_t defender);
// Scrolls the unit into view while the computer's moves are watched, and makes its hex the focus and current hex.
void showComputerUnit(uint16_t slot);

// The weighing of one target from its expected losses; exposed for tests.
struct AttackWeighing {
    uint32_t attackerCost;   // A: expected attacker loss, weighted
    uint32_t defenderCost;   // D: expected defender loss, weighted
    bool attack;
};
AttackWeighing weighAttack(uint8_t attackerLoss, uint8_t defenderLoss, uint16_t supporters, uint8_t cautious,
                           uint8_t side);
