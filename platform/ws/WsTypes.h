#pragma once
// Value types and numbers of the window system: window handles, messages, styles, hit-test answers, key codes.
//
// Message, style, hit-test and key numbers are the ones the framework's window procedures are written against
// (private messages start at WsMsg::User = 0x400; input messages lie in 0x100-0x108 and 0x200-0x209, which the
// framework filters by range). Mouse positions travel in lParam as two signed 16-bit words (x low, y high).
#include "platform/gdi/GdiTypes.h"

#include <cstdint>

// A window. 0 is "no window". A handle names one window for its whole life; once the window is destroyed the
// handle stays invalid (a later window never gets the same number back), so stale handles are harmless.
using WsHandle = uint32_t;

// A window procedure: called for every message sent or dispatched to a window of its class.
using WsProc = intptr_t (*)(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam);

// One queued message as WsGetMessage returns it.
struct WsMessage {
    WsHandle window = 0;
    uint32_t message = 0;
    uintptr_t wParam = 0;
    intptr_t lParam = 0;
    uint32_t time = 0;      // clock value when the message was queued
    GdiPoint point{};       // cursor position (screen) when the message was queued
};

struct WsMsg {
    static constexpr uint32_t Null = 0x0000;
    static constexpr uint32_t Create = 0x0001;           // lParam: WsCreateParams*
    static constexpr uint32_t Destroy = 0x0002;
    static constexpr uint32_t Move = 0x0003;             // lParam: client origin (parent client / screen)
    static constexpr uint32_t Size = 0x0005;             // wParam WsSizeKind, lParam: client width, height
    static constexpr uint32_t Activate = 0x0006;         // wParam WsActive::*, lParam: the other window
    static constexpr uint32_t SetFocus = 0x0007;         // wParam: window that lost the focus
    static constexpr uint32_t KillFocus = 0x0008;        // wParam: window that gets the focus
    static constexpr uint32_t Enable = 0x000A;
    static constexpr uint32_t SetText = 0x000C;          // lParam: const char*
    static constexpr uint32_t GetText = 0x000D;          // wParam: buffer size, lParam: char*
    static constexpr uint32_t Paint = 0x000F;
    static constexpr uint32_t Close = 0x0010;
    static constexpr uint32_t Quit = 0x0012;
    static constexpr uint32_t EraseBackground = 0x0014;  // wParam: GdiContext*
    static constexpr uint32_t ShowWindow = 0x0018;       // wParam: 1 shown, 0 hidden
    static constexpr uint32_t ActivateApp = 0x001C;      // wParam: 1 the application becomes active
    static constexpr uint32_t SetCursor = 0x0020;        // wParam: window, lParam: hit code | message << 16
    static constexpr uint32_t GetMinMaxInfo = 0x0024;    // lParam: WsMinMaxInfo*
    static constexpr uint32_t WindowPosChanged = 0x0047; // lParam: const WsWindowPos*
    static constexpr uint32_t DisplayChange = 0x007E;
    static constexpr uint32_t NcHitTest = 0x0084;        // lParam: screen point; answers a WsHit value
    static constexpr uint32_t NcPaint = 0x0085;
    static constexpr uint32_t NcActivate = 0x0086;       // wParam: 1 active
    static constexpr uint32_t NcMouseMove = 0x00A0;      // wParam: hit code, lParam: screen point
    static constexpr uint32_t NcLButtonDown = 0x00A1;
    static constexpr uint32_t NcLButtonUp = 0x00A2;
    static constexpr uint32_t NcRButtonDown = 0x00A4;
    static constexpr uint32_t NcRButtonUp = 0x00A5;
    static constexpr uint32_t NcMButtonDown = 0x00A7;
    static constexpr uint32_t NcMButtonUp = 0x00A8;
    static constexpr uint32_t KeyFirst = 0x0100;
    static constexpr uint32_t KeyDown = 0x0100;          // wParam: key code, lParam: repeat count | flags
    static constexpr uint32_t KeyUp = 0x0101;
    static constexpr uint32_t Char = 0x0102;             // wParam: character
    static constexpr uint32_t SysKeyDown = 0x0104;       // keys pressed with Alt held, and F10
    static constexpr uint32_t SysKeyUp = 0x0105;
    static constexpr uint32_t SysChar = 0x0106;
    static constexpr uint32_t KeyLast = 0x0108;
    static constexpr uint32_t Command = 0x0111;          // low word of wParam: menu item id
    static constexpr uint32_t SysCommand = 0x0112;       // wParam: WsSysCommand
    static constexpr uint32_t Timer = 0x0113;            // wParam: timer id
    static constexpr uint32_t HScroll = 0x0114;
    static constexpr uint32_t VScroll = 0x0115;
    static constexpr uint32_t InitMenu = 0x0116;
    static constexpr uint32_t CtlColorEdit = 0x0133;
    static constexpr uint32_t MouseFirst = 0x0200;
    static constexpr uint32_t MouseMove = 0x0200;        // wParam: WsMk flags, lParam: client point
    static constexpr uint32_t LButtonDown = 0x0201;
    static constexpr uint32_t LButtonUp = 0x0202;
    static constexpr uint32_t LButtonDoubleClick = 0x0203;
    static constexpr uint32_t RButtonDown = 0x0204;
    static constexpr uint32_t RButtonUp = 0x0205;
    static constexpr uint32_t RButtonDoubleClick = 0x0206;
    static constexpr uint32_t MButtonDown = 0x0207;
    static constexpr uint32_t MButtonUp = 0x0208;
    static constexpr uint32_t MButtonDoubleClick = 0x0209;
    static constexpr uint32_t MouseLast = 0x0209;
    static constexpr uint32_t Sizing = 0x0214;           // wParam: edge 1-8, lParam: GdiRect* (screen)
    static constexpr uint32_t CaptureChanged = 0x0215;   // lParam: window that gets the capture
    static constexpr uint32_t MouseLeave = 0x02A3;       // sent: the pointer has left the client area
    static constexpr uint32_t QueryNewPalette = 0x030F;
    static constexpr uint32_t PaletteChanged = 0x0311;
    static constexpr uint32_t User = 0x0400;
};

