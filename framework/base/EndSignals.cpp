#include "framework/base/EndSignals.h"

#include "platform/sys/SysEndSignals.h"

int EndSignalNoted() { return sysEndSignal(); }
