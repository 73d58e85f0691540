/*
 * Finds font files in an ordered list of folders, keeps their bytes in memory and starts the one
 * FreeType library. Load answers from the cache or else tries each folder of SearchPath through
 * readFile, and Verify goes the same way, so the files it checks are already cached for later
 * fonts. Replacing the search path empties the cache, because entries are keyed by bare file name
 * and would hide the new folders.
 */
#include "platform/gdi/GdiFontFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

const char* const kDefaultFolders[] = {"/usr/share/fonts/truetype/liberation2/", "/usr/share/fonts/truetype/liberation/"};

struct FileState {
    bool customPath = false;
    std::vector<std::string> folders;
    std::map<std::string, std::shared_ptr<const GdiFontFile>> loaded;
};

// Kept for the whole run, never destroyed: fonts that live until exit (global ones) still reach it.
FileState& state()
{
    static FileState* s = new FileState;
    return *s;
}

std::string withSlash(std::string folder)
{
    // An empty name stays empty rather than turning into the root folder.
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

// Reads a whole regular file of at most kMaxFileBytes. False when it cannot be opened or read.
bool readFile(const std::string& path, std::vector<uint8_t>& out, bool& tooLarge)
{
    tooLarge = false;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    out.clear();
    uint8_t buffer[65536];
    bool ok = true;
    for (;;) {
        const size_t n = std::fread(buffer, 1, sizeof buffer, f);
        if (n > 0) {
            // Checked before appending, so out never grows past the limit; tooLarge lets Load tell
            // this case from a missing file.
            if (out.size() + n > GdiFontFiles::kMaxFileBytes) {
                tooLarge = true;
                ok = false;
                break;
            }
            out.insert(out.end(), buffer, buffer + n);
        }
        // A short read means end of file or an error, and ferror tells which. A file of exactly
        // 65536 bytes takes a second read that returns 0.
        if (n < sizeof buffer) {
            ok = !std::ferror(f);
            break;
        }
    }
    std::fclose(f);
    return ok;
}

std::string folderList(const std::vector<std::string>& folders)
{
    std::string s;
    for (size_t i = 0; i < folders.size(); ++i) {
        // Three folders a, b and c read "a, b or c".
        if (i) s += i + 1 == folders.size() ? " or " : ", ";
        s += folders[i];
    }
    return s.empty() ? "(no folders)" : s;
}

}  // namespace

const char* GdiFontFiles::FileName(int weight, bool italic)
{
    if (weight >= 600) return italic ? "LiberationSans-BoldItalic.ttf" : "LiberationSans-Bold.ttf";
    return italic ? "LiberationSans-Italic.ttf" : "LiberationSans-Regular.ttf";
}

std::vector<std::string> GdiFontFiles::SearchPath()
{
    FileState& s = state();
    if (s.customPath) return s.folders;
    std::vector<std::string> folders;
    // Read on every call while no custom path is set; an empty value counts as unset.
    if (const char* env = std::getenv("ORRINDEL_FONT_DIR"); env && *env) folders.push_back(withSlash(env));
    for (const char* f : kDefaultFolders) folders.emplace_back(f);
    return folders;
}

void GdiFontFiles::SetSearchPath(const std::vector<std::string>& folders)
{
    FileState& s = state();
    s.customPath = !folders.empty();
    s.folders.clear();
    for (const std::string& f : folders) s.folders.push_back(withSlash(f));
    // Fonts already made hold their own shared pointer, so their bytes outlive this.
    s.loaded.clear();
}

FT_LibraryRec_* GdiFontFiles::Library()
{
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        // Tried once per run; a failed start is remembered as null.
        return FT_Init_FreeType(&lib) == 0 ? lib : nullptr;
    }();
    return library;
}

std::shared_ptr<const GdiFontFile> GdiFontFiles::Load(const std::string& fileName, std::string* error)
{
    FileState& s = state();
    if (auto it = s.loaded.find(fileName); it != s.loaded.end()) return it->second;

    const std::vector<std::string> folders = SearchPath();
    std::string problem;
    for (const std::string& folder : folders) {
        auto file = std::make_shared<GdiFontFile>();
        file->path = folder + fileName;
        bool tooLarge = false;
        // An unreadable or oversized file only moves the search on to the next folder. The size
        // problem is reported only if no later folder supplies the file.
        if (!readFile(file->path, file->bytes, tooLarge)) {
            if (tooLarge) problem = "the font file " + file->path + " is too large";
            continue;
        }
        // Only successes are kept, so a file installed after a failed call is found by the next
        // one.
        s.loaded[fileName] = file;
        return file;
    }
    if (error) {
        *error = problem.empty() ? "Orrindel cannot draw text: the font file " + fileName + " was not found in " +
                                       folderList(folders) +
                                       ". Install the package fonts-liberation2, or set ORRINDEL_FONT_DIR to a "
                                       "folder that holds the Liberation Sans files."
                                 : "Orrindel cannot draw text: " + problem + ".";
    }
    return nullptr;
}

bool GdiFontFiles::Verify(std::string* error)
{
    FT_Library library = Library();
    if (!library) {
        if (error) *error = "Orrindel cannot draw text: the font engine (FreeType) could not start.";
        return false;
    }
    // These weights fall on either side of the 600 limit in FileName, giving the regular and the
    // bold file.
    for (const int weight : {400, 700}) {
        const char* name = FileName(weight, false);
        auto file = Load(name, error);
        if (!file) return false;
        FT_Face face = nullptr;
        if (FT_New_Memory_Face(library, file->bytes.data(), FT_Long(file->bytes.size()), 0, &face) != 0) {
            if (error) *error = "Orrindel cannot draw text: the font file " + file->path + " is damaged.";
            return false;
        }
        // The face was opened only to see whether FreeType accepts the file; the bytes stay in the
        // cache.
        FT_Done_Face(face);
    }
    return true;
}
