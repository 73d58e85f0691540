#pragma once
// Settings files of the private-profile kind: lines of text grouped under "[section]" headers, each setting a
// "key=value" line. The files are read only and may hold anything, so the reader takes any bytes:
//   - lines end in LF, CR LF or a lone CR; the last line needs no line end; a UTF-8 byte-order mark at the start
//     is skipped;
//   - blanks (spaces and tabs) around section names, keys and values are dropped;
//   - a line whose first non-blank character is ';' is a comment; a line inside a section without '=' is ignored,
//     as is everything before the first section header;
//   - section names and keys compare without regard to ASCII case; only the first section of a name is looked at,
//     and within it the first line of a key counts;
//   - a value enclosed in a matching pair of double or single quotes loses the quotes; a value ends at a NUL byte;
//   - a file larger than kSysProfileMaxBytes, a folder or anything unreadable counts as missing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

inline constexpr size_t kSysProfileMaxBytes = 64 * 1024;

// Looks a key up in the text of a settings file; true with its value when the section holds the key (the value may
// be empty).
bool sysProfileFind(std::string_view contents, std::string_view section, std::string_view key, std::string& value);

// Reads a setting from the file (a path of the system's form, see SysPath.h). When the file, the section or the key
// is missing, the default (trailing blanks dropped; none when null) is taken instead. Copies at most size - 1
// characters and a terminator into out and returns the number of characters copied: 0 for an empty value, size - 1
// when it was cut. A null out or a size below 1 copies nothing and returns 0.
int32_t sysGetProfileString(const std::string& fileName, const char* section, const char* key,
                            const char* defaultValue, char* out, int32_t size);

// The bytes of a settings file: true when it could be read within kSysProfileMaxBytes.
bool sysReadProfileFile(const std::string& fileName, std::string& contents);
