/*
 * Checks Standard MIDI Files and measures their playing time, and builds such files from scratch.
 * For reading, ParseMidiFile validates the header and passes each track chunk to WalkTrack, which
 * adds to the shared counts and tempo list; the last tick is then converted to microseconds
 * through the sorted tempo changes. For writing, each MidiTrackWriter call appends one encoded
 * event to the track's bytes, and BuildMidiFile puts a header in front and wraps every track in a
 * chunk, ending those that lack an end event.
 */
#include "platform/media/MidiFile.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "platform/sys/SysFile.h"

namespace {

// Each byte gives seven bits, highest group first, and a set top bit means another byte follows:
// 0x81 0x48 is (1 << 7) | 0x48 = 200. On success, at is left just past the number.
bool ReadVarLen(const uint8_t* p, size_t end, size_t& at, uint32_t& value)
{
    value = 0;
    for (int i = 0; i < 4; ++i) {
        if (at >= end) return false;
        const uint8_t b = p[at++];
        value = (value << 7) | (b & 0x7Fu);
        if (!(b & 0x80u)) return true;
    }
    return false;   // a fifth byte is not allowed
}

// The tick is absolute, counted from the start of the track, so that changes from several tracks
// can be merged.
struct TempoChange {
    uint64_t tick;
    uint32_t usPerQuarter;
};

// Walks one track's events; false when the track is damaged.
bool WalkTrack(const uint8_t* p, size_t begin, size_t end, MidiFileInfo& info, std::vector<TempoChange>& tempos)
{
    size_t at = begin;
    uint64_t tick = 0;
    uint8_t running = 0;
    while (at < end) {
        uint32_t delta = 0;
        if (!ReadVarLen(p, end, at, delta)) return false;
        tick += delta;
        if (at >= end) return false;
        uint8_t status = p[at];
        if (status & 0x80u) {
            // Only a real status byte is consumed. With running status the byte at hand is already
            // the first data byte and must stay for the checks below.
            ++at;
        } else {
            if (!running) return false;   // running status with nothing to run on
            status = running;
        }
        // The count lives in info and carries over from track to track, so the limit applies to
        // the whole file.
        if (++info.eventCount > kMidiEventLimit) return false;
        if (status == 0xFF) {
            // Meta and system exclusive events cancel running status, so the next channel event
            // has to bring its own status byte.
            running = 0;
            if (at >= end) return false;
            const uint8_t type = p[at++];
            uint32_t length = 0;
            // Compared with the bytes left instead of adding to at; at never passes end here, so
            // the subtraction cannot wrap.
            if (!ReadVarLen(p, end, at, length) || length > end - at) return false;
            if (type == 0x51) {
                if (length != 3) return false;
                // Three bytes, highest first: 07 A1 20 is 500000 microseconds per quarter note.
                const uint32_t us = (static_cast<uint32_t>(p[at]) << 16) | (p[at + 1] << 8) | p[at + 2];
                if (us == 0) return false;
                tempos.push_back({tick, us});
            }
            at += length;
            // Done before the end-of-track return, so silence in front of the end event counts
            // towards the playing time.
            info.lastTick = std::max(info.lastTick, tick);
            if (type == 0x2F) return true;   // end of track: anything after it is ignored
            continue;
        }
        if (status == 0xF0 || status == 0xF7) {
            running = 0;
            uint32_t length = 0;
            if (!ReadVarLen(p, end, at, length) || length > end - at) return false;
            at += length;
            info.lastTick = std::max(info.lastTick, tick);
            continue;
        }
        if (status >= 0xF0) return false;   // system common or real-time bytes have no place in a file
        running = status;
        const uint8_t kind = status & 0xF0u;
        // Program change (0xC0) and channel pressure (0xD0) carry one data byte, the other channel
        // messages two.
        const size_t dataBytes = (kind == 0xC0 || kind == 0xD0) ? 1 : 2;
        if (end - at < dataBytes) return false;
        for (size_t i = 0; i < dataBytes; ++i)
            if (p[at + i] & 0x80u) return false;
        // A note-on with velocity 0 is a note-off by MIDI convention, so it is not counted.
        if (kind == 0x90 && p[at + 1] > 0) ++info.noteOnCount;
        at += dataBytes;
        info.lastTick = std::max(info.lastTick, tick);
    }
    return true;   // a track without its end event is taken as ending where its bytes end
}

} // namespace

