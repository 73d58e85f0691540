#pragma once
// A window with the main window's menus, for the tests of menus and their commands.
#include "framework/base/zGeometry.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/zWindow.h"

// A window with the main window's menus: File, Edit, Game and Window.
class FullMenuWindow : public zWindow {
public:
    explicit FullMenuWindow(const zRect& frame) : zWindow(frame) {}
    void BuildMenus() override
    {
        zWindow::BuildMenus();
        MenuBar()->AddMenuFromMain("edit");
        MenuBar()->AddMenuFromMain("game");
        MenuBar()->AddMenuFromMain("wind");
    }
};
