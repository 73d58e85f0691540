// The play operations of the battlefield pane: the turn cycle. Until the pane drives it, it leaves the game as
// it is.
#include "game/mapview/BattlefieldPane.h"

void BattlefieldPane::StartNewTurn() {}

void BattlefieldPane::BeginSideTurn() {}

void BattlefieldPane::EndTurn() {}
