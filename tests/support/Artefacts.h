#pragma once
// Test artefacts: pictures a person looks at (screenshots of windows), kept after the run in one folder that is
// the same for every build kind: <source>/build/test-artefacts (ORRINDEL_ARTEFACT_DIR overrides it). ./test.sh
// lists the folder's files at the end of the run.
#include <string>

#include "PngDump.h"

std::string TestArtefactFolder();
// Writes the picture as <folder>/<name>.png (made when missing); answers the path, or "" when it failed.
std::string SaveTestArtefact(const std::string& name, const IndexedImage& image);
