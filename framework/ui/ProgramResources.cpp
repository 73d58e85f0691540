/*
 * Looks up menu templates and cursors, by name or by number, in one resource file whose path is
 * kept for the whole process. Each look-up opens that file afresh, copies the wanted chunk out and
 * closes the file again, so nothing is cached and a changed path counts from the next look-up. The
 * copied bytes then go to the decoder for their kind. Failures are answered with false or a 0
 * menu, and a file that cannot be opened or a chunk that cannot be decoded also leaves a line in
 * the debug output.
 */
#include "framework/ui/ProgramResources.h"

#include <cstring>
#include <memory>

#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"

namespace {

std::string& Path()
{
    // Built on the first call, so the path can be set or read even while other statics are still
    // being initialised.
    static std::string path;
    return path;
}

void Diagnose(const std::string& text)
{
    DebugOutput(("Program resources: " + text + "\n").c_str());
}

// Folds only A to Z (adding 32 turns 'A', 65, into 'a', 97); other bytes must match exactly. A
// null name matches nothing.
bool SameName(const std::string& a, const char* b)
{
    if (b == nullptr || a.size() != std::strlen(b)) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'A' && x <= 'Z') x = char(x + 32);
        if (y >= 'A' && y <= 'Z') y = char(y + 32);
        if (x != y) return false;
    }
    return true;
}

// The open resource file for one look-up.
class Resources {
public:
    // Must have answered true before the other methods are called, since they use mResources
    // unchecked.
    bool Open()
    {
        const std::string& path = Path();
        if (path.empty()) {
            Diagnose("no resource file is set");
            return false;
        }
        // "data/game.res" splits into "data/" and "game.res"; a bare "game.res" gets "./". A path
        // ending in a slash leaves an empty name and is refused below.
        const size_t slash = path.rfind('/');
        const std::string folder = slash == std::string::npos ? std::string("./") : path.substr(0, slash + 1);
        const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        std::string systemFolder;
        if (name.empty() || !ToSystemPath(folder, systemFolder)) {
            Diagnose("cannot name " + path);
            return false;
        }
        mFile = std::make_unique<zFile>();
        mFile->SetReporting(false);
        if (!mFile->GetFileSpec().GetNativeSpec()->SetFolder(systemFolder.c_str())) {
            Diagnose("cannot name the folder of " + path);
            return false;
        }
        zString fileName;
        fileName.AssignText(name.c_str());
        mFile->SetName(fileName, true);
        try {
            mResources = std::make_unique<zResourceFile>(*mFile);
        } catch (const zException& e) {
            Diagnose(path + ": " + e.GetText());
            return false;
        }
        if (mFile->GetError() != 0 || !mResources->HasIndex()) {
            Diagnose("cannot read " + path);
            return false;
        }
        return true;
    }

    // The data (after the chunk header) of the chunk of that type and id, copied; false when it cannot be had.
    bool Load(uint32_t type, uint32_t id, std::vector<uint8_t>& data)
    {
        // Only what the index lists: a look-up past the index would take any chunk of the type.
        if (!Listed(type, id)) return false;
        zResourceBlock* block = nullptr;
        try {
            block = mResources->GetResource(type, id);
        } catch (const zException& e) {
            // exMedia fails quietly; other exceptions are reported, and either way the caller just
            // sees false.
            if (!e.EqualsText("exMedia")) Diagnose(std::string(e.GetText()) + " in " + Path());
            return false;
        }
        const uint8_t* bytes = block->GetData();
        const uint32_t size = block->GetSize();
        const bool ok = bytes != nullptr && size >= kResourceHeaderSize;
        // Copied before the block is released, as the bytes belong to it. A chunk of exactly the
        // header size succeeds with empty data.
        if (ok) data.assign(bytes + kResourceHeaderSize, bytes + size);
        mResources->ReleaseBlock(block);
        return ok;
    }

