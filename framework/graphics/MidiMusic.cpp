/*
 * Keeps one music track repeating, with Play and Stop driven by the poll timer, the end-of-track
 * notice and the program. Stop sets a global restart time and Play refuses to start before it, so
 * a track that ended or was changed comes back through a later poll. OpenTrackFile has to run
 * first, since it sets the path that Play opens. The timer reaches the player through its context
 * pointer, the window procedure through gMidiPlayer.
 */
#include "framework/graphics/MidiMusic.h"

#include <cstdio>

#include "framework/base/Milliseconds.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/MediaWindows.h"

MidiPlayer* gMidiPlayer = nullptr;
// Being global, this outlives a player, so a new one also waits out the gap left by the last stop.
uint32_t gMidiRestartTime = 0;

namespace {

zMusicFolderQuery sMusicFolder = nullptr;
zMutedQuery sMuted = nullptr;
MediaWindow sMidiNotifyWindow = 0;
bool sMidiClassRegistered = false;

} // namespace

void SetMusicHooks(zMusicFolderQuery folder, zMutedQuery muted)
{
    sMusicFolder = folder;
    sMuted = muted;
}

MediaWindow GetMidiNotifyWindow()
{
    return sMidiNotifyWindow;
}

MidiPlayer::MidiPlayer()
{
    gMidiPlayer = this;
    SetReporting(false);
    GetFileSpec().SetReporting(false);
    mTimer = GetMediaWindowServices().StartTimer(kPollPeriodMs, &MidiPlayer::PollThunk, this);
    if (!mTimer) {
        // A constructor that throws gets no destructor call, so the global is cleared here by
        // hand.
        gMidiPlayer = nullptr;
        ThrowException(exNilPtr);
    }
    GetMediaWindowServices().SetTimerQuiet(mTimer, &MidiPlayer::QuietThunk);
    CreateNotifyWindow();
}

MidiPlayer::~MidiPlayer()
{
    // The timer holds a raw pointer to this player, so it is stopped before anything else is taken
    // down.
    if (mTimer) GetMediaWindowServices().StopTimer(mTimer);
    mTimer = 0;
    if (mPlaying) Stop();
    if (gMidiPlayer == this) gMidiPlayer = nullptr;
    if (sMidiNotifyWindow) GetMediaWindowServices().DestroyWindow(sMidiNotifyWindow);
    sMidiNotifyWindow = 0;
}

void MidiPlayer::PollThunk(void* player)
{
    static_cast<MidiPlayer*>(player)->Poll();
}

int32_t MidiPlayer::QuietThunk(void* player, uint32_t now)
{
    return static_cast<const MidiPlayer*>(player)->QuietFor(now);
}

int32_t MidiPlayer::QuietFor(uint32_t now) const
{
    const bool muted = sMuted && sMuted();
    // These tests mirror Poll and have to change with it. Suspension does not matter while
    // playing, because it only blocks a start.
    if (mPlaying) return (muted || !mEnabled) ? 0 : -1;
    if (!mEnabled || muted || mSuspended) return -1;
    // Wanted and stopped: Play starts it once the gap after the last stop has passed.
    const int32_t gap = static_cast<int32_t>(gMidiRestartTime - now);
    // The signed difference stays right when the clock wraps: restart 0x10 and now 0xFFFFFFF0 give
    // 32 ms. A restart time already passed gives a negative gap, returned as 0.
    return gap > 0 ? gap : 0;
}

void MidiPlayer::CreateNotifyWindow()
{
    MediaWindowServices& services = GetMediaWindowServices();
    if (!sMidiClassRegistered) {
        if (!services.RegisterWindowClass("MIDIClass", &MidiPlayer::MidiWindowProc)) {
            services.ShowMessageBox("Failed to register MIDI Class.", nullptr, kMessageBoxSystemModal);
            return;
        }
        // Set only on success, so a later call tries a failed registration again.
        sMidiClassRegistered = true;
    }
    if (sMidiNotifyWindow) return;
    sMidiNotifyWindow = services.CreateWindow("MIDIClass", "MIDI Callback", kWindowStylePopup, 0, 0, 0, 0, 0);
    if (!sMidiNotifyWindow) services.ShowMessageBox("Failed to create MIDI window.", nullptr, kMessageBoxSystemModal);
}

