#pragma once
// The wait of the presentation screens: the sequence host window that the screens are made in, and the flag that
// holds the sequencer's wait loop while the current screen runs. The sequencer (in the shell) sets the host while a
// sequence runs; the screens end the wait.
#include <cstdint>

class zWindow;

// 1 while the sequencer waits for the current screen to end.
extern uint8_t gScreenWaitFlag;

// Ends the current screen's wait (clears gScreenWaitFlag).
void EndScreenWait();

// The host window of the running sequence, or null between sequences.
zWindow* GetSequenceHost();
void SetSequenceHost(zWindow* host);

// Set by the scenario-start sequence; the turn screen sets up the scenario's first turn when it finds it set, and
// clears it.
extern uint8_t scenarioStartPending;
