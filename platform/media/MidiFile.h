#pragma once
// Standard MIDI Files: the reader the sequencer checks every file with before playing it (hostile input: every
// length is checked against the bytes at hand, running status needs a status before it, a variable-length
// number has at most four bytes) and a small writer for our own music.
//
// The reader walks every event of every track and works out the file's playing time from its tempo map (set
// tempo events, 500000 microseconds per quarter note until the first). Formats 0 and 1 are played; format 2
// (independent sequences) is refused as unsupported.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/MediaFiles.h"

struct MidiFileInfo {
    uint16_t format = 0;
    uint16_t trackCount = 0;          // tracks found
    uint16_t division = 0;            // as stored
    uint32_t eventCount = 0;
    uint32_t noteOnCount = 0;         // note-ons with a velocity above 0
    uint64_t lastTick = 0;            // tick of the last event of any track
    uint64_t durationUs = 0;          // playing time to that event
    uint32_t DurationMs() const { return static_cast<uint32_t>((durationUs + 999) / 1000 > 0xFFFFFFFFu ? 0xFFFFFFFFu : (durationUs + 999) / 1000); }
};

inline constexpr size_t kMidiFileLimit = 4u * 1024u * 1024u;
inline constexpr uint32_t kMidiEventLimit = 2000000;

MediaFileResult ParseMidiFile(const uint8_t* bytes, size_t size, MidiFileInfo& info);
MediaFileResult ReadMidiFile(const std::string& path, std::vector<uint8_t>& bytes, MidiFileInfo& info);

// ---------------------------------------------------------------------------------------------------
// One track of events, each after a delta time in ticks.
class MidiTrackWriter {
public:
    MidiTrackWriter& NoteOn(uint32_t delta, uint8_t channel, uint8_t note, uint8_t velocity);
    MidiTrackWriter& NoteOff(uint32_t delta, uint8_t channel, uint8_t note);
    MidiTrackWriter& Program(uint32_t delta, uint8_t channel, uint8_t program);
    MidiTrackWriter& Controller(uint32_t delta, uint8_t channel, uint8_t controller, uint8_t value);
    // Microseconds per quarter note.
    MidiTrackWriter& Tempo(uint32_t delta, uint32_t microsecondsPerQuarter);
    MidiTrackWriter& TrackName(uint32_t delta, const std::string& name);
    // The end-of-track event; added by the file writer when missing.
    MidiTrackWriter& End(uint32_t delta);
    bool HasEnd() const { return mEnded; }
    const std::vector<uint8_t>& Bytes() const { return mBytes; }

private:
    void Delta(uint32_t ticks);
    std::vector<uint8_t> mBytes;
    bool mEnded = false;
};

// A whole file: format 0 for one track, 1 for several.
std::vector<uint8_t> BuildMidiFile(uint16_t ticksPerQuarter, std::vector<MidiTrackWriter> tracks);
int WriteMidiFile(const std::string& path, uint16_t ticksPerQuarter, std::vector<MidiTrackWriter> tracks);