void MidiPlayer::SelectTrack(int32_t track)
{
    // mTrack starts at 3, so SelectTrack(3) on a new player opens nothing; OpenTrackFile has to be
    // called directly.
    if (track == mTrack) return;
    mTrack = track;
    OpenTrackFile();
}

void MidiPlayer::OpenTrackFile()
{
    if (mPlaying) Stop();
    if (sMusicFolder) {
        if (zFileSpec* folder = sMusicFolder()) SetFileSpec(*folder);
    }
    zString name;
    name.Format("Track%d.mid", mTrack);
    SetName(name, true);
    // This open is only a probe, since the media device opens the file itself by path. Failure
    // switches music off without an error box; success does not switch it on.
    if (Open(0) != 0) mEnabled = 0;
    else Close();
    mPath = GetNativeFile().GetFullPath();
}

void MidiPlayer::Fail(uint32_t error, const char* caption)
{
    mLastMediaError = error;
    if (!MediaGetErrorText(error, mErrorText, sizeof mErrorText))
        std::snprintf(mErrorText, sizeof mErrorText, "Media error %u.", error);
    // Shown once: music stays off until someone enables it again, so no tick raises another box.
    mEnabled = 0;
    GetMediaWindowServices().ShowMessageBox(mErrorText, caption, kMessageBoxSystemModal);
}

void MidiPlayer::Play()
{
    // Mute is not tested here; Poll tests it before calling.
    if (!mEnabled || mPlaying || mSuspended) return;
    if (!ClockIsDue(GetMilliseconds(), gMidiRestartTime)) return;   // the next poll after the gap starts it
    MediaCommandParams open;
    open.deviceType = "sequencer";
    open.element = mPath;
    uint32_t error = MediaSendCommand(0, kMediaOpen, kMediaFlagOpenType | kMediaFlagOpenElement, open);
    if (error) {
        Fail(error, "MIDI Open Error");
        return;
    }
    // The open was sent to device 0 because no id existed yet; later commands need the one
    // returned here.
    mDevice = open.deviceId;
    MediaCommandParams play;
    play.callback = sMidiNotifyWindow;
    error = MediaSendCommand(mDevice, kMediaPlay, kMediaFlagNotify, play);
    if (!error) {
        mPlaying = 1;
        return;
    }
    // mPlaying is still 0, so Stop would return early and leave the device open; it is closed here
    // instead.
    MediaCommandParams close;
    MediaSendCommand(mDevice, kMediaClose, 0, close);
    Fail(error, "MIDI Play Error");
}

void MidiPlayer::Stop()
{
    // Returning early also keeps repeated stops from pushing the restart time further back.
    if (!mPlaying) return;
    MediaCommandParams close;
    MediaSendCommand(mDevice, kMediaClose, 0, close);
    mPlaying = 0;
    gMidiRestartTime = GetMilliseconds() + kRestartGapMs;
}

void MidiPlayer::Poll()
{
    if (mInPoll) return;   // an error box's own loop may tick us again
    mInPoll = true;
    const bool muted = sMuted && sMuted();
    if (!mPlaying && mEnabled && !muted) Play();
    else if (mPlaying && (muted || !mEnabled)) Stop();
    mInPoll = false;
}

intptr_t MidiPlayer::MidiWindowProc(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    if (message == kMsgMediaNotify && first == kNotifySuccessful) {
        // Only the end of the track that is playing now restarts it (a late notice of an older one does not).
        if (gMidiPlayer && gMidiPlayer->mPlaying && static_cast<MediaDeviceId>(second) == gMidiPlayer->mDevice) {
            // Stop moves the restart time 1500 ms ahead, so the Play below normally returns at its
            // gap check. A track ending at 10000 is started by the first poll from 11500 on.
            gMidiPlayer->Stop();
            gMidiPlayer->Play();
        }
        return 0;
    }
    return GetMediaWindowServices().DefaultProcedure(window, message, first, second);
}
