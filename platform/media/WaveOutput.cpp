/*
 * Plays callers' buffers in the order written, one mixer clip at a time for each open device. A
 * buffer is prepared, then written, which queues it and starts it if the device is idle. The
 * pump's Poll notices when a clip has ended, gives the buffer back through the callback and starts
 * the next one. All calls share one state object, reached through State(). Callbacks may call back
 * into the service, so entries are looked up again after a notice and flags are settled before it.
 */
#include "platform/media/WaveOutput.h"

#include <deque>
#include <map>

#include "platform/media/MediaSystem.h"

namespace {

// The queue holds the callers' own headers, not copies, so a WaveBuffer must stay in place until
// it is given back.
struct OpenDevice {
    uint32_t device = 0;
    WaveFormat format;
    WaveOutputCallback callback = nullptr;
    uintptr_t instance = 0;
    std::deque<WaveBuffer*> queue;   // the front one plays while `voice` >= 0
    int voice = -1;
};

class WaveOutputState : public MediaPumpClient {
public:
    WaveOutputState() { ResetDevices(); }

    void ResetDevices()
    {
        devices.clear();
        devices.push_back(WaveOutputCaps{"Mixer wave output", kWaveCapsAll, 2});
    }

    void Poll(uint32_t) override
    {
        // Copy the handles first: a done notice may close the device or write the next buffer.
        std::vector<WaveOutputHandle> handles;
        for (auto& [handle, open] : opened) handles.push_back(handle);
        for (WaveOutputHandle handle : handles) {
            // A notice sent earlier in this loop may have closed this device, so each handle is
            // looked up afresh.
            auto it = opened.find(handle);
            if (it == opened.end() || it->second.voice < 0) continue;
            bool natural = false;
            if (!MediaSystem::Get().TakeClipEnd(it->second.voice, natural)) continue;
            // Cleared before the notice so that a Write from inside the callback can start the
            // next buffer itself; StartFront below then finds a voice and does nothing.
            it->second.voice = -1;
            Finish(handle, it->second);
            // The callback may have closed the device, which destroys the entry `it` pointed to.
            it = opened.find(handle);
            if (it != opened.end()) StartFront(handle, it->second);
        }
    }

    // The buffer leaves the queue and its flags change, for example from 0x12 to 0x03, before the
    // callback runs, so the callback may unprepare it or write it again. `open` must not be used
    // after the callback, which may have closed the device.
    void Finish(WaveOutputHandle handle, OpenDevice& open)
    {
        if (open.queue.empty()) return;
        WaveBuffer* buffer = open.queue.front();
        open.queue.pop_front();
        buffer->flags = (buffer->flags & ~kWaveBufferQueued) | kWaveBufferDone;
        if (open.callback)
            open.callback(handle, kMsgWaveOutDone, open.instance, reinterpret_cast<uintptr_t>(buffer), 0);
    }

    void StartFront(WaveOutputHandle handle, OpenDevice& open)
    {
        if (open.voice >= 0 || open.queue.empty()) return;
        WaveBuffer* buffer = open.queue.front();
        AudioClipFormat format;
        format.rate = open.format.samplesPerSecond;
        format.channels = static_cast<uint8_t>(open.format.channels);
        format.bits = static_cast<uint8_t>(open.format.bitsPerSample);
        // Logged before the mixer is asked, so a buffer that gets no voice is in the log too.
        log.push_back({open.device, buffer->length, format.rate, open.format.channels, open.format.bitsPerSample,
                       buffer->length && buffer->data ? buffer->data[0] : uint8_t{0}});
        open.voice = MediaSystem::Get().Mixer().StartClip(buffer->data, buffer->data ? buffer->length : 0, format,
                                                          AudioCategory::kWave, static_cast<uint32_t>(handle));
        if (open.voice < 0) Finish(handle, open);   // no free voice: the buffer is given back unplayed
    }

