/*
 * Keeps the quit hook and the failed-run mark in process-wide variables. The hook pointer is never
 * null, because installing nullptr puts the counting default back, so a quit request can call it
 * without a check.
 */
#include "framework/base/AppHooks.h"

namespace {

int32_t sUnhandledQuitRequests = 0;
bool sRunFailed = false;

void DefaultQuit(bool)
{
    ++sUnhandledQuitRequests;
}

ApplicationQuitHook sQuitHook = DefaultQuit;

} // namespace

ApplicationQuitHook SetApplicationQuitHook(ApplicationQuitHook hook)
{
    ApplicationQuitHook previous = sQuitHook;
    sQuitHook = hook != nullptr ? hook : DefaultQuit;
    return previous;
}

void RequestApplicationQuit(bool atOnce)
{
    sQuitHook(atOnce);
}

int32_t GetUnhandledQuitRequests()
{
    return sUnhandledQuitRequests;
}

void ResetUnhandledQuitRequests()
{
    sUnhandledQuitRequests = 0;
}

void MarkRunFailed()
{
    sRunFailed = true;
}

bool HasRunFailed()
{
    return sRunFailed;
}

void ForgetRunFailure()
{
    sRunFailed = false;
}
