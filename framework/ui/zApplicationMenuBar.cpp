/*
 * Enables or disables all menus of the bar and records the state in mActive.
 */
#include "framework/ui/zApplicationMenuBar.h"

zApplicationMenuBar::zApplicationMenuBar(zCommandTable* table) : zMenuBar(table) {}

void zApplicationMenuBar::Activate()
{
    EnableAllMenus();
    mActive = 1;
}

void zApplicationMenuBar::Deactivate()
{
    DisableAllMenus();
    mActive = 0;
}
