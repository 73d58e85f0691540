// The combat file ("CombatA.dat") as the battlefield's combat panels read it, on arbitrary bytes: opened (a damaged
// index leaves a file that holds nothing), then panels drawn into an offscreen canvas from the pictures its index
// names, each over a backdrop it names, both facings, the panel picture and frame re-pointed from one panel to the
// next. Damage must draw nothing or fail with the framework's own errors, never read or write out of bounds.
#include <cstdint>
#include <memory>

#include "framework/base/ResourceTypes.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEImage.h"
#include "fuzz/FuzzSupport.h"
#include "game/mapview/CombatDisplay.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("combat");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzzWriteInput(kCombatFileName, data, size);
    zFile file(zString("%s", kCombatFileName));
    zOffScreenPort port(nullptr, 200, 200);
    try {
        port.Open();
        std::unique_ptr<zResourceFile> resources = openCombatFile(file);
        if (!resources) return 0;
        resources->SetBudget(4096);
        std::unique_ptr<zRLEImage> picture, frame;
        zPortFocus focus(&port);
        for (int n = 0; n < 4; ++n) {
            const uint32_t id = resources->GetIdAt(kResourceRLEi, n);
            const uint32_t backdrop = resources->GetIdAt(kResourceRLEi, 3 - n);
            // Panels that reach past the canvas on every side, in both facings.
            const zRect panel(-20 + 30 * n, 60 - 30 * n, 140 + 30 * n, 220 - 30 * n);
            drawCombatPanel(*resources, picture, frame, port.GetNativeCanvas(), panel, id, backdrop, uint8_t(n & 1));
        }
    } catch (const zException& e) {
        // Damage the panels do not tolerate must be reported as the framework's own kinds.
        if (e != "exFileError" && e != "exMedia" && e != "exNilPtr") std::abort();
    }
    return 0;
}
