#pragma once
// MainWindowCommands: the main window's layer of menu commands, over the turn flow. It adds the "edit", "game" and
// "wind" menus, binds the 26 handlers, brings the command states up to date when a menu opens, and carries the file
// commands (new, open, save, save as) and the question asked before the game in progress is closed.
#include "game/shell/MainWindowTurns.h"

class MainWindowCommands : public MainWindowTurns {
public:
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
    using MainWindowTurns::MainWindowTurns;
};
