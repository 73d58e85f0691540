#include "tools/demo/ArtControls.h"

#include "framework/graphics/PictureNames.h"
#include "platform/gdi/GdiFont.h"
#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// ---------------------------------------------------------------------------
// Looks

// The colours of one look family.
struct Tone {
    Rgb face, light, shadow, edge;       // a raised button
    Rgb pressed;                         // the face of a pressed one
    Rgb label, labelShadow;              // labels and symbols
    Rgb greyFace, greyEdge, greyLabel;   // a greyed button: flat, its label in the side's disabled colour
    Rgb well, wellEdge;                  // recesses: the scroll track, slots
    // Faces mix their colour with these in a fine checker (the same colour: a plain face), for shades the
    // palette holds no entry for.
    Rgb faceMix, pressedMix;
};

enum ToneId { kSide0Tone, kSide1Tone, kSide2Tone, kNeutralTone };

const Tone kTones[4] = {
    // Side 0: olive drab with khaki light and sand labels.
    {{112, 108, 63}, {182, 173, 108}, {60, 60, 30}, {30, 32, 18}, {95, 92, 52}, {232, 214, 162}, {40, 40, 22},
     {90, 88, 60}, {66, 66, 40}, {171, 151, 103}, {60, 62, 36}, {36, 38, 22}, {112, 108, 63}, {95, 92, 52}},
    // Side 1: ochre and brown with cream labels.
    {{162, 112, 70}, {220, 170, 103}, {104, 54, 38}, {48, 26, 14}, {133, 83, 54}, {250, 232, 160}, {60, 30, 16},
     {66, 46, 26}, {48, 30, 16}, {143, 91, 31}, {82, 52, 34}, {50, 30, 18}, {162, 112, 70}, {133, 83, 54}},
    // Side 2: slate, grey mixed with blue, with pale grey labels.
    {{93, 93, 93}, {150, 160, 176}, {39, 44, 62}, {17, 20, 33}, {80, 80, 80}, {228, 230, 232}, {24, 28, 43},
     {84, 88, 96}, {56, 60, 72}, {151, 171, 171}, {46, 52, 72}, {24, 28, 43}, {82, 92, 120}, {68, 76, 101}},
    // Shared by all sides: sand, for the dark labels the windows draw themselves.
    {{196, 176, 132}, {232, 214, 164}, {116, 96, 66}, {60, 40, 20}, {170, 150, 110}, {44, 36, 24}, {232, 214, 164},
     {180, 180, 176}, {130, 130, 128}, {135, 155, 155}, {96, 80, 56}, {60, 40, 20}, {196, 176, 132},
     {170, 150, 110}},
};

// [left, right) x [top, bottom) in the colour a mixed with b on every other pixel.
void mixedFill(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb a, Rgb b)
{
    const uint8_t first = paint(a), second = paint(b);
    c.FillRect(left, top, right, bottom, first);
    if (first != second)
        for (int32_t y = top; y < bottom; ++y)
            for (int32_t x = left + (y + left) % 2; x < right; x += 2)
                c.Plot(x, y, second);
}

enum class ButtonLook { Up, Pressed, Grey };

// ---------------------------------------------------------------------------
// Lettering: Liberation Sans through the text layer, without smoothing.

class Lettering {
public:
    bool Open(std::string& error)
    {
        // Largest first: the first that fits a label is taken.
        const struct {
            int em, weight;
        } sizes[] = {{10, 700}, {9, 700}, {9, 400}, {8, 400}};
        for (const auto& s : sizes) {
            GdiFontRequest request;
            request.height = -s.em;
            request.weight = s.weight;
            request.face = "Arial";
            std::unique_ptr<GdiFont> font = GdiFont::Create(request, &error);
            if (!font)
                return false;
            mFonts.push_back(std::move(font));
        }
        return true;
    }

    // A label laid out: its font, its lines, the distance between their
    // baselines, the ink box of all lines relative to the first line's pen
    // origin, and each line's ink from left to right.
    struct Layout {
        const GdiFont* font = nullptr;
        std::vector<std::string> lines;
        int32_t pitch = 0;
        int32_t left = 0, top = 0, right = 0, bottom = 0;
        std::vector<int32_t> lineLeft, lineRight;
    };

    // The largest layout of the text within width x height: one line, or two
    // lines split at the space nearest the middle. None fits: font null.
    Layout Fit(const std::string& text, int32_t width, int32_t height) const
    {
        std::vector<std::vector<std::string>> choices = {{text}};
        const size_t middle = text.size() / 2;
        size_t best = std::string::npos;
        for (size_t i = 0; i < text.size(); ++i)
            if (text[i] == ' ' && (best == std::string::npos || distance(i, middle) < distance(best, middle)))
                best = i;
        if (best != std::string::npos)
            choices.push_back({text.substr(0, best), text.substr(best + 1)});
        for (const auto& font : mFonts)
            for (const auto& lines : choices) {
                Layout l = Measure(*font, lines);
                if (l.right - l.left <= width && l.bottom - l.top <= height)
                    return l;
            }
        return {};
    }

    // Draws the layout centred on the box [left, right) x [top, bottom).
    static void Draw(ArtCanvas& c, const Layout& l, int32_t left, int32_t top, int32_t right, int32_t bottom,
                     uint8_t colour)
    {
        if (!l.font)
            return;
        const int32_t originY = top + (bottom - top - (l.bottom - l.top)) / 2 - l.top;
        for (size_t i = 0; i < l.lines.size(); ++i) {
            const int32_t inkWidth = l.lineRight[i] - l.lineLeft[i];
            const int32_t penX = left + (right - left - inkWidth) / 2 - l.lineLeft[i];
            DrawLine(c, *l.font, penX, originY + int32_t(i) * l.pitch, l.lines[i], colour);
        }
    }

private:
    static size_t distance(size_t a, size_t b) { return a > b ? a - b : b - a; }

    static Layout Measure(const GdiFont& font, const std::vector<std::string>& lines)
    {
        Layout l;
        l.font = &font;
        l.lines = lines;
        l.pitch = font.EmPixels() + 1;
        bool any = false;
        for (size_t i = 0; i < lines.size(); ++i) {
            int32_t pen = 0, lineLeft = 0, lineRight = 0;
            bool inked = false;
            for (char ch : lines[i]) {
                const GdiGlyph& g = font.Glyph(uint8_t(ch));
                if (g.width > 0 && g.height > 0) {
                    const int32_t x0 = pen + g.left, x1 = x0 + g.width;
                    const int32_t y0 = int32_t(i) * l.pitch - g.top, y1 = y0 + g.height;
                    lineLeft = inked ? std::min(lineLeft, x0) : x0;
                    lineRight = inked ? std::max(lineRight, x1) : x1;
                    inked = true;
                    if (!any) {
                        l.left = x0, l.right = x1, l.top = y0, l.bottom = y1;
                        any = true;
                    }
                    l.left = std::min(l.left, x0);
                    l.right = std::max(l.right, x1);
                    l.top = std::min(l.top, y0);
                    l.bottom = std::max(l.bottom, y1);
                }
                pen += font.CharWidth(uint8_t(ch));
            }
            l.lineLeft.push_back(lineLeft);
            l.lineRight.push_back(lineRight);
        }
        return l;
    }

    static void DrawLine(ArtCanvas& c, const GdiFont& font, int32_t penX, int32_t baseline, const std::string& text,
                         uint8_t colour)
    {
        for (char ch : text) {
            const GdiGlyph& g = font.Glyph(uint8_t(ch));
            for (int32_t y = 0; y < g.height; ++y)
                for (int32_t x = 0; x < g.width; ++x)
                    if (g.mask[size_t(y) * size_t(g.width) + size_t(x)])
                        c.Plot(penX + g.left + x, baseline - g.top + y, colour);
            penX += font.CharWidth(uint8_t(ch));
        }
    }

    std::vector<std::unique_ptr<GdiFont>> mFonts;
};

// ---------------------------------------------------------------------------
// Symbols, drawn in one colour into a box.

