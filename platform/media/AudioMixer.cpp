/*
 * Sums the playing clips and open streams into one clamped stereo float block. Starting a voice
 * fills a slot and stores its state last, with release; Render loads that state with acquire, so
 * the audio side never sees a half-filled slot. Clips are resampled from their own rate, while
 * stream frames are taken one for one. Ended clips hold their slots until CollectEnded is called,
 * so without regular calls StartClip runs out of them.
 */
#include "platform/media/AudioMixer.h"

#include <algorithm>
#include <cstring>

bool AudioClipFormat::IsValid() const
{
    return rate >= 1000 && rate <= 192000 && (channels == 1 || channels == 2) && (bits == 8 || bits == 16);
}

AudioMixer::AudioMixer(uint32_t outputRate) : mOutputRate(outputRate ? outputRate : kDefaultRate)
{
    for (auto& g : mCategoryGain) g.store(1.0f, std::memory_order_relaxed);
}

AudioMixer::~AudioMixer() = default;

// Clips cannot survive a rate change, since their step was computed for the old rate. They are
// dropped without a ClipEnd, so CollectEnded will not report their tokens.
void AudioMixer::SetOutputRate(uint32_t rate)
{
    for (auto& clip : mClips) {
        clip.owned.clear();
        clip.owned.shrink_to_fit();
        clip.samples = nullptr;
        clip.state.store(kClipFree, std::memory_order_release);
    }
    for (auto& stream : mStreams) {
        stream.state.store(kStreamIdle, std::memory_order_release);
        stream.readIndex.store(0);
        stream.writeIndex.store(0);
    }
    mOutputRate = rate ? rate : kDefaultRate;
}

// A voice is slot + 24 * generation: slot 3 in generation 2 gives 51, and 51 % 24 = 3, 51 / 24 = 2
// lead back. The generation stays until the slot is reused, so a match alone does not mean the
// clip still plays.
int AudioMixer::SlotOf(int voice) const
{
    if (voice < 0) return -1;
    const int slot = voice % kMaxClips;
    const uint32_t generation = static_cast<uint32_t>(voice / kMaxClips);
    return mClips[slot].generation == generation ? slot : -1;
}

int AudioMixer::StartClip(const uint8_t* samples, size_t bytes, const AudioClipFormat& format,
                          AudioCategory category, uint32_t token)
{
    if (!format.IsValid() || (bytes > 0 && samples == nullptr)) return -1;
    for (int slot = 0; slot < kMaxClips; ++slot) {
        Clip& clip = mClips[slot];
        if (clip.state.load(std::memory_order_acquire) != kClipFree) continue;
        const uint32_t perFrame = format.BytesPerFrame();
        // A trailing partial frame is cut: 7 bytes of 16-bit stereo hold one frame of 4. Zero
        // bytes are accepted, and such a clip ends in its first Render.
        const size_t frames = std::min<size_t>(bytes / perFrame, 0xFFFFFFFFu);
        clip.owned.assign(samples, samples + frames * perFrame);
        clip.samples = clip.owned.data();
        clip.frameCount = static_cast<uint32_t>(frames);
        clip.format = format;
        clip.category = category;
        clip.position = 0;
        // Source frames per output frame, with 32 fraction bits: 11025 Hz into 44100 gives
        // 0x40000000, a quarter frame.
        clip.step = (static_cast<uint64_t>(format.rate) << 32) / mOutputRate;
        clip.token = token;
        // 22 bits keep the voice a positive int: the largest is 23 + 24 * 4194303 = 100663295.
        clip.generation = (clip.generation + 1) & 0x3FFFFFu;
        // StopClip can set this on a slot whose clip has already ended, so it is cleared before
        // the new clip is published.
        clip.stopRequest.store(0, std::memory_order_relaxed);
        clip.natural.store(0, std::memory_order_relaxed);
        clip.state.store(kClipPlaying, std::memory_order_release);
        // Called after the state is stored, so a hook that asks HasActiveVoices already finds the
        // clip.
        if (mStartHook) mStartHook();
        return slot + kMaxClips * static_cast<int>(clip.generation);
    }
    return -1;
}

void AudioMixer::StopClip(int voice)
{
    const int slot = SlotOf(voice);
    if (slot < 0) return;
    // Only a request: the samples stay in place until Render has moved the clip to Done, since the
    // audio thread may be reading them.
    mClips[slot].stopRequest.store(1, std::memory_order_release);
}

bool AudioMixer::IsClipActive(int voice) const
{
    const int slot = SlotOf(voice);
    return slot >= 0 && mClips[slot].state.load(std::memory_order_acquire) != kClipFree;
}

void AudioMixer::CollectEnded(std::vector<ClipEnd>& ends)
{
    for (int slot = 0; slot < kMaxClips; ++slot) {
        Clip& clip = mClips[slot];
        if (clip.state.load(std::memory_order_acquire) != kClipDone) continue;
        const bool natural = clip.natural.load(std::memory_order_relaxed) != 0;
        ends.push_back({slot + kMaxClips * static_cast<int>(clip.generation), clip.token, natural});
        clip.samples = nullptr;
        clip.owned.clear();
        clip.state.store(kClipFree, std::memory_order_release);
    }
}

