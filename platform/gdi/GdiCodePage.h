#pragma once
// The system's 8-bit character set: text is single bytes in the Western Windows code page (1252). Bytes below
// 0x80 are ASCII; 0xA0-0xFF are U+00A0-U+00FF; 0x80-0x9F hold typographic characters (euro sign, quotes, dashes,
// a few letters). The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// code of the same value, for which fonts have no glyph.
#include <cstdint>

// The Unicode code point of byte c.
uint32_t GdiCodePageToUnicode(uint8_t c);
