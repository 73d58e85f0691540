#pragma once
// Fixed-size little-endian fields of the shell's small files, read and written one at a time. Each answers the
// file's error number; a field cut short by the end of the file answers kErr_EndOfFile, a short write
// kErr_BadName (both also recorded as the file's error).
#include <cstdint>

class zFile;

int32_t readFileBytes(zFile& file, void* buffer, int32_t size);
int32_t writeFileBytes(zFile& file, const void* buffer, int32_t size);
int32_t readFileByte(zFile& file, uint8_t& value);
int32_t readFileWord(zFile& file, uint16_t& value);
int32_t readFileLong(zFile& file, uint32_t& value);
int32_t writeFileByte(zFile& file, uint8_t value);
int32_t writeFileWord(zFile& file, uint16_t value);
int32_t writeFileLong(zFile& file, uint32_t value);