// info is reset first and filled along the way, so after a failure it may hold partial figures;
// use them only with kOk.
MediaFileResult ParseMidiFile(const uint8_t* p, size_t size, MidiFileInfo& info)
{
    info = MidiFileInfo{};
    if (!p || size < 14 || std::memcmp(p, "MThd", 4) != 0) return MediaFileResult::kBadFormat;
    const uint32_t headerLength = MediaBE32(p + 4);
    // A longer header is accepted and its extra bytes are skipped. The size check above keeps size
    // - 8 from wrapping.
    if (headerLength < 6 || headerLength > size - 8) return MediaFileResult::kBadFormat;
    info.format = MediaBE16(p + 8);
    const uint16_t declared = MediaBE16(p + 10);
    info.division = MediaBE16(p + 12);
    if (info.format > 2 || declared == 0) return MediaFileResult::kBadFormat;
    if (info.format == 2) return MediaFileResult::kUnsupported;
    if (info.format == 0 && declared != 1) return MediaFileResult::kBadFormat;
    if (info.division == 0) return MediaFileResult::kBadFormat;
    // With the top bit set the division is in SMPTE form: the high byte is the negated frame rate,
    // the low byte the ticks per frame. 0xE728 gives 25 frames of 40 ticks, or 1000 ticks per
    // second.
    if (info.division & 0x8000u) {
        const int fps = -static_cast<int8_t>(info.division >> 8);
        if ((fps != 24 && fps != 25 && fps != 29 && fps != 30) || (info.division & 0xFFu) == 0)
            return MediaFileResult::kBadFormat;
    }
    std::vector<TempoChange> tempos;
    size_t at = 8 + headerLength;
    // Chunks with another tag are skipped without counting as tracks, and fewer tracks than
    // declared are accepted. The length check keeps at within size, so size - at cannot wrap.
    while (size - at >= 8 && info.trackCount < declared) {
        const uint32_t length = MediaBE32(p + at + 4);
        if (length > size - at - 8) return MediaFileResult::kBadFormat;
        const size_t body = at + 8;
        if (std::memcmp(p + at, "MTrk", 4) == 0) {
            if (!WalkTrack(p, body, body + length, info, tempos)) return MediaFileResult::kBadFormat;
            ++info.trackCount;
        }
        at = body + length;
    }
    if (info.trackCount == 0) return MediaFileResult::kBadFormat;

    // Playing time to the last event.
    if (info.division & 0x8000u) {
        const int fps = -static_cast<int8_t>(info.division >> 8);
        // A rate code of 29 stands for 29.97 frames per second.
        const double framesPerSecond = fps == 29 ? 29.97 : fps;
        const double ticksPerSecond = framesPerSecond * (info.division & 0xFFu);
        info.durationUs = static_cast<uint64_t>(static_cast<double>(info.lastTick) * 1e6 / ticksPerSecond);
        return MediaFileResult::kOk;
    }
    // Tracks were walked one after another, so their changes are not in time order yet. The stable
    // sort keeps file order within a tick, and the last change at that tick takes effect.
    std::stable_sort(tempos.begin(), tempos.end(),
                     [](const TempoChange& a, const TempoChange& b) { return a.tick < b.tick; });
    const uint64_t ticksPerQuarter = info.division;
    unsigned __int128 us = 0;   // wide: hostile deltas and tempos must not wrap
    uint64_t fromTick = 0;
    uint32_t tempo = 500000;
    for (const TempoChange& change : tempos) {
        if (change.tick >= info.lastTick) break;
        // Each stretch is charged at the tempo in force before the change. With 480 ticks per
        // quarter, a change to 250000 at tick 960 and a last tick of 1920, this adds 1000000 and
        // the line after the loop 500000, making 1.5 seconds.
        us += static_cast<unsigned __int128>(change.tick - fromTick) * tempo / ticksPerQuarter;
        fromTick = change.tick;
        tempo = change.usPerQuarter;
    }
    us += static_cast<unsigned __int128>(info.lastTick - fromTick) * tempo / ticksPerQuarter;
    // Capping at half the range leaves room for DurationMs to add its rounding term without
    // wrapping.
    info.durationUs = us > UINT64_MAX / 2 ? UINT64_MAX / 2 : static_cast<uint64_t>(us);
    return MediaFileResult::kOk;
}

MediaFileResult ReadMidiFile(const std::string& path, std::vector<uint8_t>& bytes, MidiFileInfo& info)
{
    const MediaFileResult read = ReadMediaFile(path, bytes, kMidiFileLimit);
    if (read != MediaFileResult::kOk) return read;
    const MediaFileResult parsed = ParseMidiFile(bytes.data(), bytes.size(), info);
    // A refused file leaves no bytes behind for the caller to play.
    if (parsed != MediaFileResult::kOk) bytes.clear();
    return parsed;
}

