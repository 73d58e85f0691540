// Sound, music and movies through the window system: notify windows are real hidden windows whose procedures
// get the end notices from the message loop, music polls on the framework's timers, and a movie's frames reach
// the pixels of its video child window.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/Movie.h"
#include "framework/graphics/WaveSound.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/WindowMedia.h"
#include "framework/ui/zNativePane.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/media/MediaCommands.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/MidiFile.h"
#include "platform/media/MovieWriter.h"
#include "platform/media/WaveFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

namespace {

zFileSpec* sMusicFolder = nullptr;

class MediaWindows : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        Configure(true);
        headless->SetTracing(true);
        ASSERT_TRUE(mFolder.GetNativeSpec()->SetFolder((mTemp.Path() + "/").c_str()));
    }
    void TearDown() override
    {
        MediaCloseAllDevices();
        SetMusicHooks(nullptr, nullptr);
        UiTest::TearDown();
        MediaSystem::Shutdown();
    }
    // Timed devices play on the clock from their file headers; rendering ones decode (movies show frames).
    static void Configure(bool timed)
    {
        MediaConfig config;
        config.output = AudioOutput::kNull;
        config.timedDevices = timed;
        MediaSystem::Configure(config);
    }
    zWindowMediaServices& Services()
    {
        auto* services = dynamic_cast<zWindowMediaServices*>(&GetMediaWindowServices());
        EXPECT_NE(services, nullptr);
        return *services;
    }
    // End notices with this code that the message loop took from the window's queue and dispatched.
    int Delivered(MediaWindow window, uint32_t code) const
    {
        int n = 0;
        for (const auto& r : headless->TraceLog())
            n += r.posted && r.window == window && r.message == kMsgMediaNotify && r.wParam == code;
        return n;
    }
    // The colour a pixel of a window's client area shows on the screen.
    GdiRgb ColourAt(WsHandle window, int x, int y) const
    {
        const int index = headless->ClientIndex(window, x, y);
        EXPECT_GE(index, 0) << "pixel (" << x << ", " << y << ") of window " << window << " is not on the screen";
        const GdiPoint at = WsClientToScreen(window, GdiPoint{x, y});
        return headless->ScreenColor(at.x, at.y);
    }

    TempDir mTemp;
    zFileSpec mFolder;
};

TEST_F(MediaWindows, TheApplicationInstallsTheWindowSideAndTheOldHooksComeBackAfterIt)
{
    zWindowMediaServices& services = Services();
    EXPECT_EQ(GetMediaNoticeSink(), static_cast<MediaNoticeSink*>(&services));
    ASSERT_NE(dynamic_cast<zWindowVideoHost*>(GetMediaVideoHost()), nullptr);
    MediaVideoHost* host = GetMediaVideoHost();
    {
        zWindowMedia nested;
        EXPECT_EQ(&GetMediaWindowServices(), &nested.Services());
        EXPECT_EQ(GetMediaVideoHost(), &nested.VideoHost());
    }
    EXPECT_EQ(&GetMediaWindowServices(), &services);
    EXPECT_EQ(GetMediaNoticeSink(), static_cast<MediaNoticeSink*>(&services));
    EXPECT_EQ(GetMediaVideoHost(), host);
}

TEST_F(MediaWindows, NarrationEndsWithANoticeDeliveredToItsHiddenWindowAndAStopAborts)
{
    ResetWaveAudioState();
    MediaSetWaveAudioDevices(1, 0);
    // 300 ms of narration.
    ASSERT_EQ(WriteWaveFile(mTemp.File("Quor0001.wav"), 11025, 1, 8, std::vector<uint8_t>(3308, 0x90)), 0);
    zSound::SetFolder(&mFolder);
    std::unique_ptr<zWinSound> sound(SoundWindowCreate(zString("%s", "Quor0001")));
    ASSERT_TRUE(sound);
    const auto notify = WsHandleOfMediaWindow(GetSoundNotifyWindow());
    ASSERT_TRUE(WsIsWindow(notify));
    EXPECT_EQ(WsGetClassName(notify), "zWinSound");
    EXPECT_EQ(WsGetText(notify), "Sound Callback");
    EXPECT_FALSE(WsIsVisible(notify));
    EXPECT_EQ(WsGetParent(notify), 0u);

    sound->Play();
    StepFor(250);
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 0);
    EXPECT_TRUE(sound->IsPlaying());
    StepFor(100);
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 1);
    EXPECT_FALSE(sound->IsPlaying());

    // Played again and stopped half way: aborted, and no natural end follows.
    sound->Play();
    StepFor(150);
    sound->Stop();
    StepFor(400);
    EXPECT_EQ(Delivered(notify, kNotifyAborted), 1);
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 1);
    sound.reset();
    zSound::SetFolder(nullptr);
    EXPECT_EQ(MediaOpenDeviceCount(), 0);
}

