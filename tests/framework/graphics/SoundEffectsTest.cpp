/*
 * Follows a sound effect from its number to the wave device: the number becomes a four-character
 * chunk id, the id picks a chunk from a resource file, and the chunk's samples are played on a
 * virtual clock and recorded in a play log. The fixture writes a small Sounds.dat, opens it and
 * points the global file, resources and player at its own objects, where free functions such as
 * playSound look for them. Those globals, the sound cache and the play log outlive a single test,
 * so the fixture resets them. The last test drives the wave device without the fixture.
 */
#include <gtest/gtest.h>

#include <memory>

#include "SoundTestSupport.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/SoundEffects.h"
#include "platform/media/WaveOutput.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

// The array length of 5 means four characters and the closing zero, so an id that lost one of its
// leading blanks does not compile.
constexpr uint32_t Id(const char (&text)[5]) { return MakeResourceType(text); }

TEST(SoundEffectIds, NumbersMapToTheirIds)
{
    struct Case {
        int16_t number;
        bool numbered;
        uint32_t id;
    };
    // With the flag set, 1, 9, 11 and 15 keep their number as three digits, but 10 lands on " 016"
    // just like 0, 17 and -3. Without it the number is right-aligned in blanks, 100 to 104 have
    // ids of their own, and 2, 105 and 0 give "  15".
    const Case cases[] = {
        {1, true, Id(" 001")},   {9, true, Id(" 009")},   {10, true, Id(" 016")},  {11, true, Id(" 011")},
        {15, true, Id(" 015")},  {16, true, Id(" 016")},  {0, true, Id(" 016")},   {17, true, Id(" 016")},
        {-3, true, Id(" 016")},  {1, false, Id("   1")},  {2, false, Id("  15")},  {3, false, Id("   3")},
        {10, false, Id("  10")}, {14, false, Id("  14")}, {15, false, Id("  15")}, {20, false, Id("  20")},
        {100, false, Id("butu")}, {101, false, Id("shup")}, {102, false, Id("shdn")}, {103, false, Id("endt")},
        {104, false, Id("AIFN")}, {105, false, Id("  15")}, {0, false, Id("  15")},
    };
    for (const Case& c : cases) EXPECT_EQ(soundEffectId(c.number, c.numbered), c.id) << c.number << " " << c.numbered;
}

TEST(DSndChunk, ShortChunksHoldNoSamples)
{
    std::vector<uint8_t> chunk(40, 0x80);
    const uint8_t* samples = nullptr;
    uint32_t length = 99;
    // Sizes include the 8-byte chunk header. Samples start at byte 24 and one more byte is left
    // out of the count, so the length is the size less 25: 25 gives 0, 40 gives 15, and 24 is
    // refused.
    for (uint32_t size : {0u, 8u, 24u}) EXPECT_FALSE(ReadDSndChunk(chunk.data(), size, samples, length)) << size;
    ASSERT_TRUE(ReadDSndChunk(chunk.data(), 25, samples, length));
    EXPECT_EQ(length, 0u);
    ASSERT_TRUE(ReadDSndChunk(chunk.data(), 40, samples, length));
    EXPECT_EQ(samples, chunk.data() + 24);
    EXPECT_EQ(length, 15u);
    // The writer's chunk gives back exactly its samples.
    const std::vector<uint8_t> written = {1, 2, 3};
    const auto data = BuildDSndChunkData(written, 11025);
    // The writer returns the data without the chunk header, while the reader expects it, so eight
    // zeros take its place.
    std::vector<uint8_t> whole(8, 0);
    whole.insert(whole.end(), data.begin(), data.end());
    ASSERT_TRUE(ReadDSndChunk(whole.data(), static_cast<uint32_t>(whole.size()), samples, length));
    EXPECT_EQ(std::vector<uint8_t>(samples, samples + length), written);
}

