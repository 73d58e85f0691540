#pragma once
// Waits of the engine over at once while the object lives: a virtual clock whose waits are over at their first
// look, and every wait finished quickly (the computer's turns and the combat display take no time).
#include "game/model/EngineFlags.h"
#include "platform/sys/Clock.h"

class QuickWaits {
public:
    QuickWaits()
    {
        SysClock::UseVirtual();
        SysClock::SetPollStep(1000);
        finishQuickly = 1;
    }
    ~QuickWaits()
    {
        finishQuickly = 0;
        SysClock::UseReal();
    }
    QuickWaits(const QuickWaits&) = delete;
    QuickWaits& operator=(const QuickWaits&) = delete;
};
