/*
 * Builds the 256 colours in which the newsreel screen and the demo movies are shown together.
 * Exact colours are gathered first; the movies are then drawn again, their pixels counted by
 * colour, and the colours not yet covered are reduced by median cut to the entries left over. A
 * few rounds of refinement move those fitted colours to where the pixels are, with the exact ones
 * held still. Sorting the counted colours before the fit keeps the result the same from run to
 * run.
 */
#include "tools/demo/MoviePalette.h"

#include "tools/demo/ArtPalette.h"
#include "tools/demo/Movies.h"

#include <algorithm>
#include <array>
#include <climits>
#include <cstdint>
#include <unordered_map>

namespace {

struct Sample {
    int32_t c[3];
    int64_t count;
};

// A colour as one number, for counting.
uint32_t key(int32_t r, int32_t g, int32_t b) { return (uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b); }

// Squared distance, enough for comparing; its largest value, 3 * 255 * 255 = 195075, fits easily.
int32_t distance(const int32_t a[3], const int32_t b[3])
{
    const int32_t dr = a[0] - b[0], dg = a[1] - b[1], db = a[2] - b[2];
    return dr * dr + dg * dg + db * db;
}

// Every colour of every third frame of every demo movie, with how many pixels show it, in colour order.
std::vector<Sample> movieSamples()
{
    std::unordered_map<uint32_t, int64_t> counts;
    std::vector<uint8_t> rgb;
    for (int number : demoMovieNumbers()) {
        const int frames = demoMovieSeconds(number) * kDemoMovieFps;
        for (int f = 0; f < frames; f += 3) {
            drawDemoMovieFrame(rgb, number, f, frames);
            for (size_t i = 0; i + 2 < rgb.size(); i += 3) ++counts[key(rgb[i], rgb[i + 1], rgb[i + 2])];
        }
    }
    std::vector<Sample> samples;
    samples.reserve(counts.size());
    for (const auto& [k, n] : counts)
        samples.push_back({{int32_t(k >> 16), int32_t((k >> 8) & 255), int32_t(k & 255)}, n});
    // A hash map has no dependable order, and the splits below break ties by position, so the
    // samples are put in a fixed order here.
    std::sort(samples.begin(), samples.end(), [](const Sample& a, const Sample& b) {
        return key(a.c[0], a.c[1], a.c[2]) < key(b.c[0], b.c[1], b.c[2]);
    });
    return samples;
}

// Splits the samples into `count` boxes, each time the box whose colours spread furthest along one channel
// (weighted by its pixels) at its weighted median along that channel; answers each box's weighted mean.
std::vector<std::array<int32_t, 3>> medianCut(std::vector<Sample> samples, size_t count)
{
    // A box is the range [first, end) of the samples; splitting sorts within that range only, so
    // the other boxes keep their contents.
    struct Box {
        size_t first, end;
    };
    auto spread = [&](const Box& b, int& channel) {
        int64_t best = -1;
        for (int ch = 0; ch < 3; ++ch) {
            int32_t lo = 255, hi = 0;
            int64_t n = 0;
            for (size_t i = b.first; i < b.end; ++i) {
                lo = std::min(lo, samples[i].c[ch]);
                hi = std::max(hi, samples[i].c[ch]);
                n += samples[i].count;
            }
            // Wide boxes of many pixels first; a box of one colour cannot be split.
            const int64_t score = b.end - b.first < 2 ? -1 : int64_t(hi - lo) * int64_t(hi - lo) * n;
            if (score > best) {
                best = score;
                channel = ch;
            }
        }
        return best;
    };
    std::vector<Box> boxes;
    if (!samples.empty()) boxes.push_back({0, samples.size()});
    while (boxes.size() < count) {
        size_t widest = 0;
        int channel = 0;
        int64_t best = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            int ch = 0;
            const int64_t s = spread(boxes[i], ch);
            if (s > best) {
                best = s;
                widest = i;
                channel = ch;
            }
        }
        // The sample colours are distinct, so a box of two or more scores above zero. Reaching
        // this means every box holds one colour, and fewer than `count` boxes come back.
        if (best <= 0) break;
        Box& b = boxes[widest];
        std::stable_sort(samples.begin() + std::ptrdiff_t(b.first), samples.begin() + std::ptrdiff_t(b.end),
                         [channel](const Sample& x, const Sample& y) { return x.c[channel] < y.c[channel]; });
        int64_t total = 0;
        for (size_t i = b.first; i < b.end; ++i) total += samples[i].count;
        int64_t half = 0;
        size_t at = b.first + 1;
        // Stopping one short of the end leaves at least one sample in the upper box. Counts 1, 1,
        // 6 never reach half of 8 within the loop, so the cut falls before the 6; counts 5, 1, 1
        // cut right after the 5.
        for (size_t i = b.first; i + 1 < b.end; ++i) {
            half += samples[i].count;
            at = i + 1;
            if (2 * half >= total) break;
        }
        const Box upper{at, b.end};
        // b is a reference into boxes, so it is shortened before push_back, which may move the
        // vector's storage.
        b.end = at;
        boxes.push_back(upper);
    }
    std::vector<std::array<int32_t, 3>> means;
    for (const Box& b : boxes) {
        int64_t sum[3] = {}, n = 0;
        for (size_t i = b.first; i < b.end; ++i) {
            for (int ch = 0; ch < 3; ++ch) sum[ch] += samples[i].c[ch] * samples[i].count;
            n += samples[i].count;
        }
        // Adding n / 2 rounds to the nearest integer. n is never zero, since no box is empty.
        means.push_back({int32_t((sum[0] + n / 2) / n), int32_t((sum[1] + n / 2) / n), int32_t((sum[2] + n / 2) / n)});
    }
    return means;
}

