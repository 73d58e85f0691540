/*
 * Routes text to the innermost live capture, or else to standard error when the environment
 * allows. sCapture heads a chain linked through mOuter, so captures must be destroyed in the
 * reverse order of their construction.
 */
#include "framework/base/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

DebugOutputCapture* sCapture = nullptr;

bool DebugOutputEnabled()
{
    // Read again for each text, so nothing is cached.
    const char* value = std::getenv("ORRINDEL_DEBUG");
    return value != nullptr && value[0] != 0 && std::strcmp(value, "0") != 0;
}

} // namespace

void DebugOutput(const char* text)
{
    if (text == nullptr) {
        return;
    }
    if (sCapture != nullptr) {
        sCapture->mText += text;
        return;
    }
    if (DebugOutputEnabled()) {
        std::fputs(text, stderr);
        std::fflush(stderr);
    }
}

void DebugTraceOutput(const char* text)
{
    if (text != nullptr && sCapture != nullptr) sCapture->mText += text;
}

DebugOutputCapture::DebugOutputCapture() : mOuter(sCapture)
{
    sCapture = this;
}

DebugOutputCapture::~DebugOutputCapture()
{
    sCapture = mOuter;
}
