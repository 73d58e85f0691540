#include "game/shell/GameWindows.h"

#include "game/shell/OptionsWindow.h"
#include "game/shell/GameRecordsInstall.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installSettingsWindows();
    installGameRecords();
}
