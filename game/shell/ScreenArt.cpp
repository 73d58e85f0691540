#include "game/shell/ScreenArt.h"

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "game/shell/DataDirectories.h"

namespace {

bool sNamed = false;

zFileSpec& Folder()
{
    static zFileSpec folder;
    return folder;
}

}  // namespace

void SetScreenArtFolder(const zFileSpec& folder)
{
    Folder().Assign(folder);
    sNamed = true;
}

void ForgetScreenArtFolder()
{
    Folder().Assign(zFileSpec());
    sNamed = false;
}

const zFileSpec& ScreenArtFolder()
{
    if (!sNamed) {
        // Not named yet: the Art folder where the start-up finds it, beside the program or on the disc.
        zFileSpec& folder = Folder();
        folder.Assign(zFileSpec());
        const bool reporting = folder.SetReporting(false);
        ResolveDataDirectory(folder, zString("Art"));
        folder.SetReporting(reporting);
    }
    return Folder();
}

void OpenScreenArt(const char* name, std::unique_ptr<zFile>& file, std::unique_ptr<zResourceFile>& resource)
{
    file = std::make_unique<zFile>();
    file->SetFileSpec(ScreenArtFolder());
    zString text;
    text.AssignText(name);
    file->SetName(text, true);
    resource = std::make_unique<zResourceFile>(*file);
}
