// The message box: a topmost modal window of the window system with its own message loop.
#include "platform/ws/WsMenuRec.h"

#include <algorithm>
#include <initializer_list>

namespace {
constexpr const char* kBoxClass = "WsMessageBox";
// Static colours, which window contexts show the same whatever palette is realised.
constexpr GdiColor kFaceColor = GdiColor::Rgb(192, 192, 192);
constexpr GdiColor kBlackColor = GdiColor::Rgb(0, 0, 0);
constexpr GdiColor kShadowColor = GdiColor::Rgb(128, 128, 128);

struct BoxButton {
    GdiRect rect;   // client coordinates
    int answer;
    const char* label;
};

struct BoxState {
    std::string text;
    GdiRect textRect;   // client coordinates
    uint32_t flags = 0;
    std::vector<BoxButton> buttons;
    int answer = 0;
    bool done = false;
    int cancelAnswer = WsBox::AnswerCancel;
};

// The box's layout: the text from the top left (right of the icon when there is one) down to the buttons' strip.
constexpr int kTextMargin = 12;
constexpr int kBelowText = 44;
constexpr int kUsualWidth = 360;      // the client width of a box whose text fits it
constexpr int kUsualTextHeight = 54;  // the text area's least height (a box of a line or two)

int textLeft(bool icon) { return icon ? 56 : kTextMargin; }

// The client size of a box for its text: the usual size when the text fits it; else wider for a word longer than
// the line or for a text that would stand taller than the screen, and taller for every further line, within the
// screen.
GdiPoint boxClientSize(const std::string& text, bool icon, int buttonsWidth, const GdiRect& insets) {
    const int maxW = std::max(kUsualWidth, WsScreenWidth() - insets.left - insets.right);
    const int maxH = WsScreenHeight() - insets.top - insets.bottom;
    const int aside = textLeft(icon) + kTextMargin;
    int width = std::max(kUsualWidth, buttonsWidth + 2 * kTextMargin);
    GdiPoint textSize{};
    for (;;) {
        textSize = WsDefaultTextSize(text, width - aside);
        int wanted = width;
        if (textSize.x > width - aside) wanted = textSize.x + aside;
        else if (textSize.y > maxH - kTextMargin - kBelowText) wanted = width + width / 4;
        wanted = std::min(wanted, maxW);
        if (wanted <= width) break;
        width = wanted;
    }
    const int height = kTextMargin + std::max(kUsualTextHeight, textSize.y) + kBelowText;
    return {width, std::max(kTextMargin + kUsualTextHeight + kBelowText, std::min(height, maxH))};
}

BoxState* boxStateOf(WsHandle window) { return reinterpret_cast<BoxState*>(WsGetUserData(window)); }

// A filled disc of radius r round (cx, cy), one row of pixels at a time.
void fillDisc(GdiContext& dc, int cx, int cy, int r, GdiColor color) {
    const GdiBrush brush = GdiBrush::Solid(color);
    for (int dy = -r; dy <= r; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy <= r * r) ++half;
        dc.FillRect({cx - half, cy + dy, cx + half + 1, cy + dy + 1}, brush);
    }
}

void polyline(GdiContext& dc, std::initializer_list<GdiPoint> points) {
    bool first = true;
    for (const GdiPoint& p : points) {
        if (first) dc.MoveTo(p.x, p.y);
        else dc.LineTo(p.x, p.y);
        first = false;
    }
}

