// Graphic items: numbered picture sheets, named pictures, shapes and cursors.
#include <gtest/gtest.h>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zException.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/zCursor.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zShape.h"
#include "tests/framework/graphics/ArtTestSupport.h"
#include "tests/support/ExceptionText.h"

// Adds the two global art sources that pictures load from. A test points one of them at the file
// returned by Open before it creates pictures.
class ItemsTest : public ArtTest {
protected:
    void TearDown() override
    {
        // Both globals may point at the resource file that ArtTest::TearDown destroys, so they are
        // cleared first.
        gArtResources = nullptr;
        gTileArtResources = nullptr;
        ArtTest::TearDown();
    }
    // A 6 x 4 white offscreen port.
    std::unique_ptr<zOffScreenPort> WhitePort(int32_t w = 6, int32_t h = 4)
    {
        auto port = std::make_unique<zOffScreenPort>(nullptr, w, h);
        port->Open();
        return port;
    }
};

TEST_F(ItemsTest, NumberedPictureSheets)
{
    AddPalette(2);
    // Sheet images are named by a letter and three digits; m000 has to exist because a new picture
    // starts at number 0 and takes its size from there.
    AddImage(MakeResourceType("m000"), {"11", "11"});
    AddImage(MakeResourceType("m042"), {"rr.", "r.."});
    AddImage(MakeResourceType("m007"), {"g"});
    gTileArtResources = &Open();
    zCommandCode code;
    // The three blanks are the places the number is written into, so 42 gives m042 and 7 gives
    // m007.
    code.InitFromText("m   ");
    zRLEPicture picture(0, code);
    EXPECT_EQ(picture.GetId(), MakeResourceType("m000"));
    EXPECT_EQ(picture.GetSize(), zPoint(2, 2));
    picture.SetNumber(42);
    EXPECT_EQ(picture.GetId(), MakeResourceType("m042"));
    picture.SetNumber(7);
    EXPECT_EQ(picture.GetId(), MakeResourceType("m007"));
    picture.SetNumber(20899);   // past 999: never reaches the prefix
    // The first character sits in the top byte of the identifier, so this checks that an oversized
    // number leaves the letter alone.
    EXPECT_EQ(picture.GetId() >> 24, uint32_t('m'));

    auto port = WhitePort();
    picture.SetNumber(42);
    picture.PlaceAt(1, 1);
    // Draw goes to whichever port has the focus, not to one given to the picture.
    port->Focus();
    picture.Draw();
    EXPECT_EQ(picture.GetSize(), zPoint(3, 2)) << "the size follows the image drawn";
    picture.PlaceAt(3, 2);
    // The 3 x 2 size learned from the drawn image is added to the new corner: 3 + 3 = 6 and 2 + 2
    // = 4.
    EXPECT_EQ(picture.GetFrame(), zRect(3, 2, 6, 4));
    // Mirroring swaps left and right within the frame: "rr." is drawn as ".rr" and "r.." as "..r".
    // The transparent pixels leave the white port, and the first unmirrored copy, as they were.
    picture.MirrorSwitch() = 1;
    picture.Draw();
    port->Unfocus();
    EXPECT_TRUE(Shows(BitmapOf(*port), {"WWWWWW", "WrrWWW", "WrWWrr", "WWWWWr"}, ArtLegend(), "sheet"));
    EXPECT_TRUE(picture.GetImage()->IsMasked());

    // Shaded: all three shifts -64; outside any focus nothing is drawn.
    port->Focus();
    picture.MirrorSwitch() = 0;
    picture.PlaceAt(0, 0);
    picture.DrawShaded(true);
    EXPECT_EQ(picture.GetImage()->GetDecoder()->GetShiftGreen(), -64);
    EXPECT_NE(BitmapOf(*port).Pixel(0, 0), 249);
    // An unshaded draw has to take the shifts back, or the exact red would not return.
    picture.DrawShaded(false);
    EXPECT_EQ(BitmapOf(*port).Pixel(0, 0), 249);
    port->Unfocus();
    // The new number changes the identifier only. With no port focused, Draw ends before it loads
    // m007, so the picture still holds the image of m042.
    picture.SetNumber(7);
    picture.Draw();
    EXPECT_EQ(picture.GetImage()->GetImageId(), MakeResourceType("m042"));
}

