#pragma once
// TextListPane: a scroller pane showing a vertical list of text rows, one row per scroll cell, 12 pixels apart,
// with a vertical bar and no horizontal one. A derived list gives the text of each row through ItemText; it must
// answer any index (an empty text for one it does not have), since the drawing asks past the last row.
//
// The visible rows are the whole rows that fit (a partly visible last row does not count); the drawing fills the
// pane with at least 20 rows, and more when the pane is taller than 20 rows, in its offscreen port.
#include <cstdint>
#include <memory>

#include "framework/base/zString.h"
#include "framework/ui/ScrollerPane.h"

class zFont;
class zStyledText;

class TextListPane : public ScrollerPane {
public:
    static constexpr int16_t kRowHeight = 12;
    // Rows drawn at least, whatever the height.
    static constexpr int32_t kMinimumRowsDrawn = 20;
    // Where each row's text begins, from the pane's left edge.
    static constexpr int32_t kTextLeft = 10;

    // Cell size (1, 1), offscreen, no mouse presses or moves, the vertical bar only.
    TextListPane(zPane* parent, const zRect& frame);
    // The font, then the text element, then the scroller.
    ~TextListPane() override;

    // The scroller's opening, then the font ("Arial", 10, plain) and the text element on the drawing port
    // (transparent, word-wrapped, black). "exNilPtr" when either cannot be made.
    void Open() override;
    // Fills the rectangle, then the rows from the first visible one onward.
    void Draw(const zRect& rect) override;
    // One column; the whole rows the frame's height holds.
    void ComputeVisibleCells() override;

    // ---- added ----
    // The text of a row; any index, the ones past the end included.
    virtual zString ItemText(int32_t row) = 0;

    int16_t RowHeight() const { return mRowHeight; }
    // The rows Draw draws for the current height.
    int32_t RowsDrawn() const;
    zFont* Font() const { return mFont.get(); }
    zStyledText* TextElement() const { return mText.get(); }

private:
    std::unique_ptr<zFont> mFont;
    std::unique_ptr<zStyledText> mText;
    int16_t mRowHeight = kRowHeight;
};
