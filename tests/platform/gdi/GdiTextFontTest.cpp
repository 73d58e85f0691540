// Fonts: which file serves a request, metrics and widths at the sizes the windows use, characters beyond ASCII,
// and missing or damaged font files.
#include "platform/gdi/GdiCodePage.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiFontFiles.h"
#include "platform/gdi/GdiText.h"
#include "tests/platform/gdi/GdiTextTestSupport.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

namespace {

bool EndsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Restores the default font search path however the test ends.
struct SearchPathGuard {
    ~SearchPathGuard() { GdiFontFiles::SetSearchPath({}); }
};

}  // namespace

TEST(GdiFontFace, WeightAndSlantChooseTheFileWithoutSynthesis) {
    struct Case {
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {500, false, "LiberationSans-Regular.ttf"}, {0, false, "LiberationSans-Regular.ttf"},
        {599, false, "LiberationSans-Regular.ttf"}, {700, false, "LiberationSans-Bold.ttf"},
        {500, true, "LiberationSans-Italic.ttf"},   {700, true, "LiberationSans-BoldItalic.ttf"},
    };
    for (const Case& c : cases) {
        GdiFontRequest r = TextRequest(10);
        r.weight = c.weight;
        r.italic = c.italic;
        r.face = "No Such Face";   // every name is served by the same family
        std::string error;
        auto font = GdiFont::Create(r, &error);
        ASSERT_TRUE(font) << error;
        EXPECT_TRUE(EndsWith(font->Path(), c.file)) << c.weight << " " << c.italic << " -> " << font->Path();
        EXPECT_EQ(font->Metrics().weight, c.weight == 0 ? 400 : c.weight);
        EXPECT_EQ(font->Metrics().italic, c.italic);
    }
}

TEST(GdiFontMetrics, SizesAndStylesTheWindowsUse) {
    // Windows ascent 1854 and descent 434, line gap 67 (already 0 inside the Windows metrics), on 2048 units;
    // digits 1139 units wide, 'x' 1024 (bold 1139): scaled to the em size and rounded.
    struct Case {
        int size, ascent, descent, externalLeading, digits, ave, boldAve;
    } cases[] = {
        {9, 8, 2, 0, 50, 5, 5}, {10, 9, 2, 0, 60, 5, 6}, {14, 13, 3, 0, 80, 7, 8}, {24, 22, 5, 1, 130, 12, 13},
        {36, 33, 8, 1, 200, 18, 20},
    };
    for (const Case& c : cases) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "size " << c.size << (bold ? " bold" : " plain"));
            auto font = GdiFont::Create(TextRequest(c.size, bold));
            ASSERT_TRUE(font);
            const GdiTextMetrics& m = font->Metrics();
            EXPECT_EQ(font->EmPixels(), c.size);
            EXPECT_EQ(m.ascent, c.ascent);
            EXPECT_EQ(m.descent, c.descent);
            EXPECT_EQ(m.height, c.ascent + c.descent);
            EXPECT_EQ(m.internalLeading, c.ascent + c.descent - c.size);
            EXPECT_EQ(m.externalLeading, c.externalLeading);
            EXPECT_EQ(m.aveCharWidth, bold ? c.boldAve : c.ave);
            EXPECT_EQ(font->TextWidth("0123456789", 10), c.digits);

            GdiContext dc;
            dc.SelectFont(font.get());
            GdiPoint extent;
            ASSERT_TRUE(GdiTextExtent(dc, "0123456789", -1, extent));
            EXPECT_EQ(extent, GdiPoint(c.digits, c.ascent + c.descent));
        }
    }
}

TEST(GdiFontMetrics, BoldIsWiderAndExtentsAddCharacterWidths) {
    for (const int size : {9, 10, 14, 24, 36}) {
        auto plain = GdiFont::Create(TextRequest(size));
        auto bold = GdiFont::Create(TextRequest(size, true));
        ASSERT_TRUE(plain && bold);
        const std::string text = "Supply: Panzer IV";
        EXPECT_GT(bold->TextWidth(text.data(), text.size()), plain->TextWidth(text.data(), text.size())) << size;

        // An extent is the sum of the widths: line breaks and tabs are measured as characters, never laid out.
        GdiContext dc;
        dc.SelectFont(plain.get());
        GdiPoint whole, a, b;
        ASSERT_TRUE(GdiTextExtent(dc, "Ab\tc\rd", -1, whole));
        ASSERT_TRUE(GdiTextExtent(dc, "Ab\t", 3, a));
        ASSERT_TRUE(GdiTextExtent(dc, "c\rd", -1, b));
        EXPECT_EQ(whole.x, a.x + b.x);
        EXPECT_GT(plain->CharWidth('\t'), 0);
    }
}

