#include "game/shell/GameWindows.h"

#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/OptionsWindow.h"
#include "game/windows/StatusPane.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installGameSelection();
    installMainWindow();
    installSettingsWindows();
    installStatusPane();
}
