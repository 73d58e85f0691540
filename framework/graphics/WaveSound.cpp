/*
 * Plays named wave files by sending text commands to the media command layer, with state shared by
 * all sounds: one notify window, the last error and a tri-state availability flag.
 * SoundWindowCreate makes the window, silences the effect device and returns a sound whose path is
 * fixed at construction. Play opens the file and starts it, and Stop halts and closes it; both
 * first ask WaveAudioAvailable, which tests the hardware once and then answers from the flag. A
 * device failure in one sound clears that flag and so silences them all.
 */
#include "framework/graphics/WaveSound.h"

#include <cstdio>
#include <cstring>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zFileSpec.h"
#include "framework/graphics/MediaWindows.h"
#include "framework/graphics/SoundEffects.h"
#include "platform/media/MediaCommands.h"

zFileSpec* gSoundFolder = nullptr;

namespace {

MediaWindow sSoundNotifyWindow = 0;
bool sSoundClassRegistered = false;
uint32_t sLastError = 0;
char sErrorText[128] = {};
int32_t sAvailable = -1;

void RecordError(uint32_t error)
{
    sLastError = error;
    if (error == 0) {
        sErrorText[0] = 0;
        return;
    }
    if (!MediaGetErrorText(error, sErrorText, sizeof sErrorText))
        std::snprintf(sErrorText, sizeof sErrorText, "Media error %u.", error);
}

// A failure of the file alone leaves wave audio on; any other failure switches it off.
void RecordFailure(uint32_t error)
{
    RecordError(error);
    if (error != kMediaErrFileNotFound && error != kMediaErrBadFile) sAvailable = 0;
}

// The end-of-play notification is swallowed here, so no state changes when a sound runs out; its
// file stays open until Stop or the next Play closes it.
intptr_t SoundWindowProc(MediaWindow window, uint32_t message, uintptr_t first, intptr_t second)
{
    if (message == kMsgMediaNotify) return 0;
    return GetMediaWindowServices().DefaultProcedure(window, message, first, second);
}

} // namespace

uint32_t GetSoundLastError() { return sLastError; }
const char* GetSoundErrorText() { return sErrorText; }
int32_t GetWaveAudioState() { return sAvailable; }
MediaWindow GetSoundNotifyWindow() { return sSoundNotifyWindow; }

void ResetWaveAudioState()
{
    sAvailable = -1;
    RecordError(0);
}

// ---------------------------------------------------------------------------------------------------
zSound::zSound(const zString& name) : mName(name) {}
zSound::~zSound() = default;

int32_t zSound::HandleError(int32_t code)
{
    DebugPrint("Sound Error: #%d", code);
    return kActionThrow;
}

zFileSpec* zSound::SetFolder(zFileSpec* folder)
{
    if (!folder) return UseDefaultFolder();
    gSoundFolder = folder;
    return gSoundFolder;
}

zFileSpec* zSound::UseDefaultFolder()
{
    // Built on first use and kept until the program ends, so the pointer left in gSoundFolder
    // stays valid.
    static zFileSpec defaultFolder;
    gSoundFolder = &defaultFolder;
    return gSoundFolder;
}

bool WaveAudioAvailable()
{
    if (sAvailable == 0) return false;
    if (sAvailable == 1) return true;
    // Assume the worst first: every early return below then leaves the answer at unavailable, and
    // later calls don't ask again until ResetWaveAudioState.
    sAvailable = 0;
    char reply[80] = {};
    char command[64];
    std::snprintf(command, sizeof command, "sysinfo %s quantity", "waveaudio");
    uint32_t error = MediaSendString(command, reply, sizeof reply, 0);
    if (error) {
        RecordError(error);
        return false;
    }
    const long total = std::strtol(reply, nullptr, 10);
    if (total <= 0) return false;
    std::snprintf(command, sizeof command, "sysinfo %s quantity open", "waveaudio");
    error = MediaSendString(command, reply, sizeof reply, 0);
    if (error) {
        RecordError(error);
        return false;
    }
    const long open = std::strtol(reply, nullptr, 10);
    // At least one device must be free: 2 devices with 1 open gives 1 and switches audio on, while
    // 1 device with 1 open gives 0 and the state stays 0.
    if (total - open > 0) sAvailable = 1;
    return sAvailable == 1;
}