TEST_F(ItemsTest, NamedPicturesAreLookedUpPlainlyAndDimmedOnDemand)
{
    AddPalette(2);
    AddImage(PictureResourceId("flag"), {"rr", "rr"});
    AddImage(PictureResourceId("ab"), {"g"});
    gArtResources = &Open();
    auto port = WhitePort();
    // Upper case and the extension do not matter: "Flag.BMP" finds the image stored under "flag".
    zPicture flag(port.get(), "Flag.BMP");
    zPicture small(port.get(), "AB");
    EXPECT_EQ(flag.GetSize(), zPoint(2, 2));
    EXPECT_EQ(small.GetSize(), zPoint(1, 1));
    // A name with no image fails in the constructor, so there is never a half-made picture to
    // draw.
    EXPECT_EQ(RaisedName([&] { zPicture missing(port.get(), "nothere"); }), "exMedia");

    // The frame gives way to the picture's own 2 x 2 size, which is why the rectangle after the
    // move ends at (5, 3) and not further out.
    flag.SetFrame(zRect(0, 0, 6, 4));
    flag.MoveTo(3, 1);
    EXPECT_EQ(flag.GetRect(), zRect(3, 1, 5, 3));
    EXPECT_EQ(flag.GetBounds(), zRect(0, 0, 2, 2));

    port->Focus();
    flag.Draw(0);
    EXPECT_EQ(BitmapOf(*port).Pixel(3, 1), 249);
    flag.Draw(1);
    EXPECT_TRUE(flag.IsShifted());
    const int dimmed = BitmapOf(*port).Pixel(3, 1);
    EXPECT_NE(dimmed, 249) << "a set flag draws dimmed";
    // Sets all three shifts to zero while the remembered flag stays 1.
    flag.DrawShifted(0, 0, 0);
    flag.Draw(1);   // unchanged flag: the shifts stay as DrawShifted left them
    EXPECT_EQ(BitmapOf(*port).Pixel(3, 1), 249);
    // Here the flag does change, from 1 to 0, so the shifts are set anew, and to none.
    flag.Draw(0);
    EXPECT_EQ(BitmapOf(*port).Pixel(3, 1), 249);
    port->Unfocus();
}

TEST_F(ItemsTest, RectanglesAndLinesFollowThePlatformsPixelRules)
{
    auto port = WhitePort(12, 12);
    zRectShape outline;
    outline.mFrame.Set(0, 0, 10, 10);
    zRectShape filled;
    // Covers columns 1 to 3 and rows 1 and 2. A one-pixel border on both sides leaves no inside,
    // so the red fill does not show.
    filled.mFrame.Set(1, 1, 4, 3);
    filled.SetFilled(true);
    filled.SetFillColor(kRed);
    filled.SetPenColor(kBlue);
    port->Focus();
    outline.Draw();
    filled.Draw();
    port->Unfocus();
    const std::vector<std::string> expected = {
        "KKKKKKKKKKKW", "KBBBWWWWWWKW", "KBBBWWWWWWKW", "KWWWWWWWWWKW", "KWWWWWWWWWKW", "KWWWWWWWWWKW",
        "KWWWWWWWWWKW", "KWWWWWWWWWKW", "KWWWWWWWWWKW", "KWWWWWWWWWKW", "KKKKKKKKKKKW", "WWWWWWWWWWWW",
    };
    // The outline covers 11 x 11 (lines through (10, 0), (10, 10), (0, 10)); a filled 3 x 2 rectangle is all pen.
    EXPECT_TRUE(Shows(BitmapOf(*port), expected, {{'K', 0}, {'W', 255}, {'B', 252}, {'R', 249}}, "rect-shapes"));

    zRectShape inner;
    // At 4 x 4 there is an inside: the border runs from 1 to 4, (2, 2) is fill, and (5, 5) lies
    // just beyond the right and bottom edges.
    inner.mFrame.Set(1, 1, 5, 5);
    inner.SetFilled(true);
    inner.SetFillColor(kRed);
    port->Focus();
    inner.Draw();
    port->Unfocus();
    EXPECT_EQ(BitmapOf(*port).Pixel(2, 2), 249);
    EXPECT_EQ(BitmapOf(*port).Pixel(1, 1), 0);
    EXPECT_EQ(BitmapOf(*port).Pixel(5, 5), 255);
}

