// The edit control: the built-in window class "EDIT" (see WsEdit.h for what it does).
#include "platform/ws/WsEdit.h"

#include "platform/gdi/GdiFont.h"
#include "platform/ws/WsEditBuffer.h"
#include "platform/ws/WsState.h"

#include <algorithm>
#include <string>

// Turns window messages into edits of a text buffer and paints the result, with one WsEditControl
// for each edit window, held in the window system's state from Create to Destroy. A handler
// changes the buffer, then calls Changed, which copies the text to the window record, marks the
// layout stale, scrolls the caret into view, restarts its blinking and asks for a repaint. The
// layout is made on demand: Refresh rebuilds lines and widths when something they depend on
// differs, so code that reads them has to run after it. Mouse positions and painting go through
// the same widths and scroll offsets, and must stay in step.
struct WsEditControl {
    WsEditControl(bool multiLine, size_t limit) : buffer(multiLine, limit) {}

    WsEditBuffer buffer;
    bool readOnly = false;
    bool wantReturn = false;
    bool wrap = false;                 // multi-line without sideways scrolling
    const GdiFont* font = nullptr;     // null: the stock font
    // Layout of the text, made again when the text, the font or the width changes.
    std::vector<WsEditLine> lines;
    // Pixels each byte value takes, filled by Refresh. With a mask all but the line breaks have
    // the mask character's width, tabs included.
    WsEditWidths widths{};
    bool layoutStale = true;
    // This and the other layout fields record what the present lines were made from, for Refresh
    // to compare.
    int layoutWidth = -1;
    const GdiFont* layoutFont = nullptr;
    // View: the first line shown and the sideways scroll in pixels.
    size_t firstLine = 0;
    int scrollX = 0;
    int goalX = -1;                    // where Up and Down aim, kept over a run of them
    bool caretShown = true;            // the blink phase
    // True from a left press until its release, or until the capture or the focus is lost; mouse
    // moves extend the selection only meanwhile.
    bool dragging = false;
    WsEditCharFilter filter = nullptr; // null: every character
    uint8_t mask = 0;                  // the character drawn for each; 0: the text is shown
    uint8_t layoutMask = 0;
};