// Moves the free centres to the weighted mean of the samples nearest them (the fixed ones stay), a few times.
void refine(const std::vector<Sample>& samples, const std::vector<std::array<int32_t, 3>>& fixed,
            std::vector<std::array<int32_t, 3>>& free)
{
    for (int round = 0; round < 6; ++round) {
        std::vector<std::array<int64_t, 4>> sums(free.size(), {0, 0, 0, 0});
        for (const Sample& s : samples) {
            int32_t best = INT32_MAX;
            size_t nearest = SIZE_MAX;
            // The fixed colours set the distance to beat. A sample that lies as near to one of
            // them as to any free centre moves nothing, which leaves the free centres to the
            // colours served worst.
            for (const auto& f : fixed) best = std::min(best, distance(s.c, f.data()));
            for (size_t i = 0; i < free.size(); ++i) {
                const int32_t d = distance(s.c, free[i].data());
                if (d < best) {
                    best = d;
                    nearest = i;
                }
            }
            if (nearest == SIZE_MAX) continue;
            for (int ch = 0; ch < 3; ++ch) sums[nearest][ch] += s.c[ch] * s.count;
            sums[nearest][3] += s.count;
        }
        for (size_t i = 0; i < free.size(); ++i) {
            const int64_t n = sums[i][3];
            // A centre that won no samples stays where it is; this also avoids dividing by zero.
            if (n == 0) continue;
            for (int ch = 0; ch < 3; ++ch) free[i][ch] = int32_t((sums[i][ch] + n / 2) / n);
        }
    }
}

} // namespace

// The static colours are copied before the room is checked, so on failure `colours` holds the
// plain art palette.
bool buildMoviePalette(const std::vector<zColor>& keep, zColor colours[256], std::string& error)
{
    const zColor* art = artPaletteColors();
    for (int i = 0; i < 256; ++i) colours[i] = art[i];   // the static colours at 0-9 and 246-255
    std::vector<std::array<int32_t, 3>> fixed;
    // Dropping repeats matters for the room: a colour both kept and painted flat takes one entry.
    auto have = [&](const std::array<int32_t, 3>& c) { return std::find(fixed.begin(), fixed.end(), c) != fixed.end(); };
    for (const zColor& c : keep) {
        const std::array<int32_t, 3> rgb{c.GetRed(), c.GetGreen(), c.GetBlue()};
        if (!have(rgb)) fixed.push_back(rgb);
    }
    for (const auto& c : demoMovieFlatColours()) {
        const std::array<int32_t, 3> rgb{c[0], c[1], c[2]};
        if (!have(rgb)) fixed.push_back(rgb);
    }
    constexpr size_t kRoom = 236;   // entries 10-245
    // Equality fails too, so at least one entry is left to fit.
    if (fixed.size() >= kRoom) {
        error = "the newsreel's palette: " + std::to_string(fixed.size()) + " colours to keep leave no room";
        return false;
    }
    // The colours the fixed entries already show are left out of the fit.
    std::vector<Sample> samples;
    for (const Sample& s : movieSamples())
        if (!have({s.c[0], s.c[1], s.c[2]})) samples.push_back(s);
    // With 100 fixed colours, for example, up to 136 are fitted, and they fill entries 110 to 245.
    std::vector<std::array<int32_t, 3>> free = medianCut(samples, kRoom - fixed.size());
    refine(samples, fixed, free);
    size_t at = 10;
    for (const auto& c : fixed) colours[at++].Set(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
    for (const auto& c : free) colours[at++].Set(uint8_t(c[0]), uint8_t(c[1]), uint8_t(c[2]));
    // Entries the fit did not need repeat black.
    for (; at <= 245; ++at) colours[at].Set(0, 0, 0);
    return true;
}
