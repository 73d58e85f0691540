#include "tools/demo/ArtPack.h"

#include "framework/base/ResourceTypes.h"
#include "framework/graphics/RLEWriter.h"
#include "tools/demo/ArtPalette.h"

#include <cstring>

ArtPack::ArtPack()
{
    std::string why;
    if (!mWriter.AddChunk(kResourceCPal, kArtPaletteId, BuildPaletteChunk(kArtPaletteId, artPaletteColors()), &why))
        mError = "palette: " + why;
}

bool ArtPack::Add(const std::string& name, const ArtCanvas& picture, bool transparent)
{
    if (!mError.empty())
        return false;
    uint32_t id = 0;
    std::string why;
    if (!mNames.Add(name.c_str(), &id, &why)) {
        mError = why;
        return false;
    }
    if (mIds.count(id) != 0) {
        mError = "picture \"" + name + "\": id taken";
        return false;
    }
    return Encode(id, name, picture, transparent);
}

bool ArtPack::AddById(uint32_t id, const std::string& label, const ArtCanvas& picture, bool transparent)
{
    if (!mError.empty())
        return false;
    if (!mIds.insert(id).second || !mNames.NameOf(id).empty()) {
        mError = "picture \"" + label + "\": id taken";
        return false;
    }
    return Encode(id, label, picture, transparent);
}

bool ArtPack::Encode(uint32_t id, const std::string& name, const ArtCanvas& picture, bool transparent)
{
    std::string why;
    std::vector<uint8_t> data;
    if (!EncodeRLEImage(picture.Pixels(), picture.Width(), picture.Height(), picture.Width(), transparent ? 0 : -1,
                        id, kArtPaletteId, data, &why) ||
        !mWriter.AddChunk(kResourceRLEi, id, std::move(data), &why)) {
        mError = "picture \"" + name + "\": " + why;
        return false;
    }
    return true;
}

bool ArtPack::Fail(const std::string& why)
{
    if (mError.empty())
        mError = why;
    return false;
}

bool ArtPack::Write(const std::string& path)
{
    if (!mError.empty())
        return false;
    const int rc = mWriter.Write(path);
    if (rc != 0) {
        mError = "cannot write " + path + ": " + std::strerror(rc);
        return false;
    }
    return true;
}
