#include "game/shell/GameSelectionWindow.h"

#include "framework/base/FrameworkConstants.h"

GameSelectionWindow* gGameSelectionWindow = nullptr;

GameSelectionWindow::GameSelectionWindow() : zWindow(kEmptyRect) {}
GameSelectionWindow::~GameSelectionWindow()
{
    if (gGameSelectionWindow == this) gGameSelectionWindow = nullptr;
}
void GameSelectionWindow::Close() { zWindow::Close(); }
void GameSelectionWindow::Draw(const zRect&) {}
bool GameSelectionWindow::KeyDown(uint32_t) { return false; }
void GameSelectionWindow::BuildMenus() { zWindow::BuildMenus(); }
void GameSelectionWindow::SelectScenario(zPaneByteEvent*) {}
void GameSelectionWindow::SelectCampaign(zPaneByteEvent*) {}
void GameSelectionWindow::ToggleList() {}
void GameSelectionWindow::ShowButtonHelp(zPaneLongEvent*) {}
void GameSelectionWindow::StartPlay() {}
void GameSelectionWindow::StartEmailGame() {}
void GameSelectionWindow::CmdSettings() {}
void GameSelectionWindow::CmdOpen() {}
void GameSelectionWindow::ChooseAndOpenGameFile() {}
void GameSelectionWindow::OpenDocumentFile() {}
void GameSelectionWindow::SelectScenarioIndex(int32_t) {}
void GameSelectionWindow::SelectCampaignIndex(int32_t) {}
PushButton* GameSelectionWindow::ScenarioButton(int32_t) const { return nullptr; }
PushButton* GameSelectionWindow::CampaignButton(int32_t) const { return nullptr; }
void GameSelectionWindow::DeleteParts() {}
void GameSelectionWindow::ShowSelectedTexts() {}
void GameSelectionWindow::SetTexts(const char*, const char*) {}
void GameSelectionWindow::SuspendMusic() {}

void OpenGameSelection() {}
void CloseGameSelection() {}
void installGameSelection() {}
