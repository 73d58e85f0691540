#pragma once
// Settings of the private-profile kind ("[section]" headers and "key=value" lines) read from files named in the
// system's form. The platform reader takes any bytes; see platform/sys/SysProfile.h for the rules of the text.
#include <cstdint>
#include <string>

// The program's settings files as the system names them. A relative name such as ".\QV.INI" lies in the program's
// folder (the current folder of the system's form). "c:\ixo.ini", the player's preferences, is read from the
// program's per-user folder too (as ".\ixo.ini"); any other name on drive C stays on that drive.
extern const char kDataSettingsFile[];        // ".\QV.INI": [Data] Drive
extern const char kPreferencesSettingsFile[]; // "c:\ixo.ini": [Preferences] BaseDir

// The file a settings name of the system's form is read from: "c:\ixo.ini" (in any case) is ".\ixo.ini", in the
// program folder; every other name is itself. Empty for a null name.
std::string ProfileFilePath(const char* fileName);

// Reads a setting: the key's value from the section of the file, or the default when the file, the section or the
// key is missing. At most size - 1 characters and a terminator go to out; answers the number of characters copied
// (0 for an empty value; size - 1 when the value was cut). Section names and keys match without regard to case.
int32_t ReadProfileString(const char* fileName, const char* section, const char* key, const char* defaultValue,
                          char* out, int32_t size);
