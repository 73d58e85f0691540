// The Standard MIDI File reader, and the AVI main header reader the timed video device uses. A file the MIDI reader
// takes is format 0 with its one track or format 1 with tracks up to the number its header declares, counts no more
// note-ons than events, and has a playing time only when it has a last event; a file the AVI reader takes has a
// frame of at most the largest side, and reads the same with bytes added after it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "platform/media/AviHeader.h"
#include "platform/media/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    MidiFileInfo midi;
    if (ParseMidiFile(bytes.data(), bytes.size(), midi) == MediaFileResult::kOk) {
        const uint16_t declared = uint16_t(bytes[10] << 8 | bytes[11]);
        if (midi.format > 1 || midi.trackCount == 0 || midi.trackCount > declared) std::abort();
        if (midi.format == 0 && midi.trackCount != 1) std::abort();
        if (midi.division == 0 || midi.noteOnCount > midi.eventCount || midi.eventCount > kMidiEventLimit)
            std::abort();
        if (midi.lastTick == 0 && midi.durationUs != 0) std::abort();
        (void)midi.DurationMs();
    }
    AviHeaderInfo avi;
    if (ParseAviHeader(bytes.data(), bytes.size(), avi) == MediaFileResult::kOk) {
        if (avi.width == 0 || avi.height == 0 || avi.width > kAviMaxSide || avi.height > kAviMaxSide) std::abort();
        std::vector<uint8_t> longer = bytes;
        longer.resize(bytes.size() + 64, 0xA5);
        AviHeaderInfo again;
        if (ParseAviHeader(longer.data(), longer.size(), again) != MediaFileResult::kOk ||
            again.microsecondsPerFrame != avi.microsecondsPerFrame || again.totalFrames != avi.totalFrames ||
            again.width != avi.width || again.height != avi.height)
            std::abort();
        (void)avi.DurationMs();
    }
    return 0;
}