// With no timer running the loop still ticks while a sound plays, so that its end is noticed at the tick after it;
// once the sound has ended the loop sleeps again.
TEST_F(MediaWindows, TheLoopTicksWhileASoundPlaysAndSleepsOnceItHasEnded)
{
    static std::vector<uint32_t> delivered;
    delivered.clear();
    WsClassInfo info;
    info.name = "NoticeCatcher";
    info.procedure = [](WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) -> intptr_t {
        if (message == kMsgMediaNotify) delivered.push_back(WsTime());
        return WsDefWindowProc(window, message, wParam, lParam);
    };
    ASSERT_TRUE(WsRegisterClass(info));
    WsCreateInfo create;
    create.className = "NoticeCatcher";
    create.style = WsStyle::Popup;
    const WsHandle catcher = WsCreateWindow(create);
    ASSERT_NE(catcher, 0u);
    ASSERT_EQ(WriteWaveFile(mTemp.File("Quor0002.wav"), 11025, 1, 8, std::vector<uint8_t>(3308, 0x90)), 0);
    const std::string open = "open \"" + mTemp.File("Quor0002.wav") + "\" alias narration";
    ASSERT_EQ(MediaSendString(open.c_str(), nullptr, 0, 0), 0u);
    char length[16] = {};
    ASSERT_EQ(MediaSendString("status narration length", length, sizeof length, 0), 0u);
    ASSERT_TRUE(gTimerList.IsEmpty());

    const uint32_t start = WsTime();
    ASSERT_EQ(MediaSendString("play narration notify", nullptr, 0, catcher), 0u);
    StepFor(400);
    ASSERT_EQ(delivered.size(), 1u);
    const uint32_t end = start + static_cast<uint32_t>(std::stoul(length));
    EXPECT_GE(delivered[0], end);
    EXPECT_LT(delivered[0], end + 10);
    const int waits = headless->WaitCount();
    StepFor(1000);
    EXPECT_LE(headless->WaitCount() - waits, 2);
    MediaSendString("close narration", nullptr, 0, 0);
    WsDestroyWindow(catcher);
}

TEST_F(MediaWindows, MusicPollsOnTheFrameworkTimerAndLoopsAfterItsGap)
{
    MidiTrackWriter track;   // one second: two quarters at 500 ms
    track.NoteOn(0, 0, 60, 100).NoteOff(960, 0, 60);
    ASSERT_EQ(WriteMidiFile(mTemp.File("Track0.mid"), 480, {track}), 0);
    sMusicFolder = &mFolder;
    SetMusicHooks([] { return sMusicFolder; }, [] { return false; });
    gMidiRestartTime = WsTime();

    auto player = std::make_unique<MidiPlayer>();
    const uint32_t timerId = player->GetTimer();
    zTimer* timer = Services().FindTimer(timerId);
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(timer->IsRunning());
    const auto notify = WsHandleOfMediaWindow(GetMidiNotifyWindow());
    ASSERT_TRUE(WsIsWindow(notify));
    EXPECT_EQ(WsGetClassName(notify), "MIDIClass");
    EXPECT_FALSE(WsIsVisible(notify));

    player->SelectTrack(0);
    player->SetEnabled(1);
    StepFor(30);   // only the poll starts it
    ASSERT_TRUE(player->IsPlaying());
    const MediaDeviceId first = player->GetDevice();
    StepFor(1000);
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 1);
    EXPECT_FALSE(player->IsPlaying());
    StepFor(1400);
    EXPECT_FALSE(player->IsPlaying());
    StepFor(150);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_NE(player->GetDevice(), first);
    EXPECT_TRUE(headless->MessageBoxes().empty());

    // The player takes its timer with it; ticks go on without it.
    player.reset();
    EXPECT_EQ(Services().FindTimer(timerId), nullptr);
    EXPECT_FALSE(WsIsWindow(notify));
    StepFor(50);
}

