// The sound state (mute over the device volume, the remembered volume) and the settings window answered by mouse
// and keys: its dial and the volume both ways, what OK applies, the logging rules during a game, Enter and Escape,
// the test beep, and a rebuild of its art for a new side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/base/zCommandBinding.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/GameProgressCommands.h"
#include "game/shell/OptionsWindow.h"
#include "tests/game/shell/SettingsWindowsFixture.h"

namespace {

TEST(SoundSettings, TheDialAndTheVolumeConvertBothWays)
{
    const uint8_t volumes[7] = {0, 17, 33, 50, 67, 83, 100};
    for (int32_t dial = -3; dial <= 3; ++dial) {
        EXPECT_EQ(VolumeFromDial(dial), volumes[dial + 3]) << "dial " << dial;
        EXPECT_EQ(DialFromVolume(VolumeFromDial(dial)), dial) << "dial " << dial;
    }
    const struct {
        uint8_t volume;
        int32_t dial;
    } shown[] = {{0, -3}, {8, -3}, {9, -2}, {25, -2}, {50, 0}, {75, 1}, {91, 2}, {92, 3}, {100, 3}, {200, 3}};
    for (const auto& c : shown) EXPECT_EQ(DialFromVolume(c.volume), c.dial) << "volume " << int(c.volume);
    EXPECT_EQ(VolumeFromDial(-7), 0);
    EXPECT_EQ(VolumeFromDial(9), 100);
}

class SoundStateTest : public SettingsWindowsTest {};

TEST_F(SoundStateTest, MuteRemembersTheDeviceVolumeAndUnmuteBringsItBackExactly)
{
    SetMasterWaveVolume(63);
    SetSoundMuted(true);
    EXPECT_TRUE(IsSoundMuted());
    EXPECT_EQ(MasterWaveVolume(), 0);
    EXPECT_EQ(GetSoundVolume(), 63);
    // Muting again does not take the silent device's 0 as the volume.
    SetSoundMuted(true);
    EXPECT_EQ(GetSoundVolume(), 63);
    SetSoundMuted(false);
    EXPECT_FALSE(IsSoundMuted());
    EXPECT_EQ(MasterWaveVolume(), 63);
    EXPECT_EQ(GetSoundVolume(), 63);
}

TEST_F(SoundStateTest, SettingTheVolumeWhileMutedChangesOnlyTheRememberedVolume)
{
    SetMasterWaveVolume(40);
    SetSoundMuted(true);
    SetSoundVolume(80);
    EXPECT_EQ(MasterWaveVolume(), 0);
    EXPECT_EQ(GetSoundVolume(), 80);
    SetSoundMuted(false);
    EXPECT_EQ(MasterWaveVolume(), 80);
    SetSoundVolume(150);
    EXPECT_EQ(MasterWaveVolume(), 100);
}

class OptionsWindowTest : public SettingsWindowsTest {
protected:
    void TearDown() override
    {
        mainWindow.reset();
        SettingsWindowsTest::TearDown();
    }
    OptionsWindow* Open()
    {
        auto* window = new OptionsWindow();
        UseArtPalette(window);
        window->Redraw(kEmptyRect);
        StepFor(50);
        return window;
    }
    // A game in progress: a shown main window.
    void StartGame()
    {
        mainWindow = std::make_unique<CountingWindow>(zRect(0, 0, 200, 100));
        mainWindow->Open();
        mainWindow->Show();
        sMain = mainWindow.get();
        shellHooks().mainWindow = [] { return sMain; };
    }
    static bool Closed(uint32_t windowsBefore) { return zWindow::WindowCount() < windowsBefore; }

