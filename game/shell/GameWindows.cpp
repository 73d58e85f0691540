#include "game/shell/GameWindows.h"

#include "game/shell/GameSelectionWindow.h"
#include "game/shell/OptionsWindow.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installGameSelection();
    installSettingsWindows();
}
