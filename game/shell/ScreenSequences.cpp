/*
 * Runs fixed lists of screens and handles what surrounds them. Each sequence hides the main
 * window, blocks in RunList until the last screen has ended, and only then touches music, layout
 * or battlefield. The turn sequence and the briefing also hold a guard object, whose flag tells
 * callers that a game waits behind the screens, and they show the main window again. The scenario
 * start sets no such flag.
 */
#include "game/shell/ScreenSequences.h"

#include "framework/base/zString.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/ui/WaitMessageWindow.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zWindow.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/shell/ScreenSequencer.h"
#include "game/windows/ScreenWait.h"

namespace {

BattlefieldRedrawRoutine sRedrawBattlefield = nullptr;
bool sBattlefieldBehindScreens = false;

void HideMainWindow()
{
    if (zWindow* main = SequenceMainWindow()) main->Hide();
}

// The main window hidden for screens in the middle of play, for as long as the object lives.
class BattlefieldBehindScreens {
public:
    // Visibility is read before hiding, since afterwards it would be false. An object made while
    // another lives finds the window already hidden, so it carries the outer object's true over
    // through mBefore.
    BattlefieldBehindScreens() : mBefore(sBattlefieldBehindScreens)
    {
        zWindow* main = SequenceMainWindow();
        sBattlefieldBehindScreens = mBefore || (main != nullptr && main->IsVisible());
        HideMainWindow();
    }
    ~BattlefieldBehindScreens() { sBattlefieldBehindScreens = mBefore; }
    BattlefieldBehindScreens(const BattlefieldBehindScreens&) = delete;
    BattlefieldBehindScreens& operator=(const BattlefieldBehindScreens&) = delete;

private:
    bool mBefore;
};

// The battlefield back after screens in the middle of play, unless the game was closed there on the way out.
void ShowMainWindow()
{
    if (gTheApplication != nullptr && gTheApplication->GetRunState() == zApplication::kRunStateQuitting) return;
    if (zWindow* main = SequenceMainWindow()) main->Show();
}

void RunList(const int32_t* codes)
{
    StartScreenSequence(codes);
    RunScreenSequence();
}

}  // namespace

BattlefieldRedrawRoutine SetBattlefieldRedrawRoutine(BattlefieldRedrawRoutine routine)
{
    const BattlefieldRedrawRoutine previous = sRedrawBattlefield;
    sRedrawBattlefield = routine;
    return previous;
}

void PlayScenarioStartSequence()
{
    HideMainWindow();
    // Set before the list runs, because RunList returns only after the turn screen has ended.
    scenarioStartPending = 1;
    // Room for the longest list, four screens and the end code. A campaign scenario without a
    // movie gives 4, 1, 2, 0.
    int32_t codes[5] = {};
    int n = 0;
    if (isCampaignGame()) codes[n++] = kScreenBriefing;
    if (SelectSequenceMovie(scenarioFileNumber)) codes[n++] = kScreenMovie;
    codes[n++] = kScreenScenarioMap;
    codes[n++] = kScreenTurn;
    codes[n] = kScreenListEnd;
    RunList(codes);
    if (gMidiPlayer != nullptr) {
        gMidiPlayer->Stop();
        gMidiPlayer->SelectTrack(2);
        gMidiPlayer->Play();
    }
}

void PlayTurnSequence(bool refreshLayout)
{
    BattlefieldBehindScreens behind;
    const int32_t codes[] = {kScreenTurn, kScreenListEnd};
    RunList(codes);
    PushWaitMessage(zString("One moment please, preparing the battlefield..."));
    if (refreshLayout) {
        toggleFloatingWindowLayout();
        resetSideTheme();
    }
    PopWaitMessage();
    if (sRedrawBattlefield != nullptr) sRedrawBattlefield();
    // The guard is still alive here, so the flag drops back only after the window is shown.
    ShowMainWindow();
}

void PlayBriefingNow()
{
    BattlefieldBehindScreens behind;
    const int32_t codes[] = {kScreenBriefing, kScreenListEnd};
    RunList(codes);
    ShowMainWindow();
}

bool IsBattlefieldBehindScreens()
{
    return sBattlefieldBehindScreens;
}