TEST(GdiFontMetrics, CellHeightsAndOutOfRangeSizes) {
    GdiFontRequest r = TextRequest(10);
    r.height = 11;   // a positive height asks for the cell: 10-pixel characters
    auto cell = GdiFont::Create(r);
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->EmPixels(), 10);
    EXPECT_EQ(cell->Metrics().height, 11);

    r.height = 0;
    EXPECT_EQ(GdiFont::Create(r)->EmPixels(), 12);
    r.height = -2000000000;
    auto huge = GdiFont::Create(r);
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->EmPixels(), 1024);
    r.height = 2000000000;
    EXPECT_EQ(GdiFont::Create(r)->EmPixels(), 1024);
}

TEST(GdiFontCodePage, HighBytesMapToTheirCharacters) {
    struct Case {
        uint8_t byte;
        uint32_t code;
    } cases[] = {{'A', 'A'}, {0x80, 0x20AC}, {0x85, 0x2026}, {0x92, 0x2019}, {0x96, 0x2013}, {0x9F, 0x0178},
                 {0x81, 0x81}, {0xA0, 0xA0}, {0xE9, 0xE9}, {0xFF, 0xFF}};
    for (const Case& c : cases) EXPECT_EQ(GdiCodePageToUnicode(c.byte), c.code) << int(c.byte);
}

TEST(GdiFontCodePage, EveryDefinedByteComesBackFromItsCodePointAndNothingElseMapsIn) {
    int held = 0;
    for (int b = 0; b < 256; ++b) {
        const uint32_t cp = GdiCodePageToUnicode(uint8_t(b));
        const bool c1 = cp >= 0x80 && cp < 0xA0;   // the five undefined bytes
        EXPECT_EQ(GdiCodePageFromUnicode(cp), c1 ? -1 : b) << b;
        held += !c1;
    }
    EXPECT_EQ(held, 251);
    for (uint32_t cp : {0x80u, 0x9Fu, 0x100u, 0x416u /* Cyrillic Zhe */, 0x20ADu, 0x1F600u, 0xFFFDu})
        EXPECT_EQ(GdiCodePageFromUnicode(cp), -1) << cp;
}

TEST(GdiFontCodePage, Utf8ComesInAsCodePageBytesKeepingOnlyWhatFits) {
    struct Case {
        const char* utf8;
        const char* bytes;
        size_t refused;
    } cases[] = {
        {"plain", "plain", 0},
        {"\xE2\x82\xAC 5", "\x80 5", 0},                 // the euro sign
        {"Gr\xC3\xBC\xC3\x9F" "e", "Gr\xFC\xDF" "e", 0},    // u umlaut, sharp s
        {"a\xD0\x96" "b", "ab", 1},                         // Cyrillic Zhe: not in the code page
        {"\xF0\x9F\x98\x80", "", 1},                       // beyond the basic plane
        {"\xC2\x81", "", 1},                                 // a C1 control
        {"x\xFFy", "xy", 1},                                 // not UTF-8 at all
        {"\xC3", "", 1},                                      // cut short
        {"\xC0\xAF", "", 2},                                  // overlong: two stray bytes
        {"\xED\xA0\x80", "", 3},                             // a surrogate
    };
    for (const Case& c : cases) {
        size_t refused = 99;
        EXPECT_EQ(GdiCodePageFromUtf8(c.utf8, &refused), c.bytes) << c.utf8;
        EXPECT_EQ(refused, c.refused) << c.utf8;
    }
    EXPECT_EQ(GdiCodePageToUtf8("\x80\xE9\x9F" "a"), "\xE2\x82\xAC\xC3\xA9\xC5\xB8" "a");
    std::string all;
    for (int b = 1; b < 256; ++b) all += char(b);
    size_t refused = 0;
    const std::string back = GdiCodePageFromUtf8(GdiCodePageToUtf8(all), &refused);
    EXPECT_EQ(refused, 5u) << "only the five undefined bytes do not come back";
    EXPECT_EQ(back.size(), all.size() - 5);
}

