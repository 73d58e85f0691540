#pragma once
// Helpers of the text tests: a bitmap with a context and a font, and where ink landed.
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

constexpr uint8_t kPaper = 100;   // the bitmap's fill
constexpr uint8_t kInk = 12;      // text colour index
constexpr uint8_t kCell = 200;    // back colour index

inline GdiFontRequest TextRequest(int size, bool bold = false) {
    GdiFontRequest r;
    r.height = -size;
    r.weight = bold ? 700 : 500;
    r.face = "Arial";
    return r;
}

// A bitmap filled with kPaper, a memory context over it with text colour kInk and back colour kCell, and a font.
struct TextCanvas {
    TextCanvas(int width, int height, int size, bool bold = false, GdiBackMode mode = GdiBackMode::Transparent)
        : bm(MakeBitmap(width, -height, kPaper)), dc(bm.get()), font(GdiFont::Create(TextRequest(size, bold))) {
        dc.SelectFont(font.get());
        dc.SetTextColor(GdiColor::Index(kInk));
        dc.SetBackColor(GdiColor::Index(kCell));
        dc.SetBackMode(mode);
    }
    bool Draw(const std::string& text, GdiRect r, uint32_t format, int* height = nullptr) {
        return GdiDrawText(dc, text.c_str(), int(text.size()), r, format, height);
    }
    // Lays out without drawing: r's right and bottom are set to hold the text.
    bool Measure(const std::string& text, GdiRect& r, uint32_t format) {
        return GdiDrawText(dc, text.c_str(), int(text.size()), r, format | kGdiTextCalcRect);
    }
    int Width(const std::string& text) const { return int(font->TextWidth(text.data(), text.size())); }
    int LineHeight() const { return font->Metrics().height; }

    std::unique_ptr<GdiBitmap> bm;
    GdiContext dc;
    std::unique_ptr<GdiFont> font;
};

// The bounding box of the pixels of one index (empty when there are none).
inline GdiRect BoxOf(const GdiBitmap& bm, uint8_t index, GdiRect area = {0, 0, 1 << 20, 1 << 20}) {
    area = area.Intersect(bm.Bounds());
    GdiRect box{};
    bool any = false;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) {
            if (bm.Pixel(x, y) != index) continue;
            if (!any) box = {x, y, x + 1, y + 1};
            box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1), std::max(box.bottom, y + 1)};
            any = true;
        }
    return box;
}

inline int CountOf(const GdiBitmap& bm, uint8_t index, GdiRect area = {0, 0, 1 << 20, 1 << 20}) {
    area = area.Intersect(bm.Bounds());
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += bm.Pixel(x, y) == index;
    return n;
}

// Writes the bitmap for a person when the test has failed so far.
inline void DumpIfFailed(const GdiBitmap& bm, const std::string& name) {
    if (!::testing::Test::HasFailure()) return;
    BitmapPicture p(bm);
    WritePng(PngDumpFolder() + "/" + name + ".png", p.image);
    ADD_FAILURE() << "picture written to " << PngDumpFolder() << "/" << name << ".png";
}
