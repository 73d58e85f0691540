#pragma once
// The window system: every window of the program on one composited 8-bit screen.
//
// How the framework uses it
// -------------------------
// Start-up: WsStartup(backend) with a WsHeadless (tests) or the SDL2 presenter (the program); WsShutdown at the end
// destroys every window and forgets every class.
//
// Classes and windows. WsRegisterClass(name, procedure, class style, cursor) once per name; WsCreateWindow makes a
// window and sends WsMsg::Create to its procedure before it returns (lParam points at a WsCreateParams whose
// `param` is the creator's pointer: the framework stores its pane with WsSetUserData there). A window with a parent
// is a child: its rectangle is in the parent's client coordinates and it is clipped to the parent's client area.
// Top-level windows have screen rectangles and may carry chrome (caption with title and close box, sizing frame)
// chosen by their style. A new child goes to the bottom of its siblings; a new top-level window to the top of its
// band (topmost windows form a band above all others).
//
// The queue. WsGetMessage hands out, in this order: posted messages (FIFO), then input (mouse and keys, turned
// into messages when taken: hit test, capture, click activation, focus), then WsMsg::Paint for windows with a
// non-empty update region, then WsMsg::Timer (at most one pending per timer; a timer that was late fires once).
// When nothing is there it waits for input or the next timer. It answers false for WsMsg::Quit (the framework
// ignores that except for the exit code). Loops nest freely: a procedure may run its own WsGetMessage loop (modal
// windows). WsSendMessage calls the procedure directly. WsDispatchMessage calls it for a taken message.
// WsTranslateMessage posts WsMsg::Char for key presses that give a character (US layout).
//
// Input. A press goes through WsMsg::NcHitTest to the deepest visible, enabled window under the cursor. An answer
// of WsHit::Nowhere (the framework's answer for windows blocked by a modal one), or a disabled window, refuses the
// press: no activation, no message, and a beep of kind WsBeepKind::Hand. WsHit::Client gives the client messages
// with WsMk flags and client coordinates (negative under capture); other answers give the non-client messages,
// whose default handling moves the window (caption), sizes it (frame), or presses the close/minimise boxes.
// A press on an inactive top-level window activates it first (WsActive::ClickActive). WsMsg::SetCursor is sent
// before every mouse message; its default sets the class cursor in the client area and the arrow elsewhere.
// Keys go to the focus window (WsMsg::SysKeyDown/Up when Alt is held or for F10; Alt+F4 closes; Alt alone, F10
// and Alt+letter open the window's menu bar).
//
// Activation and focus follow this order: old window WsMsg::NcActivate(0), WsMsg::Activate(inactive, new); new
// window NcActivate(1), Activate(active or click-active, old); its default sets the focus to it, which sends
// WsMsg::KillFocus to the old focus and WsMsg::SetFocus to the new. Showing a top-level window with WsShow::Show
// activates it at once; hiding the active window activates the most recently active visible window at once.
//
// Painting. Every window keeps its own pixels (system palette indices), so covering and uncovering never asks for
// repainting; the screen is composed from them. Update regions collect invalidated areas; WsBeginPaint gives a
// context clipped to their bounds, sends WsMsg::EraseBackground when erasing was asked, and validates. WsGetDC
// gives a context for drawing at any time: what it draws is on the screen at once (readback composes on demand;
// the SDL2 presenter shows it at the next present, which the polling calls and WsReleaseDC trigger at most every
// 16 ms). Contexts are GdiContext objects of platform/gdi over the window's client area.
//
// Timers: WsSetTimer(window, id, ms) per (window, id); deadlines compare by signed difference, so the 32-bit
// clock may wrap. An owner that knows when it next needs a tick says so (WsSetTimerNextTick, WsHoldTimer), and the
// queue then waits that long.
//
// Closing: the default handling of WsMsg::Close hides the window and destroys it at the next message retrieval at
// which none of its procedures is running.
//
// Text. WsTranslateMessage gives characters from key presses; a backend with text input of its own (SDL) hands
// typed text in through WsInputText instead (code page bytes, WsMsg::Char). The edit control (WsEdit.h) is a
// built-in class. The clipboard holds text in the code page; it is the desktop's when the backend has one.
//
// Dialogs: the open and save file dialogs (WsFileDialog.h) are modal windows with loops of their own, made of the
// window system's list box and button controls (WsControls.h) and an edit control.
//
// Menus (WsMenu.h): menu objects, a top-level window's bar drawn in its frame under the caption, and the pop-up
// menus the mouse and the keys open from it.
//
// Text in captions and message boxes is drawn with the drawing layer's stock font unless WsSetTextPainter replaces
// it; menus always use the stock font. A message box is sized for its text as the stock font lays it out, so that
// all its lines show.
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiContext.h"
#include "platform/ws/WsBackend.h"
#include "platform/ws/WsRegion.h"
#include "platform/ws/WsTypes.h"

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

