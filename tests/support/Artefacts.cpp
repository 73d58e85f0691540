#include "Artefacts.h"

#include <cstdlib>
#include <filesystem>

std::string TestArtefactFolder()
{
    if (const char* dir = std::getenv("ORRINDEL_ARTEFACT_DIR"); dir != nullptr && *dir != '\0') return dir;
    return std::string(ORRINDEL_SOURCE_DIR) + "/build/test-artefacts";
}

std::string SaveTestArtefact(const std::string& name, const IndexedImage& image)
{
    const std::string folder = TestArtefactFolder();
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::string path = folder + "/" + name + ".png";
    return WritePng(path, image) ? path : std::string();
}
