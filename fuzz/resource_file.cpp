// Opens arbitrary bytes as a resource file: the index is loaded, chunks are looked up through the index and
// by scanning, loaded, locked, released and evicted under a small budget.
#include "framework/base/ResourceTypes.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

void Exercise(zResourceFile& file, uint8_t control)
{
    const uint32_t types[] = {kResourceRLEi, kResourceCPal, kResourceAnim, kResourceDSnd, kResourceIndex,
                              MakeResourceType("Othr")};
    std::vector<zResourceBlock*> held;
    for (uint32_t type : types) {
        for (int n = 0; n < 3; ++n) {
            const uint32_t ids[] = {file.GetIdAt(type, n), uint32_t(n)};
            for (uint32_t id : ids) {
                try {
                    zResourceBlock* block = file.GetResource(type, id);
                    uint8_t* data = block->GetData();
                    if (data && block->GetSize() >= kResourceHeaderSize) {
                        volatile uint8_t sink = data[block->GetSize() - 1];
                        (void)sink;
                    }
                    held.push_back(block);
                } catch (const zException&) {
                }
            }
        }
    }
    // Give back most locks, some of them with release-when-unlocked, keep the rest.
    for (size_t i = 0; i < held.size(); ++i) {
        if ((control >> (i % 8)) & 1) {
            continue;
        }
        if (i % 3 == 0) {
            held[i]->SetReleaseWhenUnlocked(true);
            if (held[i]->GetLockCount() > 1) {
                file.ReleaseBlock(held[i]);
            }
        } else {
            file.ReleaseBlock(held[i]);
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("resource");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte chooses the budget and which blocks stay locked; the rest is the file.
    const uint8_t control = size > 0 ? data[0] : 0;
    fuzzWriteInput("input.dat", data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

    zFile file(zString("%s", "input.dat"));
    try {
        zResourceFile resources(file);
        resources.SetBudget(64u + 32u * (control & 0x3F));
        Exercise(resources, control);
    } catch (const zException&) {
    }
    return 0;
}
