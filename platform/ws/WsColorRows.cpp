// Rows of indices to colours. Where the processor can look up bytes in 128-entry tables held in registers (x86-64
// with AVX-512 VBMI), 64 indices are turned into colours with a few instructions; elsewhere, and for what is left
// of a row, one table look-up per pixel.
#include "platform/ws/WsColorRows.h"

#include <cstdlib>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#define WS_COLOR_ROWS_VBMI 1
#include <immintrin.h>
#endif

namespace {

void convertPlain(const uint8_t* from, uint32_t* to, size_t n, const uint32_t* packed) {
    for (size_t i = 0; i < n; ++i) to[i] = packed[from[i]];
}

#ifdef WS_COLOR_ROWS_VBMI

bool hasByteLookups() {
    static const bool has = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
               __builtin_cpu_supports("avx512vbmi");
    }();
    return has;
}

// The byte of each 64-byte vector's index from its 256-entry plane (four registers).
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline __m512i lookUp(__m512i index, __mmask64 high,
                                                                             const __m512i plane[4]) {
    const __m512i low = _mm512_permutex2var_epi8(plane[0], index, plane[1]);
    const __m512i up = _mm512_permutex2var_epi8(plane[2], index, plane[3]);
    return _mm512_mask_blend_epi8(high, low, up);
}

// The unpacking in convertBlock works inside 128-bit lanes: lane j of its m-th result holds bytes 16j + 4m .. +3.
// The indices are put in the order that makes the m-th result the pixels 16m .. 16m + 15 (byte 16j + 4m + q takes
// index 16m + 4j + q).
struct LaneOrder {
    alignas(64) uint8_t bytes[64];
    constexpr LaneOrder() : bytes{} {
        for (int j = 0; j < 4; ++j)
            for (int m = 0; m < 4; ++m)
                for (int q = 0; q < 4; ++q) bytes[16 * j + 4 * m + q] = uint8_t(16 * m + 4 * j + q);
    }
};
constexpr LaneOrder kLaneOrder;

struct Planes {
    __m512i blue[4], green[4], red[4];
};

// 64 indices (those of `valid` read, the others taken as 0) to colours; `count` of them stored.
__attribute__((target("avx512f,avx512bw,avx512vbmi"))) inline void convertBlock(const uint8_t* from, uint32_t* to,
                                                                               __mmask64 valid, size_t count,
                                                                               const Planes& p) {
    const __m512i order = _mm512_load_si512(kLaneOrder.bytes);
    const __m512i index = _mm512_maskz_permutexvar_epi8(~__mmask64(0), order, _mm512_maskz_loadu_epi8(valid, from));
    const __mmask64 high = _mm512_movepi8_mask(index);
    const __m512i zero = _mm512_setzero_si512();
    const __m512i b = lookUp(index, high, p.blue), g = lookUp(index, high, p.green), r = lookUp(index, high, p.red);
    const __m512i bgLow = _mm512_unpacklo_epi8(b, g), bgHigh = _mm512_unpackhi_epi8(b, g);
    const __m512i r0Low = _mm512_unpacklo_epi8(r, zero), r0High = _mm512_unpackhi_epi8(r, zero);
    const __m512i part[4] = {_mm512_unpacklo_epi16(bgLow, r0Low), _mm512_unpackhi_epi16(bgLow, r0Low),
                             _mm512_unpacklo_epi16(bgHigh, r0High), _mm512_unpackhi_epi16(bgHigh, r0High)};
    if (count == 64) {
        for (int m = 0; m < 4; ++m) _mm512_storeu_si512(to + 16 * m, part[m]);
        return;
    }
    for (size_t m = 0; m < 4 && 16 * m < count; ++m) {
        const size_t left = count - 16 * m;
        _mm512_mask_storeu_epi32(to + 16 * m, left >= 16 ? __mmask16(0xFFFF) : __mmask16((1u << left) - 1), part[m]);
    }
}

__attribute__((target("avx512f,avx512bw,avx512vbmi"))) void convertVbmi(const uint8_t* from, uint32_t* to, size_t n,
                                                                       const uint8_t (*planes)[256]) {
    Planes p;
    for (int k = 0; k < 4; ++k) {
        p.blue[k] = _mm512_loadu_si512(planes[0] + 64 * k);
        p.green[k] = _mm512_loadu_si512(planes[1] + 64 * k);
        p.red[k] = _mm512_loadu_si512(planes[2] + 64 * k);
    }
    size_t i = 0;
    for (; i + 64 <= n; i += 64) convertBlock(from + i, to + i, ~__mmask64(0), 64, p);
    if (i < n) convertBlock(from + i, to + i, (__mmask64(1) << (n - i)) - 1, n - i, p);
}

#endif

}  // namespace

WsColorRows::WsColorRows(const GdiColorTable& colors) {
    for (int i = 0; i < 256; ++i) {
        const GdiRgb c = colors[i];
        mPacked[i] = (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
        mPlanes[0][i] = c.b;
        mPlanes[1][i] = c.g;
        mPlanes[2][i] = c.r;
    }
}

bool WsColorRows::Available(Path path) {
#ifdef WS_COLOR_ROWS_VBMI
    if (path == Path::kVbmi) return hasByteLookups();
#endif
    return path == Path::kPlain;
}

WsColorRows::Path WsColorRows::InUse() {
    static const Path path = [] {
        const char* forced = std::getenv("ORRINDEL_PRESENT");
        if (forced != nullptr && std::strcmp(forced, "plain") == 0) return Path::kPlain;
        return Available(Path::kVbmi) ? Path::kVbmi : Path::kPlain;
    }();
    return path;
}

const char* WsColorRows::UnknownForcedPath() {
    const char* forced = std::getenv("ORRINDEL_PRESENT");
    if (forced == nullptr || forced[0] == '\0' || std::strcmp(forced, "plain") == 0) return nullptr;
    return forced;
}

const char* WsColorRows::Name(Path path) { return path == Path::kVbmi ? "vbmi" : "plain"; }

void WsColorRows::Convert(const uint8_t* from, uint32_t* to, size_t n) const { ConvertOn(InUse(), from, to, n); }

void WsColorRows::ConvertOn(Path path, const uint8_t* from, uint32_t* to, size_t n) const {
#ifdef WS_COLOR_ROWS_VBMI
    if (path == Path::kVbmi && n >= 64 && hasByteLookups()) {
        convertVbmi(from, to, n, mPlanes);
        return;
    }
#endif
    convertPlain(from, to, n, mPacked);
}
