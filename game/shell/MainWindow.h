#pragma once
// MainWindow: the one top-level game window. It covers the screen and holds the status pane across the top, the
// control bar's 25 buttons in a column at each side (0-12 left, 13-24 right, the right column anchored to the right
// edge), the battlefield pane between them, and a frame of side-themed decorations (a grow box, two top caps, two
// bottom pedestals) and strips (left and right edges, footer). It owns the buttons, the decorations and strips,
// the key table, the e-mail indicator and the battlefield pane; it creates the floating windows of play (the
// strategic map and the paged intelligence window) but does not own them.
//
// It carries the window mode (0 play, 1 battlefield review, 2 deployment) and the flags through which the menu
// commands, the control bar and the computer's turn talk to each other: paused, finish requested, the pending
// request (0 none, 1 quit, 2 game selection, 6 emergency save) and the close answer (0 Yes, 1 No).
//
// The code is spread over several files:
//   MainWindow.cpp          construction, layout, side theme, drawing, the window hooks
//   MainWindowCommands.cpp  the menu commands and the save and close questions
//   MainWindowControls.cpp  the control bar, its enabling rules and the keyboard
//   MainWindowTurns.cpp     end of turn, the computer's turn, pause, review, battlefield set-up, e-mail indicator
//   MainWindowState.cpp     the window's 29 bytes of a saved game
#include <cstdint>

#include "framework/base/zCallback.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/zWindow.h"

class AboutWindow;
class BattlefieldPane;
class EmailIndicatorPane;
class PushButton;
class RepeatingPicture;
class StatusPane;
class zFile;
class zKeyTable;
class zPicture;
struct UnitRecord;
struct zPaneByteEvent;
struct zPaneLongEvent;

class MainWindow : public zWindow {
public:
    static constexpr int32_t kButtonCount = 25;
    static constexpr int32_t kDecorationCount = 5;
    static constexpr int32_t kStripCount = 3;
    static constexpr int32_t kButtonWidth = 36;
    static constexpr int32_t kButtonHeight = 23;
    static constexpr int32_t kStateBytes = 1 + kButtonCount + 3;

    // Window modes.
    static constexpr int32_t kModePlay = 0;
    static constexpr int32_t kModeReview = 1;
    static constexpr int32_t kModeDeployment = 2;

    // Pending requests.
    static constexpr int32_t kRequestNone = 0;
    static constexpr int32_t kRequestQuit = 1;
    static constexpr int32_t kRequestGameSelection = 2;
    static constexpr int32_t kRequestPanicSave = 6;

    // Decorations and strips.
    enum : int32_t { kGrowBox = 0, kTopLeftCap = 1, kTopRightCap = 2, kBottomRightPedestal = 3, kBottomLeftPedestal = 4 };
    enum : int32_t { kLeftStrip = 0, kRightStrip = 1, kFooterStrip = 2 };

    // Builds the whole window (the status pane, the control bar, the battlefield pane, the floating windows),
    // stepping the loading screen as it goes. Becomes gMainWindow.
    MainWindow();
    // Clears gMainWindow; deletes what it owns; clears the floating windows' pointers.
    ~MainWindow() override;

    // ---- zWindow ----
    void Hide() override;
    void Show() override;
    void Activate() override;
    void Deactivate() override;
    void BeforeHideHook() override {}
    void BeforeShowHook() override {}
    // The decorations that exist, in index order, then the strips; the rectangle does not clip.
    void Draw(const zRect& rect) override;
    bool MouseMoved(zEvent&) override { return true; }
    void WindowDefault(zColor& color) override;
    void UpdateDragAndGrowRegions() override;
    // zWindow::BuildMenus is BindCommands.
    void BuildMenus() override { BindCommands(); }

