// The device sink on SDL's dummy audio driver: the device rests while nothing plays, runs from the moment
// something starts, and rests again once everything has ended.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "platform/media/AudioMixer.h"
#include "platform/media/AudioSink.h"
#include "platform/sys/Clock.h"
#include "tests/support/TempDir.h"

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

// The environment an ALSA and SDL start read, set for as long as it lives and put back after: HOME a fresh folder,
// the other names taken out.
class AudioEnvironment {
public:
    AudioEnvironment()
    {
        for (const char* name : kNames) {
            const char* value = std::getenv(name);
            mSaved.emplace_back(value ? std::optional<std::string>(value) : std::nullopt);
            unsetenv(name);
        }
        setenv("HOME", mHome.Path().c_str(), 1);
    }
    ~AudioEnvironment()
    {
        for (size_t i = 0; i < std::size(kNames); ++i) {
            if (mSaved[i]) setenv(kNames[i], mSaved[i]->c_str(), 1);
            else unsetenv(kNames[i]);
        }
    }
    AudioEnvironment(const AudioEnvironment&) = delete;
    AudioEnvironment& operator=(const AudioEnvironment&) = delete;

    const TempDir& Home() const { return mHome; }
    // Whether the machine itself gives ALSA a device (a sound card, the system's configuration).
    static bool MachineHasAlsa()
    {
        std::error_code error;
        struct stat info{};
        return (std::filesystem::exists("/dev/snd", error) && !std::filesystem::is_empty("/dev/snd", error)) ||
               stat("/etc/asound.conf", &info) == 0;
    }

private:
    static constexpr const char* kNames[] = {"SDL_AUDIODRIVER", "HOME",           "XDG_CONFIG_HOME",
                                             "ALSA_CONFIG_PATH", "ALSA_CONFIG_DIR", "AUDIODEVICE"};
    TempDir mHome;
    std::vector<std::optional<std::string>> mSaved;
};

// Which drivers SDL is left to try: its own choice where a driver is named or ALSA may have a device (a user's
// configuration of ALSA counts), else its drivers without ALSA, without sndio unless a server of its own may run
// (else it opens ALSA itself), and without those it starts only by name.
TEST(SdlAudioSink, AlsaIsLeftOutOfTheTryOnlyWhereItHasNoDeviceToOpen)
{
    const struct {
        const char* name;
        const char* variable;     // set to value (a path in HOME when it starts with '~')
        const char* value;
        const char* file;         // made in HOME
        bool sdlChooses;
    } cases[] = {
        {"nothing given", nullptr, nullptr, nullptr, AudioEnvironment::MachineHasAlsa()},
        {"a driver named", "SDL_AUDIODRIVER", "dummy", nullptr, true},
        {"the user's configuration", nullptr, nullptr, ".asoundrc", true},
        {"the user's configuration under .config", nullptr, nullptr, ".config/alsa/asoundrc", true},
        {"the user's configuration under XDG_CONFIG_HOME", "XDG_CONFIG_HOME", "~cfg", "cfg/alsa/asoundrc", true},
        {"an XDG_CONFIG_HOME without it", "XDG_CONFIG_HOME", "~cfg", ".config/other",
         AudioEnvironment::MachineHasAlsa()},
        {"a configuration file named", "ALSA_CONFIG_PATH", "/usr/share/alsa/alsa.conf", nullptr, true},
        {"a sndio device named", "AUDIODEVICE", "snd/0", nullptr, AudioEnvironment::MachineHasAlsa()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const AudioEnvironment environment;
        if (c.file) {
            std::filesystem::create_directories(std::filesystem::path(environment.Home().File(c.file)).parent_path());
            std::ofstream(environment.Home().File(c.file)) << "\n";
        }
        if (c.variable) {
            const std::string value = c.value[0] == '~' ? environment.Home().File(c.value + 1) : c.value;
            setenv(c.variable, value.c_str(), 1);
        }
        const std::optional<std::string> drivers = SdlAudioSink::DriversToTry();
        EXPECT_EQ(!drivers.has_value(), c.sdlChooses) << drivers.value_or("SDL's own choice");
        if (!drivers) continue;
        const std::string list = "," + *drivers + ",";
        const bool sndioServer =
            (c.variable != nullptr && std::string(c.variable) == "AUDIODEVICE") || std::filesystem::exists("/tmp/sndio");
        for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) {
            const std::string name = SDL_GetAudioDriver(i);
            const bool left = name == "alsa" || name == "disk" || name == "dummy" || (name == "sndio" && !sndioServer);
            EXPECT_EQ(list.find("," + name + ",") == std::string::npos, left) << name << " in " << *drivers;
        }
    }
}

// Standard error's output written while it lives, kept in a file and read at the end.
class CapturedStandardError {
public:
    CapturedStandardError() : mFile(mDir.File("stderr.txt"))
    {
        std::fflush(stderr);
        mSaved = dup(2);
        const int fd = open(mFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(fd, 2);
        close(fd);
    }
    ~CapturedStandardError() { Text(); }
    CapturedStandardError(const CapturedStandardError&) = delete;
    CapturedStandardError& operator=(const CapturedStandardError&) = delete;

    // Ends the capture (once) and answers what was written.
    std::string Text()
    {
        if (mSaved >= 0) {
            std::fflush(stderr);
            dup2(mSaved, 2);
            close(mSaved);
            mSaved = -1;
        }
        std::ifstream in(mFile);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

private:
    TempDir mDir;
    std::string mFile;
    int mSaved = -1;
};

// On a machine with no sound card and nothing configured for ALSA (a server, a container), starting the device
// writes nothing to standard error: the program says itself that it plays without sound, and no library adds
// lines of its own before that.
TEST(SdlAudioSink, WithoutASoundCardTheStartWritesNothingOfItsOwn)
{
    if (AudioEnvironment::MachineHasAlsa()) GTEST_SKIP() << "this machine gives ALSA a device";
    const AudioEnvironment environment;
    AudioMixer mixer;
    SdlAudioSink sink;
    CapturedStandardError captured;
    const bool started = sink.Start(mixer);
    sink.Stop();
    EXPECT_EQ(captured.Text(), "") << (started ? "a device was opened" : "no device was opened");
}

} // namespace
