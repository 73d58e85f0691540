// The device sink on SDL's dummy audio driver: the device rests while nothing plays, runs from the moment
// something starts, and rests again once everything has ended.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSink.h"
#include "platform/sys/Clock.h"

namespace {

TEST(SdlAudioSink, TheDeviceRestsWhileNothingPlays)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioMixer mixer;
    SdlAudioSink sink;
    if (!sink.Start(mixer)) GTEST_SKIP() << "SDL's dummy audio driver cannot start";
    mixer.SetStartHook([&] { sink.Wake(); });
    auto status = [&] { return SDL_GetAudioDeviceStatus(sink.Device()); };
    EXPECT_EQ(status(), SDL_AUDIO_PAUSED);
    sink.Advance();
    EXPECT_EQ(status(), SDL_AUDIO_PAUSED);

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<uint8_t> samples(441, 0xC0);   // 10 ms at 44.1 kHz
        ASSERT_GE(mixer.StartClip(samples.data(), samples.size(), {44100, 1, 8}, AudioCategory::kWave, 0), 0);
        EXPECT_EQ(status(), SDL_AUDIO_PLAYING);
        sink.Advance();
        EXPECT_EQ(status(), SDL_AUDIO_PLAYING);
        // The audio thread plays it out (bounded, so that a stuck device fails rather than hangs).
        for (int i = 0; i < 400 && mixer.HasActiveVoices(); ++i) SDL_Delay(5);
        ASSERT_FALSE(mixer.HasActiveVoices());
        sink.Advance();
        EXPECT_EQ(status(), SDL_AUDIO_PAUSED);
        std::vector<AudioMixer::ClipEnd> ends;
        mixer.CollectEnded(ends);
        EXPECT_EQ(ends.size(), 1u);
    }
    sink.Stop();
}

// A device left paused is closed after a few seconds (SDL's audio thread would go on waking), and the next start
// opens it again and plays.
TEST(SdlAudioSink, ADeviceRestingForSecondsIsClosedAndTheNextSoundOpensIt)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    VirtualClockScope clock;
    AudioMixer mixer;
    SdlAudioSink sink;
    if (!sink.Start(mixer)) GTEST_SKIP() << "SDL's dummy audio driver cannot start";
    mixer.SetStartHook([&] { sink.Wake(); });
    ASSERT_NE(sink.Device(), 0u);
    EXPECT_EQ(sink.PumpWait(SysClock::Now()), int32_t(SdlAudioSink::kCloseAfterMs));
    SysClock::Advance(SdlAudioSink::kCloseAfterMs - 1);
    sink.Advance();
    EXPECT_NE(sink.Device(), 0u) << "closed too early";
    SysClock::Advance(1);
    sink.Advance();
    EXPECT_EQ(sink.Device(), 0u);
    EXPECT_EQ(sink.PumpWait(SysClock::Now()), -1) << "a closed device asks for nothing";

    const std::vector<uint8_t> samples(441, 0xC0);
    ASSERT_GE(mixer.StartClip(samples.data(), samples.size(), {44100, 1, 8}, AudioCategory::kWave, 0), 0);
    ASSERT_NE(sink.Device(), 0u);
    EXPECT_EQ(SDL_GetAudioDeviceStatus(sink.Device()), SDL_AUDIO_PLAYING);
    for (int i = 0; i < 400 && mixer.HasActiveVoices(); ++i) SDL_Delay(5);
    EXPECT_FALSE(mixer.HasActiveVoices()) << "the reopened device played the clip";
    sink.Stop();
}

} // namespace
