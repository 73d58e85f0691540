/*
 * Synthesises the demo's sound effects and briefing narration as 8-bit unsigned samples. Each
 * recipe describes its sound as a function of time and progress, and Render samples that function
 * from first to last, clamps it and quantises it. The effects are gathered in one list and packed
 * as chunks into a single Sounds.dat, while each narration goes straight to its own wave file.
 * Seeds and phases are set up afresh in every recipe call, so a sound does not depend on what was
 * rendered before it.
 */
#include "Sounds.h"

#include <cmath>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/graphics/SoundEffects.h"
#include "platform/media/WaveFile.h"

namespace {

// The literal 11025 given to both file writers must match this rate, or playback changes in pitch
// and length.
constexpr double kRate = 11025.0;
constexpr double kPi = 3.14159265358979323846;

// A small generator of our own so the sounds are the same on every machine.
class SoundNoise {
public:
    // The multiplier spreads neighbouring seeds, such as 101 and 102, far apart; the unsigned
    // arithmetic wraps by design.
    explicit SoundNoise(uint32_t seed) : mState(seed * 2654435761u + 1) {}
    double Next()   // -1 .. 1
    {
        mState = mState * 1103515245u + 12345u;
        // Takes bits 8 to 23, because the lowest bits of such a generator repeat after very few
        // steps. 0 maps to -1 and 65535 to 1.
        return static_cast<double>((mState >> 8) & 0xFFFF) / 32767.5 - 1.0;
    }

private:
    uint32_t mState;
};

// Renders `seconds` of a signal (-1 .. 1) into 8-bit unsigned samples.
std::vector<uint8_t> Render(double seconds, const std::function<double(double t, double progress)>& signal)
{
    // The fraction is dropped: 0.05 s gives 551.25, so 551 samples. A count of zero skips the
    // loop, and with it the division by count.
    const size_t count = static_cast<size_t>(seconds * kRate);
    std::vector<uint8_t> out(count);
    for (size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / kRate;
        // Called exactly once per sample and in order, which the recipes that carry a phase, a
        // noise state or a filter from sample to sample rely on. Progress stops just short of 1.
        double v = signal(t, static_cast<double>(i) / static_cast<double>(count));
        v = std::max(-1.0, std::min(1.0, v));
        // -1 becomes 1, silence 128 and 1 becomes 255; without the clamp above, louder signals
        // would wrap round in the cast.
        out[i] = static_cast<uint8_t>(std::lround(128.0 + v * 127.0));
    }
    return out;
}

// Works on progress, not seconds, so a longer sound fades more slowly at the same speed.
double Decay(double progress, double speed) { return std::exp(-progress * speed); }

std::vector<uint8_t> Click(double pitch, double length)
{
    return Render(length, [pitch](double t, double p) { return std::sin(2 * kPi * pitch * t) * Decay(p, 8.0) * 0.8; });
}

std::vector<uint8_t> Sweep(double from, double to, double length, uint32_t seed)
{
    SoundNoise noise(seed);
    double phase = 0;
    // The captured references stay valid because Render finishes before these locals go out of
    // scope.
    return Render(length, [=, &noise, &phase](double, double p) mutable {
        const double f = from + (to - from) * p;
        // The phase is summed step by step because the frequency changes. With sin(2 * pi * f *
        // t), a sweep from 300 to 1200 would really end near 2100 Hz.
        phase += 2 * kPi * f / kRate;
        const double envelope = std::sin(kPi * p);
        return (std::sin(phase) * 0.5 + noise.Next() * 0.25) * envelope;
    });
}

std::vector<uint8_t> Chime(const std::vector<double>& notes, double each)
{
    // The extra 0.3 s lets the last note ring: three notes of 0.14 s give 0.72 s. Earlier notes
    // keep sounding beneath later ones.
    return Render(each * static_cast<double>(notes.size()) + 0.3, [=](double t, double) {
        double v = 0;
        for (size_t i = 0; i < notes.size(); ++i) {
            const double start = each * static_cast<double>(i);
            if (t < start) continue;
            const double local = t - start;
            v += (std::sin(2 * kPi * notes[i] * local) + 0.3 * std::sin(4 * kPi * notes[i] * local)) *
                 std::exp(-local * 4.0) * 0.35;
        }
        return v;
    });
}

// An engine or marching noise: a low pulse with grit, for unit moves.
std::vector<uint8_t> Engine(double pulse, double tone, double grit, double length, uint32_t seed)
{
    SoundNoise noise(seed);
    return Render(length, [=, &noise](double t, double p) mutable {
        const double beat = 0.5 + 0.5 * std::sin(2 * kPi * pulse * t);
        // A tone of 0 silences the sine and leaves only the grit, as the marching feet use it.
        const double body = std::sin(2 * kPi * tone * t) * 0.5 + noise.Next() * grit;
        // Fades in over the first tenth and out over the last sixth, so the sound neither starts
        // nor stops abruptly.
        const double envelope = std::min(1.0, p * 10) * std::min(1.0, (1 - p) * 6);
        return body * beat * envelope * 0.8;
    });
}

// A shot or an explosion: a noise burst through a falling low-pass.
std::vector<uint8_t> Blast(double length, double brightness, double boom, uint32_t seed)
{
    SoundNoise noise(seed);
    double low = 0;
    return Render(length, [=, &noise, &low](double t, double p) mutable {
        const double cutoff = brightness * Decay(p, 3.0) + 0.02;
        // Moves a fraction of the way towards fresh noise; as the cutoff shrinks, the burst grows
        // duller. The 0.02 floor keeps the filter moving to the end.
        low += (noise.Next() - low) * cutoff;
        const double thump = std::sin(2 * kPi * (60 + 40 * (1 - p)) * t) * boom;
        return (low * 2.0 + thump) * Decay(p, 4.0);
    });
}

// The number picks base pitch, length and the starting point of the intonation: 7 gives 111 Hz and
// 2.0 s.
std::vector<uint8_t> Voice(int number)
{
    // A speaking voice's outline: a buzzing pitch that rises and falls by syllables, through two vowel colours.
    const double base = 95.0 + (number % 5) * 8.0;
    double phase = 0;
    return Render(1.6 + (number % 3) * 0.4, [=, &phase](double t, double p) mutable {
        const double syllable = 0.5 + 0.5 * std::sin(2 * kPi * 3.2 * t);
        const double pitch = base * (1.0 + 0.15 * std::sin(2 * kPi * 0.7 * t + number));
        phase += 2 * kPi * pitch / kRate;
        double v = 0;
        // The twelfth harmonic stays below about 1750 Hz, well under half the sample rate, so
        // nothing folds back as a false tone.
        for (int h = 1; h <= 12; ++h) {
            const double f = pitch * h;
            const double formant = std::exp(-std::pow((f - 700.0 - 300.0 * std::sin(t * 5)) / 300.0, 2)) +
                                   0.6 * std::exp(-std::pow((f - 1800.0) / 400.0, 2));
            v += std::sin(phase * h) * formant / h;
        }
        return v * syllable * std::min(1.0, (1 - p) * 8) * 0.9;
    });
}

} // namespace

