#include "game/shell/EmergencySave.h"

#include "framework/base/zFileSpec.h"
#include "framework/base/zString.h"
#include "game/model/Movement.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameWindowFactory.h"

namespace {

// The file of that name in the program folder, quiet (a file missing there is no error).
void aimQuietly(zFile& file, const char* name)
{
    file.SetReporting(false);
    file.GetFileSpec().SetReporting(false);
    file.GetFileSpec().SetStandard(2);
    zString text;
    text.AssignText(name);
    file.SetName(text, true);
}

}  // namespace

EmergencySave::Found EmergencySave::Look(const char* name)
{
    zFile file;
    aimQuietly(file, name);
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
    aimQuietly(save, kPanicFileName);
    const bool deleted = save.DeleteIfStill(mSave.identity);
    mSave = Found();
    // The log goes with the game it was kept for.
    if (!deleted || !mLog.found) return;
    zFile log;
    aimQuietly(log, kPanicHistoryName);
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