// The icon: a round sign with a dark rim, red with a cross for an error, yellow with "!" for a warning, blue with
// "?" for a question and with "i" for information; its mark is drawn in white with a broad pen.
void paintIcon(GdiContext& dc, uint32_t icon) {
    constexpr int cx = 28, cy = 30, r = 16;
    const GdiColor fill = icon == WsBox::IconHand          ? GdiColor::Rgb(200, 0, 0)
                          : icon == WsBox::IconExclamation ? GdiColor::Rgb(210, 160, 0)
                                                           : GdiColor::Rgb(0, 0, 190);
    fillDisc(dc, cx, cy, r, kBlackColor);
    fillDisc(dc, cx, cy, r - 1, fill);
    const GdiColor white = GdiColor::Rgb(255, 255, 255);
    const GdiBrush whiteBrush = GdiBrush::Solid(white);
    dc.SelectPen(GdiPen::Make(GdiPenStyle::Solid, 3, white));
    switch (icon) {
    case WsBox::IconHand:
        polyline(dc, {{cx - 6, cy - 6}, {cx + 6, cy + 6}});
        polyline(dc, {{cx + 6, cy - 6}, {cx - 6, cy + 6}});
        break;
    case WsBox::IconExclamation:
        polyline(dc, {{cx, cy - 9}, {cx, cy + 3}});
        dc.FillRect({cx - 1, cy + 6, cx + 2, cy + 9}, whiteBrush);
        break;
    case WsBox::IconQuestion:
        polyline(dc, {{cx - 5, cy - 5}, {cx - 3, cy - 8}, {cx + 3, cy - 8}, {cx + 5, cy - 5}, {cx + 5, cy - 3},
                      {cx, cy + 1}, {cx, cy + 3}});
        dc.FillRect({cx - 1, cy + 6, cx + 2, cy + 9}, whiteBrush);
        break;
    default:
        dc.FillRect({cx - 1, cy - 9, cx + 2, cy - 6}, whiteBrush);
        polyline(dc, {{cx, cy - 3}, {cx, cy + 8}});
        break;
    }
}

void paintBox(WsHandle window, BoxState& st) {
    WsPaintInfo info;
    GdiContext* dc = WsBeginPaint(window, info);
    if (!dc) return;
    const GdiRect client = WsGetClientRect(window);
    dc->ClearClip();
    dc->FillRect(client, GdiBrush::Solid(kFaceColor));
    const uint32_t icon = st.flags & 0xF0;
    if (icon) paintIcon(*dc, icon);
    WsState& s = WsGlobal();
    if (s.textPainter) s.textPainter(*dc, st.textRect, st.text, kBlackColor, false);
    for (const BoxButton& b : st.buttons) {
        dc->SelectPen(GdiPen::Make(GdiPenStyle::Solid, 1, kBlackColor));
        dc->SelectBrush(GdiBrush::Solid(kFaceColor));
        dc->Rectangle(b.rect);
        dc->FillRect({b.rect.left + 1, b.rect.bottom - 2, b.rect.right - 1, b.rect.bottom - 1},
                     GdiBrush::Solid(kShadowColor));
        if (s.textPainter) s.textPainter(*dc, b.rect, b.label, kBlackColor, true);
    }
    WsEndPaint(window, info);
}

intptr_t boxProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    switch (message) {
    case WsMsg::Create: {
        const auto* params = reinterpret_cast<const WsCreateParams*>(lParam);
        WsSetUserData(window, reinterpret_cast<intptr_t>(params->param));
        return 0;
    }
    case WsMsg::Paint:
        if (BoxState* st = boxStateOf(window)) {
            paintBox(window, *st);
            return 0;
        }
        break;
    case WsMsg::EraseBackground:
        return 1;
    case WsMsg::LButtonDown:
        if (BoxState* st = boxStateOf(window)) {
            for (const BoxButton& b : st->buttons)
                if (b.rect.Contains(WsParamX(lParam), WsParamY(lParam))) {
                    st->answer = b.answer;
                    st->done = true;
                }
            return 0;
        }
        break;
    case WsMsg::KeyDown:
        if (BoxState* st = boxStateOf(window)) {
            if (wParam == WsKey::Return || wParam == WsKey::Space) {
                st->answer = st->buttons.front().answer;
                st->done = true;
            } else if (wParam == WsKey::Escape) {
                st->answer = st->cancelAnswer;
                st->done = true;
            }
            return 0;
        }
        break;
    case WsMsg::Close:
        if (BoxState* st = boxStateOf(window)) {
            st->answer = st->cancelAnswer;
            st->done = true;
            return 0;
        }
        break;
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
}  // namespace

void WsRegisterBuiltInClasses() {
    WsClassInfo box;
    box.name = kBoxClass;
    box.procedure = boxProc;
    box.style = WsClassStyle::HRedraw | WsClassStyle::VRedraw;
    WsRegisterClass(box);
    WsRegisterEditClass();
    WsRegisterMenuClasses();
}

