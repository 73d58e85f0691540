#include "game/shell/PanicSaveWriter.h"

#include "game/records/SavedGameFile.h"

bool WritePanicSave()
{
    if (gSavedGame == nullptr) return false;
    gSavedGame->AimAtEmergencyFile();
    if (!gSavedGame->PanicSave()) return false;
    gSavedGame->SetNamed(true);
    return true;
}