class SoundEffects : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // A file reference or a logged play left by an earlier test would otherwise show up in
        // this one.
        ResetSoundCache();
        WaveOutput::ClearPlayLog();
        ResourceFileWriter writer;
        // Each effect's samples start with a value of its own; lengths differ.
        Add(writer, Id("   3"), 0xA3, 1103);     // 100 ms
        Add(writer, Id("butu"), 0xB0, 11025);    // 1 s
        // 50 samples last under 5 ms, less than one 10 ms step of Run.
        Add(writer, Id(" 016"), 0x16, 50);
        std::vector<uint8_t> tiny(10, 0);
        writer.AddChunk(kResourceDSnd, Id("AIFN"), tiny);   // 18 bytes: too short to hold samples
        writer.AddChunk(kResourceDSnd, Id("  20"), std::vector<uint8_t>(17, 0));   // 25 bytes: none
        ASSERT_EQ(writer.Write(mTemp.File("Sounds.dat")), 0);
        mOldFolder = sysProgramFolder();
        // The file is opened below by its bare name, so the program folder must already be the
        // temp folder.
        sysSetProgramFolder(mTemp.Path());
        mFile = std::make_unique<zFile>(zString("%s", "Sounds.dat"));
        mResources = std::make_unique<zResourceFile>(*mFile);
        mPlayer = std::make_unique<zDigitalSoundPlayer>(11000, 0);
        gSoundFile = mFile.get();
        gSoundResources = mResources.get();
        gSoundPlayer = mPlayer.get();
    }
    void TearDown() override
    {
        // The globals only borrow the fixture's objects, so they are cleared before those go. The
        // player is released first, then the resources, then the file they were built on, and the
        // base class shuts the media system down last.
        gSoundFile = nullptr;
        gSoundResources = nullptr;
        gSoundPlayer = nullptr;
        ResetSoundCache();
        SetFinishQuicklyQuery(nullptr);
        mPlayer.reset();
        mResources.reset();
        mFile.reset();
        sysSetProgramFolder(mOldFolder);
        SoundFixture::TearDown();
    }
    static void Add(ResourceFileWriter& writer, uint32_t id, uint8_t first, size_t count)
    {
        std::vector<uint8_t> samples(count, 0x80);
        // The play log reports the first byte, which tells the effects apart; the rest is 8-bit
        // silence. The count must be at least 1.
        samples[0] = first;
        writer.AddChunk(kResourceDSnd, id, BuildDSndChunkData(samples, 11025));
    }
    // Declared first and so destroyed last, after the members that use the file inside it.
    TempDir mTemp;
    std::string mOldFolder;
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    std::unique_ptr<zDigitalSoundPlayer> mPlayer;
};

TEST_F(SoundEffects, AnEffectPlaysItsSamplesAndEndsWithItsDoneNotice)
{
    // Number 3 is the chunk "   3" with 1103 samples. At 11025 a second they last 100 ms, so the
    // sound is on after 80 ms and over after 140 ms.
    playSound(3, 0, 0);
    const auto& log = WaveOutput::PlayLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].bytes, 1103u);
    EXPECT_EQ(log[0].first, 0xA3);
    EXPECT_EQ(log[0].rate, 11025u);
    EXPECT_EQ(log[0].bits, 8);
    ASSERT_TRUE(gWaveDevice);
    EXPECT_TRUE(gWaveDevice->IsPlaying());
    Run(80);
    EXPECT_TRUE(gWaveDevice->IsPlaying());
    Run(60);
    EXPECT_FALSE(gWaveDevice->IsPlaying());
    // The device stays open until the next sound or a stop.
    EXPECT_TRUE(gWaveDevice->IsOpen());
    gWaveDevice->Stop();
    EXPECT_FALSE(gWaveDevice->IsOpen());
    EXPECT_EQ(WaveOutput::OpenCount(), 0);
}

TEST_F(SoundEffects, ANewEffectCutsThePreviousOffAndReleasesItsBlock)
{
    playSound(100, 0, 0);   // one second
    Run(50);
    zResourceBlock* first = mPlayer->GetBlock();
    ASSERT_TRUE(first);
    EXPECT_EQ(first->GetLockCount(), 1);
    // Starting another effect must give up the player's lock on the first block, or that block
    // would stay locked after its sound was cut off.
    playNumberedSound(0);    // " 016", 50 samples
    EXPECT_EQ(first->GetLockCount(), 0);
    EXPECT_EQ(WaveOutput::PlayLog().back().first, 0x16);
    Run(20);
    EXPECT_FALSE(gWaveDevice->IsPlaying());   // the one-second sound did not go on
    EXPECT_EQ(WaveOutput::OpenCount(), 1);
}

