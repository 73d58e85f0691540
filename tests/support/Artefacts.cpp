/*
 * Saves test pictures as PNG files in one folder and answers the path, or an empty string when
 * writing fails. Both save functions get their path from ArtefactPath, which makes the folder
 * first.
 */
#include "Artefacts.h"

#include "framework/base/PngFile.h"

#include <cstdlib>
#include <filesystem>

std::string TestArtefactFolder()
{
    // A variable that is set but empty counts as unset.
    if (const char* dir = std::getenv("ORRINDEL_ARTEFACT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return std::string(ORRINDEL_SOURCE_DIR) + "/build/test-artefacts";
}

namespace {
// The artefact's path, its folder made when missing.
std::string ArtefactPath(const std::string& name)
{
    const std::string folder = TestArtefactFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    return folder + "/" + name + ".png";
}
}  // namespace

std::string SaveTestArtefact(const std::string& name, const IndexedImage& image)
{
    const std::string path = ArtefactPath(name);
    return WritePng(path, image) ? path : std::string();
}

std::string SaveRgbTestArtefact(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb)
{
    // The error text is dropped; callers see only the empty path.
    const std::string path = ArtefactPath(name);
    std::string error;
    return WriteRgbPng(path, width, height, rgb, error) ? path : std::string();
}
