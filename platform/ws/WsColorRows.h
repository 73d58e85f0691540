#pragma once
// Turning rows of 8-bit screen indices into the 32-bit colours they show as (0x00RRGGBB), through a table made
// once for each palette when it changes, never per pixel.
#include "platform/gdi/GdiColorTable.h"

#include <cstddef>
#include <cstdint>

class WsColorRows {
public:
    explicit WsColorRows(const GdiColorTable& colors);

    // n indices from `from` to n colours at `to`.
    void Convert(const uint8_t* from, uint32_t* to, size_t n) const;
    uint32_t Packed(uint8_t index) const { return mPacked[index]; }

private:
    alignas(64) uint32_t mPacked[256];
    // The same colours as three planes of bytes (blue, green, red), for converters that look up bytes.
    alignas(64) uint8_t mPlanes[3][256];
};
