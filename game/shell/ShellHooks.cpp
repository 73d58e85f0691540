/*
 * Keeps the one set of hooks and answers false for visibility when the hook or the window is null.
 */
#include "game/shell/ShellHooks.h"

#include "framework/ui/zWindow.h"

namespace {
ShellHooks sHooks;
}

ShellHooks& shellHooks()
{
    return sHooks;
}

void resetShellHooks()
{
    sHooks = ShellHooks();
}

bool MainWindowVisible()
{
    if (shellHooks().mainWindow == nullptr) return false;
    const zWindow* main = shellHooks().mainWindow();
    return main != nullptr && main->IsVisible();
}
