#pragma once
// The folder the title and loading screens read their resource files ("splash.dat", "frames.dat") from: the
// game's Art folder, which the application names once its data folders are resolved.
#include <memory>

class zFile;
class zFileSpec;
class zResourceFile;

// Copies the folder. Until a folder is named (and after ForgetScreenArtFolder) the Art folder is looked for as the
// start-up looks for it: beside the program, else on the disc (DataDirectories.h).
void SetScreenArtFolder(const zFileSpec& folder);
void ForgetScreenArtFolder();
const zFileSpec& ScreenArtFolder();

// The same for the folders of the briefing files (Data2) and the movies (Movies); ForgetScreenArtFolder forgets
// them too.
void SetBriefingFolder(const zFileSpec& folder);
const zFileSpec& BriefingFolder();
void SetMovieFolder(const zFileSpec& folder);
const zFileSpec& MovieFolder();

// Opens the resource file of this name in the screen art folder into file and resource. A missing file raises
// "exFileError" with kErr_FileNotFound and the name in gFileErrorName; a damaged one "exFileError" as the resource
// file reports it.
void OpenScreenArt(const char* name, std::unique_ptr<zFile>& file, std::unique_ptr<zResourceFile>& resource);
