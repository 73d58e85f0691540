// Text layout: line breaks, word wrap, tabs, justification, clipping, backgrounds and the font's lines.
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/GdiTextTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

// Draws or measures short strings through GdiDrawText and judges the result by reading back
// palette indices: kPaper where nothing was drawn, kInk for glyphs, kCell for opaque background.
// Most expected places are computed from the font's own widths and heights. Where glyph shapes
// matter, the same text is drawn alone on a second canvas at the computed place, and the bounding
// box and count of the ink are compared. The tests build their own canvases, so no drawing state
// passes between them. Most formats start from kPlain, which makes & an ordinary character and
// tabs move to stops.
constexpr uint32_t kPlain = kGdiTextNoPrefix | kGdiTextExpandTabs;

// The rows of line band i hold ink.
bool BandInked(const TextCanvas& c, const GdiRect& r, int i) {
    // Bands are half open, so the row at r.top + (i + 1) * h already belongs to the next line. A
    // band below the bitmap counts as blank, because CountOf cuts the area to the bitmap first.
    const int h = c.LineHeight();
    return CountOf(*c.bm, kInk, {r.left, r.top + i * h, r.right, r.top + (i + 1) * h}) > 0;
}

GdiRect Shifted(const GdiRect& r, int dx, int dy) { return r.Offset(dx, dy); }

}  // namespace

// A CR, an LF or a CR LF pair ends one line, but LF CR counts as two breaks, so "A\n\rB" has an
// empty line in the middle. A break at the very end opens no further line, and empty text has no
// lines and height 0.
TEST(GdiTextLayout, LinesBreakAtCarriageReturnAndLineFeed) {
    struct Case {
        const char* text;
        uint32_t flags;
        std::vector<bool> inked;   // one entry per line laid out
    } cases[] = {
        {"A\rB\nC\r\nD", 0, {true, true, true, true}},
        {"A\r", 0, {true}},
        {"A\r\rB", 0, {true, false, true}},
        {"A\n\rB", 0, {true, false, true}},
        {"\rA", 0, {false, true}},
        {"A\rB\r\nC", kGdiTextSingleLine, {true}},
        {"", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::string(c.text)));
        TextCanvas canvas(80, 60, 10);
        const GdiRect frame{2, 1, 78, 60};
        // Starting at -1 shows a height that was never written, even for the empty text, where 0
        // is expected.
        int height = -1;
        ASSERT_TRUE(canvas.Draw(c.text, frame, kPlain | c.flags, &height));
        EXPECT_EQ(height, int(c.inked.size()) * canvas.LineHeight());
        for (size_t i = 0; i < c.inked.size(); ++i) EXPECT_EQ(BandInked(canvas, frame, int(i)), c.inked[i]) << "line " << i;
        // The band just below the last expected line must be blank; in the single-line case this
        // catches text that still went on to a second line.
        EXPECT_FALSE(BandInked(canvas, frame, int(c.inked.size())));

        GdiRect calc = frame;
        // Measuring must agree with drawing: the bottom moves to the frame's top plus the drawn
        // height, which for empty text is the top itself.
        ASSERT_TRUE(canvas.Measure(c.text, calc, kPlain | c.flags));
        EXPECT_EQ(calc.bottom, frame.top + height);
    }
    // A single line leaves its breaks out of the width as well.
    TextCanvas canvas(80, 20, 10);
    GdiRect calc{0, 0, 80, 20};
    ASSERT_TRUE(canvas.Measure("A\rB\nC", calc, kPlain | kGdiTextSingleLine));
    EXPECT_EQ(calc.right, canvas.Width("ABC"));
}

