#pragma once
// Menus of the window system: menu objects, the bar in a top-level window's frame, and pop-up menus.
//
// A menu is a list of items addressed by 0-based position: a command item (id and text), a pop-up item (a sub-menu
// and text) or a separator. A menu serves as a window's bar (WsSetMenu) or as a pop-up under a bar title.
// Pop-ups are shared: several bars may hold one pop-up, and a state set through one bar is the state every bar
// shows. Texts mark the underlined letter with '&' ("&&" is a literal '&').
//
// The bar is drawn in the window's frame under the caption. A press on it (WsHit::Menu), Alt pressed and released
// alone, F10, or Alt with an underlined letter opens the menus; before they open WsMsg::InitMenu (wParam the bar)
// is sent to the window. Choosing an enabled item posts WsMsg::Command (wParam the item id, lParam 0) to it.
#include "platform/ws/WsTypes.h"

#include <cstdint>
#include <string>

// A menu. 0 is "no menu"; a handle names one menu for its whole life and is never reused.
using WsMenu = uint32_t;

// Item states and the flags of WsAppendMenu / WsModifyMenu / WsEnableMenuItem.
struct WsMenuFlag {
    static constexpr uint32_t Enabled = 0x0000, Grayed = 0x0001, Disabled = 0x0002, Checked = 0x0008,
                              Popup = 0x0010, Separator = 0x0800;
};

// An empty menu (used as a bar or as a pop-up).
WsMenu WsCreateMenu();
// A menu tree from template text; 0 and *error set when the text is malformed. The format:
//     POPUP "&File#file"
//         ITEM "&New Game...#new " 100
//         SEPARATOR
//         ITEM "C&ut#cut " 101 GRAYED CHECKED
//         POPUP "Sub"
//         END
//     END
// Bytes are Windows-1252; lines end in LF or CR LF; blank lines and lines starting with '#' are skipped, leading
// blanks ignored. ITEM "text" <decimal id 0-65535> [GRAYED] [CHECKED]. Inside quotes \" and \\ are the only
// escapes. The whole text is refused beyond 64 KiB, 255 bytes per item text, 256 items per menu or pop-ups nested
// deeper than 4, and for unbalanced POPUP/END, unknown keywords and anything after a line's last field.
WsMenu WsLoadMenuTemplate(const std::string& text, std::string* error = nullptr);
// Destroys a menu. Pop-ups are reference-counted: appending a pop-up to a menu adds a holder; destroying a menu
// releases its holds, and a pop-up is destroyed only when it has no holder left and was itself destroyed or was
// only held. (So destroying one window's bar never destroys the pop-ups shared with other bars.)
bool WsDestroyMenu(WsMenu menu);
bool WsIsMenu(WsMenu menu);
int WsGetMenuItemCount(WsMenu menu);                     // -1 for an invalid handle
WsMenu WsGetSubMenu(WsMenu menu, int position);          // 0 when the item is no pop-up
uint32_t WsGetMenuState(WsMenu menu, int position);      // WsMenuFlag bits; 0xFFFFFFFF when missing
// Copies the item's text (with '&' marks) into buffer (size incl. terminator); answers the characters copied;
// 0 for a separator, a missing item or size 0.
int WsGetMenuString(WsMenu menu, int position, char* buffer, int size);
uint32_t WsGetMenuItemId(WsMenu menu, int position);     // 0xFFFFFFFF when missing or a pop-up
// Replaces the item's id (or pop-up) and text; flags as WsMenuFlag (Popup: idOrPopup is a WsMenu). The item keeps
// its grey and check states; state bits in flags are added to them. False when missing.
bool WsModifyMenu(WsMenu menu, int position, uint32_t flags, uintptr_t idOrPopup, const char* text);
bool WsAppendMenu(WsMenu menu, uint32_t flags, uintptr_t idOrPopup, const char* text);
// flags: Enabled, or Grayed|Disabled. Answers the previous state (0 or Grayed|Disabled bits), -1 when missing.
int WsEnableMenuItem(WsMenu menu, int position, uint32_t flags);
// Answers the previous check state (0 or Checked), -1 when missing.
int WsCheckMenuItem(WsMenu menu, int position, bool checked);
// The window's menu bar (top-level windows only): shown as a strip in the window's frame under the caption; 0
// removes it. A bar with no items takes no strip. The client area shrinks or grows accordingly (WsMsg::Size).
// A window's bar is destroyed with the window unless another window shows it too.
bool WsSetMenu(WsHandle window, WsMenu bar);
WsMenu WsGetMenu(WsHandle window);
// Redraws the strip after item changes (texts and states show at once anyway); a bar that got its first items, or
// lost its last ones, takes or gives back its strip here.
void WsDrawMenuBar(WsHandle window);
