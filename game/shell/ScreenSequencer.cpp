/*
 * Plays a list of screen codes ending in 0, one screen at a time, inside a single host window.
 * StartScreenSequence makes the host and shows the first screen; RunScreenSequence then alternates
 * WaitForScreen and AdvanceScreenSequence until the 0 is reached, and closes the host. The
 * position, list, screen and host live in globals shared by these functions. An exception while a
 * screen is being shown or waited for goes through AbandonScreenSequence, which clears that state
 * before the exception travels on.
 */
#include "game/shell/ScreenSequencer.h"

#include <iterator>
#include <memory>
#include <utility>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/Displays.h"
#include "framework/ui/ScreenHostServices.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zTimer.h"
#include "game/shell/Backdrop.h"
#include "game/shell/BriefingScreen.h"
#include "game/shell/CampaignMapScreen.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/ResultScreen.h"
#include "game/shell/ScenarioMapScreen.h"
#include "game/shell/SequenceHostWindow.h"
#include "game/shell/TitleScreen.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/TurnPane.h"
#include "game/windows/zTimedPane.h"

const int32_t* gScreenCodes = nullptr;
// -1 stands before the first code, because ShowNextScreen steps forward before it reads.
int16_t gScreenIndex = -1;
zTimedPane* gCurrentScreen = nullptr;
SequenceHostWindow* gSequenceHost = nullptr;
int16_t gScreenWaitTicks = 1;