enum class Symbol {
    None,
    Text,        // the label
    Sun,
    Star,        // the Allied player
    Cross,       // the Axis player
    Letter,      // the e-mail player
    Computer,    // a computer player (green or red by the tone of its screen)
    Plus,
    Minus,
    Up,          // triangles
    Down,
    Slot,        // an equipment slot's base: a recess for the unit picture
};

void triangle(ArtCanvas& c, int32_t cx, int32_t cy, int32_t half, Symbol direction, uint8_t colour)
{
    // A filled triangle `half` pixels from its centre to its tip, rows of odd widths.
    for (int32_t i = 0; i <= half; ++i) {
        const int32_t y = direction == Symbol::Up ? cy - half / 2 + i : cy + half / 2 - i;
        c.FillRect(cx - i, y, cx + i + 1, y + 1, colour);
    }
}

// Integer star points, thousandths of the radius: outer and inner corners in turn.
const ArtPoint kStar[10] = {{0, -1000}, {225, -309}, {951, -309}, {363, 118}, {588, 809},
                            {0, 382},   {-588, 809}, {-363, 118}, {-951, -309}, {-225, -309}};

void star(ArtCanvas& c, int32_t cx, int32_t cy, int32_t r, uint8_t colour)
{
    std::vector<ArtPoint> points;
    for (const ArtPoint& p : kStar)
        points.push_back({cx + p.x * r / 1000, cy + p.y * r / 1000});
    c.FillPolygon(points, colour);
}

// The colours a symbol is drawn with.
struct Ink {
    uint8_t main, shadow;
    bool grey;       // one flat colour: the greyed look
    bool redScreen;  // the computer's second form
};

void drawSymbol(ArtCanvas& c, Symbol symbol, int32_t left, int32_t top, int32_t right, int32_t bottom, Ink ink)
{
    const int32_t cx = (left + right) / 2, cy = (top + bottom) / 2;
    const int32_t size = std::min(right - left, bottom - top);
    switch (symbol) {
    case Symbol::None:
    case Symbol::Text:
    case Symbol::Slot:
        return;
    case Symbol::Sun: {
        // A disc with eight rays; directions in tenths.
        const int32_t r = size / 4;
        const int32_t dx[8] = {0, 7, 10, 7, 0, -7, -10, -7}, dy[8] = {-10, -7, 0, 7, 10, 7, 0, -7};
        for (int32_t k = 0; k < 8; ++k)
            c.Line(cx + dx[k] * (r + 2) / 10, cy + dy[k] * (r + 2) / 10, cx + dx[k] * (r + 5) / 10,
                   cy + dy[k] * (r + 5) / 10, ink.main);
        c.FillDisc(cx, cy, r, ink.main);
        return;
    }
    case Symbol::Star:
        if (!ink.grey)
            star(c, cx + 1, cy + 1, size * 4 / 10, ink.shadow);
        star(c, cx, cy, size * 4 / 10, ink.grey ? ink.main : paint({244, 244, 240}));
        return;
    case Symbol::Cross: {
        const int32_t arm = size * 4 / 10, outer = 4, inner = 2;
        const uint8_t rim = ink.grey ? ink.main : paint({244, 244, 240});
        c.FillRect(cx - arm, cy - outer, cx + arm + 1, cy + outer + 1, rim);
        c.FillRect(cx - outer, cy - arm, cx + outer + 1, cy + arm + 1, rim);
        if (!ink.grey) {
            c.FillRect(cx - arm + 1, cy - inner, cx + arm, cy + inner + 1, artIndex::kInk);
            c.FillRect(cx - inner, cy - arm + 1, cx + inner + 1, cy + arm, artIndex::kInk);
        }
        return;
    }
    case Symbol::Letter: {
        const int32_t w = size * 6 / 10, h = size * 4 / 10;
        const int32_t l = cx - w / 2, t = cy - h / 2;
        c.FillRect(l, t, l + w, t + h, ink.grey ? ink.main : paint({240, 236, 220}));
        const uint8_t line = ink.grey ? ink.shadow : artIndex::kInk;
        c.FrameRect(l, t, l + w, t + h, line);
        c.Line(l, t, cx, t + h * 6 / 10, line);
        c.Line(l + w - 1, t, cx, t + h * 6 / 10, line);
        return;
    }
    case Symbol::Computer: {
        const int32_t w = size * 6 / 10, h = size * 4 / 10;
        const int32_t l = cx - w / 2, t = cy - h / 2 - 2;
        const uint8_t frame = ink.grey ? ink.main : artIndex::kInk;
        c.FillRect(l, t, l + w, t + h, frame);
        if (!ink.grey)
            c.FillRect(l + 2, t + 2, l + w - 2, t + h - 2, ink.redScreen ? paint({210, 40, 30}) : paint({40, 190, 60}));
        c.FillRect(cx - 1, t + h, cx + 2, t + h + 2, frame);
        c.FillRect(cx - w / 4, t + h + 2, cx + w / 4 + 1, t + h + 4, frame);
        return;
    }
    case Symbol::Plus:
    case Symbol::Minus: {
        const int32_t arm = size * 3 / 10, half = 1;
        for (const auto& [colour, d] : {std::pair{ink.shadow, 1}, std::pair{ink.main, 0}}) {
            if (ink.grey && d)
                continue;
            c.FillRect(cx - arm + d, cy - half + d, cx + arm + 1 + d, cy + half + 1 + d, colour);
            if (symbol == Symbol::Plus)
                c.FillRect(cx - half + d, cy - arm + d, cx + half + 1 + d, cy + arm + 1 + d, colour);
        }
        return;
    }
    case Symbol::Up:
    case Symbol::Down: {
        const int32_t half = std::max(2, size * 4 / 10);
        if (!ink.grey)
            triangle(c, cx + 1, cy + 1, half, symbol, ink.shadow);
        triangle(c, cx, cy, half, symbol, ink.main);
        return;
    }
    }
}

// ---------------------------------------------------------------------------
// Buttons

// A button's body in a look; answers the inner box its label or symbol goes in.
struct Box {
    int32_t left, top, right, bottom;
};

Box buttonBody(ArtCanvas& c, const Tone& t, ButtonLook look)
{
    const int32_t w = c.Width(), h = c.Height();
    const int32_t depth = std::min(w, h) >= 24 ? 2 : 1;
    switch (look) {
    case ButtonLook::Up:
        mixedFill(c, 0, 0, w, h, t.face, t.faceMix);
        c.FrameRect(0, 0, w, h, paint(t.edge));
        bevel(c, 1, 1, w - 1, h - 1, depth, paint(t.light), paint(t.shadow));
        return {1 + depth, 1 + depth, w - 1 - depth, h - 1 - depth};
    case ButtonLook::Pressed:
        mixedFill(c, 0, 0, w, h, t.pressed, t.pressedMix);
        c.FrameRect(0, 0, w, h, paint(t.edge));
        bevel(c, 1, 1, w - 1, h - 1, 1, paint(t.shadow), paint(t.pressed));
        // The content sinks one pixel down and right.
        return {2 + depth, 2 + depth, w - depth, h - depth};
    case ButtonLook::Grey:
        c.FillRect(0, 0, w, h, paint(t.greyFace));
        c.FrameRect(0, 0, w, h, paint(t.greyEdge));
        return {1 + depth, 1 + depth, w - 1 - depth, h - 1 - depth};
    }
    return {0, 0, w, h};
}

Ink inkOf(const Tone& t, ButtonLook look)
{
    if (look == ButtonLook::Grey)
        return {paint(t.greyLabel), paint(t.greyEdge), true, false};
    return {paint(t.label), paint(t.labelShadow), false, false};
}

// What a button carries on its face.
struct Face {
    Symbol symbol;
    const char* label;   // Symbol::Text
};

