#pragma once
// The display connection of the SDL window. When the X server goes away (it was stopped, or the connection broke),
// Xlib's default ends the process at once from inside whatever call found the connection broken, on whatever
// thread made it. Here the loss is only noted, as an end signal is (kSysEndDisplayLost), and Xlib is told to let
// the call return: from then on every call on the connection fails at once, the presenter talks to the display no
// more, and the program ends at its next message step on its own thread, keeping its game as on a signal, in
// whatever order the loss and the signals came.
//
// Only the thread that watches the connection (the program's main thread) talks to the display: the wake of a
// wait from another thread goes through a descriptor of the backend's own, polled beside the connection.
struct SDL_Window;

// Watches the window's connection (on video drivers other than X11 nothing is done) and forgets an earlier loss.
void WatchDisplayConnection(SDL_Window* window);
// True once the connection was lost.
bool SdlDisplayLost();
// The watched connection's descriptor (-1: none is watched), to wait on beside other descriptors.
int DisplayConnectionDescriptor();
// Sends what the connection holds back and answers whether events have been read from it that SDL has not taken
// yet (a wait on the descriptor would not see them). False once the connection is lost.
bool DisplayEventsWaiting();
// What the program does when a loss cannot be gone on from, on the watching thread: it must end the process (it is
// called where Xlib would end it; a routine that returns, or none, leaves the end to Xlib, with exit status 1). That
// is a loss of a connection other than the watched one (one SDL opened for itself), and any loss once
// EndProcessOnDisplayLoss(true, ...) was given: the program's run is over and it takes its display down, where a call
// on a broken connection may wait for an answer for ever.
// A loss found on another thread leaves that thread waiting for the watching thread's end: once the run is over, it
// ends the process with the run's exit code (the watching thread may be joining it as it takes the program down);
// should the run not be over within 30 seconds, the thread goes on, and Xlib's end follows.
using DisplayLostRoutine = void (*)();
void SetDisplayLostRoutine(DisplayLostRoutine routine);
// The run is over (`end`) with `exitCode`, everything kept that could be: a loss from here on ends the process.
void EndProcessOnDisplayLoss(bool end, int exitCode);
