// The play operations of the battlefield pane: the turn cycle, unit selection and attack. Until the pane drives
// play they leave the game as it is.
#include "game/mapview/BattlefieldPane.h"

void BattlefieldPane::NextUnit() {}

void BattlefieldPane::SelectUnit(uint16_t) {}

void BattlefieldPane::FocusUnit(uint16_t) {}

bool BattlefieldPane::AttackTarget(const zPoint&) { return false; }
