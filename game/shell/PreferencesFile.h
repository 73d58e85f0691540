#pragma once
// PreferencesFile: "QV.prf" in the program folder, the settings kept between runs in 295 bytes of fixed
// little-endian fields:
//
//   0 volume (0-100)   1 muted   2 music   3 hexsides   4 animation   5 history logging   6 backdrop shown
//   7 main window left, 9 top, 11 width, 13 height (16-bit each)
//   15 play time (ms), 19 campaign decisive wins, 23 campaign marginal wins, 27 scenario wins,
//   31 campaign losses, 35 scenario losses (32-bit each)
//   39 the player's name (255 bytes: the characters, a zero byte when there is room, then filler)
//   294 autoscroll
//
// It is read in two phases at start-up: the sound settings first (before the folders and the music start), the
// rest once the main window exists. Every step runs only while no step has failed; a file that fails anywhere is
// deleted and the defaults are applied over what was read. Errors never raise: reporting is off for the file and
// its folder. Writing goes through a temporary file renamed over the old one, so a failed or interrupted write
// leaves the previous file in place.
#include <cstdint>

#include "framework/base/zFile.h"

class zWindow;

// The history log's logging switch. The history file installs the hooks; without them the switch is a byte kept
// here.
using HistoryLoggingSetHook = void (*)(bool on);
using HistoryLoggingQueryHook = bool (*)();
extern HistoryLoggingSetHook gHistoryLoggingSetHook;
extern HistoryLoggingQueryHook gHistoryLoggingQueryHook;
void setHistoryLogging(bool on);
bool isHistoryLoggingOn();
// The music switch: the music player's while there is one, else a byte kept here.
void setMusicEnabled(bool on);
bool isMusicEnabled();

// The preferences' file name in the program folder.
inline constexpr const char* kPreferencesFileName = "QV.prf";

class PreferencesFile : public zFile {
public:
    static constexpr int32_t kFileSize = 295;
    static constexpr int32_t kNameFieldSize = 255;
    static constexpr uint8_t kMaxVolume = 100;

    // "QV.prf" (type qPRF, creator qGeN) in the program folder, reporting off for it and its folder.
    PreferencesFile();
    ~PreferencesFile() override;

    // Phase one: opens the file and applies the volume (above 100 taken as 100), the mute flag and the music
    // switch. The file stays open for phase two. Bytes after the last field are left unread.
    void LoadSoundSettings();
    // Phase two: hexsides, animation, logging, backdrop (0 hides `backdrop`), the main window's placement (moved
    // and sized unless it would leave every display), play time, the five counters, the name and autoscroll;
    // then closes. On any error: deletes the file and applies the defaults. Either window may be null.
    void ReadSettings(zWindow* mainWindow, zWindow* backdrop);
    // Hexsides on, animation off, volume unchanged, history logging on, autoscroll on, music on.
    void ApplyDefaults();
    // Adds this run's time to gTotalPlayTime (held at the largest value the field keeps) and writes every field
    // (the backdrop's visibility, the main window's frame; without a window the values last read). A failed write
    // keeps the old file.
    void Write(zWindow* mainWindow, zWindow* backdrop);
    using zFile::Write;

    // 0, or the first error number of the last phase or write.
    int32_t GetStepError() const { return mStepError; }

private:
    void Step(int32_t error)
    {
        if (mStepError == 0) mStepError = error;
    }
    bool Ok() const { return mStepError == 0; }
    void ApplyMusic(bool on);
    bool MusicOn() const;

    int32_t mStepError = 0;
    uint8_t mBackdropShown = 1;   // the backdrop switch while there is no backdrop window
    uint16_t mMainPlacement[4] = {};   // left, top, width, height as last read, for a write without a window
};
