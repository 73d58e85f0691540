#pragma once
// Logical palettes: up to 256 entries with flags, realised into the system palette (GdiSystemPalette).
#include "platform/gdi/GdiColorTable.h"
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>

struct GdiPaletteEntry {
    GdiRgb rgb{};
    uint8_t flags = 0;

    // The entry takes a system palette entry of its own when realised in the foreground and is never merged
    // with an equal colour already there.
    static constexpr uint8_t kNoCollapse = 0x04;
    constexpr bool operator==(const GdiPaletteEntry&) const = default;
};

class GdiPalette {
public:
    static constexpr int kMaxEntries = 256;

    // count is cut to 1-256; entries start black without flags.
    explicit GdiPalette(int count = kMaxEntries);
    GdiPalette(const GdiPaletteEntry* entries, int count);
    ~GdiPalette();
    GdiPalette(const GdiPalette&) = delete;
    GdiPalette& operator=(const GdiPalette&) = delete;

    int Count() const { return mCount; }
    const GdiPaletteEntry& Entry(int i) const { return mEntries[uint8_t(i)]; }
    // Copies entries [first, first + count), cut to the palette; returns the number copied (0 when out of range).
    int GetEntries(int first, int count, GdiPaletteEntry* out) const;
    int SetEntries(int first, int count, const GdiPaletteEntry* in);

    // The colours as a 256-entry table (entries past Count() black), e.g. for a bitmap's colour table.
    GdiColorTable Table() const;

    // The entry nearest to c (the rule of GdiColorTable).
    uint8_t Nearest(GdiRgb c) const;
    // The system palette index entry i shows as: from the last realisation; before any (or after the entries
    // changed), the nearest colour of the current system palette.
    uint8_t SystemIndex(int i) const;
    bool IsRealized() const { return mRealized; }

    // Palettes alive in the process (for leak checks).
    static int LiveCount();

private:
    friend class GdiSystemPalette;

    int mCount;
    std::array<GdiPaletteEntry, kMaxEntries> mEntries{};
    std::array<uint8_t, kMaxEntries> mSystemIndex{};
    bool mRealized = false;
};
