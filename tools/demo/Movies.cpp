// Each movie is a small scene of our own: a sky that darkens or brightens, hills, a column of vehicles
// crossing, shell bursts, and a band of colour that tells the movies apart; its sound is an engine rumble with
// the bursts in it.
#include "Movies.h"

#include <array>
#include <cmath>
#include <algorithm>
#include <cstdio>
#include <string>

#include "platform/media/MovieWriter.h"

namespace {

constexpr int kMovieWidth = kDemoMovieWidth;
constexpr int kMovieHeight = kDemoMovieHeight;
// The scene is laid out on a 160 x 120 plan and drawn at this many pixels per plan unit.
constexpr double kScale = kMovieWidth / 160.0;
constexpr int kFps = kDemoMovieFps;
// The flat colours of the scene: the vehicles' hull, turret and gun, and the band that tells the movies apart.
constexpr int kVehicle[3][3] = {{60, 60, 50}, {55, 55, 45}, {40, 40, 35}};
// 47 is odd, so movie numbers less than 256 apart get different hues. Movie 1 gets (47, 208, 141)
// and movie 87 gets (249, 6, 235).
std::array<int, 3> bandColour(int number)
{
    const int hue = (number * 47) % 256;
    return {hue, 255 - hue, (hue * 3) % 256};
}
// A shell burst's colour by its radius.
std::array<int, 3> burstColour(int radius) { return {255, 200 - radius * 6, 60}; }
constexpr uint32_t kAudioRate = 11025;

// A linear congruential generator on wrapping 32-bit arithmetic: the same seed gives the same
// sequence, so pictures and sound can be made again exactly. Next drops the low 8 bits, which
// repeat soonest in such a generator.
class MovieNoise {
public:
    explicit MovieNoise(uint32_t seed) : mState(seed * 2246822519u + 7) {}
    uint32_t Next()
    {
        mState = mState * 1664525u + 1013904223u;
        return mState >> 8;
    }
    // Both 0 and 1 can come out, as the 16-bit value is divided by 65535.
    double Unit() { return static_cast<double>(Next() & 0xFFFF) / 65535.0; }

private:
    uint32_t mState;
};

// Pixels outside the picture are dropped, which lets vehicles and bursts hang over its edges;
// channels are clamped, not wrapped.
void Put(std::vector<uint8_t>& rgb, int x, int y, int r, int g, int b)
{
    if (x < 0 || y < 0 || x >= kMovieWidth || y >= kMovieHeight) return;
    uint8_t* p = &rgb[(static_cast<size_t>(y) * kMovieWidth + x) * 3];
    p[0] = static_cast<uint8_t>(std::max(0, std::min(255, r)));
    p[1] = static_cast<uint8_t>(std::max(0, std::min(255, g)));
    p[2] = static_cast<uint8_t>(std::max(0, std::min(255, b)));
}

} // namespace

