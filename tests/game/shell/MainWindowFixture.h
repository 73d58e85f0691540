#pragma once
// The main window built on a headless screen over demo scenario 1 (side 0 a person, side 1 the computer), with the
// engine's seams recording and the shell's calls that concern the main window passed on to it, as the
// application's shell does.
#include <gtest/gtest.h>

#include "tests/game/mapview/MapViewFixture.h"
#include "tests/support/DemoScenario.h"
#include "tests/game/mapview/BattlefieldSupport.h"

#include <functional>
#include <memory>
#include <string>

#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/SoundEffects.h"

#include "framework/ui/PushButton.h"
#include "framework/ui/zKeyTable.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/GameTables.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgress.h"
#include "game/model/TurnCycle.h"
#include "game/opponent/ComputerTurn.h"
#include "game/opponent/Targets.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/MainWindow.h"
#include "game/windows/DeploymentState.h"
#include "tests/game/windows/DialogAnswers.h"
#include "tests/framework/ui/TestSounds.h"

// The recording shell, with the main window's own calls going to the main window.
class MainWindowShell : public RecordingShell {
public:
    explicit MainWindowShell(SeamLog& log) : RecordingShell(log) {}
    // Run when the computer's turn starts, after the main window has switched to it.
    std::function<void()> onComputerTurn;

    void SetComputerTurnMode(bool on) override
    {
        RecordingShell::SetComputerTurnMode(on);
        if (gMainWindow != nullptr) gMainWindow->TurnFlow().SetComputerTurnMode(on);
        if (on && onComputerTurn) onComputerTurn();
    }
    PendingRequest GetPendingRequest() override
    {
        return gMainWindow ? gMainWindow->TurnFlow().GetPendingRequest() : PendingRequest::kNone;
    }
    void SetPendingRequest(PendingRequest request) override
    {
        if (gMainWindow != nullptr) gMainWindow->TurnFlow().SetPendingRequest(request);
    }
    void EnterBattlefieldReview() override
    {
        RecordingShell::EnterBattlefieldReview();
        if (gMainWindow != nullptr) gMainWindow->TurnFlow().EnterBattlefieldReview();
    }
    int32_t GetViewMode() override { return gMainWindow ? gMainWindow->GetViewMode() : 0; }
};

// Whether the window is still one of the program's windows.
inline bool isListedWindow(const zWindow* window)
{
    zListIterator it(&gWindowList);
    zWindow* w = nullptr;
    while (it.Next(w) != nullptr)
        if (w == window) return true;
    return false;
}

class MainWindowTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        // A scenario of its own: no campaign deployment left waiting by whatever ran before in this process.
        deploymentState = DeploymentState{};
        delete window;
        window = nullptr;
        ASSERT_TRUE(WsSetScreenSize(640, 480));
        gameTableHooks.resetComputerTargets = &clearComputerTargets;
        ASSERT_TRUE(LoadScenario()) << "demo data: " << gFileErrorName.GetText();
        UseDemoTileArt();
        setShellSeam(&shell);
        // The buttons' press and release sounds.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Data/Sounds.dat"));
        buttonSounds.Install(std::move(soundFile));
        answers = std::make_unique<DialogAnswers>(headless);
        main = CreateMainWindow();
        aboutWindow = gPagedAboutWindow;
        UseArtPalette(main);
        main->Show();
        if (battlefieldPane != nullptr) battlefieldPane->SetMapLoaded();
        StepFor(20);
    }
    void TearDown() override
    {
        // Closed dialogs go at the next timer tick.
        StepFor(30);
        const zWindow* madeMap = gStrategicMapWindow;
        delete main;
        main = nullptr;
        // The main window takes the strategic map window it made with it.
        EXPECT_EQ(gStrategicMapWindow, nullptr);
        EXPECT_FALSE(isListedWindow(madeMap)) << "the strategic map window outlived the main window";
        // The about window outlives the main window; it goes before the fixture's sweep of every window.
        delete aboutWindow;
        EXPECT_EQ(answers->Unanswered(), 0u) << "a scripted answer found no dialog";
        answers.reset();
        buttonSounds.Remove();
        setShellSeam(&seams.shell);
        gameTableHooks.resetComputerTargets = nullptr;
        computerMoving = 0;
        finishQuickly = 0;
        targetCount = 0;
        gMapRedrawDeferred = 0;
        resetComputerOpponent();
        resetMapSelectionFlags();
        MapViewTest::TearDown();
    }

    static bool LoadScenario() { return loadPlayScenario(); }

    // Every button's state.
    std::vector<int32_t> States() const
    {
        std::vector<int32_t> states;
        for (int32_t i = 0; i < MainWindow::kButtonCount; ++i) states.push_back(main->ControlBar().ButtonState(i));
        return states;
    }
    // A mix of states: latched, enabled and disabled buttons.
    void MixStates()
    {
        for (int32_t i = 0; i < MainWindow::kButtonCount; ++i)
            main->ControlBar().SetButtonState(i, i % 3 == 0 ? PushButton::kStateLatched : i % 3 == 1 ? PushButton::kStateUp : 0);
    }

    MainWindowShell shell{seams.log};
    std::unique_ptr<DialogAnswers> answers;
    MainWindow* main = nullptr;
    zWindow* aboutWindow = nullptr;

private:
    TestSounds buttonSounds;
};