ArtCanvas drawButton(const Lettering& letters, int32_t w, int32_t h, const Tone& t, ButtonLook look, Face face,
                     bool redScreen, std::string& error)
{
    ArtCanvas c(w, h);
    const Box box = buttonBody(c, t, look);
    Ink ink = inkOf(t, look);
    ink.redScreen = redScreen;
    if (face.symbol == Symbol::Text) {
        // A pixel of air on either side of the label.
        const Lettering::Layout layout = letters.Fit(face.label, box.right - box.left - 2, box.bottom - box.top);
        if (!layout.font) {
            error = std::string("the label \"") + face.label + "\" does not fit a " + std::to_string(w) + " x " +
                    std::to_string(h) + " button";
            return c;
        }
        // Small letters stay sharp without a shadow.
        if (!ink.grey && layout.font->EmPixels() >= 10)
            Lettering::Draw(c, layout, box.left + 1, box.top + 1, box.right + 1, box.bottom + 1, ink.shadow);
        Lettering::Draw(c, layout, box.left, box.top, box.right, box.bottom, ink.main);
    } else if (face.symbol == Symbol::Slot) {
        // The recess the unit picture stands in, centred and four pixels low.
        const int32_t dx = look == ButtonLook::Pressed ? 1 : 0;
        const int32_t l = box.left + 2 + dx, tp = box.top + 2 + dx, r = box.right - 2 + dx, b = box.bottom - 1 + dx;
        c.FillRect(l, tp, r, b, paint(look == ButtonLook::Grey ? t.greyEdge : t.well));
        if (look != ButtonLook::Grey)
            bevel(c, l - 1, tp - 1, r + 1, b + 1, 1, paint(t.wellEdge), paint(t.light));
    } else {
        drawSymbol(c, face.symbol, box.left, box.top, box.right, box.bottom, ink);
    }
    return c;
}

// One button of the windows: its up, pressed and grey pictures by art side
// (pressed or grey may be unnamed), its size and its face.
struct ButtonSet {
    const char* up[3];
    const char* pressed[3];
    const char* grey[3];
    int16_t width, height;
    Face face;
    bool redScreen = false;
    bool light = false;   // a pale face, for the black labels the dialogs draw on it
};

constexpr int16_t kBarW = 36, kBarH = 23;     // the main window's control bar
constexpr int16_t kTextW = 91, kTextH = 23;   // the shop and review windows' text buttons

