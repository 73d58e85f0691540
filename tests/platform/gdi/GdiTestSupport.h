#pragma once
// Helpers of the drawing tests: pictures of bitmaps for MatchesPicture, a fake window target.
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/gdi/GdiTarget.h"
#include "platform/gdi/GdiTypes.h"
#include "tests/support/PngDump.h"

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

// The fill of the drawing tests' bitmaps, and the red they draw with (the static colours' red).
inline constexpr uint8_t kBack = 100;
inline constexpr uint8_t kRedIndex = 249;
inline const GdiColor kRedColor = GdiColor::PaletteRgb(255, 0, 0);

// A bitmap seen as an IndexedImage (keeps its own copy of the colours).
struct BitmapPicture {
    explicit BitmapPicture(const GdiBitmap& bm, const GdiColorTable* colors = nullptr) {
        const GdiColorTable& t = colors ? *colors : bm.Colors();
        for (int i = 0; i < 256; ++i) {
            rgb[3 * i] = t[i].r;
            rgb[3 * i + 1] = t[i].g;
            rgb[3 * i + 2] = t[i].b;
        }
        image.width = bm.Width();
        image.height = bm.Height();
        image.top = bm.Height() ? bm.Row(0) : nullptr;
        image.step = bm.RowStep();
        image.rgb = rgb.data();
    }
    std::array<uint8_t, 768> rgb{};
    IndexedImage image;
};

inline ::testing::AssertionResult BitmapMatches(const GdiBitmap& bm, const std::vector<std::string>& rows,
                                                const std::map<char, int>& legend, const std::string& name,
                                                int x0 = 0, int y0 = 0) {
    BitmapPicture p(bm);
    return MatchesPicture(p.image, x0, y0, rows, legend, name);
}

// The colour table most drawing tests use: static colours and a grey ramp.
inline std::unique_ptr<GdiBitmap> MakeBitmap(int width, int signedHeight, uint8_t fill = 0) {
    const GdiColorTable table = GdiColorTable::StaticWithGreyRamp();
    auto bm = GdiBitmap::Create(width, signedHeight, &table);
    if (bm) bm->Fill(fill);
    return bm;
}

// A window-like target: an area of a store that holds system palette indices.
class FakeWindowTarget : public GdiTarget {
public:
    FakeWindowTarget(GdiBitmap* store, GdiPoint origin, GdiRect visible) : mStore(store), mOrigin(origin), mVisible(visible) {}
    GdiBitmap* Store() override { return mStore; }
    GdiPoint Origin() const override { return mOrigin; }
    GdiRect Visible() const override { return mVisible; }
    void Changed(const GdiRect& r) override { changed.push_back(r); }

    std::vector<GdiRect> changed;

private:
    GdiBitmap* mStore;
    GdiPoint mOrigin;
    GdiRect mVisible;
};
