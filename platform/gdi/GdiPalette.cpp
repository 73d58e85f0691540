/*
 * Stores a bounded run of colours with flags and finds which entry, or which system palette entry,
 * stands for a colour. Writing entries drops the realised state, and from then on SystemIndex
 * matches against the current system colours on every call. GdiSystemPalette::Realize ends that by
 * filling the index table directly.
 */
#include "platform/gdi/GdiPalette.h"

#include "platform/gdi/GdiSystemPalette.h"

#include <atomic>

namespace {
std::atomic<int> livePalettes{0};
}

GdiPalette::GdiPalette(int count) : mCount(count < 1 ? 1 : count > kMaxEntries ? kMaxEntries : count) {
    ++livePalettes;
}

GdiPalette::GdiPalette(const GdiPaletteEntry* entries, int count) : GdiPalette(count) {
    // The uncut count is passed on and SetEntries cuts it again: 300 copies 256 entries, while 0
    // copies none and leaves one black entry.
    SetEntries(0, count, entries);
}

GdiPalette::~GdiPalette() { --livePalettes; }

int GdiPalette::LiveCount() { return livePalettes.load(); }

int GdiPalette::GetEntries(int first, int count, GdiPaletteEntry* out) const {
    if (!out || first < 0 || first >= mCount || count <= 0) return 0;
    // Subtracting first, already known to be in range, avoids the overflow that first + count
    // could cause.
    if (count > mCount - first) count = mCount - first;
    for (int i = 0; i < count; ++i) out[i] = mEntries[first + i];
    return count;
}

int GdiPalette::SetEntries(int first, int count, const GdiPaletteEntry* in) {
    if (!in || first < 0 || first >= mCount || count <= 0) return 0;
    if (count > mCount - first) count = mCount - first;
    for (int i = 0; i < count; ++i) mEntries[first + i] = in[i];
    mRealized = false;
    return count;
}

GdiColorTable GdiPalette::Table() const {
    GdiColorTable t;
    for (int i = 0; i < mCount; ++i) t[i] = mEntries[i].rgb;
    return t;
}

uint8_t GdiPalette::Nearest(GdiRgb c) const {
    int best = 0, bestDistance = 1 << 30;
    for (int i = 0; i < mCount; ++i) {
        const int d = GdiColorDistance(mEntries[i].rgb, c);
        // The strict comparison keeps the lowest index among equally near entries.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return uint8_t(best);
}

uint8_t GdiPalette::SystemIndex(int i) const {
    if (i < 0 || i >= mCount) i = 0;
    if (mRealized) return mSystemIndex[i];
    return GdiSystemPalette::Get().Colors().Nearest(mEntries[i].rgb);
}