    // ---- the window (MainWindow.cpp) ----
    int32_t GetViewMode() const { return mMode; }
    void SetViewMode(int32_t mode) { mMode = mode; }
    // (45, 57, W - 42, H - 4) of the window's current frame.
    zRect& GetBattlefieldRect(zRect& rect) const;
    // W x H: the size of the window's client area, which the panes, buttons and decorations are laid out in (the
    // frame around it covers the rest of the screen).
    zPoint LayoutSize() const;
    // The status pane's rectangle (89, 0, W - 89, 57).
    zRect GetStatusRect() const;
    // Every side-themed picture of the window rebuilt for the current side ("Arrt"; the argument is ignored).
    void ApplySideTheme(int32_t unused = 0);
    // The decorations and strips placed for the current frame; the grow box becomes the grow region.
    void LayoutDecorations();
    // A command of the window's state table enabled or greyed.
    void SetCommandEnabled(const char* code, bool enabled);
    bool IsCommandEnabled(const char* code);

    PushButton* Button(int32_t index) const
    {
        return index >= 0 && index < kButtonCount ? mButtons[index] : nullptr;
    }
    // The button's state (0 without the button).
    int32_t ButtonState(int32_t index) const;
    void SetButtonState(int32_t index, int32_t state);
    // PushButton::Enable: a disabled button gets back the state it had; false keeps the state and disables it.
    void SetButtonEnabled(int32_t index, bool enabled);
    zPicture* Decoration(int32_t index) const
    {
        return index >= 0 && index < kDecorationCount ? mDecorations[index] : nullptr;
    }
    RepeatingPicture* Strip(int32_t index) const { return index >= 0 && index < kStripCount ? mStrips[index] : nullptr; }
    EmailIndicatorPane* EmailIndicator() const { return mEmailIndicator; }
    zKeyTable* KeyTable() const { return mKeyTable; }
    bool IsPaused() const { return mPaused != 0; }
    bool IsFinishRequested() const { return mFinishRequested != 0; }
    int16_t CloseAnswer() const { return mCloseAnswer; }
    void SetCloseAnswer(int16_t answer) { mCloseAnswer = answer; }

    // ---- turn flow (MainWindowTurns.cpp) ----
    // "endt": when button 24 is enabled, its press and EndTurn.
    void CmdEndTurn();
    // Button 24: leaves a review; in play asks "Really End Turn Now?" and ends the turn on Yes.
    void EndTurn();
    // The computer's turn starts (true) or ends (false).
    void SetComputerTurnMode(bool on);
    // "paus": holds the caller in a message loop until the pause ends.
    void CmdPause();
    void CmdResume();
    void CmdFinish();
    // The application went into the background (true) or came back (false).
    void PauseForActivation(bool background);
    void SetPendingRequest(int32_t request) { mPendingRequest = request; }
    int32_t GetPendingRequest() const { return mPendingRequest; }
    void CompletePendingRequest();
    void EnterBattlefieldReview();
    void LeaveBattlefieldReview();
    // Sets the window up for a started (true) or loaded (false) battle.
    void PrepareBattlefield(bool newBattle);
    void GetMinimumSize(zPoint& size);
    void GetMaximumSize(zPoint& size);
    void RedrawAll();
    void ShowRecordingIndicator();
    void ShowPlaybackIndicator();
    void StopPlaybackDisplay();
    void RemoveEmailIndicator();
    // The edge-scrolling step: 0 up, 1 right, 2 down, 3 left.
    void ScrollStep(int32_t kind);

    // ---- saved state (MainWindowState.cpp) ----
    // The mode byte, the 25 button states, the battlefield pane's three bytes.
    void WriteState(zFile& file);
    // Reads and applies them; a state other than 0, 1 or 4 becomes 0 and a mode other than 0-2 becomes 0.
    void ReadState(zFile& file);

