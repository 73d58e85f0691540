#pragma once
// Writers of the sprite chunks (the inverse of zRLEDecoder and zRLEImage::MakePalette): run-length images
// 'RLEi' and colour chunks 'CPal' with their inverse table, in the files' byte order (big-endian), as the data
// that follows the 8-byte chunk header (ResourceFileWriter::AddChunk takes it as it stands).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/zColor.h"

// Encodes a width x height picture of palette indices (row y at pixels + y x stride) as 'RLEi' chunk data:
// image id, colour chunk id, the size fields and the rows. Pixels equal to `transparent` (0-255; -1 for none)
// become skip runs; stretches of three or more equal pixels repeat runs; the rest literal runs. Refused (false,
// reason in error) for sizes outside 0-65535 or a row that would pass 65535 bytes.
bool EncodeRLEImage(const uint8_t* pixels, int32_t width, int32_t height, ptrdiff_t stride, int32_t transparent,
                    uint32_t imageId, uint32_t paletteId, std::vector<uint8_t>& out, std::string* error = nullptr);

// Appends one encoded row (its 2-byte length first) to out; false when it would pass 65535 bytes.
bool EncodeRLERow(const uint8_t* pixels, int32_t width, int32_t transparent, std::vector<uint8_t>& out);

// The inverse table of 256 colours: for every 4-bit red, green and blue (r, g, b), at r x 256 + g x 16 + b, the
// entry nearest to the colour (r x 17, g x 17, b x 17) by squared distance, the lowest index on ties, among the
// entries [firstCandidate, 255]. By default entry 0 is left out: it is the transparent index of the mirrored and
// masked drawing, and a colour shift must not turn an opaque pixel into a hole.
void BuildInverseTable(const zColor colors[256], uint8_t out[4096], int32_t firstCandidate = 1);

// 'CPal' chunk data for 256 colours: id, the count 256, each entry as (index, red, green, blue) with 16-bit
// components (a byte c written as c x 257, so its low byte and its top four bits are those of c), then the
// inverse table. 6172 bytes.
std::vector<uint8_t> BuildPaletteChunk(uint32_t id, const zColor colors[256], int32_t firstCandidate = 1);
