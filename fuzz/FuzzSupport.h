#pragma once
// Set-up shared by the file-reader fuzz targets: a private program folder, removed at exit, into which each
// input is written as a file so it is read through the game's own file layer.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/sys/SysPath.h"

// The fuzz target's folder, ending in '/'; empty until fuzzMakeProgramFolder runs.
inline std::string& fuzzFolder()
{
    static std::string folder;
    return folder;
}

// Makes a fresh folder under /tmp, removed at exit, and makes it the program folder.
inline void fuzzMakeProgramFolder(const char* tag)
{
    std::string pattern = std::string("/tmp/orrindel-fuzz-") + tag + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr)
        std::abort();
    fuzzFolder() = pattern + "/";
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(fuzzFolder(), ignored);
    });
    sysSetProgramFolder(fuzzFolder());
}

// Writes bytes as the named file of the fuzz folder.
inline void fuzzWriteInput(const char* name, const uint8_t* data, size_t size)
{
    std::ofstream out(fuzzFolder() + name, std::ios::binary | std::ios::trunc);
    if (!out)
        std::abort();
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}
