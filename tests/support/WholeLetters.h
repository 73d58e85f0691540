#pragma once
// Whole letters in the small texts: where the screen shows a word in the 9-pixel font, it shows every pixel of it
// as the font draws it, the rows of its descenders below the line included. The word is found where the screen
// holds its ink exactly down to the baseline; then the rows below are checked. The windows' lines are a row
// shorter than the font, and frames that ended there clipped the lowest row of a "g", "j", "p" or "y" away (a "g"
// read as a "q").
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/ws/WsApi.h"

// `area` is in screen coordinates; `weight` 400 plain, 700 bold; `ink` the text's colour (as near as the screen's
// palette comes to it).
inline void expectWholeWord(const GdiRect& area, const std::string& word, int weight, const GdiRgb& ink)
{
    SCOPED_TRACE(word);
    GdiFontRequest request;
    request.height = -9;
    request.weight = weight;
    const std::unique_ptr<GdiFont> font = GdiFont::Create(request);
    ASSERT_TRUE(font);
    const int ascent = font->Metrics().ascent;
    std::vector<std::pair<int, int>> pixels;   // (x, y) from the top-left of the word's line
    int width = 0, height = 0, pen = 0;
    uint8_t previous = 0;
    for (unsigned char c : word) {
        const GdiGlyph& g = font->Glyph(c);
        for (int y = 0; y < g.height; ++y)
            for (int x = 0; x < g.width; ++x)
                if (g.mask[size_t(y * g.width + x)] != 0) {
                    pixels.emplace_back(pen + g.left + x, ascent - g.top + y);
                    width = std::max(width, pen + g.left + x + 1);
                    height = std::max(height, ascent - g.top + y + 1);
                }
        pen += font->CharWidthAfter(previous, c);
        previous = c;
    }
    ASSERT_GT(height, ascent + 1) << "a descender reaches two rows below the line";

    auto inked = [&](int x, int y) {
        const GdiRgb c = WsScreenPixelColor(x, y);
        return std::max({std::abs(c.r - ink.r), std::abs(c.g - ink.g), std::abs(c.b - ink.b)}) <= 40;
    };
    int foundX = -1, foundY = -1;
    for (int top = area.top; top + height <= area.bottom && foundX < 0; ++top)
        for (int left = area.left; left + width <= area.right && foundX < 0; ++left) {
            bool same = true;
            for (int y = 0; y < ascent && same; ++y)
                for (int x = 0; x < width && same; ++x) {
                    const bool want = std::find(pixels.begin(), pixels.end(), std::make_pair(x, y)) != pixels.end();
                    same = inked(left + x, top + y) == want;
                }
            if (same) {
                foundX = left;
                foundY = top;
            }
        }
    ASSERT_GE(foundX, 0) << "not found on the screen";
    for (const auto& [x, y] : pixels) {
        if (y < ascent) continue;
        EXPECT_TRUE(inked(foundX + x, foundY + y)) << "descender pixel " << x << "," << y;
    }
}
