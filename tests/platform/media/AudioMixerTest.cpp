/*
 * Drives the mixer by hand, with no device and no clock: time passes only as frames are rendered,
 * so a clip's end falls at a known frame. Clips and streams are started, rendered through
 * RenderAll, then checked by sample value, by the ends CollectEnded hands over and by the idle
 * state. Each test has its own mixer at 22050 Hz.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/media/AudioMixer.h"

namespace {

// The output is interleaved stereo, two floats a frame, so frame n starts at index 2 * n.
std::vector<float> RenderAll(AudioMixer& mixer, uint32_t frames)
{
    std::vector<float> out(frames * 2);
    mixer.Render(out.data(), frames);
    return out;
}

TEST(AudioMixer, ClipEndsNaturallyAfterItsResampledLength)
{
    // 11025 frames at 11025 Hz into a 22050 Hz output: one second, 22050 output frames.
    AudioMixer mixer(22050);
    std::vector<uint8_t> samples(11025, 0xC0);
    const int voice = mixer.StartClip(samples.data(), samples.size(), {11025, 1, 8}, AudioCategory::kWave, 7);
    ASSERT_GE(voice, 0);
    // Zero bytes would play as (0 - 128) / 128 = -1, so a mixer still reading this buffer would
    // miss the 0.5 expected below, which is (0xC0 - 128) / 128.
    samples.assign(samples.size(), 0);   // the mixer keeps its own copy
    // Stops 50 frames short of the 22050, so no end may be reported yet; the next 100 frames cross
    // it.
    auto first = RenderAll(mixer, 22000);
    EXPECT_NEAR(first[100], 0.5f, 0.01f);
    std::vector<AudioMixer::ClipEnd> ends;
    mixer.CollectEnded(ends);
    EXPECT_TRUE(ends.empty());
    RenderAll(mixer, 100);
    mixer.CollectEnded(ends);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].voice, voice);
    EXPECT_EQ(ends[0].token, 7u);
    EXPECT_TRUE(ends[0].natural);
    EXPECT_FALSE(mixer.IsClipActive(voice));
}

TEST(AudioMixer, StoppedClipEndsNotNaturallyAndSlotIsReused)
{
    AudioMixer mixer(22050);
    // Over two seconds of sound, so the 100 frames rendered cannot reach the natural end and only
    // the stop can end it.
    std::vector<uint8_t> samples(50000, 0xFF);
    const int voice = mixer.StartClip(samples.data(), samples.size(), {22050, 1, 8}, AudioCategory::kWave, 1);
    RenderAll(mixer, 100);
    mixer.StopClip(voice);
    auto out = RenderAll(mixer, 100);
    EXPECT_EQ(out[0], 0.0f);
    std::vector<AudioMixer::ClipEnd> ends;
    mixer.CollectEnded(ends);
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].natural);
    // An old voice number does not reach the clip that reuses its slot.
    const int next = mixer.StartClip(samples.data(), samples.size(), {22050, 1, 8}, AudioCategory::kWave, 2);
    ASSERT_GE(next, 0);
    EXPECT_NE(next, voice);
    mixer.StopClip(voice);
    EXPECT_TRUE(mixer.IsClipActive(next));
    RenderAll(mixer, 10);
    mixer.CollectEnded(ends);
    // Still the one end from before: CollectEnded adds to the vector without clearing it, and the
    // stop with the old number ended nothing.
    EXPECT_EQ(ends.size(), 1u);
}

TEST(AudioMixer, GainsScaleAndStreamsPlayWhatWasWritten)
{
    AudioMixer mixer(22050);
    mixer.SetCategoryGain(AudioCategory::kWave, 0.5f);
    std::vector<uint8_t> samples(1000, 0xFF);   // +127/128
    mixer.StartClip(samples.data(), samples.size(), {22050, 1, 8}, AudioCategory::kWave, 0);
    const int stream = mixer.OpenStream(AudioCategory::kMusic);
    ASSERT_GE(stream, 0);
    // 200 floats are 100 stereo frames, the unit WriteStream counts in.
    std::vector<float> frames(200, 0.25f);
    EXPECT_EQ(mixer.WriteStream(stream, frames.data(), 100), 100u);
    auto out = RenderAll(mixer, 150);
    // 0.496 from the clip plus 0.25 from the stream: voices are summed, and the wave gain leaves
    // the music stream alone.
    EXPECT_NEAR(out[0], 0.5f * 127 / 128 + 0.25f, 0.01f);
    EXPECT_NEAR(out[2 * 120], 0.5f * 127 / 128, 0.01f);   // the stream ran dry at 100
    EXPECT_EQ(mixer.StreamPlayed(stream), 100u);
    EXPECT_EQ(mixer.StreamStarved(stream), 50u);
    mixer.CloseStream(stream);
    // Closing alone does not free the slot; a render has to pass before the same stream number can
    // be handed out again.
    RenderAll(mixer, 1);
    EXPECT_EQ(mixer.OpenStream(AudioCategory::kMusic), stream);
}

TEST(AudioMixer, RefusesUnusableFormatsAndTooManyClips)
{
    AudioMixer mixer(22050);
    uint8_t s[4] = {};
    // Each refused format has one bad field: the rate, then the channel count, then the sample
    // width.
    EXPECT_EQ(mixer.StartClip(s, 4, {500, 1, 8}, AudioCategory::kWave, 0), -1);
    EXPECT_EQ(mixer.StartClip(s, 4, {11025, 3, 8}, AudioCategory::kWave, 0), -1);
    EXPECT_EQ(mixer.StartClip(s, 4, {11025, 1, 12}, AudioCategory::kWave, 0), -1);
    // Nothing is rendered in between, so even these four-byte clips hold their slots until all are
    // taken.
    for (int i = 0; i < AudioMixer::kMaxClips; ++i)
        EXPECT_GE(mixer.StartClip(s, 4, {11025, 1, 8}, AudioCategory::kWave, 0), 0);
    EXPECT_EQ(mixer.StartClip(s, 4, {11025, 1, 8}, AudioCategory::kWave, 0), -1);
}

} // namespace

namespace {

// What the sink and the message loop go by: every start is announced, and the mixer is idle only once no clip
// holds a slot (an ended clip until its end is collected) and no stream is open or still being let go of.
TEST(AudioMixer, StartsAreAnnouncedAndIdleWaitsForEveryEndToBeCollected)
{
    AudioMixer mixer(22050);
    int starts = 0;
    mixer.SetStartHook([&] { ++starts; });
    EXPECT_TRUE(mixer.IsIdle());
    std::vector<uint8_t> samples(100, 0xC0);
    EXPECT_LT(mixer.StartClip(samples.data(), samples.size(), {500, 1, 8}, AudioCategory::kWave, 0), 0);
    EXPECT_EQ(starts, 0);
    ASSERT_GE(mixer.StartClip(samples.data(), samples.size(), {22050, 1, 8}, AudioCategory::kWave, 0), 0);
    EXPECT_EQ(starts, 1);
    // 200 frames outlast the 100-frame clip, so it is no longer active, yet its slot stays taken
    // until CollectEnded runs.
    RenderAll(mixer, 200);
    EXPECT_FALSE(mixer.HasActiveVoices());
    EXPECT_FALSE(mixer.IsIdle());
    std::vector<AudioMixer::ClipEnd> ends;
    mixer.CollectEnded(ends);
    EXPECT_TRUE(mixer.IsIdle());

    const int stream = mixer.OpenStream(AudioCategory::kMusic);
    ASSERT_GE(stream, 0);
    EXPECT_EQ(starts, 2);
    mixer.CloseStream(stream);
    EXPECT_TRUE(mixer.HasActiveVoices());
    EXPECT_FALSE(mixer.IsIdle());
    RenderAll(mixer, 10);
    EXPECT_TRUE(mixer.IsIdle());
}

} // namespace