namespace {
constexpr int kTextMargin = 2;                  // left and right of the text
constexpr uintptr_t kBlinkTimer = 0xED17;   // the caret's timer on the edit window
constexpr GdiColor kSelectionBack = GdiColor::Rgb(0, 0, 128);
constexpr GdiColor kSelectionText = GdiColor::Rgb(255, 255, 255);

using ControlRef = std::shared_ptr<WsEditControl>;

// Hands out a share in the control, so a caller that holds it can go on using it after Destroy has
// erased the map's entry. Null for a window that has none.
ControlRef ControlOf(WsHandle window) {
    WsState& s = WsGlobal();
    const auto it = s.edits.find(window);
    return it == s.edits.end() ? nullptr : it->second;
}

// The font set by the owner is not owned here and may be gone by now, so it is checked at each use
// and replaced by the stock font. The result can still be null.
const GdiFont* FontOf(const WsEditControl& c) {
    return c.font != nullptr && GdiFont::IsLive(c.font) ? c.font : GdiFont::Stock();
}

// At least 1, because callers divide by it.
int LineHeight(const GdiFont* font) { return font ? std::max(1, font->Metrics().height) : 16; }

// Characters that take room but draw nothing: tabs (four spaces) and line breaks (none).
bool DrawsGlyph(uint8_t c) { return c != '\t' && c != '\r' && c != '\n'; }

bool IsBreak(uint8_t c) { return c == '\r' || c == '\n'; }

WsEditControl& Refresh(WsHandle window, WsEditControl& c) {
    const WsWindowRec* rec = WsRecord(window);
    const int width = rec ? rec->ClientWidth() : 0;
    const GdiFont* font = FontOf(c);
    // A new width, font or mask is noticed here by itself. A changed text is not, so whoever
    // changes it must set layoutStale.
    if (!c.layoutStale && width == c.layoutWidth && font == c.layoutFont && c.mask == c.layoutMask) return c;
    for (int i = 0; i < 256; ++i)
        c.widths[size_t(i)] = font ? font->CharWidth(c.mask != 0 ? c.mask : uint8_t(i)) : 0;
    // Set after the loop, which gave the breaks the mask's width too; they take no room in either
    // case.
    c.widths['\r'] = c.widths['\n'] = 0;
    if (c.mask == 0) c.widths['\t'] = font ? 4 * font->CharWidth(' ') : 0;
    // A width of 0 stands for no wrapping, hence the minimum of 1 for a very narrow wrapping
    // control. A client 100 pixels wide wraps at 96.
    c.lines = WsEditLayout(c.buffer.Text(), c.buffer.MultiLine(), c.wrap ? std::max(1, width - 2 * kTextMargin) : 0,
                           c.widths);
    c.layoutWidth = width;
    c.layoutFont = font;
    c.layoutMask = c.mask;
    c.layoutStale = false;
    // The new layout may have fewer lines than the view had scrolled past. This counts on there
    // being at least one line, even for an empty text.
    c.firstLine = std::min(c.firstLine, c.lines.size() - 1);
    return c;
}

// Reads the widths as they are, so the layout must be fresh. An empty or reversed range gives 0,
// and the part beyond the text's end is not counted.
int Span(const WsEditControl& c, size_t from, size_t to) {
    int x = 0;
    const std::string& text = c.buffer.Text();
    for (size_t p = from; p < to && p < text.size(); ++p) x += c.widths[static_cast<uint8_t>(text[p])];
    return x;
}

// Where End puts the caret on a line: before the blank a wrapped line hangs at its end.
size_t LineEnd(const WsEditControl& c, const WsEditLine& line) {
    if (line.wrapped && line.end > line.start && WsEditIsBlank(c.buffer.Text()[line.end - 1])) return line.end - 1;
    return line.end;
}

// The position nearest to x (text coordinates, before scrolling) on a line.
size_t PositionInLine(const WsEditControl& c, const WsEditLine& line, int x) {
    int left = 0;
    const std::string& text = c.buffer.Text();
    for (size_t p = line.start; p < line.end; ++p) {
        const int w = c.widths[static_cast<uint8_t>(text[p])];
        // The left half of a character means the position before it, the right half the one after:
        // with a width of 7 starting at 0, x from 0 to 3 gives p and 4 or more goes on to the
        // next.
        if (x < left + (w + 1) / 2) return p;
        left += w;
    }
    return LineEnd(c, line);
}

int ClientWidth(WsHandle window) {
    const WsWindowRec* rec = WsRecord(window);
    return rec ? rec->ClientWidth() : 0;
}
int ClientHeight(WsHandle window) {
    const WsWindowRec* rec = WsRecord(window);
    return rec ? rec->ClientHeight() : 0;
}

int VisibleLines(WsHandle window, const WsEditControl& c) {
    // Only whole lines count: a height of 50 with lines of 16 gives 3. At least one is reported,
    // so paging and scrolling still work in a control lower than a line.
    return std::max(1, ClientHeight(window) / LineHeight(FontOf(c)));
}

// The caret's line and its x in text coordinates.
void CaretPlace(const WsEditControl& c, size_t& line, int& x) {
    line = WsEditLineOf(c.lines, c.buffer.Caret());
    x = Span(c, c.lines[line].start, c.buffer.Caret());
}

// The position under a client point (above or below the lines: the first or last line).
size_t PositionAt(WsHandle window, WsEditControl& c, int x, int y) {
    Refresh(window, c);
    const int lh = LineHeight(FontOf(c));
    // Division rounds towards zero, which would put points just above the control on the first
    // row. Above it the count is rounded up instead: with lines of 16, y of -1 to -16 is row -1
    // and -17 is row -2.
    const int64_t row = y >= 0 ? y / lh : -((int64_t(-y) + lh - 1) / lh);
    const int64_t index = std::clamp<int64_t>(int64_t(c.firstLine) + row, 0, int64_t(c.lines.size()) - 1);
    // The reverse of painting, which starts a line at the margin less the scroll; the two must
    // change together.
    return PositionInLine(c, c.lines[size_t(index)], x - kTextMargin + c.scrollX);
}

void ScrollToCaret(WsHandle window, WsEditControl& c) {
    Refresh(window, c);
    size_t line = 0;
    int x = 0;
    CaretPlace(c, line, x);
    if (c.wrap) {
        c.scrollX = 0;
    } else {
        const int room = std::max(1, ClientWidth(window) - 2 * kTextMargin);
        // A caret that leaves the view is brought back some way inside it, so that typing on does
        // not scroll at each character. With a room of 100, a caret at 150 gives a scroll of 75;
        // moving back to 40 then gives 15.
        if (x < c.scrollX) c.scrollX = std::max(0, x - room / 4);
        else if (x >= c.scrollX + room) c.scrollX = x - room * 3 / 4;
        // No empty room left of the text's end once it fits again.
        int widest = 0;
        for (const WsEditLine& l : c.lines) widest = std::max(widest, Span(c, l.start, l.end));
        // The extra pixel is the caret's own, which would otherwise be cut off at the end of the
        // widest line.
        c.scrollX = std::clamp(c.scrollX, 0, std::max(0, std::max(widest, x) + 1 - room));
    }
    const size_t visible = size_t(VisibleLines(window, c));
    if (line < c.firstLine) c.firstLine = line;
    else if (line >= c.firstLine + visible) c.firstLine = line - visible + 1;
    // No empty room below the last line while lines above are hidden.
    const size_t lastFirst = c.lines.size() > visible ? c.lines.size() - visible : 0;
    // With 15 lines and 10 visible the first line can be 5 at most, so deleting lines at the end
    // pulls the view up.
    c.firstLine = std::min(c.firstLine, lastFirst);
}

// No erasing is asked for, since painting covers the whole control.
void Invalidate(WsHandle window) { WsInvalidateRect(window, nullptr, false); }

// The caret is shown at once, so it never vanishes in the middle of typing or moving. Without a
// backend, with a blink time of 0 or without the focus no timer is started.
void RestartBlink(WsHandle window, WsEditControl& c) {
    c.caretShown = true;
    const WsBackend* backend = WsGetBackend();
    const uint32_t ms = backend ? backend->CaretBlinkMs() : 0;
    if (ms > 0 && WsGetFocus() == window) WsSetTimer(window, kBlinkTimer, ms);
}

// After the caret moved or the text changed: the text the window system hands out, the view, the caret.
void Changed(WsHandle window, WsEditControl& c, bool textChanged) {
    if (textChanged) {
        // Written straight into the record: a SetText message would come back to this control and
        // reset its view.
        if (WsWindowRec* rec = WsRecord(window)) rec->text = c.buffer.Text();
        c.layoutStale = true;
    }
    // Must follow the stale mark above, because scrolling refreshes the layout and would otherwise
    // work with the old lines.
    ScrollToCaret(window, c);
    RestartBlink(window, c);
    Invalidate(window);
}

void Refuse() { WsBeep(WsBeepKind::Default); }

// Typed or pasted text in place of the selection, refused with a beep when read-only or when the limit cut it.
void Insert(WsHandle window, WsEditControl& c, std::string_view text) {
    if (c.readOnly) {
        Refuse();
        return;
    }
    const size_t before = c.buffer.Length();
    const size_t caret = c.buffer.Caret();
    const bool whole = c.buffer.Replace(text);
    if (!whole) Refuse();
    // A refused text may still have changed something, for instance by removing the selection or
    // going in partly. Only when length and caret are both as before is the update skipped.
    if (whole || c.buffer.Length() != before || c.buffer.Caret() != caret) Changed(window, c, true);
    c.goalX = -1;
}

// A masked control keeps its text to itself.
void Copy(const WsEditControl& c) {
    if (c.mask == 0 && c.buffer.HasSelection()) WsSetClipboardText(c.buffer.Selected());
}

void Cut(WsHandle window, WsEditControl& c) {
    // The mask is tested here as well as in Copy: Copy would quietly do nothing, and the selection
    // would then be deleted without being on the clipboard.
    if (c.readOnly || c.mask != 0 || !c.buffer.HasSelection()) return;
    Copy(c);
    c.buffer.Replace({});
    Changed(window, c, true);
}

void Paste(WsHandle window, WsEditControl& c) {
    if (c.readOnly) {
        Refuse();
        return;
    }
    size_t refused = 0;
    std::string text = WsGetClipboardText(&refused);
    // Insert does not ask the filter, so each way in for the user's text does it before.
    // Characters the filter drops are added to the clipboard's count for a single beep, and the
    // rest is still inserted.
    if (c.filter != nullptr) {
        const size_t before = text.size();
        std::erase_if(text, [&](char ch) { return !c.filter(uint8_t(ch)); });
        refused += before - text.size();
    }
    if (refused > 0) Refuse();
    if (!text.empty()) Insert(window, c, text);
}

void OnChar(WsHandle window, WsEditControl& c, uintptr_t ch) {
    // The text holds one byte for each character, so larger codes have no place in it.
    if (ch > 0xFF) return;
    // Backspace is put to the filter too: one that does not accept 8 blocks deleting with it.
    // Other control characters pass on to the tests below.
    if (c.filter != nullptr && (ch == 8 || ch >= 0x20) && ch != 0x7F && !c.filter(uint8_t(ch))) {
        Refuse();
        return;
    }
    if (ch == 8) {
        if (c.readOnly) Refuse();
        else if (c.buffer.DeleteBack()) Changed(window, c, true);
        c.goalX = -1;
        return;
    }
    if (ch == 13) {
        // A break is stored as two characters. Without WantReturn, or in a single line, Enter is
        // swallowed without a beep.
        if (c.buffer.MultiLine() && c.wantReturn) Insert(window, c, "\r\n");
        return;
    }
    if (ch < 0x20 || ch == 0x7F) return;   // Ctrl+letters are handled as keys
    const char byte = char(uint8_t(ch));
    Insert(window, c, std::string_view(&byte, 1));
}

// Up and Down by n lines (negative: up).
size_t LineStep(WsEditControl& c, int n) {
    size_t line = 0;
    int x = 0;
    CaretPlace(c, line, x);
    // The first step of a run notes the caret's x and the later ones aim at it. Starting at 80,
    // passing through a line only 30 wide and on to a long one, the caret returns to about 80.
    if (c.goalX < 0) c.goalX = x;
    const int64_t target = std::clamp<int64_t>(int64_t(line) + n, 0, int64_t(c.lines.size()) - 1);
    // On the first or last line already: the caret stays where it is and does not jump to the
    // nearest position to the goal.
    if (size_t(target) == line) return c.buffer.Caret();
    return PositionInLine(c, c.lines[size_t(target)], c.goalX);
}

void OnKey(WsHandle window, WsEditControl& c, uintptr_t key) {
    const bool ctrl = WsGetKeyState(WsKey::Control) < 0;
    const bool shift = WsGetKeyState(WsKey::Shift) < 0;
    WsEditBuffer& b = c.buffer;
    // The line look-up below and the cases that use lines need a fresh layout.
    Refresh(window, c);
    const bool multi = b.MultiLine();
    const size_t line = WsEditLineOf(c.lines, b.Caret());
    bool keepGoal = false;
    size_t to = b.Caret();
    // Word steps would tell where a masked text's blanks are: there they go to the ends.
    const bool masked = c.mask != 0;
    switch (key) {
    case WsKey::Left:
        // Without Shift or Ctrl a selection collapses to its start instead of the caret stepping;
        // Right does the same with the end.
        to = !shift && b.HasSelection() && !ctrl ? b.SelStart()
             : ctrl ? (masked ? 0 : b.WordBefore(b.Caret()))
                    : b.Before(b.Caret());
        break;
    case WsKey::Right:
        to = !shift && b.HasSelection() && !ctrl ? b.SelEnd()
             : ctrl ? (masked ? b.Length() : b.WordAfter(b.Caret()))
                    : b.After(b.Caret());
        break;
    case WsKey::Up:
    case WsKey::Down:
        // In a single line Up and Down step by one character, as Left and Right do, but from the
        // caret even when there is a selection.
        if (!multi) {
            to = key == WsKey::Up ? b.Before(b.Caret()) : b.After(b.Caret());
            break;
        }
        to = LineStep(c, key == WsKey::Up ? -1 : 1);
        keepGoal = true;
        break;
    case WsKey::PageUp:
    case WsKey::PageDown: {
        if (!multi) return;
        // One line less than is visible, so that a line stays in sight as a bridge: 10 visible
        // lines move by 9.
        const int page = std::max(1, VisibleLines(window, c) - 1);
        to = LineStep(c, key == WsKey::PageUp ? -page : page);
        keepGoal = true;
        break;
    }
    case WsKey::Home:
        to = ctrl || !multi ? 0 : c.lines[line].start;
        break;
    case WsKey::End:
        to = ctrl || !multi ? b.Length() : LineEnd(c, c.lines[line]);
        break;
    case WsKey::Delete:
        if (shift) {
            Cut(window, c);
        } else if (c.readOnly) {
            Refuse();
        } else if (b.DeleteForward()) {
            c.goalX = -1;
            Changed(window, c, true);
        }
        // The editing keys leave here and do not fall out of the switch, as the code after it
        // would move the caret once more.
        return;
    case WsKey::Insert:
        if (ctrl) Copy(c);
        else if (shift) Paste(window, c);
        return;
    case 'A':
    case 'C':
    case 'V':
    case 'X':
        // Plain letters arrive again as characters and are inserted by OnChar.
        if (!ctrl) return;
        if (key == 'A') {
            b.Select(0, b.Length());
            Changed(window, c, false);
        } else if (key == 'C') {
            Copy(c);
        } else if (key == 'V') {
            Paste(window, c);
        } else {
            Cut(window, c);
        }
        return;
    default:
        return;
    }
    // Any movement other than up and down ends the run, and the next one starts from the caret's
    // new x.
    if (!keepGoal) c.goalX = -1;
    b.MoveCaret(to, shift);
    Changed(window, c, false);
}

void PaintControl(WsHandle window, WsEditControl& c) {
    WsPaintInfo info;
    GdiContext* dc = WsBeginPaint(window, info);
    if (!dc) return;
    dc->SetTextColor(GdiColor::Rgb(0, 0, 0));
    dc->SetBackColor(GdiColor::Rgb(255, 255, 255));
    const WsHandle parent = WsGetParent(window);
    // The parent may set the text and background colours in dc and may answer with a brush. The
    // colours are therefore read only afterwards, and an answer of 0 means a solid brush in the
    // background colour then set.
    const intptr_t answer =
        parent ? WsSendMessage(parent, WsMsg::CtlColorEdit, reinterpret_cast<uintptr_t>(dc), intptr_t(window)) : 0;
    if (!WsRecord(window)) {   // the parent destroyed it
        WsEndPaint(window, info);
        return;
    }
    const GdiBrush background = answer ? *reinterpret_cast<const GdiBrush*>(answer) : GdiBrush::Solid(dc->BackColor());
    const GdiColor textColor = dc->TextColor();
    const GdiRect client = WsGetClientRect(window);
    dc->FillRect(client, background);
    // Done after the parent has answered, because its handler may have changed the text or the
    // font.
    Refresh(window, c);
    const GdiFont* font = FontOf(c);
    if (!font) {
        WsEndPaint(window, info);
        return;
    }
    const int lh = LineHeight(font);
    const int ascent = font->Metrics().ascent;
    const GdiRect paintClip = dc->ClipBox();
    // Keeps text scrolled sideways out of the margins. The caret is drawn later with the wider
    // clip, since it may stand in the right margin.
    dc->SetClip(paintClip.Intersect({kTextMargin, 0, client.right - kTextMargin, client.bottom}));
    const std::string& text = c.buffer.Text();
    // The focus is read from the window system: hiding a control moves it away without telling the control.
    const bool focused = WsGetFocus() == window;
    const bool showSelection = focused && c.buffer.HasSelection();
    const size_t selStart = c.buffer.SelStart(), selEnd = c.buffer.SelEnd();
    for (size_t i = c.firstLine; i < c.lines.size(); ++i) {
        const int y = int(i - c.firstLine) * lh;
        // Lines are painted as long as their top is inside, so one cut off at the bottom still
        // shows in part.
        if (y >= client.bottom) break;
        const WsEditLine& line = c.lines[i];
        int x = kTextMargin - c.scrollX;
        for (size_t p = line.start; p < line.end && x < client.right; ++p) {
            const uint8_t ch = static_cast<uint8_t>(text[p]);
            const int w = c.widths[ch];
            // Characters wholly left of the view are not drawn, but their width still counts for
            // those after them.
            if (x + w > 0) {
                const bool selected = showSelection && p >= selStart && p < selEnd;
                if (selected) dc->FillRect({x, y, x + w, y + lh}, GdiBrush::Solid(kSelectionBack));
                // Masked, a tab shows the mask character like anything else; only line breaks draw
                // nothing.
                if (c.mask != 0 ? !IsBreak(ch) : DrawsGlyph(ch)) {
                    const GdiGlyph& g = font->Glyph(c.mask != 0 ? c.mask : ch);
                    if (g.width > 0)
                        dc->PaintMask(x + g.left, y + ascent - g.top, g.width, g.height, g.mask.data(), g.width,
                                      selected ? kSelectionText : textColor);
                }
            }
            x += w;
        }
    }
    if (focused && c.caretShown) {
        size_t line = 0;
        int x = 0;
        CaretPlace(c, line, x);
        // A caret above the view is skipped, since the unsigned difference below would wrap; one
        // below the view falls outside the clip.
        if (line >= c.firstLine) {
            const int cx = kTextMargin + x - c.scrollX, cy = int(line - c.firstLine) * lh;
            dc->SetClip(paintClip);
            dc->FillRect({cx, cy, cx + 1, cy + lh}, GdiBrush::Solid(textColor));
        }
    }
    WsEndPaint(window, info);
}

intptr_t EditProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::Create) {
        const auto* params = reinterpret_cast<const WsCreateParams*>(lParam);
        const uint32_t style = params ? params->style : 0;
        const bool multi = (style & WsEditStyle::MultiLine) != 0;
        auto c = std::make_shared<WsEditControl>(multi, multi ? kWsEditMultiLineLimit : kWsEditSingleLineLimit);
        c->readOnly = (style & WsEditStyle::ReadOnly) != 0;
        c->wantReturn = (style & WsEditStyle::WantReturn) != 0;
        // Wrapping and sideways scrolling exclude each other, and a single line never wraps.
        c->wrap = multi && !(style & WsEditStyle::AutoHScroll);
        if (style & WsEditStyle::Masked) c->mask = kWsEditMaskChar;
        // The text given at creation is already in the record. No call to Changed is needed, as a
        // new control starts with a stale layout.
        if (const WsWindowRec* rec = WsRecord(window)) c->buffer.SetText(rec->text);
        WsGlobal().edits[window] = std::move(c);
        return 0;
    }
    const ControlRef keep = ControlOf(window);   // alive for the whole call, whatever the handlers destroy
    if (!keep) return WsDefWindowProc(window, message, wParam, lParam);
    WsEditControl& c = *keep;
    switch (message) {
    case WsMsg::Destroy:
        WsKillTimer(window, kBlinkTimer);
        // Drops the map's share only; c stays valid until this call returns. Later messages find
        // no control and get the default handling.
        WsGlobal().edits.erase(window);
        return 0;
    case WsMsg::SetText: {
        const char* text = lParam ? reinterpret_cast<const char*>(lParam) : "";
        c.buffer.SetText(text);
        c.firstLine = 0;
        c.scrollX = 0;
        c.goalX = -1;
        // Comes after the resets, because it scrolls on from them to wherever the caret now is.
        Changed(window, c, true);
        return 1;
    }
    case WsEditMsg::GetTextLength:
        return intptr_t(c.buffer.Length());
    case WsEditMsg::SetFont:
        c.font = reinterpret_cast<const GdiFont*>(wParam);
        c.layoutStale = true;
        ScrollToCaret(window, c);
        if (lParam) Invalidate(window);
        return 0;
    case WsEditMsg::GetSel:
        // Start in the low 16 bits, end in the next 16: a selection from 3 to 8 answers
        // 0x00080003. Positions beyond 65535 are reported as 65535.
        return intptr_t(std::min<size_t>(c.buffer.SelStart(), 0xFFFF) |
                        (std::min<size_t>(c.buffer.SelEnd(), 0xFFFF) << 16));
    case WsEditMsg::SetSel: {
        const intptr_t start = intptr_t(wParam);
        // A negative start removes the selection and leaves the caret in place; a negative end
        // means the end of the text, so 0 and -1 select everything.
        if (start < 0) c.buffer.Select(c.buffer.Caret(), c.buffer.Caret());
        else c.buffer.Select(size_t(start), lParam < 0 ? c.buffer.Length() : size_t(lParam));
        c.goalX = -1;
        Changed(window, c, false);
        return 1;
    }
    case WsEditMsg::ReplaceSel:
        // For the program and not the user: neither read-only nor the character filter is asked,
        // and nothing beeps.
        c.buffer.Replace(lParam ? reinterpret_cast<const char*>(lParam) : "");
        c.goalX = -1;
        Changed(window, c, true);
        return 0;
    case WsEditMsg::LimitText:
        c.buffer.SetLimit(wParam ? size_t(wParam)
                                 : size_t(c.buffer.MultiLine() ? kWsEditMultiLineLimit : kWsEditSingleLineLimit));
        return 0;
    case WsEditMsg::SetCharFilter:
        c.filter = reinterpret_cast<WsEditCharFilter>(wParam);
        return 0;
    case WsEditMsg::SetReadOnly:
        c.readOnly = wParam != 0;
        if (WsWindowRec* rec = WsRecord(window)) {
            // The style bit repeats the field, so both are changed together here.
            rec->style = c.readOnly ? (rec->style | WsEditStyle::ReadOnly) : (rec->style & ~WsEditStyle::ReadOnly);
        }
        Invalidate(window);
        return 1;
    case WsEditMsg::SetMaskChar:
        // Only the low byte counts, and 0 shows the text again.
        c.mask = uint8_t(wParam);
        if (WsWindowRec* rec = WsRecord(window)) {
            rec->style = c.mask != 0 ? (rec->style | WsEditStyle::Masked) : (rec->style & ~WsEditStyle::Masked);
        }
        c.layoutStale = true;
        ScrollToCaret(window, c);
        Invalidate(window);
        return 1;
    case WsEditMsg::GetMaskChar:
        return intptr_t(c.mask);
    case WsEditMsg::Cut: Cut(window, c); return 0;
    case WsEditMsg::Copy: Copy(c); return 0;
    case WsEditMsg::Paste: Paste(window, c); return 0;
    case WsEditMsg::Clear:
        if (!c.readOnly && c.buffer.HasSelection()) {
            c.buffer.Replace({});
            Changed(window, c, true);
        }
        return 0;
    case WsMsg::Char:
        OnChar(window, c, wParam);
        return 0;
    case WsMsg::KeyDown:
        OnKey(window, c, wParam);
        return 0;
    case WsMsg::LButtonDown: {
        if (WsGetFocus() != window) {
            WsSetFocus(window);
            // Moving the focus runs other windows' handlers, which may have destroyed this one.
            // The control is still held, but there is no window left to capture the mouse for.
            if (!WsRecord(window)) return 0;
        }
        const size_t p = PositionAt(window, c, WsParamX(lParam), WsParamY(lParam));
        c.buffer.MoveCaret(p, (wParam & WsMk::Shift) != 0);
        c.dragging = true;
        c.goalX = -1;
        WsSetCapture(window);
        Changed(window, c, false);
        return 0;
    }
    case WsMsg::MouseMove:
        if (c.dragging) {
            // With the mouse captured, points outside the control arrive too. They are clamped to
            // the nearest line and Changed scrolls to the caret, so dragging past an edge scrolls
            // the text.
            c.buffer.MoveCaret(PositionAt(window, c, WsParamX(lParam), WsParamY(lParam)), true);
            Changed(window, c, false);
        }
        return 0;
    case WsMsg::LButtonUp:
        if (c.dragging) {
            // Cleared before the capture is released, which happens only if this window still has
            // it.
            c.dragging = false;
            if (WsGetCapture() == window) WsReleaseCapture();
        }
        return 0;
    case WsMsg::CaptureChanged:
        c.dragging = false;
        return 0;
    case WsMsg::SetFocus:
        RestartBlink(window, c);
        Invalidate(window);
        return 0;
    case WsMsg::KillFocus:
        c.dragging = false;
        // The selection stays in the buffer; painting just does not show it until the focus is
        // back.
        WsKillTimer(window, kBlinkTimer);
        Invalidate(window);
        return 0;
    case WsMsg::Timer:
        if (wParam == kBlinkTimer) {
            // The focus can leave without KillFocus arriving, so the timer also stops itself at
            // its next tick.
            if (WsGetFocus() != window) {
                WsKillTimer(window, kBlinkTimer);
                return 0;
            }
            c.caretShown = !c.caretShown;
            Invalidate(window);
            return 0;
        }
        break;
    case WsMsg::Size:
        ScrollToCaret(window, c);
        Invalidate(window);
        return 0;
    case WsMsg::Enable:
        Invalidate(window);
        return 0;
    case WsMsg::Paint:
        PaintControl(window, c);
        return 0;
    case WsMsg::EraseBackground:
        return 1;   // painting fills the whole control
    default:
        break;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}
}  // namespace

void WsEditTextSet(WsHandle window) {
    const ControlRef c = ControlOf(window);
    const WsWindowRec* rec = WsRecord(window);
    // For a record whose text was changed from outside. When both already agree nothing happens,
    // which keeps the caret, selection and scroll position as they are.
    if (!c || !rec || rec->text == c->buffer.Text()) return;
    c->buffer.SetText(rec->text);
    c->firstLine = 0;
    c->scrollX = 0;
    c->goalX = -1;
    // Writes the buffer's text back to the record, so the two agree even if the buffer did not
    // take all of it.
    Changed(window, *c, true);
}

bool WsEditIsMasked(WsHandle window) {
    const ControlRef c = ControlOf(window);
    // False as well for a window that is no edit control.
    return c && c->mask != 0;
}

void WsRegisterEditClass() {
    WsClassInfo info;
    info.name = kWsEditClass;
    info.procedure = EditProc;
    info.cursor = WsStandardCursor::IBeam;
    WsRegisterClass(info);
}
