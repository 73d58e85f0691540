#pragma once
// A headless window system, the demo data as the disc and a program folder of the test's own, with every piece of
// the shell's and the engine's state that a start of the game application touches reset before and after; the
// test builds or runs the application itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "framework/graphics/zPalette.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zMenuItem.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/shell/Backdrop.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameRecordsInstall.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/support/TempDir.h"

template <class Backend = WsHeadless>
class ShellAppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<Backend>();
        headless = backend.get();
        WsStartup(std::move(backend));
        SetProgramResourcePath(ORRINDEL_DEMO_DIR "/Shared/Program.dat");
        gNextMenuItemId = kFirstMenuItemId;
        for (uint32_t& code : gMenuCommandCodes) code = 0;
        mOldHome = sysProgramFolder();
        sysSetProgramFolder(home.Path());
        SetGameStartOptions({ORRINDEL_DEMO_DIR, ""});
        ResetShellState();
    }
    void TearDown() override
    {
        delete gApplication;
        // The records the application installed end with it, as they do with the program's run.
        uninstallGameRecords();
        resetShellHooks();
        resetEngineSeams();
        InjectAllocationFailure(-1);
        WsShutdown();
        zPalette::ClearSystemPalette();
        for (char letter : {'D', 'E', 'F'}) sysClearDriveFolder(letter);
        sysSetDriveFolder('C', "/");
        SetDiscFolder("");
        SetGameStartOptions({});
        sysSetProgramFolder(mOldHome);
        gPlayerName.Clear();
        gIntroDone = 0;
        gStartupDocumentPending = 0;
        computerMoving = 0;
        gFatalErrorHook = &RethrowException;
    }
    bool InHome(const char* name) const { return std::filesystem::exists(home.File(name)); }

    Backend* headless = nullptr;
    TempDir home;

private:
    static void ResetShellState()
    {
        resetShellHooks();
        resetPlayerRecords();
        resetSoundSettings();
        gErrorReported = 0;
        gStartupDocumentPending = 0;
        gIntroDone = 0;
        InjectAllocationFailure(-1);
        for (int32_t kind = 0; kind < kGameWindowKinds; ++kind) RegisterGameWindowCreator(kind, nullptr);
        SetDeploymentWindowOpener(nullptr);
        computerMoving = 0;
    }

    std::string mOldHome;
};
