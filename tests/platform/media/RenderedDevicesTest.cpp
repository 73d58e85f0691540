// The rendering devices: FluidSynth music and FFmpeg movies, through the null sink on the virtual clock.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <string>

#include "MediaTestSupport.h"
#include "platform/media/AudioSink.h"
#include "platform/media/MidiFile.h"
#include "platform/media/MidiSynth.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/VideoDecoder.h"
#include "tests/support/TempDir.h"

namespace {

// Passed as the callback of a play command, to be told when the piece ends.
constexpr MediaWindow kRenderedWindow = 0x55;

// Builds one track of four notes back to back. A tempo of 400000 microseconds per quarter note at
// 480 ticks makes each 240-tick note last 200 ms, so the notes take 800 ms together; the run times
// in the sequencer tests below lean on that length.
std::vector<uint8_t> ShortTune()
{
    MidiTrackWriter track;
    track.Tempo(0, 400000).Program(0, 0, 0);
    const uint8_t notes[] = {60, 64, 67, 72};
    for (uint8_t n : notes) track.NoteOn(0, 0, n, 100).NoteOff(240, 0, n);
    track.End(0);
    return BuildMidiFile(480, {track});
}

// Takes the largest absolute sample, so a negative swing counts as much as a positive one. An
// empty buffer gives 0, which reads as silence.
float Peak(const std::vector<float>& samples)
{
    float peak = 0;
    for (float s : samples) peak = std::max(peak, std::fabs(s));
    return peak;
}

TEST(MidiSynth, RendersAToneThatIsNotSilent)
{
    const std::string font = FindGeneralMidiSoundFont();
    // GTEST_SKIP returns from the test body, so a machine without a sound font reports a skip and
    // not a failure.
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    // Our demo track when the demo data has been built, else a tune of our own.
    std::vector<uint8_t> smf;
    MidiFileInfo info;
    // A result other than kOk, such as for a demo track that was not built, replaces whatever smf
    // holds with the short tune.
    if (ReadMidiFile(std::string(ORRINDEL_DEMO_DIR) + "/Music/Track0.mid", smf, info) != MediaFileResult::kOk)
        smf = ShortTune();
    const auto samples = RenderMidiFile(smf, font, 22050, 4);
    // Fatal, because a render that gave too few samples says nothing useful about loudness.
    ASSERT_GT(samples.size(), 22050u);
    EXPECT_GT(Peak(samples), 0.02f);
}

// The loudness of one channel of interleaved stereo frames.
float ChannelLevel(const std::vector<float>& stereo, size_t channel)
{
    // The root mean square, summed in double so that thousands of small squares do not lose
    // precision.
    double sum = 0;
    // Starting at the channel's own index and stepping by two stays on that channel: channel 1
    // reads samples 1, 3, 5 and so on.
    for (size_t i = channel; i < stereo.size(); i += 2) sum += double(stereo[i]) * stereo[i];
    // Half the sample count is the number of frames. The buffer must hold at least one, or this
    // divides zero by zero.
    return float(std::sqrt(sum / double(stereo.size() / 2)));
}

// A synthesizer kept from one piece to the next plays the next one as a fresh synthesizer would: the program,
// volume and pan of the piece before do not carry over. (Note starts may fall a block apart, so the levels of
// the two channels are compared, not the samples.)
TEST(MidiSynth, AKeptSynthesizerPlaysTheNextPieceAsAFreshOne)
{
    const std::string font = FindGeneralMidiSoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    MidiTrackWriter before;
    // Controller 7 is the channel volume and 10 the pan, in the MIDI standard. Volume 30 and pan 0
    // leave the channel quiet and hard left, so settings that leaked into the next piece would
    // shift both of its channel levels clearly.
    before.Program(0, 0, 40).Controller(0, 0, 7, 30).Controller(0, 0, 10, 0).NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60);
    before.End(0);
    const std::vector<uint8_t> first = BuildMidiFile(480, {before});
    // The next piece sets nothing: it plays with whatever the channel holds.
    MidiTrackWriter plain;
    plain.Tempo(0, 400000).NoteOn(0, 0, 64, 100).NoteOff(480, 0, 64).End(0);
    const std::vector<uint8_t> next = BuildMidiFile(480, {plain});
    // Renders 11025 stereo frames, half a second at 22050, from the start of the piece. The
    // sequence is local, so it is gone before the same synthesizer is given its next piece.
    const auto play = [](const std::shared_ptr<MidiSynth>& synth, const std::vector<uint8_t>& smf) {
        std::vector<float> out(11025 * 2);
        MidiSequence sequence(synth, smf);
        sequence.Play();
        synth->Render(out.data(), 11025);
        return out;
    };
    std::vector<float> kept;
    {
        // The block drops this test's hold on the first synthesizer before another is asked for;
        // only the rendered samples in kept outlive it.
        auto synth = MidiSynth::Get(font, 22050);
        ASSERT_TRUE(synth);
        // The samples of this piece are thrown away. It is played for the program, volume and pan
        // it sets on the channel.
        play(synth, first);
        kept = play(synth, next);
    }
    auto fresh = MidiSynth::Get(font, 22050);
    ASSERT_TRUE(fresh);
    const std::vector<float> expected = play(fresh, next);
    for (size_t channel : {0u, 1u}) {
        const float want = ChannelLevel(expected, channel);
        // The tolerance below is a tenth of this level, so the reference must first be shown to
        // sound; two silent renders would otherwise agree.
        ASSERT_GT(want, 0.005f);
        // A left-over pan would raise one channel against the other and a left-over volume would
        // lower both, so checking the channels separately catches either.
        EXPECT_NEAR(ChannelLevel(kept, channel), want, want * 0.1f) << "channel " << channel;
    }
}

