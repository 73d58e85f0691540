#pragma once
// The text of an edit control and what the user does to it, without windows: the bytes, the selection (an anchor
// and a caret), the text limit, one-step movements, and the layout of the text into lines.
//
// Positions are byte offsets 0..Length(). A line break is stored as CR LF (a lone CR or LF set from outside counts
// as a break too) and is one step for every movement and deletion: no position lies inside a CR LF.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// A blank: where a long line may wrap (a space or a tab).
inline bool WsEditIsBlank(char c) { return c == ' ' || c == '\t'; }

class WsEditBuffer {
public:
    WsEditBuffer(bool multiLine, size_t limit) : mMultiLine(multiLine), mLimit(limit) {}

    const std::string& Text() const { return mText; }
    size_t Length() const { return mText.size(); }
    bool MultiLine() const { return mMultiLine; }
    size_t Limit() const { return mLimit; }
    void SetLimit(size_t limit) { mLimit = limit; }

    // Any length, as given; the caret goes to the start.
    void SetText(std::string_view text);

    size_t Anchor() const { return mAnchor; }
    size_t Caret() const { return mCaret; }
    size_t SelStart() const { return mAnchor < mCaret ? mAnchor : mCaret; }
    size_t SelEnd() const { return mAnchor < mCaret ? mCaret : mAnchor; }
    bool HasSelection() const { return mAnchor != mCaret; }
    std::string Selected() const { return mText.substr(SelStart(), SelEnd() - SelStart()); }
    // Positions past the end go to the end; one inside a CR LF goes before it.
    void Select(size_t anchor, size_t caret);
    // The caret moves to p; extend keeps the anchor, else the selection collapses there.
    void MoveCaret(size_t p, bool extend) { Select(extend ? mAnchor : p, p); }

    // Replaces the selection with text; the caret follows it. Line breaks become CR LF in a multi-line buffer; a
    // single-line buffer takes text up to its first break. What would pass the limit is left out (a CR LF is never
    // cut in two). Answers false when something was left out; when nothing fits, nothing changes at all.
    bool Replace(std::string_view text);
    // Backspace and Delete: the selection, else the step before (after) the caret. False when nothing changed.
    bool DeleteBack();
    bool DeleteForward();

    // One step: a character or a whole line break.
    size_t Before(size_t p) const;
    size_t After(size_t p) const;
    // The start of the word before p; the start of the word after p (blanks and line breaks separate words).
    size_t WordBefore(size_t p) const;
    size_t WordAfter(size_t p) const;
    // Length of the line break at p (2 for CR LF, 1 for a lone CR or LF), 0 when there is none.
    size_t BreakAt(size_t p) const;

private:
    std::string mText;
    bool mMultiLine;
    size_t mLimit;
    size_t mAnchor = 0;
    size_t mCaret = 0;
};

// One line of laid-out text: its characters are [start, end); the next line starts at next (after the line break
// for a broken line; end itself for a wrapped one and for the last line).
struct WsEditLine {
    size_t start = 0, end = 0, next = 0;
    bool wrapped = false;
};

// Pixel width of each byte.
using WsEditWidths = std::array<int, 256>;

// Lines of text: one for a single-line control; for a multi-line control one per line break and, with wrapWidth >
// 0, more where a line would pass wrapWidth. A wrapped line breaks after the blanks that end a word (they stay on
// it); a word wider than the line is broken between characters. There is always at least one line.
std::vector<WsEditLine> WsEditLayout(const std::string& text, bool multiLine, int wrapWidth,
                                     const WsEditWidths& widths);
// The index of the line that shows position p (a position where a wrapped line ends shows at the next line's start).
size_t WsEditLineOf(const std::vector<WsEditLine>& lines, size_t p);
