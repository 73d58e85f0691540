/*
 * Collects encoded pictures and palette chunks in a ResourceFileWriter and writes them out as one
 * resource file. Each way of adding a picture settles its id, by name through mNames or directly
 * through mIds, and ends in Encode, which compresses the pixels and hands the chunk to the writer.
 * The first failure stays in mError, and from then on adding and writing are refused, so a caller
 * may check once at the end and still get the first reason.
 */
#include "tools/demo/ArtPack.h"

#include "framework/base/ResourceTypes.h"
#include "framework/graphics/RLEWriter.h"
#include "tools/demo/ArtPalette.h"

#include <cstring>
#include <string>

ArtPack::ArtPack()
{
    // A constructor has no result to return, so a failure here waits in mError and makes the first
    // Add or Write return false.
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
    // mNames holds the ids made from names; those taken through AddById are in mIds and need this
    // second check.
    if (mIds.count(id) != 0) {
        mError = "picture \"" + name + "\": id taken";
        return false;
    }
    return Encode(id, name, picture, transparent, kArtPaletteId);
}

bool ArtPack::AddWithPalette(const std::string& name, const ArtCanvas& picture, bool transparent, uint32_t paletteId,
                             const zColor* colours)
{
    if (!mError.empty())
        return false;
    if (paletteId == kArtPaletteId)
        return Fail("picture \"" + name + "\": its own palette takes the shared palette's id");
    // Each shared entry the picture uses, to the entry of its own palette with the same colour.
    const zColor* shared = artPaletteColors();
    uint8_t to[256] = {};
    bool used[256] = {};
    for (int32_t i = 0; i < picture.Width() * picture.Height(); ++i)
        used[picture.Pixels()[i]] = true;
    for (int from = 0; from < 256; ++from) {
        // Index 0 of a transparent picture stays mapped to 0, the index Encode passes on as
        // transparent, so it needs no colour in the new palette.
        if (!used[from] || (transparent && from == 0))
            continue;
        // The static colours stand at the same places in every palette.
        int found = from < 10 || from > 245 ? from : -1;
        for (int k = 10; k <= 245 && found < 0; ++k)
            if (colours[k].GetRed() == shared[from].GetRed() && colours[k].GetGreen() == shared[from].GetGreen() &&
                colours[k].GetBlue() == shared[from].GetBlue())
                found = k;
        if (found < 0)
            return Fail("picture \"" + name + "\": colour of entry " + std::to_string(from) + " not in its palette");
        to[from] = uint8_t(found);
    }
    // Pictures with the same paletteId share the chunk stored by the first one. Later calls must
    // pass the same colours, because their pixels are mapped by the array given, not by the stored
    // chunk.
    if (mPalettes.insert(paletteId).second) {
        std::string why;
        if (!mWriter.AddChunk(kResourceCPal, paletteId, BuildPaletteChunk(paletteId, colours), &why))
            return Fail("palette of \"" + name + "\": " + why);
    }
    ArtCanvas mapped(picture.Width(), picture.Height());
    for (int32_t y = 0; y < picture.Height(); ++y)
        for (int32_t x = 0; x < picture.Width(); ++x)
            mapped.Plot(x, y, to[picture.At(x, y)]);
    uint32_t id = 0;
    std::string why;
    if (!mNames.Add(name.c_str(), &id, &why) || mIds.count(id) != 0)
        return Fail(why.empty() ? "picture \"" + name + "\": id taken" : why);
    return Encode(id, name, mapped, transparent, paletteId);
}

bool ArtPack::AddById(uint32_t id, const std::string& label, const ArtCanvas& picture, bool transparent)
{
    if (!mError.empty())
        return false;
    if (!mIds.insert(id).second || !mNames.NameOf(id).empty()) {
        mError = "picture \"" + label + "\": id taken";
        return false;
    }
    return Encode(id, label, picture, transparent, kArtPaletteId);
}

bool ArtPack::Encode(uint32_t id, const std::string& name, const ArtCanvas& picture, bool transparent,
                     uint32_t paletteId)
{
    std::string why;
    std::vector<uint8_t> data;
    // With -1 no index is transparent and index 0 is a colour like the others. A failed encoding
    // ends the condition before AddChunk, so no chunk is added for it.
    if (!EncodeRLEImage(picture.Pixels(), picture.Width(), picture.Height(), picture.Width(), transparent ? 0 : -1,
                        id, paletteId, data, &why) ||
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