// An ended clip does not count, as it makes no more sound. A closing stream does, because it takes
// one more Render to return it to Idle.
bool AudioMixer::HasActiveVoices() const
{
    for (const auto& clip : mClips)
        if (clip.state.load(std::memory_order_acquire) == kClipPlaying) return true;
    for (const auto& stream : mStreams)
        if (stream.state.load(std::memory_order_acquire) != kStreamIdle) return true;
    return false;
}

bool AudioMixer::IsIdle() const
{
    for (const auto& clip : mClips)
        if (clip.state.load(std::memory_order_acquire) != kClipFree) return false;
    for (const auto& stream : mStreams)
        if (stream.state.load(std::memory_order_acquire) != kStreamIdle) return false;
    return true;
}

bool AudioMixer::HasClipsOrClosingStreams() const
{
    for (const auto& clip : mClips)
        if (clip.state.load(std::memory_order_acquire) != kClipFree) return true;
    for (const auto& stream : mStreams)
        if (stream.state.load(std::memory_order_acquire) == kStreamClosing) return true;
    return false;
}

int AudioMixer::OpenStream(AudioCategory category)
{
    for (int i = 0; i < kMaxStreams; ++i) {
        Stream& stream = mStreams[i];
        if (stream.state.load(std::memory_order_acquire) != kStreamIdle) continue;
        if (!stream.ring) stream.ring.reset(new float[kStreamCapacity * 2]);
        stream.readIndex.store(0, std::memory_order_relaxed);
        stream.writeIndex.store(0, std::memory_order_relaxed);
        stream.starved.store(0, std::memory_order_relaxed);
        stream.category = category;
        stream.state.store(kStreamOpen, std::memory_order_release);
        if (mStartHook) mStartHook();
        return i;
    }
    return -1;
}

size_t AudioMixer::StreamQueued(int i) const
{
    if (i < 0 || i >= kMaxStreams) return 0;
    const Stream& stream = mStreams[i];
    // The indices are not wrapped at the ring size, so a full ring (32768) differs from an empty
    // one (0): 40000 written and 10000 read leave 30000 queued.
    return stream.writeIndex.load(std::memory_order_relaxed) - stream.readIndex.load(std::memory_order_acquire);
}

size_t AudioMixer::StreamSpace(int i) const
{
    if (i < 0 || i >= kMaxStreams || mStreams[i].state.load(std::memory_order_acquire) != kStreamOpen) return 0;
    return kStreamCapacity - StreamQueued(i);
}

size_t AudioMixer::WriteStream(int i, const float* stereo, size_t frames)
{
    const size_t space = StreamSpace(i);
    const size_t count = std::min(space, frames);
    if (count == 0) return 0;
    Stream& stream = mStreams[i];
    size_t write = stream.writeIndex.load(std::memory_order_relaxed);
    for (size_t n = 0; n < count;) {
        const size_t at = write % kStreamCapacity;
        // A run stops at the ring's end, so a write takes at most two copies: 1000 frames at index
        // 32000 go as 768, then 232 from the start.
        const size_t run = std::min(count - n, kStreamCapacity - at);
        std::memcpy(&stream.ring[at * 2], stereo + n * 2, run * 2 * sizeof(float));
        n += run;
        write += run;
    }
    // Published after the copy, so MixStream does not read frames that are still being written.
    stream.writeIndex.store(write, std::memory_order_release);
    return count;
}

void AudioMixer::CloseStream(int i)
{
    if (i < 0 || i >= kMaxStreams) return;
    uint8_t expected = kStreamOpen;
    mStreams[i].state.compare_exchange_strong(expected, kStreamClosing, std::memory_order_acq_rel);
}

uint64_t AudioMixer::StreamPlayed(int i) const
{
    if (i < 0 || i >= kMaxStreams) return 0;
    return mStreams[i].readIndex.load(std::memory_order_acquire);
}

uint64_t AudioMixer::StreamStarved(int i) const
{
    if (i < 0 || i >= kMaxStreams) return 0;
    return mStreams[i].starved.load(std::memory_order_relaxed);
}

void AudioMixer::SetMasterGain(float gain)
{
    mMasterGain.store(std::clamp(gain, 0.0f, 4.0f), std::memory_order_relaxed);
}

float AudioMixer::GetMasterGain() const
{
    return mMasterGain.load(std::memory_order_relaxed);
}

void AudioMixer::SetCategoryGain(AudioCategory category, float gain)
{
    mCategoryGain[static_cast<int>(category)].store(std::clamp(gain, 0.0f, 4.0f), std::memory_order_relaxed);
}

float AudioMixer::GetCategoryGain(AudioCategory category) const
{
    return mCategoryGain[static_cast<int>(category)].load(std::memory_order_relaxed);
}