TEST_F(SoundEffects, ChunksTooShortForSamplesPlayNothing)
{
    // The 18-byte chunk is refused with -1 before anything reaches the device. The 25-byte one
    // passes with a length of 0, so it returns 0 and logs a play of no bytes.
    EXPECT_EQ(mPlayer->PlayResource(mResources.get(), Id("AIFN"), 1, 0), -1);
    EXPECT_TRUE(WaveOutput::PlayLog().empty());
    EXPECT_EQ(mPlayer->PlayResource(mResources.get(), Id("  20"), 1, 0), 0);
    ASSERT_EQ(WaveOutput::PlayLog().size(), 1u);
    EXPECT_EQ(WaveOutput::PlayLog()[0].bytes, 0u);
    Run(20);
    EXPECT_FALSE(gWaveDevice->IsPlaying());
}

TEST_F(SoundEffects, FinishQuicklyAndMissingReferences)
{
    SetFinishQuicklyQuery([] { return true; });
    // While the query answers true, playSound returns before it needs the player, so the null
    // pointer does no harm. Without the query the same call throws.
    gSoundPlayer = nullptr;
    EXPECT_NO_THROW(playSound(3, 0, 0));
    EXPECT_TRUE(WaveOutput::PlayLog().empty());
    SetFinishQuicklyQuery(nullptr);
    EXPECT_THROW(playSound(3, 0, 0), zException);
    gSoundPlayer = mPlayer.get();
    gSoundFile = nullptr;
    ResetSoundCache();   // the file reference was cached by the call before
    EXPECT_THROW(playSound(3, 0, 0), zException);
    gSoundFile = mFile.get();
    playMenuSound();   // numbered 3: " 003", which the file lacks
    noSound();
}

TEST(WaveDevice, RatesAndDeviceChoice)
{
    // There is no fixture here, so the test sets up the clock and the media system itself.
    VirtualClockScope clock;
    MediaSystem::Configure(MediaConfig{});
    struct Case {
        int32_t rate;
        uint32_t opened;
    };
    // 8000 and 22050 both open at 22000. Bytes per second equal samples per second because a
    // sample is a single byte.
    for (Case c : {Case{11000, 11025}, Case{44100, 44100}, Case{8000, 22000}, Case{22050, 22000}}) {
        zWaveDevice device(c.rate, 0);
        EXPECT_EQ(device.GetFormat().samplesPerSecond, c.opened) << c.rate;
        EXPECT_EQ(device.GetFormat().averageBytesPerSecond, c.opened) << c.rate;
    }
    // For 11000 the second entry is chosen over the first, although the first has kWaveCapsAll.
    // With kWaveCaps1M08 alone on offer nothing fits: the index is -1 and Play does nothing.
    WaveOutput::SetDeviceList({{"a", kWaveCapsAll, 2}, {"b", kWaveCaps2M08, 1}, {"c", kWaveCaps1M08, 1}});
    EXPECT_EQ(zWaveDevice(11000, 0).GetDeviceIndex(), 1);
    WaveOutput::SetDeviceList({{"c", kWaveCaps1M08, 1}});
    zWaveDevice none(11000, 0);
    EXPECT_EQ(none.GetDeviceIndex(), -1);
    uint8_t samples[100] = {};
    EXPECT_EQ(none.Play(samples, sizeof samples, 1, 0), 0);
    EXPECT_FALSE(none.IsPlaying());
    WaveOutput::ResetDeviceList();
    // A failed open plays nothing, and the next play tries again.
    zWaveDevice device(11000, 0);
    // The failure applies to one open only, so the second Play gets its device.
    WaveOutput::FailNextOpen(kWaveErrNoMemory);
    device.Play(samples, sizeof samples, 1, 0);
    EXPECT_FALSE(device.IsPlaying());
    device.Play(samples, sizeof samples, 1, 0);
    EXPECT_TRUE(device.IsPlaying());
    // The device objects live until the end of the test, past the shutdown below, so playback is
    // stopped while the media system is still up.
    device.Stop();
    MediaSystem::Shutdown();
}

} // namespace
