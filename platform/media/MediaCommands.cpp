/*
 * Runs media devices on behalf of callers who send numbered commands or command strings.
 * MediaSendString splits its text into words, turns them into flags and a parameter block, and
 * goes through MediaSendCommand, so both forms share the same checks and notices. The open devices
 * sit in one CommandLayer, a client of the media system that Layer() registers on use; the media
 * system's calls to Poll find devices that reached their end. A play with notify leaves its notice
 * pending in the device's entry until the end, an abort or a newer play with notify settles it.
 */
#include "platform/media/MediaCommands.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <vector>

#include "platform/media/MediaDevice.h"
#include "platform/media/MediaSystem.h"
#include "platform/sys/Clock.h"

namespace {

// The sizes are compared first because std::equal with three iterators reads b for as many
// characters as a has.
bool SameText(const std::string& a, const std::string& b)
{
    return a.size() == b.size() &&
           std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               // The casts keep bytes above 127 from reaching tolower as negative numbers, for
               // which it is undefined.
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

std::string Lower(std::string s)
{
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// An empty alias means that the device is addressed by its element. notifyWindow has a meaning
// only while notifyPending is set: it is the window waiting for the outcome of a play.
struct OpenEntry {
    std::string type;
    std::string element;
    std::string alias;
    std::unique_ptr<MediaDevice> device;
    MediaWindow notifyWindow = 0;
    bool notifyPending = false;
};

class CommandLayer : public MediaPumpClient {
public:
    std::map<MediaDeviceId, OpenEntry> open;
    // Ids start at 1 because Find answers 0 for "no such device". They only count up, so the map's
    // order is also the order of opening.
    MediaDeviceId nextId = 1;
    // The two wave counts only shape the answers of sysinfo; DoOpen does not consult them.
    int waveTotal = 1;
    int waveBusyElsewhere = 0;
    bool registered = false;

    void Detached() override
    {
        // Moved out first: dropping a movie destroys its window, whose procedure may send commands here; they
        // must find the layer empty.
        std::map<MediaDeviceId, OpenEntry> dropped = std::move(open);
        // A moved-from map is valid but not promised to be empty, so it is cleared explicitly
        // before the devices go.
        open.clear();
        dropped.clear();
        // Reset last, so a command sent while the devices are dropped does not register the layer
        // again. The next call of Layer() after this does.
        registered = false;
    }

    void Refill() override
    {
        for (auto& [id, entry] : open) entry.device->Refill();
    }

    bool Busy() const override
    {
        for (auto& [id, entry] : open)
            if (entry.device->IsPlaying()) return true;
        return false;
    }

    int32_t PumpWait(uint32_t now) const override
    {
        int32_t wait = kMediaNoPumpNeeded;
        for (auto& [id, entry] : open) wait = EarlierPumpWait(wait, entry.device->PumpWait(now));
        return wait;
    }

    // Goes through a copy of the ids and looks each one up again, so a device closed earlier in
    // the pass is skipped instead of breaking the iteration.
    void Poll(uint32_t now) override
    {
        std::vector<MediaDeviceId> ids;
        for (auto& [id, entry] : open) ids.push_back(id);
        for (MediaDeviceId id : ids) {
            auto it = open.find(id);
            if (it == open.end()) continue;
            // PollEnd is asked even when no notice is pending, since it reports an end just once.
            // An end nobody waits for is used up here and cannot be credited to a later play.
            if (!it->second.device->PollEnd(now)) continue;
            if (it->second.notifyPending) {
                it->second.notifyPending = false;
                PostMediaNotice(it->second.notifyWindow, kMsgMediaNotify, kNotifySuccessful, static_cast<intptr_t>(id));
            }
        }
    }

    // Settles a pending play notice as aborted. With none pending it does nothing, so a stop after
    // the natural end posts no second outcome.
    void Abort(MediaDeviceId id, OpenEntry& entry)
    {
        if (!entry.notifyPending) return;
        entry.notifyPending = false;
        PostMediaNotice(entry.notifyWindow, kMsgMediaNotify, kNotifyAborted, static_cast<intptr_t>(id));
    }

    // Aliases are tried before elements, and a device with an alias is not found by its path.
    // After opening "a.wav" with alias "x", "X" finds it, but "a.wav" gives 0 unless another
    // device goes by that name.
    MediaDeviceId Find(const std::string& name) const
    {
        for (auto& [id, entry] : open)
            if (!entry.alias.empty() && SameText(entry.alias, name)) return id;
        for (auto& [id, entry] : open)
            if (entry.alias.empty() && SameText(entry.element, name)) return id;
        return 0;
    }

    // Plain comparison is enough here, because DoOpen stores types in lower case. Each match adds
    // 1 to the count.
    int OpenOfType(const char* type) const
    {
        int n = 0;
        for (auto& [id, entry] : open) n += entry.type == type;
        return n;
    }
};

// Gives the one layer and makes sure it is registered with the media system, both on first use and
// again after Detached.
CommandLayer& Layer()
{
    static CommandLayer layer;
    if (!layer.registered) {
        MediaSystem::Get().AddClient(&layer);
        layer.registered = true;
    }
    return layer;
}

// A dot counts only in the last part of the path. In "C:\my.dir\sound" the last dot is at 5 and
// the last separator at 9, so there is no extension and the type stays empty.
std::string TypeFromExtension(const std::string& element)
{
    const size_t dot = element.find_last_of('.');
    const size_t sep = element.find_last_of("\\/");
    if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return {};
    const std::string ext = Lower(element.substr(dot + 1));
    if (ext == "wav") return "waveaudio";
    if (ext == "mid" || ext == "rmi") return "sequencer";
    if (ext == "avi" || ext == "mov") return "avivideo";
    return {};
}

// The table changes only at the very end. On an earlier return the new device is destroyed with
// its unique_ptr, no id is used up and p.deviceId stays as it was.
uint32_t DoOpen(uint32_t flags, MediaCommandParams& p)
{
    CommandLayer& layer = Layer();
    std::string type = (flags & kMediaFlagOpenType) ? Lower(p.deviceType) : std::string();
    const std::string element = (flags & kMediaFlagOpenElement) ? p.element : std::string();
    const std::string alias = (flags & kMediaFlagOpenAlias) ? p.alias : std::string();
    if (element.empty()) return kMediaErrMissingParameter;
    if (type.empty()) type = TypeFromExtension(element);
    std::unique_ptr<MediaDevice> device;
    const bool timed = MediaSystem::Get().TimedDevices();
    if (type == "waveaudio") device = NewWaveAudioDevice(timed);
    else if (type == "sequencer") device = NewSequencerDevice(timed);
    else if (type == "avivideo") device = NewVideoDevice(timed);
    else return type.empty() ? kMediaErrBadDeviceName : kMediaErrNoDriver;
    // Only the name the new device will answer to has to be free. The same file can therefore be
    // open twice under two aliases, while a second open of it without an alias is refused if the
    // first had none either.
    if (!alias.empty() ? layer.Find(alias) != 0 : layer.Find(element) != 0) return kMediaErrAliasInUse;
    const uint32_t error = device->Open(element, (flags & kMediaFlagOpenParent) ? p.parent : 0,
                                        (flags & kMediaFlagOpenWindowStyle) ? p.style : 0);
    if (error) return error;
    const MediaDeviceId id = layer.nextId++;
    OpenEntry entry;
    entry.type = type;
    entry.element = element;
    entry.alias = alias;
    entry.device = std::move(device);
    layer.open.emplace(id, std::move(entry));
    p.deviceId = id;
    return 0;
}

} // namespace

// Open comes first because it has no device id yet; the commands after sysinfo need one that is in
// the table. A case that breaks out of the switch shares the notice at the end, while a case that
// returns has dealt with notices itself or posts none.
uint32_t MediaSendCommand(MediaDeviceId id, uint32_t command, uint32_t flags, MediaCommandParams& p)
{
    CommandLayer& layer = Layer();
    if (command == kMediaOpen) {
        const uint32_t error = DoOpen(flags, p);
        if (!error && (flags & kMediaFlagNotify))
            PostMediaNotice(p.callback, kMsgMediaNotify, kNotifySuccessful, static_cast<intptr_t>(p.deviceId));
        return error;
    }
    // Only the string form answers sysinfo; it does so without coming through here.
    if (command == kMediaSysInfo) return kMediaErrUnsupportedFunction;
    auto it = layer.open.find(id);
    if (it == layer.open.end()) return kMediaErrBadDeviceId;
    OpenEntry& entry = it->second;
    MediaDevice& device = *entry.device;
    const uint32_t now = SysClock::Now();
    uint32_t error = 0;
    // Says whether success is to be announced as soon as the command is done. Play clears it,
    // because its success is known only at the end of playback.
    bool notifyNow = (flags & kMediaFlagNotify) != 0;
    switch (command) {
    case kMediaClose:
        // The pending play is settled while its entry still exists, so its aborted notice is
        // posted before the notice of the close.
        layer.Abort(id, entry);
        device.Stop(now);
        // This destroys the device and leaves entry and device dangling, hence the return instead
        // of a break to the common end.
        layer.open.erase(it);
        if (notifyNow) PostMediaNotice(p.callback, kMsgMediaNotify, kNotifySuccessful, static_cast<intptr_t>(id));
        return 0;
    case kMediaPlay:
        if (flags & kMediaFlagFrom) {
            if (p.from != 0) return kMediaErrBadParameter;   // only the start is a position we seek to
            // With the from flag an earlier pending play is told kNotifyAborted here, so nothing
            // is left to supersede below. Only a play without that flag gets as far as
            // kNotifySuperseded.
            layer.Abort(id, entry);
            device.SeekToStart(now);
        }
        error = device.Play(now);
        if (error) return error;
        // A play without notify leaves an earlier pending notice in place, and that one is then
        // posted when the device reaches its end.
        if (notifyNow) {
            if (entry.notifyPending)
                PostMediaNotice(entry.notifyWindow, kMsgMediaNotify, kNotifySuperseded, static_cast<intptr_t>(id));
            entry.notifyPending = true;
            entry.notifyWindow = p.callback;
            notifyNow = false;
        }
        break;
    case kMediaStop:
        layer.Abort(id, entry);
        error = device.Stop(now);
        break;
    case kMediaSeek:
        // This flag has the same value as kMediaFlagStatusItem (0x100). The two do not clash
        // because each is tested only under its own command.
        if (!(flags & kMediaFlagSeekToStart)) return kMediaErrBadParameter;
        layer.Abort(id, entry);
        error = device.SeekToStart(now);
        break;
    case kMediaStatus:
        if (!(flags & kMediaFlagStatusItem)) return kMediaErrMissingParameter;
        switch (p.item) {
        case kMediaItemMode: p.value = device.IsPlaying() ? kMediaModePlaying : kMediaModeStopped; break;
        case kMediaItemLength: p.value = device.LengthMs(); break;
        case kMediaItemPosition: p.value = device.PositionMs(now); break;
        case kMediaItemReady: p.value = 1; break;
        case kMediaItemVideoWindow: error = device.VideoWindow(p.value); break;
        case kMediaItemPalette: error = device.PaletteHandle(p.value); break;
        default: error = kMediaErrBadParameter; break;
        }
        break;
    case kMediaWhere:
        if (!(flags & kMediaFlagWhereSource)) return kMediaErrMissingParameter;
        error = device.SourceRect(p.rect);
        break;
    case kMediaWindow:
        // Without the window state flag there is nothing to change, and the command succeeds on a
        // device of any type.
        error = (flags & kMediaFlagWindowState) ? device.ShowWindow(p.showState) : 0;
        break;
    case kMediaSetVideo:
        if (!(flags & kMediaFlagSetVideoItem) || p.item != kMediaItemSetPalette) return kMediaErrBadParameter;
        error = device.SetPalette(p.palette);
        break;
    case kMediaRealize:
        error = device.Realize();
        break;
    default:
        return kMediaErrUnknownCommand;
    }
    // A command that failed posts no notice; the caller has only the error number.
    if (!error && notifyNow) PostMediaNotice(p.callback, kMsgMediaNotify, kNotifySuccessful, static_cast<intptr_t>(id));
    return error;
}

// ---------------------------------------------------------------------------------------------------
namespace {

// Splits a command string into words; a quoted word keeps its blanks (without the quotes). False for an
// unclosed quote.
bool SplitWords(const char* text, std::vector<std::string>& words)
{
    const char* p = text;
    while (*p) {
        while (*p == ' ' || *p == '\t') ++p;
        if (!*p) break;
        std::string word;
        // A quote is special only at the start of a word: a"b stays one word with its quote. A
        // closing quote ends the word even with no blank after it, so "a"b gives a and b, and ""
        // gives an empty word.
        if (*p == '"') {
            ++p;
            while (*p && *p != '"') word += *p++;
            if (*p != '"') return false;
            ++p;
        } else {
            while (*p && *p != ' ' && *p != '\t') word += *p++;
        }
        words.push_back(word);
    }
    return true;
}

// One byte is kept for the closing zero: with a size of 4, "12345" becomes "123". A null buffer or
// a size of 0 means the caller wants no reply.
void Reply(char* reply, size_t size, const std::string& text)
{
    if (!reply || size == 0) return;
    const size_t n = std::min(text.size(), size - 1);
    std::memcpy(reply, text.data(), n);
    reply[n] = 0;
}

const char* ModeText(uint32_t mode)
{
    switch (mode) {
    case kMediaModePlaying: return "playing";
    case kMediaModeStopped: return "stopped";
    case kMediaModeSeeking: return "seeking";
    case kMediaModePaused: return "paused";
    case kMediaModeOpen: return "open";
    default: return "not ready";
    }
}

} // namespace

// Translates one command string into a call of MediaSendCommand. Sysinfo, open and "close all" are
// handled before the name lookup, since their first word does not name an open device; the verbs
// after it do need one.
uint32_t MediaSendString(const char* command, char* reply, size_t replySize, MediaWindow callback)
{
    // Emptied first, so that every error return leaves an empty text rather than an old reply.
    Reply(reply, replySize, "");
    std::vector<std::string> words;
    // A null command, an unclosed quote and a string of blanks all end here with the same error.
    if (!command || !SplitWords(command, words) || words.empty()) return kMediaErrUnknownCommand;
    const std::string verb = Lower(words[0]);
    CommandLayer& layer = Layer();

    // Flags common to every command.
    uint32_t flags = 0;
    std::vector<std::string> rest;
    for (size_t i = 1; i < words.size(); ++i) {
        const std::string w = Lower(words[i]);
        // The word straight after the verb is kept as a name even if it reads "notify" or "wait":
        // "play notify notify" plays the device called notify and sets the flag. The words kept go
        // into rest without the verb, so rest[0] is the name or type.
        if (i > 1 && w == "notify") flags |= kMediaFlagNotify;
        else if (i > 1 && w == "wait") flags |= kMediaFlagWait;
        else rest.push_back(words[i]);
    }
    MediaCommandParams p;
    p.callback = callback;

    if (verb == "sysinfo") {
        if (rest.size() < 2 || !SameText(rest[1], "quantity")) return kMediaErrMissingParameter;
        const std::string type = Lower(rest[0]);
        const bool openOnly = rest.size() >= 3 && SameText(rest[2], "open");
        int count = 0;
        // Wave devices held by other programs count as open. With one opened here and one busy
        // elsewhere, "sysinfo waveaudio quantity open" replies 2.
        if (type == "waveaudio") count = openOnly ? layer.OpenOfType("waveaudio") + layer.waveBusyElsewhere : layer.waveTotal;
        else if (type == "sequencer" || type == "avivideo") count = openOnly ? layer.OpenOfType(type.c_str()) : 1;
        else if (type == "all") count = openOnly ? static_cast<int>(layer.open.size()) : layer.waveTotal + 2;
        else return kMediaErrBadDeviceName;
        Reply(reply, replySize, std::to_string(count));
        return 0;
    }
    if (verb == "open") {
        if (rest.empty()) return kMediaErrMissingParameter;
        p.element = rest[0];
        uint32_t openFlags = flags | kMediaFlagOpenElement;
        for (size_t i = 1; i < rest.size(); ++i) {
            const std::string w = Lower(rest[i]);
            // Both words need a value after them. A trailing "alias" with nothing behind it falls
            // to the else branch and is a bad parameter.
            if ((w == "type" || w == "alias") && i + 1 < rest.size()) {
                if (w == "type") { p.deviceType = rest[++i]; openFlags |= kMediaFlagOpenType; }
                else { p.alias = rest[++i]; openFlags |= kMediaFlagOpenAlias; }
            } else {
                return kMediaErrBadParameter;
            }
        }
        const uint32_t error = MediaSendCommand(0, kMediaOpen, openFlags, p);
        if (!error) Reply(reply, replySize, std::to_string(p.deviceId));
        return error;
    }
    if (rest.empty()) return kMediaErrMissingParameter;
    if (verb == "close" && SameText(rest[0], "all")) {
        // The ids are copied because each close erases its entry from the map being walked. An id
        // that has gone by its turn only yields kMediaErrBadDeviceId, which is ignored here.
        std::vector<MediaDeviceId> ids;
        for (auto& [id, entry] : layer.open) ids.push_back(id);
        // Flags of 0 ask for no notice per close, but a play that is cut off still gets its
        // kNotifyAborted.
        for (MediaDeviceId id : ids) MediaSendCommand(id, kMediaClose, 0, p);
        return 0;
    }
    const MediaDeviceId id = layer.Find(rest[0]);
    if (!id) return kMediaErrBadDeviceName;
    if (verb == "play") {
        for (size_t i = 1; i < rest.size(); ++i) {
            if (SameText(rest[i], "from") && i + 1 < rest.size()) {
                flags |= kMediaFlagFrom;
                p.from = static_cast<uint32_t>(std::strtoul(rest[++i].c_str(), nullptr, 10));
            } else {
                return kMediaErrBadParameter;
            }
        }
        return MediaSendCommand(id, kMediaPlay, flags, p);
    }
    // Play has checked its words above, and status and seek check their own counts below; the
    // other verbs take nothing after the name.
    if (rest.size() > 1 && verb != "status" && verb != "seek") return kMediaErrBadParameter;
    if (verb == "stop") return MediaSendCommand(id, kMediaStop, flags, p);
    if (verb == "close") return MediaSendCommand(id, kMediaClose, flags, p);
    if (verb == "seek") {
        // The three words are the name, "to" and "start", so "seek a to start" is the only shape
        // accepted.
        if (rest.size() != 3 || !SameText(rest[1], "to") || !SameText(rest[2], "start")) return kMediaErrBadParameter;
        return MediaSendCommand(id, kMediaSeek, flags | kMediaFlagSeekToStart, p);
    }
    if (verb == "status") {
        if (rest.size() != 2) return kMediaErrMissingParameter;
        const std::string item = Lower(rest[1]);
        // Strings reach only these four items. The video window and the palette can be asked for
        // by number alone.
        if (item == "mode") p.item = kMediaItemMode;
        else if (item == "length") p.item = kMediaItemLength;
        else if (item == "position") p.item = kMediaItemPosition;
        else if (item == "ready") p.item = kMediaItemReady;
        else return kMediaErrBadParameter;
        const uint32_t error = MediaSendCommand(id, kMediaStatus, flags | kMediaFlagStatusItem, p);
        if (error) return error;
        if (p.item == kMediaItemMode) Reply(reply, replySize, ModeText(static_cast<uint32_t>(p.value)));
        else if (p.item == kMediaItemReady) Reply(reply, replySize, "true");
        else Reply(reply, replySize, std::to_string(p.value));
        return 0;
    }
    // An unknown verb gets here only if its name was found; with an unknown name the caller sees
    // kMediaErrBadDeviceName instead.
    return kMediaErrUnknownCommand;
}

// The text is emptied before the lookup, so a failed call leaves no old message behind. The table
// has no entry for 0, so success also answers false.
bool MediaGetErrorText(uint32_t error, char* text, size_t size)
{
    static const std::map<uint32_t, const char*> kTexts = {
        {kMediaErrBadDeviceId, "The device is not open or its number is not valid."},
        {kMediaErrUnknownCommand, "The media command is not recognised."},
        {kMediaErrDeviceBusy, "The device is in use: only one file at a time can be open on it."},
        {kMediaErrBadDeviceName, "No device is open under this name, or the device type is unknown."},
        {kMediaErrNoDriver, "The device cannot be started: no player for this kind of media is available."},
        {kMediaErrMissingParameter, "The command needs a parameter that is missing."},
        {kMediaErrUnsupportedFunction, "The device does not support this command."},
        {kMediaErrFileNotFound, "The media file cannot be found."},
        {kMediaErrAliasInUse, "A device is already open under this name."},
        {kMediaErrBadFile, "The media file is damaged or not of a kind the device plays."},
        {kMediaErrBadParameter, "A parameter of the command is not valid."},
        {kMediaErrNoWindow, "The window for the video cannot be made."},
        {kMediaErrDeviceFailed, "The device failed while playing."},
    };
    if (text && size) text[0] = 0;
    auto it = kTexts.find(error);
    if (it == kTexts.end() || !text || size == 0) return false;
    std::snprintf(text, size, "%s", it->second);
    return true;
}

MediaDeviceId MediaDeviceByName(const std::string& name)
{
    return Layer().Find(name);
}

int MediaOpenDeviceCount()
{
    return static_cast<int>(Layer().open.size());
}

// Changes only what sysinfo reports from now on; devices already open are not touched.
void MediaSetWaveAudioDevices(int total, int busyElsewhere)
{
    Layer().waveTotal = total;
    Layer().waveBusyElsewhere = busyElsewhere;
}

void MediaCloseAllDevices()
{
    // Goes past Abort, so pending play notices are dropped unposted. nextId is not reset, so ids
    // from before are not handed out again straight away to new devices.
    Layer().open.clear();
}
