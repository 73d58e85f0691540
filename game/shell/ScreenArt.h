#pragma once
// The folder the title and loading screens read their resource files ("splash.dat", "frames.dat") from: the
// game's Art folder, which the application names once its data folders are resolved.
#include <memory>

class zFile;
class zFileSpec;
class zResourceFile;

// Copies the folder (the program's folder until this is called).
void SetScreenArtFolder(const zFileSpec& folder);
const zFileSpec& ScreenArtFolder();

// Opens the resource file of this name in the screen art folder into file and resource. A missing file raises
// "exFileError" with kErr_FileNotFound and the name in gFileErrorName; a damaged one "exFileError" as the resource
// file reports it.
void OpenScreenArt(const char* name, std::unique_ptr<zFile>& file, std::unique_ptr<zResourceFile>& resource);
