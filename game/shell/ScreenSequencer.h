#pragma once
// The screen sequencer: runs a list of presentation screens, one after the other, in one borderless host window
// over the whole display. Each screen is made by its code, shown, waited for (the message loop keeps turning)
// until something ends its wait (EndScreenWait: its timer, a press on it, characters 3 or 13 on the host, or its
// own logic), then replaced by the next. At the end of the list the host closes and the display goes back to the
// main window and the backdrop. One sequence at a time.
//
// Screen codes: 1 scenario map, 2 turn screen, 3 campaign map, 4 briefing, 5 loading animation, 6 title, 8 movie,
// 9 result; 7 is no screen; a list ends with 0. Every code has a factory, installed by the sequencer. A code among
// 2, 3, 4 and 8 whose factory was taken away (SetScreenFactory with null) is passed over; any other code without
// one raises "exNilPtr".
#include <cstdint>

#include "framework/base/zColor.h"

class SequenceHostWindow;
class zPalette;
class zTimedPane;
class zWindow;

enum : int32_t {
    kScreenListEnd = 0,
    kScreenScenarioMap = 1,
    kScreenTurn = 2,
    kScreenCampaignMap = 3,
    kScreenBriefing = 4,
    kScreenLoading = 5,
    kScreenTitle = 6,
    kScreenMovie = 8,
    kScreenResult = 9,
};

// The caller's list; it must stay alive until RunScreenSequence returns.
extern const int32_t* gScreenCodes;
// Index of the current code; -1 before the first screen.
extern int16_t gScreenIndex;
// The screen shown now, or null; the sequencer's own (it deletes the screen it leaves).
extern zTimedPane* gCurrentScreen;
// The host window of the running sequence, or null.
extern SequenceHostWindow* gSequenceHost;
// Message steps per turn of the wait loop: 1, or 3 for the movie screen (two timer ticks after every message).
extern int16_t gScreenWaitTicks;

// Makes the screen of a code (with its default constructor).
using ScreenFactory = zTimedPane* (*)();
// Installs the factory of a code (null: none); answers the one before.
ScreenFactory SetScreenFactory(int32_t code, ScreenFactory factory);

// Opens the host window and shows the first screen. A failure (the host or a screen cannot be made, a screen's
// art is missing) closes the host again and passes on.
void StartScreenSequence(const int32_t* codes);
// The same for a list of byte codes (the engine's): the list is copied (up to 31 codes and its 0; a longer list is
// cut there) and needs not stay alive.
void StartScreenSequenceFromBytes(const uint8_t* codes);
// Takes the current screen away and shows the next one of the list (none at the end: the host stays open).
void AdvanceScreenSequence();
// Returns when the current screen has ended (at once without a sequence).
void WaitForScreen();
// Runs the rest of the list to its end and closes the host window; an exception out of a wait closes it too. A
// screen ended as the run quits (the game closed there) is the last: the rest of the list is not shown.
void RunScreenSequence();
// Takes the screen and the host away after a failure; the sequence is over.
void AbandonScreenSequence();
// The current screen's finish operation (its result), or 0 without a screen.
int32_t FinishCurrentScreen();
// Gives the host a fore colour and a palette, makes it the active window and redraws it whole.
void SetHostAppearance(const zColor& color, zPalette* palette);
// Removes every queued keyboard and mouse message.
void FlushInputEvents();

// The main window (hidden while the fixed sequences run, and above which the backdrop stays); null until the
// main window exists. Installs the routine that answers it; answers the one before.
using SequenceMainWindowRoutine = zWindow* (*)();
SequenceMainWindowRoutine SetSequenceMainWindowRoutine(SequenceMainWindowRoutine routine);
zWindow* SequenceMainWindow();

// Whether a movie of this number is there to be shown (and chosen for the movie screen). Without a routine
// installed there are no movies.
using SelectMovieRoutine = bool (*)(int32_t number);
SelectMovieRoutine SetSelectMovieRoutine(SelectMovieRoutine routine);
bool SelectSequenceMovie(int32_t number);
