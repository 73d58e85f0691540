#include "game/shell/PanicSaveWriter.h"

bool WritePanicSave(const char*, const char*)
{
    return false;
}
