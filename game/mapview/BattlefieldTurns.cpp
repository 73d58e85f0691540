// The battlefield pane's turn cycle: the game model's turn rules (TurnCycle) run with the pane as their host. The
// pane answers for the steps that are its own (placement, the selection, its redraws, the centring on the side's
// units, the status pane's turn start) and hands the windows' steps to the shell (the next-turn screens, the
// new-equipment window, the main window's pending request and redraw) and the e-mail hand-over to the records.
//
// A computer side's whole turn is the opponent's, played on the program's one thread inside the chain of turns:
// its waits and moves take one message at a time, so pause, resume and finish-now reach it, and the chain runs
// back-to-back computer turns one after another rather than one inside another.
#include "game/mapview/BattlefieldPane.h"

#include "framework/base/FrameworkConstants.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TurnCycle.h"
#include "game/opponent/ComputerTurn.h"

class BattlefieldPane::TurnHost : public TurnCycleHost {
public:
    explicit TurnHost(BattlefieldPane& pane) : mPane(pane) {}

    void EndPurchasePlacement() override
    {
        if (gEndPurchasePlacementHook != nullptr) gEndPurchasePlacementHook();
    }
    void ClearPlacement() override { mPane.mPlacementActive = 0; }
    void SetBadWeatherPenalty(uint16_t penalty) override { mPane.mBadWeatherPenalty = penalty; }
    void FinishScenario(uint8_t level) override { finishScenario(level); }
    void Deselect() override
    {
        mPane.Deselect();
        mPane.mMode = kSelectionIdle;
    }
    void StatusNewTurn() override
    {
        if (gStatusNewTurnHook != nullptr) gStatusNewTurnHook();
        else TurnCycleHost::StatusNewTurn();
    }
    void RedrawPane() override { mPane.Redraw(kEmptyRect); }
    void RedrawMainWindow() override { shellSeam().RedrawMainWindow(); }
    void BuildSpecialHexList() override { buildSpecialHexList(); }
    // The other player continues from the move file: the e-mail game is finished here and the game selection
    // opens.
    void FinishEMailTurn() override
    {
        recordsSeam().EMailSetFinished();
        shellSeam().DispatchCommand(gNewGameCommand.CodeOf(), 0);
    }
    bool IsEMailFinished() override { return recordsSeam().EMailIsFinished(); }
    void OpenGameSelection() override { shellSeam().ShowGameSelection(); }
    void PlayTurnSequence() override { shellSeam().PlayTurnSequence(); }
    PendingRequest GetPendingRequest() override { return shellSeam().GetPendingRequest(); }
    void SetPendingRequest(PendingRequest request) override { shellSeam().SetPendingRequest(request); }
    // A failure inside the computer's turn leaves the program out of the computer-turn mode, so input works
    // again for whoever handles the failure.
    void RunComputerTurn() override
    {
        try {
            runComputerTurn();
        } catch (...) {
            setComputerMoving(false);
            throw;
        }
    }
    void ScrollToPoint(uint16_t column, uint16_t row) override { mPane.ScrollToPoint(zPoint(column, row)); }
    bool RunNewEquipmentWindow() override { return shellSeam().RunNewEquipmentWindow(); }
    // The report follows the pointer where it rests as the turn begins, not the no-hex point the new turn set.
    void SetCursorInMap() override { mPane.TrackPointerAtRest(); }

private:
    BattlefieldPane& mPane;
};

void BattlefieldPane::EndTurn()
{
    TurnHost host(*this);
    endTurn(host);
}

void BattlefieldPane::StartNewTurn()
{
    TurnHost host(*this);
    startNewTurn(host);
}

void BattlefieldPane::BeginSideTurn()
{
    TurnHost host(*this);
    beginSideTurn(host);
}
