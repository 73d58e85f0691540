// A full 800 x 600 canvas copy, with colour translation and without it (identical tables: the fast path).
#include "platform/gdi/GdiContext.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {
// Measures GdiCopy over a whole canvas, with a plain memcpy of as many bytes beside it. copyFull
// builds two bitmaps whose colour tables are either equal or differ, and copies one to the other
// through two contexts. All three benchmarks report items and bytes per iteration in the same way,
// so their throughput can be compared directly.
constexpr int kWidth = 800, kHeight = 600;

std::unique_ptr<GdiBitmap> canvas(const GdiColorTable& table) {
    auto bm = GdiBitmap::Create(kWidth, -kHeight, &table);
    // The pattern wraps at 256: x = 40, y = 0 gives 280, stored as 24.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) bm->Row(y)[x] = uint8_t(x * 7 + y * 13);
    return bm;
}

void copyFull(benchmark::State& state, bool translate) {
    const GdiColorTable table = GdiColorTable::StaticWithGreyRamp();
    GdiColorTable other = table;
    if (translate) {
        // Reverses the free entries, so the first takes the colour of the last; the same colours
        // are then found at other indices.
        for (int i = kGdiFirstFree; i <= kGdiLastFree; ++i) other[i] = table[kGdiFirstFree + kGdiLastFree - i];
    }
    auto src = canvas(table);
    auto dst = GdiBitmap::Create(kWidth, -kHeight, &other);
    // The contexts are given raw pointers, so the bitmaps are declared first and outlive them.
    GdiContext s(src.get()), d(dst.get());
    for (auto _ : state) {
        GdiCopy(d, 0, 0, kWidth, kHeight, s, 0, 0);
        benchmark::DoNotOptimize(dst->Bits());
        benchmark::ClobberMemory();
    }
    // Source pixel (20, 0) holds 20 * 7 = 140. Finding 140 in the copy too means the indices were
    // moved unchanged, so the run is marked with an error.
    if (translate && dst->Pixel(20, 0) == src->Pixel(20, 0)) state.SkipWithError("copy was not translated");
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}

void BM_CanvasCopyIdentity(benchmark::State& state) { copyFull(state, false); }
void BM_CanvasCopyTranslated(benchmark::State& state) { copyFull(state, true); }

// The same bytes moved by one memcpy, for reference.
void BM_PlainMemcpy(benchmark::State& state) {
    std::vector<uint8_t> a(kWidth * kHeight, 1), b(kWidth * kHeight);
    for (auto _ : state) {
        std::memcpy(b.data(), a.data(), a.size());
        benchmark::DoNotOptimize(b.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
    state.SetBytesProcessed(state.iterations() * kWidth * kHeight);
}
}  // namespace

BENCHMARK(BM_CanvasCopyIdentity)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasCopyTranslated)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainMemcpy)->Repetitions(9)->ReportAggregatesOnly(true)->Unit(benchmark::kMicrosecond);
