#pragma once
// The window system's own controls, the parts its dialogs are made of. Both are child windows that draw themselves
// with the stock font in the static colours and tell their parent what happened by sending WsMsg::Command, with the
// notification in the high word of wParam and the control's handle in lParam.
//
//  - WsListBoxClass: lines of text, one of them selected or none. The lines keep the order they were added in.
//    A click on a line selects it and takes the focus; a second click on the same line within the double-click
//    time also opens it (WsListNotify::DoubleClick after the selection). With the focus, Up, Down, Page Up,
//    Page Down, Home and End move the selection. When the lines do not fit, a bar on the right scrolls them: its
//    arrows by a line, the track beside the thumb by a page, the thumb by dragging. The selection is drawn
//    highlighted, dark blue while the list has the focus and grey otherwise.
//  - WsButtonClass: a push button with its window text as a centred label. It looks pressed while the left button
//    is held on it (the mouse is captured meanwhile); a release on it, or Space while it has the focus, clicks it.
//    WsButtonStyle::Default draws the heavier frame of the button that Enter stands for.
//
// WsRegisterControlClasses registers both (needed again after each WsStartup); registering twice does nothing.
#include "platform/ws/WsTypes.h"

#include <cstdint>

inline constexpr const char* WsListBoxClass = "WsListBox";
inline constexpr const char* WsButtonClass = "WsButton";

void WsRegisterListBoxClass();
void WsRegisterButtonClass();
inline void WsRegisterControlClasses() {
    WsRegisterListBoxClass();
    WsRegisterButtonClass();
}

struct WsListMsg {
    static constexpr uint32_t AddString = 0x0180;     // lParam const char*; answers the new line's index
    static constexpr uint32_t ResetContent = 0x0184;  // removes every line
    static constexpr uint32_t SetCurSel = 0x0186;     // wParam index (out of range: none); scrolls it into view
    static constexpr uint32_t GetCurSel = 0x0188;     // answers the selected index, -1 when none
    static constexpr uint32_t GetText = 0x0189;       // wParam index, lParam std::string*; answers 0 or -1
    static constexpr uint32_t GetCount = 0x018B;
    static constexpr uint32_t GetTopIndex = 0x018E;
    static constexpr uint32_t SetTopIndex = 0x0197;   // wParam index of the first line shown (kept in range)
    static constexpr uint32_t GetItemRect = 0x0198;   // wParam index, lParam GdiRect* (client); -1 out of range
    static constexpr uint32_t FindExact = 0x01A2;     // lParam const char*: the first line equal to it without
                                                      // regard to case (ASCII letters), -1 when none
};

struct WsListNotify {
    static constexpr uint32_t SelChange = 1;     // the user moved the selection, or clicked a line
    static constexpr uint32_t DoubleClick = 2;   // the user opened the selected line
};

struct WsButtonStyle {
    static constexpr uint32_t Default = 0x0001;
};

struct WsButtonNotify {
    static constexpr uint32_t Clicked = 0;
};
