#include "game/shell/EmergencySave.h"

#include "framework/base/zFileSpec.h"
#include "framework/base/zString.h"
#include "game/model/Movement.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameWindowFactory.h"

EmergencySave::Found EmergencySave::Look(const char* name)
{
    zFile file;
    aimAtProgramFolderFile(file, name, true);
    Found found;
    found.found = file.GetIdentity(found.identity) == kErr_None;
    return found;
}

bool EmergencySave::Find()
{
    mSave = Look(kPanicFileName);
    mLog = Look(kPanicHistoryName);
    mWritten = false;
    mKept = false;
    return mSave.found;
}

void EmergencySave::NoteWritten()
{
    mWritten = true;
    mSave = Look(kPanicFileName);
    mLog = Look(kPanicHistoryName);
}

void EmergencySave::DeleteFound()
{
    if (mWritten || mKept || !mSave.found) return;
    zFile save;
    aimAtProgramFolderFile(save, kPanicFileName, true);
    const bool deleted = save.DeleteIfStill(mSave.identity);
    mSave = Found();
    // The log goes with the game it was kept for.
    if (!deleted || !mLog.found) return;
    zFile log;
    aimAtProgramFolderFile(log, kPanicHistoryName, true);
    zFileIdentity now;
    if (log.GetIdentity(now) == kErr_None && now.SameFile(mLog.identity)) {
        mLog.identity = now;
        log.DeleteIfStill(now);
    }
    mLog = Found();
}

bool WritePanicSave()
{
    if (gSavedGame == nullptr) return false;
    // A unit caught between two hexes of its move (the end could not wait for it) is kept where it started.
    const MoveSetAside setAside;
    gSavedGame->AimAtEmergencyFile();
    if (!gSavedGame->PanicSave()) return false;
    gSavedGame->SetNamed(true);
    return true;
}
