// Reads the process id from arbitrary lock file text: the answer is never negative, and a non-zero one is exactly the
// decimal number the text begins with, followed by nothing or a line end.
#include "platform/sys/SysInstanceLock.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const char* text = reinterpret_cast<const char*>(data);
    const int holder = sysParseLockHolder(text, size);
    if (holder < 0) std::abort();
    if (holder > 0) {
        const std::string digits = std::to_string(holder);
        const std::string given(text, size);
        const size_t skipped = given.find_first_not_of('0');
        if (skipped == std::string::npos || given.compare(skipped, digits.size(), digits) != 0) std::abort();
        const size_t end = skipped + digits.size();
        if (end != size && given[end] != '\n') std::abort();
    }
    return 0;
}
