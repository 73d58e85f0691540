// Text laid out and drawn as the windows draw texts that come from data files: the first bytes choose the font
// size and style, the layout flags and the frame; the rest is the text.
#include <cstdint>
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
    dc.SetTextColor(GdiColor::Index(data[1]));
    const uint32_t format = data[2] | (uint32_t(data[3]) << 8);
    GdiRect rect(read16(data + 4) * ((data[3] & 0x80) ? 65536 : 1), read16(data + 6), read16(data + 8), read16(data + 10));
    const std::string text(reinterpret_cast<const char*>(data + 12), size - 12);
    int height = 0;
    GdiDrawText(dc, text.c_str(), int(text.size()), rect, format, &height);
    GdiPoint extent;
    GdiTextExtent(dc, text.c_str(), -1, extent);
    return 0;
}
