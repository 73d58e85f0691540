// Reads the stored form of a path (a dossier's file reference) from arbitrary bytes.
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "fuzz/FuzzSupport.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("path");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte says how many components the path holds before the read, which it appends to.
    int held = size > 0 ? data[0] % 4 : 0;
    fuzzWriteInput("input.dsr", data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

    zPath path;
    for (int i = 0; i < held; ++i)
        path.Append(zString("held%d", i));

    zFile file(zString("input.dsr"));
    file.SetReporting(false);
    if (file.Open(0) != kErr_None)
        std::abort();
    int32_t error = file.ReadPath(path);
    file.Close();

    if (path.GetCount() > zPath::kMaxComponents || (error != kErr_None && path.GetCount() != held))
        std::abort();
    for (int32_t i = 0; i < path.GetCount(); ++i)
        if (path.GetComponent(i)->GetLength() > zString::kMaxLength)
            std::abort();
    delete[] path.NewFullText();
    return 0;
}
