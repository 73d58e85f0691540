// One window holding one of each control, drawn from the demo data's art, kept as a picture for a person to look
// at; the pixels checked are the ones each control must have drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiFixture.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/ScrollerPane.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/StatePictureButton.h"
#include "framework/ui/TextListPane.h"
#include "framework/ui/zEditPane.h"
#include "platform/sys/SysPath.h"

namespace {

// Fills one window with buttons, a dial, a list, a scroll bar, an edit field, side pictures and a
// scrolled grid, lets it paint, saves the screen and then samples pixels. Two small panes supply
// their own content: the list answers text by row, and the grid paints its cells from the scroll
// position. The window keeps two side pictures and draws them over its own background. Controls
// are made before the window is shown, the samples are compared with the window's fore colour, and
// the controls made on the heap are deleted before the window.
class NumberedList : public TextListPane {
public:
    using TextListPane::TextListPane;
    zString ItemText(int32_t row) override
    {
        // Rows count from 0, so 0 to 29 give "Row 1" to "Row 30" and a row outside that gives an
        // empty string. The limit must agree with the 30 rows the test passes to SetContentSize.
        if (row < 0 || row >= 30) return zString();
        return zString("Row %d of the list", int(row + 1));
    }
};

// A grid of 20 x 20 cells in two colours, larger than its view, scrolled by both bars.
class GridScroller : public ScrollerPane {
public:
    GridScroller(zPane* parent, const zRect& frame) : ScrollerPane(parent, frame, zPoint(20, 20))
    {
        SetOffscreen(zTriState(1));
        SetHorizontalBar(true);
        SetVerticalBar(true);
    }
    void Draw(const zRect&) override
    {
        zPort* port = DrawingPort();
        // Cells are placed from the pane's own corner, so just the visible ones are painted; the
        // scroll position enters through the colour alone.
        for (int32_t row = 0; row < mVisibleCells.mY; ++row) {
            for (int32_t column = 0; column < mVisibleCells.mX; ++column) {
                // The sum gives a chequered pattern that moves with the content. At scroll
                // position (3, 2) the top left cell has 3 + 0 + 2 + 0 = 5, which is odd, so it is
                // dark; scrolling one cell either way makes it light.
                const bool dark = (mScrollPosition.mX + column + mScrollPosition.mY + row) % 2 != 0;
                port->SetForeColor(dark ? zColor(70, 90, 50) : zColor(200, 180, 120));
                port->FillRect(zRect(column * 20, row * 20, column * 20 + 20, row * 20 + 20));
            }
        }
    }
};

// The side pictures: a plain one and a tiled one, for the side current when the window is made.
const SideNameRow kSideArt[] = {
    {"altplcap", "getplcap", "rutplcap"},
    {"allrept", "gelrept", "rulrept"},
};

class ControlsWindow : public FloatingWindow {
public:
    ControlsWindow()
    {
        SetFrame(zRect(40, 40, 600, 460));
        SetTitle(zString("Controls"));
    }
    ~ControlsWindow() override
    {
        // Both pointers stay null if MakeSidePictures never ran, and deleting null does nothing.
        delete mPicture;
        delete mTiles;
    }
    void MakeSidePictures()
    {
        // Expects to run once per window: it overwrites both pointers, and the destructor deletes
        // the pair held last.
        mPicture = CreateSidePicture(this, 0, kSideArt);
        const zPoint size = mPicture->GetSize();
        mPicture->SetFrame(zRect(440, 10, 440 + size.mX, 10 + size.mY));
        mTiles = CreateSideRepeatingPicture(this, 1, kSideArt);
        // One tile wide and 210 pixels high, so the picture repeats downwards.
        mTiles->SetRect(450, 90, 450 + mTiles->TileSize().mX, 300);
    }
    void Draw(const zRect& rect) override
    {
        // The base draws first, so the pictures land on top of whatever it paints.
        FloatingWindow::Draw(rect);
        // The window is opened before its pictures are made, so a draw may come while the pointers
        // are still null.
        if (mPicture != nullptr) mPicture->Draw();
        if (mTiles != nullptr) mTiles->Draw(0);
    }