    // The entry count is only an upper bound for one type. With ids 5 and 9, the positions give 5,
    // 9, 9: the repeat at the third ends the search, after each id has been compared.
    bool Listed(uint32_t type, uint32_t id)
    {
        const uint32_t entries = mResources->GetIndexCount();
        for (uint32_t n = 0; n < entries; ++n) {
            const uint32_t listed = mResources->GetIdAt(type, int32_t(n));
            if (listed == id) return true;
            if (n > 0 && listed == mResources->GetIdAt(type, int32_t(n - 1))) break;
        }
        return false;
    }

    // The id of the chunk of that type whose name matches, without regard to case.
    bool FindByName(uint32_t type, const char* name, uint32_t& id)
    {
        const uint32_t entries = mResources->GetIndexCount();
        uint32_t previous = 0;
        for (uint32_t n = 0; n < entries; ++n) {
            const uint32_t candidate = mResources->GetIdAt(type, int32_t(n));
            // Past the last entry of the type the last id repeats (ids of one type differ).
            if (n > 0 && candidate == previous) break;
            previous = candidate;
            std::vector<uint8_t> data;
            std::string found;
            // A chunk that cannot be loaded or has no readable name is passed over, so one bad
            // entry does not hide those after it.
            if (!Load(type, candidate, data) || !ReadProgramResourceName(data.data(), data.size(), found)) continue;
            if (SameName(found, name)) {
                id = candidate;
                return true;
            }
        }
        return false;
    }

private:
    // Declared before mResources, which is built on it, so that it is destroyed after it.
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
};

// A non-null name decides alone and the number is ignored. A missing chunk is answered with false
// and no message.
bool FindChunk(uint32_t type, const char* name, int32_t number, std::vector<uint8_t>& data)
{
    Resources resources;
    if (!resources.Open()) return false;
    uint32_t id = uint32_t(number);
    if (name != nullptr && !resources.FindByName(type, name, id)) return false;
    return resources.Load(type, id, data);
}

bool FindCursor(const char* name, int32_t number, ProgramCursor& cursor)
{
    std::vector<uint8_t> data;
    if (!FindChunk(kResourceCursor, name, number, data)) return false;
    std::string found, error;
    if (!DecodeCursorChunk(data.data(), data.size(), found, cursor, &error)) {
        Diagnose("cursor " + (name != nullptr ? std::string(name) : std::to_string(number)) + ": " + error);
        return false;
    }
    return true;
}

}  // namespace

void SetProgramResourcePath(const std::string& posixPath)
{
    Path() = posixPath;
}

// Refers to the live string, so a later SetProgramResourcePath shows through a reference kept from
// here.
const std::string& ProgramResourcePath()
{
    return Path();
}

bool FindProgramMenuTemplate(const zMediaRef& ref, std::string& text)
{
    std::vector<uint8_t> data;
    if (!FindChunk(kResourceMenuTemplate, ref.HasName() ? ref.GetName() : nullptr, ref.GetId(), data)) return false;
    std::string found, error;
    if (!DecodeMenuTemplateChunk(data.data(), data.size(), found, text, &error)) {
        Diagnose(std::string("menu ") + ref.GetName() + ": " + error);
        return false;
    }
    return true;
}

// Answers 0 both when no template is found and when its text cannot be made into a menu.
WsMenu LoadProgramMenu(const zMediaRef& ref)
{
    std::string text;
    if (!FindProgramMenuTemplate(ref, text)) return 0;
    std::string error;
    const WsMenu menu = WsLoadMenuTemplate(text, &error);
    if (menu == 0) Diagnose(std::string("menu ") + ref.GetName() + ": " + error);
    return menu;
}

bool FindProgramCursor(const char* name, ProgramCursor& cursor)
{
    // A null name passed on would mean a look-up by number, here number 0.
    if (name == nullptr || name[0] == 0) return false;
    return FindCursor(name, 0, cursor);
}

bool FindProgramCursor(int32_t number, ProgramCursor& cursor)
{
    return FindCursor(nullptr, number, cursor);
}
