/*
 * Moves the game's binary files between disk and memory one field at a time, turning failures into
 * exceptions that carry a file error code. The whole-file functions open the file, hand it to a
 * caller's body and close it, and the body usually wraps it in a reader or writer. Reads funnel
 * through ReadExactly and writes through writeOrFail, which both ask for a single item of the
 * field's full size, so a last count other than 1 means the field was cut short. Fields carry no
 * tags or lengths, so reader and writer must agree on their order and widths.
 */
#include "game/model/TaggedGameFileFields.h"

#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "framework/base/ByteOrder.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"

// Callers put no return after this call, so it must throw on both paths; ReportError comes back
// only when it has not thrown.
void failGameFile(zFile& file, int32_t code)
{
    file.ReportError(code);
    // Reporting is off: raise anyway, as the reporting file would have.
    gFileErrorName.Assign(file.GetName());
    ThrowException(zException("exFileError", code));
}

bool aimGameFileAt(zFile& file, const std::string& path)
{
    std::string text = path;
    // A leading slash marks a POSIX path, which is converted first; other text is taken as already
    // in the system's form.
    if (!text.empty() && text[0] == '/') {
        if (!ToSystemPath(path, text))
            return false;
    }
    // The folder keeps its closing separator: "C:\games\a.sav" splits into "C:\games\" and
    // "a.sav". A path with no separator, or ending in one, is refused.
    const size_t separator = text.find_last_of("\\/");
    if (separator == std::string::npos || separator + 1 >= text.size())
        return false;
    std::string folder = text.substr(0, separator + 1);
    for (char& c : folder)
        if (c == '/')
            c = '\\';
    const std::string name = text.substr(separator + 1);
    // Both lengths are checked before the file is touched, so an overlong path leaves its folder
    // and name as they were.
    if (name.size() > static_cast<size_t>(zString::kMaxLength) ||
        folder.size() > static_cast<size_t>(zNativeFileSpec::kMaxPathLength))
        return false;
    zNativeFileSpec* spec = file.GetFileSpec().GetNativeSpec();
    if (spec == nullptr || !spec->SetFolder(folder.c_str()))
        return false;
    zString zname;
    zname.AssignText(name.c_str());
    file.SetName(zname, true);
    return true;
}

int32_t checkRegularFileOnDisk(zFile& file, bool* folder)
{
    // Cleared first, so the early returns below leave it defined.
    if (folder != nullptr)
        *folder = false;
    zNativeFile& native = file.GetNativeFile();
    if (!native.IsOpen())
        native.RebuildPath();
    std::string posix;
    if (!ToPosixPath(native.GetFullPath(), posix))
        return kErr_FileNotFound;
    std::error_code error;
    // The error_code form reports failure without throwing, and it follows symbolic links: a link
    // to a regular file passes. A path that cannot be examined counts as not found.
    const std::filesystem::file_status status = std::filesystem::status(posix, error);
    if (error || !std::filesystem::exists(status))
        return kErr_FileNotFound;
    if (folder != nullptr)
        *folder = std::filesystem::is_directory(status);
    return std::filesystem::is_regular_file(status) ? kErr_None : kErr_BadName;
}

void readWholeGameFile(zFile& file, const std::function<void(zFile&)>& body)
{
    const int32_t error = file.Open(0);
    if (error != kErr_None)
        failGameFile(file, error);
    try {
        body(file);
    } catch (...) {
        // Reporting is off during this Close so that a second failure cannot replace the exception
        // already on its way; the previous setting is then restored.
        const bool reporting = file.SetReporting(false);
        file.Close();
        file.SetReporting(reporting);
        throw;
    }
    const int32_t closeError = file.Close();
    if (closeError != kErr_None)
        failGameFile(file, closeError);
}

void writeWholeGameFile(zFile& file, const std::function<void(zFile&)>& body)
{
    const int32_t error = file.Open(1);
    if (error != kErr_None)
        failGameFile(file, error);
    try {
        body(file);
    } catch (...) {
        // Close would rename the half-written file over the target, so a failed body must end here
        // instead.
        file.AbandonWrite();
        throw;
    }
    // The target is replaced only in Close, so an error here fails the write even though the body
    // finished.
    const int32_t closeError = file.Close();
    if (closeError != kErr_None)
        failGameFile(file, closeError);
}

int32_t writeGameFileAt(const std::string& path, const std::function<void(zFile&)>& body)
{
    try {
        zFile file;
        if (!aimGameFileAt(file, path))
            return kErr_BadName;
        writeWholeGameFile(file, body);
    } catch (const zException& e) {
        // An exception with code 0 becomes kErr_Unknown, since 0 tells the caller the write
        // succeeded. Exceptions of other types pass through.
        return e.GetCode() != 0 ? e.GetCode() : kErr_Unknown;
    }
    return kErr_None;
}

// ---- reader ----

