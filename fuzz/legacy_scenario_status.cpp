// The scenario status file ("scenstat.bin") on arbitrary bytes, read as a buffer and through the file layer: fewer
// than 572 bytes are refused (through the file layer with the file error), anything longer gives the flags and
// names of its first 572 bytes, every name ending within its 14 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/model/TaggedGameFileFields.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("scenstat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    ScenarioStatus status;
    const bool parsed = parseScenarioStatus(data, size, status);
    require(parsed == (size >= kScenarioStatusBytes));
    if (parsed) {
        for (int b = 0; b < kScenarioStatusEntries; ++b) {
            require(status.playable[b] == data[b]);
            require(std::memchr(status.names[b], 0, kScenarioStatusNameBytes) != nullptr);
            require(std::strncmp(status.names[b], reinterpret_cast<const char*>(data + 40 + 14 * b),
                                 std::strlen(status.names[b])) == 0);
        }
    }

    fuzzWriteInput("scenstat.bin", data, size);
    zFile file;
    if (!aimGameFileAt(file, fuzzFolder() + "scenstat.bin"))
        std::abort();
    ScenarioStatus read;
    try {
        readScenarioStatus(file, read);
        require(parsed);
        require(std::memcmp(&read, &status, sizeof read) == 0);
    } catch (const zException& e) {
        require(!parsed);
        require(e == "exFileError");
    }
    return 0;
}