// The music poll runs at every tick, but the loop sleeps through the ticks at which it would do nothing: music off,
// a track playing (until the end the device times), the gap before the restart. What changes its state comes by
// the message loop, so switching music on starts it at the next tick.
TEST_F(MediaWindows, MusicLetsTheLoopSleepWhileItsPollHasNothingToDo)
{
    MidiTrackWriter track;   // one second
    track.NoteOn(0, 0, 60, 100).NoteOff(960, 0, 60);
    ASSERT_EQ(WriteMidiFile(mTemp.File("Track0.mid"), 480, {track}), 0);
    sMusicFolder = &mFolder;
    SetMusicHooks([] { return sMusicFolder; }, [] { return false; });
    gMidiRestartTime = WsTime();
    MidiPlayer player;
    player.SelectTrack(0);
    const auto wakesOver = [&](uint32_t ms) {
        const int waits = headless->WaitCount();
        StepFor(ms);
        return headless->WaitCount() - waits;
    };
    EXPECT_LE(wakesOver(1000), 2) << "music off";

    player.SetEnabled(1);
    StepFor(20);
    ASSERT_TRUE(player.IsPlaying());
    EXPECT_LE(wakesOver(900), 2) << "a track playing";
    StepFor(150);
    ASSERT_FALSE(player.IsPlaying()) << "the track ended";
    EXPECT_LE(wakesOver(1300), 2) << "the gap before the restart";
    StepFor(200);
    EXPECT_TRUE(player.IsPlaying()) << "restarted at the end of the gap";

    player.SetEnabled(0);
    StepFor(20);
    EXPECT_FALSE(player.IsPlaying()) << "stopped at the next tick";
}

TEST_F(MediaWindows, AFailingTrackShowsOneSystemModalBoxThroughTheWindowSystem)
{
    sMusicFolder = &mFolder;
    SetMusicHooks([] { return sMusicFolder; }, [] { return false; });
    gMidiRestartTime = WsTime();
    // A file that is there but is no music: the open fails.
    mTemp.Write("Track1.mid", "not a MIDI file at all");
    MidiPlayer player;
    player.SelectTrack(1);
    player.SetEnabled(1);
    headless->ScriptMessageBoxAnswer(WsBox::AnswerOk);
    StepFor(100);
    ASSERT_EQ(headless->MessageBoxes().size(), 1u);
    EXPECT_EQ(headless->MessageBoxes()[0].title, "MIDI Open Error");
    EXPECT_NE(headless->MessageBoxes()[0].flags & kMessageBoxSystemModal, 0u);
    EXPECT_FALSE(player.IsEnabled());
}

class MovieWindows : public MediaWindows {
protected:
    void SetUp() override
    {
        MediaWindows::SetUp();
            Configure(false);
        zWinMovie::ResetAliasCounter();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mTemp.Path());
        // Eight frames at 10 per second: four red on the left and blue on the right, then four green.
        MovieWriter writer;
        ASSERT_TRUE(writer.Begin(64, 48, 10, 0));
        std::vector<uint8_t> halves(64 * 48 * 3), green(64 * 48 * 3);
        for (int y = 0; y < 48; ++y)
            for (int x = 0; x < 64; ++x) {
                uint8_t* p = &halves[(y * 64 + x) * 3];
                p[0] = x < 32 ? 255 : 0;
                p[2] = x < 32 ? 0 : 255;
                green[(y * 64 + x) * 3 + 1] = 255;
            }
        for (int i = 0; i < 8; ++i) ASSERT_TRUE(writer.AddFrame(i < 4 ? halves.data() : green.data()));
        ASSERT_EQ(writer.Finish(mTemp.File("001.MOV")), 0);
        mFile = std::make_unique<zFile>(zString("%s", "001.MOV"));
        mWindow = new zWindow(zRect(100, 80, 500, 380));
        mWindow->Open();
        mWindow->Show();
    }
    void TearDown() override
    {
        mFile.reset();
        sysSetProgramFolder(mOldFolder);
        MediaWindows::TearDown();
    }
    WsHandle WindowHandle() const { return mWindow->NativePeer()->Handle(); }

    std::string mOldFolder;
    std::unique_ptr<zFile> mFile;
    zWindow* mWindow = nullptr;
};

