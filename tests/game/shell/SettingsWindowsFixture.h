#pragma once
// The preferences and settings windows on the headless window system with the demo art: the game's tables, the
// sound state, the logging switch and the hooks they read, all reset around each test; input is given through the
// window system (clicks on a button's middle, keys) at a person's pace while the window's own loop runs.
#include <gtest/gtest.h>

#include <functional>

#include "framework/ui/PushButton.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "tests/game/windows/DialogFixture.h"

// An e-mail game in one of its states, as the records answer.
class EmailStateRecords : public RecordsSeam {
public:
    bool recording = false;
    bool EMailIsRecording() override { return recording; }
};

class SettingsWindowsTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        ResetAll();
    }
    void TearDown() override
    {
        DialogTest::TearDown();
        ResetAll();
    }
    static void ResetAll()
    {
        resetGameState();
        resetSideTables();
        resetEngineSeams();
        resetShellHooks();
        resetSoundSettings();
        setHistoryLogging(true);
        setMusicEnabled(true);
        PreferencesWindow::ResetRememberedDials();
    }

    // A press and release on the middle of the button, `afterMs` from now.
    void ClickOn(PushButton* button, uint32_t afterMs = 40)
    {
        ASSERT_NE(button, nullptr);
        const zRect r = ScreenRectOf(button);
        headless->MoveMouse((r.mLeft + r.mRight) / 2, (r.mTop + r.mBottom) / 2, afterMs);
        headless->Press(0, afterMs + 20);
        headless->Release(0, afterMs + 100);
    }
    void PressKey(uint8_t key, uint32_t afterMs = 40)
    {
        headless->KeyDown(key, afterMs);
        headless->KeyUp(key, afterMs + 60);
    }
};
