#include "game/shell/PanicSaveWriter.h"

#include "framework/base/zFile.h"
#include "framework/base/zString.h"
#include "game/model/Movement.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameWindowFactory.h"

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

void DeleteEmergencySave()
{
    for (const char* name : {kPanicFileName, static_cast<const char*>(kPanicHistoryName)}) {
        zFile file;
        file.SetReporting(false);
        file.GetFileSpec().SetReporting(false);
        zString text;
        text.AssignText(name);
        file.SetName(text, true);
        if (file.Exists()) file.Delete();
    }
}
