// Fonts: what a style asks of the platform, measuring at the sizes the windows use, selection into the current
// port, and missing font files.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zText.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiFontFiles.h"
#include "tests/framework/graphics/PortTestSupport.h"
#include "tests/support/TempDir.h"
#include "tests/support/ExceptionText.h"

namespace {

GdiContext* DCOf(zOffScreenPort& port) { return port.GetCanvas()->GetDC(); }

}  // namespace

TEST(FontRequest, StyleBitsAndSizeAsThePlatformIsAsked)
{
    // The style is a set of bits: 1 bold, 2 italic, 4 underline, 8 strike-out. Style 6 is
    // therefore italic and underlined, and 15 is everything. Without the bold bit the weight asked
    // for is 500, with it 700.
    struct Case {
        int32_t style;
        int weight;
        bool italic, underline, strikeOut;
    } cases[] = {
        {0, 500, false, false, false}, {1, 700, false, false, false}, {2, 500, true, false, false},
        {6, 500, true, true, false},   {8, 500, false, false, true},  {15, 700, true, true, true},
    };
    for (const Case& c : cases) {
        zFont font(zString("Arial"), 10, c.style);
        ASSERT_NE(font.GetNativeFont(), nullptr);
        const GdiFontRequest& r = font.GetNativeFont()->Request();
        // A negative height asks the platform for a character height of 10 rather than a line
        // height of 10.
        EXPECT_EQ(r.height, -10) << c.style;
        EXPECT_EQ(r.weight, c.weight) << c.style;
        EXPECT_EQ(r.italic, c.italic) << c.style;
        EXPECT_EQ(r.underline, c.underline) << c.style;
        EXPECT_EQ(r.strikeOut, c.strikeOut) << c.style;
        EXPECT_EQ(r.face, "Arial");
        EXPECT_EQ(r.charSet, 0);
        EXPECT_EQ(r.outPrecision, 4);
        EXPECT_EQ(r.pitchAndFamily, 0x22);
        EXPECT_FALSE(font.IsStale());
    }
    // A font made without arguments equals Arial, size 10, style 0.
    zFont plain;
    EXPECT_TRUE(plain.GetName() == "Arial");
    EXPECT_EQ(plain.GetSize(), 10);
    EXPECT_EQ(plain.GetStyle(), 0);
    EXPECT_EQ(plain.GetNativeFont()->Request().height, -10);
}

TEST(FontMeasure, SizesAndStylesTheWindowsUse)
{
    // The digits column is the width of all ten digits together: at size 9 each is 5 wide, at size
    // 36 each is 20. The two heights are separate measurements and differ by one at sizes 24 and
    // 36.
    struct Case {
        int16_t size;
        uint16_t fontHeight, stringHeight, digits;
    } cases[] = {{9, 10, 10, 50}, {10, 11, 11, 60}, {14, 16, 16, 80}, {24, 28, 27, 130}, {36, 42, 41, 200}};
    for (const Case& c : cases) {
        // Bold digits are as wide as plain ones at these sizes, so both styles share a row of
        // expected numbers. The comparison after this loop uses letters, where bold is wider.
        for (const int32_t style : {0, 1}) {
            zFont font(zString("Arial"), c.size, style);
            EXPECT_EQ(font.GetFontHeight(), c.fontHeight) << c.size << "/" << style;
            EXPECT_EQ(font.GetStringHeight(zString("0123456789")), c.stringHeight) << c.size << "/" << style;
            EXPECT_EQ(font.GetStringWidth(zString("0123456789")), c.digits) << c.size << "/" << style;
        }
        zFont plain(zString("Arial"), c.size, 0), bold(zString("Arial"), c.size, 1);
        EXPECT_LT(plain.GetStringWidth(zString("Kampfgruppe Peiper")), bold.GetStringWidth(zString("Kampfgruppe Peiper")));
    }
    // Widths are cut to 16 bits.
    zFont giant(zString("Arial"), 1000, 0);
    zString ws;
    for (int i = 0; i < 255; ++i) ws.Append(zString("W"));
    ASSERT_EQ(ws.GetLength(), 255);
    // The sum is made per character and then reduced modulo 65536. If W were 300 wide, 255 of them
    // would make 76500 and come back as 10964.
    EXPECT_EQ(giant.GetStringWidth(ws), uint16_t(255 * giant.GetNativeFont()->CharWidth('W')));
    // Makes sure the sum really exceeds 16 bits; otherwise the check above would pass without any
    // cutting.
    EXPECT_GT(255 * giant.GetNativeFont()->CharWidth('W'), 65535);
}

