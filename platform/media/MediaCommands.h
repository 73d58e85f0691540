#pragma once
// The media command layer: devices of three types ("waveaudio", "sequencer", "avivideo") opened, played,
// stopped, sought, asked about and closed, by numbered commands with a parameter block or by command strings.
//
// Addressing. Open gives a device id. A device opened with an alias is also addressed by the alias; one opened
// without is addressed by its element (the file path) as given. Names compare without regard to case.
// Command strings take quoted names ("open \"C:\My Voice\Quor0001.wav\" alias a"), so paths with blanks work;
// an unquoted name is one word.
//
// Notices. A command with the notify flag gets a kMsgMediaNotify notice posted to its callback window (first
// argument kNotify..., second the device id). For play: kNotifySuccessful only when the device reaches the
// end by itself; kNotifyAborted when stop, seek or close cuts it off; kNotifySuperseded when a newer play with
// notify replaces it. Ends are noticed by the media pump on the main thread.
//
// String commands taken:
//   open <element> [type <type>] [alias <name>] [wait] [notify]    (type from the extension when missing:
//                                                                   .wav waveaudio, .mid/.rmi sequencer,
//                                                                   .avi/.mov avivideo)
//   play <name> [from <ms>] [notify] [wait]     stop <name>     close <name>|all     seek <name> to start
//   status <name> mode|length|position|ready     sysinfo <type>|all quantity [open]
// Replies go to the reply buffer, cut to its size. Modes read "not ready", "stopped", "playing", "seeking",
// "paused", "open".
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/media/MediaTypes.h"

using MediaDeviceId = uint32_t;

// Commands.
inline constexpr uint32_t kMediaOpen = 0x803;
inline constexpr uint32_t kMediaClose = 0x804;
inline constexpr uint32_t kMediaPlay = 0x806;
inline constexpr uint32_t kMediaSeek = 0x807;
inline constexpr uint32_t kMediaStop = 0x808;
inline constexpr uint32_t kMediaSysInfo = 0x810;
inline constexpr uint32_t kMediaStatus = 0x814;
inline constexpr uint32_t kMediaRealize = 0x840;
inline constexpr uint32_t kMediaWindow = 0x841;
inline constexpr uint32_t kMediaWhere = 0x843;
inline constexpr uint32_t kMediaSetVideo = 0x876;

// Flags.
inline constexpr uint32_t kMediaFlagNotify = 0x1;
inline constexpr uint32_t kMediaFlagWait = 0x2;
inline constexpr uint32_t kMediaFlagFrom = 0x4;
inline constexpr uint32_t kMediaFlagTo = 0x8;
inline constexpr uint32_t kMediaFlagSeekToStart = 0x100;
inline constexpr uint32_t kMediaFlagStatusItem = 0x100;
inline constexpr uint32_t kMediaFlagOpenElement = 0x200;
inline constexpr uint32_t kMediaFlagOpenAlias = 0x400;
inline constexpr uint32_t kMediaFlagOpenType = 0x2000;
inline constexpr uint32_t kMediaFlagOpenWindowStyle = 0x10000;
inline constexpr uint32_t kMediaFlagOpenParent = 0x20000;
inline constexpr uint32_t kMediaFlagRealizeBackground = 0x10000;
inline constexpr uint32_t kMediaFlagWhereSource = 0x20000;
inline constexpr uint32_t kMediaFlagWindowState = 0x40000;
inline constexpr uint32_t kMediaFlagSetVideoItem = 0x100000;

// Status items.
inline constexpr uint32_t kMediaItemLength = 0x1;
inline constexpr uint32_t kMediaItemPosition = 0x2;
inline constexpr uint32_t kMediaItemMode = 0x4;
inline constexpr uint32_t kMediaItemReady = 0x7;
inline constexpr uint32_t kMediaItemVideoWindow = 0x4001;
inline constexpr uint32_t kMediaItemPalette = 0x4004;
inline constexpr uint32_t kMediaItemSetPalette = 0x4007;   // for kMediaSetVideo

// Modes (status item kMediaItemMode).
inline constexpr uint32_t kMediaModeNotReady = 524;
inline constexpr uint32_t kMediaModeStopped = 525;
inline constexpr uint32_t kMediaModePlaying = 526;
inline constexpr uint32_t kMediaModeSeeking = 528;
inline constexpr uint32_t kMediaModePaused = 529;
inline constexpr uint32_t kMediaModeOpen = 530;

// Errors (0 is success).
inline constexpr uint32_t kMediaErrBase = 256;
inline constexpr uint32_t kMediaErrBadDeviceId = 257;
inline constexpr uint32_t kMediaErrUnknownCommand = 259;
inline constexpr uint32_t kMediaErrDeviceBusy = 262;
inline constexpr uint32_t kMediaErrBadDeviceName = 263;
inline constexpr uint32_t kMediaErrNoDriver = 266;
inline constexpr uint32_t kMediaErrMissingParameter = 273;
inline constexpr uint32_t kMediaErrUnsupportedFunction = 274;
inline constexpr uint32_t kMediaErrFileNotFound = 275;
inline constexpr uint32_t kMediaErrAliasInUse = 281;
inline constexpr uint32_t kMediaErrBadFile = 292;
inline constexpr uint32_t kMediaErrBadParameter = 304;
inline constexpr uint32_t kMediaErrNoWindow = 346;
inline constexpr uint32_t kMediaErrDeviceFailed = 350;

struct MediaCommandParams {
    MediaWindow callback = 0;        // notify target
    // open
    MediaDeviceId deviceId = 0;      // answered
    std::string deviceType;
    std::string element;
    std::string alias;
    uint32_t style = 0;
    MediaWindow parent = 0;
    // status, set video
    uint32_t item = 0;
    uintptr_t value = 0;             // answered by status; given to set video
    const uint8_t* palette = nullptr;   // set video with the palette item: 256 x (red, green, blue)
    // play
    uint32_t from = 0;
    uint32_t to = 0;
    // window
    int32_t showState = 0;
    // where (source): left, top, width, height
    int32_t rect[4] = {0, 0, 0, 0};
};

uint32_t MediaSendCommand(MediaDeviceId device, uint32_t command, uint32_t flags, MediaCommandParams& params);
uint32_t MediaSendString(const char* command, char* reply, size_t replySize, MediaWindow callback);
// Our text for an error number, cut to the buffer; false (and an empty text) for a number we do not know.
bool MediaGetErrorText(uint32_t error, char* text, size_t size);

// The device id of a name (alias or element), 0 when none is open by that name.
MediaDeviceId MediaDeviceByName(const std::string& name);
int MediaOpenDeviceCount();

// The wave audio service as "sysinfo" reports it: `total` devices of which `busyElsewhere` are held by other
// programs (tests; the default is one device, none busy).
void MediaSetWaveAudioDevices(int total, int busyElsewhere);
// Closes every device without notices (tests).
void MediaCloseAllDevices();
