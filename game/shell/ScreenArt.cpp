/*
 * Keeps the three folders that the screens read art, briefings and movies from, and opens resource
 * files in the first. Each is a NamedFolder that either holds the folder it was given by Set or
 * searches for its default name when asked. OpenScreenArt goes through the same lookup, so it
 * works before any folder has been named.
 */
#include "game/shell/ScreenArt.h"

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "game/shell/DataDirectories.h"

namespace {

struct NamedFolder {
    explicit NamedFolder(const char* folderName) : name(folderName) {}

    const char* name;
    bool named = false;
    zFileSpec folder;

    // A folder found by searching does not set named, so the search runs again at each call until
    // Set is used. The reference returned is to the member itself, whose content changes with the
    // next Get that searches, Set or Forget.
    const zFileSpec& Get()
    {
        if (!named) {
            // Not named yet: where the start-up finds it, beside the program or on the disc.
            folder.Assign(zFileSpec());
            // The search may try places where the folder is absent; reporting is off meanwhile and
            // then put back to what it was.
            const bool reporting = folder.SetReporting(false);
            zString text;
            text.AssignText(name);
            ResolveDataDirectory(folder, text);
            folder.SetReporting(reporting);
        }
        return folder;
    }
    void Set(const zFileSpec& spec)
    {
        folder.Assign(spec);
        named = true;
    }
    // Clearing the flag is what brings the search back; emptying the folder alone would make Get
    // return an empty one.
    void Forget()
    {
        folder.Assign(zFileSpec());
        named = false;
    }
};

// Made at their first use, after the file layer is up.
NamedFolder& Art()
{
    static NamedFolder folder("Art");
    return folder;
}

NamedFolder& Briefings()
{
    static NamedFolder folder("Data2");
    return folder;
}

NamedFolder& Movies()
{
    static NamedFolder folder("Movies");
    return folder;
}

}  // namespace

void SetScreenArtFolder(const zFileSpec& folder)
{
    Art().Set(folder);
}

void ForgetScreenArtFolder()
{
    Art().Forget();
    Briefings().Forget();
    Movies().Forget();
}

const zFileSpec& ScreenArtFolder()
{
    return Art().Get();
}

void SetBriefingFolder(const zFileSpec& folder)
{
    Briefings().Set(folder);
}

const zFileSpec& BriefingFolder()
{
    return Briefings().Get();
}

void SetMovieFolder(const zFileSpec& folder)
{
    Movies().Set(folder);
}

const zFileSpec& MovieFolder()
{
    return Movies().Get();
}

void OpenScreenArt(const char* name, std::unique_ptr<zFile>& file, std::unique_ptr<zResourceFile>& resource)
{
    // The file must have its folder and name before the resource file is constructed from it, so
    // the order of these steps matters.
    file.reset(MakeOrThrow<zFile>());
    file->SetFileSpec(ScreenArtFolder());
    zString text;
    text.AssignText(name);
    file->SetName(text, true);
    resource.reset(MakeOrThrow<zResourceFile>(*file));
}
