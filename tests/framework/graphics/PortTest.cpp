// Ports, the focus stack, offscreen canvases, fills and copies between ports.
#include <gtest/gtest.h>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zGraphic.h"
#include "tests/framework/graphics/PortTestSupport.h"
#include "tests/support/ExceptionText.h"

namespace {

// Fills r with a colour: the fore colour reaches the canvas's brush only while the port is current.
void Paint(zPort& port, const zColor& color, const zRect& r)
{
    // Focus and Unfocus are paired because DrawingTest fails a test that leaves a port current.
    // The canvas keeps the brush colour afterwards, and later fills outside the focus rely on
    // that.
    port.Focus();
    port.SetForeColor(color);
    port.FillRect(r);
    port.Unfocus();
}

}  // namespace

using FocusStack = DrawingTest;

TEST_F(FocusStack, NestedFociKeepOneOpenDeviceContext)
{
    // The canvases count their opens and closes. The one of a is opened twice, by its own Focus
    // and again when b gives the focus back; that of b is opened once.
    ScreenPort a(20, 10);
    ScreenPort b(20, 10);
    ASSERT_TRUE(a.port.Focus());
    ASSERT_TRUE(b.port.Focus());
    EXPECT_EQ(gCurrentPort, &b.port);
    EXPECT_EQ(a.canvas->GetDC(), nullptr) << "focusing B closes A's device context";
    EXPECT_EQ(a.canvas->closes, 1);
    ASSERT_TRUE(b.port.Unfocus());
    EXPECT_EQ(gCurrentPort, &a.port);
    EXPECT_NE(a.canvas->GetDC(), nullptr) << "unfocusing B reopens A's";
    EXPECT_EQ(a.canvas->opens, 2);
    EXPECT_EQ(b.canvas->GetDC(), nullptr);
    ASSERT_TRUE(a.port.Unfocus());
    EXPECT_EQ(gCurrentPort, nullptr);
    EXPECT_EQ(a.canvas->GetDC(), nullptr);
    EXPECT_EQ(a.canvas->opens, 2);
    EXPECT_EQ(b.canvas->opens, 1);

    // With an empty stack, Unfocus reopens nothing.
    a.port.Unfocus();
    EXPECT_EQ(gCurrentPort, nullptr);
    EXPECT_EQ(a.canvas->opens, 2);
}

TEST_F(FocusStack, NestsDeeperThanItsSpareNodes)
{
    ScreenPort a(4, 4);
    ScreenPort b(4, 4);
    // Even steps focus a and odd steps b, so each port is on the stack many times. Unwinding
    // expects b at i = 29, a at 28 and so on down to a at 0, then no current port.
    for (int i = 0; i < 30; ++i) (i % 2 ? b : a).port.Focus();
    for (int i = 29; i >= 0; --i) {
        EXPECT_EQ(gCurrentPort, &(i % 2 ? b : a).port) << i;
        (i % 2 ? b : a).port.Unfocus();
    }
    EXPECT_EQ(gCurrentPort, nullptr);
}

TEST_F(FocusStack, PortWithoutCanvasCannotBeFocused)
{
    TestPort bare(nullptr, 5, 5);
    // The exception must leave the stack and the current port untouched; otherwise a failed Focus
    // would need an Unfocus to match it.
    EXPECT_EQ(RaisedName([&] { bare.Focus(); }), "exNilPtr");
    EXPECT_EQ(gCurrentPort, nullptr);
    EXPECT_EQ(gPortStack.GetCount(), 0u);
}