// Window styles (the framework's numbers).
struct WsStyle {
    static constexpr uint32_t Popup = 0x80000000;
    static constexpr uint32_t Child = 0x40000000;
    static constexpr uint32_t Minimize = 0x20000000;
    static constexpr uint32_t Visible = 0x10000000;
    static constexpr uint32_t Disabled = 0x08000000;
    static constexpr uint32_t ClipSiblings = 0x04000000;
    static constexpr uint32_t ClipChildren = 0x02000000;
    static constexpr uint32_t Maximize = 0x01000000;
    static constexpr uint32_t Caption = 0x00C00000;      // title bar (includes the thin border)
    static constexpr uint32_t Border = 0x00800000;
    static constexpr uint32_t SysMenu = 0x00080000;      // close box
    static constexpr uint32_t ThickFrame = 0x00040000;   // sizing frame
    static constexpr uint32_t MinimizeBox = 0x00020000;
    static constexpr uint32_t MaximizeBox = 0x00010000;
    static constexpr uint32_t OverlappedWindow = 0x00CF0000;
};

// Class styles.
struct WsClassStyle {
    static constexpr uint32_t VRedraw = 0x0001;          // a height change repaints the whole window
    static constexpr uint32_t HRedraw = 0x0002;          // a width change repaints the whole window
    static constexpr uint32_t DoubleClicks = 0x0008;     // the class gets double-click messages
};

// Answers of WsMsg::NcHitTest.
struct WsHit {
    static constexpr int Error = -2;
    static constexpr int Transparent = -1;
    static constexpr int Nowhere = 0;
    static constexpr int Client = 1;
    static constexpr int Caption = 2;
    static constexpr int SysMenu = 3;
    static constexpr int Menu = 5;
    static constexpr int MinButton = 8;
    static constexpr int MaxButton = 9;
    static constexpr int Left = 10;
    static constexpr int Right = 11;
    static constexpr int Top = 12;
    static constexpr int TopLeft = 13;
    static constexpr int TopRight = 14;
    static constexpr int Bottom = 15;
    static constexpr int BottomLeft = 16;
    static constexpr int BottomRight = 17;
    static constexpr int Border = 18;
    static constexpr int Close = 20;
};