    std::vector<WaveOutputCaps> devices;
    std::map<WaveOutputHandle, OpenDevice> opened;
    // Starts at 1 and only counts up: 0, which Open stores when it fails, is not a device, and a
    // stale handle does not match a newer one.
    WaveOutputHandle nextHandle = 1;
    std::vector<WaveOutput::LogEntry> log;
    uint32_t failNextOpen = 0;
    uint32_t volume = 0xFFFFFFFFu;
    bool registered = false;

    // The devices were voices of the system that goes: they are gone with it, without notices.
    void Detached() override
    {
        // nextHandle is not reset, so handles from before the detach are answered with
        // kWaveErrBadHandle.
        opened.clear();
        registered = false;
    }
};

WaveOutputState& State()
{
    static WaveOutputState state;
    // Detached clears the flag, so the first call after that joins the pump of the media system
    // then in place.
    if (!state.registered) {
        MediaSystem::Get().AddClient(&state);
        state.registered = true;
    }
    return state;
}

uint32_t CapsFlagFor(const WaveFormat& f)
{
    int rateIndex = -1;
    if (f.samplesPerSecond == 11025) rateIndex = 0;
    if (f.samplesPerSecond == 22050) rateIndex = 1;
    if (f.samplesPerSecond == 44100) rateIndex = 2;
    if (rateIndex < 0) return 0;   // other rates are not listed in the capabilities: taken by every device
    // Each rate owns four bits, ordered as in the kWaveCaps flags: 22050 Hz stereo 16-bit is 1 * 4
    // + 3, bit 7, which is kWaveCaps2S16 (0x0080).
    const int within = (f.channels == 2 ? 1 : 0) + (f.bitsPerSample == 16 ? 2 : 0);
    return 1u << (rateIndex * 4 + within);
}

} // namespace

uint32_t WaveOutput::DeviceCount()
{
    return static_cast<uint32_t>(State().devices.size());
}

uint32_t WaveOutput::GetCaps(uint32_t device, WaveOutputCaps& caps)
{
    auto& state = State();
    if (device >= state.devices.size()) return kWaveErrBadDevice;
    caps = state.devices[device];
    return kWaveOk;
}

uint32_t WaveOutput::Open(WaveOutputHandle* handle, uint32_t device, const WaveFormat& format,
                          WaveOutputCallback callback, uintptr_t instance)
{
    auto& state = State();
    if (!handle) return kWaveErrBadParameter;
    *handle = 0;
    if (device >= state.devices.size()) return kWaveErrBadDevice;
    // Comes after the device check, so an Open with a bad device number does not use up the
    // failure.
    if (state.failNextOpen) {
        const uint32_t result = state.failNextOpen;
        state.failNextOpen = 0;
        return result;
    }
    AudioClipFormat clip;
    clip.rate = format.samplesPerSecond;
    clip.channels = static_cast<uint8_t>(format.channels);
    clip.bits = static_cast<uint8_t>(format.bitsPerSample);
    // Channels and bits are tested in their full width because the clip's fields are 8 bits: 257
    // channels would otherwise pass as 1.
    if (format.tag != 1 || format.channels > 2 || format.bitsPerSample > 16 || !clip.IsValid())
        return kWaveErrBadFormat;
    const uint32_t flag = CapsFlagFor(format);
    if (flag && !(state.devices[device].formats & flag)) return kWaveErrBadFormat;
    const WaveOutputHandle h = state.nextHandle++;
    OpenDevice open;
    open.device = device;
    open.format = format;
    open.callback = callback;
    open.instance = instance;
    state.opened.emplace(h, std::move(open));
    *handle = h;
    // The device is already in the map and the handle stored, so the callback may prepare and
    // write buffers at once.
    if (callback) callback(h, kMsgWaveOutOpen, instance, 0, 0);
    return kWaveOk;
}

uint32_t WaveOutput::Prepare(WaveOutputHandle handle, WaveBuffer* buffer)
{
    auto& state = State();
    if (!state.opened.count(handle)) return kWaveErrBadHandle;
    // An empty buffer may come without data. Preparing sets only a flag; no samples are copied
    // here.
    if (!buffer || (buffer->length && !buffer->data)) return kWaveErrBadParameter;
    buffer->flags |= kWaveBufferPrepared;
    return kWaveOk;
}

