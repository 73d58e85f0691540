#include "game/shell/GameWindows.h"

#include "game/shell/GameWindowFactory.h"
#include "game/windows/PurchaseWindow.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installPurchaseWindow(&RegisterGameWindowCreator);
}