// An 8-frame movie: frame n is red on its left half, blue on its right, with a white bar at row 4n.
std::vector<uint8_t> TestMovie(int frames, uint32_t audioRate)
{
    MovieWriter writer;
    // Ten frames a second puts frames 100 ms apart, which the time stamps and run lengths in the
    // tests depend on. An audioRate of 0 adds no sound below.
    EXPECT_TRUE(writer.Begin(64, 48, 10, audioRate));
    std::vector<uint8_t> rgb(64 * 48 * 3);
    for (int f = 0; f < frames; ++f) {
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &rgb[(y * 64 + x) * 3];
                // Integer division gives the bar four rows: frame 7 has it on rows 28 to 31. The
                // tests sample row 40, which the bar would first reach in frame 10, so movies of
                // eight frames keep that row plain red and blue.
                const bool bar = y / 4 == f;
                p[0] = bar ? 255 : (x < 32 ? 220 : 0);
                p[1] = bar ? 255 : 0;
                p[2] = bar ? 255 : (x < 32 ? 0 : 220);
            }
        EXPECT_TRUE(writer.AddFrame(rgb.data()));
        if (audioRate) {
            // One frame's share of the sound: 11025 / 10 gives 1102 samples, the half sample being
            // dropped, so eight frames carry 8816.
            std::vector<uint8_t> tone(audioRate / 10);
            // Unsigned 8-bit sound rests at 128, so this sine swings between 68 and 188, a little
            // under half of full scale, well above the 0.1 peak asked of the sink later.
            for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<uint8_t>(128 + 60 * std::sin(i * 0.2));
            EXPECT_TRUE(writer.AddSound(tone.data(), tone.size()));
        }
    }
    return writer.FinishToBytes();
}

TEST(VideoDecoder, DecodesTheFramesOfAMovieWeEncoded)
{
    TempDir temp;
    temp.Write("m.avi", "");
    const auto bytes = TestMovie(8, 11025);
    ASSERT_FALSE(bytes.empty());
    temp.Write("m.avi", std::string(bytes.begin(), bytes.end()));
    VideoDecoder decoder;
    ASSERT_TRUE(decoder.Open(temp.File("m.avi"), 22050));
    EXPECT_EQ(decoder.Width(), 64);
    EXPECT_EQ(decoder.Height(), 48);
    EXPECT_TRUE(decoder.HasAudio());
    DecodedVideoFrame frame;
    int count = 0;
    while (decoder.NextFrame(frame)) {
        // Row 40 with columns 8 and 56 lies below the bar and well away from the colour edge at
        // column 32. The left sample starts at byte (40 * 64 + 8) * 3 = 7704. The bounds are
        // loose, since the encoded colours need not come back as exactly 220 and 0.
        const uint8_t* left = &frame.rgb[(40 * 64 + 8) * 3];
        const uint8_t* right = &frame.rgb[(40 * 64 + 56) * 3];
        EXPECT_GT(left[0], 150);
        EXPECT_LT(left[2], 80);
        EXPECT_GT(right[2], 150);
        // At ten frames a second frame 3 is due at 300 ms; a dropped or repeated frame would put
        // the count and the time out of step.
        EXPECT_EQ(frame.timeMs, count * 100);
        ++count;
    }
    EXPECT_EQ(count, 8);
    // The colours map to the nearest entries of the default palette.
    PaletteMatcher matcher;
    matcher.SetPalette(nullptr);
    const uint8_t red[3] = {220, 0, 0};
    uint8_t index = 0;
    matcher.Convert(red, &index, 1);
    // The colour found at the index is checked, not the index itself, so the order of the default
    // palette may change without breaking this.
    EXPECT_GT(matcher.Palette()[index * 3], 180);
    EXPECT_EQ(matcher.Palette()[index * 3 + 2], 0);
}

