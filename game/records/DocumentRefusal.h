// A file the player opens (a saved game, a move file, a scenario, a dossier) that the game cannot use is refused
// with one box that names the file and says in plain words what is wrong with it; nothing of it reaches the game.
// This module holds the words of that box, the reading of a whole named file with what can go wrong on the way,
// and the hook through which the shell shows the box.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class zFile;

enum class DocumentProblem : uint8_t {
    kNone,
    kUnknownKind,   // neither a saved game, a move file nor a scenario
    kMissing,       // gone (moved or deleted since it was named)
    kFolder,        // a folder
    kNotAFile,      // a device, a pipe or another thing that is neither a file nor a folder
    kUnreadable,    // there, but the system would not give its bytes
    kDamaged,       // read whole, but not a file of its kind that this game can use
};

// The game's words for what a file was taken to be.
inline constexpr char kMoveFileKind[] = "move file";
inline constexpr char kSavedGameKind[] = "saved game";
inline constexpr char kScenarioKind[] = "scenario";
inline constexpr char kDossierKind[] = "dossier";

// The box's text for a file named `fileName` (as the player knows it) taken to be a `kind`.
std::string documentRefusalText(const std::string& fileName, DocumentProblem problem, const char* kind);

// The shell's error box, given the text (the shell titles it with the game's name); unset, nothing is shown.
struct DocumentRefusalHooks {
    void (*showBox)(const char* text) = nullptr;
};
extern DocumentRefusalHooks documentRefusalHooks;

// Tells the player that `file` is refused and why (through the hook).
void refuseDocument(const zFile& file, DocumentProblem problem, const char* kind);
// The same for a file its reader turned down without saying why: what is wrong is found out by reading it again
// (a file that reads whole is damaged).
void refuseUnusableDocument(zFile& file, const char* kind);

// Far above any file of the game (a saved game or a move file of a full map is well under a megabyte): a larger
// one is refused before it is read.
inline constexpr int32_t kLargestDocumentBytes = 8 * 1024 * 1024;

// Reads the whole file into `bytes`: kNone, or what kept it from being read (kDamaged for one larger than any file
// of the game). Out of memory is raised as ever.
DocumentProblem readDocumentBytes(zFile& file, std::vector<uint8_t>& bytes);
