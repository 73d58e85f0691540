// The deployment section's reading on arbitrary bytes: a section is refused, or taken with a count within the list,
// every counted entry a slot and both flags 0 or 1; an accepted section writes back to the same 204 bytes.
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "fuzz/FuzzSupport.h"
#include "game/model/PlayStateSections.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("deployment");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput("deployment.sec", data, size);
    zFile file;
    require(aimGameFileAt(file, fuzzFolder() + "deployment.sec"));
    DeploymentSection section;
    try {
        readWholeGameFile(file, [&section](zFile& f) {
            GameFieldReader in(f);
            section = readDeploymentState(in);
        });
    } catch (const zException&) {
        return 0;
    }
    require(size >= kDeploymentStateBytes);
    require(section.count <= kDeploymentListWords && section.closed <= 1 && section.windowShown <= 1);
    for (uint16_t i = 0; i < section.count; ++i)
        require(section.list[i] < kUnitSlots);
    const std::string again = fuzzFolder() + "again.sec";
    require(writeGameFileAt(again, [&section](zFile& out) {
                GameFieldWriter writer(out);
                writeDeploymentState(writer, section);
            }) == 0);
    std::ifstream in(again, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    require(bytes.size() == kDeploymentStateBytes && std::memcmp(bytes.data(), data, kDeploymentStateBytes) == 0);
    return 0;
}
