/*
 * Makes a uniquely named folder on construction, reads and writes whole files in it byte for byte,
 * and deletes the tree on destruction.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

TempDir::TempDir() : TempDir(std::filesystem::temp_directory_path().string()) {}

TempDir::TempDir(const std::string& parent)
{
    std::string pattern = (std::filesystem::path(parent) / "orrindel-XXXXXX").string();
    // mkdtemp overwrites the six X's in place, so pattern holds the real path only after this
    // call.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("mkdtemp failed");
    mPath = pattern;
}

TempDir::~TempDir()
{
    // With an error code remove_all reports a failed removal here instead of throwing, which in a
    // destructor would end the process.
    std::error_code ec;
    std::filesystem::remove_all(mPath, ec);
}

void TempDir::Write(const std::string& name, const std::string& bytes) const
{
    std::ofstream out(File(name), std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string TempDir::Read(const std::string& name) const
{
    std::ifstream in(File(name), std::ios::binary);
    // A file that can't be opened reads as "", just like an empty one.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