// WsMsg::Sizing edges: the sizing hit code minus 9 (1 left, 2 right, 3 top, 4 top-left, 5 top-right, 6 bottom,
// 7 bottom-left, 8 bottom-right).
constexpr int WsSizingEdgeOfHit(int hit) { return hit - 9; }

struct WsSysCommand {
    static constexpr uint32_t Size = 0xF000;
    static constexpr uint32_t Move = 0xF010;
    static constexpr uint32_t Minimize = 0xF020;
    static constexpr uint32_t Maximize = 0xF030;
    static constexpr uint32_t Close = 0xF060;
    static constexpr uint32_t Restore = 0xF120;
};

// Mouse message wParam flags.
struct WsMk {
    static constexpr uint32_t LButton = 0x0001;
    static constexpr uint32_t RButton = 0x0002;
    static constexpr uint32_t Shift = 0x0004;
    static constexpr uint32_t Control = 0x0008;
    static constexpr uint32_t MButton = 0x0010;
};

// WsMsg::Activate low word.
struct WsActive {
    static constexpr uint32_t Inactive = 0;
    static constexpr uint32_t Active = 1;
    static constexpr uint32_t ClickActive = 2;
};

// WsMsg::Size wParam.
struct WsSizeKind {
    static constexpr uint32_t Restored = 0;
    static constexpr uint32_t Minimized = 1;
    static constexpr uint32_t Maximized = 2;
};

// WsShowWindow commands.
struct WsShow {
    static constexpr int Hide = 0;
    static constexpr int Normal = 1;          // show and activate, restoring a minimised or maximised window
    static constexpr int Minimized = 2;       // minimise and activate
    static constexpr int Maximized = 3;       // maximise and activate
    static constexpr int NoActivate = 4;      // show without activating
    static constexpr int Show = 5;            // show and activate
    static constexpr int Minimize = 6;        // minimise, activate the next window
    static constexpr int ShowNA = 8;          // show in the current state, without activating
    static constexpr int Restore = 9;
};

// WsSetWindowPos placement (the "insert after" argument) and flags.
struct WsPlace {
    static constexpr WsHandle Top = 0;
    static constexpr WsHandle Bottom = 1;
    static constexpr WsHandle Topmost = 0xFFFFFFFF;
    static constexpr WsHandle NoTopmost = 0xFFFFFFFE;
};
struct WsPos {
    static constexpr uint32_t NoSize = 0x0001;
    static constexpr uint32_t NoMove = 0x0002;
    static constexpr uint32_t NoZOrder = 0x0004;
    static constexpr uint32_t NoRedraw = 0x0008;
    static constexpr uint32_t NoActivate = 0x0010;
    static constexpr uint32_t ShowWindow = 0x0040;
    static constexpr uint32_t HideWindow = 0x0080;
};

// WsGetWindow relations (z-order walks among siblings; "first" is the top).
enum class WsRelation { First, Last, Next, Previous, Child, Parent };

// Message box flags and answers.
struct WsBox {
    static constexpr uint32_t Ok = 0x00;
    static constexpr uint32_t OkCancel = 0x01;
    static constexpr uint32_t YesNoCancel = 0x03;
    static constexpr uint32_t YesNo = 0x04;
    static constexpr uint32_t IconHand = 0x10;
    static constexpr uint32_t IconQuestion = 0x20;
    static constexpr uint32_t IconExclamation = 0x30;
    static constexpr uint32_t IconAsterisk = 0x40;
    static constexpr int AnswerOk = 1;
    static constexpr int AnswerCancel = 2;
    static constexpr int AnswerYes = 6;
    static constexpr int AnswerNo = 7;
};

// Beep kinds (WsBeep): 0 the default sound, or a message box icon flag.
struct WsBeepKind {
    static constexpr uint32_t Default = 0;
    static constexpr uint32_t Hand = WsBox::IconHand;
};

