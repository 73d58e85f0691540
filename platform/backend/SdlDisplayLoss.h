#pragma once
// The display connection of the SDL window. When the X server goes away (it was stopped, or the connection broke),
// Xlib's default ends the process at once from inside whatever call found the connection broken. Here the loss is
// noted as an end signal is (kSysEndDisplayLost) and the routine the program gave runs there and then, so that
// the program keeps its game and preferences before the process ends; the presenter talks to the display no more.
struct SDL_Window;

// Watches the window's connection (on video drivers other than X11 nothing is done) and forgets an earlier loss.
void WatchDisplayConnection(SDL_Window* window);
// True once the connection was lost.
bool SdlDisplayLost();
// What the program does when the connection is lost: it must end the process (it is called where Xlib would end
// it; a routine that returns, or none, leaves the end to Xlib, with exit status 1).
using DisplayLostRoutine = void (*)();
void SetDisplayLostRoutine(DisplayLostRoutine routine);