TEST_F(FocusStack, SizeAndColoursFromTheParent)
{
    TestPort pane(nullptr, 300, 300);
    pane.placed = zRect(10, 10, 210, 110);   // 200 x 100 in its parent
    pane.SetForeColor(kRed);
    pane.SetBackColor(kNavy);
    // Only 0 x 0 takes the parent's size; a single zero is kept, so 0 x 50 gives (0, 50). The size
    // taken is the pane's place in its parent, 200 x 100, not its own 300 x 300 frame.
    struct Case {
        int32_t w, h;
        zPoint expected;
    } cases[] = {{0, 0, zPoint(200, 100)}, {0, 50, zPoint(0, 50)}, {30, 0, zPoint(30, 0)}, {30, 40, zPoint(30, 40)}};
    for (const Case& c : cases) {
        TestPort child(&pane, c.w, c.h);
        EXPECT_EQ(child.GetSize(), c.expected) << c.w << "x" << c.h;
        EXPECT_EQ(child.GetFrame(), zRect(0, 0, c.expected.mX, c.expected.mY));
        EXPECT_EQ(child.GetForeColor(), kRed);
        EXPECT_EQ(child.GetBackColor(), kNavy);
    }
    TestPort orphan(nullptr, 0, 0);
    EXPECT_EQ(orphan.GetSize(), zPoint(0, 0));
    EXPECT_EQ(orphan.GetForeColor(), kWhite);
    EXPECT_EQ(orphan.GetBackColor(), kBlack);

    // Owners: the parent when it is a window, else the parent's owner.
    pane.window = true;
    TestPort inner(&pane, 5, 5);
    // The parent here is no window, so this port takes over inner's owner, the pane.
    TestPort innermost(&inner, 5, 5);
    EXPECT_EQ(inner.GetOwner(), &pane);
    EXPECT_EQ(innermost.GetOwner(), &pane);
    EXPECT_EQ(orphan.GetOwner(), nullptr);
}

using OffScreen = DrawingTest;

TEST_F(OffScreen, NewBitmapIsFilledWithTheForeColourAndDescribed)
{
    for (int orientation : {-1, 1}) {
        SCOPED_TRACE(orientation);
        // The setting is static and has to be made before Open creates the bitmap; DrawingTest
        // puts it back to 0 after each test.
        zNativeOffScreenCanvas::SetForcedOrientation(orientation);
        zOffScreenPort port(nullptr, 10, 3);
        port.Open();
        const GdiBitmapInfo* info = port.GetOffScreenCanvas()->GetBitmapInfo();
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(info->header.width, 10);
        // A negative height marks a top-down bitmap: -3 for orientation -1, and 3 for a bottom-up
        // one.
        EXPECT_EQ(info->header.height, 3 * orientation);
        EXPECT_EQ(info->header.bitCount, 8);
        // Rows are padded to a multiple of four bytes, so 10 one-byte pixels take 12.
        EXPECT_EQ(BitmapOf(port).Stride(), 12);
        EXPECT_TRUE(Shows(BitmapOf(port), {"WWWWWWWWWW", "WWWWWWWWWW", "WWWWWWWWWW"}, {{'W', 255}}, "new-port"));
        // The bits are the first stored row: the top row top-down, the bottom row bottom-up.
        EXPECT_EQ(port.GetOffScreenCanvas()->GetBits(), BitmapOf(port).Row(orientation < 0 ? 0 : 2));
    }
}

TEST_F(OffScreen, FillsCoverTheirRectangleOnly)
{
    zOffScreenPort port(nullptr, 6, 4);
    port.Open();
    // Right and bottom are exclusive: this fills one pixel, and the next call fills columns 2-4 of
    // rows 1-2.
    Paint(port, kBlack, zRect(0, 0, 1, 1));
    Paint(port, kRed, zRect(2, 1, 5, 3));
    port.FillRect(zRect(6, 3, 4, 2));   // reversed: normalised to (4, 2)-(6, 3)
    EXPECT_TRUE(Shows(BitmapOf(port), {"KWWWWW", "WWRRRW", "WWRRRR", "WWWWWW"}, {{'W', 255}, {'K', 0}, {'R', 249}},
                      "fills"));
    // An empty rectangle stands for the whole port.
    Paint(port, kYellow, kEmptyRect);
    EXPECT_TRUE(Shows(BitmapOf(port), {"YYYYYY", "YYYYYY", "YYYYYY", "YYYYYY"}, {{'Y', 251}}, "fill-all"));
    port.FillRect(zRect(-100, -100, 100, 100));   // far outside: clipped, nothing overruns
}