const ButtonSet kButtons[] = {
    // The main window's control bar, in button order.
    {{"upleft03", "gupleft3", "rupleft3"}, {"dleft03", "gdleft03", "rdleft03"}, {"left03g", "gleft3g", "rleft3g"},
     kBarW, kBarH, {Symbol::Text, "Undo"}},
    {{"upleft07", "gupleft7", "rupleft7"}, {"dleft07", "gdleft07", "rdleft07"}, {"left07g", "gleft7g", "rleft7g"},
     kBarW, kBarH, {Symbol::Text, "Mount"}},
    {{"upleft08", "gupleft8", "rupleft8"}, {"dleft08", "gdleft08", "rdleft08"}, {"left08g", "gleft8g", "rleft8g"},
     kBarW, kBarH, {Symbol::Text, "Embark"}},
    {{"upleft04", "gupleft4", "rupleft4"}, {"dleft04", "gdleft04", "rdleft04"}, {"left04g", "gleft4g", "rleft4g"},
     kBarW, kBarH, {Symbol::Text, "Upgrade"}},
    {{"right04", "gright04", "right04r"}, {"dright04", "gdright4", "rdright4"}, {"r04g", "gr04g", "rr04g"}, kBarW,
     kBarH, {Symbol::Text, "Air Ground"}},
    {{"aterup", "gterup", "rterup"}, {"aterdn", "gterdn", "rterdn"}, {"aterg", "gterg", "rterg"}, kBarW, kBarH,
     {Symbol::Text, "Terrain"}},
    {{"upleft09", "gupleft9", "rupleft9"}, {"dleft09", "gdleft09", "rdleft09"}, {"left09g", "gleft9g", "rleft9g"},
     kBarW, kBarH, {Symbol::Text, "Disband"}},
    {{"alnameup", "genameup", "runameup"}, {"alnamedn", "genamedn", "runamedn"}, {"alnameg", "genameg", "runameg"},
     kBarW, kBarH, {Symbol::Text, "Name"}},
    {{"upleft01", "gupleft1", "rupleft1"}, {"dleft01", "gdleft01", "rdleft01"}, {"left01g", "gleft1g", "rleft1g"},
     kBarW, kBarH, {Symbol::Text, "Elite Repl"}},
    {{"upleft06", "gupleft6", "rupleft6"}, {"dleft06", "gdleft06", "rdleft06"}, {"left06g", "gleft6g", "rleft6g"},
     kBarW, kBarH, {Symbol::Text, "Supply"}},
    {{"upleft02", "gupleft2", "rupleft2"}, {"dleft02", "gdleft02", "rdleft02"}, {"left02g", "gleft2g", "rleft2g"},
     kBarW, kBarH, {Symbol::Text, "Repl"}},
    {{"asaveup", "gsaveup", "rsaveup"}, {"asavedn", "gsavedn", "rsavedn"}, {"asaveg", "gsaveg", "rsaveg"}, kBarW,
     kBarH, {Symbol::Text, "Save"}},
    {{"upleft05", "gupleft5", "rupleft5"}, {"dleft05", "gdleft05", "rdleft05"}, {"left05g", "gleft5g", "rleft5g"},
     kBarW, kBarH, {Symbol::Text, "Next Unit"}},
    {{"alrecu", "gerecu", "rurecu"}, {"alrecd", "gerecd", "rurecd"}, {"arecg", "grecg", "rrecg"}, kBarW, kBarH,
     {Symbol::Text, "Recon"}},
    {{"right02", "gright02", "right02r"}, {"dright02", "gdright2", "rdright2"}, {"r02g", "gr02g", "rr02g"}, kBarW,
     kBarH, {Symbol::Text, "Info"}},
    {{"right01", "gright01", "right01r"}, {"dright01", "gdright1", "rdright1"}, {"r01g", "gr01g", "rr01g"}, kBarW,
     kBarH, {Symbol::Text, "Map"}},
    {{"right03", "gright03", "right03r"}, {"dright03", "gdright3", "rdright3"}, {"r03g", "gr03g", "rr03g"}, kBarW,
     kBarH, {Symbol::Text, "Forces"}},
    {{"acasu", "gcasu", "rcasu"}, {"acasd", "gcasd", "rcasd"}, {"acasg", "gcasg", "rcasg"}, kBarW, kBarH,
     {Symbol::Text, "Losses"}},
    {{"adeploy", "gdeploy", "rdeploy"}, {"adeployd", "gdeployd", "rdeployd"}, {"adeployg", "gdeployg", "rdeployg"},
     kBarW, kBarH, {Symbol::Text, "Deploy"}},
    {{"right05", "gright05", "right05r"}, {"dright05", "gdright5", "rdright5"}, {"r05g", "gr05g", "rr05g"}, kBarW,
     kBarH, {Symbol::Text, "Buy"}},
    {{"acommup", "gcommup", "rcommup"}, {"acommdn", "gcommdn", "rcommdn"}, {"acommg", "gcommg", "rcommg"}, kBarW,
     kBarH, {Symbol::Text, "Note"}},
    {{"afastup", "gfastup", "rfastup"}, {"afastdn", "gfastdn", "rfastdn"}, {"afastg", "gfastg", "rfastg"}, kBarW,
     kBarH, {Symbol::Text, "Step"}},
    {{"aforup", "gforup", "rforup"}, {"afordn", "gfordn", "rfordn"}, {"aforg", "gforg", "rforg"}, kBarW, kBarH,
     {Symbol::Text, "Play"}},
    {{"arevup", "grevup", "rrevup"}, {"arevdn", "grevdn", "rrevdn"}, {"arevg", "grevg", "rrevg"}, kBarW, kBarH,
     {Symbol::Text, "Rewind"}},
    {{"right06", "gright06", "right06r"}, {"dright06", "gdright6", "rdright6"}, {"r06g", "gr06g", "rr06g"}, kBarW,
     kBarH, {Symbol::Text, "End Turn"}},
    // Buttons with a grey picture that no window names a pressed picture for.
    {{"asun", "gsun", "rsun"}, {}, {"asung", "gsung", "rsung"}, kBarW, kBarH, {Symbol::Sun, nullptr}},
    {{"anext", "gnext", "rnext"}, {}, {"anextg", "gnextg", "rnextg"}, kTextW, kTextH, {Symbol::Text, "Next"}},
    {{"a-purpr1", "geprevup", "ruprevup"}, {}, {"aprevg", "gprevg", "rprevg"}, kTextW, kTextH,
     {Symbol::Text, "Previous"}},
    // The purchase and upgrade windows.
    {{"alnextup", "genextup", "runextup"}, {"alnextdn", "genextdn", "runextdn"}, {"anextg", "gnextg", "rnextg"},
     kTextW, kTextH, {Symbol::Text, "Next"}},
    {{"a-pur p1", "geprchup", "ruprchup"}, {"a-pur p2", "geprchdn", "ruprchdn"}, {"apurchg", "gpurchg", "rpurchg"},
     kTextW, kTextH, {Symbol::Text, "Buy"}},
    {{"alcancup", "gecancup", "rucancup"}, {"alcancdn", "gecancdn", "rucancdn"}, {}, kTextW, kTextH,
     {Symbol::Text, "Cancel"}},
    {{"alupgdup", "g-deupbt", "ruupgdup"}, {"alupgddn", "g-dedbt", "ruupgddn"}, {"aupg", "gupg", "rupg"}, 89, kTextH,
     {Symbol::Text, "Upgrade"}},
    {{"alupgdup", "geupgrup", "ruupgdup"}, {"alupgddn", "geupgrdn", "ruupgddn"}, {"aupg", "gupg", "rupg"}, 89, kTextH,
     {Symbol::Text, "Upgrade"}},
    // Equipment slot buttons: the base (side 1 names its pressed and released bases the other way round).
    {{"a-purub1", "g-purdb1", "r-purub1"}, {"a-purdb1", "g-purub1", "r-purdb1"}, {"aunitg", "gunitg", "runitg"}, 72,
     44, {Symbol::Slot, nullptr}},
    // The preferences window's player choices.
    {{"alliedup", "alliedup", "alliedup"}, {"allieddn", "allieddn", "allieddn"}, {"alliesg", "alliesg", "alliesg"}, 28,
     28, {Symbol::Star, nullptr}},
    {{"axisup", "axisup", "axisup"}, {"axisdn", "axisdn", "axisdn"}, {"axisg", "axisg", "axisg"}, 28, 28,
     {Symbol::Cross, nullptr}},
    {{"emailup", "emailup", "emailup"}, {"emaildn", "emaildn", "emaildn"}, {"emailg", "emailg", "emailg"}, 28, 28,
     {Symbol::Letter, nullptr}},
    {{"greenup", "greenup", "greenup"}, {"greendn", "greendn", "greendn"}, {"greeng", "greeng", "greeng"}, 28, 28,
     {Symbol::Computer, nullptr}},
    {{"redup", "redup", "redup"}, {"reddn", "reddn", "reddn"}, {"redg", "redg", "redg"}, 28, 28,
     {Symbol::Computer, nullptr}, true},
    // Buttons the windows label themselves (forces review, casualties, dossiers).
    {{"aforceup", "aforceup", "aforceup"}, {"aforcedn", "aforcedn", "aforcedn"}, {"aforgry", "aforgry", "aforgry"},
     kTextW, kTextH, {Symbol::None, nullptr}},
    {{"defaulup", "defaulup", "defaulup"}, {"defauldn", "defauldn", "defauldn"}, {"defaugry", "defaugry", "defaugry"},
     kTextW, kTextH, {Symbol::None, nullptr}},
    {{"acasup", "acasup", "acasup"}, {"acasdn", "acasdn", "acasdn"}, {"acasgry", "acasgry", "acasgry"}, kTextW, kTextH,
     {Symbol::None, nullptr}},
    {{"dosbutup", "dosbutup", "dosbutup"}, {"dosbutdn", "dosbutdn", "dosbutdn"}, {"dosbutgr", "dosbutgr", "dosbutgr"},
     64, 22, {Symbol::None, nullptr}},
    // The dial's buttons.
    {{"PlusUp", "PlusUp", "PlusUp"}, {"PlusDwn", "PlusDwn", "PlusDwn"}, {"plusg", "plusg", "plusg"}, 32, 22,
     {Symbol::Plus, nullptr}},
    {{"MinusUp", "MinusUp", "MinusUp"}, {"MinusDwn", "MinusDwn", "MinusDwn"}, {"minusg", "minusg", "minusg"}, 32, 22,
     {Symbol::Minus, nullptr}},
    // The history window's page buttons: the upper ones step forward, the lower ones back.
    {{"ahis02up", "ghis02up", "rhis02up"}, {"ahis02dn", "ghis02dn", "rhis02dn"}, {"ahis02gr", "ghis02gr", "rhis02gr"},
     18, 20, {Symbol::Up, nullptr}},
    {{"ahis03up", "ghis03up", "rhis03up"}, {"ahis03dn", "ghis03dn", "rhis03dn"}, {"ahis03gr", "ghis03gr", "rhis03gr"},
     18, 20, {Symbol::Down, nullptr}},
    // The history window's OK button: the window letters side 0's itself, the others carry their own.
    {{"ahis01up", nullptr, nullptr}, {"ahis01dn", nullptr, nullptr}, {}, 87, 20, {Symbol::None, nullptr}},
    {{nullptr, "ghis01up", "rhis01up"}, {nullptr, "ghis01dn", "rhis01dn"}, {}, 87, 20, {Symbol::Text, "OK"}},
    // The dialogs' answer buttons, labelled by the dialogs in black: the alert's and the text input's.
    {{"alertup", "galertup", "ralertup"}, {"alertdn", "galertdn", "ralertdn"}, {}, 92, 24, {Symbol::None, nullptr},
     false, true},
    {{"a-purub2", "g-purub2", "r-purub2"}, {"a-purdb2", "g-purdb2", "r-purdb2"}, {}, 91, 24, {Symbol::None, nullptr},
     false, true},
    // The preferences window's answers (the settings window's side-0 Cancel is the same picture).
    {{"okup", "okup", "okup"}, {"okdn", "okdn", "okdn"}, {}, 89, 23, {Symbol::Text, "OK"}},
    {{"cancelup", "cancelup", "cancelup"}, {"canceldn", "canceldn", "canceldn"}, {}, 89, 23, {Symbol::Text, "Cancel"}},
    // The settings window's answers and its volume buttons, by side.
    {{"al-okups", "gejawlup", "da-up"}, {"al-okdwn", "gejawldn", "da-down"}, {}, 89, 22, {Symbol::Text, "OK"}},
    {{"cancelup", "gecancup", "rucancup"}, {"canceldn", "gecancdn", "rucancdn"}, {}, 89, 22, {Symbol::Text, "Cancel"}},
    {{"alsdlwup", "gesdlwup", "rusdlwup"}, {"alsdlwdn", "gesdlwdn", "rusdlwdn"}, {}, 37, 22, {Symbol::Minus, nullptr}},
    {{"alsdhiup", "gesdhiup", "rusdhiup"}, {"alsdhidn", "gesdhidn", "rusdhidn"}, {}, 37, 22, {Symbol::Plus, nullptr}},
    // The game selection window: its command and scenario buttons (labelled by the window) and its campaign
    // buttons.
    {{"atinyup", "atinyup", "atinyup"}, {"atinydn", "atinydn", "atinydn"}, {}, 91, 23, {Symbol::None, nullptr}, false,
     true},
    {{"borderup", "borderup", "borderup"}, {"borderdn", "borderdn", "borderdn"}, {}, 91, 23, {Symbol::None, nullptr},
     false, true},
    // The new-equipment window's "Next"/"OK" button of art sides 1 and 2 (side 0 takes the one above).
    {{nullptr, "gborderu", "rborderu"}, {nullptr, "gborderd", "rbordrdn"}, {}, 91, 23, {Symbol::None, nullptr}, false,
     true},
    {{"scenup", "scenup", "scenup"}, {"scendn", "scendn", "scendn"}, {}, 149, 25, {Symbol::None, nullptr}, false, true},
    {{"39up", "39up", "39up"}, {"39dn", "39dn", "39dn"}, {}, 150, 34, {Symbol::Text, "1939"}},
    {{"41eup", "41eup", "41eup"}, {"41edn", "41edn", "41edn"}, {}, 150, 34, {Symbol::Text, "1941 East"}},
    {{"41wup", "41wup", "41wup"}, {"41wdn", "41wdn", "41wdn"}, {}, 150, 34, {Symbol::Text, "1941 West"}},
    {{"43eup", "43eup", "43eup"}, {"43edn", "43edn", "43edn"}, {}, 150, 34, {Symbol::Text, "1943 East"}},
    {{"43wup", "43wup", "43wup"}, {"43wdn", "43wdn", "43wdn"}, {}, 150, 34, {Symbol::Text, "1943 West"}},
};

