#pragma once
// The files the shell's tests look at: the build's demo data folder, a folder as the game names it, and whole files
// read as text or as bytes (an empty result when the file cannot be read).
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFileFields.h"

inline const std::string kDemo = ORRINDEL_DEMO_DIR;

// The game's file spec of a machine folder.
inline zFileSpec FolderAt(const std::string& posixFolder)
{
    zFile file;
    EXPECT_TRUE(aimGameFileAt(file, posixFolder + "/x"));
    return file.GetFileSpec();
}

inline std::string readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline std::vector<uint8_t> readFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