TEST(FontMeasure, NewStyleIsMadeAtTheNextUse)
{
    zFont font(zString("Arial"), 14, 0);
    const uint16_t plainWidth = font.GetStringWidth(zString("Sevastopol"));
    // SetStyle changes the reported style at once but only marks the native font as out of date.
    // The next measurement makes the new one and clears the mark.
    font.SetStyle(zFont::kBold);
    EXPECT_TRUE(font.IsStale());
    EXPECT_EQ(font.GetStyle(), 1);
    EXPECT_GT(font.GetStringWidth(zString("Sevastopol")), plainWidth);
    EXPECT_FALSE(font.IsStale());
    EXPECT_EQ(font.GetNativeFont()->Request().weight, 700);
}

TEST(FontMeasure, TheDefaultFontIsMadeAtItsFirstUse)
{
    // Name, size and style can be read before any native font exists. The font is shared by the
    // whole program and an earlier test may have used it, so only its state after measuring is
    // checked.
    EXPECT_TRUE(gDefaultFont.GetName() == "Arial");
    EXPECT_EQ(gDefaultFont.GetSize(), 10);
    EXPECT_EQ(gDefaultFont.GetStyle(), 0);
    EXPECT_EQ(gDefaultFont.GetFontHeight(), 11);
    EXPECT_FALSE(gDefaultFont.IsStale());
}

using FontSelect = DrawingTest;

TEST_F(FontSelect, SelectAndDeselectBracketTheCurrentPort)
{
    zOffScreenPort port(nullptr, 20, 10);
    port.Open();
    zFont font(zString("Arial"), 9, 1);
    zFont other(zString("Arial"), 24, 0);

    font.Select();   // nothing is focused: nothing to select into
    EXPECT_FALSE(font.IsSelected());
    font.Deselect();

    port.Focus();
    GdiContext* dc = DCOf(port);
    // Puts a recognisable font into the context first, so that Deselect has something to give back
    // that can be told from the platform's default.
    dc->SelectFont(other.GetNativeFont());
    font.Select();
    EXPECT_TRUE(font.IsSelected());
    EXPECT_EQ(font.GetSelectedDC(), dc);
    EXPECT_EQ(dc->Font(), font.GetNativeFont());
    font.Select();   // again: the font from before the first selection is still the one to restore
    font.Deselect();
    EXPECT_FALSE(font.IsSelected());
    EXPECT_EQ(dc->Font(), other.GetNativeFont());

    // A new style made while selected replaces the font in the context too.
    font.Select();
    font.SetStyle(0);
    // Measuring is what replaces the out-of-date native font. The context must move to the new one
    // in the same step, or it would go on pointing at a font that has been destroyed.
    font.GetStringWidth(zString("x"));
    EXPECT_EQ(dc->Font(), font.GetNativeFont());
    EXPECT_TRUE(GdiFont::IsLive(dc->Font()));
    font.Deselect();
    // Takes the font of other out of the context before that local is destroyed, since the port
    // lives longer.
    dc->SelectFont(nullptr);
    port.Unfocus();
}

TEST_F(FontSelect, AFontDestroyedWhileSelectedIsNeverUsed)
{
    zOffScreenPort port(nullptr, 60, 20);
    port.Open();
    port.Focus();
    // Held by pointer so that it can be destroyed in the middle of the test, while the port is
    // still focused and its context still has the font selected.
    auto font = std::make_unique<zFont>(zString("Arial"), 36, 1);
    font->Select();   // never deselected
    font.reset();
    zStyledText text(&port, zString("ok"));
    text.SetFrame(0, 0, 60, 20);
    EXPECT_NO_THROW(text.Draw());   // drawn in the platform's stock font
    port.Unfocus();
}

TEST(FontFiles, MissingFontFilesGiveAClearErrorNotACrash)
{
    TempDir empty;
    // An empty directory as the only search path makes each font lookup fail.
    GdiFontFiles::SetSearchPath({empty.Path()});
    {
        DebugOutputCapture capture;
        EXPECT_EQ(RaisedName([] { zFont font(zString("Arial"), 10, 1); }), "exNilPtr");
        // The exception carries just a name; the missing file is named in the debug output, here
        // the bold face because style 1 was asked for.
        EXPECT_NE(capture.Text().find("LiberationSans-Bold.ttf"), std::string::npos) << capture.Text();
        zFont deferred{zFont::Deferred{}};   // the global default's way: nothing is made yet
        EXPECT_EQ(RaisedName([&] { deferred.GetStringWidth(zString("a")); }), "exNilPtr");
        // A failed attempt leaves the font marked as still to be made.
        EXPECT_TRUE(deferred.IsStale());
    }
    std::string message;
    EXPECT_FALSE(zFont::CheckFontFiles(message));
    EXPECT_NE(message.find("fonts-liberation2"), std::string::npos) << message;
    // An empty list brings back the usual places. The search path is shared by the whole process,
    // so later tests depend on this.
    GdiFontFiles::SetSearchPath({});
    EXPECT_TRUE(zFont::CheckFontFiles(message)) << message;
    // Success also clears the text left by the failed check above.
    EXPECT_TRUE(message.empty());
}
