#pragma once
// 256-entry colour tables, nearest-colour matching and the 20 static colours of the palette device.
#include "platform/gdi/GdiTypes.h"

#include <array>
#include <cstdint>

// Nearest-colour rule used everywhere in this layer: the entry with the smallest squared distance
// (dr² + dg² + db²); among equally near entries the lowest index wins. An exact hit is always found.
class GdiColorTable {
public:
    static constexpr int kSize = 256;

    GdiColorTable() = default;                 // all black
    explicit GdiColorTable(const GdiRgb* colors, int count = kSize);

    GdiRgb& operator[](int i) { return mColors[uint8_t(i)]; }
    const GdiRgb& operator[](int i) const { return mColors[uint8_t(i)]; }
    const GdiRgb* Data() const { return mColors.data(); }
    bool operator==(const GdiColorTable& o) const;

    // Entries [first, first + count) from colors; the range is cut to the table. Returns the number written.
    int Set(int first, int count, const GdiRgb* colors);

    uint8_t Nearest(GdiRgb c) const { return Nearest(c, 0, kSize); }
    // The same rule restricted to the entries [first, end).
    uint8_t Nearest(GdiRgb c, int first, int end) const;

    // A table with the static colours at 0-9 and 246-255 and the grey ramp (i, i, i) at 10-245.
    static GdiColorTable StaticWithGreyRamp();

private:
    std::array<GdiRgb, kSize> mColors{};
};

// Squared distance of two colours.
inline int GdiColorDistance(GdiRgb a, GdiRgb b) {
    const int dr = int(a.r) - b.r, dg = int(a.g) - b.g, db = int(a.b) - b.b;
    return dr * dr + dg * dg + db * db;
}

// The 20 static colours in palette order; entry k lives at palette index GdiStaticIndex(k):
// k 0-9 -> 0-9, k 10-19 -> 246-255.
inline constexpr int kGdiStaticCount = 20;
inline constexpr int kGdiFirstFree = 10;   // first palette entry a palette may set under static colours
inline constexpr int kGdiLastFree = 245;   // last such entry
extern const GdiRgb kGdiStaticColors[kGdiStaticCount];
constexpr int GdiStaticIndex(int k) { return k < 10 ? k : 236 + k; }
constexpr bool GdiIsStaticIndex(int i) { return i < kGdiFirstFree || i > kGdiLastFree; }
