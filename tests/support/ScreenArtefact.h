#pragma once
// The window system's screen kept as a test artefact (for tests that link the window system and its drawing).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/ws/WsApi.h"
#include "tests/support/Artefacts.h"
#include "tests/support/PngDump.h"

// Keeps the screen as it is composed now, in the colours it shows (each window through its own palette), as the
// artefact of the name; answers the file's path ("" when not written).
inline std::string saveScreenArtefact(const std::string& name)
{
    const std::vector<uint32_t>& colors = WsComposeScreenColors();
    std::vector<uint8_t> rgb(colors.size() * 3);
    uint8_t* out = rgb.data();
    for (uint32_t c : colors) {
        out[0] = uint8_t(c >> 16);
        out[1] = uint8_t(c >> 8);
        out[2] = uint8_t(c);
        out += 3;
    }
    return SaveRgbTestArtefact(name, WsScreenWidth(), WsScreenHeight(), rgb);
}