// The rectangle's width is the wrap limit going in and the widest line's width coming out, so each
// case checks both the breaks and which blanks count towards a line.
TEST(GdiTextLayout, WordWrapBreaksAtBlanksAndDropsThem) {
    for (const int size : {9, 10, 14, 24, 36}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << (bold ? " bold" : " plain"));
            TextCanvas c(10, 10, size, bold);
            const int h = c.LineHeight();
            // A line may fill the limit exactly: "one two three" takes two lines at the width of
            // "one two" and three at one pixel less. Blanks at a break or at the end add neither
            // width nor lines, while leading blanks do count. A word wider than the limit stays
            // whole and widens the rectangle, as "unbreakable" does at a limit of 3.
            struct Case {
                const char* text;
                int width;
                int lines;
                int widest;
            } cases[] = {
                {"one two three", c.Width("one two"), 2, c.Width("one two")},
                {"one two three", c.Width("one two") - 1, 3, std::max(c.Width("three"), c.Width("one"))},
                {"one   two", c.Width("one") + 1, 2, std::max(c.Width("one"), c.Width("two"))},
                {"one two   ", c.Width("one two"), 1, c.Width("one two")},
                {"aa bb\rcc", c.Width("aa"), 3, std::max(c.Width("bb"), std::max(c.Width("aa"), c.Width("cc")))},
                {"unbreakable", 3, 1, c.Width("unbreakable")},
                {"  lead", c.Width("  lead"), 1, c.Width("  lead")},
            };
            for (const Case& k : cases) {
                // The bottom of 1000 is only a starting value; measuring replaces it with the top
                // plus the lines' height.
                GdiRect r{5, 7, 5 + k.width, 1000};
                ASSERT_TRUE(c.Measure(k.text, r, kPlain | kGdiTextWordBreak)) << k.text;
                EXPECT_EQ(r.bottom - r.top, k.lines * h) << k.text;
                EXPECT_EQ(r.right - r.left, k.widest) << k.text;
            }
        }
    }
}

TEST(GdiTextLayout, WrappedLinesAreDrawnWhereTheyWereLaidOut) {
    TextCanvas c(120, 60, 10);
    // The frame is exactly as wide as "one two", so "three" has to wrap.
    const GdiRect frame{0, 0, c.Width("one two"), 60};
    ASSERT_TRUE(c.Draw("one two three", frame, kPlain | kGdiTextWordBreak));
    // "three" begins the second line at the left edge: it looks as when drawn alone there.
    TextCanvas alone(120, 60, 10);
    ASSERT_TRUE(alone.Draw("three", {0, c.LineHeight(), 120, 60}, kPlain));
    // The band spans the whole bitmap instead of the frame, so ink that strays to the right of the
    // frame would also make the comparison fail.
    const GdiRect band{0, c.LineHeight(), 120, 2 * c.LineHeight()};
    EXPECT_EQ(BoxOf(*c.bm, kInk, band), BoxOf(*alone.bm, kInk, band));
    EXPECT_EQ(CountOf(*c.bm, kInk, band), CountOf(*alone.bm, kInk, band));
    DumpIfFailed(*c.bm, "gdi_text_wrapped");
}

// With a frame 30 pixels wide the word still takes one line. Equal ink counts for the whole bitmap
// and for the frame alone prove that nothing was drawn outside.
TEST(GdiTextLayout, LongWordsAreClippedNotSplit) {
    TextCanvas c(100, 40, 14);
    const GdiRect frame{10, 5, 40, 35};
    int height = 0;
    ASSERT_TRUE(c.Draw("Leibstandarte", frame, kPlain | kGdiTextWordBreak, &height));
    EXPECT_EQ(height, c.LineHeight());
    EXPECT_GT(CountOf(*c.bm, kInk, frame), 0);
    EXPECT_EQ(CountOf(*c.bm, kInk), CountOf(*c.bm, kInk, frame)) << "ink outside the frame";
}