    std::unique_ptr<CountingWindow> mainWindow;
    static inline zWindow* sMain = nullptr;
};

TEST_F(OptionsWindowTest, ItOpensOnTheSettingsAndOkAppliesWhatTheToggleAndDialSay)
{
    SetMasterWaveVolume(25);
    setHistoryLogging(false);
    showHexsides = 1;
    animationOption = 0;
    setMusicEnabled(true);
    OptionsWindow* w = Open();
    EXPECT_TRUE(w->IsVisible());
    EXPECT_EQ(w->VolumeDial()->Value(), -2);
    const bool on[OptionsWindow::kToggles] = {false, false, true, false, false, true};
    for (int32_t i = 0; i < OptionsWindow::kToggles; ++i) EXPECT_EQ(w->IsToggleOn(i), on[i]) << "toggle " << i;

    // Before a game: mute, logging on, hexsides off, animation on, music off; the volume up two steps.
    const uint32_t windows = zWindow::WindowCount();
    ClickOn(w->Toggle(OptionsWindow::kMuteToggle), 40);
    ClickOn(w->Toggle(OptionsWindow::kLoggingToggle), 400);
    ClickOn(w->Toggle(OptionsWindow::kHexsidesToggle), 800);
    ClickOn(w->Toggle(OptionsWindow::kAnimationToggle), 1200);
    ClickOn(w->Toggle(OptionsWindow::kMusicToggle), 1600);
    ClickOn(w->VolumeDial()->PlusButton(), 2000);
    ClickOn(w->VolumeDial()->PlusButton(), 2400);
    StepFor(2800);
    EXPECT_EQ(w->VolumeDial()->Value(), 0);
    EXPECT_FALSE(IsSoundMuted()) << "nothing applied before OK";
    EXPECT_EQ(MasterWaveVolume(), 25) << "the test beeps put the volume back";
    ClickOn(w->OkButton(), 40);
    StepFor(500);
    EXPECT_TRUE(Closed(windows));
    EXPECT_TRUE(IsSoundMuted());
    EXPECT_EQ(GetSoundVolume(), 50);
    EXPECT_EQ(MasterWaveVolume(), 0);
    EXPECT_TRUE(isHistoryLoggingOn());
    EXPECT_EQ(showHexsides, 0);
    EXPECT_EQ(animationOption, 1);
    EXPECT_FALSE(isMusicEnabled());
}

TEST_F(OptionsWindowTest, EachStepOfTheDialBeepsAtItsVolumeAndPutsTheVolumeBack)
{
    SetMasterWaveVolume(50);
    OptionsWindow* w = Open();
    const int beeps = headless->BeepCount();
    ClickOn(w->VolumeDial()->MinusButton(), 40);
    StepFor(400);
    EXPECT_EQ(headless->BeepCount(), beeps + 1);
    EXPECT_EQ(MasterWaveVolume(), 50);
    EXPECT_EQ(w->VolumeDial()->Value(), -1);
    const uint32_t windows = zWindow::WindowCount();
    PressKey(27);
    StepFor(600);
    EXPECT_TRUE(Closed(windows));
    EXPECT_EQ(MasterWaveVolume(), 50) << "Escape applies nothing";
}

TEST_F(OptionsWindowTest, EnterIsOkAndEscapeIsCancel)
{
    for (const uint8_t key : {uint8_t(13), uint8_t(27)}) {
        SCOPED_TRACE(int(key));
        resetSoundSettings();
        SetMasterWaveVolume(60);
        OptionsWindow* w = Open();
        const uint32_t windows = zWindow::WindowCount();
        ClickOn(w->Toggle(OptionsWindow::kMuteToggle), 40);
        PressKey(key, 400);
        StepFor(800);
        EXPECT_TRUE(Closed(windows));
        EXPECT_EQ(IsSoundMuted(), key == 13);
    }
}

// During a game logging may only be switched off, after a warning; switching it on always ends with it off.
TEST_F(OptionsWindowTest, LoggingDuringAGameCanOnlyBeSwitchedOff)
{
    struct Case {
        const char* what;
        bool loggingBefore;
        bool email;
        const char* question;
        const char* answer;
        bool staysOpen;
        bool toggleAfter;   // while the window stays open
        bool loggingAfter;
    };
    const Case cases[] = {
        {"off, confirmed", true, false, OptionsWindow::kDisableLoggingWarning, "OK", false, false, false},
        {"off, cancelled", true, false, OptionsWindow::kDisableLoggingWarning, "Cancel", true, true, true},
        {"on", false, false, OptionsWindow::kLoggingOnlyAtStart, "OK", false, false, false},
        {"on, cancelled", false, false, OptionsWindow::kLoggingOnlyAtStart, "Cancel", true, false, false},
        {"on in an e-mail game", false, true, OptionsWindow::kNoLoggingInEmail, "OK", false, false, false},
    };
    EmailStateRecords records;
    setRecordsSeam(&records);
    StartGame();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        records.recording = c.email;
        setHistoryLogging(c.loggingBefore);
        SetMasterWaveVolume(50);
        OptionsWindow* w = Open();
        const uint32_t windows = zWindow::WindowCount();
        answers->Answer(c.question, {DialogAnswers::Click(c.answer, 200)});
        ClickOn(w->Toggle(OptionsWindow::kLoggingToggle), 40);
        ClickOn(w->VolumeDial()->PlusButton(), 400);
        ClickOn(w->OkButton(), 800);
        StepFor(2000);
        EXPECT_EQ(isHistoryLoggingOn(), c.loggingAfter);
        EXPECT_EQ(Closed(windows), !c.staysOpen);
        if (c.staysOpen) {
            EXPECT_EQ(w->IsToggleOn(OptionsWindow::kLoggingToggle), c.toggleAfter);
            EXPECT_EQ(MasterWaveVolume(), 50) << "nothing applied";
            PressKey(27);
            StepFor(600);
            EXPECT_TRUE(Closed(windows));
        } else {
            EXPECT_EQ(MasterWaveVolume(), 67) << "the rest applied";
        }
    }
}

