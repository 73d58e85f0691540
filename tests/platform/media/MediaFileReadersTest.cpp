/*
 * Checks the wave, MIDI and AVI header readers on files built in memory. A sound file is made
 * first and its parsed values are compared; then single fields are damaged at fixed offsets and
 * the result code is checked. The codes keep two refusals apart: kBadFormat for a broken
 * structure, kUnsupported for a well-formed file whose values are not handled. The offsets hold
 * only for the exact layout the builders write, so a change there moves them.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/media/AviHeader.h"
#include "platform/media/MidiFile.h"
#include "platform/media/WaveFile.h"

namespace {

// One byte a frame, at 0x80, the silent midpoint of unsigned 8-bit samples.
std::vector<uint8_t> Wave8(size_t frames, uint32_t rate = 11025)
{
    return BuildWaveFile(rate, 1, 8, std::vector<uint8_t>(frames, 0x80));
}

TEST(WaveFile, WriterAndReaderAgree)
{
    // Four bytes a frame (two channels of 16 bits) times 22050 frames is exactly one second.
    const auto bytes = BuildWaveFile(22050, 2, 16, std::vector<uint8_t>(4 * 22050, 0));
    WaveFileInfo info;
    ASSERT_EQ(ParseWaveFile(bytes.data(), bytes.size(), info), MediaFileResult::kOk);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.bitsPerSample, 16);
    EXPECT_EQ(info.rate, 22050u);
    EXPECT_EQ(info.Frames(), 22050u);
    EXPECT_EQ(info.DurationMs(), 1000u);
    // 12 bytes of RIFF header, 24 of fmt chunk and 8 of data chunk header.
    EXPECT_EQ(info.dataOffset, 44u);
}

// Damage to the structure or the format is refused, but a data size that is too large is only cut
// to the bytes present.
TEST(WaveFile, HostileHeadersAreRefusedOrCut)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        MediaFileResult expected;
        // Compared only where the expected result is kOk.
        size_t dataBytes;
    };
    // Offsets in the 44-byte header: fmt size at 16, format tag at 20, channels at 22, rate at 24,
    // bits at 34, data tag at 36, data size at 40. Values are little-endian, so changing the first
    // byte is enough. A data size of 0xFFFFFFFF in the 144-byte file is cut to 144 - 44 = 100.
    const std::vector<Case> cases = {
        {"not riff", [](auto& b) { b[0] = 'X'; }, MediaFileResult::kBadFormat, 0},
        {"cut inside the header", [](auto& b) { b.resize(30); }, MediaFileResult::kBadFormat, 0},
        {"compressed", [](auto& b) { b[20] = 2; }, MediaFileResult::kUnsupported, 0},
        {"three channels", [](auto& b) { b[22] = 3; }, MediaFileResult::kUnsupported, 0},
        {"rate zero", [](auto& b) { std::memset(&b[24], 0, 4); }, MediaFileResult::kUnsupported, 0},
        {"twelve bits", [](auto& b) { b[34] = 12; }, MediaFileResult::kUnsupported, 0},
        {"short fmt chunk", [](auto& b) { b[16] = 8; }, MediaFileResult::kBadFormat, 0},
        {"no data chunk", [](auto& b) { std::memcpy(&b[36], "junk", 4); }, MediaFileResult::kBadFormat, 0},
        {"data claims more than is there", [](auto& b) { std::memset(&b[40], 0xFF, 4); }, MediaFileResult::kOk, 100},
        {"huge fmt size", [](auto& b) { std::memset(&b[16], 0xFF, 4); }, MediaFileResult::kBadFormat, 0},
    };
    for (const Case& c : cases) {
        // Built anew for each case, so that no damage carries over.
        auto bytes = Wave8(100);
        c.damage(bytes);
        WaveFileInfo info;
        EXPECT_EQ(ParseWaveFile(bytes.data(), bytes.size(), info), c.expected) << c.name;
        if (c.expected == MediaFileResult::kOk) {
            EXPECT_EQ(info.dataBytes, c.dataBytes) << c.name;
            // The rule callers depend on: the reported samples lie within the file whatever the
            // header claims.
            EXPECT_LE(info.dataOffset + info.dataBytes, bytes.size()) << c.name;
        }
    }
}

std::vector<uint8_t> TwoTempoFile()
{
    // 480 ticks per quarter; one quarter at 500000 us, then a tempo of 250000 us and two more quarters.
    MidiTrackWriter conductor;
    // The first argument is the ticks since the track's previous event, so the second tempo falls
    // at tick 480.
    conductor.Tempo(0, 500000).Tempo(480, 250000).End(0);
    MidiTrackWriter notes;
    // Deltas add up over the track: 0, 480, 480, then 480 + 960 = 1440, the last tick of the file.
    notes.Program(0, 0, 0).NoteOn(0, 0, 60, 100).NoteOff(480, 0, 60).NoteOn(0, 0, 64, 90).NoteOff(960, 0, 64).End(0);
    return BuildMidiFile(480, {conductor, notes});
}

TEST(MidiFile, DurationFollowsTheTempoMap)
{
    const auto bytes = TwoTempoFile();
    MidiFileInfo info;
    ASSERT_EQ(ParseMidiFile(bytes.data(), bytes.size(), info), MediaFileResult::kOk);
    EXPECT_EQ(info.format, 1);
    EXPECT_EQ(info.trackCount, 2);
    EXPECT_EQ(info.noteOnCount, 2u);
    EXPECT_EQ(info.lastTick, 1440u);
    // Ticks 0 to 480 take 500 ms; the 960 left are two quarters of 250 ms. The tempo events sit in
    // another track than the notes, so the map has to apply to all tracks.
    EXPECT_EQ(info.DurationMs(), 500u + 500u);
}

TEST(MidiFile, HostileFilesAreRefused)
{
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> damage;
        MediaFileResult expected;
    };
    // Offsets: header 14 bytes; first track header at 14, its events from 22.
    const std::vector<Case> cases = {
        {"bad magic", [](auto& b) { b[0] = 'm'; }, MediaFileResult::kBadFormat},
        {"format 2", [](auto& b) { b[9] = 2; }, MediaFileResult::kUnsupported},
        {"format 7", [](auto& b) { b[9] = 7; }, MediaFileResult::kBadFormat},
        {"division 0", [](auto& b) { b[12] = b[13] = 0; }, MediaFileResult::kBadFormat},
        {"no tracks declared", [](auto& b) { b[10] = b[11] = 0; }, MediaFileResult::kBadFormat},
        {"track longer than the file", [](auto& b) { b[18] = 0x7F; }, MediaFileResult::kBadFormat},
        {"header length past the end", [](auto& b) { b[4] = 0x7F; }, MediaFileResult::kBadFormat},
        {"cut in the middle", [](auto& b) { b.resize(b.size() - 9); }, MediaFileResult::kBadFormat},
        {"five-byte delta", [](auto& b) { std::memset(&b[22], 0x81, 5); }, MediaFileResult::kBadFormat},
        {"zero tempo", [](auto& b) { b[26] = b[27] = b[28] = 0; }, MediaFileResult::kBadFormat},
    };
    for (const Case& c : cases) {
        auto bytes = TwoTempoFile();
        c.damage(bytes);
        MidiFileInfo info;
        EXPECT_EQ(ParseMidiFile(bytes.data(), bytes.size(), info), c.expected) << c.name;
    }
}

TEST(MidiFile, RunningStatusNeedsAStatus)
{
    // After the delta of 0 comes 60, a data byte. Running status would reuse the previous status
    // byte, but this is the track's first event.
    const uint8_t file[] = {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0, 96,
                            'M', 'T', 'r', 'k', 0, 0, 0, 4, 0, 60, 100, 0};
    MidiFileInfo info;
    EXPECT_EQ(ParseMidiFile(file, sizeof file, info), MediaFileResult::kBadFormat);
}

TEST(AviHeader, ReadsSizeAndDurationAndRefusesDamage)
{
    std::vector<uint8_t> b;
    MediaPutTag(b, "RIFF");
    MediaPutLE32(b, 4 + 12 + 8 + 56);
    MediaPutTag(b, "AVI ");
    MediaPutTag(b, "LIST");
    MediaPutLE32(b, 4 + 8 + 56);
    MediaPutTag(b, "hdrl");
    MediaPutTag(b, "avih");
    MediaPutLE32(b, 56);
    // The 14 fields fill the 56 bytes declared for avih: 0 is microseconds per frame, 4 the frame
    // count, 8 and 9 the width and height.
    std::vector<uint32_t> fields(14, 0);
    fields[0] = 66667;   // 15 frames per second
    fields[4] = 45;
    fields[8] = 160;
    fields[9] = 120;
    for (uint32_t f : fields) MediaPutLE32(b, f);
    AviHeaderInfo info;
    ASSERT_EQ(ParseAviHeader(b.data(), b.size(), info), MediaFileResult::kOk);
    EXPECT_EQ(info.width, 160u);
    EXPECT_EQ(info.height, 120u);
    // 45 * 66667 us is 3000.015 ms, and the duration is rounded up.
    EXPECT_EQ(info.DurationMs(), 3001u);
    auto cut = b;
    // Leaves 58 bytes, while avih starts its 56 bytes of fields at 32 and needs 88.
    cut.resize(b.size() - 30);
    EXPECT_EQ(ParseAviHeader(cut.data(), cut.size(), info), MediaFileResult::kBadFormat);
    auto huge = b;
    MediaPutLE32(huge, 0);
    // The fields start at 24 + 8, and 32 further on is field 8, the width. The structure stays
    // sound, so the answer is kUnsupported.
    std::memset(&huge[24 + 8 + 32], 0xFF, 4);
    EXPECT_EQ(ParseAviHeader(huge.data(), huge.size(), info), MediaFileResult::kUnsupported);
}

} // namespace
