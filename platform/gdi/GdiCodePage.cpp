/*
 * Converts text between code page bytes, Unicode code points and UTF-8. One 32-entry table serves
 * both directions: indexed by byte when decoding, searched by value when encoding. The string
 * functions loop over the single-character ones, and malformed or unsupported input is dropped and
 * counted instead of stopping the conversion.
 */
#include "platform/gdi/GdiCodePage.h"

namespace {
// 0x80-0x9F.
constexpr uint16_t kHighControls[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,   // 80-87
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,   // 88-8F
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,   // 90-97
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,   // 98-9F
};

// Three bytes are the longest form needed, as the table and the direct byte values stay below
// 0x10000. 0x20AC becomes E2 82 AC.
void AppendUtf8(std::string& out, uint32_t cp)
{
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}
}  // namespace

uint32_t GdiCodePageToUnicode(uint8_t c)
{
    if (c >= 0x80 && c < 0xA0) return kHighControls[c - 0x80];
    return c;
}

int GdiCodePageFromUnicode(uint32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF)) return int(cp);
    // Must come before the search: the table holds 0x81 and four other controls as themselves, so
    // U+0081 would otherwise be found.
    if (cp < 0xA0) return -1;
    for (int i = 0; i < 32; ++i) {
        if (kHighControls[i] == cp) return 0x80 + i;
    }
    return -1;
}

bool GdiUtf8Next(const std::string& text, size_t& pos, uint32_t& cp)
{
    const auto byte = [&](size_t i) { return static_cast<uint8_t>(text[i]); };
    const uint8_t lead = byte(pos);
    // pos moves on before any check, so each failure leaves it one byte further and a caller's
    // loop cannot stall. pos must be below text.size() on entry.
    const size_t start = pos++;
    if (lead < 0x80) {
        cp = lead;
        return true;
    }
    int extra = 0;
    uint32_t value = 0, least = 0;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        value = lead & 0x1F;
        least = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        value = lead & 0x0F;
        least = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        value = lead & 0x07;
        least = 0x10000;
    } else {
        return false;   // a continuation byte or an invalid lead byte
    }
    if (text.size() - start <= size_t(extra)) return false;
    for (int i = 1; i <= extra; ++i) {
        const uint8_t b = byte(start + size_t(i));
        if ((b & 0xC0) != 0x80) return false;
        value = (value << 6) | (b & 0x3F);
    }
    // least catches overlong forms: C0 80 decodes to 0, below the 0x80 a two-byte sequence must
    // reach.
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    pos = start + size_t(extra) + 1;
    cp = value;
    return true;
}

std::string GdiCodePageToUtf8(const std::string& bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (char c : bytes) AppendUtf8(out, GdiCodePageToUnicode(static_cast<uint8_t>(c)));
    return out;
}

std::string GdiCodePageFromUtf8(const std::string& utf8, size_t* refused)
{
    std::string out;
    size_t left = 0;
    size_t pos = 0;
    while (pos < utf8.size()) {
        uint32_t cp = 0;
        // After a failure decoding resumes at the next byte, so a cut sequence E2 82 at the end
        // counts as two refusals.
        const int b = GdiUtf8Next(utf8, pos, cp) ? GdiCodePageFromUnicode(cp) : -1;
        if (b < 0) ++left;
        else out += char(b);
    }
    if (refused) *refused = left;
    return out;
}
