// Six short pieces: 0 title and game selection (a march), 1 selection actions (a light theme), 2 a new
// scenario (a call to arms), 3 victory (fanfare), 4 a marginal result (a hymn), 5 defeat (a lament).
#include "Music.h"

#include <cstdio>
#include <string>
#include <vector>

#include "platform/media/MidiFile.h"
#include "platform/sys/SysFile.h"

namespace {

// A bar of four beats is 1920 ticks. The note lengths used here are multiples of half a beat, 240
// ticks, so the divisions by 4, 8 and 10 below leave no remainder.
constexpr uint16_t kTicks = 480;   // per quarter note

struct Note {
    int pitch;      // 0: a rest
    double beats;
};

// Melody, bass line and chords of one piece, all in quarter-note beats.
struct Piece {
    // Microseconds for one beat: 500000 gives 60000000 / 500000 = 120 beats a minute, and a larger
    // value plays slower.
    uint32_t usPerQuarter;
    uint8_t melodyProgram;
    uint8_t harmonyProgram;
    uint8_t bassProgram;
    // Melody and bass must last as long as the chords, at four beats a chord: in each piece below
    // all three come to 16 beats. Nothing checks this, and each line is repeated by itself, so a
    // line one beat short would slip a further beat with every repeat.
    std::vector<Note> melody;
    std::vector<Note> bass;
    std::vector<std::vector<int>> chords;   // one chord per bar of four beats
    bool drums;
    int repeats;
};

// Event times are ticks since the event before, and silence has no event of its own. So silence is
// gathered in `rest` and spent as the delay of the next note.
void AddLine(MidiTrackWriter& track, uint8_t channel, const std::vector<Note>& notes, uint8_t velocity)
{
    uint32_t rest = 0;
    for (const Note& n : notes) {
        const uint32_t length = static_cast<uint32_t>(n.beats * kTicks);
        if (n.pitch == 0) {
            rest += length;
            continue;
        }
        track.NoteOn(rest, channel, static_cast<uint8_t>(n.pitch), velocity);
        track.NoteOff(length * 9 / 10, channel, static_cast<uint8_t>(n.pitch));
        // A note sounds for nine tenths of its length, so that equal pitches in a row are struck
        // apart: of 480 ticks it sounds 432 and leaves 48. The value is set, not added, because
        // the note-on above has just spent the old rest.
        rest = length - length * 9 / 10;
    }
    if (rest) track.Controller(rest, channel, 7, 100);   // carries the closing rest
}

// Each beat fills its own 480 ticks, so the next one can start at delay 0. `velocity` must be at
// least 20, or the weaker beats' value would wrap round.
MidiTrackWriter Drums(size_t bars, uint8_t velocity)
{
    MidiTrackWriter track;
    for (size_t bar = 0; bar < bars; ++bar)
        for (int beat = 0; beat < 4; ++beat) {
            const uint8_t drum = beat % 2 == 0 ? 36 : 38;   // bass drum, snare
            track.NoteOn(0, 9, drum, beat == 0 ? velocity : static_cast<uint8_t>(velocity - 20));
            track.NoteOff(kTicks / 4, 9, drum);
            track.NoteOn(kTicks / 4, 9, 42, 50);   // closed hat on the off-beat
            track.NoteOff(kTicks / 4, 9, 42);
            // The fourth step of 120 ticks: drum off at 120, hat on at 240, hat off at 360, beat
            // complete at 480. The controller is there to carry that time.
            track.Controller(kTicks / 4, 9, 7, 100);
        }
    return track;
}

template <class T> std::vector<T> Repeat(const std::vector<T>& v, int times)
{
    std::vector<T> out;
    for (int i = 0; i < times; ++i) out.insert(out.end(), v.begin(), v.end());
    return out;
}

std::vector<uint8_t> Compose(const Piece& piece)
{
    std::vector<MidiTrackWriter> tracks;
    MidiTrackWriter conductor;
    // The tempo stands in the first track alone and governs the tracks that follow.
    conductor.TrackName(0, "Orrindel").Tempo(0, piece.usPerQuarter);
    tracks.push_back(conductor);

    MidiTrackWriter melody;
    melody.Program(0, 0, piece.melodyProgram).Controller(0, 0, 7, 110);
    AddLine(melody, 0, Repeat(piece.melody, piece.repeats), 100);
    tracks.push_back(melody);

    MidiTrackWriter harmonyTrack;
    harmonyTrack.Program(0, 1, piece.harmonyProgram);
    for (const auto& chord : Repeat(piece.chords, piece.repeats)) {
        for (int pitch : chord) harmonyTrack.NoteOn(0, 1, static_cast<uint8_t>(pitch), 60);
        // The first note-off carries the chord's whole length, 1920 - 60 = 1860 ticks, and the
        // others fall at the same moment with delay 0. The controller below adds the last 60. An
        // empty chord would have no note-off and shrink its bar to 60 ticks, so each chord needs a
        // note.
        for (size_t i = 0; i < chord.size(); ++i)
            harmonyTrack.NoteOff(i == 0 ? kTicks * 4 - kTicks / 8 : 0, 1, static_cast<uint8_t>(chord[i]));
        harmonyTrack.Controller(kTicks / 8, 1, 7, 90);
    }
    tracks.push_back(harmonyTrack);

    MidiTrackWriter bass;
    bass.Program(0, 2, piece.bassProgram);
    AddLine(bass, 2, Repeat(piece.bass, piece.repeats), 90);
    tracks.push_back(bass);

    // One drum bar for each chord played: four chords repeated three times give 12 bars.
    if (piece.drums) tracks.push_back(Drums(piece.chords.size() * piece.repeats, 90));
    return BuildMidiFile(kTicks, tracks);
}

// MIDI note numbers.
enum : int { C3 = 48, D3 = 50, E3 = 52, F3 = 53, G3 = 55, A3 = 57, B3 = 59, C4 = 60, D4 = 62, E4 = 64, F4 = 65,
             // Plain integers, so the pieces can reach notes without a name by arithmetic: F4 + 1
             // is F sharp, 66, and Bb3 - 12 is the B flat an octave lower, 46.
             G4 = 67, A4 = 69, B4 = 71, C5 = 72, D5 = 74, E5 = 76, Bb3 = 58, Eb4 = 63, Ab3 = 56, Bb4 = 70, Eb3 = 51 };

// The position in this vector becomes the number in the file name, so the order must stay.
std::vector<Piece> Pieces()
{
    std::vector<Piece> pieces;
    // 0: a march in C.
    pieces.push_back({500000, 56, 61, 58,
                      {{G4, 1}, {G4, 0.5}, {A4, 0.5}, {G4, 1}, {E4, 1}, {F4, 1}, {A4, 1}, {G4, 2},
                       {E4, 1}, {F4, 0.5}, {G4, 0.5}, {A4, 1}, {B4, 1}, {C5, 3}, {0, 1}},
                      {{C3, 2}, {G3, 2}, {F3, 2}, {G3, 2}, {A3, 2}, {F3, 2}, {C3, 4}},
                      {{C4, E4, G4}, {F4, A4, C5}, {A3, C4, F4}, {C4, E4, G4}},
                      true, 3});
    // 1: a light theme in G.
    pieces.push_back({600000, 73, 48, 32,
                      {{D5, 1}, {B4, 1}, {G4, 1}, {B4, 1}, {A4, 2}, {0, 2},
                       {C5, 1}, {A4, 1}, {F4 + 1, 1}, {A4, 1}, {G4, 3}, {0, 1}},
                      {{G3, 4}, {D3, 4}, {D3, 4}, {G3, 4}},
                      {{G3, B3, D4}, {D4, F4 + 1, A4}, {D4, F4 + 1, A4}, {G3, B3, D4}},
                      false, 3});
    // 2: a call to arms in D minor.
    pieces.push_back({450000, 60, 48, 43,
                      {{D4, 0.5}, {D4, 0.5}, {A4, 2}, {0, 1}, {F4, 0.5}, {G4, 0.5}, {A4, 1}, {Bb4, 1}, {A4, 2},
                       {G4, 1}, {F4, 1}, {E4, 1}, {D4, 3}, {0, 1}},
                      {{D3, 4}, {Bb3 - 12, 4}, {A3 - 12, 4}, {D3, 4}},
                      {{D4, F4, A4}, {Bb3, D4, F4}, {A3, C4 + 1, E4}, {D4, F4, A4}},
                      true, 3});
    // 3: victory, a fanfare in C.
    pieces.push_back({430000, 56, 61, 58,
                      {{C4, 0.5}, {E4, 0.5}, {G4, 0.5}, {C5, 1.5}, {G4, 1}, {C5, 4},
                       {A4, 1}, {B4, 1}, {C5, 1}, {D5, 1}, {E5, 4}},
                      {{C3, 4}, {C3, 4}, {F3, 4}, {G3, 4}},
                      {{C4, E4, G4}, {C4, E4, G4}, {F4, A4, C5}, {G4, B4, D5}},
                      true, 2});
    // 4: a marginal result, a hymn in F.
    pieces.push_back({700000, 19, 19, 32,
                      {{F4, 2}, {G4, 1}, {A4, 1}, {Bb4, 2}, {A4, 2}, {G4, 2}, {F4, 1}, {E4, 1}, {F4, 4}},
                      {{F3, 4}, {Bb3 - 12, 4}, {C3, 4}, {F3, 4}},
                      {{F3, A3, C4}, {Bb3, D4, F4}, {C4, E4, G4}, {F3, A3, C4}},
                      false, 2});
    // 5: defeat, a lament in C minor.
    pieces.push_back({800000, 42, 48, 43,
                      {{G4, 2}, {Eb4, 1}, {D4, 1}, {C4, 3}, {0, 1}, {Ab3, 2}, {Bb3, 1}, {C4, 1}, {D4, 2}, {C4, 2}},
                      {{C3, 4}, {Ab3 - 12, 4}, {G3 - 12, 4}, {C3, 4}},
                      {{C4, Eb4, G4}, {Ab3, C4, Eb4}, {G3, B3, D4}, {C4, Eb4, G4}},
                      false, 2});
    return pieces;
}

} // namespace

bool writeDemoMusic(const std::string& folder, std::string& error)
{
    const std::vector<Piece> pieces = Pieces();
    for (size_t i = 0; i < pieces.size(); ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "/Track%zu.mid", i);
        const std::vector<uint8_t> bytes = Compose(pieces[i]);
        MidiFileInfo info;
        // The bytes are parsed before they are written, so a piece that fails leaves no new file;
        // tracks written earlier in the loop remain.
        if (ParseMidiFile(bytes.data(), bytes.size(), info) != MediaFileResult::kOk) {
            error = std::string("composed") + name + " does not read back";
            return false;
        }
        // `name` brings its own leading slash, so `folder` is given without one at its end.
        if (const int e = sysWriteWholeFile(folder + name, bytes.data(), bytes.size()); e != 0) {
            error = std::string("cannot write") + name + ": errno " + std::to_string(e);
            return false;
        }
    }
    return true;
}