bool Near(GdiRgb c, int r, int g, int b)
{
    return std::abs(c.r - r) < 48 && std::abs(c.g - g) < 48 && std::abs(c.b - b) < 48;
}

TEST_F(MovieWindows, AMoviePlaysInAChildOfItsPortsWindowAndItsFramesReachThePixels)
{
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, mWindow));
    ASSERT_TRUE(movie->IsOpen());
    EXPECT_EQ(movie->GetSize(), zPoint(64, 48));
    const auto notify = WsHandleOfMediaWindow(movie->GetNotifyWindow());
    const auto video = WsHandleOfMediaWindow(movie->GetVideoWindow());
    ASSERT_TRUE(WsIsWindow(notify));
    ASSERT_TRUE(WsIsWindow(video));
    EXPECT_EQ(WsGetParent(notify), WindowHandle());
    EXPECT_EQ(WsGetClassName(notify), "zWinMovie");
    EXPECT_EQ(WsGetParent(video), notify);
    EXPECT_TRUE(WsIsVisible(video));

    movie->SetFrame(zRect(20, 10, 84, 58));
    movie->Play();
    // The picture stands at the movie's frame in the window's client area.
    const GdiPoint origin = WsClientToScreen(video, {0, 0});
    EXPECT_EQ(origin.x, WsClientToScreen(WindowHandle(), {20, 10}).x);
    EXPECT_EQ(origin.y, WsClientToScreen(WindowHandle(), {20, 10}).y);
    EXPECT_EQ(WsGetClientRect(video), GdiRect(0, 0, 64, 48));

    StepFor(250);
    EXPECT_TRUE(movie->IsPlaying());
    EXPECT_TRUE(Near(ColourAt(video, 8, 24), 255, 0, 0)) << int(ColourAt(video, 8, 24).r);
    EXPECT_TRUE(Near(ColourAt(video, 56, 24), 0, 0, 255)) << int(ColourAt(video, 56, 24).b);

    StepUntil([&] { return !movie->IsPlaying(); });
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 1);
    EXPECT_TRUE(movie->IsOpen());
    EXPECT_TRUE(Near(ColourAt(video, 8, 24), 0, 255, 0));
    EXPECT_TRUE(Near(ColourAt(video, 56, 24), 0, 255, 0));
    auto* host = dynamic_cast<zWindowVideoHost*>(GetMediaVideoHost());
    ASSERT_NE(host, nullptr);
    EXPECT_GE(host->FramesDrawn(movie->GetVideoWindow()), 2);

    // Covered and shown again, the window paints its last frame from what it kept.
    WsInvalidateRect(video, nullptr, true);
    StepFor(30);
    EXPECT_TRUE(Near(ColourAt(video, 30, 30), 0, 255, 0));

    movie.reset();
    EXPECT_FALSE(WsIsWindow(notify));
    EXPECT_FALSE(WsIsWindow(video));
    EXPECT_EQ(host->WindowCount(), 0);
}

