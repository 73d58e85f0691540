/*
 * Starts, runs and shuts down the application, and keeps the window-class registry and the master
 * volume. Start builds the peer and the menus; Run then repeats ProcessEvent, which has the peer
 * handle one message and afterwards calls AfterMessageStep and Idle. Quitting only changes the run
 * state, which Run tests between steps. The free functions reach the application through
 * gTheApplication, which the constructor sets and the destructor clears.
 */
#include "framework/ui/zApplication.h"

#include <new>

#include "framework/base/AppHooks.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/graphics/zDibScratch.h"
#include "framework/graphics/zRLEImage.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/zApplicationMenuBar.h"
#include "framework/ui/zMainMenuBar.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/zWindow.h"
#include "platform/media/AudioMixer.h"
#include "platform/media/MediaSystem.h"
#include "platform/ws/WsApi.h"

zApplication* gTheApplication = nullptr;
int32_t gExitCode = 0;
uintptr_t gInstanceHandle = 0;
uintptr_t gPrevInstanceHandle = 0;
// A second name for the same variable: a write through either is seen through both.
uintptr_t& gInstance = gInstanceHandle;
zList gRegisteredClassNames;
zEnterKeySink* gFocusedEditPane = nullptr;
FatalErrorHook gFatalErrorHook = &RethrowException;

namespace {

DisplayCheckHook sDisplayCheck = nullptr;
// The master wave volume: left channel in the low word, right in the high word (full volume until set).
uint32_t sWaveVolume = 0xFFFFFFFFu;

void ApplicationQuit(bool atOnce)
{
    zApplication::Quit(atOnce);
}

// The list owns the copies RegisterWindowClassOnce appended. Only this record is emptied; the
// classes are not unregistered here, which is why that function also asks the window system.
void ForgetClassNames()
{
    zString* name = nullptr;
    while (gRegisteredClassNames.PopFirst(name)) delete name;
}

}  // namespace

DisplayCheckHook SetDisplayCheckHook(DisplayCheckHook hook)
{
    DisplayCheckHook previous = sDisplayCheck;
    sDisplayCheck = hook;
    return previous;
}

// ---------------------------------------------------------------------------------------------------
zNativeApplication::zNativeApplication(zApplication* application) : mApplication(application)
{
    mTimerWindow = new (std::nothrow) zTimerWindow();
    if (mTimerWindow == nullptr) ThrowException(exNilPtr);
    try {
        TimerWindowCreate(mTimerWindow);
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the timer window
        // is deleted here.
        delete mTimerWindow;
        mTimerWindow = nullptr;
        throw;
    }
}

zNativeApplication::~zNativeApplication()
{
    delete mTimerWindow;
    mTimerWindow = nullptr;
    ForgetClassNames();
}

namespace {

// Enter meant for the focused edit field: addressed to its control, or to a window of the same top-level window.
// A field whose control is gone takes no Enter: the key then goes its ordinary way.
bool IsEnterForEditField(const WsMessage& message)
{
    if (gFocusedEditPane == nullptr) return false;
    if (message.message != WsMsg::KeyDown || message.wParam != 13) return false;
    const WsHandle control = gFocusedEditPane->EnterKeyWindow();
    if (control == 0) return false;
    if (message.window == control) return true;
    const WsHandle top = WsGetTopLevel(control);
    // The test for 0 keeps two windows without a top-level window from counting as a match.
    return top != 0 && WsGetTopLevel(message.window) == top;
}

}  // namespace

bool zNativeApplication::MessageLoopStep()
{
    MediaPump();
    // Whatever the last message started (a timer, a sound, edge scrolling) decides how long the wait may be.
    TimerWindowSchedule();
    WsMessage message;
    if (!WsGetMessage(message)) {
        // The run state is not touched here; only RequestQuit and a forced Quit set it to
        // quitting.
        gExitCode = static_cast<int32_t>(message.wParam);
        return true;
    }
    if (IsEnterForEditField(message)) {
        // The key is neither translated nor dispatched; the field learns of it through this call
        // alone.
        gFocusedEditPane->SetEnterPressed(true);
        return true;
    }
    WsTranslateMessage(message);
    WsDispatchMessage(message);
    return true;
}

// ---------------------------------------------------------------------------------------------------
zApplication::zApplication() : mApplicationMenuRef(), mMainMenuRef("MainMenu", 128)
{
    gTheApplication = this;
    SetApplicationQuitHook(&ApplicationQuit);
    mSavedWaveVolume = MasterWaveVolume();
    SetCursorSystem(&mCursors);
}

