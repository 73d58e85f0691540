#include "game/shell/PanicSaveWriter.h"

#include "framework/base/zFileSpec.h"
#include "framework/base/zString.h"
#include "game/records/SavedGameFile.h"

bool WritePanicSave(const char* name)
{
    if (gSavedGame == nullptr) return false;
    gSavedGame->GetFileSpec().SetStandard(2);
    zString text;
    text.AssignText(name);
    gSavedGame->SetName(text, true);
    if (!gSavedGame->PanicSave()) return false;
    gSavedGame->SetNamed(true);
    return true;
}