// The pale look of a tone: its light colour as the face.
Tone paleTone(const Tone& t)
{
    Tone pale = t;
    pale.face = pale.faceMix = t.light;
    pale.pressed = pale.pressedMix = t.face;
    pale.light = {std::min(255, t.light.r + 30), std::min(255, t.light.g + 30), std::min(255, t.light.b + 30)};
    return pale;
}

// ---------------------------------------------------------------------------
// Equipment slot status panels, right of the slot's base.

enum class Panel { Empty, Affordable, AffordableChosen, Dear, DearChosen };

ArtCanvas drawSlotPanel(const Tone& t, Panel panel)
{
    ArtCanvas c(19, 44);
    mixedFill(c, 0, 0, 19, 44, t.face, t.faceMix);
    c.FrameRect(0, 0, 19, 44, paint(t.edge));
    bevel(c, 1, 1, 18, 43, 1, paint(t.light), paint(t.shadow));
    // A sunken lamp.
    c.FillRect(4, 14, 15, 30, paint(t.well));
    bevel(c, 3, 13, 16, 31, 1, paint(t.wellEdge), paint(t.light));
    const bool chosen = panel == Panel::AffordableChosen || panel == Panel::DearChosen;
    Rgb lamp = {70, 70, 70};
    if (panel == Panel::Affordable || panel == Panel::AffordableChosen)
        lamp = chosen ? Rgb{90, 230, 90} : Rgb{40, 140, 50};
    if (panel == Panel::Dear || panel == Panel::DearChosen)
        lamp = chosen ? Rgb{250, 80, 60} : Rgb{150, 40, 30};
    c.FillDisc(9, 22, 3, paint(lamp));
    if (chosen)
        c.FillRect(9, 21, 10, 22, paint({250, 250, 240}));
    return c;
}

struct PanelSet {
    const char* names[3];
    Panel panel;
};

// Both spellings of the empty panel's side-0 name are in use.
const PanelSet kPanels[] = {
    {{"a-pur bs", "g-pur bs", "r-pur bs"}, Panel::Empty},
    {{"a-purbs", "g-pur bs", "r-pur bs"}, Panel::Empty},
    {{"a-purgs3", "g-purgs3", "r-purgs3"}, Panel::Affordable},
    {{"a-purgs4", "g-purgs4", "r-purgs4"}, Panel::AffordableChosen},
    {{"a-purrs3", "g-purrs3", "r-purrs3"}, Panel::Dear},
    {{"a-purrs4", "g-purrs4", "r-purrs4"}, Panel::DearChosen},
};

// ---------------------------------------------------------------------------
// Roll-up buttons: 11 x 7, collapsed (opens the window: a down mark) and open
// (rolls it up: an up mark), each pressed and up.

ArtCanvas drawRollUp(const Tone& t, bool collapsed, bool pressed)
{
    ArtCanvas c(11, 7, paint(pressed ? t.pressed : t.face));
    c.FrameRect(0, 0, 11, 7, paint(t.edge));
    if (pressed) {
        c.FillRect(1, 1, 10, 2, paint(t.shadow));
        c.FillRect(1, 1, 2, 6, paint(t.shadow));
    } else {
        c.FillRect(1, 1, 10, 2, paint(t.light));
        c.FillRect(1, 1, 2, 6, paint(t.light));
        c.FillRect(1, 5, 10, 6, paint(t.shadow));
        c.FillRect(9, 1, 10, 6, paint(t.shadow));
    }
    const int32_t d = pressed ? 1 : 0;
    const uint8_t mark = paint(t.label);
    // A 5 x 3 triangle.
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t y = collapsed ? 2 + i : 4 - i;
        c.FillRect(3 + i + d, y + d, 8 - i + d, y + 1 + d, mark);
    }
    return c;
}

const char* const kRollUpNames[4][3] = {
    {"alrcwcdn", "gercwcdn", "rurcwcdn"},   // collapsed, pressed
    {"alrcwcup", "gercwcup", "rurcwcup"},   // collapsed, up
    {"alrcwodn", "gercwodn", "rurcwodn"},   // open, pressed
    {"alrcwoup", "gercwoup", "rurcwoup"},   // open, up
};

// ---------------------------------------------------------------------------
// Scroll bar pictures, drawn upright (a vertical bar) and turned for a
// horizontal one: turning about the diagonal keeps light on the top-left edges
// and makes the up arrow a left arrow, the down arrow a right one.

ArtCanvas turned(const ArtCanvas& c)
{
    ArtCanvas out(c.Height(), c.Width());
    for (int32_t y = 0; y < c.Height(); ++y)
        for (int32_t x = 0; x < c.Width(); ++x)
            out.Plot(y, x, c.At(x, y));
    return out;
}

constexpr int32_t kBar = 18, kThumb = 24, kTile = 8;

ArtCanvas drawArrow(const Tone& t, Symbol direction, ButtonLook look)
{
    ArtCanvas c(kBar, kBar);
    const Box box = buttonBody(c, t, look);
    drawSymbol(c, direction, box.left, box.top, box.right, box.bottom, inkOf(t, look));
    return c;
}

// The track across the bar: a groove, the same along its whole length so that
// tiles and patches join anywhere.
ArtCanvas drawTrack(const Tone& t, int32_t length, bool grey)
{
    const Rgb fill = grey ? t.greyFace : t.well;
    ArtCanvas c(kBar, length, paint(fill));
    const uint8_t dark = paint(grey ? t.greyEdge : t.wellEdge), lit = paint(grey ? t.greyFace : t.shadow);
    c.FillRect(0, 0, 1, length, dark);
    c.FillRect(kBar - 1, 0, kBar, length, dark);
    c.FillRect(1, 0, 2, length, lit);
    c.FillRect(kBar - 2, 0, kBar - 1, length, lit);
    if (!grey)
        c.FillRect(kBar / 2 - 1, 0, kBar / 2 + 1, length, paint(t.edge));
    return c;
}

ArtCanvas drawThumb(const Tone& t, bool lit)
{
    ArtCanvas c(kBar, kThumb);
    Tone look = t;
    if (lit) {
        look.face = look.faceMix = t.light;
        look.light = {std::min(255, t.light.r + 40), std::min(255, t.light.g + 40), std::min(255, t.light.b + 40)};
    }
    buttonBody(c, look, ButtonLook::Up);
    // Three grip ridges across the middle.
    for (int32_t i = -1; i <= 1; ++i) {
        const int32_t y = kThumb / 2 + 3 * i;
        c.FillRect(5, y - 1, kBar - 5, y, paint(look.light));
        c.FillRect(5, y, kBar - 5, y + 1, paint(look.shadow));
    }
    return c;
}

