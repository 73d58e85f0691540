/*
 * Connects the dossier code to the shell through two tables of function pointers, shellHooks() and
 * dossierHooks. Small adapters fit the dossier calls to the signatures and answers the shell
 * expects. Uninstalling clears only entries that still hold this code's functions.
 */
#include "game/shell/DossierInstall.h"

#include <memory>

#include "framework/base/zFile.h"
#include "game/records/DocumentRefusal.h"
#include "game/records/DossierAssignmentWindow.h"
#include "game/records/DossierFile.h"
#include "game/records/DossierSlots.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"

namespace {

// The new dossier is written; nothing keeps it open.
void createDossier()
{
    const std::unique_ptr<DossierFile> created(loadNewDossier([](DossierFile& made) { made.CreateNew(); }));
}

void openDossierDocument(zFile& file)
{
    DossierFile* dossier = loadNewDossier([&file](DossierFile& named) {
        // The file and its name are set before ChooseFile, which is told with false to go on with
        // them.
        named.SetFileSpec(file.GetFileSpec());
        named.SetName(zString(file.GetName()), true);
        named.ChooseFile(false);
    });
    // A null answer means that no dossier could be loaded, and the document is then refused by its
    // kind; otherwise the dossier stays alive behind its window.
    if (dossier != nullptr)
        dossier->ShowWindow(true);
    else
        refuseUnusableDocument(file, kDossierKind);
}

// The shell's question answers whether the game goes on.
bool askToAssign(int32_t eMail) { return !askToAssignDossiers(eMail != 0); }

const char* playerName() { return gPlayerName.GetText(); }

}   // namespace

void installDossiers()
{
    ShellHooks& hooks = shellHooks();
    hooks.createDossier = &createDossier;
    hooks.openDossierDocument = &openDossierDocument;
    hooks.releaseAssignedDossiers = &releaseAssignedDossiers;
    hooks.askToAssignDossiers = &askToAssign;
    dossierHooks.playerName = &playerName;
    dossierHooks.runAssignmentWindow = &runDossierAssignmentWindow;
}

void uninstallDossiers()
{
    ShellHooks& hooks = shellHooks();
    // createDossier stands for all four entries: they are set together, so if another function has
    // taken its place, none of the four is touched.
    if (hooks.createDossier == &createDossier) {
        hooks.createDossier = nullptr;
        hooks.openDossierDocument = nullptr;
        hooks.releaseAssignedDossiers = nullptr;
        hooks.askToAssignDossiers = nullptr;
    }
    // Tested apart from the shell's table, since the two tables can be taken over independently.
    if (dossierHooks.playerName == &playerName) {
        dossierHooks.playerName = nullptr;
        dossierHooks.runAssignmentWindow = nullptr;
    }
}
