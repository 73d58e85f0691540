/*
 * Builds the main bar's menu objects from its native menu. A scan deletes the old menus first, so
 * it can be repeated.
 */
#include "framework/ui/zMainMenuBar.h"

#include <new>

#include "framework/base/zException.h"

zMainMenuBar* gMainMenuBar = nullptr;

zMainMenuBar::zMainMenuBar() : zMenuBar(nullptr) {}

zMainMenuBar::~zMainMenuBar()
{
    DeleteMenus();
    if (gMainMenuBar == this) gMainMenuBar = nullptr;
}

void zMainMenuBar::ScanNativeMenu()
{
    const int count = WsGetMenuItemCount(mNative);
    const int16_t n = static_cast<int16_t>(count > 0 ? count : 0);
    DeleteMenus();
    mMenuCount = n;
    // One slot extra because menus count from 1 and native positions from 0: menu 1 comes from
    // position 0.
    mMenus.SetCount(static_cast<uint32_t>(n) + 1);
    for (int16_t r = 1; r <= n; ++r) {
        char text[zString::kBufferSize] = {};
        // A length of 0 counts as failure and ends the scan.
        if (WsGetMenuString(mNative, r - 1, text, int(sizeof text)) == 0) ThrowException(exFalse);
        zCommandCode tag;
        MenuCommandCodeSplit(tag, text, '#', true);
        zMenu* menu = new (std::nothrow) zMenu(WsGetSubMenu(mNative, r - 1), this);
        if (menu == nullptr) ThrowException(exNilPtr);
        mMenus.SetAt(static_cast<uint32_t>(r), menu);
        menu->SetTag(tag);
        zString title;
        title.AssignText(text);
        menu->SetTitle(title);
        menu->SetPosition(r);
    }
}
