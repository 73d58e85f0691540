// Placeholder bodies of the main window's commands and control bar until their own files land.
// Each half stands in only while its own file is missing; delete this file once both files exist.
#include "framework/ui/PushButton.h"
#include "framework/ui/zKeyTable.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/SideArt.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"

#if !__has_include("game/shell/MainWindowCommands.cpp")
// The command states are built from the menu bar, so the three menus are added first, and the
// commands are enabled only once the states exist.
void MainWindow::BindCommands()
{
    zWindow::BuildMenus();
    for (const char* tag : {"edit", "game", "wind"}) MenuBar()->AddMenuFromMain(tag);
    CommandStates().Build(MenuBar());
    for (const char* code : {"new ", "open", "casu", "info", "map ", "hist", "mprf", "reco", "quit", "abou", "save",
                             "sava", "pref", "shfl", "hdfl", "rlfl", "forc", "purc", "endt", "inte", "zoom", "odos",
                             "actd", "auto", "slow"})
        SetCommandEnabled(code, true);
    SetCommandEnabled("conf", true);
}
bool MainWindow::UpdateMenus() { return zWindow::UpdateMenus(); }
// The empty bodies from here to CmdMaximizeWindows let the commands be called without any effect.
void MainWindow::CmdNewGame() {}
void MainWindow::OpenGame(bool) {}
void MainWindow::CmdOpenGame() {}
void MainWindow::CmdSave() {}
void MainWindow::SaveGame() {}
void MainWindow::CmdSaveAs() {}
void MainWindow::CmdOptions() {}
void MainWindow::CmdPreferences() {}
void MainWindow::CmdAutoscroll() {}
void MainWindow::CmdSlowCombat() {}
void MainWindow::CmdHistory() {}
void MainWindow::CmdIntelligence() {}
void MainWindow::CmdShowPanels() {}
void MainWindow::CmdHidePanels() {}
void MainWindow::CmdTilePanels() {}
void MainWindow::CmdMaximizeWindows() {}
// Answers true without putting a question to the player, as does ConfirmSaveDuringAction.
bool MainWindow::AskToCloseGame() { return true; }
bool ConfirmSaveDuringAction() { return true; }
#endif

#if !__has_include("game/shell/MainWindowControls.cpp")
void MainWindow::CreateControlBar()
{
    zRect rect(0, 0, kButtonWidth, kButtonHeight);
    int32_t row = 0;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        mButtons[i] = CreateSidePictureButton(this, rect, row, kControlBarPictures);
        ++row;
        // Button 0 starts the left column and button 13 the right one; the others go one button
        // height below the one before. With a height of 23, button 1 has its top at 82, button 12
        // at 335, and button 24 at 59 + 11 * 23 = 312.
        if (i == 0) rect = zRect(3, 59, 3 + kButtonWidth, 59 + kButtonHeight);
        else if (i == 13) rect = zRect(FrameSize().mX - 39, 59, FrameSize().mX - 3, 59 + kButtonHeight);
        else rect.Offset(0, kButtonHeight);
        mButtons[i]->MoveTo(rect.mLeft, rect.mTop);
        if (i >= 13) {
            // Both side edges are tied to the window's right edge, so the button keeps its width
            // and moves along when the window is resized; top and bottom hold to the window's top.
            mButtons[i]->SetAnchor(kAnchorEdgeLeft, kTieRight, 0x40000);
            mButtons[i]->SetAnchor(kAnchorEdgeRight, kTieRight, 0x40000);
            mButtons[i]->SetAnchor(kAnchorEdgeTop, kTieTop, 0x40000);
            mButtons[i]->SetAnchor(kAnchorEdgeBottom, kTieTop, 0x40000);
        }
        // Read back from the button, so the next offset starts from where this one really stands.
        rect = mButtons[i]->FrameRect();
    }
}

void MainWindow::SetButtonClickHandler(int32_t index, const zCallback& handler)
{
    if (PushButton* button = Button(index)) button->SetClickHandler(handler);
}
// Only the released state counts as enabled; a button in any other state, a pressed one included,
// does not.
bool MainWindow::IsButtonEnabled(int32_t index) const { return ButtonState(index) == PushButton::kStateUp; }
void MainWindow::PressButton(int32_t index)
{
    if (PushButton* button = Button(index)) button->FlashPress();
}
void MainWindow::RunButton(int32_t) {}
void MainWindow::ShowStatusHelp(zPaneLongEvent*) {}
// The table is made with no keys entered, and KeyDown below returns false for every key.
void MainWindow::BuildKeyTable() { mKeyTable = zKeyTable::Create(24); }
bool MainWindow::KeyDown(uint32_t) { return false; }
void MainWindow::EnableTurnButtons(bool) {}
void MainWindow::UpdateButtonBar(bool) {}
void MainWindow::UpdateUnitButtons(UnitRecord*, uint16_t) {}
void MainWindow::EnterDeploymentMode(bool) {}
void MainWindow::LeaveDeploymentMode() {}
void MainWindow::ToggleTerrainView() {}
// The side passed in is not used. Rows are counted as in CreateControlBar, so the two loops must
// stay alike for each button to keep its own pictures.
void MainWindow::ApplyButtonPictures(int32_t)
{
    int32_t row = 0;
    for (PushButton* button : mButtons) {
        SetSidePictures(button, row, kControlBarPictures);
        ++row;
    }
}
// Refuses every unit, as does canDisembarkHere.
bool canEmbarkHere(const UnitRecord&) { return false; }
bool canDisembarkHere(const UnitRecord&) { return false; }
#endif