TEST_F(OffScreen, ForeColourOfANonCurrentPortReachesFillsOnlyWhenSetWhileCurrent)
{
    zOffScreenPort port(nullptr, 2, 1);
    port.Open();
    port.SetForeColor(kRed);   // not current: the brush stays white
    port.FillRect(kEmptyRect);
    EXPECT_EQ(BitmapOf(port).Pixel(0, 0), 255);
    EXPECT_EQ(port.GetForeColor(), kRed);
    port.Focus();
    // The port's colour is red already, but setting it again must still reach the brush now that
    // the port is current; skipping an unchanged colour would leave the fill white.
    port.SetForeColor(kRed);
    port.Unfocus();
    port.FillRect(kEmptyRect);
    EXPECT_EQ(BitmapOf(port).Pixel(0, 0), 249);
}

TEST_F(OffScreen, ResizingReplacesTheBitmapOnlyForANewSize)
{
    zOffScreenPort port(nullptr, 4, 4);
    port.Open();
    // These calls leave the brush green while the port's own colour is black. The resized bitmap
    // comes out green, so it is filled from the brush and not from GetForeColor.
    port.SetForeColor(kBlack);
    port.Focus();
    port.SetForeColor(kGreen);
    port.Unfocus();
    port.SetForeColor(kBlack);
    GdiBitmap* before = &BitmapOf(port);
    port.SetSize(4, 4);
    EXPECT_EQ(&BitmapOf(port), before);
    port.SetSize(7, 2);
    EXPECT_EQ(BitmapOf(port).Width(), 7);
    EXPECT_EQ(port.GetOffScreenCanvas()->GetBitmapInfo()->header.width, 7);
    EXPECT_EQ(port.GetFrame(), zRect(0, 0, 7, 2));
    EXPECT_TRUE(Shows(BitmapOf(port), {"GGGGGGG", "GGGGGGG"}, {{'G', 250}}, "resized"));
}

TEST_F(OffScreen, ColourTableFollowsThePalette)
{
    // No palette: system entries and a grey ramp.
    TestPort noPalette(nullptr, 1, 1);
    zOffScreenPort grey(&noPalette, 2, 2);
    grey.Open();
    const GdiColorTable& greyTable = BitmapOf(grey).Colors();
    EXPECT_EQ(greyTable[100], GdiRgb(100, 100, 100));
    EXPECT_EQ(greyTable[9], GdiRgb(166, 202, 240));
    EXPECT_EQ(greyTable[246], GdiRgb(255, 251, 240));

    // A palette with a platform palette: its entries replace the table at every focus, and the port follows
    // its parent's palette when the parent gets a new one (the old one may be gone by then).
    auto first = std::make_unique<zPalette>();
    first->GetColors()[100].Set(1, 2, 3);
    first->NativeCreate();
    TestPort pane(nullptr, 1, 1);
    pane.palette = first.get();
    zOffScreenPort port(&pane, 2, 2);
    port.Open();
    EXPECT_EQ(BitmapOf(port).Colors()[100], GdiRgb(1, 2, 3));

    zPalette second;
    second.GetColors()[100].Set(7, 8, 9);
    second.NativeCreate();
    pane.palette = &second;
    // The old palette is deleted while the port's colour table still holds its entries. The next
    // Focus must reach the new palette through the parent and not touch the old one.
    first.reset();
    port.Focus();
    port.Unfocus();
    EXPECT_EQ(BitmapOf(port).Colors()[100], GdiRgb(7, 8, 9));
    // The bitmap info has a colour table of its own, which must change along with the bitmap's.
    EXPECT_EQ(port.GetOffScreenCanvas()->GetBitmapInfo()->colors[100].red, 7);
}