// Thrown by a headless backend when a wait could never end (nothing scripted, no timer).
class WsWouldBlock : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// ---- lifetime ----
// Starts the window system on a backend with a screen of the given size (800 x 600 or 1024 x 768 are the sizes
// the program offers). Any earlier state is shut down first.
void WsStartup(std::unique_ptr<WsBackend> backend, int screenWidth = 800, int screenHeight = 600);
// Destroys every window, timer, class and queued message, and releases the backend.
void WsShutdown();
bool WsIsRunning();
WsBackend* WsGetBackend();

// ---- classes ----
struct WsClassInfo {
    std::string name;
    WsProc procedure = nullptr;
    uint32_t style = 0;                              // WsClassStyle
    WsCursor cursor = WsStandardCursor::Arrow;
};
// False when the name is empty, the procedure null, or a class of that name exists.
bool WsRegisterClass(const WsClassInfo& info);
bool WsIsClassRegistered(const std::string& name);
std::string WsGetClassName(WsHandle window);

// ---- windows ----
struct WsCreateInfo {
    std::string className;
    std::string text;
    uint32_t style = 0;          // WsStyle; WsStyle::Visible shows the window after creation
    GdiRect rect{};              // outer rectangle: parent client coordinates for children, screen for top-level
    WsHandle parent = 0;         // a parent makes a child window (WsStyle::Child is implied)
    void* param = nullptr;       // handed to WsMsg::Create in WsCreateParams::param
    bool topmost = false;        // start in the topmost band
};
// 0 when the class is unknown, the parent invalid, or the procedure answered -1 to WsMsg::Create.
WsHandle WsCreateWindow(const WsCreateInfo& info);
// Destroys the window and its children (WsMsg::Destroy, parent first). False for an invalid handle.
bool WsDestroyWindow(WsHandle window);
bool WsIsWindow(WsHandle window);
WsHandle WsGetParent(WsHandle window);
// The top-level window a window belongs to (itself when top-level).
WsHandle WsGetTopLevel(WsHandle window);
intptr_t WsGetUserData(WsHandle window);
void WsSetUserData(WsHandle window, intptr_t value);
uint32_t WsGetStyle(WsHandle window);
void WsSetText(WsHandle window, const std::string& text);
std::string WsGetText(WsHandle window);
bool WsEnableWindow(WsHandle window, bool enable);   // answers whether it was disabled before
bool WsIsEnabled(WsHandle window);

// ---- geometry and z-order ----
// Outer rectangle in screen coordinates (children too).
GdiRect WsGetWindowRect(WsHandle window);
// Client rectangle: (0, 0, client width, client height).
GdiRect WsGetClientRect(WsHandle window);
GdiPoint WsScreenToClient(WsHandle window, GdiPoint p);
GdiPoint WsClientToScreen(WsHandle window, GdiPoint p);
// Moves and sizes (parent client coordinates for children, screen for top-level).
bool WsMoveWindow(WsHandle window, int x, int y, int width, int height, bool repaint = true);
// after: a WsPlace value or a sibling to go just below.
bool WsSetWindowPos(WsHandle window, WsHandle after, int x, int y, int width, int height, uint32_t flags);
WsHandle WsGetWindow(WsHandle window, WsRelation relation);
// Top-level windows from the top of the screen down (hidden ones included).
std::vector<WsHandle> WsTopLevelWindows();
bool WsIsTopmost(WsHandle window);
// Finds a top-level window by class and/or title (empty: any).
WsHandle WsFindWindow(const std::string& className, const std::string& title);
// The decoration widths of a window's style: left, top, right, bottom.
GdiRect WsGetInsets(WsHandle window);

// ---- visibility and activation ----
// Answers whether the window was visible before.
bool WsShowWindow(WsHandle window, int command);
// True when the window and all its ancestors are visible.
bool WsIsVisible(WsHandle window);
bool WsIsIconic(WsHandle window);
bool WsIsZoomed(WsHandle window);
// Activates a top-level window (a child's top-level for a child); answers the previously active window.
WsHandle WsSetActiveWindow(WsHandle window);
WsHandle WsGetActiveWindow();
// The window becomes the last one the activation goes back to when the active window is hidden or closed (a
// window shown again behind others, the frame behind the game's windows, does not take their place in line).
void WsMoveToEndOfActivationOrder(WsHandle window);
// As WsSetActiveWindow, and the application becomes the active one. 0 while the application is in the background.
bool WsSetForegroundWindow(WsHandle window);
WsHandle WsGetForegroundWindow();
WsHandle WsSetFocus(WsHandle window);
WsHandle WsGetFocus();

