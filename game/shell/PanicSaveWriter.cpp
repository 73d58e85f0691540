#include "game/shell/PanicSaveWriter.h"

#include "game/model/Movement.h"
#include "game/records/SavedGameFile.h"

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