zWinSound* SoundWindowCreate(const zString& name)
{
    MediaWindowServices& services = GetMediaWindowServices();
    if (!sSoundNotifyWindow) {
        if (!sSoundClassRegistered) {
            if (!services.RegisterWindowClass("zWinSound", &SoundWindowProc)) {
                services.ShowMessageBox("zWinSound: Failure to register class.", nullptr, kMessageBoxSystemModal);
                return nullptr;
            }
            // Remembered apart from the window, so that when window creation fails the next call
            // retries only that and doesn't register the class twice.
            sSoundClassRegistered = true;
        }
        sSoundNotifyWindow = services.CreateWindow("zWinSound", "Sound Callback", kWindowStylePopup, 0, 0, 100, 100, 0);
        if (!sSoundNotifyWindow) {
            services.ShowMessageBox("zWinSound: Failure to create window.", nullptr, kMessageBoxSystemModal);
            return nullptr;
        }
    }
    if (gWaveDevice) gWaveDevice->Stop();
    zWinSound* sound = new (std::nothrow) zWinSound(name);
    if (!sound) ThrowException(exNilPtr);
    return sound;
}

// ---------------------------------------------------------------------------------------------------
zWinSound::zWinSound(const zString& name) : zSound(name)
{
    zFileSpec* folder = gSoundFolder ? gSoundFolder : zSound::UseDefaultFolder();
    const char* folderPath = folder->GetNativeSpec() ? folder->GetNativeSpec()->PathBuffer() : "";
    char joined[kMaxPath + 1];
    const int length = std::snprintf(joined, sizeof joined, "%s%s%s", folderPath, mName.GetText(), ".wav");
    // snprintf returns the full length even when it truncates: 259 characters fit the 260-byte
    // buffer with the terminator, 260 would be cut. A cut path is dropped, leaving mPath empty,
    // which Play reports as file not found.
    if (length >= 0 && static_cast<size_t>(length) <= kMaxPath) mPath = joined;
    ReportError(0);
    RecordError(0);
}

zWinSound::~zWinSound()
{
    Stop();
}

// The tail brings its own leading blank: "status" with " mode" becomes status "path" mode. Returns
// the layer's error code, 0 for success.
uint32_t zWinSound::Send(const char* verb, const char* tail, char* reply, size_t replySize, MediaWindow callback)
{
    std::string command = verb;
    command += " \"";
    command += mPath;
    command += "\"";
    command += tail;
    return MediaSendString(command.c_str(), reply, replySize, callback);
}

void zWinSound::Play()
{
    if (!WaveAudioAvailable()) return;
    Stop();
    if (mPath.empty()) {
        RecordFailure(kMediaErrFileNotFound);   // a path too long to be a file of ours
        return;
    }
    uint32_t error = Send("open", "", nullptr, 0, 0);
    if (error) {
        RecordFailure(error);
        return;
    }
    error = Send("play", " notify", nullptr, 0, sSoundNotifyWindow);
    if (!error) {
        mPlaying = 1;
        return;
    }
    RecordFailure(error);
    // mPlaying is still 0 here, so Stop would skip this sound; the file just opened has to be
    // closed now.
    Send("close", "", nullptr, 0, 0);
}

void zWinSound::Stop()
{
    // mPlaying means opened and not yet closed, rather than audible; it stays 1 after the sound
    // has run out.
    if (!WaveAudioAvailable() || !mPlaying) return;
    uint32_t error = 0;
    // A sound that has already finished needs only the close.
    if (IsPlaying()) error = Send("stop", "", nullptr, 0, 0);
    if (!error) error = Send("close", "", nullptr, 0, 0);
    if (!error) {
        mPlaying = 0;
        return;
    }
    RecordError(error);
    sAvailable = 0;
}

bool zWinSound::IsPlaying()
{
    if (!WaveAudioAvailable() || mPath.empty()) return false;
    char reply[80] = {};
    if (Send("status", " mode", reply, sizeof reply, 0) != 0) return false;
    // Paused and seeking count as playing too, so Stop sends them a stop before the close.
    return std::strstr(reply, "playing") || std::strstr(reply, "paused") || std::strstr(reply, "seeking");
}
