#pragma once
// The engine's event loop seam over the framework's message loop: the waits of the rules (the combat display's
// pauses, the computer's turn) run one message step at a time while the computer moves, so that pause, resume and
// finish-now reach them, and wait without taking any message otherwise; one-shot timers are framework timers.
// The application installs it for its run.
#include "game/model/EngineSeams.h"

class FrameworkEventLoop : public EventLoopSeam {
public:
    // One message step of the application, then its idle work. The step waits a millisecond or two at most:
    // a message is always due by then.
    void ProcessEvent() override;
    // Lets at most `remaining` (and at most 10) milliseconds pass; no message is taken meanwhile.
    void WaitIdle(uint32_t remaining) override;
    // The procedure runs at a later timer tick (never while the game selection window is open).
    bool StartOneShotTimer(TimerProcedure procedure) override;
    // The application's run state is quitting.
    bool RunEnding() override;
};

// Installs the one FrameworkEventLoop as the engine's event loop seam, and takes it out again.
void installFrameworkEventLoop();
void uninstallFrameworkEventLoop();