TEST(GdiTextLayout, TabsExpandToStopsOfEightAverageWidths) {
    TextCanvas probe(10, 10, 10);
    const int stop = 8 * probe.font->Metrics().aveCharWidth;   // 40 at 10 pixels
    ASSERT_EQ(stop, 40);
    // bAt is the x where the "b" must start. A tab goes to the next stop after the text so far:
    // "a" ends before 40, so its tab leads to 40, while ten letters run past 40 and lead to 80.
    // Two tabs in a row use up two stops.
    struct Case {
        const char* text;
        int bAt;
    } cases[] = {{"a\tb", stop}, {"\tb", stop}, {"abcdefghij\tb", 2 * stop}, {"a\t\tb", 2 * stop}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        TextCanvas tabbed(140, 20, 10), alone(140, 20, 10);
        ASSERT_TRUE(tabbed.Draw(k.text, {0, 0, 140, 20}, kPlain));
        ASSERT_TRUE(alone.Draw("b", {k.bAt, 0, 140, 20}, kPlain));
        // Starting one pixel left of the stop reveals a "b" that lands a pixel early, yet keeps
        // the letters before the tab out of the comparison.
        const GdiRect after{k.bAt - 1, 0, 140, 20};
        EXPECT_EQ(BoxOf(*tabbed.bm, kInk, after), BoxOf(*alone.bm, kInk, after));
        EXPECT_EQ(CountOf(*tabbed.bm, kInk, after), CountOf(*alone.bm, kInk, after));
    }
    // Without expansion a tab is a character like any other.
    GdiRect calc{0, 0, 500, 20};
    ASSERT_TRUE(probe.Measure("a\tb", calc, kGdiTextNoPrefix));
    EXPECT_EQ(calc.right, probe.Width("a\tb"));
}

// The text is drawn once at the frame's top left, and every other placement must give the same ink
// box moved by dx and dy.
TEST(GdiTextLayout, JustificationPlacesTheLineInTheFrame) {
    for (const int size : {9, 10, 14, 24, 36}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << (bold ? " bold" : " plain"));
            const GdiRect frame{10, 5, 311, 70};   // 301 x 65: odd spare widths round down
            TextCanvas base(330, 80, size, bold);
            ASSERT_TRUE(base.Draw("Hill 112", frame, kPlain));
            const GdiRect ink = BoxOf(*base.bm, kInk);
            ASSERT_FALSE(ink.IsEmpty());
            // Spare is the room left beside and below the line. A text 60 pixels wide would leave
            // 241, so centring would move it by 120 and right alignment by 241.
            const int spareX = 301 - base.Width("Hill 112"), spareY = 65 - base.LineHeight();
            struct Case {
                uint32_t flags;
                int dx, dy;
            } cases[] = {
                {kGdiTextCenter, spareX / 2, 0},
                {kGdiTextRight, spareX, 0},
                {kGdiTextSingleLine | kGdiTextVCenter, 0, spareY / 2},
                {kGdiTextSingleLine | kGdiTextBottom, 0, spareY},
                {kGdiTextCenter | kGdiTextSingleLine | kGdiTextVCenter, spareX / 2, spareY / 2},
                {kGdiTextRight | kGdiTextSingleLine | kGdiTextBottom, spareX, spareY},
                {kGdiTextVCenter, 0, 0},   // vertical placement needs a single line
                {kGdiTextBottom, 0, 0},
                {kGdiTextCenter | kGdiTextWordBreak | kGdiTextVCenter, spareX / 2, 0},
            };
            for (const Case& k : cases) {
                TextCanvas c(330, 80, size, bold);
                ASSERT_TRUE(c.Draw("Hill 112", frame, kPlain | k.flags));
                EXPECT_EQ(BoxOf(*c.bm, kInk), Shifted(ink, k.dx, k.dy)) << "flags " << k.flags;
                // An equal ink count as well as an equal box shows that moving the line neither
                // clipped nor changed its glyphs.
                EXPECT_EQ(CountOf(*c.bm, kInk), CountOf(*base.bm, kInk)) << "flags " << k.flags;
            }
        }
    }
}

// The two words differ in width, so each line must get its own left edge, 150 minus its width; one
// shared offset for the block would misplace one of them.
TEST(GdiTextLayout, EachWrappedLineIsJustifiedOnItsOwn) {
    TextCanvas c(200, 60, 10);
    const GdiRect frame{0, 0, 150, 60};
    ASSERT_TRUE(c.Draw("Rome\rBerlin", frame, kPlain | kGdiTextRight));
    const int h = c.LineHeight();
    TextCanvas rome(200, 60, 10), berlin(200, 60, 10);
    ASSERT_TRUE(rome.Draw("Rome", {150 - rome.Width("Rome"), 0, 150, h}, kPlain));
    ASSERT_TRUE(berlin.Draw("Berlin", {150 - berlin.Width("Berlin"), h, 150, 2 * h}, kPlain));
    // The bands reach to 200, past the frame's right edge at 150, so ink beyond that edge would
    // show.
    EXPECT_EQ(BoxOf(*c.bm, kInk, {0, 0, 200, h}), BoxOf(*rome.bm, kInk));
    EXPECT_EQ(BoxOf(*c.bm, kInk, {0, h, 200, 2 * h}), BoxOf(*berlin.bm, kInk));
}

