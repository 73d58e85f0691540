#include "game/shell/PreferencesWindow.h"

#include "framework/base/FrameworkConstants.h"

PreferencesWindow::PreferencesWindow() : zWindow(kEmptyRect) {}
PreferencesWindow::~PreferencesWindow() = default;
bool PreferencesWindow::Run(int32_t, const zString&) { return false; }
bool PreferencesWindow::Run(int32_t, const char*) { return false; }
void PreferencesWindow::Draw(const zRect&) {}
bool PreferencesWindow::KeyDown(uint32_t) { return false; }
void PreferencesWindow::SelectChoice(const zPaneByteEvent*) {}
void PreferencesWindow::SetResult(const zPaneByteEvent*) {}
int16_t PreferencesWindow::RememberedDial(int32_t) { return 0; }
void PreferencesWindow::ResetRememberedDials() {}
void PreferencesWindow::Build() {}
void PreferencesWindow::LatchChoice(int32_t, int16_t, int16_t) {}
void PreferencesWindow::FollowChoice(int32_t, int16_t) {}
void PreferencesWindow::WriteSettings() {}
