// Sprite blits into an 8-bit canvas against a plain copy of the same bytes, and full-canvas copies with and
// without colour translation. Throughput is reported as pixels per second (items); the blit's share of the plain
// copy's throughput also as a counter of one benchmark that times both.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEDecoder.h"

namespace {

constexpr int kSide = 160;
constexpr int kCanvasWidth = 800;
constexpr int kCanvasHeight = 600;

// A 160 x 160 sprite like the game's art: a transparent margin, flat areas and detailed ones.
struct Sprite {
    std::vector<uint8_t> pixels;
    std::vector<uint8_t> chunk;
    Sprite() : pixels(kSide * kSide)
    {
        uint32_t seed = 12345;
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                seed = seed * 1103515245 + 12345;
                const int dx = x - kSide / 2, dy = y - kSide / 2;
                uint8_t v = 0;
                if (dx * dx + dy * dy < 70 * 70) v = (x / 16 + y / 16) % 3 == 0 ? uint8_t(10 + (seed >> 24) % 200) : uint8_t(40 + y / 20);
                pixels[size_t(y) * kSide + x] = v;
            }
        }
        std::vector<uint8_t> data;
        EncodeRLEImage(pixels.data(), kSide, kSide, kSide, 0, 1, 2, data);
        BigEndianBytes b;
        b.PutU32(MakeResourceType("RLEi")).PutU32(uint32_t(data.size())).PutBytes(data.data(), data.size());
        chunk = b.Take();
        SwapResourceChunkData(chunk.data(), uint32_t(chunk.size()));
    }
};

const Sprite& TheSprite()
{
    static const Sprite sprite;
    return sprite;
}

// The offscreen road: every row decoded clipped into the canvas row at (300, 200).
void BlitSprite(zRLEDecoder& decoder, std::vector<uint8_t>& canvas)
{
    decoder.SeekRow(0);
    decoder.DecodeRowsClipped(canvas.data() + 200 * kCanvasWidth + 300, kCanvasWidth, kSide, 0, kCanvasWidth - 300);
}

// The same pixels copied row by row, transparent ones included.
void CopySprite(const Sprite& sprite, std::vector<uint8_t>& canvas)
{
    uint8_t* row = canvas.data() + 200 * kCanvasWidth + 300;
    for (int y = 0; y < kSide; ++y, row += kCanvasWidth) std::memcpy(row, sprite.pixels.data() + y * kSide, kSide);
}

void BM_SpriteBlit(benchmark::State& state)
{
    const Sprite& sprite = TheSprite();
    std::vector<uint8_t> canvas(size_t(kCanvasWidth) * kCanvasHeight, 255);
    zRLEDecoder decoder(sprite.chunk.data(), uint32_t(sprite.chunk.size()));
    for (auto _ : state) {
        BlitSprite(decoder, canvas);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_SpriteBlit);

void BM_PlainCopyOfTheSameBytes(benchmark::State& state)
{
    const Sprite& sprite = TheSprite();
    std::vector<uint8_t> canvas(size_t(kCanvasWidth) * kCanvasHeight, 255);
    for (auto _ : state) {
        CopySprite(sprite, canvas);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSide * kSide);
}
BENCHMARK(BM_PlainCopyOfTheSameBytes);

// The two above timed turn about within each iteration, so that a busy machine slows both alike: the counter
// vs_plain_copy is the blit's throughput as a share of the plain copy's (copy time over blit time).
void BM_SpriteBlitAgainstPlainCopy(benchmark::State& state)
{
    using Clock = std::chrono::steady_clock;
    constexpr int kTurns = 8;
    const Sprite& sprite = TheSprite();
    std::vector<uint8_t> canvas(size_t(kCanvasWidth) * kCanvasHeight, 255);
    zRLEDecoder decoder(sprite.chunk.data(), uint32_t(sprite.chunk.size()));
    Clock::duration blit{}, copy{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kTurns; ++i) {
            BlitSprite(decoder, canvas);
            benchmark::ClobberMemory();
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kTurns; ++i) {
            CopySprite(sprite, canvas);
            benchmark::ClobberMemory();
        }
        const auto t2 = Clock::now();
        blit += t1 - t0;
        copy += t2 - t1;
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * 2 * kTurns * kSide * kSide);
    if (blit.count() > 0) state.counters["vs_plain_copy"] = double(copy.count()) / double(blit.count());
}
BENCHMARK(BM_SpriteBlitAgainstPlainCopy);

// Two 800 x 600 offscreen ports; the source's palette equals the destination's, or differs from it.
class PalettePort : public zPort {
public:
    PalettePort(zPalette* palette) : zPort(nullptr, 1, 1), mPalette(palette) {}
    void SetSize(int32_t, int32_t) override {}
    zPalette* GetPalette() override { return mPalette; }

private:
    zPalette* mPalette;
};

void CanvasCopy(benchmark::State& state, bool translate)
{
    zPalette same;
    zPalette other;
    for (uint32_t i = 10; i <= 245; ++i) {
        same.GetColors()[i].Set(uint8_t(i), uint8_t(i), uint8_t(i));
        other.GetColors()[i].Set(uint8_t(i), uint8_t(255 - i), uint8_t(i / 2));
    }
    same.NativeCreate();
    other.NativeCreate();
    PalettePort sourceParent(translate ? &other : &same);
    PalettePort destinationParent(&same);
    zOffScreenPort source(&sourceParent, kCanvasWidth, kCanvasHeight);
    zOffScreenPort destination(&destinationParent, kCanvasWidth, kCanvasHeight);
    source.Open();
    destination.Open();
    source.Focus();
    source.Unfocus();
    destination.Focus();
    destination.Unfocus();
    uint8_t* bits = source.GetOffScreenCanvas()->GetBits();
    for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i) bits[i] = uint8_t(i * 31);
    for (auto _ : state) {
        zPort::CopyBits(&source, &destination, kEmptyRect, kEmptyRect);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kCanvasWidth * kCanvasHeight);
}

void BM_CanvasCopy800x600_SameColours(benchmark::State& state) { CanvasCopy(state, false); }
void BM_CanvasCopy800x600_Translated(benchmark::State& state) { CanvasCopy(state, true); }
BENCHMARK(BM_CanvasCopy800x600_SameColours);
BENCHMARK(BM_CanvasCopy800x600_Translated);

}  // namespace
