#include "framework/ui/ProgramEntry.h"

#include "framework/base/AppHooks.h"
#include "framework/base/zException.h"
#include "framework/base/zSingleInstance.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zMenuItem.h"
#include "framework/base/EndSignals.h"
#include "platform/ws/WsApi.h"

bool BringRunningWindowForward()
{
    if (!WsIsRunning()) return false;
    const WsHandle selection = WsFindWindow("ZCLWindow", "Game Selection Options");
    const WsHandle main = WsFindWindow("ZCLWindow", "Orrindel");
    const WsHandle found = selection != 0 ? selection : main;
    if (found == 0) return false;
    if (WsIsIconic(found)) WsShowWindow(found, WsShow::Restore);
    WsSetForegroundWindow(found);
    return true;
}

namespace {
MessageStepHook sStepHook = nullptr;
EndSignalRoutine sEndRoutine = nullptr;
bool sEndingOnSignal = false;   // the end routine runs
bool sEndedOnSignal = false;    // it has ended the run

// Runs the end routine; true once the run has ended.
bool runEndRoutine(int signal)
{
    if (sEndedOnSignal) return true;
    if (sEndRoutine == nullptr) return false;
    sEndingOnSignal = true;
    bool ended = false;
    try {
        ended = sEndRoutine(signal);
    } catch (...) {
        sEndingOnSignal = false;
        throw;
    }
    sEndingOnSignal = false;
    sEndedOnSignal = ended;
    return ended;
}

void actOnEndSignal()
{
    const int signal = EndSignalNoted();
    if (signal == 0) return;
    // A loop the end routine entered (a question) is not waited for; nor is any loop once the run has ended.
    if (sEndingOnSignal || runEndRoutine(signal)) throw zRunEndedBySignal{signal};
    // Not yet (the computer's turn is being finished): the next step comes at once rather than with the next
    // input or timer, which may be far off or never come.
    if (WsIsRunning()) WsPostMessage(0, WsMsg::Null, 0, 0);
}
}  // namespace

EndSignalRoutine SetEndSignalRoutine(EndSignalRoutine routine)
{
    const EndSignalRoutine previous = sEndRoutine;
    sEndRoutine = routine;
    // Each application ends its own run.
    sEndingOnSignal = sEndedOnSignal = false;
    return previous;
}

int NotedEndSignal() { return EndSignalNoted(); }

bool HasRunEndedOnSignal() { return sEndedOnSignal; }

bool EndRunOnNotedSignal()
{
    const int signal = EndSignalNoted();
    if (signal == 0) return false;
    if (sEndingOnSignal) return sEndedOnSignal;
    return runEndRoutine(signal);
}

MessageStepHook SetMessageStepHook(MessageStepHook hook)
{
    const MessageStepHook previous = sStepHook;
    sStepHook = hook;
    return previous;
}

void AfterMessageStep()
{
    actOnEndSignal();
    if (zSingleInstance::TakeComeForwardRequest() && WsIsRunning()) {
        if (WsBackend* backend = WsGetBackend()) backend->RaiseDisplay();
        BringRunningWindowForward();
    }
    if (sStepHook != nullptr) sStepHook();
}

int32_t RunProgramEntry(uintptr_t instance, uintptr_t previousInstance, StartGameRoutine startGame)
{
    gInstanceHandle = instance;
    gPrevInstanceHandle = previousInstance;
    ForgetRunFailure();
    sEndingOnSignal = sEndedOnSignal = false;
    if (BringRunningWindowForward()) return 0;
    // The platform family whose sound devices need no settling waits (2); the other values make every sound
    // play and stop wait on the main thread.
    gPlatformId = 2;
    // The menus of this run number their items from the start, whatever an earlier run in this process built.
    ResetMenuItemIds();
    try {
        zPalette::ClearSystemPalette();
        if (startGame != nullptr) startGame();
    } catch (const zException& exception) {
        CallFatalErrorHook(exception);
        // A run that ends on a fatal error is a failed run, however its report was closed.
        MarkRunFailed();
    } catch (const zRunEndedBySignal&) {
        // The end routine kept what it could and set the exit code; the start routine let nothing else go.
    }
    // An out-of-memory end or an emergency save quits through the run loop, which answers 0: the mark decides.
    if (HasRunFailed()) gExitCode = 1;
    return gExitCode;
}
