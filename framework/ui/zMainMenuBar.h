#pragma once
// zMainMenuBar: the one bar built from the menu resource "MainMenu" at start-up (gMainMenuBar). Its scan turns
// every top-level entry of the resource into a zMenu ("&File#file": title "&File", tag "file") and every entry
// under it into a zMenuItem with the next item id; it owns all zMenu objects. It is never shown on a window: its
// window-side operations do nothing and it has no command table.
#include "framework/ui/zMenuBar.h"

class zMainMenuBar : public zMenuBar {
public:
    zMainMenuBar();
    // Deletes its menus, then the native menu it loaded (the window bars have let go of it by then).
    ~zMainMenuBar() override;

    // One zMenu per top-level entry of the native menu: "exFalse" for an entry without text, "exNilPtr" when
    // memory runs out.
    void ScanNativeMenu() override;
    void BuildNativeMenuBar() override {}
    void RemoveNativeMenuBar() override {}
    void BeforeInstallHook() override {}
    void AfterInstallHook() override {}
    void AfterRemoveHook() override {}
    void DirtyHook() override {}
    void CleanHook() override {}
    void RedrawHook() override {}
};

extern zMainMenuBar* gMainMenuBar;