bool writeDemoSounds(const std::string& folder, std::string& error)
{
    struct Effect {
        std::string id;
        std::vector<uint8_t> samples;
    };
    // Ids must be exactly four characters, padded with leading spaces, because they are packed
    // into 32 bits below.
    std::vector<Effect> effects = {
        // Named scheme.
        {"   1", Chime({660.0}, 0.15)},
        {"   3", Click(1400.0, 0.05)},            // button pressed
        {"  10", Engine(8.0, 55.0, 0.5, 0.9, 10)},  // tracked vehicles
        {"  11", Engine(5.0, 80.0, 0.3, 0.8, 11)},  // wheeled vehicles
        {"  12", Engine(2.2, 0.0, 0.7, 0.9, 12)},   // marching feet
        {"  13", Engine(1.0, 140.0, 0.2, 1.0, 13)}, // aircraft
        {"  14", Engine(0.6, 45.0, 0.35, 1.1, 14)}, // ships
        {"  15", Engine(3.0, 70.0, 0.4, 0.8, 15)},  // anything else
        {"  20", Chime({523.25, 659.25}, 0.12)},
        {"butu", Click(900.0, 0.04)},             // button released
        {"shup", Sweep(300.0, 1200.0, 0.25, 21)}, // rolled up
        {"shdn", Sweep(1200.0, 300.0, 0.25, 22)}, // restored
        {"endt", Chime({392.0, 523.25, 659.25}, 0.14)},
        {"AIFN", Chime({659.25, 523.25, 392.0}, 0.14)},
    };
    // Numbered scheme: the combat clips' shots and explosions.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12, 13, 14, 15, 16}) {
        // Four characters and the terminator. The zero padding keeps " 011" apart from the named "
        // 11".
        char id[5];
        std::snprintf(id, sizeof id, " %03d", n);
        // For example, 16 gives a length of 0.41 s, a brightness of 0.20 and the strong boom.
        const double length = 0.25 + 0.08 * (n % 7);
        const double brightness = 0.15 + 0.05 * (n % 5);
        const double boom = n >= 11 ? 0.8 : 0.3;
        effects.push_back({id, Blast(length, brightness, boom, static_cast<uint32_t>(100 + n))});
    }
    ResourceFileWriter writer;
    for (const Effect& effect : effects) {
        uint32_t id = 0;
        // The first character lands in the highest byte: "shup" becomes 0x73687570.
        for (char c : effect.id) id = (id << 8) | static_cast<unsigned char>(c);
        if (!writer.AddChunk(kResourceDSnd, id, BuildDSndChunkData(effect.samples, 11025), &error)) return false;
    }
    if (const int e = writer.Write(folder + "/Sounds.dat"); e != 0) {
        error = "cannot write Sounds.dat: errno " + std::to_string(e);
        return false;
    }
    return true;
}

// Stops at the first failure and leaves the files already written in place. A count of zero or
// less writes nothing and succeeds.
bool writeDemoNarration(const std::string& folder, int first, int count, std::string& error)
{
    for (int n = first; n < first + count; ++n) {
        char name[32];
        std::snprintf(name, sizeof name, "/Quor%04d.wav", n);
        if (const int e = WriteWaveFile(folder + name, 11025, 1, 8, Voice(n)); e != 0) {
            error = std::string("cannot write") + name + ": errno " + std::to_string(e);
            return false;
        }
    }
    return true;
}
