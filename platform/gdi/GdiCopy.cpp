// Copies between contexts (GdiCopy, declared in GdiContext.h).
#include "platform/gdi/GdiContext.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <vector>

namespace {
using IndexMap = std::array<uint8_t, 256>;

// The last translation between two memory tables, kept because the same pair is copied frame after frame.
struct MemoryMapCache {
    bool valid = false;
    GdiColorTable from, to;
    IndexMap map{};
};

// Builds the index map from src's stored colours to dst; returns true when it is the identity.
bool buildMap(const GdiContext& dst, const GdiColorTable& from, IndexMap& map) {
    const GdiColorTable& to = dst.StoredColors();
    bool identity = true;
    for (int i = 0; i < 256; ++i) {
        map[i] = to[i] == from[i] ? uint8_t(i) : dst.Resolve(GdiColor::PaletteRgb(from[i]));
        identity = identity && map[i] == i;
    }
    return identity;
}
}  // namespace

bool GdiCopy(GdiContext& dst, int dx, int dy, int width, int height, const GdiContext& src, int sx, int sy,
             const GdiCopyOptions& options) {
    GdiBitmap* to = dst.Store();
    const GdiBitmap* from = src.Store();
    if (!to || !from) return false;

    int64_t w = width, h = height;
    int64_t dl = dx, dt = dy, sl = sx, st = sy;
    if (w < 0) { dl += w; sl += w; w = -w; }
    if (h < 0) { dt += h; st += h; h = -h; }
    if (w == 0 || h == 0) return true;

    // Both areas in store coordinates; the shift maps a destination store point to its source store point.
    const int64_t dsl = dst.StoreX(dl), dst_ = dst.StoreY(dt);
    const int64_t ssl = src.StoreX(sl), sst = src.StoreY(st);
    const int64_t shiftX = ssl - dsl, shiftY = sst - dst_;
    const GdiRect srcArea = from->Bounds().Intersect(src.TargetVisible());
    GdiRect area(clampToInt32(dsl), clampToInt32(dst_), clampToInt32(dsl + w), clampToInt32(dst_ + h));
    area = area.Intersect(dst.DeviceClip());
    area = area.Intersect(GdiRect(clampToInt32(srcArea.left - shiftX), clampToInt32(srcArea.top - shiftY),
                                  clampToInt32(srcArea.right - shiftX), clampToInt32(srcArea.bottom - shiftY)));
    if (area.IsEmpty()) return true;

    // Translation.
    IndexMap map{};
    bool identity;
    const GdiColorTable& fromColors = src.StoredColors();
    if (fromColors == dst.StoredColors()) {
        identity = true;
    } else if (!dst.IsPaletteDevice()) {
        static thread_local MemoryMapCache cache;
        if (!cache.valid || !(cache.from == fromColors) || !(cache.to == dst.StoredColors())) {
            buildMap(dst, fromColors, cache.map);
            cache.from = fromColors;
            cache.to = dst.StoredColors();
            cache.valid = true;
        }
        map = cache.map;
        identity = false;
    } else {
        identity = buildMap(dst, fromColors, map);
    }

    const int rows = area.bottom - area.top;
    const size_t cols = size_t(area.right - area.left);
    const int srcX = int(area.left + shiftX), srcTop = int(area.top + shiftY);

    // A copy inside one store that overlaps itself reads from a snapshot of the source.
    std::vector<uint8_t> snapshot;
    const bool overlapping = to == from && !GdiRect(area).Intersect(area.Offset(int32_t(shiftX), int32_t(shiftY))).IsEmpty();
    if (overlapping) {
        snapshot.resize(cols * size_t(rows));
        for (int r = 0; r < rows; ++r) std::memcpy(&snapshot[size_t(r) * cols], from->Row(srcTop + r) + srcX, cols);
    }
    auto sourceRow = [&](int r) -> const uint8_t* {
        return overlapping ? &snapshot[size_t(r) * cols] : from->Row(srcTop + r) + srcX;
    };

    for (int r = 0; r < rows; ++r) {
        const uint8_t* s = sourceRow(r);
        uint8_t* d = to->Row(area.top + r) + area.left;
        if (options.skipKey) {
            const uint8_t key = options.key;
            if (identity) {
                for (size_t c = 0; c < cols; ++c) if (s[c] != key) d[c] = s[c];
            } else {
                for (size_t c = 0; c < cols; ++c) if (s[c] != key) d[c] = map[s[c]];
            }
        } else if (identity) {
            std::memcpy(d, s, cols);
        } else {
            for (size_t c = 0; c < cols; ++c) d[c] = map[s[c]];
        }
    }
    dst.Notify(area);
    return true;
}