namespace {

constexpr int32_t kHighestCode = 9;

template <class Screen> zTimedPane* Make()
{
    return MakeOrThrow<Screen>();
}

// Indexed by screen code; SetScreenFactory can replace or remove an entry while the program runs.
ScreenFactory sFactories[kHighestCode + 1] = {
    nullptr,                   // 0 ends the list
    &Make<ScenarioMapScreen>,  // 1
    &Make<TurnPane>,           // 2
    &Make<CampaignMapScreen>,  // 3
    &Make<BriefingScreen>,     // 4
    &Make<LoadingScreen>,      // 5
    &Make<TitleScreen>,        // 6
    nullptr,                   // 7 no screen
    &Make<MovieScreen>,        // 8
    &Make<ResultScreen>,       // 9
};

SequenceMainWindowRoutine sMainWindow = nullptr;
SelectMovieRoutine sSelectMovie = nullptr;

// Codes of screens a sequence may do without (their factory taken away).
bool MayBeMissing(int32_t code)
{
    // A listed code without a factory is skipped by ShowNextScreen; any other code without one
    // ends in exNilPtr.
    return code == kScreenTurn || code == kScreenCampaignMap || code == kScreenBriefing || code == kScreenMovie;
}

// The list has been run to its 0. A campaign map repeated as the first code leaves the index at -1, before the
// list: that is not its end.
bool AtListEnd()
{
    return gScreenIndex >= 0 && gScreenCodes[gScreenIndex] == kScreenListEnd;
}

ScreenFactory FactoryOf(int32_t code)
{
    return code > 0 && code <= kHighestCode && code != 7 ? sFactories[code] : nullptr;
}

// The game was closed at a screen (the window's close box): the screens after it do not come.
bool RunQuitting()
{
    return gTheApplication != nullptr && gTheApplication->GetRunState() == zApplication::kRunStateQuitting;
}

bool AltHeld()
{
    uint8_t modifiers = 0, character = 0;
    ReadKeyboardModifiers(modifiers, character);
    return (modifiers & 4) != 0;
}

// The current screen is the sequencer's own: taken out of gCurrentScreen, then deleted.
void DeleteCurrentScreen()
{
    // The global is emptied before the screen is destroyed, so nothing that runs during the
    // destructor finds the dying screen through it.
    const std::unique_ptr<zTimedPane> screen(std::exchange(gCurrentScreen, nullptr));
}

// Works from any stage of a sequence, even with no screen or host left, since each of them is
// tested first. Clearing gScreenWaitFlag also ends a WaitForScreen loop that is still running.
void AbandonSequenceState()
{
    // The host lets go of the screen's palette before the screen (which owns it) goes.
    if (gSequenceHost != nullptr) gSequenceHost->SetPalette(nullptr);
    DeleteCurrentScreen();
    if (gSequenceHost != nullptr) {
        SequenceHostWindow* host = gSequenceHost;
        gSequenceHost = nullptr;
        SetSequenceHost(nullptr);
        host->Close();
    }
    gScreenCodes = nullptr;
    gScreenIndex = -1;
    gScreenWaitFlag = 0;
    SetBackdropRestacking(true);
    SetBackdropTiling(true);
}

// The order is fixed: the old screen is hidden, the host drops its palette, the old screen is
// deleted, and only then is the next one made, placed and shown. At the list's 0 it stops after
// the deletion, leaving the host up without a screen.
void ShowNextScreen()
{
    SequenceHostWindow* host = gSequenceHost;
    if (zTimedPane* old = gCurrentScreen) {
        const int32_t mode = old->CloseMode();
        // Modes 0 and 2 hide the old screen with Hide, mode 1 with HideScreen, and the host then
        // paints over its frame; any other mode leaves the picture standing.
        if (mode == 0 || mode == 2 || mode == 1) {
            if (mode == 1) old->HideScreen();
            else old->Hide();
            host->FillRect(old->FrameRect());
        }
    }
    // The null palette must reach the host before the old screen, which owns the palette in use,
    // is deleted below.
    SetHostAppearance(kBlack, nullptr);
    gScreenWaitTicks = 1;
    if (zTimedPane* old = gCurrentScreen) {
        old->ReleaseResources();
        DeleteCurrentScreen();
    }

    int32_t code = kScreenListEnd;
    ScreenFactory factory = nullptr;
    // With the list 4, 5, 0 and no briefing factory, the index passes 0 and stops at 1, the
    // loading screen. The loop also stops at a code that may not be missing, so that the check
    // below can raise the exception.
    for (;;) {
        ++gScreenIndex;
        code = gScreenCodes[gScreenIndex];
        factory = FactoryOf(code);
        if (code == kScreenListEnd || factory != nullptr || !MayBeMissing(code)) break;
    }
    zTimedPane* screen = factory != nullptr ? factory() : nullptr;
    // Stepping back makes the next advance read the same code again, so the map repeats for as
    // long as Alt is held when it is made. As the first code this takes the index from 0 to -1.
    if (code == kScreenCampaignMap && AltHeld()) --gScreenIndex;
    if (code == kScreenMovie) gScreenWaitTicks = 3;
    if (code == kScreenListEnd) return;
    if (screen == nullptr) ThrowException(exNilPtr);
    gCurrentScreen = screen;

    // The visible screen inside the host: the display at (kMargin, kMargin), offset by its distance from the main
    // display's corner.
    zRect display, main;
    // With the main display's corner at (0, 0) and this display's at (1024, 0), the area starts at
    // kMargin + 1024 across and kMargin down.
    GetDisplayRect(display, GetDisplayCount());
    GetMainDisplayRect(main);
    zRect area = display;
    area.MoveTo(SequenceHostWindow::kMargin, SequenceHostWindow::kMargin);
    area.Offset(display.mLeft - main.mLeft, display.mTop - main.mTop);
    zRect frame = screen->FrameRect();
    // Centred only when smaller both ways: a screen 800 wide on a display 800 wide goes to the
    // area's top left corner, even if it is less high.
    if (frame.Width() < area.Width() && frame.Height() < area.Height()) frame.CenterOn(area);
    else frame.MoveTo(area.mLeft, area.mTop);
    screen->SetFrame(frame);

    SetHostAppearance(screen->GetForeColor(), screen->ScreenPalette());
    // The host is still hidden only for the first screen. Tiling then stays off between screens
    // until the sequence is finished or abandoned.
    if (!host->IsVisible()) {
        SetBackdropTiling(false);
        host->Show();
    }
    // Clicks and keys queued during the change are dropped, so one meant for the old screen does
    // not dismiss the new one.
    FlushInputEvents();
    if (screen->OpenMode() == 0) screen->Show();
    else if (screen->OpenMode() == 1) screen->ShowScreen();
    screen->ValidateRect(kEmptyRect);
    host->ValidateRect(kEmptyRect);
}

}  // namespace

// Null is returned both for a refused code and for an entry that was empty, so the answer does not
// tell the two apart.
ScreenFactory SetScreenFactory(int32_t code, ScreenFactory factory)
{
    if (code <= 0 || code > kHighestCode || code == 7) return nullptr;
    const ScreenFactory previous = sFactories[code];
    sFactories[code] = factory;
    return previous;
}