TEST(GdiFontCodePage, CharactersBeyondAsciiHaveTheirOwnGlyphs) {
    auto font = GdiFont::Create(TextRequest(36));
    ASSERT_TRUE(font);
    // The euro sign (0x80) and e acute (0xE9) are as wide as a digit and an e; the undefined 0x81 gets the
    // missing-glyph box, which is wider.
    EXPECT_EQ(font->CharWidth(0x80), font->CharWidth('0'));
    EXPECT_EQ(font->CharWidth(0xE9), font->CharWidth('e'));
    EXPECT_NE(font->CharWidth(0x81), font->CharWidth(0x80));
    EXPECT_NE(font->Glyph(0x80).mask, font->Glyph(0x81).mask);

    // Drawn: the e acute is the e with its accent above.
    TextCanvas plain(40, 50, 36), accented(40, 50, 36);
    ASSERT_TRUE(plain.Draw("e", {0, 0, 40, 50}, kGdiTextNoPrefix));
    ASSERT_TRUE(accented.Draw("\xE9", {0, 0, 40, 50}, kGdiTextNoPrefix));
    const GdiRect e = BoxOf(*plain.bm, kInk), eAcute = BoxOf(*accented.bm, kInk);
    ASSERT_FALSE(e.IsEmpty());
    EXPECT_LT(eAcute.top + 3, e.top);
    EXPECT_EQ(eAcute.bottom, e.bottom);
    for (int y = e.top; y < e.bottom; ++y)
        for (int x = 0; x < 40; ++x) EXPECT_EQ(plain.bm->Pixel(x, y), accented.bm->Pixel(x, y)) << x << "," << y;
    DumpIfFailed(*accented.bm, "gdi_text_e_acute");
}

TEST(GdiFontFiles, MissingFilesGiveAClearError) {
    SearchPathGuard guard;
    TempDir empty;
    auto before = GdiFont::Create(TextRequest(10));   // made while the files are there
    ASSERT_TRUE(before);

    GdiFontFiles::SetSearchPath({empty.Path()});
    std::string error;
    EXPECT_FALSE(GdiFont::Create(TextRequest(10), &error));
    EXPECT_NE(error.find("LiberationSans-Regular.ttf"), std::string::npos) << error;
    EXPECT_NE(error.find(empty.Path()), std::string::npos) << error;
    EXPECT_NE(error.find("fonts-liberation2"), std::string::npos) << error;
    error.clear();
    EXPECT_FALSE(GdiFontFiles::Verify(&error));
    EXPECT_NE(error.find("was not found"), std::string::npos) << error;

    // A font made earlier keeps its file and still draws.
    TextCanvas canvas(30, 20, 10);
    canvas.font.reset();
    canvas.dc.SelectFont(before.get());
    ASSERT_TRUE(canvas.Draw("W", {0, 0, 30, 20}, 0));
    EXPECT_GT(CountOf(*canvas.bm, kInk), 0);
}

TEST(GdiFontFiles, DamagedFilesAreRefusedNotTrusted) {
    SearchPathGuard guard;
    TempDir folder;
    const std::string cases[] = {"", "not a font at all", std::string("\x00\x01\x00\x00\x00\x10\x00\x80", 8) + std::string(200, '\xFF')};
    for (const std::string& bytes : cases) {
        folder.Write("LiberationSans-Regular.ttf", bytes);
        GdiFontFiles::SetSearchPath({folder.Path()});
        std::string error;
        EXPECT_FALSE(GdiFont::Create(TextRequest(10), &error));
        EXPECT_NE(error.find("damaged"), std::string::npos) << error;
        EXPECT_FALSE(GdiFontFiles::Verify(&error));
    }
}

TEST(GdiFontFiles, TheInstalledFilesVerify) {
    std::string error;
    EXPECT_TRUE(GdiFontFiles::Verify(&error)) << error;
    EXPECT_TRUE(GdiFont::Stock());
}

namespace {

// The share of a bracket's inked rows that reach its outer side (the left for opening brackets, the right for
// closing ones), in percent. A round bracket is a long arc whose outer side runs down most of its height; a brace
// reaches out only at the short point in its middle.
int OuterSideShare(const GdiGlyph& g, bool opening) {
    int extreme = opening ? g.width : -1, reaching = 0, inked = 0;
    std::vector<int> sides;
    for (int y = 0; y < g.height; ++y) {
        int side = -1;
        for (int x = 0; x < g.width; ++x) {
            if (g.mask[size_t(y) * size_t(g.width) + size_t(x)] == 0) continue;
            if (side < 0 || !opening) side = x;
            if (opening) break;
        }
        if (side < 0) continue;
        sides.push_back(side);
        extreme = opening ? std::min(extreme, side) : std::max(extreme, side);
    }
    for (int side : sides) {
        ++inked;
        if (side == extreme) ++reaching;
    }
    return inked == 0 ? 0 : reaching * 100 / inked;
}

}  // namespace

