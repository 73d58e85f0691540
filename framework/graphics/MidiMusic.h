#pragma once
// Background music: one MIDI file at a time, "Track%d.mid" from the Music folder, played by the media command
// layer's "sequencer" device. The one MidiPlayer owns the track file, a hidden notify window whose procedure
// restarts the track when it ends, and a 10 ms poll timer that starts the music when it is wanted and stops it
// when sound is muted or music is switched off.
//
// Between a stop and the next start lie at least 1500 ms. Play never waits for that: before the restart time it
// does nothing, and the next poll after it starts the music. After a failed open or play the error box is shown
// once and music is switched off. The timer belongs to the player and dies with it.
#include <cstdint>
#include <string>

#include "framework/base/zFile.h"
#include "platform/media/MediaCommands.h"

class zFileSpec;

// Where the application's Music folder and sound mute state come from (installed by the application; none:
// the program's folder, never muted).
using zMusicFolderQuery = zFileSpec* (*)();
using zMutedQuery = bool (*)();
void SetMusicHooks(zMusicFolderQuery folder, zMutedQuery muted);

class MidiPlayer : public zFile {
public:
    static constexpr uint32_t kRestartGapMs = 1500;
    static constexpr uint32_t kPollPeriodMs = 10;

    // "exNilPtr" when the poll timer cannot be made.
    MidiPlayer();
    ~MidiPlayer() override;

    void Play();
    void Stop();
    bool IsPlaying() const { return mPlaying != 0; }
    void SelectTrack(int32_t track);
    void OpenTrackFile();
    void SetEnabled(uint8_t enabled) { mEnabled = enabled; }
    bool IsEnabled() const { return mEnabled != 0; }
    void SetSuspended(uint8_t suspended) { mSuspended = suspended; }
    bool IsSuspended() const { return mSuspended != 0; }
    void SetVolume(int32_t) {}
    void SetDefaultVolume(int32_t) {}
    void Poll();
    // How long from `now` Poll would do nothing (the poll timer's quiet query): 0 when it would start or stop
    // the music, the time left of the gap before a restart, or -1 while nothing but a change of the settings,
    // the mute, the suspension or the playing state (all made by the program's own messages) can give it work.
    int32_t QuietFor(uint32_t now) const;
    void CreateNotifyWindow();

    int32_t GetTrack() const { return mTrack; }
    const std::string& GetPath() const { return mPath; }
    uint32_t GetLastMediaError() const { return mLastMediaError; }
    const char* GetErrorText() const { return mErrorText; }
    MediaDeviceId GetDevice() const { return mDevice; }
    uint32_t GetTimer() const { return mTimer; }

    static intptr_t MidiWindowProc(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second);

private:
    static void PollThunk(void* player);
    static int32_t QuietThunk(void* player, uint32_t now);
    void Fail(uint32_t error, const char* caption);

    uint8_t mEnabled = 0;
    int32_t mTrack = 3;
    uint8_t mPlaying = 0;
    MediaDeviceId mDevice = 0;
    uint32_t mLastMediaError = 0;
    char mErrorText[129] = {};
    std::string mPath;
    uint8_t mSuspended = 0;
    uint32_t mTimer = 0;
    bool mInPoll = false;
};

extern MidiPlayer* gMidiPlayer;
// The time before which the music does not start again (platform milliseconds).
extern uint32_t gMidiRestartTime;
MediaWindow GetMidiNotifyWindow();
