#include "framework/ui/ProgramEntry.h"

#include "framework/base/zException.h"
#include "framework/graphics/zPalette.h"
#include "framework/ui/zApplication.h"
#include "platform/ws/WsApi.h"

int32_t RunProgramEntry(uintptr_t instance, uintptr_t previousInstance, StartGameRoutine startGame)
{
    gInstanceHandle = instance;
    gPrevInstanceHandle = previousInstance;
    if (WsIsRunning()) {
        const WsHandle selection = WsFindWindow("ZCLWindow", "Game Selection Options");
        const WsHandle main = WsFindWindow("ZCLWindow", "Orrindel");
        const WsHandle found = selection != 0 ? selection : main;
        if (found != 0) {
            if (WsIsIconic(found)) WsShowWindow(found, WsShow::Restore);
            WsSetForegroundWindow(found);
            return 0;
        }
    }
    // Neither platform family the id names: this system answers 0.
    gPlatformId = 0;
    try {
        zPalette::ClearSystemPalette();
        if (startGame != nullptr) startGame();
    } catch (const zException& exception) {
        CallFatalErrorHook(exception);
    }
    return gExitCode;
}
