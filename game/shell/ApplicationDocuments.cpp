// The documents handed to the application: a file named at start or given to the running program (a saved game,
// an e-mail game or a dossier).
#include "game/shell/GameApplication.h"

#include "framework/base/zFileType.h"
#include "framework/ui/zWindow.h"
#include "game/records/GameDocument.h"
#include "game/shell/ShellHooks.h"

bool GameApplication::OpenDocument(zFile* file)
{
    if (file == nullptr) return false;
    zWindow* main = shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr;
    // Without a main window the file is only noted with its pending flag, and nothing is opened
    // here.
    if (main == nullptr) {
        gStartupDocument.Assign(*file);
        gStartupDocumentPending = 1;
        return false;
    }
    // Dossiers are tested first, so they need no game document; a file of neither type is ignored.
    if (IsDossierFileType(*file)) {
        OpenDossierDocument(*file);
    } else if (IsGameFileType(*file) && gGameDocument != nullptr) {
        zWindow* selection = shellHooks().gameSelection != nullptr ? shellHooks().gameSelection() : nullptr;
        // A visible main window takes precedence over the game selection; with neither, the file
        // is dropped and gGameDocument stays unchanged.
        if (main->IsVisible()) {
            // Assigned before the hook runs, because the hook takes no argument that could name
            // the file.
            gGameDocument->AssignDocument(GameDocument::GameDocumentFromFile(*file));
            if (shellHooks().openGameFromMainWindow != nullptr) shellHooks().openGameFromMainWindow();
        } else if (selection != nullptr) {
            gGameDocument->AssignDocument(GameDocument::GameDocumentFromFile(*file));
            if (shellHooks().gameSelectionOpenAction != nullptr) shellHooks().gameSelectionOpenAction();
        }
    }
    return false;
}

bool IsDossierFileType(const zFile& file)
{
    const uint32_t type = file.GetType().CodeOf();
    // One match is enough: "a.dsr" passes by its name even when its stored extension and type code
    // differ.
    return file.GetExtension().EqualsText("dsr") || zFileExtension().SetFromFileName(file.GetName()).EqualsText("dsr") ||
           type == qXDS || type == qLDS;
}

void OpenDossierDocument(zFile& file)
{
    if (shellHooks().openDossierDocument != nullptr) shellHooks().openDossierDocument(file);
}