TEST_F(ItemsTest, PenStylesAndToolRebuilds)
{
    // Style 5 is drawn without gaps, the same as solid.
    struct Case {
        int32_t style;
        bool gaps;
    } cases[] = {{zShape::kDashed, true}, {5, false}, {zShape::kSolid, false}, {zShape::kDotted, true}};
    for (const Case& c : cases) {
        // The port is one pixel high and as long as the line, so counting white pixels in row 0
        // finds every gap.
        auto port = WhitePort(40, 1);
        zLineShape line;
        line.SetLine(0, 0, 40, 0);
        line.SetPenStyle(c.style);
        port->Focus();
        // In opaque mode the platform fills the gaps of a styled pen with the background colour.
        // Transparent mode leaves the port's white in them, which is what gets counted.
        port->GetNativeCanvas()->GetDC()->SetBackMode(GdiBackMode::Transparent);
        line.Draw();
        port->Unfocus();
        int white = 0;
        for (int x = 0; x < 40; ++x) white += BitmapOf(*port).Pixel(x, 0) == 255;
        EXPECT_EQ(white > 0, c.gaps) << "style " << c.style;
    }

    auto port = WhitePort(5, 5);
    zLineShape line;
    line.SetLine(zPoint(0, 0), zPoint(4, 4));
    port->Focus();
    line.Draw();
    line.Draw();
    // The second Draw uses the pen and brush of the first, so the count stays at 1 until a setter
    // is called.
    EXPECT_EQ(line.GetToolBuilds(), 1u);
    line.SetPenWidth(1);
    line.Draw();
    EXPECT_EQ(line.GetToolBuilds(), 2u) << "a setter makes pen and brush again";
    port->Unfocus();
    EXPECT_EQ(BitmapOf(*port).Pixel(3, 3), 0);
    EXPECT_EQ(BitmapOf(*port).Pixel(4, 4), 255) << "the end point is left out";
    line.Draw();   // no port focused: nothing to draw on
}

TEST_F(ItemsTest, CursorsShowAndRestore)
{
    zHeadlessCursors cursors;
    // The cursors below use this local object through a global pointer, which is reset at the end
    // of the test before the object goes.
    SetCursorSystem(&cursors);
    const zCursorHandle target = cursors.Register("TargCur.cur", 1000);
    cursors.Register("Purchase", 1001);

    // Numbers select the platform's standard cursors: 2 is accepted, 5 is the wait cursor, and 6
    // is refused.
    zCursor unused(2);
    unused.Restore();   // without a Show: nothing
    EXPECT_EQ(cursors.NameOf(cursors.GetCurrent()), "arrow");
    EXPECT_EQ(RaisedName([] { zCursor bad(6); }), "exNilPtr");
    EXPECT_EQ(RaisedName([] { zCursor bad("NoSuchCursor"); }), "exNilPtr");

    // Lookup by name ignores case, and the extension is dropped from registered names, so this
    // finds TargCur.cur.
    zCursor byName("targcur.cur");
    EXPECT_EQ(byName.GetHandle(), target);
    // A media reference with a number finds a registered cursor by its identifier, unlike the
    // plain number 5 below.
    zCursor byNumber{zMediaRef(int16_t(1001))};
    EXPECT_EQ(cursors.NameOf(byNumber.GetHandle()), "purchase");
    zCursor wait(5);
    // Each Show remembers the cursor it replaces: byName keeps the arrow, wait keeps the target
    // cursor. Restoring in the opposite order leads back to the arrow; in the same order the wait
    // cursor's Restore would come last and leave the target showing.
    byName.Show();
    wait.Show();
    EXPECT_EQ(cursors.NameOf(cursors.GetCurrent()), "wait");
    wait.Restore();
    EXPECT_EQ(cursors.GetCurrent(), target);
    byName.Restore();
    EXPECT_EQ(cursors.NameOf(cursors.GetCurrent()), "arrow");

    // With no current cursor, Show makes its own current and remembers nothing.
    cursors.SetCurrent(0);
    wait.Show();
    EXPECT_EQ(wait.GetPrevious(), 0u);
    // The remembered handle is 0, so there is nothing to go back to and the wait cursor stays
    // current.
    wait.Restore();
    EXPECT_EQ(cursors.NameOf(cursors.GetCurrent()), "wait");

    wait.Release();
    EXPECT_EQ(cursors.DestroyCount(), 1);
    // The first Release gives up the handle, so a second one finds nothing to destroy.
    wait.Release();
    EXPECT_EQ(cursors.DestroyCount(), 1) << "released once";
    SetCursorSystem(nullptr);
}
