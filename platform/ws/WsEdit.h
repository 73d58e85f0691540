#pragma once
// The edit control: the window class "EDIT", registered by the window system itself at WsStartup with a procedure
// of its own. A child window that holds a line (or, with WsEditStyle::MultiLine, lines) of text in the system's
// code page (Windows-1252 bytes) and lets the user change it.
//
// Text comes in as WsMsg::Char (from WsTranslateMessage of key presses, or from the desktop's text input through
// WsInputText) to the focus window. Enter (character 13) in a single-line control inserts nothing; in a multi-line
// one with WsEditStyle::WantReturn it inserts a line break (CR LF, as every line break is stored). Keys: the
// arrows, Home and End (with Ctrl: the start and the end of the text), Page Up and Down, Backspace and Delete;
// Shift with a movement key extends the selection; Ctrl+Left/Right move by words; Ctrl+A selects everything;
// Ctrl+X/C/V (and Shift+Delete, Ctrl+Insert, Shift+Insert) cut, copy and paste through the window system's
// clipboard (WsSetClipboardText). A press places the caret and takes the focus; dragging selects.
//
// A character filter (WsEditMsg::SetCharFilter) narrows what the user may enter: a typed character it refuses,
// Backspace (8) included, is refused with a beep; pasted text loses the characters it refuses (a beep tells).
// WsMsg::SetText and WsEditMsg::ReplaceSel are not filtered.
//
// Limits: typing past the text limit is refused with a beep (WsBeepKind::Default); pasted and replaced text is cut
// to the limit (a beep tells). WsMsg::SetText takes any length. The default limit is 30000 bytes for a multi-line
// control and 32767 for a single-line one. A read-only control refuses every change the user makes (a beep) but
// still selects and copies; WsMsg::SetText and WsEditMsg::ReplaceSel still change it.
//
// Multi-line controls wrap their lines at the control's width unless WsEditStyle::AutoHScroll is given, and
// scroll to keep the caret in view, as single-line controls do sideways.
//
// Painting: the control SENDS WsMsg::CtlColorEdit to its parent (wParam the GdiContext*, lParam the edit window)
// with black text on white set in the context; it draws the text in the context's text colour, and fills the
// background with the brush the answer points at (a const GdiBrush*) or, for an answer of 0, with the context's
// back colour. The selection shows (white on navy) only while the control has the focus; so does the caret,
// which blinks when the backend asks for it (WsBackend::CaretBlinkMs).
//
// Masked (WsEditStyle::Masked, or WsEditMsg::SetMaskChar): for password fields. Every character is laid out and
// drawn as the mask character (kWsEditMaskChar unless another is set), line breaks excepted, so neither the
// glyphs nor their widths show; the text itself stays as typed and WsMsg::GetText answers it. The control keeps
// its text off the clipboard (Copy and Cut do nothing; Paste works), Ctrl+Left/Right go to the start or the end
// instead of stopping at word breaks, and the message trace (WsBackend::Trace) sees the characters and keys the
// control gets as 0.
#include <cstdint>

struct WsEditStyle {
    static constexpr uint32_t MultiLine = 0x0004, Masked = 0x0020, AutoHScroll = 0x0080, ReadOnly = 0x0800,
                              WantReturn = 0x1000;
};

// Messages of the control, besides WsMsg::SetText (lParam const char*), WsMsg::GetText (wParam buffer size,
// lParam char*; answers the characters copied), WsMsg::Paint (sent: paints now), WsMsg::Char and WsMsg::KeyDown.
struct WsEditMsg {
    static constexpr uint32_t SetFont = 0x0030;        // wParam const GdiFont* (0: stock), lParam redraw
    static constexpr uint32_t GetTextLength = 0x000E;  // answers the length in bytes
    static constexpr uint32_t GetSel = 0x00B0;         // answers start | end << 16
    static constexpr uint32_t SetSel = 0x00B1;         // wParam start, lParam end (-1 or past the end: the end);
                                                       // a start of -1 only drops the selection
    static constexpr uint32_t ReplaceSel = 0x00C2;     // lParam const char*
    static constexpr uint32_t LimitText = 0x00C5;      // wParam limit (0: the default maximum)
    static constexpr uint32_t SetReadOnly = 0x00CF;    // wParam 1 read-only
    static constexpr uint32_t SetMaskChar = 0x00CC;    // wParam the character drawn for each (0: unmasked)
    static constexpr uint32_t GetMaskChar = 0x00D2;    // answers the mask character, 0 when unmasked
    static constexpr uint32_t SetCharFilter = 0x0470;  // wParam WsEditCharFilter (0: none)
    static constexpr uint32_t Cut = 0x0300, Copy = 0x0301, Paste = 0x0302, Clear = 0x0303;
};

// Answers whether the user may enter the character (a code-page byte, or 8 for Backspace).
using WsEditCharFilter = bool (*)(uint8_t character);

// The class name.
inline constexpr const char* kWsEditClass = "EDIT";
// The character a masked control draws for each of its own unless told another.
inline constexpr uint8_t kWsEditMaskChar = '*';
// Default text limits.
inline constexpr uint32_t kWsEditMultiLineLimit = 30000;
inline constexpr uint32_t kWsEditSingleLineLimit = 32767;
