#include "game/shell/GameWindows.h"

#include "game/shell/MainWindow.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installMainWindow();
}
