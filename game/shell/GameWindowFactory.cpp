#include "game/shell/GameWindowFactory.h"

#include <new>

#include "framework/base/AppHooks.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zWindow.h"
#include "game/model/EngineSeams.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/EmergencySave.h"
#include "game/shell/ErrorBox.h"
#include "game/shell/GameApplication.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"

AlertDialog* gSharedAlert = nullptr;

namespace {

GameWindowCreator sCreators[kGameWindowKinds] = {};
DeploymentWindowOpener sDeploymentOpener = nullptr;
int32_t sAllocationsUntilFailure = -1;

// Filled with the game's name.
constexpr char kNotificationTitle[] = "%s Notification";
constexpr char kGameSavedText[] = "Your game has been saved.  Please restart %s to resume playing.";
constexpr char kEMailSavedText[] =
    "Your e-mail game has been saved.  Please restart %s and open the file to resume recording.";

}  // namespace

void RegisterGameWindowCreator(int32_t kind, GameWindowCreator creator)
{
    if (kind >= 0 && kind < kGameWindowKinds) sCreators[kind] = creator;
}

bool HasGameWindowCreator(int32_t kind)
{
    if (kind == kDeploymentWindowKind) return sDeploymentOpener != nullptr;
    return kind >= 0 && kind < kGameWindowKinds && sCreators[kind] != nullptr;
}

void SetDeploymentWindowOpener(DeploymentWindowOpener opener)
{
    sDeploymentOpener = opener;
}

void InjectAllocationFailure(int32_t successes)
{
    sAllocationsUntilFailure = successes;
}

void CheckGuardedAllocation()
{
    if (sAllocationsUntilFailure < 0) return;
    if (sAllocationsUntilFailure-- == 0) ThrowException(exNilPtr);
}

bool RunGuarded(bool saveOnFailure, const std::function<void()>& work)
{
    try {
        work();
        return true;
    } catch (const zException& exception) {
        if (!(exception == exNilPtr)) throw;
    }
    ReportOutOfMemory();
    if (saveOnFailure) PanicSave(true);
    return false;
}

zWindow* CreateGameWindow(int32_t kind, bool saveOnFailure)
{
    zWindow* window = nullptr;
    RunGuarded(saveOnFailure, [&] {
        if (kind == kDeploymentWindowKind) {
            if (sDeploymentOpener != nullptr) sDeploymentOpener();
            return;
        }
        GameWindowCreator creator = kind >= 0 && kind < kGameWindowKinds ? sCreators[kind] : nullptr;
        if (creator != nullptr) {
            CheckGuardedAllocation();
            window = creator();
        }
        if (window == nullptr) ThrowException(exNilPtr);
    });
    return window;
}

AlertDialog* GetSharedAlert()
{
    gSharedAlert = nullptr;
    RunGuarded(true, [] {
        CheckGuardedAllocation();
        gSharedAlert = new (std::nothrow) AlertDialog();
        if (gSharedAlert == nullptr) ThrowException(exNilPtr);
    });
    return gSharedAlert;
}

int32_t RunSharedAlert(const zString& text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters)
{
    int32_t answer = kNoSharedAlertAnswer;
    if (gSharedAlert == nullptr) return answer;
    RunGuarded(true, [&] { answer = gSharedAlert->Run(text, kind, count, keys, letters); });
    return answer;
}

void ReportOutOfMemory()
{
    ShowErrorBox(zString("%s Fatal Error:", gApplicationName).GetText(), "Unexpectedly ran out of memory.");
}

bool WasPanicSaveWritten()
{
    return gApplication != nullptr && gApplication->GetEmergencySave().WasWritten();
}

void NotePanicSaveWritten()
{
    if (gApplication != nullptr) gApplication->GetEmergencySave().NoteWritten();
}

void ClearWayForPanicSave()
{
    // What cannot be moved aside stays where it is: the game then goes under a name of its own (EmergencySave::Place).
    if (gApplication != nullptr) gApplication->GetEmergencySave().ClearTheWay();
}

void PanicSave(bool quit)
{
    const bool recording = recordsSeam().EMailIsRecording();
    if (shellHooks().mainWindow != nullptr) {
        if (zWindow* main = shellHooks().mainWindow()) main->Hide();
    }
    if (recording) recordsSeam().FlushJournal(3);
    try {
        if (recording) {
            // The turn is saved only once its move file is written; a player who gave up choosing another file
            // after a failed write is told the save failed.
            if (shellHooks().saveIncompleteEMailTurn == nullptr || !shellHooks().saveIncompleteEMailTurn())
                ThrowException(exFalse);
            ShowErrorBox(zString(kNotificationTitle, gApplicationName), zString(kEMailSavedText, gApplicationName));
        } else {
            // The writer replaces the file only once the whole game is written, so the old file (if any) stays
            // until then and a failed write leaves nothing half-written.
            ClearWayForPanicSave();
            if (!WritePanicSave()) ThrowException(exFalse);
            NotePanicSaveWritten();
            ShowErrorBox(zString(kNotificationTitle, gApplicationName), zString(kGameSavedText, gApplicationName));
        }
    } catch (const zException&) {
        // The emergency save an earlier run left, found at this run's start, is not left for the next start to offer
        // in place of this game (one this run wrote stays); nothing else is touched.
        if (!recording && gApplication != nullptr) gApplication->GetEmergencySave().DeleteFound();
        ShowErrorBox(zString("%s Error", gApplicationName).GetText(), "Sorry, but saving your game failed.");
    }
    if (quit) {
        // The game ends here on a fatal error, however the save went.
        MarkRunFailed();
        zApplication::Quit(true);
    }
}
