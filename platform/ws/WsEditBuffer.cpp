/*
 * Keeps an edit control's text as bytes with an anchor and a caret, and splits that text into
 * display lines. Insertions and deletions go through Replace, which applies the limit and then
 * sets the caret with Select, so both ends stay inside the text and out of a CR LF. Layout is
 * separate and stateless: WsEditLayout cuts the text at its breaks, WrapParagraph cuts each piece
 * to the width, and WsEditLineOf searches the result.
 */
#include "platform/ws/WsEditBuffer.h"

#include <algorithm>

namespace {
bool IsBreakChar(char c) { return c == '\r' || c == '\n'; }
bool IsSeparator(char c) { return WsEditIsBlank(c) || IsBreakChar(c); }

// Length of the break at text[p] in a multi-line text.
size_t BreakLength(const std::string& text, size_t p)
{
    if (p >= text.size()) return 0;
    if (text[p] == '\r') return p + 1 < text.size() && text[p + 1] == '\n' ? 2 : 1;
    return text[p] == '\n' ? 1 : 0;
}

// Greedy wrapping of the text in [pos, end); only the last line pushed gets next, the position
// after the break. With every width 10 and wrapWidth 50, "one two six" gives [0,4), [4,8) and
// [8,11): the first line has room for "one t", then goes back to the word start at 4.
void WrapParagraph(const std::string& text, size_t pos, size_t end, size_t next, int wrapWidth,
                   const WsEditWidths& widths, std::vector<WsEditLine>& lines)
{
    if (wrapWidth <= 0) {
        lines.push_back({pos, end, next, false});
        return;
    }
    for (;;) {
        int x = 0;
        size_t i = pos;
        size_t lastWordStart = std::string::npos;
        while (i < end) {
            const int w = widths[static_cast<uint8_t>(text[i])];
            // A line takes at least one character even if that is wider than wrapWidth; otherwise
            // pos would not advance and the loop would not end.
            if (x + w > wrapWidth && i > pos) break;
            x += w;
            ++i;
            if (i < end && WsEditIsBlank(text[i - 1]) && !WsEditIsBlank(text[i])) lastWordStart = i;
        }
        if (i == end) break;
        size_t cut = i;
        if (WsEditIsBlank(text[i])) {
            // The blanks that end the word stay on the line, however wide.
            while (cut < end && WsEditIsBlank(text[cut])) ++cut;
            // Blanks that reach the end of the paragraph belong to its last line, so no empty line
            // follows them.
            if (cut == end) break;
        } else if (lastWordStart != std::string::npos) {
            cut = lastWordStart;
        }
        lines.push_back({pos, cut, cut, true});
        pos = cut;
    }
    lines.push_back({pos, end, next, false});
}
}  // namespace

void WsEditBuffer::SetText(std::string_view text)
{
    mText.assign(text.data(), text.size());
    mAnchor = mCaret = 0;
}

void WsEditBuffer::Select(size_t anchor, size_t caret)
{
    const auto snap = [this](size_t p) {
        p = std::min(p, mText.size());
        if (mMultiLine && p > 0 && p < mText.size() && mText[p - 1] == '\r' && mText[p] == '\n') --p;
        return p;
    };
    mAnchor = snap(anchor);
    mCaret = snap(caret);
}

bool WsEditBuffer::Replace(std::string_view text)
{
    std::string in;
    in.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (!IsBreakChar(c)) {
            in += c;
            continue;
        }
        if (!mMultiLine) break;
        in += "\r\n";
        // The LF of a CR LF is skipped here, or the pair would be stored as two breaks.
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    const size_t start = SelStart(), length = SelEnd() - SelStart();
    const size_t kept = mText.size() - length;
    // SetText ignores the limit, so kept can exceed it and a plain subtraction would wrap around.
    // With limit 10 and 3 of 12 bytes selected, kept is 9 and room is 1.
    const size_t room = mLimit > kept ? mLimit - kept : 0;
    bool whole = true;
    if (in.size() > room) {
        whole = false;
        size_t n = room;
        if (n > 0 && in[n - 1] == '\r' && in[n] == '\n') --n;
        in.resize(n);
        // Returns before the text or the selection is touched, as when only a CR LF was given and
        // room is 1.
        if (in.empty()) return false;
    }
    mText.replace(start, length, in);
    // Must follow the change, since Select clamps to the new length. It also moves the caret back
    // when a deletion joins a lone CR to an LF.
    Select(start + in.size(), start + in.size());
    return whole;
}

bool WsEditBuffer::DeleteBack()
{
    if (!HasSelection()) {
        if (mCaret == 0) return false;
        mAnchor = Before(mCaret);
    }
    // Empty text needs no room, so deleting works even when the text is over the limit.
    Replace({});
    return true;
}

bool WsEditBuffer::DeleteForward()
{
    if (!HasSelection()) {
        if (mCaret >= mText.size()) return false;
        mAnchor = After(mCaret);
    }
    Replace({});
    return true;
}

size_t WsEditBuffer::BreakAt(size_t p) const
{
    return mMultiLine ? BreakLength(mText, p) : 0;
}

size_t WsEditBuffer::Before(size_t p) const
{
    p = std::min(p, mText.size());
    if (p == 0) return 0;
    if (mMultiLine && p >= 2 && mText[p - 2] == '\r' && mText[p - 1] == '\n') return p - 2;
    return p - 1;
}

size_t WsEditBuffer::After(size_t p) const
{
    if (p >= mText.size()) return mText.size();
    const size_t b = BreakAt(p);
    return p + (b ? b : 1);
}

size_t WsEditBuffer::WordBefore(size_t p) const
{
    p = std::min(p, mText.size());
    while (p > 0 && IsSeparator(mText[p - 1])) --p;
    while (p > 0 && !IsSeparator(mText[p - 1])) --p;
    return p;
}

size_t WsEditBuffer::WordAfter(size_t p) const
{
    const size_t n = mText.size();
    while (p < n && !IsSeparator(mText[p])) ++p;
    while (p < n && IsSeparator(mText[p])) ++p;
    return p;
}

std::vector<WsEditLine> WsEditLayout(const std::string& text, bool multiLine, int wrapWidth,
                                     const WsEditWidths& widths)
{
    std::vector<WsEditLine> lines;
    if (!multiLine) {
        lines.push_back({0, text.size(), text.size(), false});
        return lines;
    }
    size_t pos = 0;
    for (;;) {
        size_t end = pos;
        while (end < text.size() && !IsBreakChar(text[end])) ++end;
        const size_t next = end + BreakLength(text, end);
        WrapParagraph(text, pos, end, next, wrapWidth, widths, lines);
        // Tested after the push, so empty text gives one line and text ending in a break gets an
        // empty last line: "a" CR LF gives [0,1) and [3,3).
        if (end == text.size()) break;
        pos = next;
    }
    return lines;
}

size_t WsEditLineOf(const std::vector<WsEditLine>& lines, size_t p)
{
    const auto it = std::upper_bound(lines.begin(), lines.end(), p,
                                     [](size_t v, const WsEditLine& l) { return v < l.start; });
    return it == lines.begin() ? 0 : size_t(it - lines.begin()) - 1;
}
