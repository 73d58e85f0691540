/*
 * Owns the single colour table that logical palettes compete for. Realize is the core: it gives
 * each palette entry a slot in passes of falling priority, writes colours into the table and
 * records the chosen slots in the palette. Changes to the table raise the generation, which lets
 * holders of derived data notice them.
 */
#include "platform/gdi/GdiSystemPalette.h"

#include <array>

GdiSystemPalette& GdiSystemPalette::Get() {
    static GdiSystemPalette instance;
    return instance;
}

GdiSystemPalette::GdiSystemPalette() { Reset(); }

void GdiSystemPalette::Reset() {
    mColors = GdiColorTable();
    for (int k = 0; k < kGdiStaticCount; ++k) mColors[GdiStaticIndex(k)] = kGdiStaticColors[k];
    mStatic = true;
    ++mGeneration;
}

int GdiSystemPalette::GetEntries(int first, int count, GdiRgb* out) const {
    if (!out || first < 0 || first >= GdiColorTable::kSize || count <= 0) return 0;
    if (count > GdiColorTable::kSize - first) count = GdiColorTable::kSize - first;
    for (int i = 0; i < count; ++i) out[i] = mColors[first + i];
    return count;
}

void GdiSystemPalette::SetUsesStaticColors(bool on) {
    if (on == mStatic) return;
    mStatic = on;
    if (on) {
        // Only the static indices are rewritten; colours realised into the other entries stay as
        // they are.
        for (int k = 0; k < kGdiStaticCount; ++k) mColors[GdiStaticIndex(k)] = kGdiStaticColors[k];
    } else {
        mColors[0] = GdiRgb(0, 0, 0);
        mColors[255] = GdiRgb(255, 255, 255);
    }
    ++mGeneration;
}

void GdiSystemPalette::ClearFree() {
    for (int i = FirstFree(); i <= LastFree(); ++i) mColors[i] = GdiRgb();
    ++mGeneration;
}

int GdiSystemPalette::Realize(GdiPalette& palette, bool foreground) {
    const int count = palette.mCount;
    if (!foreground) {
        for (int i = 0; i < count; ++i) palette.mSystemIndex[i] = mColors.Nearest(palette.mEntries[i].rgb);
        palette.mRealized = true;
        return 0;
    }

    // With static colours in use the free range is 10 to 245, so 256 flagged entries give 236 a
    // slot of their own index and leave 20 to be matched by colour.
    const int first = FirstFree(), last = LastFree();
    std::array<bool, GdiColorTable::kSize> taken{};
    std::array<bool, GdiColorTable::kSize> mapped{};
    int changed = 0;
    auto place = [&](int entry, int slot) {
        const GdiRgb c = palette.mEntries[entry].rgb;
        // Only real colour differences are counted, but the slot is marked taken either way so
        // that no later entry can overwrite it.
        if (!(mColors[slot] == c)) {
            mColors[slot] = c;
            ++changed;
        }
        taken[slot] = true;
        palette.mSystemIndex[entry] = uint8_t(slot);
        mapped[entry] = true;
    };
    // The cursor only moves forward. That is enough because a taken slot is never released during
    // a realisation.
    int nextFree = first;
    auto firstUntaken = [&]() -> int {
        while (nextFree <= last && taken[nextFree]) ++nextFree;
        return nextFree <= last ? nextFree : -1;
    };

    // First, no-collapse entries that keep the system entry of their own index.
    for (int i = 0; i < count; ++i) {
        if (!(palette.mEntries[i].flags & GdiPaletteEntry::kNoCollapse)) continue;
        if (i >= first && i <= last && !taken[i]) place(i, i);
    }
    for (int i = 0; i < count; ++i) {
        if (mapped[i] || !(palette.mEntries[i].flags & GdiPaletteEntry::kNoCollapse)) continue;
        const int slot = firstUntaken();
        if (slot >= 0) place(i, slot);
    }
    // Then entries that may share an equal colour already there, or take a free entry.
    for (int i = 0; i < count; ++i) {
        if (mapped[i]) continue;
        const GdiRgb c = palette.mEntries[i].rgb;
        const uint8_t near = mColors.Nearest(c);
        if (mColors[near] == c) {
            taken[near] = true;   // a free entry shared this way must not be overwritten by a later entry
            palette.mSystemIndex[i] = near;
            mapped[i] = true;
            continue;
        }
        // An entry keeps its own index where possible. When no free slot is left, firstUntaken
        // gives -1 and the entry waits for the last pass.
        int slot = (i >= first && i <= last && !taken[i]) ? i : firstUntaken();
        if (slot >= 0) place(i, slot);
    }
    // Last, entries left without a free system entry: the nearest colour.
    for (int i = 0; i < count; ++i) {
        // This runs after all placements, so the match is made against the final table and may
        // pick a colour this palette has just set.
        if (!mapped[i]) palette.mSystemIndex[i] = mColors.Nearest(palette.mEntries[i].rgb);
    }
    palette.mRealized = true;
    if (changed) ++mGeneration;
    return changed;
}