    zPicture* mPicture = nullptr;
    RepeatingPicture* mTiles = nullptr;
};

using ControlsTest = DemoArtTest;

TEST_F(ControlsTest, AWindowWithOneOfEachControl)
{
    auto* window = new ControlsWindow();
    window->Open();
    UseArtPalette(window);

    // The buttons' rectangles have no width or height and give just the top left corner. The size
    // has to come from elsewhere for the later sample at (2, 2) to lie inside the button.
    PushButton* endTurn = PushButton::Create(window, zRect(10, 10, 10, 10), "gdright6", "gright06");
    PushButton* grey = PushButton::Create(window, zRect(10, 60, 10, 60), "gsun", "gsun");
    grey->Disable();
    RepeatButton* next = RepeatButton::Create(window, zRect(10, 110, 10, 110), "genextdn", "genextup");
    const char* states[5] = {"g-pur bs", "g-purgs3", "g-purgs4", "g-purrs3", "g-purrs4"};
    StatePictureButton* slot =
        StatePictureButton::Create(window, zRect(10, 160, 10, 160), "g-purub1", "g-purdb1", states);
    slot->SetState(2);
    DialControl dial(window, zRect(200, 10, 307, 85), gDialArt);
    dial.SetValue(2);

    auto* list = new NumberedList(window, zRect(200, 110, 420, 230));
    list->Open();
    list->SetContentSize(1, 30);
    list->Show();

    auto* bar = new ScrollBar(window, zRect(200, 260, 420, 278), nullptr);
    bar->SetRange(0, 50, 20);
    bar->SetPageStep(10);
    bar->SetLineStep(1);
    bar->Show();

    auto* edit = new zEditPane(window, zRect(200, 300, 420, 322));
    edit->CreateControl(true, 40);
    edit->SetText(zString("Colonel Hardy"));
    edit->Show();

    window->MakeSidePictures();
    auto* grid = new GridScroller(window, zRect(10, 220, 168, 338));
    grid->Open();
    // 15 x 12 cells of 20 pixels make 300 x 240, more than the 158 x 118 frame in both directions,
    // so each bar has something to scroll.
    grid->SetContentSize(15, 12);
    grid->SetScrollPosition(3, 2);
    grid->Show();

    std::unique_ptr<RollUpControl> rollUp(RollUpControl::Create(window));
    window->Show();
    StepFor(100);

    EXPECT_NE(SaveScreen("controls"), "");

    // Every control is on the screen where it was placed: none of them left the window's fill colour there.
    const zColor fill = window->GetForeColor();
    // A pixel counts as fill when all three colour parts match, so a control that drew exactly
    // this colour at its sampled point would fail too.
    auto isFill = [&](const GdiPoint& p) {
        const GdiRgb c = headless->ScreenColor(p.x, p.y);
        return c.r == fill.GetRed() && c.g == fill.GetGreen() && c.b == fill.GetBlue();
    };
    // These stop the test at once, because the loop below takes a screen position from both bars.
    ASSERT_NE(grid->HorizontalScrollBar(), nullptr);
    ASSERT_NE(grid->VerticalScrollBar(), nullptr);
    // The casts give the list a single element type, which a braced list of different pointers
    // lacks. The greyed button, the dial, the list and the edit field are not sampled here.
    for (zPane* pane : {static_cast<zPane*>(endTurn), static_cast<zPane*>(next), static_cast<zPane*>(slot),
                        static_cast<zPane*>(bar), static_cast<zPane*>(grid),
                        static_cast<zPane*>(grid->HorizontalScrollBar()),
                        static_cast<zPane*>(grid->VerticalScrollBar())}) {
        EXPECT_FALSE(isFill(ScreenOf(pane, 2, 2)));
    }
    // The plain side picture at its corner and the tiled one down its whole run.
    EXPECT_FALSE(isFill(ScreenOf(window, 442, 12)));
    // Samples at 92, 108 and so on to 284, two pixels inside the left edge of the tiles, so a gap
    // in the run shows up with its y.
    for (int y = 92; y < 300; y += 16) EXPECT_FALSE(isFill(ScreenOf(window, 452, y))) << y;
    EXPECT_EQ(edit->Text(), zString("Colonel Hardy"));

    delete grid;
    delete edit;
    delete bar;
    delete list;
    rollUp.reset();
    delete slot;
    delete next;
    delete grey;
    delete endTurn;
    delete window;
}

}  // namespace
