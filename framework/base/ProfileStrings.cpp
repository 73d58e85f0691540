#include "framework/base/ProfileStrings.h"

#include <string>

#include "platform/sys/SysPath.h"
#include "platform/sys/SysProfile.h"

const char kDataSettingsFile[] = ".\\QV.INI";
const char kPreferencesSettingsFile[] = "c:\\ixo.ini";

std::string ProfileFilePath(const char* fileName)
{
    if (fileName == nullptr)
        return std::string();
    // The preferences are the player's own: they live in the per-user program folder, as ".\QV.INI" does, not
    // at a drive's root.
    if (sysEqualNoCase(fileName, kPreferencesSettingsFile))
        return ".\\ixo.ini";
    return fileName;
}

int32_t ReadProfileString(const char* fileName, const char* section, const char* key, const char* defaultValue,
                          char* out, int32_t size)
{
    return sysGetProfileString(ProfileFilePath(fileName), section, key, defaultValue, out, size);
}
