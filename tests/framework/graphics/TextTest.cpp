// Text items: defaults, what drawing puts where, the font bracket, long texts in pieces.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zText.h"
#include "platform/gdi/GdiFont.h"
#include "tests/framework/graphics/PortTestSupport.h"
#include "tests/support/ExceptionText.h"

namespace {

// Bitmap pixels are read back as palette indexes, so the tests compare these and not colours.
constexpr int kNavyIndex = 4;   // the port's fill
constexpr int kBlackIndex = 0;
constexpr int kWhiteIndex = 255;
constexpr int kRedIndex = 249;

// Finds the smallest box around the pixels of one index. Right and bottom lie one past the last
// pixel, so a single pixel at (5, 4) gives (5, 4, 6, 5). An index that does not occur gives an
// empty box.
GdiRect BoxOf(const GdiBitmap& bm, int index)
{
    GdiRect box{};
    bool any = false;
    for (int y = 0; y < bm.Height(); ++y)
        for (int x = 0; x < bm.Width(); ++x) {
            if (bm.Pixel(x, y) != index) continue;
            // The first hit has to start the box by itself: joined with the zero box, it would
            // always reach back to (0, 0).
            box = any ? GdiRect(std::min(box.left, x), std::min(box.top, y), std::max(box.right, x + 1),
                                std::max(box.bottom, y + 1))
                      : GdiRect(x, y, x + 1, y + 1);
            any = true;
        }
    return box;
}

int CountOf(const GdiBitmap& bm, int index, GdiRect area)
{
    // Clipping keeps the loops inside the bitmap when a caller's area reaches past it.
    area = area.Intersect(bm.Bounds());
    int n = 0;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x) n += bm.Pixel(x, y) == index;
    return n;
}

}  // namespace

class TextItems : public DrawingTest {
protected:
    // A navy offscreen port.
    std::unique_ptr<zOffScreenPort> NavyPort(int32_t w, int32_t h)
    {
        auto port = std::make_unique<zOffScreenPort>(nullptr, w, h);
        port->SetForeColor(kNavy);
        port->Open();
        return port;
    }
    // Draws the item inside a focus of its port.
    template <class Item>
    static void DrawFocused(zPort& port, Item& item)
    {
        // Drawing text needs a focused port; outside this bracket DrawText raises exFalse.
        port.Focus();
        item.Draw();
        port.Unfocus();
    }
};

TEST_F(TextItems, DefaultsAndAttachment)
{
    auto port = NavyPort(10, 10);
    zStyledText text(port.get(), zString("Tobruk"));
    const zTextFormat& f = text.GetFormat();
    // No font is needed to build an item. Justify 1 is left and vertical justify 2 is top, as the
    // justification cases further down show.
    EXPECT_EQ(f.font, nullptr);
    EXPECT_EQ(f.justify, 1);
    EXPECT_EQ(f.verticalJustify, 2);
    EXPECT_EQ(f.foreColor, zColor(0, 0, 0));
    EXPECT_EQ(f.backColor, zColor(255, 255, 255));
    EXPECT_EQ(f.option1, 1);
    EXPECT_EQ(f.opaque, 1);
    EXPECT_EQ(f.wordWrap, 0);
    EXPECT_TRUE(text == "Tobruk");
    EXPECT_EQ(text.GetPort(), port.get());
    EXPECT_TRUE(text.IsFixed());

    zTextShape shape(port.get());
    EXPECT_EQ(shape.GetFormat().justify, 1);
    EXPECT_EQ(shape.GetFormat().opaque, 1);
    EXPECT_TRUE(shape.IsEmpty());
    // Both items joined the port's elements when they were constructed, without a separate call.
    EXPECT_EQ(port->GetElements().GetCount(), 2);
}