// Key codes: letters 'A'-'Z' and digits '0'-'9' are their own characters.
struct WsKey {
    static constexpr uint8_t LButton = 0x01, RButton = 0x02, MButton = 0x04;
    static constexpr uint8_t Back = 0x08, Tab = 0x09, Return = 0x0D;
    static constexpr uint8_t Shift = 0x10, Control = 0x11, Alt = 0x12, Pause = 0x13, CapsLock = 0x14;
    static constexpr uint8_t Escape = 0x1B, Space = 0x20;
    static constexpr uint8_t PageUp = 0x21, PageDown = 0x22, End = 0x23, Home = 0x24;
    static constexpr uint8_t Left = 0x25, Up = 0x26, Right = 0x27, Down = 0x28;
    static constexpr uint8_t Insert = 0x2D, Delete = 0x2E;
    static constexpr uint8_t Numpad0 = 0x60, Multiply = 0x6A, Add = 0x6B, Subtract = 0x6D, Decimal = 0x6E,
                             Divide = 0x6F;
    static constexpr uint8_t F1 = 0x70, F4 = 0x73, F10 = 0x79, F12 = 0x7B;
    static constexpr uint8_t Semicolon = 0xBA, Equals = 0xBB, Comma = 0xBC, Minus = 0xBD, Period = 0xBE,
                             Slash = 0xBF, Grave = 0xC0, LeftBracket = 0xDB, Backslash = 0xDC,
                             RightBracket = 0xDD, Quote = 0xDE;
};

// Standard cursors; WsCreateCursor hands out numbers from 100 on.
using WsCursor = int;
struct WsStandardCursor {
    static constexpr WsCursor None = 0;
    static constexpr WsCursor Arrow = 1;
    static constexpr WsCursor Wait = 2;
    static constexpr WsCursor Cross = 3;
    static constexpr WsCursor IBeam = 4;
    static constexpr WsCursor SizeAll = 5;
    static constexpr WsCursor SizeWE = 6;
    static constexpr WsCursor SizeNS = 7;
    static constexpr WsCursor SizeNWSE = 8;
    static constexpr WsCursor SizeNESW = 9;
    static constexpr WsCursor No = 10;
};

// System metrics (WsGetMetric).
enum class WsMetric {
    ScreenWidth, ScreenHeight, FrameWidth, FrameHeight, CaptionHeight, MenuHeight, BorderWidth,
    DoubleClickTime, DoubleClickWidth, MinTrackWidth, MinTrackHeight
};

// WsMsg::Create: lParam points at this.
struct WsCreateParams {
    void* param = nullptr;   // the creator's parameter (the framework's pane)
    WsHandle parent = 0;
    uint32_t style = 0;
    GdiRect rect{};          // outer rectangle (parent client coordinates for children, screen for top-level)
    const char* className = "";
    const char* text = "";
};

// WsMsg::WindowPosChanged: lParam points at this.
struct WsWindowPos {
    WsHandle window = 0;
    WsHandle after = 0;
    int x = 0, y = 0, width = 0, height = 0;   // new outer rectangle
    uint32_t flags = 0;                         // WsPos flags of what did NOT change, plus Show/HideWindow
};

// WsMsg::GetMinMaxInfo: lParam points at this; the procedure may change it.
struct WsMinMaxInfo {
    GdiPoint maxSize{};        // maximised outer size
    GdiPoint maxPosition{};    // maximised position
    GdiPoint minTrackSize{};   // smallest size interactive sizing gives
    GdiPoint maxTrackSize{};   // largest
};

// lParam packing of points: two signed 16-bit words.
constexpr intptr_t WsMakePointParam(int x, int y) {
    return intptr_t(uint32_t(uint16_t(int16_t(x))) | (uint32_t(uint16_t(int16_t(y))) << 16));
}
constexpr int WsParamX(intptr_t lParam) { return int16_t(uint16_t(uint32_t(lParam) & 0xFFFF)); }
constexpr int WsParamY(intptr_t lParam) { return int16_t(uint16_t(uint32_t(lParam) >> 16)); }
constexpr uint32_t WsLowWord(uintptr_t v) { return uint32_t(v) & 0xFFFF; }
constexpr uint32_t WsHighWord(uintptr_t v) { return (uint32_t(v) >> 16) & 0xFFFF; }