const char* const kScrollNames[22][3] = {
    {"alhzlfdn", "gehzlfdn", "ruhzlfdn"}, {"alhzlfup", "gehzlfup", "ruhzlfup"}, {"ahlu", "ghlu", "rhlu"},
    {"alhzrtdn", "gehzrtdn", "ruhzrtdn"}, {"alhzrtup", "gehzrtup", "ruhzrtup"}, {"ahru", "ghru", "rhru"},
    {"alhzthmb", "gehzthmb", "ruhzthmb"}, {"alhthmlt", "gehthmlt", "ruhthmlt"}, {"alhzptch", "gehzptch", "ruhzptch"},
    {"alhzscrl", "gehzscrl", "ruhzscrl"}, {"ahzgrey", "ghzgrey", "rhzgrey"},    {"alvtupdn", "gevtupdn", "ruvtupdn"},
    {"alvtupup", "gevtupup", "ruvtupup"}, {"avuu", "gvuu", "rvuu"},             {"alvtdndn", "gevtdndn", "ruvtdndn"},
    {"alvtdnup", "gevtdnup", "ruvtdnup"}, {"avdu", "gvdu", "rvdu"},             {"alvtthmb", "gevtthmb", "ruvtthmb"},
    {"alvthmlt", "gevthmlt", "ruvthmlt"}, {"alvtptch", "gevtptch", "ruvtptch"}, {"alvtscrl", "gevtscrl", "ruvtscrl"},
    {"avtgrey", "gvtgrey", "rvtgrey"},
};

// The picture of entry i (0-10 of one orientation) upright.
ArtCanvas drawScrollPart(const Tone& t, int32_t part)
{
    switch (part) {
    case 0: return drawArrow(t, Symbol::Up, ButtonLook::Pressed);
    case 1: return drawArrow(t, Symbol::Up, ButtonLook::Up);
    case 2: return drawArrow(t, Symbol::Up, ButtonLook::Grey);
    case 3: return drawArrow(t, Symbol::Down, ButtonLook::Pressed);
    case 4: return drawArrow(t, Symbol::Down, ButtonLook::Up);
    case 5: return drawArrow(t, Symbol::Down, ButtonLook::Grey);
    case 6: return drawThumb(t, false);
    case 7: return drawThumb(t, true);
    case 8: return drawTrack(t, kThumb, false);
    case 9: return drawTrack(t, kTile, false);
    default: return drawTrack(t, kTile, true);
    }
}

// ---------------------------------------------------------------------------
// The wait box: a framed panel with the message's box at (18, 25)-(200, 83),
// in the colours the message is drawn with.

const Rgb kWaitTextGround[3] = {{43, 71, 43}, {83, 0, 0}, {43, 59, 59}};
const char* const kWaitBoxNames[3] = {"boxal", "boxge", "boxru"};

ArtCanvas drawWaitBox(const Lettering& letters, const Tone& t, int32_t side, std::string& error)
{
    const int32_t w = 218, h = 108;
    ArtCanvas c(w, h);
    mixedFill(c, 0, 0, w, h, t.face, t.faceMix);
    c.FrameRect(0, 0, w, h, paint(t.edge));
    bevel(c, 1, 1, w - 1, h - 1, 2, paint(t.light), paint(t.shadow));
    // An engraved line inside the rim.
    c.FrameRect(6, 6, w - 6, h - 6, paint(t.shadow));
    c.FrameRect(7, 7, w - 5, h - 5, paint(t.light));
    // The message box, sunk into the panel.
    c.FillRect(18, 25, 200, 83, paint(kWaitTextGround[side]));
    bevel(c, 16, 23, 202, 85, 2, paint(t.shadow), paint(t.light));
    // The caption above it and an hourglass below.
    const Lettering::Layout caption = letters.Fit("Please wait", 180, 12);
    if (!caption.font) {
        error = "the wait box caption does not fit";
        return c;
    }
    Lettering::Draw(c, caption, 19, 11, 201, 22, paint(t.labelShadow));
    Lettering::Draw(c, caption, 18, 10, 200, 21, paint(t.label));
    const uint8_t glass = paint(t.label), sand = paint(t.light);
    c.FillRect(103, 88, 116, 90, glass);
    c.FillRect(103, 100, 116, 102, glass);
    c.FillPolygon({{105, 90}, {114, 90}, {110, 95}, {109, 95}}, sand);
    c.FillPolygon({{109, 95}, {110, 95}, {114, 100}, {105, 100}}, sand);
    c.Line(105, 90, 109, 95, glass);
    c.Line(114, 90, 110, 95, glass);
    c.Line(109, 95, 105, 100, glass);
    c.Line(110, 95, 114, 100, glass);
    // Rivets in the corners.
    for (const ArtPoint p : {ArtPoint{12, 12}, ArtPoint{w - 13, 12}, ArtPoint{12, h - 13}, ArtPoint{w - 13, h - 13}}) {
        c.FillDisc(p.x, p.y, 2, paint(t.shadow));
        c.Plot(p.x - 1, p.y - 1, paint(t.light));
    }
    return c;
}

// ---------------------------------------------------------------------------
// The dialogs. The alert's background is 370 x 201 (the window takes one less
// each way): its text box (153, 37)-(348, 131) and its picture well (26, 25)-
// (132, 145) sunk into the panel, the answer buttons along the foot. The text
// input's is 214 x 100: the prompt (19, 16)-(200, 52), drawn without a ground
// of its own, on a dark inset, the edit field at (19, 44)-(200, 58), the buttons
// at (12, 64) and (111, 64).

const Rgb kDialogGround[3] = {{43, 71, 43}, {83, 0, 0}, {43, 59, 59}};
const char* const kAlertNames[3] = {"alert", "galert", "ralert"};
const char* const kTextInputNames[3] = {"tewin", "gtewin", "rtewin"};

void dialogPanel(ArtCanvas& c, const Tone& t)
{
    const int32_t w = c.Width(), h = c.Height();
    mixedFill(c, 0, 0, w, h, t.face, t.faceMix);
    c.FrameRect(0, 0, w, h, paint(t.edge));
    bevel(c, 1, 1, w - 1, h - 1, 2, paint(t.light), paint(t.shadow));
    c.FrameRect(6, 6, w - 6, h - 6, paint(t.shadow));
    c.FrameRect(7, 7, w - 5, h - 5, paint(t.light));
}

// A recess in the ground colour, its rim two pixels outside the box.
void sunkBox(ArtCanvas& c, const Tone& t, int32_t side, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    c.FillRect(left, top, right, bottom, paint(kDialogGround[side]));
    bevel(c, left - 2, top - 2, right + 2, bottom + 2, 2, paint(t.shadow), paint(t.light));
}

ArtCanvas drawAlertBackground(const Tone& t, int32_t side)
{
    ArtCanvas c(370, 201);
    dialogPanel(c, t);
    sunkBox(c, t, side, 153, 37, 348, 131);
    sunkBox(c, t, side, 26, 25, 132, 145);
    // A groove over the button row.
    c.FillRect(14, 148, 356, 149, paint(t.shadow));
    c.FillRect(14, 149, 356, 150, paint(t.light));
    return c;
}

ArtCanvas drawTextInputBackground(const Tone& t, int32_t side)
{
    ArtCanvas c(214, 100);
    dialogPanel(c, t);
    sunkBox(c, t, side, 14, 12, 200, 40);
    // The edit field paints itself; its rim shows around it.
    bevel(c, 17, 42, 202, 60, 2, paint(t.shadow), paint(t.light));
    return c;
}

// The kind pictures, shared by every side: a sand plaque that sits in any
// side's picture well, with a disc bearing "!" (notice), "?" (question) or
// "I" (third kind).
ArtCanvas drawKindPicture(const char* mark, Rgb disc)
{
    const Tone& t = kTones[kNeutralTone];
    ArtCanvas c(64, 64);
    mixedFill(c, 0, 0, 64, 64, t.face, t.faceMix);
    c.FrameRect(0, 0, 64, 64, paint(t.edge));
    bevel(c, 1, 1, 63, 63, 2, paint(t.light), paint(t.shadow));
    c.FillDisc(32, 32, 26, artIndex::kInk);
    c.FillDisc(32, 32, 24, paint({236, 226, 196}));
    c.FillDisc(32, 32, 22, paint(disc));
    const int32_t scale = 4;
    c.TextCentred(33, 33 - ArtCanvas::TextHeight(scale) / 2 + 1, mark, artIndex::kInk, scale);
    c.TextCentred(32, 32 - ArtCanvas::TextHeight(scale) / 2, mark, paint({250, 246, 232}), scale);
    return c;
}