// Paints from back to front: sky and ground, vehicles, burst, band, each covering what lies below.
// The picture depends only on the three numbers passed in, so the palette code sees the same
// pixels that the encoder gets. `frames` must not be zero.
void drawDemoMovieFrame(std::vector<uint8_t>& rgb, int number, int frame, int frames)
{
    rgb.resize(static_cast<size_t>(kMovieWidth) * kMovieHeight * 3);
    const double t = static_cast<double>(frame) / frames;
    const bool dusk = number % 2 == 1;
    // Odd movies darken from 1.0 towards 0.4, even ones brighten from 0.4 towards 1.0. Only sky
    // and ground are multiplied by this; the vehicles, bursts and band keep flat colours that the
    // palette can hold exactly.
    const double light = dusk ? 1.0 - 0.6 * t : 0.4 + 0.6 * t;
    for (int y = 0; y < kMovieHeight; ++y) {
        const double py = y / kScale;
        const double horizon = 70 + 8 * std::sin(number);
        for (int x = 0; x < kMovieWidth; ++x) {
            const double px = x / kScale;
            const double hill = 70 + 10 * std::sin(px * 0.05 + number) + 5 * std::sin(px * 0.13 + number * 2);
            // Plan y grows downwards, so sky is what lies above the hill line. That line reaches
            // down to 85 at most and horizon + 20 lies between 82 and 98, so the second test cuts
            // only the deepest dips of some movies.
            if (py < hill && py < horizon + 20) {
                const double up = 1.0 - py / 90.0;
                Put(rgb, x, y, int((90 + 60 * up) * light), int((120 + 70 * up) * light), int((170 + 80 * up) * light));
            } else {
                // A checkerboard of fields 8 by 6 plan units, every other one 12 steps lighter
                // before the light is applied.
                const int shade = ((int(px) / 8 + int(py) / 6) % 2) * 12;
                Put(rgb, x, y, int((70 + shade) * light), int((95 + shade) * light), int(45 * light));
            }
        }
    }
    // A filled plan rectangle [left, right) x [top, bottom).
    auto block = [&](double left, double top, double right, double bottom, int r, int g, int b) {
        // Both edges are rounded the same way and the far one is left out, so rectangles that
        // share an edge neither overlap nor leave a gap.
        for (int y = int(std::lround(top * kScale)); y < int(std::lround(bottom * kScale)); ++y)
            for (int x = int(std::lround(left * kScale)); x < int(std::lround(right * kScale)); ++x) Put(rgb, x, y, r, g, b);
    };
    // The column of vehicles.
    for (int v = 0; v < 4; ++v) {
        // The leader starts at -40, wholly out of the picture even with its gun ending at x + 22,
        // and moves 240 units over the movie; the others follow 28 units apart.
        const double x = -40 + t * (160 + 80) - v * 28;
        const double y = 88 + v % 2 * 6;
        block(x, y, x + 18, y + 8, kVehicle[0][0], kVehicle[0][1], kVehicle[0][2]);
        block(x + 5, y - 3, x + 12, y, kVehicle[1][0], kVehicle[1][1], kVehicle[1][2]);
        block(x + 12, y - 2, x + 22, y - 1, kVehicle[2][0], kVehicle[2][1], kVehicle[2][2]);
    }
    // Bursts.
    MovieNoise noise(static_cast<uint32_t>(number * 1000 + frame / 5));
    if (frame % 7 < 3) {
        const double cx = 20 + static_cast<int>(noise.Next() % 120);
        const double cy = 60 + static_cast<int>(noise.Next() % 40);
        // The radius grows 3, 6, 9 over the three frames of a burst. demoMovieFlatColours lists
        // the colours of just these radii, so a change here must be made there too.
        const int radius = 3 + frame % 7 * 3;
        const std::array<int, 3> fire = burstColour(radius);
        const double reach = radius * kScale;
        for (int y = int((cy - radius) * kScale); y <= int((cy + radius) * kScale); ++y)
            for (int x = int((cx - radius) * kScale); x <= int((cx + radius) * kScale); ++x) {
                const double dx = x - cx * kScale, dy = y - cy * kScale;
                if (dx * dx + dy * dy <= reach * reach) Put(rgb, x, y, fire[0], fire[1], fire[2]);
            }
    }
    // The band that tells the movies apart.
    const std::array<int, 3> band = bandColour(number);
    for (int y = kMovieHeight - int(6 * kScale); y < kMovieHeight; ++y)
        for (int x = 0; x < kMovieWidth; ++x) Put(rgb, x, y, band[0], band[1], band[2]);
}

