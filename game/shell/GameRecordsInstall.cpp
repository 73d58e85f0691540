#include "game/shell/GameRecordsInstall.h"

#include "framework/base/zFileSpec.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "game/records/HistoryWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesFile.h"

namespace {

GameRecordsSeam& recordsSeamObject()
{
    // The program folder's record is made first, so that it outlives the seam, whose end deletes the temporary
    // log in that folder.
    GetProgramFolder();
    static GameRecordsSeam seam;
    return seam;
}

void openHistoryWindow() { CreateGameWindow(kHistoryWindowKind, true); }

void setLogging(bool on)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->SetLogging(on);
}

}   // namespace

void installGameRecords()
{
    recordsSeamObject().Install();
    RegisterGameWindowCreator(kHistoryWindowKind, &createHistoryWindow);
    setHistoryWindowOpener(&openHistoryWindow);
    gHistoryLoggingSetHook = &setLogging;
}

void uninstallGameRecords()
{
    gHistoryLoggingSetHook = nullptr;
    setHistoryWindowOpener(nullptr);
    RegisterGameWindowCreator(kHistoryWindowKind, nullptr);
    recordsSeamObject().Uninstall();
}
