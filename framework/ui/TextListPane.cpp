/*
 * Shows text rows by drawing one shared text element again and again at successive heights. The
 * scroller supplies the position, counted in rows, and this class replaces its pixel-based cell
 * count with one based on row height. Open must run before text can appear, since it creates the
 * font and the text element.
 */
#include "framework/ui/TextListPane.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zText.h"

namespace {
const zPoint kListCellSize(1, 1);
}  // namespace

TextListPane::TextListPane(zPane* parent, const zRect& frame) : ScrollerPane(parent, frame, kListCellSize)
{
    SetOffscreen(zTriState(1));
    SetWantsMouseDown(zTriState(0));
    SetWantsMouseMoved(zTriState(0));
    SetHorizontalBar(false);
    SetVerticalBar(true);
    mRowHeight = kRowHeight;
}

TextListPane::~TextListPane()
{
    mFont.reset();
    mText.reset();
}

void TextListPane::Open()
{
    ScrollerPane::Open();
    Focus();
    // The font is made while the pane has focus, and focus is given back before the null test so
    // that a failure does not leave it held.
    mFont.reset(new (std::nothrow) zFont(zString("Arial"), 10, 0));
    Unfocus();
    if (!mFont) ThrowException(exNilPtr);
    mText.reset(new (std::nothrow) zStyledText(DrawingPort(), zString()));
    if (!mText) ThrowException(exNilPtr);
    mText->SetOpaque(0);
    mText->SetFont(mFont.get());
    mText->SetWordWrap(1);
    mText->SetForeColor(kBlack);
}

void TextListPane::ComputeVisibleCells()
{
    const uint32_t rowHeight = mRowHeight > 0 ? uint32_t(mRowHeight) : 1;
    // Rounds down, unlike the base class: 130 pixels at 12 per row count as 10, not 11, so
    // scrolling to the end shows the last row whole.
    mVisibleCells.Set(1, int32_t(mViewRect.Height() / rowHeight));
}

int32_t TextListPane::RowsDrawn() const
{
    if (mRowHeight <= 0) return kMinimumRowsDrawn;
    const int64_t height = int64_t(GetFrame().Height());
    // Rounds up so that a partly visible row is drawn too: 300 pixels give (300 + 11) / 12 = 25
    // rows, while 130 give 11, raised to 20.
    const int64_t rows = (height + mRowHeight - 1) / mRowHeight;
    return rows > kMinimumRowsDrawn ? int32_t(rows) : kMinimumRowsDrawn;
}

void TextListPane::Draw(const zRect& rect)
{
    const zRect area = rect == kEmptyRect ? GetFrame() : rect;
    DrawingPort()->FillRect(area);
    // A draw that comes before Open has made the text element still fills the background.
    if (!mText) return;
    zRect row(kTextLeft, 0, GetFrame().mRight, mRowHeight);
    const int32_t first = mScrollPosition.mY;
    const int32_t count = RowsDrawn();
    for (int32_t i = 0; i < count; ++i) {
        mText->SetFrame(row);
        // At scroll position 5 with 20 rows drawn this asks for rows 5 to 24, even if the list
        // ends sooner.
        mText->SetTextAndDraw(ItemText(first + i));
        row.Offset(0, mRowHeight);
    }
}
