// The Standard MIDI File reader, and the AVI main header reader the timed video device uses.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/media/AviHeader.h"
#include "platform/media/MidiFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::vector<uint8_t> bytes(data, data + size);
    MidiFileInfo midi;
    if (ParseMidiFile(bytes.data(), bytes.size(), midi) == MediaFileResult::kOk) (void)midi.DurationMs();
    AviHeaderInfo avi;
    if (ParseAviHeader(bytes.data(), bytes.size(), avi) == MediaFileResult::kOk) (void)avi.DurationMs();
    return 0;
}
