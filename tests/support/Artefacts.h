#pragma once
// Test artefacts: pictures a person looks at (screenshots of windows), kept after the run in one folder that is
// the same for every build kind: <source>/build/test-artefacts (ORRINDEL_ARTEFACT_DIR overrides it). ./test.sh
// lists the folder's files at the end of the run.
#include <cstdint>
#include <string>
#include <vector>

#include "PngDump.h"

std::string TestArtefactFolder();
// Writes the picture as <folder>/<name>.png (made when missing); answers the path, or "" when it failed.
std::string SaveTestArtefact(const std::string& name, const IndexedImage& image);
// The same for a picture of colours: width x height pixels of 3 bytes (red, green, blue), top row first.
std::string SaveRgbTestArtefact(const std::string& name, int width, int height, const std::vector<uint8_t>& rgb);
