#include "game/shell/GameWindows.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
}