// The member mMedia installs its hooks before the constructor's body and takes them back after
// this body, so they are still in place while the windows are deleted.
zApplication::~zApplication()
{
    zTimer* timer = nullptr;
    // Each stop unlinks the head (and may delete a self-deleting timer).
    while (gTimerList.First(timer) != nullptr) timer->Stop();
    SetMasterWaveVolume(mSavedWaveVolume);
    zWindow::DeleteAllWindows();
    // The pictures' scratch bitmaps are made on the window system this application ran on: the next application
    // (a later run in the same process) makes its own.
    if (gRLEScratch != nullptr) gRLEScratch->Drop();
    delete mApplicationMenuBar;
    mApplicationMenuBar = nullptr;
    delete gMainMenuBar;
    gMainMenuBar = nullptr;
    if (mNative != nullptr) {
        SetNativePeer(nullptr);
        mNative = nullptr;
    }
    // If another application has taken over the global since, its pointer and quit hook are left
    // alone.
    if (gTheApplication == this) {
        // Cleared so that nothing reaches a deleted application (a later one installs itself again).
        gTheApplication = nullptr;
        SetApplicationQuitHook(nullptr);
    }
    if (&GetCursorSystem() == &mCursors)
        SetCursorSystem(nullptr);
}

void zApplication::Start()
{
    StartUp();
    Realize();
}

void zApplication::CreateNativePeer(zNativeApplication* peer)
{
    if (peer != nullptr) {
        mNative = peer;
        SetNativePeer(peer);
        return;
    }
    zNativeApplication* made = new (std::nothrow) zNativeApplication(this);
    if (made == nullptr) ThrowException(exNilPtr);
    mNative = made;
    SetNativePeer(made);
    made->Open();
}

// The order matters: BuildMenus takes menus from the main bar and does nothing without the
// application's bar, so both are made before it.
void zApplication::StartUp()
{
    CreateNativePeer(nullptr);
    if (mRequiredDepth != 0 && sDisplayCheck != nullptr) sDisplayCheck(mRequiredDepth);
    CreateMainMenuBar();
    zApplicationMenuBar* bar = new (std::nothrow) zApplicationMenuBar(this);
    if (bar == nullptr) ThrowException(exNilPtr);
    // Stored before Load, so that the destructor still deletes the bar if Load throws.
    mApplicationMenuBar = bar;
    bar->Load(mApplicationMenuRef, false);
    RegisterQuitCommand();
    BuildMenus();
    ShowMenuBar();
}

void zApplication::CreateMainMenuBar()
{
    if (gMainMenuBar != nullptr) return;
    zMainMenuBar* bar = new (std::nothrow) zMainMenuBar();
    if (bar == nullptr) ThrowException(exNilPtr);
    // Unlike the application's bar, this one reaches its global only after loading: a failed load
    // leaves gMainMenuBar null and a later call tries again.
    try {
        bar->Load(mMainMenuRef, false);
    } catch (...) {
        delete bar;
        throw;
    }
    gMainMenuBar = bar;
}

void zApplication::RegisterQuitCommand()
{
    Register(zCommandBinding("quit"), this, &zApplication::RequestQuit);
}

void zApplication::EnableQuitCommand()
{
    if (zWindow::ActiveWindow() == nullptr && gMainMenuBar != nullptr) gMainMenuBar->SetItemEnabled(MenuCode("quit"), true);
}

void zApplication::BuildMenus()
{
    if (mApplicationMenuBar == nullptr) return;
    mApplicationMenuBar->AddMenuFromMain("file");
    mApplicationMenuBar->AddMenuFromMain("appl");
}

void zApplication::ShowMenuBar()
{
    if (mApplicationMenuBar != nullptr) mApplicationMenuBar->Activate();
    mMenuBarShown = 1;
}

void zApplication::HideMenuBar()
{
    if (mApplicationMenuBar != nullptr) mApplicationMenuBar->Deactivate();
    mMenuBarShown = 0;
}

void zApplication::Run()
{
    // Set on entry, so an earlier quitting state is replaced and Run can be entered again. A quit
    // during a step lets that step finish, Idle included.
    mRunState = kRunStateRunning;
    while (mRunState == kRunStateRunning) ProcessEvent();
}

