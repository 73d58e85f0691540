#pragma once
// The program's spine: the application object, its platform peer with the one message step, the run loop, the
// registry of window-class names and the master wave volume.
//
// One thread runs everything. ProcessEvent (one message step, then the application's idle work) may be called from
// anywhere at any depth: modal windows and waits are loops on it run by their callers. Nested loops never look at
// the run state; a quit asked for inside one ends the run loop once control is back there.
#include <cstdint>

#include "framework/base/zFileType.h"
#include "framework/base/zList.h"
#include "framework/base/zObject.h"
#include "framework/base/zString.h"
#include "framework/base/zException.h"
#include "framework/ui/WindowCursors.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/WindowMedia.h"
#include "platform/ws/WsTypes.h"

class zApplication;
class zApplicationMenuBar;
class zFile;
class zTimerWindow;

// The platform peer: owns the timer window; its slot 4 is one message step.
class zNativeApplication : public zRootObject {
public:
    explicit zNativeApplication(zApplication* application);   // creates the timer window
    ~zNativeApplication() override;                           // deletes it, forgets the class names

    // Pumps media, tells the timer window when its next tick has work, then takes the next message (waiting
    // until input, a posted message or that tick) and handles it; always true.
    virtual bool MessageLoopStep();

    zApplication* GetApplication() const { return mApplication; }

private:
    zApplication* mApplication;
    zTimerWindow* mTimerWindow = nullptr;
};

// The application is itself the command table that every window passes unhandled commands on to ("quit" is
// registered here).
class zApplication : public zObject, public zCommandTable {
public:
    static constexpr uint8_t kRunStateBuilt = 1;
    static constexpr uint8_t kRunStateRunning = 2;
    static constexpr uint8_t kRunStateQuitting = 3;

    // Becomes gTheApplication and the foundation's quit routine; reads the master wave volume.
    zApplication();
    // Stops every timer, writes the wave volume back, deletes every window, then the application's menu bar and
    // the main menu bar, then the peer.
    ~zApplication() override;

    // ---- virtual operations ----
    // StartUp, then Realize.
    virtual void Start();
    // A given peer is recorded; without one a new zNativeApplication is made, recorded and opened.
    virtual void CreateNativePeer(zNativeApplication* peer);
    // Run state 2, then ProcessEvent until the state changes.
    virtual void Run();
    virtual bool MayQuit() { return true; }
    virtual bool OpenDocument(zFile* file) { return false; }
    // RequestQuit, then whether the run state is 3.
    virtual bool QuitRequested();
    // The one zMainMenuBar (gMainMenuBar) from the main menu reference, unless there is one already. "exNilPtr"
    // when the menu resource cannot be had.
    virtual void CreateMainMenuBar();
    // "quit" on the application's command table, bound to RequestQuit.
    virtual void RegisterQuitCommand();
    // With no active window, enables "quit" in the main menu bar.
    virtual void EnableQuitCommand();
    // After every message step; empty here.
    virtual void Idle() {}
    // The main bar's menus "file" and "appl" for the application's menu bar (the resource has no "appl").
    virtual void BuildMenus();
    // Activates (deactivates) the application's menu bar; the shown flag follows.
    virtual void ShowMenuBar();
    virtual void HideMenuBar();

    // Peer (with the timer window), display check unless the depth is 0, then the menu slots.
    void StartUp();
    // With MayQuit: run state 3.
    void RequestQuit();
    // On gTheApplication: force sets run state 3 at once, else RequestQuit. Nothing without an application.
    static void Quit(bool force);

    uint8_t GetRunState() const { return mRunState; }
    zNativeApplication* GetNativeApplication() const { return mNative; }
    int16_t GetRequiredDepth() const { return mRequiredDepth; }
    void SetRequiredDepth(int16_t depth) { mRequiredDepth = depth; }
    uint8_t GetSavedWaveVolume() const { return mSavedWaveVolume; }
    bool IsMenuBarShown() const { return mMenuBarShown != 0; }
    const zMediaRef& GetMainMenuRef() const { return mMainMenuRef; }
    const zMediaRef& GetApplicationMenuRef() const { return mApplicationMenuRef; }
    zApplicationMenuBar* GetApplicationMenuBar() const { return mApplicationMenuBar; }

private:
    zNativeApplication* mNative = nullptr;
    zApplicationMenuBar* mApplicationMenuBar = nullptr;
    zMediaRef mApplicationMenuRef;
    zMediaRef mMainMenuRef;
    uint8_t mSavedWaveVolume = 0;
    zWindowCursors mCursors;   // the cursors zCursor uses while the application lives
    zWindowMedia mMedia;       // the window side of sound, music and movies while the application lives
    uint8_t mRunState = kRunStateBuilt;
    uint8_t mMenuBarShown = 1;
    int16_t mRequiredDepth = 8;
};

// One message step of the application's peer, then its idle work.
void ProcessEvent();
// One such step when a message is waiting (input, a paint, a due timer, a posted message); when none is, nothing,
// and no wait for one. True when a step was taken. For work that only wants the messages already there handled.
bool ProcessWaitingEvent();

// The edit field that has the keyboard (the edit pane implements it): Enter pressed for it is taken from the
// queue by the message step and reported here instead of being dispatched.
class zEnterKeySink {
public:
    virtual ~zEnterKeySink() = default;
    virtual void SetEnterPressed(bool pressed) = 0;
    // The platform window of the field's control.
    virtual WsHandle EnterKeyWindow() const = 0;
};
extern zEnterKeySink* gFocusedEditPane;

extern zApplication* gTheApplication;
extern int32_t gExitCode;
// The program's instance: a number of our own, kept for whatever loads by instance.
extern uintptr_t gInstanceHandle;
extern uintptr_t gPrevInstanceHandle;
extern uintptr_t& gInstance;
extern zList gRegisteredClassNames;

// The display check the application's start-up runs with its required depth (installed by the shell).
using DisplayCheckHook = void (*)(int16_t depth);
DisplayCheckHook SetDisplayCheckHook(DisplayCheckHook hook);

// Registers a window class unless one of that name was registered through here before. An empty name or a
// refused registration throws "exTrue"; the name is recorded only once registration succeeded.
void RegisterWindowClassOnce(const zString& name, WsProc procedure, uint32_t classStyle,
                             int cursor = 1 /* the arrow */);

// The master wave volume in percent (an in-process gain: the desktop's mixer is never touched).
uint8_t MasterWaveVolume();
int32_t SetMasterWaveVolume(uint8_t percent);
// The raw 16-bit channel value the volume percent maps to, rounded to nearest.
uint16_t WaveVolumeFromPercent(uint32_t percent);
uint8_t PercentFromWaveVolume(uint16_t volume);

// Fatal errors that reach the program entry.
using FatalErrorHook = void (*)(zException exception);
extern FatalErrorHook gFatalErrorHook;
[[noreturn]] void RethrowException(zException exception);
void CallFatalErrorHook(const zException& exception);
