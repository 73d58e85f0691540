/*
 * Fills the hooks that lead to dossier windows, two in the shell's table and one in the dossiers'
 * own, and empties them again if they are still its own.
 */
#include "game/shell/DossierWindowsInstall.h"

#include "framework/base/MakeOrThrow.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierWindow.h"
#include "game/shell/ShellHooks.h"

namespace {

// "Active Dossiers...": the assignment window for looking only; nobody waits for it.
void openActiveDossiers()
{
    // The pointer is dropped on purpose: the window lives on after this function returns.
    MakeOrThrow<DossierAssignmentWindow>(DossierAssignmentWindow::kModeReview);
}

}   // namespace

void installDossierWindows()
{
    ShellHooks& hooks = shellHooks();
    hooks.reviewDossier = &reviewChosenDossier;
    hooks.openActiveDossiers = &openActiveDossiers;
    dossierHooks.showWindow = &showDossierWindow;
}

void uninstallDossierWindows()
{
    ShellHooks& hooks = shellHooks();
    // One entry is tested for both, as they are installed as a pair.
    if (hooks.reviewDossier == &reviewChosenDossier) {
        hooks.reviewDossier = nullptr;
        hooks.openActiveDossiers = nullptr;
    }
    if (dossierHooks.showWindow == &showDossierWindow)
        dossierHooks.showWindow = nullptr;
}
