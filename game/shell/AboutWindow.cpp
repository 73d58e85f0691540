#include "game/shell/AboutWindow.h"

#include "framework/base/FrameworkConstants.h"

AboutWindow* gPagedAboutWindow = nullptr;

AboutWindow::AboutWindow(bool modal) : zWindow(kEmptyRect), WindowPlacementMemory(this), mModal(modal ? 1 : 0) {}

AboutWindow::~AboutWindow()
{
    if (gPagedAboutWindow == this) gPagedAboutWindow = nullptr;
}

void AboutWindow::Draw(const zRect&) {}
void AboutWindow::ShowPage(bool) {}
void AboutWindow::CloseButton() {}
void AboutWindow::RebuildArt(int32_t) {}
const zString& AboutWindow::CounterText() const
{
    static zString empty;
    return empty;
}
const char* AboutWindow::PageName() const { return ""; }
void AboutWindow::DeleteParts() {}
void AboutWindow::PlaceButtons() {}

AboutWindow* OpenAboutWindow(bool) { return nullptr; }
void PlacePagedAboutWindow() {}
