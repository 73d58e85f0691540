/*
 * Holds the static colours and the table operations: clipped writes, a linear nearest-colour
 * search and the building of the default table.
 */
#include "platform/gdi/GdiColorTable.h"

#include <cstring>

const GdiRgb kGdiStaticColors[kGdiStaticCount] = {
    {0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
    {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
    {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
    {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255},
};

// Entries past count, or the whole table when colors is null, stay black.
GdiColorTable::GdiColorTable(const GdiRgb* colors, int count) { Set(0, count, colors); }

bool GdiColorTable::operator==(const GdiColorTable& o) const {
    return std::memcmp(mColors.data(), o.mColors.data(), sizeof(mColors)) == 0;
}

int GdiColorTable::Set(int first, int count, const GdiRgb* colors) {
    if (!colors || first < 0 || first >= kSize || count <= 0) return 0;
    // Comparing with the room left avoids overflow in first + count. With first 250 and count 10,
    // six entries are written.
    if (count > kSize - first) count = kSize - first;
    for (int i = 0; i < count; ++i) mColors[first + i] = colors[i];
    return count;
}

uint8_t GdiColorTable::Nearest(GdiRgb c, int first, int end) const {
    if (first < 0) first = 0;
    if (end > kSize) end = kSize;
    // An empty range answers index 0.
    int best = first < end ? first : 0;
    // Larger than any possible distance (3 x 255² = 195075), so the first entry examined is always
    // taken; the strict comparison below then keeps the lowest index on ties.
    int bestDistance = 1 << 30;
    for (int i = first; i < end; ++i) {
        const int d = GdiColorDistance(mColors[i], c);
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0) break;
        }
    }
    return uint8_t(best);
}

GdiColorTable GdiColorTable::StaticWithGreyRamp() {
    GdiColorTable t;
    for (int i = 0; i < kSize; ++i) t.mColors[i] = GdiRgb(uint8_t(i), uint8_t(i), uint8_t(i));
    // Runs after the ramp because it overwrites ramp entries at both ends; k = 10 lands on 246.
    for (int k = 0; k < kGdiStaticCount; ++k) t.mColors[GdiStaticIndex(k)] = kGdiStaticColors[k];
    return t;
}
