/*
 * Plays narration from wave files through sound objects that each turn a bare name into a path in
 * one shared folder. Playing opens a media device, the end or a stop posts a notice to the sound
 * notify window, and Stop closes the device. Whether wave audio is available is decided once and
 * remembered, so a test that changes the device counts has to reset that state first.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundTestSupport.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/WaveSound.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

class WaveSounds : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        ResetWaveAudioState();
        MediaSetWaveAudioDevices(1, 0);
        mFolderPath = mTemp.Path() + "/My Voice/";
        ASSERT_EQ(sysMakeFolders(mFolderPath), 0);
        // 300 ms and 600 ms of narration.
        ASSERT_EQ(WriteWaveFile(mFolderPath + "Quor0001.wav", 11025, 1, 8, std::vector<uint8_t>(3308, 0x90)), 0);
        // 26460 bytes of 16-bit mono are 13230 samples, which is 600 ms at 22050 a second.
        ASSERT_EQ(WriteWaveFile(mFolderPath + "Quor0002.wav", 22050, 1, 16, std::vector<uint8_t>(26460, 0)), 0);
        ASSERT_TRUE(mFolder.GetNativeSpec()->SetFolder(mFolderPath.c_str()));
        zSound::SetFolder(&mFolder);
    }
    void TearDown() override
    {
        // The folder was passed by address and mFolder dies with the fixture, so the sounds must
        // let go of it.
        zSound::SetFolder(nullptr);
        MediaSetWaveAudioDevices(1, 0);
        SoundFixture::TearDown();
    }
    std::unique_ptr<zWinSound> Make(const char* name)
    {
        return std::unique_ptr<zWinSound>(SoundWindowCreate(zString("%s", name)));
    }
    TempDir mTemp;
    std::string mFolderPath;
    zFileSpec mFolder;
};

TEST_F(WaveSounds, NarrationPlaysItsFileUntilItEnds)
{
    auto sound = Make("Quor0001");
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->GetPath(), mFolderPath + "Quor0001.wav");
    sound->Play();
    EXPECT_TRUE(sound->IsPlaying());
    Run(250);
    EXPECT_TRUE(sound->IsPlaying());
    // 350 ms have now passed, beyond the 300 ms of the file.
    Run(100);
    EXPECT_FALSE(sound->IsPlaying());
    EXPECT_EQ(Notices(kNotifySuccessful), 1);
    EXPECT_EQ(Windows().Log().back().window, GetSoundNotifyWindow());
    sound->Stop();
    EXPECT_EQ(MediaOpenDeviceCount(), 0);
    EXPECT_FALSE(sound->GetPlayingFlag());
}

TEST_F(WaveSounds, EachSoundAddressesItsOwnFile)
{
    auto first = Make("Quor0001");
    first->Play();
    auto second = Make("Quor0002");   // built after the first started
    second->Play();
    EXPECT_EQ(MediaOpenDeviceCount(), 2);
    first->Stop();
    EXPECT_EQ(MediaOpenDeviceCount(), 1);
    EXPECT_TRUE(second->IsPlaying());
    EXPECT_EQ(GetWaveAudioState(), 1);
    second->Stop();
    // Both sounds were stopped before their end, so each reports an abort and neither a success.
    EXPECT_EQ(Notices(kNotifyAborted), 2);
    EXPECT_EQ(Notices(kNotifySuccessful), 0);
}

TEST_F(WaveSounds, AMissingFileFailsOnlyThatSound)
{
    auto missing = Make("Quor0404");
    missing->Play();
    EXPECT_FALSE(missing->IsPlaying());
    EXPECT_EQ(GetSoundLastError(), kMediaErrFileNotFound);
    EXPECT_STRNE(GetSoundErrorText(), "");
    // A file that is not there leaves wave audio switched on for the other sounds.
    EXPECT_EQ(GetWaveAudioState(), 1);
    auto present = Make("Quor0001");
    present->Play();
    EXPECT_TRUE(present->IsPlaying());
}

TEST_F(WaveSounds, AvailabilityCountsFreeDevices)
{
    struct Case {
        int total, busy;
        bool available;
    };
    // One device must be left over: 2 with 1 busy will do, 1 with 1 busy will not.
    for (Case c : {Case{2, 1, true}, Case{1, 1, false}, Case{0, 0, false}}) {
        ResetWaveAudioState();
        MediaSetWaveAudioDevices(c.total, c.busy);
        EXPECT_EQ(WaveAudioAvailable(), c.available) << c.total << "/" << c.busy;
        auto sound = Make("Quor0001");
        sound->Play();
        EXPECT_EQ(sound->IsPlaying(), c.available);
        MediaSetWaveAudioDevices(2, 0);
        EXPECT_EQ(WaveAudioAvailable(), c.available);   // decided once for the run
        sound->Stop();
    }
}

TEST_F(WaveSounds, APathTooLongForTheBufferFailsWithoutOverflow)
{
    const std::string longName(300, 'q');
    // The folder and extension are added to these 250 characters. The path must still fit
    // kMaxPath, and as no such file was written, Play leaves the sound idle.
    auto sound = Make(longName.substr(0, 250).c_str());
    EXPECT_TRUE(sound->GetPath().size() <= zWinSound::kMaxPath);
    sound->Play();
    EXPECT_FALSE(sound->IsPlaying());
}

TEST(SoundBase, ErrorsTraceAndThrow)
{
    zSound sound(zString("%s", "x"));
    EXPECT_EQ(sound.HandleError(7), zErrHandler::kActionThrow);
    EXPECT_THROW(sound.ReportError(7), zException);
}

} // namespace
