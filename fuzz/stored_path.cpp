// Reads the stored form of a path (a dossier's file reference) from arbitrary bytes.
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "platform/sys/SysPath.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

namespace {

std::string gFolder;

void removeFolder()
{
    unlink((gFolder + "/input.dsr").c_str());
    rmdir(gFolder.c_str());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    char pattern[] = "/tmp/orrindel-fuzz-path-XXXXXX";
    if (!mkdtemp(pattern))
        std::abort();
    gFolder = pattern;
    std::atexit(removeFolder);
    sysSetProgramFolder(gFolder);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte says how many components the path holds before the read, which it appends to.
    int held = size > 0 ? data[0] % 4 : 0;
    const std::string name = gFolder + "/input.dsr";
    FILE* out = std::fopen(name.c_str(), "wb");
    if (!out)
        std::abort();
    if (size > 1)
        std::fwrite(data + 1, 1, size - 1, out);
    std::fclose(out);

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
