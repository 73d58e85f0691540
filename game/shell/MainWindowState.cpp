// The main window's section of a saved game's play state: the mode, the 25 control-bar button states and the
// battlefield pane's state, laid out and checked by the play-state sections' description.
#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/PlayStateSections.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowParts.h"

namespace {

constexpr char kContinueReview[] = "General, please continue reviewing your battlefield...";

// A state the control bar knows; any other state the section admits is taken as disabled.
int32_t SoundState(uint8_t byte)
{
    const auto state = int32_t(int8_t(byte));
    return state == PushButton::kStateUp || state == PushButton::kStateLatched ? state : PushButton::kStateDisabled;
}

}  // namespace

void MainWindow::WriteState(zFile& file)
{
    MainWindowState state;
    // On the campaign's way to its next scenario the window is hidden and the game kept has that way to take.
    state.mode = isCampaignStepUnderWay() ? kCampaignStepMode : uint8_t(mMode & 0xFF);
    for (int32_t i = 0; i < kButtonCount; ++i) state.buttons[i] = uint8_t(mTurns.ButtonStateToKeep(i));
    if (battlefieldPane != nullptr) state.battlefield = battlefieldPane->SavedState();
    GameFieldWriter out(file);
    writeMainWindowState(out, state);
}

void MainWindow::ReadState(zFile& file)
{
    // The whole section is read and checked before anything changes: a section cut short or refused leaves the
    // window as it was.
    GameFieldReader in(file);
    const MainWindowState state = readMainWindowState(in);
    if (battlefieldPane != nullptr) battlefieldPane->TakeState(state.battlefield);

    // A game kept between two battles is in play mode once its campaign's step has led to the next battle.
    const bool atCampaignStep = state.mode == kCampaignStepMode;
    noteGameReadAtCampaignStep(atCampaignStep);
    mMode = atCampaignStep ? int32_t(kModePlay) : state.mode;
    for (int32_t i = 0; i < kButtonCount; ++i) mControlBar.SetButtonState(i, SoundState(state.buttons[i]));
    if (mMode == kModeReview) {
        mTurns.EnterBattlefieldReview();
        AskMainQuestion("OK", "Cancel", "Cancel", kContinueReview, 1);
    } else if (battlefieldPane != nullptr) {
        battlefieldPane->SetWantsMouseDown(zTriState(1));
    }
}