TEST_F(TextItems, DefaultDrawingIsAnOpaqueWhiteBoxWithBlackTextAtTheTopLeft)
{
    auto port = NavyPort(80, 30);
    zFont font(zString("Arial"), 10, 0);
    zStyledText text(port.get(), zString("Kursk"));
    text.SetFont(&font);
    text.SetFrame(5, 4, 70, 24);
    DrawFocused(*port, text);

    // The '?' cells have no entry in the key given to Shows, so this step checks only the navy
    // around the frame. The count after it covers the inside.
    std::vector<std::string> rows(30, std::string(80, '.'));
    for (int y = 4; y < 24; ++y)
        for (int x = 5; x < 70; ++x) rows[y][x] = '?';
    EXPECT_TRUE(Shows(BitmapOf(*port), rows, {{'.', kNavyIndex}}, "styled-default"));
    const GdiRect frame{5, 4, 70, 24};
    // The frame is 65 by 20, so white and black together must fill all 1300 pixels. A blended edge
    // pixel or a patch of navy would make the sum fall short.
    EXPECT_EQ(CountOf(BitmapOf(*port), kWhiteIndex, frame) + CountOf(BitmapOf(*port), kBlackIndex, frame), 65 * 20);
    const GdiRect ink = BoxOf(BitmapOf(*port), kBlackIndex);
    // Glyphs may start a little inside their cell, hence the slack of 1 pixel across and 3 down.
    EXPECT_LE(ink.left, 5 + 1);
    EXPECT_LE(ink.top, 4 + 3);
    EXPECT_LE(ink.right, 5 + font.GetStringWidth(text));
    EXPECT_LE(ink.bottom, 4 + font.GetStringHeight(text));
}

TEST_F(TextItems, AnEmptyTextDrawsNothing)
{
    auto port = NavyPort(20, 10);
    zStyledText text(port.get(), zString());
    text.SetFrame(0, 0, 20, 10);
    zTextShape shape(port.get());
    shape.SetFrame(0, 0, 20, 10);
    DrawFocused(*port, text);
    DrawFocused(*port, shape);
    EXPECT_EQ(CountOf(BitmapOf(*port), kNavyIndex, {0, 0, 20, 10}), 200);
    EXPECT_EQ(RaisedName([&] { text.Draw(); }), "");   // nothing to draw needs no port
}