// Replaces the base class's SetUp without calling it: the base's TearDown runs first, then
// Configure sets the media system up for these tests. The inherited TearDown runs again after the
// test, so it has to bear being called twice.
class RenderedDevices : public MediaFixture {
protected:
    void SetUp() override
    {
        MediaFixture::TearDown();
        Configure(false);
    }
};

// Stands in for the window system and keeps what the movie device asked of it. Each call
// overwrites the values of the one before, so a test reads the latest state, with frames as the
// running count.
class RecordingVideoHost : public MediaVideoHost {
public:
    MediaWindow CreateVideoWindow(MediaWindow parent, uint32_t, int32_t w, int32_t h) override
    {
        width = w;
        height = h;
        // A fixed handle, enough because these tests open one movie at a time.
        return 0x900;
    }
    void DestroyVideoWindow(MediaWindow) override { destroyed = true; }
    void ShowVideoWindow(MediaWindow, int32_t state) override { shown = state; }
    void MoveVideoWindow(MediaWindow, int32_t, int32_t, int32_t, int32_t, bool) override {}
    void PresentVideoFrame(MediaWindow window, const MediaVideoFrame& frame) override
    {
        ++frames;
        lastNumber = frame.frameNumber;
        // Rows are found by the stride, not the width, as they may be padded. The sample is the
        // same row 40, column 8 as in the decoder test, here a palette index, and is copied so
        // that nothing of the frame is kept after the call.
        leftIndex = frame.pixels[40 * frame.stride + 8];
    }
    int32_t width = 0, height = 0, shown = 0;
    int frames = 0;
    // Frame numbers start at 0, so -1 tells "no frame yet" from the first frame.
    int64_t lastNumber = -1;
    uint8_t leftIndex = 0;
    bool destroyed = false;
};

TEST_F(RenderedDevices, MoviePlaysItsFramesAndSoundThenNotifies)
{
    TempDir temp;
    const auto bytes = TestMovie(8, 11025);
    temp.Write("m.avi", std::string(bytes.begin(), bytes.end()));
    RecordingVideoHost host;
    // The host lives on this test's stack, so the previous one is put back before the test ends.
    MediaVideoHost* previous = SetMediaVideoHost(&host);
    MediaCommandParams open;
    open.deviceType = "avivideo";
    open.element = temp.File("m.avi");
    // Opening fills in open.deviceId, which the later commands use to address this device.
    ASSERT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open), 0u);
    EXPECT_EQ(host.width, 64);
    MediaCommandParams where;
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaWhere, kMediaFlagWhereSource, where), 0u);
    EXPECT_EQ(where.rect[2], 64);
    EXPECT_EQ(where.rect[3], 48);
    MediaCommandParams play;
    play.callback = kRenderedWindow;
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaPlay, kMediaFlagNotify, play), 0u);
    // Half of the 800 ms movie: at least four frames have been due, and the notice must not have
    // come yet.
    Run(400);
    EXPECT_GE(host.frames, 4);
    EXPECT_TRUE(mSink.notices.empty());
    // 1900 ms in total, well past the end, so exactly one notice must be waiting.
    Run(1500);
    ASSERT_EQ(mSink.notices.size(), 1u);
    EXPECT_EQ(mSink.notices[0].first, kNotifySuccessful);
    EXPECT_EQ(host.lastNumber, 7);
    const uint8_t* palette = DefaultMoviePalette();
    EXPECT_GT(palette[host.leftIndex * 3], 150);   // the left half is red
    auto& sink = static_cast<NullAudioSink&>(MediaSystem::Get().Sink());
    EXPECT_GT(sink.Peak(), 0.1f);   // the movie's tone went through the mixer
    MediaCommandParams close;
    // Closed while the recording host is still installed, since the window's destruction has to
    // reach it.
    MediaSendCommand(open.deviceId, kMediaClose, 0, close);
    EXPECT_TRUE(host.destroyed);
    SetMediaVideoHost(previous);
}

