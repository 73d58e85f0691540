#pragma once
// MainCommandHandlers: the main window's menu commands, a part the window owns. It adds the "edit", "game" and
// "wind" menus to the window, binds the 26 handlers (the turn flow's own commands to the turn flow), brings the
// command states up to date when a menu opens, and carries the file commands (new, open, save, save as) and the
// question asked before the game in progress is closed. It works the window through the window's ground (its
// menus, command states, frame and control bar) and the turn flow.
#include "game/shell/MainTurnFlow.h"
#include "game/shell/MainWindowControls.h"

class MainCommandHandlers {
public:
    MainCommandHandlers(MainWindowControls& window, MainTurnFlow& turns) : mWindow(window), mTurns(turns) {}
    MainCommandHandlers(const MainCommandHandlers&) = delete;
    MainCommandHandlers& operator=(const MainCommandHandlers&) = delete;

    // zWindow::BuildMenus, the "edit", "game" and "wind" menus, the command states and the 26 handlers.
    void BindCommands();
    // The command states brought up to date, then zWindow::UpdateMenus; its answer.
    bool UpdateMenus();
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

private:
    MainWindowControls& mWindow;
    MainTurnFlow& mTurns;
};