TEST_F(TextItems, JustificationsAsTheWindowsSetThem)
{
    zFont font(zString("Arial"), 14, 1);
    const zString label("Stalingrad");
    const int w = font.GetStringWidth(label), h = font.GetStringHeight(label);
    const zRect frame(10, 10, 191, 70);   // 181 x 60
    // The spare room is what the frame has left beside the label. A label 100 wide would leave 81:
    // right-justified ink moves by 81, centred ink by 40, since the half is rounded down.
    const int spareX = 181 - w, spareY = 60 - h;

    // Each call draws on a fresh port, so the box it returns holds the ink of one drawing only.
    auto draw = [&](int32_t justify, int32_t vertical, uint8_t wrap) {
        auto port = NavyPort(200, 80);
        zStyledText text(port.get(), label);
        text.SetFont(&font);
        text.SetFrame(frame);
        text.SetOpaque(0);
        text.SetJustify(justify);
        text.SetVerticalJustify(vertical);
        text.SetWordWrap(wrap);
        DrawFocused(*port, text);
        return BoxOf(BitmapOf(*port), kBlackIndex);
    };
    // The other cases are compared with this left and top drawing, so the blank margin inside the
    // glyph cells cancels out and only the shift counts.
    const GdiRect base = draw(1, 2, 0);
    ASSERT_FALSE(base.IsEmpty());
    struct Case {
        int32_t justify, vertical;
        uint8_t wrap;
        int dx, dy;
    } cases[] = {
        {2, 2, 0, spareX, 0},              // right
        {3, 2, 0, spareX / 2, 0},          // centred
        {3, 3, 0, spareX / 2, spareY / 2}, // centred both ways on one line
        {1, 3, 0, 0, spareY / 2},
        {1, 1, 0, 0, 0},                   // bottom takes effect only on a single line: top
        {3, 3, 1, spareX / 2, 0},          // word wrap: no vertical justification
        {1, 7, 0, 0, 0},                   // out of range: top
        {0, 2, 0, 0, 0},                   // any other value: left
        {9, 2, 0, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(draw(c.justify, c.vertical, c.wrap), base.Offset(c.dx, c.dy))
            << c.justify << "/" << c.vertical << "/" << int(c.wrap);
}

TEST_F(TextItems, TransparentTextLeavesTheGroundAndColoursAreTheItems)
{
    auto port = NavyPort(60, 20);
    zFont font(zString("Arial"), 10, 0);
    zStyledText text(port.get(), zString("Malta"));
    text.SetFont(&font);
    text.SetFrame(0, 0, 60, 20);
    text.SetOpaque(0);
    text.SetForeColor(kRed);
    // A transparent item must ignore its back colour. White is set so that a painted ground would
    // break the sum of red and navy below.
    text.SetBackColor(kWhite);
    DrawFocused(*port, text);
    const GdiBitmap& bm = BitmapOf(*port);
    EXPECT_GT(CountOf(bm, kRedIndex, {0, 0, 60, 20}), 0);
    EXPECT_EQ(CountOf(bm, kRedIndex, {0, 0, 60, 20}) + CountOf(bm, kNavyIndex, {0, 0, 60, 20}), 60 * 20);
}

TEST_F(TextItems, DrawingRestoresTheContextAndTheFontBracket)
{
    auto port = NavyPort(60, 20);
    zFont font(zString("Arial"), 9, 1);
    zStyledText text(port.get(), zString("Bastogne"));
    text.SetFont(&font);
    text.SetFrame(0, 0, 60, 20);
    port->Focus();
    GdiContext* dc = port->GetCanvas()->GetDC();
    // These values differ from the item's own black on opaque white, so a setting that Draw
    // changed and failed to put back would show.
    dc->SetTextColor(GdiColor::Index(7));
    dc->SetBackColor(GdiColor::Index(8));
    dc->SetBackMode(GdiBackMode::Transparent);
    const GdiPen pen = dc->Pen();
    const GdiBrush brush = dc->Brush();
    text.Draw();
    EXPECT_EQ(dc->TextColor(), GdiColor::Index(7));
    EXPECT_EQ(dc->BackColor(), GdiColor::Index(8));
    EXPECT_EQ(dc->BackMode(), GdiBackMode::Transparent);
    EXPECT_EQ(dc->Pen(), pen);
    EXPECT_EQ(dc->Brush(), brush);
    // The item selects its font for the drawing only. Afterwards neither the context nor the font
    // may still count it as selected.
    EXPECT_EQ(dc->Font(), nullptr);
    EXPECT_FALSE(font.IsSelected());
    port->Unfocus();

    // Nothing focused: the platform refuses.
    EXPECT_EQ(RaisedName([&] { text.DrawText(); }), "exFalse");
}

TEST_F(TextItems, SettingTheFontSelectsItOnlyWhenBegun)
{
    auto port = NavyPort(20, 10);
    zFont font(zString("Arial"), 10, 0);
    zStyledText text(port.get(), zString("a"));
    // Outside a focus the item just remembers the font; inside one, as below, it also selects it
    // into the context at once.
    text.SetFont(&font);
    EXPECT_FALSE(font.IsSelected());
    EXPECT_EQ(text.GetFont(), &font);

    port->Focus();
    ASSERT_TRUE(text.IsBegun());
    zFont other(zString("Arial"), 24, 1);
    text.SetFont(&other);
    EXPECT_TRUE(other.IsSelected());
    EXPECT_EQ(port->GetCanvas()->GetDC()->Font(), other.GetNativeFont());
    // The second font is destroyed before the item and the port, so the item drops its pointer and
    // the font leaves the context while the port is still focused.
    text.SetFont(nullptr);
    other.Deselect();
    port->Unfocus();
}

TEST_F(TextItems, SetTextAndDrawDrawsAtOnce)
{
    auto port = NavyPort(60, 20);
    zStyledText text(port.get(), zString());
    // No font is set here, so this also covers drawing with a null font.
    text.SetFrame(0, 0, 60, 20);
    port->Focus();
    text.SetTextAndDraw(zString("Anzio"));
    port->Unfocus();
    EXPECT_TRUE(text == "Anzio");
    EXPECT_GT(CountOf(BitmapOf(*port), kBlackIndex, {0, 0, 60, 20}), 0);
}

TEST_F(TextItems, ATextShapeDrawsItsPiecesAsOneText)
{
    zFont font(zString("Arial"), 10, 0);
    zLongString pieces;
    pieces.AppendPiece(zString("Units landed at Salerno.\r"));
    // This piece and the next belong to one paragraph, as only \r ends one. The joint between them
    // must not break the line or lose the blank.
    pieces.AppendPiece(zString("The 16th Panzer Division "));
    pieces.AppendPiece(zString("holds the hills above the beaches.\r"));
    std::string joined;
    for (uint8_t i = 0; i < pieces.GetPieceCount(); ++i) joined += pieces.GetPiece(i)->GetText();

    auto shapePort = NavyPort(160, 90);
    zTextShape shape(shapePort.get(), pieces);
    shape.SetFont(&font);
    shape.SetFrame(4, 4, 150, 86);
    shape.SetWordWrap(1);
    shape.SetForeColor(kWhite);
    shape.SetBackColor(kBlack);
    shapePort->Focus();
    shape.SetTextAndDraw(pieces);
    shapePort->Unfocus();

    auto textPort = NavyPort(160, 90);
    zStyledText text(textPort.get(), zString());
    text.AssignText(joined.c_str());
    text.SetFont(&font);
    text.SetFrame(4, 4, 150, 86);
    text.SetWordWrap(1);
    text.SetForeColor(kWhite);
    text.SetBackColor(kBlack);
    DrawFocused(*textPort, text);

    const GdiBitmap& a = BitmapOf(*shapePort);
    const GdiBitmap& b = BitmapOf(*textPort);
    // Equal pixels everywhere mean equal line breaks, so the division into pieces leaves no trace
    // in the drawing.
    for (int y = 0; y < 90; ++y)
        for (int x = 0; x < 160; ++x) ASSERT_EQ(a.Pixel(x, y), b.Pixel(x, y)) << x << "," << y;
    // The second paragraph wraps: more lines than the two paragraphs.
    const int h = font.GetStringHeight(zString("x"));
    int inkedLines = 0;
    // Steps down the frame in whole line heights and counts the strips that hold white, which is
    // the ink colour here. Without wrapping, two paragraphs would ink only two strips.
    for (int top = 4; top + h <= 86; top += h) inkedLines += CountOf(a, kWhiteIndex, {4, top, 150, top + h}) > 0;
    EXPECT_GE(inkedLines, 3);
}

TEST_F(TextItems, TheLongestTextShapeDraws)
{
    auto port = NavyPort(200, 120);
    zFont font(zString("Arial"), 9, 0);
    zLongString pieces;
    zString piece;
    // Every seventh character is a blank, so word wrap finds places to break. 255 is 36 times 7
    // plus 3, so a piece ends in three letters and its last word runs on into the next piece.
    for (int i = 0; i < 255; ++i) piece.Append(zString(i % 7 == 6 ? " " : "w"));
    // AppendPiece returns the new number of pieces, which ends the loop when the string is full.
    // That makes 255 pieces of 255 characters, 65025 in all.
    while (pieces.AppendPiece(piece) < zLongString::kMaxPieces) {}
    ASSERT_EQ(pieces.GetLength(), 255 * 255);
    zTextShape shape(port.get(), pieces);
    shape.SetFont(&font);
    shape.SetFrame(0, 0, 200, 120);
    shape.SetWordWrap(1);
    DrawFocused(*port, shape);
    // The frame is the whole port and the item is opaque, so any navy left would mean that part of
    // it was not painted.
    EXPECT_EQ(CountOf(BitmapOf(*port), kNavyIndex, {0, 0, 200, 120}), 0) << "the frame is covered";
}
