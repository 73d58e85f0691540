// Text laid out and drawn as the windows draw texts that come from data files: the first bytes choose the font
// size and style, the layout flags and the frame; the rest is the text. Whatever the text: nothing is drawn
// outside the frame (unless the flags say not to clip), measuring draws nothing, the height laid out is whole lines
// of the font, one line at most when the text is a single line, and a line measured is the font's height.
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"

namespace {

const GdiFont* fontFor(uint8_t choice)
{
    static std::map<uint8_t, std::unique_ptr<GdiFont>> fonts;
    static const int sizes[] = {9, 10, 14, 24, 36, 1, 200, 0};
    const uint8_t key = choice & 0x3F;
    auto& slot = fonts[key];
    if (!slot) {
        GdiFontRequest r;
        r.height = -sizes[key & 7];
        r.weight = (key & 8) ? 700 : 500;
        r.italic = key & 16;
        r.underline = key & 32;
        r.strikeOut = key & 32;
        slot = GdiFont::Create(r);
    }
    return slot.get();
}

int16_t read16(const uint8_t* p) { return int16_t(p[0] | (p[1] << 8)); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 12) return 0;
    static std::unique_ptr<GdiBitmap> bitmap = GdiBitmap::Create(64, -48);
    GdiContext dc(bitmap.get());
    dc.SelectFont(fontFor(data[0]));
    dc.SetBackMode(data[1] & 1 ? GdiBackMode::Opaque : GdiBackMode::Transparent);
    dc.SetTextColor(GdiColor::Index(uint8_t(data[1] | 1)));
    const uint32_t format = data[2] | (uint32_t(data[3]) << 8);
    GdiRect rect(read16(data + 4) * ((data[3] & 0x80) ? 65536 : 1), read16(data + 6), read16(data + 8), read16(data + 10));
    const std::string text(reinterpret_cast<const char*>(data + 12), size - 12);
    // The bitmap filled with an index no text colour of the input can be, so every pixel drawn shows.
    bitmap->Fill(0);
    int height = -1;
    GdiRect laidOut = rect;
    const bool drawn = GdiDrawText(dc, text.c_str(), int(text.size()), laidOut, format, &height);
    GdiTextMetrics metrics;
    if (drawn && GdiGetTextMetrics(dc, metrics)) {
        if (height < 0) std::abort();
        if (metrics.height > 0 && height % metrics.height != 0) std::abort();
        if ((format & kGdiTextSingleLine) != 0 && height > metrics.height) std::abort();
        if (text.empty() && height != 0) std::abort();
    }
    const bool clipped = (format & kGdiTextNoClip) == 0;
    const bool measuring = (format & kGdiTextCalcRect) != 0;
    if (measuring && (laidOut.left != rect.left || laidOut.top != rect.top)) std::abort();
    for (int y = 0; y < bitmap->Height(); ++y) {
        for (int x = 0; x < bitmap->Width(); ++x) {
            if (bitmap->Pixel(x, y) == 0) continue;
            const bool inFrame = x >= rect.left && x < rect.right && y >= rect.top && y < rect.bottom;
            if (measuring || (clipped && !inFrame)) std::abort();
        }
    }
    GdiPoint extent;
    if (GdiTextExtent(dc, text.c_str(), -1, extent) && GdiGetTextMetrics(dc, metrics)) {
        if (extent.x < 0 || extent.y != metrics.height) std::abort();
    }
    return 0;
}