// ---------------------------------------------------------------------------------------------------
void MidiTrackWriter::Delta(uint32_t ticks)
{
    // Four groups of seven bits hold 28 bits, the most ReadVarLen accepts.
    ticks &= 0x0FFFFFFFu;
    uint8_t groups[4];
    int n = 0;
    // Runs at least once, because a delta of 0 still needs its one byte.
    do {
        groups[n++] = static_cast<uint8_t>(ticks & 0x7Fu);
        ticks >>= 7;
    } while (ticks && n < 4);
    // Groups were collected lowest first and go out highest first, with the top bit on all but the
    // last: 200 becomes 0x81 0x48.
    for (int i = n - 1; i >= 0; --i) mBytes.push_back(static_cast<uint8_t>(groups[i] | (i ? 0x80u : 0u)));
}

MidiTrackWriter& MidiTrackWriter::NoteOn(uint32_t delta, uint8_t channel, uint8_t note, uint8_t velocity)
{
    Delta(delta);
    // Every event carries its full status byte, never running status. The masks keep the channel
    // in the low four bits and data bytes below 0x80, where they cannot be taken for a status.
    mBytes.insert(mBytes.end(), {static_cast<uint8_t>(0x90 | (channel & 15)), static_cast<uint8_t>(note & 0x7F),
                                 static_cast<uint8_t>(velocity & 0x7F)});
    return *this;
}

MidiTrackWriter& MidiTrackWriter::NoteOff(uint32_t delta, uint8_t channel, uint8_t note)
{
    Delta(delta);
    mBytes.insert(mBytes.end(), {static_cast<uint8_t>(0x80 | (channel & 15)), static_cast<uint8_t>(note & 0x7F), 64});
    return *this;
}

MidiTrackWriter& MidiTrackWriter::Program(uint32_t delta, uint8_t channel, uint8_t program)
{
    Delta(delta);
    mBytes.insert(mBytes.end(), {static_cast<uint8_t>(0xC0 | (channel & 15)), static_cast<uint8_t>(program & 0x7F)});
    return *this;
}

MidiTrackWriter& MidiTrackWriter::Controller(uint32_t delta, uint8_t channel, uint8_t controller, uint8_t value)
{
    Delta(delta);
    mBytes.insert(mBytes.end(), {static_cast<uint8_t>(0xB0 | (channel & 15)), static_cast<uint8_t>(controller & 0x7F),
                                 static_cast<uint8_t>(value & 0x7F)});
    return *this;
}

MidiTrackWriter& MidiTrackWriter::Tempo(uint32_t delta, uint32_t us)
{
    Delta(delta);
    // The event has room for 24 bits, so us should lie between 1 and 16777215; WalkTrack refuses a
    // tempo of 0.
    mBytes.insert(mBytes.end(), {0xFF, 0x51, 0x03, static_cast<uint8_t>(us >> 16), static_cast<uint8_t>(us >> 8),
                                 static_cast<uint8_t>(us)});
    return *this;
}

MidiTrackWriter& MidiTrackWriter::TrackName(uint32_t delta, const std::string& name)
{
    Delta(delta);
    // Up to 127 the length fits in a single variable-length byte, which is why it can be written
    // directly below.
    const std::string text = name.substr(0, 127);
    mBytes.insert(mBytes.end(), {0xFF, 0x03, static_cast<uint8_t>(text.size())});
    mBytes.insert(mBytes.end(), text.begin(), text.end());
    return *this;
}

MidiTrackWriter& MidiTrackWriter::End(uint32_t delta)
{
    Delta(delta);
    mBytes.insert(mBytes.end(), {0xFF, 0x2F, 0x00});
    mEnded = true;
    return *this;
}

// The tracks are taken by value, so a missing end event is added to the copy and the caller's
// writers stay as they were. An empty list yields a header with no tracks, which ParseMidiFile
// refuses.
std::vector<uint8_t> BuildMidiFile(uint16_t ticksPerQuarter, std::vector<MidiTrackWriter> tracks)
{
    std::vector<uint8_t> out;
    MediaPutTag(out, "MThd");
    MediaPutBE32(out, 6);
    MediaPutBE16(out, tracks.size() == 1 ? 0 : 1);
    MediaPutBE16(out, static_cast<uint16_t>(tracks.size()));
    // The top bit is cleared because it would turn the division into the SMPTE form.
    MediaPutBE16(out, static_cast<uint16_t>(ticksPerQuarter & 0x7FFFu));
    for (auto& track : tracks) {
        if (!track.HasEnd()) track.End(0);
        MediaPutTag(out, "MTrk");
        MediaPutBE32(out, static_cast<uint32_t>(track.Bytes().size()));
        out.insert(out.end(), track.Bytes().begin(), track.Bytes().end());
    }
    return out;
}

int WriteMidiFile(const std::string& path, uint16_t ticksPerQuarter, std::vector<MidiTrackWriter> tracks)
{
    const std::vector<uint8_t> bytes = BuildMidiFile(ticksPerQuarter, std::move(tracks));
    return sysWriteWholeFile(path, bytes.data(), bytes.size());
}
