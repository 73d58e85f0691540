#pragma once
// The font files behind the text layer, found at run time.
//
// Every face name is served by Liberation Sans (its advance widths are those of the face the program's windows
// were laid out with): LiberationSans-Regular.ttf, -Bold.ttf, -Italic.ttf and -BoldItalic.ttf. The files are looked
// for, in order, in the folder named by the environment variable ORRINDEL_FONT_DIR (when set), then in
// /usr/share/fonts/truetype/liberation2/ and /usr/share/fonts/truetype/liberation/. A file is read once and kept
// for the run. Font files are outside input: they are handed to FreeType, which checks them; a file it refuses is
// reported like a missing one.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct FT_LibraryRec_;

// The bytes of one font file, shared by every font made from it.
struct GdiFontFile {
    std::string path;
    std::vector<uint8_t> bytes;
};

class GdiFontFiles {
public:
    // Upper bound on a font file's size.
    static constexpr size_t kMaxFileBytes = size_t(64) << 20;

    // The file name serving a weight (600 and above: bold) and slant.
    static const char* FileName(int weight, bool italic);

    // The file, read and kept on first use. Null when it is found nowhere or cannot be read; error then says
    // which file is missing, where it was looked for and how to provide it.
    static std::shared_ptr<const GdiFontFile> Load(const std::string& fileName, std::string* error = nullptr);

    // Checks, at start-up, that the regular and bold files can be found and read by FreeType. False with a message
    // fit to show the user otherwise.
    static bool Verify(std::string* error);

    // The folders searched, in order.
    static std::vector<std::string> SearchPath();
    // Replaces the folders searched (tests); an empty list restores the default. Forgets the files read so far
    // (fonts already made keep theirs).
    static void SetSearchPath(const std::vector<std::string>& folders);

    // The process's FreeType library (made on first use and kept for the run). Null when FreeType cannot start.
    static FT_LibraryRec_* Library();
};