// A window left open by the logging question answers later keys afresh: an Enter that was cancelled is not
// taken again by the next key.
TEST_F(OptionsWindowTest, AKeyAfterACancelledQuestionIsNotTakenForTheEarlierEnter)
{
    StartGame();
    setHistoryLogging(true);
    OptionsWindow* w = Open();
    const uint32_t windows = zWindow::WindowCount();
    answers->Answer(OptionsWindow::kDisableLoggingWarning, {DialogAnswers::Click("Cancel", 200)});
    ClickOn(w->Toggle(OptionsWindow::kLoggingToggle), 40);
    PressKey(13, 400);
    StepFor(1500);
    ASSERT_FALSE(Closed(windows));
    PressKey('A');
    StepFor(600);
    EXPECT_FALSE(Closed(windows));
    EXPECT_TRUE(isHistoryLoggingOn());
    PressKey(27);
    StepFor(600);
    EXPECT_TRUE(Closed(windows));
}

TEST_F(OptionsWindowTest, ANewSideRebuildsTheArtAndKeepsWhatWasSet)
{
    static uint32_t side;
    side = 1;
    const SideThemeSource before = SetSideThemeSource([] { return side; });
    SetMasterWaveVolume(50);
    animationOption = 0;
    OptionsWindow* w = Open();
    EXPECT_EQ(w->ArtSide(), 1u);
    ClickOn(w->Toggle(OptionsWindow::kAnimationToggle), 40);
    ClickOn(w->VolumeDial()->PlusButton(), 400);
    StepFor(800);
    ASSERT_TRUE(w->IsToggleOn(OptionsWindow::kAnimationToggle));
    side = 2;
    gTheApplication->Dispatch(gSideThemeCommand, 2);
    StepFor(50);
    EXPECT_EQ(w->ArtSide(), 2u);
    EXPECT_TRUE(w->IsToggleOn(OptionsWindow::kAnimationToggle));
    EXPECT_EQ(w->VolumeDial()->Value(), 1);
    SaveScreen("options-window-side-2");
    for (int32_t i = 0; i < OptionsWindow::kToggles; ++i)
        EXPECT_GT(ColourCount(PaneArea(w->Toggle(i))), 1u) << "toggle " << i;
    const uint32_t windows = zWindow::WindowCount();
    PressKey(13);
    StepFor(600);
    EXPECT_TRUE(Closed(windows));
    EXPECT_EQ(animationOption, 1);
    EXPECT_EQ(MasterWaveVolume(), 67);
    SetSideThemeSource(before);
}

// The program's runs in one process (the program tests') each start their own window system: the art a second
// run draws shows in the same colours as the first run's, not through bitmaps the first run's window system made.
TEST_F(OptionsWindowTest, ASecondRunInTheProcessDrawsTheArtInTheSameColours)
{
    OptionsWindow* w = Open();
    StepFor(100);
    const std::vector<uint32_t> first = PaneArea(w->Toggle(OptionsWindow::kBackdropToggle));
    ASSERT_GT(ColourCount(first), 1u);
    PressKey(27);
    StepFor(600);
    TearDown();
    SetUp();
    w = Open();
    StepFor(100);
    EXPECT_TRUE(PaneArea(w->Toggle(OptionsWindow::kBackdropToggle)) == first);
    PressKey(27);
    StepFor(600);
}

// A picture of the window kept for a person to look at; the pixels checked are the ones a fault of the drawing
// changes: every toggle shows its art, and the one clicked looks other than before the click.
TEST_F(OptionsWindowTest, Screenshot)
{
    SetMasterWaveVolume(67);
    OptionsWindow* w = Open();
    StepFor(100);
    const PushButton* music = w->Toggle(OptionsWindow::kMusicToggle);
    const std::vector<uint32_t> before = PaneArea(music);
    ClickOn(w->Toggle(OptionsWindow::kMusicToggle), 40);
    StepFor(400);
    SaveScreen("options-window");
    for (int32_t i = 0; i < OptionsWindow::kToggles; ++i)
        EXPECT_GT(ColourCount(PaneArea(w->Toggle(i))), 1u) << "toggle " << i;
    EXPECT_TRUE(PaneArea(music) != before) << "the music toggle looks as before its click";
    const uint32_t windows = zWindow::WindowCount();
    PressKey(27);
    StepFor(600);
    EXPECT_TRUE(Closed(windows));
}

}  // namespace
