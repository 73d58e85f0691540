/*
 * Stores the screen wait's flags and host pointer; the host is only remembered here, not owned.
 */
#include "game/windows/ScreenWait.h"

uint8_t gScreenWaitFlag = 0;
uint8_t scenarioStartPending = 0;

namespace {
zWindow* sSequenceHost = nullptr;
}

void EndScreenWait()
{
    gScreenWaitFlag = 0;
}

zWindow* GetSequenceHost()
{
    return sSequenceHost;
}

void SetSequenceHost(zWindow* host)
{
    sSequenceHost = host;
}
