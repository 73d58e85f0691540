#include "game/shell/DossierInstall.h"

#include <new>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/ui/zWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"

namespace {

DossierFile* newDossier()
{
    auto* dossier = new (std::nothrow) DossierFile();
    if (dossier == nullptr)
        ThrowException(exNilPtr);
    return dossier;
}

void createDossier()
{
    DossierFile* dossier = newDossier();
    try {
        dossier->CreateNew();
    } catch (...) {
        delete dossier;
        throw;
    }
    delete dossier;
}

void openDossierDocument(zFile& file)
{
    DossierFile* dossier = newDossier();
    try {
        dossier->SetFileSpec(file.GetFileSpec());
        dossier->SetName(zString(file.GetName()), true);
        dossier->ChooseFile(false);
    } catch (...) {
        delete dossier;
        throw;
    }
    if (dossier->IsFound())
        dossier->ShowWindow(true);
    else
        delete dossier;
}

// The shell's question answers whether the game goes on.
bool askToAssign(int32_t eMail) { return !askToAssignDossiers(eMail != 0); }

const char* playerName() { return gPlayerName.GetText(); }

zWindow* visibleMainWindow()
{
    zWindow* main = shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr;
    return main != nullptr && main->IsVisible() ? main : nullptr;
}

bool hideFloatingWindows()
{
    zWindow* main = visibleMainWindow();
    if (main == nullptr)
        return false;
    main->HideFloatingChildren();
    return true;
}

void restoreFloatingWindows()
{
    if (zWindow* main = visibleMainWindow())
        main->RestoreFloatingChildren();
}

}   // namespace

void installDossiers()
{
    ShellHooks& hooks = shellHooks();
    hooks.createDossier = &createDossier;
    hooks.openDossierDocument = &openDossierDocument;
    hooks.releaseAssignedDossiers = &releaseAssignedDossiers;
    hooks.askToAssignDossiers = &askToAssign;
    dossierHooks.playerName = &playerName;
    dossierHooks.hideFloatingWindows = &hideFloatingWindows;
    dossierHooks.restoreFloatingWindows = &restoreFloatingWindows;
}

void uninstallDossiers()
{
    ShellHooks& hooks = shellHooks();
    if (hooks.createDossier == &createDossier) {
        hooks.createDossier = nullptr;
        hooks.openDossierDocument = nullptr;
        hooks.releaseAssignedDossiers = nullptr;
        hooks.askToAssignDossiers = nullptr;
    }
    if (dossierHooks.playerName == &playerName) {
        dossierHooks.playerName = nullptr;
        dossierHooks.hideFloatingWindows = nullptr;
        dossierHooks.restoreFloatingWindows = nullptr;
    }
}
