// Placeholder bodies of the main window's commands and control bar until their own files land.
// Each half stands in only while its own file is missing; delete this file once both files exist.
#include "framework/ui/PushButton.h"
#include "framework/ui/zKeyTable.h"
#include "game/shell/MainWindow.h"

#if !__has_include("game/shell/MainWindowCommands.cpp")
void MainWindow::BindCommands() { zWindow::BuildMenus(); }
bool MainWindow::UpdateMenus() { return zWindow::UpdateMenus(); }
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
bool MainWindow::AskToCloseGame() { return true; }
bool ConfirmSaveDuringAction() { return true; }
#endif

#if !__has_include("game/shell/MainWindowControls.cpp")
void MainWindow::CreateControlBar() {}
void MainWindow::SetButtonClickHandler(int32_t, const zCallback&) {}
bool MainWindow::IsButtonEnabled(int32_t index) const { return ButtonState(index) == PushButton::kStateUp; }
void MainWindow::PressButton(int32_t) {}
void MainWindow::RunButton(int32_t) {}
void MainWindow::ShowStatusHelp(zPaneLongEvent*) {}
void MainWindow::BuildKeyTable() { mKeyTable = zKeyTable::Create(24); }
bool MainWindow::KeyDown(uint32_t) { return false; }
void MainWindow::EnableTurnButtons(bool) {}
void MainWindow::UpdateButtonBar(bool) {}
void MainWindow::UpdateUnitButtons(UnitRecord*, uint16_t) {}
void MainWindow::EnterDeploymentMode(bool) {}
void MainWindow::LeaveDeploymentMode() {}
void MainWindow::ToggleTerrainView() {}
void MainWindow::ApplyButtonPictures(int32_t) {}
bool canEmbarkHere(const UnitRecord&) { return false; }
bool canDisembarkHere(const UnitRecord&) { return false; }
#endif
