/*
 * Exercises the media layer from its callers' side: text commands through Send, command structures
 * through MediaSendCommand, and buffers through WaveOutput. Run moves the virtual clock and pumps,
 * and the results come back as notices in mSink or as calls to a wave callback. The times are
 * chosen just before and just after an expected end, so a notice that comes too early fails as
 * surely as one that never comes.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "MediaTestSupport.h"
#include "platform/media/MidiFile.h"
#include "platform/media/WaveFile.h"
#include "platform/media/WaveOutput.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

// An arbitrary value that is only compared: a notice must carry back the window its command was
// sent with.
constexpr MediaWindow kWindow = 0x77;

class MediaCommands : public MediaFixture {
protected:
    void SetUp() override
    {
        // The base comes first, since it configures the media system and installs the recording
        // sink that the commands rely on.
        MediaFixture::SetUp();
        // Half a second of narration in a folder whose name has a blank.
        mFolder = mTemp.Path() + "/My Voice/";
        ASSERT_EQ(sysMakeFolders(mFolder), 0);
        // 5513 one-byte frames at 11025 Hz last just over 500 ms, so with 20 ms steps the end is
        // seen at 520 ms.
        ASSERT_EQ(WriteWaveFile(mFolder + "Quor0001.wav", 11025, 1, 8, std::vector<uint8_t>(5513, 0x90)), 0);
    }
    uint32_t Send(const std::string& command, std::string* reply = nullptr)
    {
        // Zeroed so that a command which writes no reply gives an empty string rather than stale
        // text.
        char buffer[80] = {};
        const uint32_t error = MediaSendString(command.c_str(), buffer, sizeof buffer, kWindow);
        if (reply) *reply = buffer;
        return error;
    }
    int Count(uint32_t code) const
    {
        int n = 0;
        // Adds one for each notice that has both the notify message and the given code; the window
        // is not compared.
        for (const auto& notice : mSink.notices) n += notice.message == kMsgMediaNotify && notice.first == code;
        return n;
    }
    TempDir mTemp;
    // Ends with a slash, so file names are appended to it directly.
    std::string mFolder;
};

TEST_F(MediaCommands, NotifyPlaySucceedsOnlyAtTheNaturalEnd)
{
    // The quotes keep the blank in the folder name from splitting the path into two words.
    const std::string path = "\"" + mFolder + "Quor0001.wav\"";
    // Opened without an alias, so the path itself is the device's name in the later commands and,
    // without its quotes, in MediaDeviceByName.
    ASSERT_EQ(Send("open " + path), 0u);
    ASSERT_EQ(Send("play " + path + " notify"), 0u);
    std::string mode;
    Run(400);
    EXPECT_EQ(Send("status " + path + " mode", &mode), 0u);
    EXPECT_EQ(mode, "playing");
    EXPECT_EQ(Count(kNotifySuccessful), 0);
    // 600 ms in all, past the end of the half second; at 400 ms the device still had to be playing
    // without a notice.
    Run(200);
    ASSERT_EQ(Count(kNotifySuccessful), 1);
    EXPECT_EQ(mSink.notices[0].window, kWindow);
    EXPECT_EQ(static_cast<MediaDeviceId>(mSink.notices[0].second), MediaDeviceByName(mFolder + "Quor0001.wav"));
    Send("status " + path + " mode", &mode);
    EXPECT_EQ(mode, "stopped");
    Run(1000);
    EXPECT_EQ(Count(kNotifySuccessful), 1);   // once only
}

TEST_F(MediaCommands, StopCloseAndSeekAbortAndANewPlaySupersedes)
{
    const std::string path = "\"" + mFolder + "Quor0001.wav\"";
    ASSERT_EQ(Send("open " + path + " alias nar"), 0u);
    struct Step {
        const char* command;
        uint32_t expectedNotice;
    };
    // Every command here must end a pending notify with exactly one notice. The steps share one
    // device and run in order, so the close has to stay last.
    const Step steps[] = {
        {"stop nar", kNotifyAborted},
        {"seek nar to start", kNotifyAborted},
        {"play nar notify", kNotifySuperseded},
        {"close nar", kNotifyAborted},
    };
    for (const Step& step : steps) {
        // The superseding step is itself a play with notify, so its first play is started from 0
        // instead, which leaves 100 ms played and plenty of the file for the second.
        if (std::string(step.command) != "play nar notify") ASSERT_EQ(Send("play nar notify"), 0u);
        else ASSERT_EQ(Send("play nar from 0 notify"), 0u);
        Run(100);
        // Drops whatever setting up the play posted. The play left running by the third step, for
        // one, is superseded when the fourth step starts its own.
        mSink.notices.clear();
        ASSERT_EQ(Send(step.command), 0u) << step.command;
        ASSERT_EQ(mSink.notices.size(), 1u) << step.command;
        EXPECT_EQ(mSink.notices[0].first, step.expectedNotice) << step.command;
    }
    // Long past the file's length, so a success still pending from an interrupted play would show
    // up here.
    Run(2000);
    EXPECT_EQ(Count(kNotifySuccessful), 0);
    EXPECT_EQ(MediaOpenDeviceCount(), 0);
}

TEST_F(MediaCommands, ErrorsForMissingFilesNamesAndCommands)
{
    std::string reply;
    EXPECT_EQ(Send("open \"" + mFolder + "Quor9999.wav\""), kMediaErrFileNotFound);
    EXPECT_EQ(Send("play nothing"), kMediaErrBadDeviceName);
    // The verb is unknown too, but the answer is about the name: no open device is called x.
    EXPECT_EQ(Send("dance \"x\""), kMediaErrBadDeviceName);
    EXPECT_EQ(Send("open \"unclosed"), kMediaErrUnknownCommand);
    EXPECT_EQ(Send("open \"" + mFolder + "Quor0001.wav\" type mystery"), kMediaErrNoDriver);
    ASSERT_EQ(Send("open \"" + mFolder + "Quor0001.wav\" alias a"), 0u);
    // Aliases are compared without regard to case, so A collides with a.
    EXPECT_EQ(Send("open \"" + mFolder + "Quor0001.wav\" alias A"), kMediaErrAliasInUse);
    char text[16];
    EXPECT_TRUE(MediaGetErrorText(kMediaErrFileNotFound, text, sizeof text));
    // 16 bytes hold 15 characters and the terminator.
    EXPECT_EQ(std::strlen(text), 15u);   // cut to the buffer
    EXPECT_FALSE(MediaGetErrorText(12345, text, sizeof text));
}

TEST_F(MediaCommands, SysInfoCountsWaveDevices)
{
    std::string reply;
    MediaSetWaveAudioDevices(2, 1);
    ASSERT_EQ(Send("sysinfo waveaudio quantity", &reply), 0u);
    EXPECT_EQ(reply, "2");
    ASSERT_EQ(Send("open \"" + mFolder + "Quor0001.wav\""), 0u);
    ASSERT_EQ(Send("sysinfo waveaudio quantity open", &reply), 0u);
    // One device counted as open by the call above plus the one just opened.
    EXPECT_EQ(reply, "2");
    // The counts are set by a free function and not by the fixture, so the test puts them back
    // itself.
    MediaSetWaveAudioDevices(1, 0);
}

// The layer must follow the system it plays in, whatever address a new system gets: the devices of a system
// that goes are dropped against that system (never against the next one, whose first voice has the same number
// as the old system's first), and the devices of the next system play and notify.
TEST_F(MediaCommands, DevicesGoWithTheirSystemAndTheNextSystemsPlayAndNotify)
{
    const std::string path = "\"" + mFolder + "Quor0001.wav\"";
    MediaConfig rendered;
    // With timed devices off, a play takes a voice in the mixer, which is what lets an old voice
    // number clash with a new one.
    rendered.timedDevices = false;
    MediaSystem::Configure(rendered);
    ASSERT_EQ(Send("open " + path + " alias old"), 0u);
    ASSERT_EQ(Send("play old notify"), 0u);
    WaveFormat format;
    format.samplesPerSecond = 11025;
    WaveOutputHandle handle = 0;
    // Left open on purpose: the shutdown has to drop it, as OpenCount shows below.
    ASSERT_EQ(WaveOutput::Open(&handle, 0, format, nullptr, 0), kWaveOk);

    MediaSystem::Shutdown();
    MediaSystem::Configure(rendered);
    const std::vector<uint8_t> samples(2205, 0x90);   // 200 ms
    // Started straight on the new mixer, so it gets the first voice number, the one the old device
    // held.
    const int voice = MediaSystem::Get().Mixer().StartClip(samples.data(), samples.size(), AudioClipFormat{},
                                                           AudioCategory::kWave, 0);
    ASSERT_GE(voice, 0);
    EXPECT_EQ(MediaOpenDeviceCount(), 0);
    EXPECT_EQ(WaveOutput::OpenCount(), 0);
    Run(100);
    // Half of the 200 ms has passed. Had dropping the old device stopped its voice number in this
    // mixer, the clip would be gone.
    EXPECT_TRUE(MediaSystem::Get().Mixer().IsClipActive(voice));

    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        mSink.notices.clear();
        ASSERT_EQ(Send("open " + path + " alias new"), 0u);
        ASSERT_EQ(Send("play new notify"), 0u);
        Run(700);
        EXPECT_EQ(Count(kNotifySuccessful), 1);
        EXPECT_EQ(Send("close new"), 0u);
        // Replaces the running system without a Shutdown before it, so the second round plays on
        // yet another system. The sink is kept through this.
        MediaSystem::Configure(rendered);
    }
}

TEST_F(MediaCommands, SequencerTimesTheFileFromItsTempoMap)
{
    MidiTrackWriter track;
    // The off event is 960 ticks after the on, and at 480 ticks a quarter and 1000000 us a quarter
    // that is 2 s.
    track.Tempo(0, 1000000).NoteOn(0, 0, 60, 100).NoteOff(960, 0, 60).End(0);   // two quarters of 1 s
    ASSERT_EQ(WriteMidiFile(mFolder + "Track1.mid", 480, {track}), 0);
    MediaCommandParams open;
    open.deviceType = "sequencer";
    open.element = mFolder + "Track1.mid";
    ASSERT_EQ(MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open), 0u);
    MediaCommandParams play;
    play.callback = kWindow;
    // The open call has filled in open.deviceId, so it must come first.
    ASSERT_EQ(MediaSendCommand(open.deviceId, kMediaPlay, kMediaFlagNotify, play), 0u);
    // 1980 ms is one step short of the 2 s; the next 40 ms take the clock to 2020.
    Run(1980);
    EXPECT_EQ(Count(kNotifySuccessful), 0);
    Run(40);
    EXPECT_EQ(Count(kNotifySuccessful), 1);
}

TEST_F(MediaCommands, WaveOutputSignalsDoneWhenTheBufferDrains)
{
    struct Seen {
        int opens = 0, dones = 0, closes = 0;
    } seen;
    // Captures nothing, so it converts to a plain function pointer; the counters reach it through
    // the instance value given to Open.
    auto callback = [](WaveOutputHandle, uint32_t message, uintptr_t instance, uintptr_t, uintptr_t) {
        auto* s = reinterpret_cast<Seen*>(instance);
        if (message == kMsgWaveOutOpen) ++s->opens;
        if (message == kMsgWaveOutDone) ++s->dones;
        if (message == kMsgWaveOutClose) ++s->closes;
    };
    WaveFormat format;
    format.samplesPerSecond = 11025;
    WaveOutputHandle handle = 0;
    ASSERT_EQ(WaveOutput::Open(&handle, 0, format, callback, reinterpret_cast<uintptr_t>(&seen)), kWaveOk);
    std::vector<uint8_t> samples(1103, 0xA0);   // 100 ms
    WaveBuffer buffer;
    buffer.data = samples.data();
    buffer.length = static_cast<uint32_t>(samples.size());
    // A buffer has to be prepared before it is written, and the refused write leaves it usable for
    // the proper order below.
    EXPECT_EQ(WaveOutput::Write(handle, &buffer), kWaveErrUnprepared);
    ASSERT_EQ(WaveOutput::Prepare(handle, &buffer), kWaveOk);
    ASSERT_EQ(WaveOutput::Write(handle, &buffer), kWaveOk);
    // Refused while a buffer is still queued; the same call succeeds once the buffer is done.
    EXPECT_EQ(WaveOutput::Close(handle), kWaveErrStillPlaying);
    Run(80);
    EXPECT_EQ(seen.dones, 0);
    // 140 ms in all, past the 100 ms of samples; at 80 ms the buffer was not yet done.
    Run(60);
    EXPECT_EQ(seen.dones, 1);
    EXPECT_TRUE(buffer.flags & kWaveBufferDone);
    EXPECT_EQ(WaveOutput::Close(handle), kWaveOk);
    EXPECT_EQ(seen.opens, 1);
    EXPECT_EQ(seen.closes, 1);
    // A device whose capabilities do not list the format refuses it.
    WaveOutput::SetDeviceList({{"narrow", kWaveCaps1M08, 1}});
    format.samplesPerSecond = 22050;
    EXPECT_EQ(WaveOutput::Open(&handle, 0, format, nullptr, 0), kWaveErrBadFormat);
    // The device list belongs to the class and not to a handle, so it would otherwise stay narrow
    // for later tests.
    WaveOutput::ResetDeviceList();
}

} // namespace
