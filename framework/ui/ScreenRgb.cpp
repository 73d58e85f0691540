#include "framework/ui/ScreenRgb.h"

#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"

std::vector<uint8_t> ScreenRgb(int& width, int& height)
{
    const GdiBitmap& screen = WsComposeScreen();
    const GdiSystemPalette& palette = GdiSystemPalette::Get();
    width = screen.Width();
    height = screen.Height();
    std::vector<uint8_t> rgb;
    rgb.reserve(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = screen.Row(y);
        for (int x = 0; x < width; ++x) {
            const GdiRgb c = palette.Entry(row[x]);
            rgb.insert(rgb.end(), {c.r, c.g, c.b});
        }
    }
    return rgb;
}
