#pragma once
// The system's 8-bit character set: text is single bytes in the Western Windows code page (1252). Bytes below
// 0x80 are ASCII; 0xA0-0xFF are U+00A0-U+00FF; 0x80-0x9F hold typographic characters (euro sign, quotes, dashes,
// a few letters). The five bytes the code page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control
// code of the same value, for which fonts have no glyph.
//
// Text from outside (typed through the desktop's text input, its clipboard) is UTF-8; it comes in through
// GdiCodePageFromUtf8, which keeps only what the code page can hold.
#include <cstddef>
#include <cstdint>
#include <string>

// The Unicode code point of byte c.
uint32_t GdiCodePageToUnicode(uint8_t c);

// The byte that holds code point cp; -1 when the code page has none. The C1 control codes U+0080-U+009F have none
// (the five undefined bytes included): they are never text.
int GdiCodePageFromUnicode(uint32_t cp);

// Decodes the UTF-8 sequence at text[pos] and moves pos past it. A malformed sequence (a stray continuation byte,
// a cut or overlong sequence, a surrogate, a value past U+10FFFF) answers false and moves pos past its first byte.
bool GdiUtf8Next(const std::string& text, size_t& pos, uint32_t& cp);

// Code page bytes as UTF-8.
std::string GdiCodePageToUtf8(const std::string& bytes);

// UTF-8 as code page bytes. Characters the code page cannot hold, and malformed sequences, are left out; refused
// (when given) receives how many were.
std::string GdiCodePageFromUtf8(const std::string& utf8, size_t* refused = nullptr);
