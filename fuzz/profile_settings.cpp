// Reads settings of the private-profile kind from arbitrary bytes: the look-up answers within the buffer, its text
// is terminated where its count says, and nothing is written past the buffer.
#include "fuzz/FuzzSupport.h"
#include "platform/sys/SysProfile.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzzMakeProgramFolder("profile");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The first byte gives the size of the buffer (1-256); the rest is the file.
    const int32_t bufferSize = size > 0 ? data[0] + 1 : 4;
    fuzzWriteInput("QV.INI", data + (size > 0 ? 1 : 0), size > 0 ? size - 1 : 0);

    static const char* const kLookups[][2] = {{"Data", "Drive"}, {"Preferences", "BaseDir"}, {"", ""}, {"a", "b"}};
    constexpr size_t kCanary = 16;
    for (const auto& lookup : kLookups) {
        std::vector<char> buffer(static_cast<size_t>(bufferSize) + kCanary, '\x5A');
        const int32_t count = sysGetProfileString(".\\QV.INI", lookup[0], lookup[1], "D", buffer.data(), bufferSize);
        if (count < 0 || count >= bufferSize || std::strlen(buffer.data()) != static_cast<size_t>(count))
            std::abort();
        for (size_t i = static_cast<size_t>(bufferSize); i < buffer.size(); ++i)
            if (buffer[i] != '\x5A')
                std::abort();

        std::string value;
        const std::string_view contents(reinterpret_cast<const char*>(data), size);
        if (sysProfileFind(contents, lookup[0], lookup[1], value) && value.find('\0') != std::string::npos)
            std::abort();
    }
    return 0;
}
