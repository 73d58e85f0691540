// The turn cycle's rules: the end of a side's turn (captures, resupply, air
// units out of fuel, entrenchment, turns remaining and the calendar), the
// start of a game turn (campaign bonuses, the weather step, the ground) and
// the start of a side's turn (journal marks, income, unit resets, spotting,
// then the computer's turn or the human player's windows).
//
// A game turn is: startNewTurn -> beginSideTurn (side 0) -> play -> endTurn ->
// beginSideTurn (side 1) -> play -> endTurn -> startNewTurn, or the end of the
// scenario. The steps that belong to the battlefield pane and the windows
// above the engine go through a TurnCycleHost; the engine's own seams carry
// the journal, the e-mail game, the main window and the map view.
//
// A computer side's turn ends itself, which begins the next side's turn: the
// three entry points run such a chain as a loop, one step after another, so
// that back-to-back computer turns (a whole scenario with the computer on
// both sides) never stack up frames. The pane is redrawn once when the chain
// is over.
#pragma once

#include <cstdint>

#include "game/model/PendingRequest.h"

class TurnCycleHost {
public:
    virtual ~TurnCycleHost() = default;

    virtual void EndPurchasePlacement() {}
    // A side's turn begins: no bought unit is being placed any more.
    virtual void ClearPlacement() {}
    // The end of a turn outside deployment: 1 while it rains or snows, else
    // 0 (the adjacent-enemy penalty of units without supply).
    virtual void SetBadWeatherPenalty(uint16_t penalty) {}
    // Ends the scenario with a result level (0 decisive, 2 defeat).
    virtual void FinishScenario(uint8_t level) {}
    virtual void Deselect() {}
    // The status pane's turn start: forecasts the next weather, or clears
    // weatherRolledByTurnScreen (what the null host does).
    virtual void StatusNewTurn();
    virtual void RedrawPane() {}
    virtual void RedrawMainWindow() {}
    virtual void BuildSpecialHexList() {}
    // The e-mail turn just recorded is over: the game is marked finished and
    // the game selection opens (the other player continues from the file).
    virtual void FinishEMailTurn() {}
    virtual bool IsEMailFinished() { return false; }
    virtual void OpenGameSelection() {}
    // The next-turn screens; a failure raised inside becomes the pending emergency save.
    virtual void PlayTurnSequence() {}
    virtual PendingRequest GetPendingRequest() { return mPendingRequest; }
    virtual void SetPendingRequest(PendingRequest request) { mPendingRequest = request; }
    // The computer opponent's whole turn for the side to move.
    virtual void RunComputerTurn() {}
    virtual void ScrollToPoint(uint16_t column, uint16_t row) {}
    // The new-equipment window, shown and waited for; false when it could not
    // be created.
    virtual bool RunNewEquipmentWindow() { return true; }
    virtual void SetCursorInMap() {}

private:
    PendingRequest mPendingRequest = PendingRequest::kNone;
};

extern uint8_t gameStartFlag;   // carried by saved games; nothing in play sets it

// Entrenchment points per turn by unitClass.
extern const uint8_t entrenchmentRate[18];

void endTurn(TurnCycleHost& host);
void startNewTurn(TurnCycleHost& host);
void beginSideTurn(TurnCycleHost& host);

// The pieces of the steps, for the harness and the tests.
// The daily weather step: rolledSky, precipitationKind, mudCounter and the
// phase length.
void rollWeather();
// The weather at a scenario's start: side 0 to move, the ground dry, the mud
// counter empty and the present phase ending now, so that the daily step rolls
// the first phase and the day's sky; then the ground that follows.
void startWeather();
// Tomorrow's weather as the daily step would most likely make it, drawn from
// the game's generator (one bit for whether the phase changes, then the step's
// own percent rolls). The weather state is left as it is.
struct WeatherForecast {
    uint32_t sky;      // skyState
    uint32_t kind;     // precipitation kind: 2 rain, 3 snow
    uint8_t ground;    // groundState
};
WeatherForecast forecastWeather();
// Captures of every present unit of both sides at the end of a turn.
void captureAtEndOfTurn();
// How the end of a side's turn treats its units. The live game's rules by
// default; the full-screen front end keeps its own variant: a unit that stayed
// put is one that has not moved (not: has not acted), an air unit burns fuel
// when it has not acted, and the entrenchment rate follows the class of the
// row the unit uses now (a mounted unit entrenches as its transport).
struct EndOfTurnRules {
    bool resupply = true;    // resupply may run this turn at all
    bool frontEnd = false;
};
// Resupply, fuel, out-of-fuel losses and entrenchment of the side to move's
// present units at the end of its turn.
void supplyAndEntrenchAtEndOfTurn(const EndOfTurnRules& rules = {});
// One game turn less and the calendar; true when the scenario has run out of
// turns.
bool countDownTurn();
// Prestige income and bonuses at the start of the side to move's turn.
void payTurnIncome();
// The other side's flags, then the side to move's units: reset, moves,
// spotting marks; and the other side's visibility. Gives the sum of the own
// units' positions and their count.
void resetUnitsForSideTurn(uint32_t& sumColumns, uint32_t& sumRows, uint32_t& count);
