/*
 * Forwards to the platform's signal notes; the assertion keeps both display-loss codes equal.
 */
#include "framework/base/EndSignals.h"

#include "platform/sys/SysEndSignals.h"

int EndSignalNoted() { return sysEndSignal(); }

bool DisplayLossNoted() { return sysDisplayLostNoted(); }

static_assert(kEndOnDisplayLost == kSysEndDisplayLost, "the framework names the platform's note of a lost display");
