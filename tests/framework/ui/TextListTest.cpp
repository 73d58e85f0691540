// The text list: whole visible rows, the bar's steps, the rows it asks for and draws, where the text goes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollTestSupport.h"
#include "framework/ui/TextListPane.h"

namespace {

// A list of the given rows that records every index asked.
class RecordingList : public TextListPane {
public:
    RecordingList(zPane* parent, const zRect& frame, std::vector<std::string> texts)
        : TextListPane(parent, frame), rows(std::move(texts))
    {
    }
    zString ItemText(int32_t row) override
    {
        asked.push_back(row);
        zString text;
        if (row >= 0 && row < int32_t(rows.size())) text.AssignText(rows[size_t(row)].c_str());
        return text;
    }
    std::vector<std::string> rows;
    std::vector<int32_t> asked;
};

RecordingList* OpenList(zWindow* window, int32_t height, int32_t rowCount)
{
    std::vector<std::string> rows;
    for (int32_t i = 0; i < rowCount; ++i) rows.push_back("Entry " + std::to_string(i));
    auto* list = new RecordingList(window, zRect(20, 20, 238, 20 + height), rows);
    list->Open();
    list->Show();
    list->SetContentSize(1, rowCount);
    return list;
}

std::vector<int32_t> Range(int32_t first, int32_t count)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < count; ++i) v.push_back(first + i);
    return v;
}

}  // namespace

TEST_F(ScrollTest, ListCountsWholeRowsAndPagesByOneLess)
{
    struct Case {
        int32_t height, rows;
        int32_t visible, maximum, page;
    };
    const Case cases[] = {
        {240, 40, 20, 20, 19},
        {245, 40, 20, 20, 19},   // a partly shown row does not count
        {239, 40, 19, 21, 18},
        {239, 37, 19, 18, 18},
    };
    for (const Case& c : cases) {
        RecordingList* list = OpenList(window, c.height, c.rows);
        EXPECT_EQ(list->VisibleCells(), zPoint(1, c.visible)) << c.height;
        EXPECT_EQ(list->FrameRect(), zRect(20, 20, 220, 20 + c.height)) << "the bar takes 18 pixels on the right";
        ScrollBar* bar = list->VerticalScrollBar();
        ASSERT_NE(bar, nullptr);
        EXPECT_EQ(list->HorizontalScrollBar(), nullptr);
        int32_t minimum = 0, maximum = 0;
        bar->GetRange(minimum, maximum);
        EXPECT_EQ(maximum, c.maximum) << c.height;
        EXPECT_EQ(bar->PageStep(), c.page) << c.height;
        EXPECT_FALSE(list->WantsMouseDown());
        EXPECT_TRUE(list->IsOffscreen());
        delete list;
    }
}

TEST_F(ScrollTest, ListDrawsAtLeastTwentyRowsAndEveryRowATallPaneShows)
{
    // Five rows in 240 pixels: nothing to scroll, and the texts of indexes 0-19 are still asked.
    RecordingList* few = OpenList(window, 240, 5);
    EXPECT_FALSE(few->VerticalScrollBar()->IsBarActive());
    few->asked.clear();
    few->Redraw(kEmptyRect);
    EXPECT_EQ(few->asked, Range(0, 20));

    // 300 pixels show 25 rows: all of them are drawn, from the first visible one.
    RecordingList* tall = OpenList(window, 300, 60);
    EXPECT_EQ(tall->RowsDrawn(), 25);
    tall->SetScrollPosition(0, 7);
    tall->asked.clear();
    tall->Redraw(kEmptyRect);
    EXPECT_EQ(tall->asked, Range(7, 25));
}

TEST_F(ScrollTest, ListTextStartsTenPixelsInAndALineDownBringsRowOneToTheTop)
{
    RecordingList* list = OpenList(window, 240, 40);
    list->rows[0] = "";   // the top band stays empty until row 1 moves up
    list->Redraw(kEmptyRect);
    StepFor(30);
    const int background = ColorAt(list, 3, 3);
    // The columns with ink in a row band, and whether any has.
    auto inkLeft = [&](int top) {
        for (int x = 0; x < 200; ++x)
            for (int y = top; y < top + 12; ++y)
                if (ColorAt(list, x, y) != background) return x;
        return -1;
    };
    EXPECT_EQ(inkLeft(0), -1);
    const int left = inkLeft(12);
    EXPECT_GE(left, 10) << "row 1's text";
    EXPECT_LE(left, 12);

    // One line down through the bar's down arrow.
    ScrollBar* bar = list->VerticalScrollBar();
    list->asked.clear();
    Hold(bar, 9, int32_t(bar->FrameRect().Height()) - 5, 60);
    EXPECT_EQ(list->ScrollPosition(), zPoint(0, 1));
    ASSERT_FALSE(list->asked.empty());
    EXPECT_EQ(list->asked.front(), 1);
    const int top = inkLeft(0);
    EXPECT_GE(top, 10);
    EXPECT_LE(top, 12);
}

TEST_F(ScrollTest, ListsAreCentredThroughTheSameGate)
{
    RecordingList* list = OpenList(window, 240, 100);
    const ScrollCentringGate previous = SetScrollCentringGate(RefuseCentring);
    list->ScrollIntoView(0, 60);
    EXPECT_EQ(list->ScrollPosition(), zPoint(0, 0));
    SetScrollCentringGate(previous);
    list->ScrollIntoView(0, 60);
    EXPECT_EQ(list->ScrollPosition(), zPoint(0, 50));
}