TEST_F(MovieWindows, AStoppedMovieIsAbortedAndAMovieScaledToALargerFrameFillsIt)
{
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, mWindow));
    const auto video = WsHandleOfMediaWindow(movie->GetVideoWindow());
    movie->SetFrame(zRect(0, 0, 128, 96));
    movie->Play();
    StepFor(150);
    EXPECT_EQ(WsGetClientRect(video), GdiRect(0, 0, 128, 96));
    EXPECT_TRUE(Near(ColourAt(video, 10, 90), 255, 0, 0));
    EXPECT_TRUE(Near(ColourAt(video, 120, 90), 0, 0, 255));
    movie->Stop();
    StepFor(1000);
    EXPECT_EQ(Delivered(WsHandleOfMediaWindow(movie->GetNotifyWindow()), kNotifyAborted), 1);
    EXPECT_EQ(Delivered(WsHandleOfMediaWindow(movie->GetNotifyWindow()), kNotifySuccessful), 0);
    // The picture stopped where it was.
    EXPECT_TRUE(Near(ColourAt(video, 10, 90), 255, 0, 0));
}

TEST_F(MovieWindows, AMovieDrawnInItsWindowsPaletteLeavesTheSystemPaletteAsTheWindowRealisedIt)
{
    // The window's palette: a red ramp at 10-127, a blue ramp at 128-245.
    zPalette palette;
    for (int i = 10; i < 128; ++i) palette.GetColors()[i].Set(uint8_t(2 * i + 1), 0, 0);
    for (int i = 128; i < 246; ++i) palette.GetColors()[i].Set(0, 0, uint8_t(2 * (i - 128) + 20));
    palette.NativeCreate();
    mWindow->SetPalette(&palette);
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, mWindow));
    ASSERT_TRUE(mWindow->Focus());   // realises the window's palette; the movie takes it as its own
    movie->Draw();
    mWindow->Unfocus();
    EXPECT_EQ(movie->GetLastMediaError(), 0u);
    const GdiColorTable before = GdiSystemPalette::Get().Colors();
    EXPECT_EQ(before[120].r, 241);

    movie->SetFrame(zRect(0, 0, 64, 48));
    movie->Play();
    StepFor(150);
    EXPECT_TRUE(Near(ColourAt(WsHandleOfMediaWindow(movie->GetVideoWindow()), 8, 24), 255, 0, 0));
    EXPECT_TRUE(Near(ColourAt(WsHandleOfMediaWindow(movie->GetVideoWindow()), 56, 24), 0, 0, 255));
    EXPECT_TRUE(GdiSystemPalette::Get().Colors() == before);
    movie.reset();
    mWindow->SetPalette(nullptr);
}

TEST_F(MovieWindows, AMovieKeepsItsColoursWhenAnotherPaletteIsRealisedLater)
{
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, mWindow));
    const auto video = WsHandleOfMediaWindow(movie->GetVideoWindow());
    movie->SetFrame(zRect(0, 0, 64, 48));
    movie->Play();
    StepFor(120);
    const int shown = headless->ClientIndex(video, 8, 24);
    ASSERT_GE(shown, 10);   // the movie's own red took a free entry
    // Another palette is realised: every free entry of the system palette black.
    zPalette::ClearSystemPalette();
    StepFor(100);
    EXPECT_EQ(GdiSystemPalette::Get().Entry(shown), (GdiRgb{0, 0, 0}));
    // The movie keeps showing through the palette it realised: its own red and blue, exactly.
    EXPECT_EQ(ColourAt(video, 8, 24), (GdiRgb{255, 0, 0}));
    EXPECT_EQ(ColourAt(video, 56, 24), (GdiRgb{0, 0, 255}));
}

TEST_F(MovieWindows, AMovieWithoutAPortWindowPlaysInAHiddenWindowAndTakesNoActivation)
{
    const WsHandle active = WsGetActiveWindow();
    std::unique_ptr<zWinMovie> movie(zWinMovie::Create(*mFile, nullptr));
    const auto notify = WsHandleOfMediaWindow(movie->GetNotifyWindow());
    ASSERT_TRUE(WsIsWindow(notify));
    EXPECT_EQ(WsGetParent(notify), 0u);
    EXPECT_FALSE(WsIsVisible(notify));
    movie->SetFrame(zRect(0, 0, 64, 48));
    movie->Play();
    StepUntil([&] { return !movie->IsPlaying(); });
    EXPECT_EQ(Delivered(notify, kNotifySuccessful), 1);
    EXPECT_EQ(WsGetActiveWindow(), active);
}

}  // namespace