namespace {

// Makes one frame's worth of unsigned 8-bit sound: a hum, smoothed noise and, on burst frames, a
// crack.
std::vector<uint8_t> Sound(int number, int frame)
{
    std::vector<uint8_t> out(kAudioRate / kFps);
    MovieNoise noise(static_cast<uint32_t>(number * 77 + frame));
    double low = 0;
    // The crack falls on the first of the three frames that show the burst.
    const bool burst = frame % 7 == 0;
    for (size_t i = 0; i < out.size(); ++i) {
        // Time runs on from the frames before, so the hum joins up across frames. Its pitch is 48
        // to 64 Hz by movie: number 7 gives 48 + 2 * 4 = 56.
        const double t = (static_cast<double>(frame) * out.size() + i) / kAudioRate;
        double v = 0.25 * std::sin(2 * 3.14159265 * (48 + number % 5 * 4) * t) * (0.6 + 0.4 * std::sin(t * 40));
        // Each step goes a tenth of the way to a new random value, which takes the hiss out and
        // leaves a rumble.
        low += ((noise.Unit() * 2 - 1) - low) * 0.1;
        v += low * 0.3;
        // The crack falls to about a third after 400 samples, some 36 ms.
        if (burst) v += (noise.Unit() * 2 - 1) * 0.6 * std::exp(-static_cast<double>(i) / 400.0);
        // Silence is 128; after clamping, the samples stay within 8 to 248.
        out[i] = static_cast<uint8_t>(std::lround(128 + std::max(-1.0, std::min(1.0, v)) * 120));
    }
    return out;
}

} // namespace

// Must name every colour that drawDemoMovieFrame paints without the light factor: three for the
// vehicles, three for the bursts and one band per movie.
std::vector<std::array<uint8_t, 3>> demoMovieFlatColours()
{
    std::vector<std::array<uint8_t, 3>> colours;
    auto add = [&](const int (&c)[3]) {
        colours.push_back({static_cast<uint8_t>(c[0]), static_cast<uint8_t>(c[1]), static_cast<uint8_t>(c[2])});
    };
    for (const auto& v : kVehicle) add(v);
    // Bursts are drawn while frame % 7 is 0, 1 or 2: radii 3, 6 and 9.
    for (int step = 0; step < 3; ++step) {
        const std::array<int, 3> c = burstColour(3 + step * 3);
        add({c[0], c[1], c[2]});
    }
    for (int number : demoMovieNumbers()) {
        const std::array<int, 3> c = bandColour(number);
        add({c[0], c[1], c[2]});
    }
    return colours;
}

// Movies 1 to 37 last 3 seconds and movie 87 lasts 6. The palette samples frames by this length.
int demoMovieSeconds(int number) { return number >= 86 ? 6 : 3; }

std::vector<int> demoMovieNumbers()
{
    std::vector<int> numbers;
    for (int n = 1; n <= 37; ++n) numbers.push_back(n);
    // No opening movie (86): the program then starts without waiting for a key on the movie screen.
    numbers.push_back(87);
    return numbers;
}

bool writeDemoMovie(const std::string& folder, int number, int seconds, std::string& error)
{
    MovieWriter writer;
    if (!writer.Begin(kMovieWidth, kMovieHeight, kFps, kAudioRate)) {
        error = "the movie encoder cannot start";
        return false;
    }
    const int frames = seconds * kFps;
    std::vector<uint8_t> rgb(static_cast<size_t>(kMovieWidth) * kMovieHeight * 3);
    for (int f = 0; f < frames; ++f) {
        // Each picture is followed by its own stretch of sound, which keeps the two in step.
        drawDemoMovieFrame(rgb, number, f, frames);
        const std::vector<uint8_t> sound = Sound(number, f);
        if (!writer.AddFrame(rgb.data()) || !writer.AddSound(sound.data(), sound.size())) {
            error = "encoding a movie frame failed";
            return false;
        }
    }
    char name[16];
    // Three digits with leading zeros: movie 7 becomes /007.MOV. The slash is added here, so
    // `folder` comes without one.
    std::snprintf(name, sizeof name, "/%03d.MOV", number);
    if (const int e = writer.Finish(folder + name); e != 0) {
        error = std::string("cannot write") + name + ": errno " + std::to_string(e);
        return false;
    }
    return true;
}

bool writeDemoMovies(const std::string& folder, std::string& error)
{
    // The first failure ends the run with its reason in `error`; movies written before it are not
    // removed.
    for (int number : demoMovieNumbers()) {
        if (!writeDemoMovie(folder, number, demoMovieSeconds(number), error)) return false;
    }
    return true;
}
