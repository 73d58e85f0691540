// Field-by-field access to the game's own little-endian files.
//
// GameFieldReader and GameFieldWriter move one field at a time through an open zFile and pass every multi-byte
// value through the byte-order hooks (in place after reading, on a copy before writing). A reader never trusts
// the file: a field cut off by the end of the file raises "exFileError" with kErr_EndOfFile, and a value the
// loader refuses raises "exFileError" with kErr_BadName (the "bad format" number), whether or not the file's
// reporting is on. Both leave the file's name in gFileErrorName.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

class zFile;

// Raises "exFileError" with the code for the file: through the file's own reporting when it is on, directly
// otherwise. Never returns.
[[noreturn]] void failGameFile(zFile& file, int32_t code);

// Aims a file at a path (POSIX or the system's form): its folder becomes the path's folder and its name the
// path's last component. False when the path cannot be expressed.
bool aimGameFileAt(zFile& file, const std::string& path);

// Looks at what the file's place on disk holds without opening it (opening a pipe would wait for a writer):
// kErr_None for a regular file, kErr_FileNotFound when nothing is there, kErr_BadName for a folder, a device or a
// pipe (`folder`, when given, tells a folder from the others). Hostile paths (a saved game's stored log, a dossier)
// are checked with it before they are opened.
int32_t checkRegularFileOnDisk(zFile& file, bool* folder = nullptr);

// Runs a whole read of the file: opens it for reading, runs `body`, closes it. When anything throws, the file is
// closed and the exception passed on.
void readWholeGameFile(zFile& file, const std::function<void(zFile&)>& body);
// Runs a whole write: opens the file with mode 1 (written beside the target and renamed over it on Close), runs
// `body`, closes it. When anything throws, the write is abandoned (the target keeps its old contents) and the
// exception passed on.
void writeWholeGameFile(zFile& file, const std::function<void(zFile&)>& body);
// writeWholeGameFile on a new file aimed at `path` (POSIX or the system's form). Returns 0, or the file error
// number of the failure (kErr_BadName for a path that cannot be used or contents the writer refuses).
int32_t writeGameFileAt(const std::string& path, const std::function<void(zFile&)>& body);

class GameFieldReader {
public:
    explicit GameFieldReader(zFile& file) : mFile(file) {}

    uint8_t U8();
    int8_t S8();
    uint16_t U16();
    uint32_t U32();
    int32_t S32();
    // Raw bytes (single-byte fields in a row).
    void Bytes(void* out, size_t count);
    // count 16-bit values in one transfer, then the array hook.
    void U16Array(uint16_t* out, size_t count);
    // A text field of `width` bytes copied to out[0..width-1]; out[width] is set to 0. With `mustEnd` a field
    // that has no terminator within its width is refused.
    void Text(char* out, size_t width, bool mustEnd);
    void Skip(size_t count);

    // Refuses the file (kErr_BadName) unless the condition holds.
    void Require(bool condition);
    // Refuses the file unless nothing follows the current position.
    void RequireEnd();

    zFile& File() { return mFile; }

private:
    void ReadExactly(void* out, size_t count);
    zFile& mFile;
};

class GameFieldWriter {
public:
    explicit GameFieldWriter(zFile& file) : mFile(file) {}

    void U8(uint8_t value);
    void S8(int8_t value) { U8(static_cast<uint8_t>(value)); }
    void U16(uint16_t value);
    void U32(uint32_t value);
    void S32(int32_t value);
    void Bytes(const void* data, size_t count);
    void U16Array(const uint16_t* values, size_t count);
    // The text's characters, then zero bytes up to the width. A text of `width` characters or more is refused
    // unless `mayFill` (then it is cut at the width and stored without a terminator).
    void Text(const char* text, size_t width, bool mayFill = false);
    void Zeros(size_t count);

    zFile& File() { return mFile; }

private:
    zFile& mFile;
};