bool zApplication::QuitRequested()
{
    RequestQuit();
    // Also true when the state was already quitting, even if MayQuit refuses this time.
    return mRunState == kRunStateQuitting;
}

void zApplication::RequestQuit()
{
    if (MayQuit()) mRunState = kRunStateQuitting;
}

void zApplication::Quit(bool force)
{
    if (gTheApplication == nullptr) return;
    if (force) {
        gTheApplication->mRunState = kRunStateQuitting;
    } else {
        gTheApplication->RequestQuit();
    }
}

void ProcessEvent()
{
    if (gTheApplication == nullptr) return;
    zNativeApplication* native = gTheApplication->GetNativeApplication();
    if (native != nullptr) native->MessageLoopStep();
    AfterMessageStep();
    // Tested again because handling the message may have deleted the application.
    if (gTheApplication != nullptr) gTheApplication->Idle();
}

bool ProcessWaitingEvent()
{
    if (gTheApplication == nullptr) return false;
    // Brings the timer window up to date before the queue is looked at.
    TimerWindowSchedule();
    WsMessage message;
    // The peeked message is not handled here: ProcessEvent fetches it from the queue itself.
    if (!WsPeekMessage(message, 0, 0, 0, false)) return false;
    ProcessEvent();
    return true;
}

// ---------------------------------------------------------------------------------------------------
void RegisterWindowClassOnce(const zString& name, WsProc procedure, uint32_t classStyle, int cursor)
{
    if (name.IsEmpty()) ThrowException(exTrue);
    zListIterator it(&gRegisteredClassNames);
    zString* known = nullptr;
    while (it.Next(known) != nullptr) {
        // The first registration of a name wins: a later call's procedure, style and cursor are
        // ignored.
        if (known->Equals(name)) return;
    }
    WsClassInfo info;
    info.name = name.GetText();
    info.procedure = procedure;
    info.style = classStyle;
    info.cursor = cursor;
    // A class the window system still knows from an earlier application is taken as it is.
    if (!WsIsClassRegistered(info.name) && !WsRegisterClass(info)) ThrowException(exTrue);
    // If this copy fails, the class is registered but not recorded; the next call finds it in the
    // window system and only records it.
    zString* copy = new (std::nothrow) zString(name);
    if (copy == nullptr) ThrowException(exNilPtr);
    gRegisteredClassNames.Append(copy);
}

// ---------------------------------------------------------------------------------------------------
uint16_t WaveVolumeFromPercent(uint32_t percent)
{
    // The product fits 32 bits up to percent 65537. For 33 it is 2162655, giving 21626 with
    // remainder 55, rounded up to 21627. For 50 the remainder is exactly half, which stays down at
    // 32767. Above 100 the result is held at 65535.
    const uint32_t product = percent * 65535u;
    uint32_t v = product / 100u;
    if (2u * (product % 100u) > 100u) ++v;
    return static_cast<uint16_t>(v > 65535u ? 65535u : v);
}

uint8_t PercentFromWaveVolume(uint16_t volume)
{
    // Undoes the conversion above: 32767 gives 49 with remainder 65485, rounded up to 50. The
    // whole percentages from 0 to 100 survive the round trip, so the destructor can restore the
    // volume from a percentage.
    const uint32_t product = uint32_t(volume) * 100u;
    uint32_t p = product / 65535u;
    if (2u * (product % 65535u) > 65535u) ++p;
    return static_cast<uint8_t>(p);
}

uint8_t MasterWaveVolume()
{
    // Reading the left channel is enough, since SetMasterWaveVolume gives both the same value.
    return PercentFromWaveVolume(static_cast<uint16_t>(sWaveVolume & 0xFFFF));
}

int32_t SetMasterWaveVolume(uint8_t percent)
{
    const uint16_t v = WaveVolumeFromPercent(percent);
    // Percent 50 gives 0x7FFF in each half. The mixer gets the same value as a gain from 0 to 1.
    sWaveVolume = uint32_t(v) | (uint32_t(v) << 16);
    MediaSystem::Get().Mixer().SetMasterGain(static_cast<float>(v) / 65535.0f);
    return 0;
}

// ---------------------------------------------------------------------------------------------------
void RethrowException(zException exception)
{
    throw exception;
}

void CallFatalErrorHook(const zException& exception)
{
    // With the default hook this call does not return but throws a copy of the exception; with a
    // null hook it does nothing.
    if (gFatalErrorHook != nullptr) gFatalErrorHook(exception);
}
