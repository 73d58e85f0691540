/*
 * Gathers the install routines of the window modules behind one call, so that a caller needs none
 * of their headers.
 */
#include "game/shell/GameWindows.h"

#include "game/shell/ConfigurationWindow.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/shell/OptionsWindow.h"
#include "game/shell/GameRecordsInstall.h"
#include "game/shell/DossierInstall.h"
#include "game/shell/DossierWindowsInstall.h"
#include "game/windows/StatusPane.h"
#include "game/shell/GameWindowFactory.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/UpgradeWindow.h"
#include "game/windows/CasualtiesWindow.h"
#include "game/windows/ForcesReviewWindow.h"
#include "game/windows/InfoWindows.h"

// One line per window module; the order does not matter.
void installGameWindows()
{
    installMainWindow();
    installStatusPane();
    installGameSelection();
    installSettingsWindows();
    installGameRecords();
    installDossiers();
    installDossierWindows();
    // Modules given RegisterGameWindowCreator receive their registration function from here; those
    // called with no argument get nothing from this routine.
    installPurchaseWindow(&RegisterGameWindowCreator);
    installNewEquipmentWindow(&RegisterGameWindowCreator);
    // This module is handed the setter for the deployment window's opener instead of the creator
    // registration that the purchase, new-equipment, casualties and forces-review modules take.
    installDeploymentWindow(&SetDeploymentWindowOpener);
    installUpgradeWindow();
    installCasualtiesWindow(&RegisterGameWindowCreator);
    installForcesReviewWindow(&RegisterGameWindowCreator);
    installInfoWindows();
    installConfigurationWindow();
}