void GameFieldReader::ReadExactly(void* out, size_t count)
{
    if (count == 0)
        return;
    const int32_t error = mFile.Read(out, static_cast<int32_t>(count), 1);
    if (error != kErr_None)
        failGameFile(mFile, error);
    if (mFile.GetLastCount() != 1)
        failGameFile(mFile, kErr_EndOfFile);
}

uint8_t GameFieldReader::U8()
{
    uint8_t value = 0;
    ReadExactly(&value, 1);
    SwapInt8(&value);
    return value;
}

int8_t GameFieldReader::S8() { return static_cast<int8_t>(U8()); }

uint16_t GameFieldReader::U16()
{
    uint16_t value = 0;
    ReadExactly(&value, 2);
    SwapInt16(&value);
    return value;
}

uint32_t GameFieldReader::U32()
{
    uint32_t value = 0;
    ReadExactly(&value, 4);
    SwapUInt32(&value);
    return value;
}

int32_t GameFieldReader::S32()
{
    int32_t value = 0;
    ReadExactly(&value, 4);
    SwapInt32(&value);
    return value;
}

void GameFieldReader::Bytes(void* out, size_t count)
{
    ReadExactly(out, count);
    SwapInt8Array(out, static_cast<int32_t>(count));
}

void GameFieldReader::U16Array(uint16_t* out, size_t count)
{
    ReadExactly(out, count * 2);
    SwapUInt16Array(out, static_cast<int32_t>(count));
}

// The buffer needs width + 1 bytes: a 20-byte field takes 21. Bytes after the first terminator
// stay as read.
void GameFieldReader::Text(char* out, size_t width, bool mustEnd)
{
    ReadExactly(out, width);
    if (mustEnd && std::memchr(out, 0, width) == nullptr)
        failGameFile(mFile, kErr_BadName);
    out[width] = 0;
}

void GameFieldReader::Skip(size_t count)
{
    char scratch[256];
    // Reads instead of seeking, so a file that ends inside the skipped range is noticed. Skipping
    // 600 bytes takes steps of 256, 256 and 88.
    while (count > 0) {
        const size_t step = count < sizeof scratch ? count : sizeof scratch;
        ReadExactly(scratch, step);
        count -= step;
    }
}

void GameFieldReader::Require(bool condition)
{
    if (!condition)
        failGameFile(mFile, kErr_BadName);
}

void GameFieldReader::RequireEnd()
{
    uint32_t position = 0;
    int32_t size = 0;
    int32_t error = mFile.GetPosition(position);
    if (error == kErr_None)
        error = mFile.GetSize(size);
    if (error != kErr_None)
        failGameFile(mFile, error);
    // The sign is tested first because a negative size would turn into a huge position in the
    // cast.
    Require(size >= 0 && position == static_cast<uint32_t>(size));
}

// ---- writer ----

namespace {
void writeOrFail(zFile& file, const void* data, size_t count)
{
    if (count == 0)
        return;
    const int32_t error = file.Write(data, static_cast<int32_t>(count), 1);
    if (error != kErr_None)
        failGameFile(file, error);
    if (file.GetLastCount() != 1)
        failGameFile(file, kErr_BadName);
}
}  // namespace

void GameFieldWriter::U8(uint8_t value)
{
    SwapInt8(&value);
    writeOrFail(mFile, &value, 1);
}

void GameFieldWriter::U16(uint16_t value)
{
    SwapInt16(&value);
    writeOrFail(mFile, &value, 2);
}

void GameFieldWriter::U32(uint32_t value)
{
    SwapUInt32(&value);
    writeOrFail(mFile, &value, 4);
}

void GameFieldWriter::S32(int32_t value)
{
    SwapInt32(&value);
    writeOrFail(mFile, &value, 4);
}

void GameFieldWriter::Bytes(const void* data, size_t count)
{
    // The hook swaps in place, so it works on a copy and the caller's data stays unchanged.
    std::vector<uint8_t> copy(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + count);
    SwapInt8Array(copy.data(), static_cast<int32_t>(count));
    writeOrFail(mFile, copy.data(), count);
}

void GameFieldWriter::U16Array(const uint16_t* values, size_t count)
{
    std::vector<uint16_t> copy(values, values + count);
    SwapUInt16Array(copy.data(), static_cast<int32_t>(count));
    writeOrFail(mFile, copy.data(), count * 2);
}

void GameFieldWriter::Text(const char* text, size_t width, bool mayFill)
{
    std::vector<char> field(width, 0);
    // strnlen stops at the width, so unterminated text is not read past it, and null text gives an
    // all-zero field. With width 20, 19 characters fit; 20 need mayFill.
    const size_t length = text ? strnlen(text, width) : 0;
    if (length >= width && !mayFill)
        failGameFile(mFile, kErr_BadName);
    if (length > 0)
        std::memcpy(field.data(), text, length);
    writeOrFail(mFile, field.data(), width);
}

void GameFieldWriter::Zeros(size_t count)
{
    std::vector<uint8_t> zeros(count, 0);
    writeOrFail(mFile, zeros.data(), count);
}