TEST(GdiTextLayout, OutputIsClippedToTheFrameAndTheContext) {
    const GdiRect frame{5, 3, 25, 12};   // narrower and lower than the text
    TextCanvas c(40, 20, 10, false, GdiBackMode::Opaque);
    ASSERT_TRUE(c.Draw("WWWW", frame, kPlain));
    // Inside the frame: only ink and the opaque cells (they cover it all); outside: untouched.
    std::vector<std::string> rows(20, std::string(40, '.'));
    // Positions left as '.' must still be kPaper; those marked '?' lie inside the frame and are
    // checked by the counts below.
    for (int y = frame.top; y < frame.bottom; ++y)
        for (int x = frame.left; x < frame.right; ++x) rows[y][x] = '?';
    EXPECT_TRUE(BitmapMatches(*c.bm, rows, {{'.', kPaper}}, "gdi_text_clip"));
    // The frame is 20 by 9, so ink and cell pixels adding up to 180 means no paper shows through
    // inside it.
    EXPECT_EQ(CountOf(*c.bm, kInk, frame) + CountOf(*c.bm, kCell, frame), 20 * 9);
    EXPECT_GT(CountOf(*c.bm, kInk, frame), 0);

    TextCanvas unclipped(40, 20, 10);
    ASSERT_TRUE(unclipped.Draw("WWWW", frame, kPlain | kGdiTextNoClip));
    // With kGdiTextNoClip the text runs on past the frame's right edge at 25.
    EXPECT_GT(CountOf(*unclipped.bm, kInk, {25, 0, 40, 20}), 0);

    TextCanvas limited(40, 20, 10);
    // The context's own clip still holds under kGdiTextNoClip: ink may appear up to x = 11 and not
    // from 12 on.
    limited.dc.SetClip({0, 0, 12, 20});
    ASSERT_TRUE(limited.Draw("WWWW", frame, kPlain | kGdiTextNoClip));
    EXPECT_GT(CountOf(*limited.bm, kInk), 0);
    EXPECT_EQ(CountOf(*limited.bm, kInk, {12, 0, 40, 20}), 0);
}

TEST(GdiTextLayout, OpaqueFillsTheTextCellsOnlyAndGlyphsAreNeverSmoothed) {
    for (const int size : {9, 10, 14, 24, 36}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << (bold ? " bold" : " plain"));
            const GdiRect frame{4, 6, 396, 96};
            TextCanvas opaque(400, 100, size, bold, GdiBackMode::Opaque);
            ASSERT_TRUE(opaque.Draw("Afrika Korps", frame, kPlain | kGdiTextCenter));
            const int w = opaque.Width("Afrika Korps"), h = opaque.LineHeight();
            // The frame is 392 wide (396 - 4), and half of what the text leaves free lies to the
            // left of the cell.
            const int x = frame.left + (392 - w) / 2;
            const GdiRect cell{x, frame.top, x + w, frame.top + h};
            // If ink and cell pixels fill all w * h positions, no third index occurs, so no
            // blended edge colours. The next two checks show that the background stays within the
            // cell and the rest is still paper.
            EXPECT_EQ(CountOf(*opaque.bm, kInk, cell) + CountOf(*opaque.bm, kCell, cell), w * h);
            EXPECT_EQ(CountOf(*opaque.bm, kCell), CountOf(*opaque.bm, kCell, cell));
            EXPECT_EQ(CountOf(*opaque.bm, kPaper), 400 * 100 - w * h);

            TextCanvas clear(400, 100, size, bold, GdiBackMode::Transparent);
            ASSERT_TRUE(clear.Draw("Afrika Korps", frame, kPlain | kGdiTextCenter));
            EXPECT_EQ(CountOf(*clear.bm, kCell), 0);
            EXPECT_EQ(CountOf(*clear.bm, kInk) + CountOf(*clear.bm, kPaper), 400 * 100);
            // The background mode must not alter the glyphs, so both canvases hold the same amount
            // of ink.
            EXPECT_EQ(CountOf(*clear.bm, kInk), CountOf(*opaque.bm, kInk));
        }
    }
}

