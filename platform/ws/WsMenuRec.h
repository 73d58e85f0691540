#pragma once
// Inside the window system: the records behind menu handles and what the menu files share (the bar strip in the
// frame, menu text with '&' marks, tracking). Only platform/ws includes this.
#include "platform/gdi/GdiBitmap.h"
#include "platform/ws/WsMenu.h"
#include "platform/ws/WsState.h"

#include <cstdint>
#include <string>
#include <vector>

// ---- colours ----
// The system palette indices the frame and the menus paint window stores with (static colours, so they show the
// same whatever palette the game has realised).
inline constexpr uint8_t kWsFaceIndex = 7;             // light grey
inline constexpr uint8_t kWsShadowIndex = 248;         // grey: grey text, separators, the line under the bar
inline constexpr uint8_t kWsLightIndex = 255;          // white
inline constexpr uint8_t kWsTextIndex = 0;             // black
inline constexpr uint8_t kWsHighlightIndex = 4;        // navy
inline constexpr uint8_t kWsHighlightTextIndex = 255;  // white

struct WsMenuItemRec {
    uint32_t flags = 0;   // WsMenuFlag: Grayed, Disabled, Checked, and Popup or Separator for the kind
    uint32_t id = 0;      // command items and separators
    WsMenu popup = 0;     // pop-up items: the menu they open (this item is one of its holders)
    std::string text;     // with '&' marks
};

struct WsMenuRec {
    WsMenu handle = 0;
    std::vector<WsMenuItemRec> items;
    int holders = 0;               // pop-up items (of any menu) that open this menu
    bool destroyRequested = false; // destroyed while held: it goes with its last holder
};

// ---- records (WsMenu.cpp) ----
// The record of a live menu, or null.
WsMenuRec* WsMenuRecord(WsMenu menu);
// Grows whenever any menu or item changes (open pop-ups compare it to see that they must be laid out again).
uint32_t WsMenuGeneration();
// Forgets every menu (the window system shuts down). Handles stay unused for the rest of the run.
void WsMenuShutdown();
// A top-level window is destroyed: its bar goes with it unless another window shows that bar too.
void WsMenuWindowDestroyed(WsWindowRec* w);
// True for an item that can be chosen or opened (neither grey nor disabled, not a separator).
bool WsMenuItemSelectable(const WsMenuItemRec& item);

// ---- menu text (WsMenuBar.cpp) ----
struct WsMenuLabel {
    std::string shown;               // the text without marks ("&&" is one '&')
    std::vector<int> underlined;     // indexes into shown of the letters marked by '&'
    char mnemonic = 0;               // the first marked letter, upper case for ASCII letters; 0 when none
};
WsMenuLabel WsParseMenuLabel(const std::string& text);
// The width of the shown text in the menu font (0 when there is no font).
int WsMenuTextWidth(const std::string& shown);
// The menu font's line height (a fallback when there is no font).
int WsMenuFontHeight();
// Draws a label's text with its underlines, its top at `top`, from x, clipped to clip (store coordinates).
void WsDrawMenuLabel(GdiBitmap& store, const WsMenuLabel& label, int x, int top, uint8_t index, const GdiRect& clip);

// ---- the bar strip (WsMenuBar.cpp) ----
// The height of the strip the window's bar takes: the menu height for a top-level window whose bar has items,
// else 0.
int WsMenuStripHeight(const WsWindowRec* w);
// The strip in store coordinates (empty when there is none).
GdiRect WsMenuStripRect(const WsWindowRec* w);
// The titles' cells in store coordinates, one per item of the bar.
std::vector<GdiRect> WsMenuTitleRects(const WsWindowRec* w);
// The title under a screen point, or -1.
int WsMenuTitleAt(const WsWindowRec* w, GdiPoint screenPoint);
// Draws the strip into the store (the highlighted title is w->menuHot).
void WsDrawMenuStrip(WsWindowRec* w);
// Draws the strip again and shows it.
void WsRedrawMenuStrip(WsWindowRec* w);
// Takes or gives back the strip's height from the client area after the bar changed: insets, chrome, WsMsg::Size.
void WsUpdateMenuStrip(WsHandle window);

// ---- tracking (WsMenuTracking.cpp) ----
void WsRegisterMenuClasses();
// A press on the strip at a screen point: tracks the menus with the mouse. False when no title is there.
bool WsMenuTrackPress(WsHandle window, GdiPoint screenPoint);
// A system key (WsMsg::SysKeyDown/Up) reaching the default procedure of window: Alt alone, F10 and Alt+letter
// open the bar of window's top-level window. True when the key was taken.
bool WsMenuSystemKey(WsHandle window, uint32_t message, uintptr_t key, intptr_t flags);
// Another window is being activated: menus being tracked for another window close at once.
void WsMenuActivationChanging(WsHandle newActive);
// Message retrieval gives each message to the tracking first: true when the tracking took it (keys, and the mouse
// while it holds the capture). A quit request ends the tracking and is not taken.
bool WsMenuTrackingTakes(const WsMessage& message);
// Between messages: ends a tracking that is over, or lays the menus out again after what the last message changed.
void WsMenuTrackingSettle();
// Whether a window's menus are being tracked.
bool WsMenuTracking();
// Forgets the tracking without touching windows (the window system shuts down).
void WsMenuTrackingReset();
// What an open pop-up window shows (for tests): its menu, the highlighted item and the items' screen rectangles.
struct WsOpenMenuInfo {
    WsMenu menu = 0;
    int hot = -1;
    std::vector<GdiRect> items;
};
bool WsMenuOpenPopupInfo(WsHandle popup, WsOpenMenuInfo& out);