namespace {

// Scales to [-1, 1): 8-bit 0 gives -1, 128 gives 0 and 255 about 0.992. The caller keeps the frame
// below the clip's frame count.
inline float SampleAt(const uint8_t* samples, uint32_t frame, uint32_t channel, const AudioClipFormat& f)
{
    if (f.bits == 8) {
        return (static_cast<float>(samples[frame * f.channels + channel]) - 128.0f) * (1.0f / 128.0f);
    }
    const uint8_t* p = samples + (static_cast<size_t>(frame) * f.channels + channel) * 2;
    const int16_t v = static_cast<int16_t>(static_cast<uint16_t>(p[0] | (p[1] << 8)));
    return static_cast<float>(v) * (1.0f / 32768.0f);
}

} // namespace

// Resamples by linear interpolation: the high half of the position picks the source frame, the low
// half weighs it against the next. With 0.0 followed by 0.8 and a fraction of 0.25 the output is
// 0.2. Results are added to out, which Render has cleared.
void AudioMixer::MixClip(Clip& clip, float* out, uint32_t frames, float gain)
{
    const AudioClipFormat& f = clip.format;
    const uint32_t count = clip.frameCount;
    uint64_t position = clip.position;
    const uint64_t step = clip.step;
    for (uint32_t i = 0; i < frames; ++i) {
        const uint32_t index = static_cast<uint32_t>(position >> 32);
        if (index >= count) {
            clip.position = position;
            clip.natural.store(1, std::memory_order_relaxed);
            // The last access to the clip: once Done is visible the main thread may free the
            // samples and reuse the slot.
            clip.state.store(kClipDone, std::memory_order_release);
            return;
        }
        const float frac = static_cast<float>(position & 0xFFFFFFFFu) * (1.0f / 4294967296.0f);
        // The last frame is its own neighbour, so its value is held instead of reading past the
        // buffer.
        const uint32_t next = index + 1 < count ? index + 1 : index;
        const float l0 = SampleAt(clip.samples, index, 0, f);
        const float l1 = SampleAt(clip.samples, next, 0, f);
        const float left = l0 + (l1 - l0) * frac;
        float right = left;
        if (f.channels == 2) {
            const float r0 = SampleAt(clip.samples, index, 1, f);
            const float r1 = SampleAt(clip.samples, next, 1, f);
            right = r0 + (r1 - r0) * frac;
        }
        out[i * 2] += left * gain;
        out[i * 2 + 1] += right * gain;
        position += step;
    }
    clip.position = position;
    // A clip that ran out exactly with the block ends now; otherwise it would count as playing
    // until another Render.
    if ((position >> 32) >= count) {
        clip.natural.store(1, std::memory_order_relaxed);
        clip.state.store(kClipDone, std::memory_order_release);
    }
}

// With 200 frames queued and 512 wanted, 200 are added, 312 go to starved, and the rest of out is
// left as it was.
void AudioMixer::MixStream(Stream& stream, float* out, uint32_t frames, float gain)
{
    size_t read = stream.readIndex.load(std::memory_order_relaxed);
    const size_t available = stream.writeIndex.load(std::memory_order_acquire) - read;
    const size_t count = std::min<size_t>(available, frames);
    for (size_t i = 0; i < count; ++i) {
        const float* frame = &stream.ring[((read + i) % kStreamCapacity) * 2];
        out[i * 2] += frame[0] * gain;
        out[i * 2 + 1] += frame[1] * gain;
    }
    if (count < frames) stream.starved.fetch_add(frames - count, std::memory_order_relaxed);
    // Stored after the frames have been read, since it hands their space back to WriteStream.
    stream.readIndex.store(read + count, std::memory_order_release);
}

void AudioMixer::Render(float* out, uint32_t frames)
{
    std::memset(out, 0, static_cast<size_t>(frames) * 2 * sizeof(float));
    const float master = mMasterGain.load(std::memory_order_relaxed);
    for (auto& clip : mClips) {
        if (clip.state.load(std::memory_order_acquire) != kClipPlaying) continue;
        if (clip.stopRequest.load(std::memory_order_acquire)) {
            clip.natural.store(0, std::memory_order_relaxed);
            clip.state.store(kClipDone, std::memory_order_release);
            continue;
        }
        const float gain = master * mCategoryGain[static_cast<int>(clip.category)].load(std::memory_order_relaxed);
        MixClip(clip, out, frames, gain);
    }
    for (auto& stream : mStreams) {
        // Loaded once per block: a close that arrives after this lets the stream play one more
        // block.
        const uint8_t state = stream.state.load(std::memory_order_acquire);
        if (state == kStreamClosing) {
            // After this store the main thread may reopen the slot, so the stream is not touched
            // again in this block.
            stream.state.store(kStreamIdle, std::memory_order_release);
            continue;
        }
        if (state != kStreamOpen) continue;
        const float gain = master * mCategoryGain[static_cast<int>(stream.category)].load(std::memory_order_relaxed);
        MixStream(stream, out, frames, gain);
    }
    // Clamped after summing, so voices of opposite sign can cancel first; two at 0.7 come to 1.4
    // and are cut to 1.
    for (uint32_t i = 0; i < frames * 2; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    mFramesRendered.fetch_add(frames, std::memory_order_relaxed);
}