// A movie given no colours is matched to those its window's surroundings show through; colours given to it win.
TEST_F(RenderedDevices, MovieMatchesItsSurroundingsColoursUntilGivenItsOwn)
{
    // Gives a palette that is black but for entry 77. The movie's red of 220 is 10 away from that
    // entry's 230 and 220 away from black, so only index 77 can be the nearest match.
    struct Host : RecordingVideoHost {
        bool SurroundingColours(MediaWindow, uint8_t* rgb) override
        {
            std::fill(rgb, rgb + 256 * 3, uint8_t(0));
            rgb[77 * 3] = 230;   // the only red
            return true;
        }
    };
    TempDir temp;
    const auto bytes = TestMovie(8, 11025);
    temp.Write("m.avi", std::string(bytes.begin(), bytes.end()));
    Host host;
    MediaVideoHost* previous = SetMediaVideoHost(&host);
    MediaCommandParams open;
    open.deviceType = "avivideo";
    open.element = temp.File("m.avi");
    ASSERT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open), 0u);
    MediaCommandParams play;
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaPlay, 0, play), 0u);
    Run(250);
    // leftIndex starts at 0, so a frame must have arrived before its value means anything.
    ASSERT_GE(host.frames, 1);
    EXPECT_EQ(host.leftIndex, 77) << "the red half matched to the surroundings' red";

    // Here entry 200 holds the only red and entry 77 is black, so the index tells which palette
    // was used.
    uint8_t own[256 * 3] = {};
    own[200 * 3] = 255;
    MediaCommandParams set;
    set.item = kMediaItemSetPalette;
    set.palette = own;
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaSetVideo, kMediaFlagSetVideoItem, set), 0u);
    // The count before the run proves that the index checked below comes from a frame shown after
    // the change. Both runs add up to 550 ms, still inside the 800 ms movie.
    const int before = host.frames;
    Run(300);
    ASSERT_GT(host.frames, before);
    EXPECT_EQ(host.leftIndex, 200) << "the colours given win over the surroundings'";
    MediaCommandParams close;
    MediaSendCommand(open.deviceId, kMediaClose, 0, close);
    SetMediaVideoHost(previous);
}

TEST_F(RenderedDevices, SequencerRendersIntoTheMixerAndEnds)
{
    if (MediaSystem::Get().SoundFont().empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    TempDir temp;
    const auto smf = ShortTune();
    temp.Write("t.mid", std::string(smf.begin(), smf.end()));
    MediaCommandParams open;
    open.deviceType = "sequencer";
    open.element = temp.File("t.mid");
    ASSERT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open), 0u);
    MediaCommandParams second = open;
    // The comma expression sets the alias and then passes the same object. A second open is
    // refused as busy while the first is open, even under another name.
    EXPECT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement | kMediaFlagOpenAlias,
                               (second.alias = "two", second)),
              kMediaErrDeviceBusy);
    MediaCommandParams play;
    play.callback = kRenderedWindow;
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaPlay, kMediaFlagNotify, play), 0u);
    // The notes themselves take 800 ms, yet no notice is expected at 1000; the further 4000 must
    // bring exactly one.
    Run(1000);
    auto& sink = static_cast<NullAudioSink&>(MediaSystem::Get().Sink());
    EXPECT_GT(sink.Peak(), 0.02f);
    EXPECT_TRUE(mSink.notices.empty());
    Run(4000);
    ASSERT_EQ(mSink.notices.size(), 1u);
    EXPECT_EQ(mSink.notices[0].first, kNotifySuccessful);
}

// A track that loops is closed and opened again: the sound font stays loaded in between.
TEST_F(RenderedDevices, SequencerKeepsTheSoundFontBetweenPlays)
{
    const std::string font = MediaSystem::Get().SoundFont();
    if (font.empty()) GTEST_SKIP() << "no General MIDI sound font installed";
    TempDir temp;
    const auto smf = ShortTune();
    temp.Write("t.mid", std::string(smf.begin(), smf.end()));
    // A weak pointer watches the synthesizer without keeping it alive, so the last check shows
    // that something other than this test holds it.
    std::weak_ptr<MidiSynth> playing;
    for (int round = 0; round < 2; ++round) {
        MediaCommandParams open;
        open.deviceType = "sequencer";
        open.element = temp.File("t.mid");
        ASSERT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open), 0u);
        MediaCommandParams play;
        ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaPlay, 0, play), 0u);
        Run(200);
        // Asked for with the system's own font and the mixer's rate. In the second round this must
        // be the object seen in the first, and an expired pointer would lock to null and fail the
        // comparison.
        const auto synth = MidiSynth::Get(font, MediaSystem::Get().Mixer().OutputRate());
        if (round == 1) {
            EXPECT_EQ(synth, playing.lock());
        }
        playing = synth;
        MediaCommandParams close;
        MediaSendCommand(open.deviceId, kMediaClose, 0, close);
        // synth still holds the object here and lets go at the end of the round, so only the check
        // after the loop sees it without this test's hold.
        Run(100);
    }
    EXPECT_FALSE(playing.expired());
}

} // namespace
