// The mixer's cost per second of audio at 44100 frames a second, rendered in 512-frame blocks as the audio
// device asks for them: eight sound effects (8-bit mono at 11025, resampled) and a music stream. The counter
// core_share is the time spent per second of audio, as a share of one core. The second benchmark adds the
// synthesizer that renders the music on the main thread.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MidiFile.h"
#include "platform/media/MidiSynth.h"

namespace {

// Measures what one second of audio costs the mixer, without and with the synthesizer. Run sets up
// the mixer, eight effects and a music stream, and each iteration calls MixOneSecond, which feeds
// the stream and renders the mix block by block. Without the synthesizer the stream gets a
// constant signal; with it, a sequence playing the notes from Tune supplies the music.
constexpr uint32_t kRate = 44100;
constexpr uint32_t kBlock = 512;

// Thirty seconds of a sine around 128, the middle of unsigned 8-bit sound, ranging from 28 to 228.
// A higher n gives a higher tone: the step per sample grows from 0.05 for n = 0 to 0.12 for n = 7.
std::vector<uint8_t> Effect(int n)
{
    std::vector<uint8_t> s(11025 * 30);
    for (size_t i = 0; i < s.size(); ++i) s[i] = static_cast<uint8_t>(128 + 100 * std::sin(i * (0.05 + n * 0.01)));
    return s;
}

void StartEffects(AudioMixer& mixer, const std::vector<std::vector<uint8_t>>& effects)
{
    for (size_t i = 0; i < effects.size(); ++i)
        mixer.StartClip(effects[i].data(), effects[i].size(), {11025, 1, 8}, AudioCategory::kWave, 0);
}

// Event times are ticks since the previous event. A bar lasts 1900 + 20 = 1920 ticks, four
// quarters of 480, or 1.6 seconds at 400000 microseconds a quarter, so 200 bars make 320 seconds.
std::vector<uint8_t> Tune()
{
    MidiTrackWriter track;
    track.Tempo(0, 400000).Program(0, 0, 48).Program(0, 1, 32);
    for (int bar = 0; bar < 200; ++bar) {
        for (int n : {60, 64, 67}) track.NoteOn(0, 0, static_cast<uint8_t>(n + bar % 5), 90);
        track.NoteOn(0, 1, static_cast<uint8_t>(36 + bar % 5), 100);
        // This event carries the whole wait; the other notes end 0 ticks later, at the same
        // moment.
        track.NoteOff(1900, 0, static_cast<uint8_t>(60 + bar % 5));
        for (int n : {64, 67}) track.NoteOff(0, 0, static_cast<uint8_t>(n + bar % 5));
        track.NoteOff(0, 1, static_cast<uint8_t>(36 + bar % 5));
        track.Controller(20, 0, 7, 100);
    }
    return BuildMidiFile(480, {track});
}

void MixOneSecond(AudioMixer& mixer, int stream, std::vector<float>& out, MidiSynth* synth,
                  const std::vector<std::vector<uint8_t>>& effects)
{
    std::vector<float> music(kBlock * 2, 0.1f);
    std::vector<AudioMixer::ClipEnd> ends;
    // 44100 is no multiple of 512, so the loop runs 87 times and renders 44544 frames, slightly
    // over a second.
    for (uint32_t done = 0; done < kRate; done += kBlock) {
        if (synth) synth->Render(music.data(), kBlock);
        // Written before the mix is rendered, so that the stream has this block to play.
        mixer.WriteStream(stream, music.data(), kBlock);
        mixer.Render(out.data(), kBlock);
    }
    mixer.CollectEnded(ends);
    // One ended clip restarts all eight, which fits because they are equally long and start
    // together.
    if (!ends.empty()) StartEffects(mixer, effects);
}

void Run(benchmark::State& state, bool withSynth)
{
    AudioMixer mixer(kRate);
    std::vector<std::vector<uint8_t>> effects;
    for (int i = 0; i < 8; ++i) effects.push_back(Effect(i));
    StartEffects(mixer, effects);
    const int stream = mixer.OpenStream(AudioCategory::kMusic);
    std::vector<float> out(kBlock * 2);
    std::shared_ptr<MidiSynth> synth;
    std::unique_ptr<MidiSequence> sequence;
    if (withSynth) {
        synth = MidiSynth::Get(FindGeneralMidiSoundFont(), kRate);
        if (!synth) {
            state.SkipWithError("no General MIDI sound font");
            return;
        }
        sequence = std::make_unique<MidiSequence>(synth, Tune());
        sequence->Play();
    }
    for (auto _ : state) {
        MixOneSecond(mixer, stream, out, synth.get(), effects);
        benchmark::DoNotOptimize(out.data());
    }
    // The inverted rate is seconds per iteration, and an iteration is about one second of audio: 2
    // ms each gives 0.002.
    state.counters["core_share"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_MixerEightEffectsAndMusicStream(benchmark::State& state)
{
    Run(state, false);
}
BENCHMARK(BM_MixerEightEffectsAndMusicStream)->Unit(benchmark::kMillisecond);

void BM_MixerEightEffectsAndSynthesizedMusic(benchmark::State& state)
{
    Run(state, true);
}
BENCHMARK(BM_MixerEightEffectsAndSynthesizedMusic)->Unit(benchmark::kMillisecond);

} // namespace