TEST(GdiTextLayout, UnderlineAndStrikeOutRunAcrossTheLine) {
    for (const bool strike : {false, true}) {
        GdiFontRequest r = TextRequest(10);
        r.underline = !strike;
        r.strikeOut = strike;
        auto font = GdiFont::Create(r);
        ASSERT_TRUE(font);
        TextCanvas c(60, 20, 10);
        // The context gets a plain pointer; font is declared before c and so outlives it. The
        // canvas's Width and LineHeight would still answer for its own font, which is why the
        // measures below are read from font.
        c.dc.SelectFont(font.get());
        ASSERT_TRUE(c.Draw("   ", {3, 2, 60, 20}, kPlain));   // blanks: only the line is ink
        const int w = int(font->TextWidth("   ", 3));
        const int baseline = 2 + font->Metrics().ascent;
        // Both offsets count downwards from the baseline, so the strike-out offset has to be
        // negative to put its line above.
        const int top = baseline + (strike ? font->StrikeOutOffset() : font->UnderlineOffset());
        const int thickness = strike ? font->StrikeOutThickness() : font->UnderlineThickness();
        EXPECT_EQ(BoxOf(*c.bm, kInk), GdiRect(3, top, 3 + w, top + thickness)) << strike;
        EXPECT_EQ(CountOf(*c.bm, kInk), w * thickness);
        if (strike) EXPECT_LT(top, baseline);
        else EXPECT_GE(top, baseline);
    }
}

TEST(GdiTextLayout, PrefixCharactersUnlessSwitchedOff) {
    TextCanvas prefixed(80, 20, 10), literal(80, 20, 10);
    // "&&" gives one literal &, the & before B disappears, and so does the one at the end, leaving
    // "&AB". The equal ink count also rules out an added underline.
    ASSERT_TRUE(prefixed.Draw("&&A&B&", {0, 0, 80, 20}, kGdiTextExpandTabs));
    ASSERT_TRUE(literal.Draw("&AB", {0, 0, 80, 20}, kPlain));
    EXPECT_EQ(BoxOf(*prefixed.bm, kInk), BoxOf(*literal.bm, kInk));
    EXPECT_EQ(CountOf(*prefixed.bm, kInk), CountOf(*literal.bm, kInk));
}

TEST(GdiTextLayout, RefusalsAndFarAwayFrames) {
    GdiContext noStore;
    GdiRect r{0, 0, 100, 20};
    // A length of -1 means the text runs to its terminating null, so the width below is that of
    // four characters.
    EXPECT_FALSE(GdiDrawText(noStore, "text", -1, r, kPlain));
    EXPECT_TRUE(GdiDrawText(noStore, "text", -1, r, kPlain | kGdiTextCalcRect));   // measuring needs no store
    EXPECT_EQ(r.right, r.left + GdiTextFont(noStore)->TextWidth("text", 4));

    const int kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
    // The first frame is wider than a 32-bit int can express (kMax - kMin is 4294967295), the next
    // two lie at the ends of the range, and the last two are inverted and empty.
    const GdiRect frames[] = {{kMin, kMin, kMax, kMax}, {kMax - 5, kMax - 5, kMax, kMax}, {kMin, 0, kMin + 3, 10},
                              {50, 50, -50, -50}, {0, 0, 0, 0}};
    const std::string longText(5000, 'W');
    const uint32_t formats[] = {kPlain, kPlain | kGdiTextWordBreak, kPlain | kGdiTextRight | kGdiTextNoClip,
                                kPlain | kGdiTextSingleLine | kGdiTextBottom | kGdiTextCenter};
    for (const GdiRect& f : frames)
        for (const uint32_t format : formats) {
            TextCanvas c(30, 30, 36, true, GdiBackMode::Opaque);
            int h = -1;
            // Frames that show nothing are no error: the call still succeeds and reports a
            // positive height.
            EXPECT_TRUE(c.Draw(longText + " a\tb\r\n" + longText, f, format, &h));
            EXPECT_GT(h, 0);
        }
}