TEST_F(OffScreen, ScreenCanvasWithoutBrushFillsBlack)
{
    ScreenPort screen(3, 1);
    // The store starts at 0, which is also the expected result; filling it with 7 first makes the
    // black fill visible.
    screen.area.Bitmap().Fill(7);
    screen.port.FillRect(kEmptyRect);
    EXPECT_EQ(screen.area.Bitmap().Pixel(2, 0), 0);
}

using Copies = DrawingTest;

TEST_F(Copies, RectangleDefaultsAndNoScaling)
{
    zOffScreenPort source(nullptr, 4, 3);
    source.Open();
    Paint(source, kRed, zRect(1, 1, 3, 2));
    // Red lies in columns 1-2 of row 1. With only dr empty, the pixels land at their source
    // position. An empty sr means the whole source from (0, 0). Sizes that differ are cut, not
    // stretched: 2 x 1 into 1 x 1 copies source pixel (1, 1) to (0, 2), and dr (2, 0)-(4, 2) gets
    // the source's columns 0-1 of rows 0-1.
    struct Case {
        const char* name;
        zRect sr, dr;
        std::vector<std::string> expected;
    } cases[] = {
        {"both empty", zRect(), zRect(), {"WWWW", "WRRW", "WWWW"}},
        {"only dr empty", zRect(1, 1, 2, 2), zRect(), {"KKKK", "KRKK", "KKKK"}},
        {"dr given", zRect(1, 1, 3, 2), zRect(0, 2, 1, 3), {"KKKK", "KKKK", "RKKK"}},
        {"sr empty, dr given", zRect(), zRect(2, 0, 4, 2), {"KKWW", "KKWR", "KKKK"}},
    };
    for (const Case& c : cases) {
        zOffScreenPort destination(nullptr, 4, 3);
        destination.Open();
        Paint(destination, kBlack, kEmptyRect);
        zPort::CopyBits(&source, &destination, c.sr, c.dr);
        EXPECT_TRUE(Shows(BitmapOf(destination), c.expected, {{'W', 255}, {'R', 249}, {'K', 0}}, c.name)) << c.name;
    }
}

TEST_F(Copies, ColoursAreTranslatedBetweenDifferentTables)
{
    zPalette warm;
    for (int i = 10; i <= 245; ++i) warm.GetColors()[uint32_t(i)].Set(uint8_t(i), 0, 0);
    warm.NativeCreate();
    TestPort pane(nullptr, 1, 1);
    pane.palette = &warm;
    zOffScreenPort source(&pane, 3, 1);
    source.Open();
    // The port is one row high, so the bits are that row in either orientation.
    uint8_t* bits = source.GetOffScreenCanvas()->GetBits();
    bits[0] = 200;   // (200, 0, 0) in the warm table
    bits[1] = 249;   // static red: the same in both tables
    bits[2] = 100;   // (100, 0, 0)

    zOffScreenPort grey(nullptr, 3, 1);   // static colours and a grey ramp
    grey.Open();
    zPort::CopyBits(&source, &grey, kEmptyRect, kEmptyRect);
    const GdiColorTable& table = BitmapOf(grey).Colors();
    EXPECT_EQ(BitmapOf(grey).Pixel(1, 0), 249);
    // Colours are compared here, not indices, so another entry with the same colour would also
    // pass.
    EXPECT_EQ(table[BitmapOf(grey).Pixel(0, 0)], table[table.Nearest(GdiRgb(200, 0, 0))]);
    EXPECT_EQ(BitmapOf(grey).Pixel(2, 0), table.Nearest(GdiRgb(100, 0, 0)));

    // Same tables: indices copied unchanged.
    zOffScreenPort same(&pane, 3, 1);
    same.Open();
    zPort::CopyBits(&source, &same, kEmptyRect, kEmptyRect);
    EXPECT_EQ(BitmapOf(same).Pixel(0, 0), 200);
    EXPECT_EQ(BitmapOf(same).Pixel(2, 0), 100);
}