// ---------------------------------------------------------------------------
// The dial: a gauge of seven positions whose needle the control draws from
// the hub (53, 45) outwards; the minus and plus buttons cover its lower
// corners, (0, 53)-(32, 75) and (75, 53)-(107, 75).

// Outer and inner needle ends by value -3 to +3.
const ArtPoint kNeedle[7][2] = {{{12, 43}, {28, 44}}, {{20, 23}, {32, 35}}, {{33, 13}, {41, 28}}, {{53, 7}, {53, 25}},
                                {{74, 13}, {66, 28}}, {{87, 23}, {75, 35}}, {{95, 43}, {79, 44}}};

ArtCanvas drawDial(const Tone& t, int32_t w = 107, int32_t h = 75)
{
    const int32_t cx = 53, cy = 45;
    ArtCanvas c(w, h, paint(t.pressed));
    // The gauge's face: a half disc with a rim, cut flat below the hub.
    c.FillEllipse(cx, cy, 46, 43, paint(t.edge));
    c.FillEllipse(cx, cy, 44, 41, paint({236, 226, 196}));
    c.FillRect(0, cy + 6, w, h, paint(t.pressed));
    c.FillRect(cx - 46, cy + 5, cx + 47, cy + 6, paint(t.edge));
    c.FrameRect(0, 0, w, h, paint(t.edge));
    bevel(c, 1, 1, w - 1, h - 1, 1, paint(t.light), paint(t.shadow));
    // A coloured arc: red for the minus side, green for the plus side, under the ticks.
    for (int32_t v = 0; v < 7; ++v) {
        const ArtPoint outer = kNeedle[v][0], inner = kNeedle[v][1];
        const ArtPoint tip = {outer.x + (outer.x - inner.x) / 4, outer.y + (outer.y - inner.y) / 4};
        const uint8_t colour = v < 3 ? paint({180, 50, 40}) : v > 3 ? paint({40, 130, 50}) : artIndex::kInk;
        c.ThickLine(outer.x, outer.y, tip.x, tip.y, v == 3 ? 2 : 2, colour);
    }
    // The hub.
    c.FillDisc(cx, cy, 5, paint(t.edge));
    c.FillDisc(cx, cy, 3, paint(t.face));
    // A plate between the buttons.
    c.FillRect(36, 56, 71, 72, paint(t.face));
    bevel(c, 36, 56, 71, 72, 1, paint(t.light), paint(t.shadow));
    // Marks for the two ends: minus in red, plus in green.
    c.FillRect(41, 63, 47, 65, paint({180, 50, 40}));
    c.FillRect(60, 63, 66, 65, paint({40, 130, 50}));
    c.FillRect(62, 61, 64, 67, paint({40, 130, 50}));
    return c;
}

// ---------------------------------------------------------------------------
// The preferences and settings windows. The preferences window (330 x 448, one
// look for every side) has its title well at (18, 14)-(312, 34), the Allied
// column on the left and the Axis column on the right, each with two dials
// under a caption and four player choices in the row at y 302, then five check
// boxes with their labels and the answers at y 412. The settings window
// (230 x 300, one per side) has the volume gauge at (61, 45), the sound toggle
// at (91, 130), the five other toggles down the left from (31, 169) and the
// answers at y 262.

constexpr Rgb kTitleGround = {43, 59, 59};

// A label in the box, left-aligned or centred, with a one-pixel shadow.
bool letter(ArtCanvas& c, const Lettering& letters, const std::string& text, int32_t left, int32_t top, int32_t right,
            int32_t bottom, const Tone& t, bool centred, std::string& error)
{
    const Lettering::Layout layout = letters.Fit(text, right - left, bottom - top);
    if (!layout.font) {
        error = "the label \"" + text + "\" does not fit";
        return false;
    }
    // Draw centres the text in its box: a left-aligned label gets a box as wide as its ink.
    const int32_t r = centred ? right : left + (layout.right - layout.left);
    Lettering::Draw(c, layout, left + 1, top + 1, r + 1, bottom + 1, paint(t.labelShadow));
    Lettering::Draw(c, layout, left, top, r, bottom, paint(t.label));
    return true;
}

// A groove across the panel.
void groove(ArtCanvas& c, const Tone& t, int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (right - left > bottom - top) {
        c.FillRect(left, top, right, top + 1, paint(t.shadow));
        c.FillRect(left, top + 1, right, top + 2, paint(t.light));
    } else {
        c.FillRect(left, top, left + 1, bottom, paint(t.shadow));
        c.FillRect(left + 1, top, left + 2, bottom, paint(t.light));
    }
}

// A check box or toggle: a sunk square, a tick when on.
ArtCanvas drawCheckBox(const Tone& t, int32_t size, bool on)
{
    ArtCanvas c(size, size, paint({236, 226, 196}));
    bevel(c, 0, 0, size, size, 1, paint(t.shadow), paint(t.light));
    c.FrameRect(1, 1, size - 1, size - 1, paint(t.edge));
    if (on) {
        const uint8_t ink = paint({40, 110, 50});
        const int32_t m = size / 2;
        c.ThickLine(3, m, m - 1, size - 4, 2, ink);
        c.ThickLine(m - 1, size - 4, size - 3, 3, 2, ink);
    }
    return c;
}

ArtCanvas drawPreferencesBackground(const Lettering& letters, std::string& error)
{
    const Tone& t = kTones[kNeutralTone];
    const int32_t w = 330, h = 448;
    ArtCanvas c(w, h);
    dialogPanel(c, t);
    c.FillRect(18, 14, 312, 34, paint(kTitleGround));
    bevel(c, 16, 12, 314, 36, 2, paint(t.shadow), paint(t.light));
    groove(c, t, 165, 44, 167, 338);
    const struct {
        const char* text;
        int32_t left, top, right, bottom;
        bool centred;
    } labels[] = {
        {"Allies", 17, 42, 150, 58, true},         {"Axis", 183, 42, 316, 58, true},
        {"Experience", 31, 100, 138, 116, true},  {"Prestige", 31, 200, 138, 216, true},
        {"Experience", 197, 100, 304, 116, true}, {"Prestige", 197, 200, 304, 216, true},
        {"Supply", 80, 347, 144, 362, false},     {"Strengths", 162, 347, 300, 362, false},
        {"Weather", 80, 365, 144, 380, false},    {"No Hidden Units", 162, 365, 300, 380, false},
        {"Watch Computer Moves", 108, 384, 300, 399, false},
    };
    for (const auto& l : labels)
        if (!letter(c, letters, l.text, l.left, l.top, l.right, l.bottom, t, l.centred, error))
            return c;
    // Recesses under the dials and the player choices.
    for (const int32_t left : {31, 197})
        for (const int32_t top : {118, 218})
            bevel(c, left - 2, top - 2, left + 109, top + 77, 2, paint(t.shadow), paint(t.light));
    bevel(c, 13, 298, 154, 334, 2, paint(t.shadow), paint(t.light));
    bevel(c, 179, 298, 320, 334, 2, paint(t.shadow), paint(t.light));
    groove(c, t, 14, 341, 316, 343);
    groove(c, t, 14, 404, 316, 406);
    return c;
}

ArtCanvas drawSettingsBackground(const Lettering& letters, const Tone& t, std::string& error)
{
    const int32_t w = 230, h = 300;
    ArtCanvas c(w, h);
    dialogPanel(c, t);
    const struct {
        const char* text;
        int32_t left, top, right, bottom;
        bool centred;
    } labels[] = {
        {"Settings", 14, 10, 216, 26, true},       {"Volume", 14, 28, 216, 43, true},
        {"Sound Off", 106, 128, 200, 143, false},  {"History Logging", 48, 167, 215, 182, false},
        {"Hexside Outlines", 48, 185, 215, 200, false}, {"Animations", 48, 203, 215, 218, false},
        {"Backdrop", 48, 221, 215, 236, false},    {"Music", 48, 239, 215, 254, false},
    };
    for (const auto& l : labels)
        if (!letter(c, letters, l.text, l.left, l.top, l.right, l.bottom, t, l.centred, error))
            return c;
    bevel(c, 59, 43, 169, 129, 2, paint(t.shadow), paint(t.light));
    groove(c, t, 14, 154, 216, 156);
    groove(c, t, 14, 256, 216, 258);
    return c;
}

