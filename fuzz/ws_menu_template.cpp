// Menu templates from arbitrary bytes: a refused text makes no menu; an accepted one keeps the limits, shows as a
// window's bar, and goes whole when its bar is destroyed.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsMenu.h"

namespace {

WsHandle gWindow = 0;

intptr_t windowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam)
{
    return WsDefWindowProc(window, message, wParam, lParam);
}

// Collects the menus of a tree and checks its limits.
void walk(WsMenu menu, int depth, std::vector<WsMenu>& all)
{
    all.push_back(menu);
    const int count = WsGetMenuItemCount(menu);
    if (count < 0 || count > 256 || depth > 4) std::abort();
    char text[300];
    for (int i = 0; i < count; ++i) {
        if (WsGetMenuString(menu, i, text, int(sizeof text)) > 255) std::abort();
        if (const WsMenu sub = WsGetSubMenu(menu, i)) walk(sub, depth + 1, all);
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    WsStartup(std::make_unique<WsHeadless>(), 800, 600);
    WsClassInfo info;
    info.name = "FuzzWindow";
    info.procedure = windowProc;
    WsRegisterClass(info);
    WsCreateInfo ci;
    ci.className = "FuzzWindow";
    ci.text = "Menu";
    ci.style = WsStyle::OverlappedWindow | WsStyle::Visible;
    ci.rect = {10, 10, 400, 300};
    gWindow = WsCreateWindow(ci);
    if (!gWindow) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    const WsMenu before = WsCreateMenu();
    WsDestroyMenu(before);
    std::string error;
    const WsMenu bar = WsLoadMenuTemplate(text, &error);
    if (!bar) {
        // Refused whole: an error, and no menu made.
        if (error.empty()) std::abort();
        const WsMenu after = WsCreateMenu();
        if (after != before + 1) std::abort();
        WsDestroyMenu(after);
        return 0;
    }
    std::vector<WsMenu> all;
    walk(bar, 0, all);
    if (!WsSetMenu(gWindow, bar)) std::abort();
    WsDrawMenuBar(gWindow);
    WsComposeScreen();
    WsSetMenu(gWindow, 0);
    WsDestroyMenu(bar);
    for (WsMenu m : all)
        if (WsIsMenu(m)) std::abort();
    return 0;
}
