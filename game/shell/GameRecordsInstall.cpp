#include "game/shell/GameRecordsInstall.h"

#include "framework/base/zFileSpec.h"
#include "game/records/DocumentRefusal.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "game/records/HistoryWindow.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/ErrorBox.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ShellHooks.h"

namespace {

GameRecordsSeam& recordsSeamObject()
{
    // The program folder's record is made first, so that it outlives the seam, whose end deletes the temporary
    // log in that folder.
    GetProgramFolder();
    static GameRecordsSeam seam;
    return seam;
}

void openHistoryWindow()
{
    if (HasGameWindowCreator(kHistoryWindowKind)) CreateGameWindow(kHistoryWindowKind, true);
}

void setLogging(bool on)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->SetLogging(on);
}

// The settings show and keep the history file's own flag, which the game selection switches off.
bool loggingOn()
{
    return gHistoryFile != nullptr && gHistoryFile->IsLoggingOn();
}

void closeHistoryLog()
{
    if (gHistoryFile != nullptr)
        gHistoryFile->CloseLog();
}

void markHistorySavePosition()
{
    if (gHistoryFile != nullptr)
        gHistoryFile->MarkSavePosition();
}

// A file the player opened is refused with the game's error box over what he sees (written to standard error as
// every box is).
void showRefusalBox(const char* text) { ShowRefusalBox(zString("%s Error", gApplicationName).GetText(), text); }

}   // namespace

void installGameRecords()
{
    documentRefusalHooks.showBox = &showRefusalBox;
    recordsSeamObject().Install();
    RegisterGameWindowCreator(kHistoryWindowKind, &createHistoryWindow);
    setHistoryWindowOpener(&openHistoryWindow);
    gHistoryLoggingSetHook = &setLogging;
    gHistoryLoggingQueryHook = &loggingOn;
    shellHooks().closeHistoryFile = &closeHistoryLog;
    shellHooks().isHistoryAvailable = &isHistoryAvailable;
    shellHooks().markHistorySavePosition = &markHistorySavePosition;
}

void uninstallGameRecords()
{
    documentRefusalHooks.showBox = nullptr;
    gHistoryLoggingSetHook = nullptr;
    gHistoryLoggingQueryHook = nullptr;
    shellHooks().closeHistoryFile = nullptr;
    shellHooks().isHistoryAvailable = nullptr;
    shellHooks().markHistorySavePosition = nullptr;
    setHistoryWindowOpener(nullptr);
    RegisterGameWindowCreator(kHistoryWindowKind, nullptr);
    recordsSeamObject().Uninstall();
}
