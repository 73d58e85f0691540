/*
 * Unpacks the composed screen's 32-bit colours into bytes, taking the size from its bitmap.
 */
#include "framework/ui/ScreenRgb.h"

#include "platform/ws/WsApi.h"

std::vector<uint8_t> ScreenRgb(int& width, int& height)
{
    const GdiBitmap& screen = WsComposeScreen();
    const std::vector<uint32_t>& colors = WsComposeScreenColors();
    width = screen.Width();
    height = screen.Height();
    std::vector<uint8_t> rgb;
    rgb.reserve(colors.size() * 3);
    // 0x00123456 becomes 0x12, 0x34, 0x56; the top byte is dropped.
    for (uint32_t c : colors) rgb.insert(rgb.end(), {uint8_t(c >> 16), uint8_t(c >> 8), uint8_t(c)});
    return rgb;
}