namespace {
WsBoxEcho sBoxEcho = nullptr;
}  // namespace

WsBoxEcho WsSetBoxEcho(WsBoxEcho echo) {
    const WsBoxEcho previous = sBoxEcho;
    sBoxEcho = echo;
    return previous;
}

void WsEchoBox(const std::string& title, const std::string& text) {
    if (sBoxEcho != nullptr) sBoxEcho(title, text);
}

int WsMessageBox(WsHandle owner, const std::string& text, const std::string& title, uint32_t flags) {
    WsEchoBox(title, text);
    WsState& s = WsGlobal();
    int answer = 0;
    if (s.backend && s.backend->AnswerMessageBox(text, title, flags, answer)) return answer;

    BoxState st;
    st.text = text;
    st.flags = flags;
    const uint32_t kind = flags & 0x0F;
    std::vector<std::pair<int, const char*>> buttons;
    if (kind == WsBox::OkCancel) {
        buttons = {{WsBox::AnswerOk, "OK"}, {WsBox::AnswerCancel, "Cancel"}};
    } else if (kind == WsBox::YesNo) {
        buttons = {{WsBox::AnswerYes, "Yes"}, {WsBox::AnswerNo, "No"}};
        st.cancelAnswer = WsBox::AnswerNo;
    } else if (kind == WsBox::YesNoCancel) {
        buttons = {{WsBox::AnswerYes, "Yes"}, {WsBox::AnswerNo, "No"}, {WsBox::AnswerCancel, "Cancel"}};
    } else {
        buttons = {{WsBox::AnswerOk, "OK"}};
        st.cancelAnswer = WsBox::AnswerOk;
    }

    const GdiRect in = WsInsetsForStyle(WsStyle::Popup | WsStyle::Caption | WsStyle::SysMenu, true);
    const int bw = 80, bh = 24, gap = 10;
    const int total = int(buttons.size()) * bw + (int(buttons.size()) - 1) * gap;
    const GdiPoint client = boxClientSize(text, (flags & 0xF0) != 0, total, in);
    const int clientW = client.x, clientH = client.y;
    const int outerW = clientW + in.left + in.right, outerH = clientH + in.top + in.bottom;
    st.textRect = {textLeft(flags & 0xF0), kTextMargin, clientW - kTextMargin, clientH - kBelowText};
    int x = (clientW - total) / 2;
    for (const auto& [ans, label] : buttons) {
        st.buttons.push_back({GdiRect::FromSize(x, clientH - bh - 10, bw, bh), ans, label});
        x += bw + gap;
    }

    WsCreateInfo ci;
    ci.className = kBoxClass;
    ci.text = title;
    ci.style = WsStyle::Popup | WsStyle::Caption | WsStyle::SysMenu;
    ci.rect = GdiRect::FromSize((WsScreenWidth() - outerW) / 2, (WsScreenHeight() - outerH) / 2, outerW, outerH);
    ci.param = &st;
    ci.topmost = true;
    const WsHandle previous = WsRecord(s.active) ? s.active : owner;
    const WsHandle box = WsCreateWindow(ci);
    if (!box) return 0;
    s.modalBoxes.push_back(box);
    WsShowWindow(box, WsShow::Show);
    WsMessage m;
    while (!st.done && WsIsWindow(box)) {
        if (!WsGetMessage(m)) {
            // A quit request ends the box; it stays pending for the caller's loop.
            WsPostQuitMessage(int(m.wParam));
            st.answer = st.cancelAnswer;
            break;
        }
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
    s.modalBoxes.erase(std::remove(s.modalBoxes.begin(), s.modalBoxes.end(), box), s.modalBoxes.end());
    // The window that was active gets the activation back before the box goes, so that no other window (one
    // behind the others, say) is activated and raised in the box's place meanwhile.
    if (WsIsWindow(previous) && WsIsVisible(previous)) WsSetActiveWindow(previous);
    if (WsIsWindow(box)) {
        WsSetUserData(box, 0);
        WsDestroyWindow(box);
    }
    return st.done ? st.answer : (st.answer ? st.answer : st.cancelAnswer);
}
