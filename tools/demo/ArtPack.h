// One resource file of demo art being put together: pictures by name, each
// run-length encoded against the shared palette, whose colour chunk the file
// carries too. Picture ids follow the system's name-to-id rule; a name whose id
// another name already holds is refused, and so is the whole file.
#pragma once

#include "framework/base/ResourceFileWriter.h"
#include "framework/graphics/PictureNames.h"
#include "tools/demo/ArtCanvas.h"

#include <set>
#include <string>

class zColor;

class ArtPack {
public:
    ArtPack();

    // Adds a picture. With `transparent` set, index 0 becomes skip runs.
    // False (the reason kept for Error) on an id collision or a bad size.
    bool Add(const std::string& name, const ArtCanvas& picture, bool transparent);
    // Adds a picture drawn in the shared palette's entries under a palette of its own (`colours`, 256, added to the
    // file once under `paletteId`): each pixel takes the entry of `colours` at 10-245 that holds its colour exactly
    // (a static colour keeps its entry).
    // False when a colour of the picture is not there.
    bool AddWithPalette(const std::string& name, const ArtCanvas& picture, bool transparent, uint32_t paletteId,
                        const zColor* colours);
    // Adds a picture under an id of its own (the combat pictures' four-character codes keep their case, which
    // the name rule would lower). `label` names it in errors.
    bool AddById(uint32_t id, const std::string& label, const ArtCanvas& picture, bool transparent);
    // Refuses the file for a reason found while drawing its pictures; false.
    bool Fail(const std::string& why);
    // Writes the file through a temporary file beside it.
    bool Write(const std::string& path);

    size_t Count() const { return mNames.Count() + mIds.size(); }
    const std::string& Error() const { return mError; }

private:
    bool Encode(uint32_t id, const std::string& label, const ArtCanvas& picture, bool transparent,
                uint32_t paletteId);

    ResourceFileWriter mWriter;
    PictureIdTable mNames;
    std::set<uint32_t> mIds;
    std::set<uint32_t> mPalettes;   // palette chunks added besides the shared one
    std::string mError;
};