const char* const kSettingsBackgrounds[3] = {"almmwind", "gemmwind", "rummwind"};
const char* const kSettingsGauges[3] = {"al-mmgge", "ge-mmgge", "ru-mmgge"};
const char* const kToggleOn[3] = {"alchonup", "gechonup", "ruchonup"};
const char* const kToggleOff[3] = {"alchofup", "gechofup", "ruchofup"};

// ---------------------------------------------------------------------------

// Adds each picture once: a name drawn before (in any spelling of its case or
// extension) is skipped.
class ControlPack {
public:
    explicit ControlPack(ArtPack& pack) : mPack(pack) {}

    bool Has(const char* name) const { return mDone.count(PictureLookupName(name).GetText()) != 0; }
    bool Add(const char* name, const ArtCanvas& picture)
    {
        if (!mDone.insert(PictureLookupName(name).GetText()).second)
            return true;
        return mPack.Add(name, picture, false);
    }
    bool Fail(const std::string& why) { return mPack.Fail(why); }

private:
    ArtPack& mPack;
    std::set<std::string> mDone;
};

bool sameOnEverySide(const char* const names[3])
{
    return names[0] && names[1] && names[2] && std::string(names[0]) == names[1] && std::string(names[1]) == names[2];
}

bool addButtons(ControlPack& pack, const Lettering& letters)
{
    std::string error;
    for (const ButtonSet& b : kButtons) {
        const Tone& neutral = kTones[kNeutralTone];
        for (int32_t side = 0; side < 3; ++side) {
            const struct {
                const char* name;
                ButtonLook look;
            } pictures[] = {{b.up[side], ButtonLook::Up},
                            {b.pressed[side], ButtonLook::Pressed},
                            {b.grey[side], ButtonLook::Grey}};
            for (const auto& p : pictures) {
                if (!p.name || pack.Has(p.name))
                    continue;
                const Tone& sideTone = sameOnEverySide(b.up) ? neutral : kTones[side];
                const Tone tone = b.light ? paleTone(sideTone) : sideTone;
                const ArtCanvas c = drawButton(letters, b.width, b.height, tone, p.look, b.face, b.redScreen, error);
                if (!error.empty())
                    return pack.Fail(std::string(p.name) + ": " + error);
                if (!pack.Add(p.name, c))
                    return false;
            }
        }
    }
    for (const PanelSet& p : kPanels)
        for (int32_t side = 0; side < 3; ++side)
            if (!pack.Has(p.names[side]) && !pack.Add(p.names[side], drawSlotPanel(kTones[side], p.panel)))
                return false;
    return true;
}

bool addRollUps(ControlPack& pack)
{
    for (int32_t row = 0; row < 4; ++row)
        for (int32_t side = 0; side < 3; ++side)
            if (!pack.Add(kRollUpNames[row][side], drawRollUp(kTones[side], row < 2, row % 2 == 0)))
                return false;
    return true;
}

bool addScrollBars(ControlPack& pack)
{
    for (int32_t i = 0; i < 22; ++i)
        for (int32_t side = 0; side < 3; ++side) {
            const ArtCanvas upright = drawScrollPart(kTones[side], i % 11);
            if (!pack.Add(kScrollNames[i][side], i < 11 ? turned(upright) : upright))
                return false;
        }
    return true;
}

// The history window, 475 x 303: the unit and turn counters at (52, 31)-(103, 42) and (327, 31)-(377, 43), the
// unit's picture well (18, 57)-(74, 106), the page buttons' plates at (88, 64) and (362, 64), the title (205, 57)-
// (347, 107) and the event text (12, 124)-(464, 269), the OK button along the foot.
const char* const kHistoryNames[3] = {"ahiswin", "ghiswin", "rhiswin"};
const Rgb kHistoryCounterGround = {239, 219, 127};

ArtCanvas drawHistoryBackground(const Tone& t, int32_t side)
{
    ArtCanvas c(475, 303);
    dialogPanel(c, t);
    c.FillRect(52, 31, 103, 42, paint(kHistoryCounterGround));
    bevel(c, 50, 29, 105, 44, 2, paint(t.shadow), paint(t.light));
    c.FillRect(327, 31, 377, 43, paint(kHistoryCounterGround));
    bevel(c, 325, 29, 379, 45, 2, paint(t.shadow), paint(t.light));
    c.Text(18, 33, "UNIT", paint(t.label));
    c.Text(290, 33, "TURN", paint(t.label));
    sunkBox(c, t, side, 18, 57, 74, 106);
    bevel(c, 86, 62, 108, 106, 2, paint(t.shadow), paint(t.light));
    bevel(c, 360, 62, 382, 106, 2, paint(t.shadow), paint(t.light));
    c.FillRect(205, 57, 347, 107, paint(kHistoryCounterGround));
    bevel(c, 203, 55, 349, 109, 2, paint(t.shadow), paint(t.light));
    sunkBox(c, t, side, 12, 124, 464, 269);
    return c;
}

bool addDialogs(ControlPack& pack)
{
    for (int32_t side = 0; side < 3; ++side)
        if (!pack.Add(kHistoryNames[side], drawHistoryBackground(kTones[side], side)))
            return false;
    for (int32_t side = 0; side < 3; ++side)
        if (!pack.Add(kAlertNames[side], drawAlertBackground(kTones[side], side)) ||
            !pack.Add(kTextInputNames[side], drawTextInputBackground(kTones[side], side)))
            return false;
    return pack.Add("alert1", drawKindPicture("!", {200, 150, 40})) &&
           pack.Add("alert2", drawKindPicture("?", {60, 110, 170})) &&
           pack.Add("alert3", drawKindPicture("I", {150, 60, 50}));
}

bool addSettingsWindows(ControlPack& pack, const Lettering& letters)
{
    std::string error;
    const ArtCanvas preferences = drawPreferencesBackground(letters, error);
    if (!error.empty())
        return pack.Fail("prefswin: " + error);
    if (!pack.Add("prefswin", preferences) || !pack.Add("chkbon", drawCheckBox(kTones[kNeutralTone], 12, true)) ||
        !pack.Add("chkboff", drawCheckBox(kTones[kNeutralTone], 12, false)))
        return false;
    for (int32_t side = 0; side < 3; ++side) {
        const ArtCanvas background = drawSettingsBackground(letters, kTones[side], error);
        if (!error.empty())
            return pack.Fail(std::string(kSettingsBackgrounds[side]) + ": " + error);
        if (!pack.Add(kSettingsBackgrounds[side], background) ||
            !pack.Add(kSettingsGauges[side], drawDial(kTones[side], 106, 82)) ||
            !pack.Add(kToggleOn[side], drawCheckBox(kTones[side], 11, true)) ||
            !pack.Add(kToggleOff[side], drawCheckBox(kTones[side], 11, false)))
            return false;
    }
    return true;
}

bool addWaitBoxes(ControlPack& pack, const Lettering& letters)
{
    for (int32_t side = 0; side < 3; ++side) {
        std::string error;
        const ArtCanvas c = drawWaitBox(letters, kTones[side], side, error);
        if (!error.empty())
            return pack.Fail(std::string(kWaitBoxNames[side]) + ": " + error);
        if (!pack.Add(kWaitBoxNames[side], c))
            return false;
    }
    return true;
}

} // namespace

bool addControlArt(ArtPack& pack)
{
    ControlPack controls(pack);
    Lettering letters;
    std::string error;
    if (!letters.Open(error))
        return controls.Fail("label font: " + error);
    return addButtons(controls, letters) && addRollUps(controls) && addScrollBars(controls) &&
           addWaitBoxes(controls, letters) && addDialogs(controls) && addSettingsWindows(controls, letters) &&
           controls.Add("Dial.bmp", drawDial(kTones[kNeutralTone]));
}