TEST_F(Copies, OffscreenToScreenAndBack)
{
    zOffScreenPort off(nullptr, 3, 2);
    off.Open();
    Paint(off, kBlue, zRect(0, 0, 2, 1));
    ScreenPort screen(3, 2);
    // The screen port needs the focus for its device context; the offscreen port takes part in the
    // copy unfocused.
    screen.port.Focus();
    zPort::CopyBits(&off, &screen.port, kEmptyRect, kEmptyRect);
    screen.port.Unfocus();
    EXPECT_TRUE(Shows(screen.area.Bitmap(), {"BBW", "WWW"}, {{'B', 252}, {'W', 255}}, "to-screen"));

    // Screen to offscreen draws into the offscreen bitmap; a screen port that is not focused has no device
    // context, and a copy from it is refused.
    zOffScreenPort back(nullptr, 3, 2);
    back.Open();
    EXPECT_EQ(RaisedName([&] { zPort::CopyBits(&screen.port, &back, kEmptyRect, kEmptyRect); }), "exFalse");
    screen.port.Focus();
    zPort::CopyBits(&screen.port, &back, zRect(0, 0, 1, 1), zRect(2, 1, 3, 2));
    screen.port.Unfocus();
    EXPECT_EQ(BitmapOf(back).Pixel(2, 1), 252);
}

using Elements = DrawingTest;

namespace {
// Counts its own destruction through an optional pointer; the counter must outlive the object.
struct Counted : zGraphic {
    explicit Counted(zPort* port = nullptr, int* deaths = nullptr) : zGraphic(port), mDeaths(deaths) {}
    ~Counted() override
    {
        if (mDeaths) ++*mDeaths;
    }
    int* mDeaths;
};
}  // namespace

TEST_F(Elements, FixedAndFloatingItemsFollowTheFocus)
{
    zOffScreenPort port(nullptr, 2, 2);
    port.Open();
    port.Focus();
    // Declared after port and so destroyed before it. The order matters: a port deletes the items
    // still attached to it, and this one lives on the stack.
    Counted fixed(&port);
    EXPECT_TRUE(fixed.IsFixed());
    EXPECT_EQ(fixed.GetNesting(), 1) << "built on the current port: begun at once";
    Counted floating;
    // Built without a port, the item joins the current port when drawn and is begun there.
    floating.Draw();
    EXPECT_EQ(floating.GetPort(), &port);
    EXPECT_EQ(floating.GetNesting(), 1);
    port.Unfocus();
    EXPECT_EQ(fixed.GetNesting(), 0);
    EXPECT_EQ(fixed.GetPort(), &port) << "fixed items stay";
    EXPECT_EQ(floating.GetPort(), nullptr) << "floating items leave with the port's drawing";
    EXPECT_EQ(port.GetElements().GetCount(), 1u);

    fixed.End();   // End without Begin: nothing
    EXPECT_EQ(fixed.GetNesting(), 0);
    port.Focus();
    // Focusing the same port again begins its fixed items once more, so the nesting is 2 and each
    // Unfocus takes one away.
    port.Focus();
    EXPECT_EQ(fixed.GetNesting(), 2);
    port.Unfocus();
    port.Unfocus();
    EXPECT_FALSE(fixed.IsBegun());
}

TEST_F(Elements, PortDeletesWhatIsStillAttached)
{
    int deaths = 0;
    {
        zOffScreenPort port(nullptr, 2, 2);
        // No pointer is kept, because the port owns its items. One death comes from the delete
        // below and two from the port's destructor at the end of the block, 3 in all; an item that
        // stayed attached after its delete would be deleted twice.
        new Counted(&port, &deaths);
        new Counted(&port, &deaths);
        Counted* gone = new Counted(&port, &deaths);
        delete gone;   // detaches itself first
        EXPECT_EQ(port.GetElements().GetCount(), 2u);
    }
    EXPECT_EQ(deaths, 3);
}
