#pragma once
// MainWindowCommands: the main window's layer of menu commands, over the window's ground. It holds the turn flow
// (MainTurnFlow, a part the window owns), adds the "edit", "game" and "wind" menus, binds the 26 handlers (the
// turn flow's own commands to it), brings the command states up to date when a menu opens, and carries the file
// commands (new, open, save, save as) and the question asked before the game in progress is closed.
#include "game/shell/MainTurnFlow.h"
#include "game/shell/MainWindowControls.h"

class MainWindowCommands : public MainWindowControls {
public:
    MainTurnFlow& TurnFlow() { return mTurns; }
    const MainTurnFlow& TurnFlow() const { return mTurns; }

    // ---- the turn flow, for the rest of the program ----
    EmailIndicatorPane* EmailIndicator() const { return mTurns.EmailIndicator(); }
    bool IsPaused() const { return mTurns.IsPaused(); }
    bool IsFinishRequested() const { return mTurns.IsFinishRequested(); }
    int16_t CloseAnswer() const { return mTurns.CloseAnswer(); }
    void SetCloseAnswer(int16_t answer) { mTurns.SetCloseAnswer(answer); }
    void EndTurn() { mTurns.EndTurn(); }
    void EndComputersUnfinishedTurn() { mTurns.EndComputersUnfinishedTurn(); }
    void SetComputerTurnMode(bool on) { mTurns.SetComputerTurnMode(on); }
    void CmdPause() { mTurns.CmdPause(); }
    void CmdResume() { mTurns.CmdResume(); }
    void CmdFinish() { mTurns.CmdFinish(); }
    void SetPendingRequest(PendingRequest request) { mTurns.SetPendingRequest(request); }
    PendingRequest GetPendingRequest() const { return mTurns.GetPendingRequest(); }
    void EnterBattlefieldReview() { mTurns.EnterBattlefieldReview(); }
    void PrepareBattlefield(bool newBattle) { mTurns.PrepareBattlefield(newBattle); }
    void GetMinimumSize(zPoint& size) { mTurns.GetMinimumSize(size); }
    void GetMaximumSize(zPoint& size) { mTurns.GetMaximumSize(size); }
    void RedrawAll() { mTurns.RedrawAll(); }
    void ShowRecordingIndicator() { mTurns.ShowRecordingIndicator(); }
    void ShowPlaybackIndicator() { mTurns.ShowPlaybackIndicator(); }
    void StopPlaybackDisplay() { mTurns.StopPlaybackDisplay(); }
    void RemoveEmailIndicator() { mTurns.RemoveEmailIndicator(); }

    // ---- the menu commands ----
    // zWindow::BuildMenus, the "edit", "game" and "wind" menus, the command states and the 26 handlers.
    void BindCommands();
    bool UpdateMenus() override;
    void CmdNewGame();
    // The document to open is already named (true) or chosen with the open dialog (false).
    void OpenGame(bool named);
    void CmdOpenGame();
    void CmdSave();
    void CmdSaveAs();
    void CmdOptions();
    void CmdPreferences();
    void CmdAutoscroll();
    void CmdSlowCombat();
    void CmdHistory();
    void CmdIntelligence();
    void CmdShowPanels();
    void CmdHidePanels();
    void CmdMaximizeWindows();
    // True when the current game may be closed.
    bool AskToCloseGame();
    // The menu codes that stand for control-bar buttons ("undo", "reco", "info", "map ", "forc", "casu", "depl",
    // "purc"): the button's press and action while it is enabled.
    void CmdUndo();
    void CmdRecon();
    void CmdInfo();
    void CmdStrategyMap();
    void CmdForces();
    void CmdCasualties();
    void CmdDeploy();
    void CmdPurchase();

protected:
    using MainWindowControls::MainWindowControls;

    MainTurnFlow mTurns{*this};
};
