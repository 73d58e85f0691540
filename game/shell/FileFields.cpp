/*
 * Moves single fields between a zFile and memory: the byte, word and long helpers all go through
 * readFileBytes or writeFileBytes, which turn an incomplete transfer into an error, and the wider
 * ones swap byte order on the way.
 */
#include "game/shell/FileFields.h"

#include "framework/base/ByteOrder.h"
#include "framework/base/zFile.h"

int32_t readFileBytes(zFile& file, void* buffer, int32_t size)
{
    if (int32_t error = file.Read(buffer, size, 1)) return error;
    // The field is requested as one item of size bytes, so any count but 1 means it did not arrive
    // whole.
    if (file.GetLastCount() != 1) return file.ReportError(kErr_EndOfFile);
    return kErr_None;
}

int32_t writeFileBytes(zFile& file, const void* buffer, int32_t size)
{
    if (int32_t error = file.Write(buffer, size, 1)) return error;
    if (file.GetLastCount() != 1) return file.ReportError(kErr_BadName);
    return kErr_None;
}

int32_t readFileByte(zFile& file, uint8_t& value) { return readFileBytes(file, &value, 1); }

int32_t readFileWord(zFile& file, uint16_t& value)
{
    // Read into a local, so a failed read leaves the caller's value unchanged.
    uint16_t stored = 0;
    if (int32_t error = readFileBytes(file, &stored, 2)) return error;
    SwapInt16(&stored);
    value = stored;
    return kErr_None;
}

int32_t readFileLong(zFile& file, uint32_t& value)
{
    uint32_t stored = 0;
    if (int32_t error = readFileBytes(file, &stored, 4)) return error;
    SwapInt32(&stored);
    value = stored;
    return kErr_None;
}

int32_t writeFileByte(zFile& file, uint8_t value) { return writeFileBytes(file, &value, 1); }

int32_t writeFileWord(zFile& file, uint16_t value)
{
    // Swaps the by-value parameter, not the caller's variable.
    SwapInt16(&value);
    return writeFileBytes(file, &value, 2);
}

int32_t writeFileLong(zFile& file, uint32_t value)
{
    SwapInt32(&value);
    return writeFileBytes(file, &value, 4);
}