    // ---- commands (MainWindowCommands.cpp) ----
    // zWindow::BuildMenus, the "edit", "game" and "wind" menus, the command states and the 26 handlers.
    void BindCommands();
    bool UpdateMenus() override;
    void CmdNewGame();
    // The document to open is already named (true) or chosen with the open dialog (false).
    void OpenGame(bool named);
    void CmdOpenGame();
    void CmdSave();
    void SaveGame();
    // "Save current game?" answered Yes for the game about to be closed: true once it is saved.
    bool SaveBeforeClosing();
    void CmdSaveAs();
    void CmdOptions();
    void CmdPreferences();
    void CmdAutoscroll();
    void CmdSlowCombat();
    void CmdHistory();
    void CmdIntelligence();
    void CmdShowPanels();
    void CmdHidePanels();
    void CmdTilePanels();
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

    // ---- control bar and keyboard (MainWindowControls.cpp) ----
    // The 25 buttons, their pictures, help texts and click handlers.
    void CreateControlBar();
    void SetButtonClickHandler(int32_t index, const zCallback& handler);
    bool IsButtonEnabled(int32_t index) const;
    void PressButton(int32_t index);
    // A button's command, key or menu item: when the button is enabled, its press and its click handler.
    void RunButton(int32_t index);
    // Every button's hover handler.
    void ShowStatusHelp(zPaneLongEvent* event);
    // Every button's click handler: the action of the button that sent the click (its id is its index).
    void ButtonClicked(zPaneByteEvent* event);
    void BuildKeyTable();
    bool KeyDown(uint32_t key) override;
    void EnableTurnButtons(bool on);
    void UpdateButtonBar(bool unitSelected);
    void UpdateUnitButtons(UnitRecord* unit, uint16_t slot);
    void EnterDeploymentMode(bool placingPurchase);
    void LeaveDeploymentMode();
    // Button 5.
    void ToggleTerrainView();
    // The buttons' pictures for the side.
    void ApplyButtonPictures(int32_t side);

private:
    EmailIndicatorPane* mEmailIndicator = nullptr;
    int32_t mMode = kModePlay;
    zPicture* mDecorations[kDecorationCount] = {};
    RepeatingPicture* mStrips[kStripCount] = {};
    PushButton* mButtons[kButtonCount] = {};
    uint8_t mPaused = 0;
    uint8_t mFinishRequested = 0;
    zKeyTable* mKeyTable = nullptr;
    int32_t mPendingRequest = kRequestNone;
    int16_t mCloseAnswer = 0;
    bool mArtRegistered = false;

    // A new e-mail indicator with the picture; "exNilPtr" when it cannot be made.
    void MakeEmailIndicator(const char* picture);
    void DeleteDecorations();
    // Everything the window owns or set up deleted or cleared (the destructor, and a construction that failed).
    void DestroyParts();
};

// The one main window (null while there is none).
extern MainWindow* gMainWindow;
MainWindow* getMainWindow();
// Allocates and constructs the main window; "exNilPtr" when that yields nothing.
MainWindow* CreateMainWindow();
// The status pane (null while there is none).
StatusPane* GetStatusLine();

// The states the buttons had before the computer's turn or the battlefield review disabled them.
extern int32_t gSavedButtonStates[MainWindow::kButtonCount];
// Set when the battlefield pane should be redrawn whole at the next end of turn.
extern uint8_t gMapRedrawDeferred;

// "General, please wait while your opponent's move is completed..." pushed on the wait messages.
void ShowOpponentWaitMessage();
bool IsWaitMessageShown();
// "The enemy has finished." in the shared alert.
void NotifyEnemyFinished();

// ---- commands (MainWindowCommands.cpp) ----
// True when a save may go ahead now (a unit in the middle of its action is asked about).
bool ConfirmSaveDuringAction();

// ---- control bar and keyboard (MainWindowControls.cpp) ----
// The two tests behind the embark button (canEmbarkHere: game/model/UnitRules.h).
bool canDisembarkHere(const UnitRecord& unit);

// Plugs the main window into the application (shell hooks, engine calls, edge scrolling).
void installMainWindow();
