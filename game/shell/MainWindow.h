#pragma once
// MainWindow: the one top-level game window. It covers the screen and holds the status pane across the top, the
// control bar's 25 buttons in a column at each side (0-12 left, 13-24 right, the right column anchored to the right
// edge), the battlefield pane between them, and a frame of side-themed decorations (a grow box, two top caps, two
// bottom pedestals) and strips (left and right edges, footer). It owns its parts (the control bar with the
// buttons, the turn flow with the e-mail indicator, the command handlers), the decorations and strips, the key
// table and the battlefield pane; it creates the floating windows of play (the strategic map and the paged
// intelligence window) but does not own them.
//
// Its parts, each in files of its own and wired here:
//   MainControlBar.cpp      the control bar: the buttons, their states and enabling rules (the window hands it the
//                           click handler below)
//   MainTurnFlow.cpp        end of turn, the computer's turn, pause, review, battlefield set-up, e-mail indicator
//   MainCommandHandlers.cpp the menus, the menu commands and the close of the game in progress
// The window and its parts stand on the window's ground, MainWindowControls.cpp: the control bar held, the command
// states, the mode and the keyboard, which the parts work the window through.
// This file: construction, layout, side theme, drawing, the window hooks and what each button does.
// MainWindowState.cpp reads and writes the window's 29 bytes of a saved game.
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/shell/MainCommandHandlers.h"
#include "game/shell/MainTurnFlow.h"
#include "game/shell/MainWindowControls.h"
#include "game/shell/MainWindowParts.h"

class BattlefieldPane;
class RepeatingPicture;
class zFile;
class zPicture;
struct zPaneByteEvent;

class MainWindow : public MainWindowControls {
public:
    static constexpr int32_t kDecorationCount = 5;
    static constexpr int32_t kStripCount = 3;
    static constexpr int32_t kStateBytes = 1 + kButtonCount + 3;

    // Decorations and strips.
    enum : int32_t { kGrowBox = 0, kTopLeftCap = 1, kTopRightCap = 2, kBottomRightPedestal = 3, kBottomLeftPedestal = 4 };
    enum : int32_t { kLeftStrip = 0, kRightStrip = 1, kFooterStrip = 2 };

    // Builds the whole window (the status pane, the control bar, the battlefield pane, the floating windows),
    // stepping the loading screen as it goes. Becomes gMainWindow.
    MainWindow();
    // Clears gMainWindow; deletes what it owns, in the reverse order of its members; clears the floating windows'
    // pointers.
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
    bool UpdateMenus() override { return mCommands.UpdateMenus(); }
    void WindowDefault(zColor& color) override;
    void UpdateDragAndGrowRegions() override;
    // zWindow::BuildMenus binds the menu commands.
    void BuildMenus() override { mCommands.BindCommands(); }

    // ---- the window's parts: the rest of the program reaches the turn flow and the commands through them ----
    MainTurnFlow& TurnFlow() { return mTurns; }
    const MainTurnFlow& TurnFlow() const { return mTurns; }
    MainCommandHandlers& Commands() { return mCommands; }

    // ---- the window ----
    // The status pane's rectangle (89, 0, W - 89, 57).
    zRect GetStatusRect() const;
    // Every side-themed picture of the window rebuilt for the current side ("Arrt"; the argument is ignored).
    void ApplySideTheme(int32_t unused = 0);
    // The decorations and strips placed for the current frame; the grow box becomes the grow region.
    void LayoutDecorations();
    zPicture* Decoration(int32_t index) const
    {
        return index >= 0 && index < kDecorationCount ? mDecorations[index].get() : nullptr;
    }
    RepeatingPicture* Strip(int32_t index) const
    {
        return index >= 0 && index < kStripCount ? mStrips[index].get() : nullptr;
    }
    // Every button's click handler: the action of the button that sent the click (its id is its index).
    void ButtonClicked(zPaneByteEvent* event);

    // ---- saved state (MainWindowState.cpp) ----
    // The main window's section of the play state (PlayStateSections.h): the mode, the 25 button states and the
    // battlefield pane's state.
    void WriteState(zFile& file);
    // Reads and checks the whole section ("exFileError" for one cut short or refused, the window unchanged), then
    // applies it; a button state other than 0, 1 or 4 becomes 0.
    void ReadState(zFile& file);

private:
    void DeleteDecorations();
    // The windows the window made beside itself (the floating windows and their placements, the paged
    // intelligence window, the status pane) deleted or forgotten.
    void DestroyParts();

    // The strategic map window the window makes beside itself, known to the rest of the program as
    // gStrategicMapWindow; deleted with the other windows made beside it.
    GlobalOwner<StrategicMapWindow> mStrategicMap{gStrategicMapWindow};
    // The members go in the reverse of their order, whether the window is deleted or its construction failed:
    // it stops being the main window, its "Arrt" registration goes, then the strips and decorations, the
    // battlefield pane, the commands, the turn flow with the e-mail indicator and the windows made beside it; the
    // key table and the control bar's buttons (MainWindowControls) go after them.
    ScopedHook mMadeWindows{[] {}, [this] { DestroyParts(); }};
    // The turn flow before the commands: they work through it.
    MainTurnFlow mTurns{*this};
    MainCommandHandlers mCommands{*this, mTurns};
    std::unique_ptr<BattlefieldPane> mBattlefield;
    std::unique_ptr<zPicture> mDecorations[kDecorationCount];
    std::unique_ptr<RepeatingPicture> mStrips[kStripCount];
    // "Arrt" rebuilds the side-themed pictures while the window lives.
    ScopedHook mThemeHook;
    // gMainWindow while the window lives.
    ScopedHook mMainWindowMark;
};

// The one main window (null while there is none).
extern MainWindow* gMainWindow;
MainWindow* getMainWindow();
// Allocates and constructs the main window; "exNilPtr" when that yields nothing.
MainWindow* CreateMainWindow();
// Plugs the main window into the application (shell hooks, engine calls, edge scrolling).
void installMainWindow();
