#include "framework/base/ProfileStrings.h"

#include <string>

#include "platform/sys/SysProfile.h"

const char kDataSettingsFile[] = ".\\QV.INI";
const char kPreferencesSettingsFile[] = "c:\\ixo.ini";

int32_t ReadProfileString(const char* fileName, const char* section, const char* key, const char* defaultValue,
                          char* out, int32_t size)
{
    return sysGetProfileString(fileName ? fileName : "", section, key, defaultValue, out, size);
}
