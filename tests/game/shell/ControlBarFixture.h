#pragma once
// The main window over demo scenario 1 (MainWindowTest) with helpers for its control bar and commands: a unit of
// side 0 selected, a button's clicks counted, whether a press was shown (a press holds the clock for 250 ms), a
// command dispatched as the menu does, and the game-window factory's requests noted.
#include <gtest/gtest.h>

#include <vector>

#include "framework/base/Milliseconds.h"
#include "framework/base/zCallback.h"
#include "framework/base/zCommandBinding.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zNativePane.h"
#include "framework/ui/zPaneEvents.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/MoveRange.h"
#include "game/model/ScenarioFlow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/ShellHooks.h"
#include "MainWindowFixture.h"

// Counts the clicks a button's handler receives.
class ClickCounter {
public:
    void Clicked(zPaneByteEvent*) { ++clicks; }
    int clicks = 0;
};

// The kinds the game-window factory was asked for, and the stand-in windows it made (unopened) that still exist.
inline std::vector<int32_t> gRequestedWindowKinds;
class StandInWindow;
inline std::vector<StandInWindow*> gStandInWindows;

class StandInWindow : public zWindow {
public:
    StandInWindow() : zWindow(zRect(0, 0, 20, 20)) { gStandInWindows.push_back(this); }
    ~StandInWindow() override { std::erase(gStandInWindows, this); }
};

class ControlBarTest : public MainWindowTest {
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        ResetBytes();
        gRequestedWindowKinds.clear();
        for (int32_t kind = 0; kind < kGameWindowKinds; ++kind) RegisterGameWindowCreator(kind, CreatorFor(kind));
        SetDeploymentWindowOpener([] { gRequestedWindowKinds.push_back(kDeploymentWindowKind); });
        // The battlefield pane sets the unit buttons through the main window, as the application wires it.
        gBattlefieldClickHooks.updateUnitButtons = [](UnitRecord* unit, uint16_t slot) {
            if (gMainWindow != nullptr) gMainWindow->ControlBar().UpdateUnitButtons(unit, slot);
        };
    }
    void TearDown() override
    {
        for (int32_t kind = 0; kind < kGameWindowKinds; ++kind) RegisterGameWindowCreator(kind, nullptr);
        SetDeploymentWindowOpener(nullptr);
        // Windows closed by the code under test go at the next timer tick.
        StepFor(30);
        while (!gStandInWindows.empty()) delete gStandInWindows.back();
        gBattlefieldClickHooks.updateUnitButtons = nullptr;
        resetShellHooks();
        ResetBytes();
        MainWindowTest::TearDown();
    }
    static void ResetBytes()
    {
        resetRunPhase();
        terrainView = 0;
        moveStopKind = MOVE_NORMAL;
        campaignGame = 0;
        gKeyModifiers = 0;
    }
    static GameWindowCreator CreatorFor(int32_t kind)
    {
        static const GameWindowCreator creators[kGameWindowKinds] = {
            [] { return Note(0); }, nullptr,             [] { return Note(2); }, [] { return Note(3); },
            [] { return Note(4); }, [] { return Note(5); }, [] { return Note(6); }, [] { return Note(7); },
        };
        return creators[kind];
    }
    static zWindow* Note(int32_t kind)
    {
        gRequestedWindowKinds.push_back(kind);
        return new StandInWindow();
    }

    // The first unit of side 0 on the map, fresh and selected; its slot.
    uint16_t SelectFirstUnit()
    {
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            UnitRecord* unit = unitRecordOf(slot, 0);
            if (unit->strength != 0 && unit->x < mapWidth && unit->reserveStrength == 0) {
                unit->hasMoved = 0;
                unit->hasActed = 0;
                battlefieldPane->SelectUnit(slot);
                return slot;
            }
        }
        ADD_FAILURE() << "no unit of side 0";
        return 0;
    }
    // Replaces the button's click handler with a counter.
    void Watch(int32_t button, ClickCounter& counter)
    {
        main->ControlBar().SetButtonClickHandler(button, zCallback(&counter, &ClickCounter::Clicked));
    }
    // Runs `work` and answers whether the clock went on by a press's time meanwhile.
    template <class Work> bool ShowsPress(Work work)
    {
        const uint32_t before = GetMilliseconds();
        work();
        return int32_t(GetMilliseconds() - before) >= int32_t(PushButton::kMinimumPressMs);
    }
    // The command as a menu item sends it.
    void Command(const char* code) { main->Dispatch(zCommandBinding(code, 4, 0), 0); }
    void SetAll(int32_t state)
    {
        for (int32_t i = 0; i < kControlBarButtons; ++i) main->ControlBar().SetButtonState(i, state);
    }
    bool Enabled(int32_t button) const { return main->ControlBar().ButtonState(button) == PushButton::kStateUp; }
};
