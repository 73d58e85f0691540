#include "game/shell/DossierWindowsInstall.h"

#include <new>

#include "framework/base/zException.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierWindow.h"
#include "game/shell/ShellHooks.h"

namespace {

// "Review Dossier...": the player picks a dossier file; a found one is shown in a window that owns it.
void reviewDossier()
{
    DossierFile* dossier = new (std::nothrow) DossierFile();
    if (dossier == nullptr)
        ThrowException(exNilPtr);
    try {
        dossier->ChooseFile(true);
    } catch (...) {
        delete dossier;
        throw;
    }
    if (dossier->IsFound())
        dossier->ShowWindow(true);
    else
        delete dossier;
}

// "Active Dossiers...": the assignment window for looking only; nobody waits for it.
void openActiveDossiers()
{
    if (new (std::nothrow) DossierAssignmentWindow(DossierAssignmentWindow::kModeReview) == nullptr)
        ThrowException(exNilPtr);
}

}   // namespace

void installDossierWindows()
{
    ShellHooks& hooks = shellHooks();
    hooks.reviewDossier = &reviewDossier;
    hooks.openActiveDossiers = &openActiveDossiers;
    dossierHooks.showWindow = &showDossierWindow;
}

void uninstallDossierWindows()
{
    ShellHooks& hooks = shellHooks();
    if (hooks.reviewDossier == &reviewDossier) {
        hooks.reviewDossier = nullptr;
        hooks.openActiveDossiers = nullptr;
    }
    if (dossierHooks.showWindow == &showDossierWindow)
        dossierHooks.showWindow = nullptr;
}