// ---- capture ----
WsHandle WsSetCapture(WsHandle window);
void WsReleaseCapture();
WsHandle WsGetCapture();

// ---- messages ----
// Waits for the next message; false for WsMsg::Quit.
bool WsGetMessage(WsMessage& out);
// Takes (remove) or looks at the first message for window (0: any) in [first, last] (both 0: any), without
// waiting. Paint and timer messages are never removed by a peek.
bool WsPeekMessage(WsMessage& out, WsHandle window, uint32_t first, uint32_t last, bool remove);
bool WsPostMessage(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
void WsPostQuitMessage(int exitCode);
intptr_t WsSendMessage(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
intptr_t WsDispatchMessage(const WsMessage& message);
// Posts WsMsg::Char (or SysChar) for a key press that gives a character; answers whether it did. With a backend
// that supplies text input only Backspace, Tab, Enter and Escape give characters here.
bool WsTranslateMessage(const WsMessage& message);
intptr_t WsDefWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);
// Dispatches running now: 1 inside a handler of a dispatched message, 2 inside a loop that handler runs, ...
int WsMessageLoopDepth();

// ---- timers ----
// Starts or restarts timer id of window; answers id (0 when the window is invalid or id is 0).
uintptr_t WsSetTimer(WsHandle window, uintptr_t id, uint32_t milliseconds);
bool WsKillTimer(WsHandle window, uintptr_t id);
// Lets a timer pass over the ticks nobody needs, so that the queue can sleep through them. Its next tick becomes
// the first one of its schedule (its interval, its phase) at or after `time`: earlier ticks are dropped and a tick
// put off before comes back; a tick already due stays due. A held timer ticks again from there.
bool WsSetTimerNextTick(WsHandle window, uintptr_t id, uint32_t time);
// The timer gives no ticks (and wakes no wait) until WsSetTimerNextTick or WsSetTimer names it again.
bool WsHoldTimer(WsHandle window, uintptr_t id);
// The clock. A polling read: the backend pumps input (headless: one millisecond passes).
uint32_t WsPollTime();
// The clock without side effects.
uint32_t WsTime();

// ---- painting ----
// rect null: the whole client area. erase: WsBeginPaint sends WsMsg::EraseBackground.
bool WsInvalidateRect(WsHandle window, const GdiRect* rect, bool erase);
bool WsValidateRect(WsHandle window, const GdiRect* rect);
// The bounds of the update region (client coordinates); false when it is empty.
bool WsGetUpdateRect(WsHandle window, GdiRect& out);
struct WsPaintInfo {
    GdiContext* context = nullptr;
    GdiRect paintRect{};   // client coordinates
    bool erase = false;    // the background still needs erasing (WsMsg::EraseBackground answered 0)
};
// Null when the window is invalid.
GdiContext* WsBeginPaint(WsHandle window, WsPaintInfo& info);
void WsEndPaint(WsHandle window, WsPaintInfo& info);
// A context over the window's client area, clipped to it. Null for an invalid window.
GdiContext* WsGetDC(WsHandle window);
// A context over the whole window, chrome included.
GdiContext* WsGetWindowDC(WsHandle window);
void WsReleaseDC(WsHandle window, GdiContext* context);
// Drawing done so far reaches the screen (presents when due).
void WsFlush();

// The screen: composed on demand from the windows. Its pixels are indices, each into the colours of the window it
// belongs to (WsWindowColors): read the colours a person sees through WsComposeScreenColors.
const GdiBitmap& WsComposeScreen();
// The composed screen as it shows: one 0x00RRGGBB value per pixel, row by row (WsScreenWidth x WsScreenHeight).
const std::vector<uint32_t>& WsComposeScreenColors();
GdiRgb WsScreenPixelColor(int x, int y);   // black outside the screen
// Every window shows its pixels through a palette of its own: the colours of the system palette as they stood when
// a palette was last realised in the foreground through a context on the window (WsGetDC, WsBeginPaint; kept by
// its top-level window) or as the window was given them here, so that no window changes colour when another one
// realises its palette. A window that never realised one (and has none given) shows through the system palette.
// WsSetWindowColors gives a window (a child too, such as a video window) colours of its own; null lets it follow
// its top-level window (or, at the top, the system palette) again.
void WsSetWindowColors(WsHandle window, const GdiColorTable* colors);
const GdiColorTable& WsWindowColors(WsHandle window);
// True when the window, or an ancestor it follows, shows through colours of its own (not the system palette).
bool WsHasOwnWindowColors(WsHandle window);
int WsScreenWidth();
int WsScreenHeight();
// Changes the screen size (every window is told with WsMsg::DisplayChange). False for sizes the screen refuses.
bool WsSetScreenSize(int width, int height);
// Presents now when something is dirty (force: whatever the 16 ms pacing says).
void WsPresent(bool force);
// Marks the whole screen to be shown again (the palette changed, the OS window was exposed).
void WsInvalidateScreen();

// Text painter for captions and message boxes: draws text in colour into rect of a context; may be empty.
using WsTextPainter = std::function<void(GdiContext& dc, const GdiRect& rect, const std::string& text,
                                         GdiColor color, bool centred)>;
void WsSetTextPainter(WsTextPainter painter);

// ---- input state ----
GdiPoint WsGetCursorPos();          // a polling call
bool WsSetCursorPos(int x, int y);
// Message-synchronous key state: bit 15 set (negative) while down, bit 0 toggles with each press.
int16_t WsGetKeyState(int key);
// State now: bit 15 while down. A polling call.
int16_t WsGetAsyncKeyState(int key);
// The unshifted character of a key code (capital letters), 0 when none.
uint32_t WsKeyToChar(int key);
// The character a key gives with or without shift (US layout); 0 when none.
uint32_t WsKeyCharacter(int key, bool shift);

// ---- cursors ----
// A cursor from an image of system palette indices with a mask (non-zero: drawn); hot spot in the image.
WsCursor WsCreateCursor(int width, int height, const uint8_t* indices, const uint8_t* mask, int hotX, int hotY);
void WsDestroyCursor(WsCursor cursor);
// Sets the shown cursor; answers the previous one.
WsCursor WsSetCursor(WsCursor cursor);
WsCursor WsGetCursor();
struct WsCursorImage {
    int width = 0, height = 0, hotX = 0, hotY = 0;
    std::vector<uint8_t> indices, mask;
};
// The image of a created cursor (null for standard cursors and unknown numbers).
const WsCursorImage* WsGetCursorImage(WsCursor cursor);

// ---- clipboard (text in the code page) ----
// Replaces the clipboard's text (the desktop's too when the backend has a clipboard; line breaks go there as LF).
void WsSetClipboardText(const std::string& text);
// The clipboard's text. From the desktop's clipboard only what the code page can hold is taken; refused (when
// given) receives how many characters were left out.
std::string WsGetClipboardText(size_t* refused = nullptr);

// ---- misc ----
void WsBeep(uint32_t kind);
int WsGetMetric(WsMetric metric);
// A modal box with text, title, buttons (WsBox flags) and an icon; answers WsBox::Answer*. It is topmost and
// refuses input to other windows while up; its loop keeps dispatching messages (timers go on).
int WsMessageBox(WsHandle owner, const std::string& text, const std::string& title, uint32_t flags);
// Every box is echoed, before it is shown or answered, to the echo set here (the program writes it to its
// standard error); none by default. Answers the echo set before.
using WsBoxEcho = void (*)(const std::string& title, const std::string& text);
WsBoxEcho WsSetBoxEcho(WsBoxEcho echo);
// Hands a box's title and text to the echo (boxes of the program's own drawing report themselves here).
void WsEchoBox(const std::string& title, const std::string& text);

// ---- input from backends ----
// Mouse buttons: 0 left, 1 right, 2 middle.
void WsInputMouseMove(int x, int y);
void WsInputMouseButton(int button, bool down);
void WsInputKey(uint8_t key, bool down);
// Typed text (UTF-8): each character the code page can hold reaches the focus window as one WsMsg::Char (the
// code page byte), in order with the keys around it. A character it cannot hold (or a malformed sequence) is
// refused: a beep (WsBeepKind::Default) and no message. Control characters are left to the keys.
void WsInputText(const std::string& utf8);
// The application gained or lost the foreground (the OS window's focus).
void WsInputAppActive(bool active);
// The user asked to close the program window: WsMsg::Close goes to the active top-level window.
void WsInputCloseRequest();
// The OS window was minimised or restored by the desktop: WsMsg::SysCommand to the active window. A restore goes
// to the window that was minimised (the one whose minimise box or command minimised the display, else the last
// minimised top-level window) when it is still there, so that the game comes back whichever window was active.
void WsInputMinimized(bool minimized);
// Raw input events waiting to be taken.
size_t WsPendingInputCount();