// At the small sizes the windows use ("Arial" 8 to 10 points, plain and bold), a round bracket keeps its arc and
// never takes the pointed middle of a brace: "Sealion (40)" must not read "Sealion {40}".
TEST(GdiFontGlyphs, SmallRoundBracketsAreNotBraces) {
    for (const int size : {8, 9, 10}) {
        for (const bool bold : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "size " << size << (bold ? " bold" : " plain"));
            auto font = GdiFont::Create(TextRequest(size, bold));
            ASSERT_TRUE(font);
            for (const auto& [round, brace, opening] : {std::tuple{'(', '{', true}, std::tuple{')', '}', false}}) {
                SCOPED_TRACE(::testing::Message() << round << " and " << brace);
                const GdiGlyph& r = font->Glyph(uint8_t(round));
                const GdiGlyph& b = font->Glyph(uint8_t(brace));
                ASSERT_GT(r.height, 0);
                ASSERT_GT(b.height, 0);
                EXPECT_NE(r.mask, b.mask);
                EXPECT_GE(OuterSideShare(r, opening), 50) << "the round bracket bulges like a brace";
                EXPECT_LT(OuterSideShare(b, opening), 50) << "the brace has lost its point";
            }
        }
    }
    // What the player reads, drawn as the purchase window draws its sheet labels.
    TextCanvas canvas(120, 16, 9, true);
    ASSERT_TRUE(canvas.Draw("Ammo (Cur/Max)", {0, 0, 120, 16}, kGdiTextNoPrefix));
    DumpIfFailed(*canvas.bm, "gdi_text_small_brackets");
}

// A word space always shows: between the last ink of one word and the first ink of the next stand at least
// kMinWordGap blank columns, whatever two characters meet at the space, at every size and weight the windows use
// (at the small sizes the pictures of "r", "f" or "t" reach past their own width and ate into the space). Any
// text is made of such pairs, so this holds for every text the windows draw.
TEST(GdiFontGlyphs, AWordSpaceAlwaysLeavesBlankColumnsBetweenTheWords) {
    const auto inkColumns = [](TextCanvas& c, const std::string& text) {
        std::vector<bool> ink(size_t(c.bm->Width()), false);
        c.bm->Fill(kPaper);
        GdiRect r{4, 0, c.bm->Width(), c.bm->Height()};
        c.Draw(text, r, kGdiTextSingleLine | kGdiTextNoPrefix | kGdiTextNoClip);
        for (int y = 0; y < c.bm->Height(); ++y)
            for (int x = 0; x < c.bm->Width(); ++x)
                if (c.bm->Pixel(x, y) == kInk) ink[size_t(x)] = true;
        return ink;
    };
    for (const int size : {9, 10, 13, 14, 24, 36})
        for (const bool bold : {false, true}) {
            TextCanvas canvas(3 * size + 16, 2 * size, size, bold);
            int narrowest = 1 << 20;
            std::string where;
            for (int a = '!'; a <= '~'; ++a) {
                const std::vector<bool> alone = inkColumns(canvas, std::string(1, char(a)));
                int lastInk = -1;
                for (size_t x = 0; x < alone.size(); ++x)
                    if (alone[x]) lastInk = int(x);
                if (lastInk < 0) continue;
                for (int b = '!'; b <= '~'; ++b) {
                    const std::vector<bool> both = inkColumns(canvas, std::string{char(a), ' ', char(b)});
                    int next = -1;
                    for (size_t x = 0; x < both.size() && next < 0; ++x)
                        if (both[x] && !alone[x]) next = int(x);
                    if (next < 0) continue;
                    const int gap = next - lastInk - 1;
                    if (gap < narrowest) {
                        narrowest = gap;
                        where = std::string{'"', char(a), ' ', char(b), '"'};
                    }
                }
            }
            EXPECT_GE(narrowest, GdiFont::kMinWordGap) << where << " at size " << size << (bold ? " bold" : "");
        }
}

// The widened space is part of the measured width, so layouts that measure a text still hold it, and only the
// spaces behind the letters that need it are wider: the rest of a text keeps the widths it always had.
TEST(GdiFontGlyphs, WidenedSpacesAreMeasuredAndOnlyWhereNeeded) {
    for (const int size : {9, 10})
        for (const bool bold : {false, true}) {
            TextCanvas c(400, 40, size, bold);
            const std::string text = "drive for the Vistula, 1 September 1939";
            int64_t sum = 0;
            for (char ch : text) sum += c.font->CharWidth(uint8_t(ch));
            int64_t widened = 0;
            for (size_t i = 1; i < text.size(); ++i)
                if (text[i] == ' ') widened += c.font->BlankWidthAfter(uint8_t(text[i - 1])) - c.font->CharWidth(' ');
            EXPECT_EQ(c.Width(text), sum + widened);
            EXPECT_LE(widened, 6);   // a pixel or two at a few spaces, not a new spacing
            GdiRect r{0, 0, 1000, 40};
            ASSERT_TRUE(c.Measure(text, r, kGdiTextSingleLine));
            EXPECT_EQ(r.right, c.Width(text));
            c.bm->Fill(kPaper);
            GdiRect frame{0, 0, c.Width(text), 40};
            ASSERT_TRUE(c.Draw(text, frame, kGdiTextSingleLine));
            const GdiRect ink = BoxOf(*c.bm, kInk);
            EXPECT_LE(ink.right, c.Width(text) + 1) << size;
        }
}
