#pragma once
// Canvases for the blitter tests: an 8-bit bitmap of either orientation with guard bytes before the first stored
// row, after the last and past the width of every row, so a write outside the canvas shows; and a plain top-down
// picture for what the canvas should hold.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

constexpr uint8_t kUnpainted = 1;     // a canvas pixel nothing painted
constexpr uint8_t kGuardByte = 0xA5;  // never painted by the test art
constexpr int32_t kGuardBytes = 96;
constexpr int32_t kRowPadding = 13;

struct Picture {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;   // row after row, top first

    Picture(int32_t w, int32_t h, uint8_t fill) : width(w), height(h), pixels(static_cast<size_t>(w * h), fill) {}
    uint8_t At(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y * width + x)]; }
    // Pixels outside the picture are dropped.
    void Set(int32_t x, int32_t y, uint8_t colour)
    {
        if (x >= 0 && x < width && y >= 0 && y < height)
            pixels[static_cast<size_t>(y * width + x)] = colour;
    }
};

class BlitterCanvas {
public:
    BlitterCanvas(int32_t w, int32_t h, bool bottomUp, uint8_t fill = kUnpainted)
        : width(w), height(h), mBottomUp(bottomUp), mPitch(w + kRowPadding),
          mMemory(static_cast<size_t>(2 * kGuardBytes + mPitch * h), kGuardByte)
    {
        for (int32_t y = 0; y < h; ++y)
            std::memset(Row(y), fill, static_cast<size_t>(w));
    }

    // The top line on screen and the signed distance to the next line down.
    uint8_t* FirstLine() { return Row(0); }
    int32_t Stride() const { return mBottomUp ? -mPitch : mPitch; }

    uint8_t At(int32_t x, int32_t y) const { return mMemory[Offset(y) + static_cast<size_t>(x)]; }

    Picture Contents() const
    {
        Picture picture(width, height, 0);
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(&picture.pixels[static_cast<size_t>(y * width)], &mMemory[Offset(y)],
                        static_cast<size_t>(width));
        return picture;
    }
    void CopyFrom(const Picture& picture)
    {
        for (int32_t y = 0; y < height; ++y)
            std::memcpy(Row(y), &picture.pixels[static_cast<size_t>(y * width)], static_cast<size_t>(width));
    }

    // Every byte outside the width x height pixels still holds the guard value.
    ::testing::AssertionResult GuardsIntact() const
    {
        auto intact = [this](size_t from, size_t to) {
            for (size_t i = from; i < to; ++i)
                if (mMemory[i] != kGuardByte)
                    return false;
            return true;
        };
        const size_t rows = static_cast<size_t>(kGuardBytes + mPitch * height);
        if (!intact(0, kGuardBytes) || !intact(rows, mMemory.size()))
            return ::testing::AssertionFailure() << "a byte before or after the canvas was written";
        for (int32_t y = 0; y < height; ++y) {
            const size_t row = static_cast<size_t>(kGuardBytes + mPitch * y);
            if (!intact(row + static_cast<size_t>(width), row + static_cast<size_t>(mPitch)))
                return ::testing::AssertionFailure() << "a byte past the width of stored row " << y << " was written";
        }
        return ::testing::AssertionSuccess();
    }

    // The canvas equals the picture; names the first differing pixels otherwise.
    ::testing::AssertionResult Matches(const Picture& expected) const
    {
        int32_t differences = 0;
        ::testing::AssertionResult result = ::testing::AssertionFailure();
        for (int32_t y = 0; y < height; ++y) {
            const uint8_t* row = &mMemory[Offset(y)];
            const uint8_t* want = &expected.pixels[static_cast<size_t>(y * width)];
            if (std::memcmp(row, want, static_cast<size_t>(width)) == 0)
                continue;
            for (int32_t x = 0; x < width; ++x) {
                if (row[x] != want[x] && differences++ < 8)
                    result << "(" << x << "," << y << ") is " << int(row[x]) << ", expected " << int(want[x])
                           << "; ";
            }
        }
        if (differences == 0)
            return ::testing::AssertionSuccess();
        return result << differences << " pixels differ";
    }

    const int32_t width;
    const int32_t height;

private:
    size_t Offset(int32_t y) const
    {
        return static_cast<size_t>(kGuardBytes + mPitch * (mBottomUp ? height - 1 - y : y));
    }
    uint8_t* Row(int32_t y) { return &mMemory[Offset(y)]; }

    bool mBottomUp;
    int32_t mPitch;
    std::vector<uint8_t> mMemory;
};