uint32_t WaveOutput::Unprepare(WaveOutputHandle handle, WaveBuffer* buffer)
{
    auto& state = State();
    if (!state.opened.count(handle)) return kWaveErrBadHandle;
    if (!buffer) return kWaveErrBadParameter;
    if (buffer->flags & kWaveBufferQueued) return kWaveErrStillPlaying;
    buffer->flags &= ~kWaveBufferPrepared;
    return kWaveOk;
}

uint32_t WaveOutput::Write(WaveOutputHandle handle, WaveBuffer* buffer)
{
    auto& state = State();
    auto it = state.opened.find(handle);
    if (it == state.opened.end()) return kWaveErrBadHandle;
    if (!buffer) return kWaveErrBadParameter;
    if (!(buffer->flags & kWaveBufferPrepared)) return kWaveErrUnprepared;
    if (buffer->flags & kWaveBufferQueued) return kWaveErrStillPlaying;
    // Flags and queue are updated before StartFront, because with no free voice the buffer is
    // given back, and its callback run, before Write returns.
    buffer->flags = (buffer->flags & ~kWaveBufferDone) | kWaveBufferQueued;
    it->second.queue.push_back(buffer);
    state.StartFront(handle, it->second);
    return kWaveOk;
}

uint32_t WaveOutput::Reset(WaveOutputHandle handle)
{
    auto& state = State();
    auto it = state.opened.find(handle);
    if (it == state.opened.end()) return kWaveErrBadHandle;
    // The voice goes first, so Poll no longer acts on this device for the clip that was cut off.
    if (it->second.voice >= 0) {
        MediaSystem::Get().Mixer().StopClip(it->second.voice);
        it->second.voice = -1;   // the slot is collected by the pump; its end is no longer ours
    }
    while (true) {
        // Looked up on each pass because the notice for the last buffer may close the device.
        it = state.opened.find(handle);
        if (it == state.opened.end() || it->second.queue.empty()) break;
        state.Finish(handle, it->second);
    }
    return kWaveOk;
}

uint32_t WaveOutput::Close(WaveOutputHandle handle)
{
    auto& state = State();
    auto it = state.opened.find(handle);
    if (it == state.opened.end()) return kWaveErrBadHandle;
    if (!it->second.queue.empty()) return kWaveErrStillPlaying;
    // Copied out because the entry is erased before the notice; inside the callback the handle is
    // already invalid.
    const WaveOutputCallback callback = it->second.callback;
    const uintptr_t instance = it->second.instance;
    state.opened.erase(it);
    if (callback) callback(handle, kMsgWaveOutClose, instance, 0, 0);
    return kWaveOk;
}

uint32_t WaveOutput::GetVolume(uint32_t& volume)
{
    volume = State().volume;
    return kWaveOk;
}

uint32_t WaveOutput::SetVolume(uint32_t volume)
{
    State().volume = volume;
    const uint32_t left = volume & 0xFFFFu;
    const uint32_t right = volume >> 16;
    // The mixer is given one gain for the category, so the two sides are averaged: 0x0000FFFF,
    // left full and right silent, gives 0.5. GetVolume still returns the word as it was set.
    MediaSystem::Get().Mixer().SetCategoryGain(AudioCategory::kWave, static_cast<float>(left + right) / (2.0f * 65535.0f));
    return kWaveOk;
}

void WaveOutput::SetDeviceList(const std::vector<WaveOutputCaps>& devices)
{
    // Devices already open play on; only later calls to Open, GetCaps and DeviceCount see the new
    // list.
    State().devices = devices;
}

void WaveOutput::ResetDeviceList()
{
    State().ResetDevices();
}

const std::vector<WaveOutput::LogEntry>& WaveOutput::PlayLog()
{
    // This is the live log, not a copy: it grows as buffers start, which may move its entries.
    return State().log;
}

void WaveOutput::ClearPlayLog()
{
    State().log.clear();
}

int WaveOutput::OpenCount()
{
    return static_cast<int>(State().opened.size());
}

void WaveOutput::FailNextOpen(uint32_t result)
{
    State().failNextOpen = result;
}
