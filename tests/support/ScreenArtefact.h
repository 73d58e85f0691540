#pragma once
// The window system's screen kept as a test artefact (for tests that link the window system and its drawing).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"
#include "tests/support/Artefacts.h"

// Keeps the screen as it is composed now, in the system palette's colours, as the artefact of the name; answers
// the file's path ("" when not written).
inline std::string saveScreenArtefact(const std::string& name)
{
    const GdiBitmap& screen = WsComposeScreen();
    std::vector<uint8_t> rgb(768);
    for (int i = 0; i < 256; ++i) {
        const GdiRgb c = GdiSystemPalette::Get().Entry(i);
        rgb[size_t(3 * i)] = c.r;
        rgb[size_t(3 * i + 1)] = c.g;
        rgb[size_t(3 * i + 2)] = c.b;
    }
    return SaveTestArtefact(name, {screen.Width(), screen.Height(), screen.Row(0), screen.RowStep(), rgb.data()});
}
