#pragma once
// Long sounds (narration) played from ".wav" files through the media command layer.
//
// zSound: a named sound (the file name without folder and extension). zWinSound plays "<sound folder><name>.wav".
// All zWinSound objects share one hidden notify window, the last command error with its text, and the state of
// wave audio (untested, unavailable, available). Each sound keeps its own path, and its commands quote it, so
// folders with blanks work and one sound's commands never address another's file.
//
// Wave audio is switched off for the rest of the run by a device failure; a sound file that is missing or
// cannot be read fails only that sound.
#include <cstdint>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "platform/media/MediaTypes.h"

class zFileSpec;

// The folder sounds are read from (the game's Voice folder); null until set or defaulted.
extern zFileSpec* gSoundFolder;

class zSound : public zErrHandler {
public:
    explicit zSound(const zString& name);
    ~zSound() override;

    // Traces "Sound Error: #%d" and answers kActionThrow.
    int32_t HandleError(int32_t code) override;
    virtual void Play() {}
    virtual void Stop() {}
    virtual bool IsPlaying() { return false; }

    // A folder becomes gSoundFolder; null restores the default folder. Returns the folder in use.
    static zFileSpec* SetFolder(zFileSpec* folder);
    static zFileSpec* SetTarget(zFileSpec* folder) { return SetFolder(folder); }
    // The framework's default folder (the program's folder) becomes gSoundFolder; returns it.
    static zFileSpec* UseDefaultFolder();

    const zString& GetName() const { return mName; }

protected:
    zString mName;
};

class zWinSound : public zSound {
public:
    static constexpr size_t kMaxPath = 259;

    explicit zWinSound(const zString& name);
    ~zWinSound() override;   // stops the sound

    void Play() override;
    void Stop() override;
    bool IsPlaying() override;

    const std::string& GetPath() const { return mPath; }
    bool GetPlayingFlag() const { return mPlaying != 0; }

private:
    uint32_t Send(const char* verb, const char* tail, char* reply, size_t replySize, MediaWindow callback);

    uint8_t mPlaying = 0;
    std::string mPath;        // empty when the joined path did not fit
};

// A new sound for the file of that name, or null (after a system-modal error box) when the notify window cannot
// be made. Stops the sound-effect device first.
zWinSound* SoundWindowCreate(const zString& name);
bool WaveAudioAvailable();

// The shared state, for the curious and for tests.
uint32_t GetSoundLastError();
const char* GetSoundErrorText();
int32_t GetWaveAudioState();        // -1 untested, 0 unavailable, 1 available
void ResetWaveAudioState();         // back to untested, no error
MediaWindow GetSoundNotifyWindow();
