#include "game/shell/GameWindows.h"

#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/OptionsWindow.h"
#include "game/shell/GameRecordsInstall.h"
#include "game/windows/StatusPane.h"
#include "game/shell/GameWindowFactory.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/InfoWindows.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installMainWindow();
    installStatusPane();
    installGameSelection();
    installSettingsWindows();
    installGameRecords();
    installPurchaseWindow(&RegisterGameWindowCreator);
    installInfoWindows();
}
