#pragma once
// Turning rows of 8-bit screen indices into the 32-bit colours they show as (0x00RRGGBB), through a table made
// once for each palette when it changes, never per pixel.
#include "platform/gdi/GdiColorTable.h"

#include <cstddef>
#include <cstdint>

class WsColorRows {
public:
    // How rows are converted: a table look-up per pixel (every processor), or 64 pixels at a time with byte
    // look-ups in registers (x86-64 with AVX-512 VBMI, found at run time).
    enum class Path { kPlain, kVbmi };

    explicit WsColorRows(const GdiColorTable& colors);

    // n indices from `from` to n colours at `to`, on the path in use.
    void Convert(const uint8_t* from, uint32_t* to, size_t n) const;
    // The same on the given path; a path the processor lacks converts on the plain one.
    void ConvertOn(Path path, const uint8_t* from, uint32_t* to, size_t n) const;
    // The path in use: the fastest the processor has, unless ORRINDEL_PRESENT=plain in the environment at the
    // first conversion forces the table (the path most players' processors take).
    static Path InUse();
    // The value of ORRINDEL_PRESENT in the environment when it names no conversion (anything but "plain"; an empty
    // value counts as none), which InUse passes over; null otherwise.
    static const char* UnknownForcedPath();
    static bool Available(Path path);
    static const char* Name(Path path);
    uint32_t Packed(uint8_t index) const { return mPacked[index]; }

private:
    alignas(64) uint32_t mPacked[256];
    // The same colours as three planes of bytes (blue, green, red), for converters that look up bytes.
    alignas(64) uint8_t mPlanes[3][256];
};
