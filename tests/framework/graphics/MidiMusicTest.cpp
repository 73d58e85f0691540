/*
 * Drives a MidiPlayer over two short MIDI files in a temporary folder and checks when music
 * starts, stops, loops and fails. The fixture installs hooks that hand out the folder and the mute
 * flag, then builds the player. Tests change the track or the enabled, suspended or mute state,
 * let time pass with Run, and look at the player, the notices and the message boxes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "SoundTestSupport.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/MidiMusic.h"
#include "platform/media/MidiFile.h"
#include "tests/support/TempDir.h"

namespace {

zFileSpec* sFolder = nullptr;
bool sMuted = false;

class MidiMusic : public SoundFixture {
protected:
    void SetUp() override
    {
        SoundFixture::SetUp();
        // The restart time is a global, so it is set to the present; a value left by an earlier
        // test could delay the first start.
        gMidiRestartTime = SysClock::Now();
        // Track0: one second (two quarters at 500 ms); Track2: two seconds. No Track1.
        MidiTrackWriter one;
        one.NoteOn(0, 0, 60, 100).NoteOff(960, 0, 60);
        ASSERT_EQ(WriteMidiFile(mTemp.File("Track0.mid"), 480, {one}), 0);
        MidiTrackWriter two;
        two.NoteOn(0, 0, 62, 100).NoteOff(1920, 0, 62);
        ASSERT_EQ(WriteMidiFile(mTemp.File("Track2.mid"), 480, {two}), 0);
        ASSERT_TRUE(mFolder.GetNativeSpec()->SetFolder((mTemp.Path() + "/").c_str()));
        sFolder = &mFolder;
        sMuted = false;
        // The lambdas capture nothing, so they reach the fixture's folder and the mute flag
        // through the two file-level variables.
        SetMusicHooks([] { return sFolder; }, [] { return sMuted; });
        mPlayer = std::make_unique<MidiPlayer>();
    }
    void TearDown() override
    {
        // The player goes first, while the hooks and the sound fixture are still in place; left to
        // the member destructor, it would outlive both.
        mPlayer.reset();
        SetMusicHooks(nullptr, nullptr);
        SoundFixture::TearDown();
    }
    TempDir mTemp;
    zFileSpec mFolder;
    std::unique_ptr<MidiPlayer> mPlayer;
};

TEST_F(MidiMusic, SelectingTheStartingOrCurrentTrackDoesNothing)
{
    mPlayer->SelectTrack(3);
    EXPECT_TRUE(mPlayer->GetPath().empty());
    mPlayer->SelectTrack(0);
    EXPECT_EQ(mPlayer->GetPath(), mTemp.File("Track0.mid"));
    mPlayer->SetEnabled(1);
    Run(20);
    ASSERT_TRUE(mPlayer->IsPlaying());
    const MediaDeviceId device = mPlayer->GetDevice();
    mPlayer->SelectTrack(0);
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_EQ(mPlayer->GetDevice(), device);
}

TEST_F(MidiMusic, TheTrackLoopsAfterAGapWithoutFreezing)
{
    mPlayer->SelectTrack(0);
    mPlayer->SetEnabled(1);
    Run(10);
    ASSERT_TRUE(mPlayer->IsPlaying());
    const uint32_t started = SysClock::Now();
    Run(1000);   // the natural end: the notice stops the music at once
    EXPECT_EQ(Notices(kNotifySuccessful), 1);
    EXPECT_FALSE(mPlayer->IsPlaying());
    const uint32_t stopped = SysClock::Now();
    EXPECT_LE(stopped - started, 1010u);   // nothing waited inside the notice
    // The gap is about 1500 ms: 1480 ms after the stop nothing plays yet, 1510 ms after it the
    // track runs again.
    Run(1480);
    EXPECT_FALSE(mPlayer->IsPlaying());
    Run(30);
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_TRUE(Windows().Boxes().empty());
}

TEST_F(MidiMusic, StoppingNeverRestartsAndMuteStopsWithinATick)
{
    mPlayer->SelectTrack(0);
    mPlayer->SetEnabled(1);
    Run(10);
    ASSERT_TRUE(mPlayer->IsPlaying());
    sMuted = true;
    Run(10);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Notices(kNotifyAborted), 1);
    // 5000 ms is longer than the track and the gap together (1000 + 1500), so a restart would have
    // shown.
    Run(5000);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Notices(kNotifySuccessful), 0);
    sMuted = false;
    Run(10);
    EXPECT_TRUE(mPlayer->IsPlaying());
    mPlayer->SetEnabled(0);
    Run(3000);
    EXPECT_FALSE(mPlayer->IsPlaying());
    EXPECT_EQ(Notices(kNotifySuccessful), 0);
}

TEST_F(MidiMusic, ChangingTrackWhilePlayingStartsTheNewOneAfterTheGap)
{
    mPlayer->SelectTrack(0);
    mPlayer->SetEnabled(1);
    Run(100);
    mPlayer->SelectTrack(2);
    EXPECT_FALSE(mPlayer->IsPlaying());
    Run(1490);
    EXPECT_FALSE(mPlayer->IsPlaying());
    Run(20);
    EXPECT_TRUE(mPlayer->IsPlaying());
    EXPECT_EQ(mPlayer->GetPath(), mTemp.File("Track2.mid"));
    mPlayer->SetSuspended(1);
    mPlayer->Stop();
    // The gap would be over after 1500 ms, so it is the suension that keeps the player silent;
    // once resumed, it starts within 10 ms.
    Run(3000);
    EXPECT_FALSE(mPlayer->IsPlaying());
    mPlayer->SetSuspended(0);
    Run(10);
    EXPECT_TRUE(mPlayer->IsPlaying());
}

TEST_F(MidiMusic, AMissingTrackDisablesAndAFailedOpenShowsOneBox)
{
    mPlayer->SetEnabled(1);
    mPlayer->SelectTrack(1);
    EXPECT_FALSE(mPlayer->IsEnabled());
    EXPECT_TRUE(Windows().Boxes().empty());
    mPlayer->SetEnabled(1);
    // The failed open disables the player, so 200 ms bring one box and not one for each retry.
    Run(200);
    ASSERT_EQ(Windows().Boxes().size(), 1u);
    EXPECT_EQ(Windows().Boxes()[0].caption, "MIDI Open Error");
    EXPECT_EQ(Windows().Boxes()[0].text, mPlayer->GetErrorText());
    EXPECT_EQ(Windows().Boxes()[0].flags, kMessageBoxSystemModal);
    EXPECT_FALSE(mPlayer->IsEnabled());
}

TEST_F(MidiMusic, TheTimerDiesWithThePlayer)
{
    mPlayer->SelectTrack(0);
    mPlayer->SetEnabled(1);
    Run(20);
    EXPECT_EQ(Windows().ActiveTimers(), 1);
    mPlayer.reset();
    EXPECT_EQ(Windows().ActiveTimers(), 0);
    EXPECT_EQ(gMidiPlayer, nullptr);
    EXPECT_EQ(MediaOpenDeviceCount(), 0);
    // Time goes on without a player: a timer still alive here could call into a deleted object.
    Run(100);
}

} // namespace