// Only the pointer is kept, so the list must stay alive and unchanged until the sequence is over.
void StartScreenSequence(const int32_t* codes)
{
    gScreenCodes = codes;
    gSequenceHost = MakeOrThrow<SequenceHostWindow>();
    SetSequenceHost(gSequenceHost);
    gScreenIndex = -1;
    gCurrentScreen = nullptr;
    AdvanceScreenSequence();
}

void StartScreenSequenceFromBytes(const uint8_t* codes)
{
    // Static because the sequence keeps pointing at it after this function returns; the next call
    // overwrites it. It holds up to 31 codes and the closing 0, longer lists are cut there, and a
    // null list gives an empty sequence.
    static int32_t copy[32];
    size_t n = 0;
    for (; codes != nullptr && n + 1 < std::size(copy) && codes[n] != kScreenListEnd; ++n) copy[n] = codes[n];
    copy[n] = kScreenListEnd;
    StartScreenSequence(copy);
}

void AdvanceScreenSequence()
{
    if (gSequenceHost == nullptr || gScreenCodes == nullptr) return;
    try {
        ShowNextScreen();
    } catch (...) {
        AbandonScreenSequence();
        throw;
    }
}

// Returns when something called from the loop clears gScreenWaitFlag. With gScreenWaitTicks at 1
// every round processes an event; at 3, as for movies, one event round is followed by two rounds
// that only run the timers.
void WaitForScreen()
{
    if (gSequenceHost == nullptr) return;
    gScreenWaitFlag = 1;
    int16_t n = 0;
    while (gScreenWaitFlag) {
        if (n <= 0) {
            ProcessEvent();
            n = gScreenWaitTicks;
        } else {
            TimerTick();
        }
        --n;
    }
}

void RunScreenSequence()
{
    if (gSequenceHost == nullptr || gScreenCodes == nullptr) return;
    try {
        // The host is tested again each round because the sequence can be abandoned from inside
        // the wait, which also sets the list pointer to null that AtListEnd reads.
        while (gSequenceHost != nullptr && !AtListEnd()) {
            WaitForScreen();
            // Checked between the wait and the advance, so that closing the game at one screen
            // does not bring up the next.
            if (RunQuitting()) break;
            AdvanceScreenSequence();
        }
    } catch (...) {
        // A wait left by an exception (the run ending on a signal, a failure): the screen and the host go with it,
        // and nothing keeps pointing at the caller's list.
        AbandonScreenSequence();
        throw;
    }
    // An abandoned sequence has already closed its host and restored the backdrop.
    if (gSequenceHost == nullptr) return;
    RaiseBackdrop(SequenceMainWindow());
    SequenceHostWindow* host = gSequenceHost;
    // The globals let go of the host before Close, so code reached from there no longer finds it
    // as the current one.
    gSequenceHost = nullptr;
    SetSequenceHost(nullptr);
    host->Close();
    gScreenCodes = nullptr;
    SetBackdropRestacking(true);
    SetBackdropTiling(true);
    FlushInputEvents();
}

void AbandonScreenSequence()
{
    AbandonSequenceState();
}

int32_t FinishCurrentScreen()
{
    return gCurrentScreen != nullptr ? gCurrentScreen->Finish() : 0;
}

// Does nothing without a host. The colour is set only when it differs, but the palette, activation
// and redraw happen at each call. The host does not own the palette, so whoever deletes it must
// first pass null here.
void SetHostAppearance(const zColor& color, zPalette* palette)
{
    SequenceHostWindow* host = gSequenceHost;
    if (host == nullptr) return;
    if (!host->GetForeColor().IsEqual(color)) host->SetForeColor(color);
    host->SetPalette(palette);
    ActivateNativeWindow(host->Handle());
    host->Redraw(kEmptyRect);
}

void FlushInputEvents()
{
    DiscardQueuedInput();
}

SequenceMainWindowRoutine SetSequenceMainWindowRoutine(SequenceMainWindowRoutine routine)
{
    const SequenceMainWindowRoutine previous = sMainWindow;
    sMainWindow = routine;
    return previous;
}

zWindow* SequenceMainWindow()
{
    return sMainWindow != nullptr ? sMainWindow() : nullptr;
}

SelectMovieRoutine SetSelectMovieRoutine(SelectMovieRoutine routine)
{
    const SelectMovieRoutine previous = sSelectMovie;
    sSelectMovie = routine;
    return previous;
}

// Without an installed routine the answer is false, the same as when the routine itself refuses
// the number.
bool SelectSequenceMovie(int32_t number)
{
    return sSelectMovie != nullptr && sSelectMovie(number);
}
