#include "tools/demo/ArtScreens.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"
#include "tools/demo/MoviePalette.h"
#include "game/shell/ApplicationName.h"

#include <cstdio>

namespace {

Rgb mix(Rgb a, Rgb b, int32_t num, int32_t den)
{
    return {a.r + (b.r - a.r) * num / den, a.g + (b.g - a.g) * num / den, a.b + (b.b - a.b) * num / den};
}

// Vertical gradient over [top, bottom).
void gradient(ArtCanvas& c, int32_t top, int32_t bottom, Rgb from, Rgb to)
{
    for (int32_t y = top; y < bottom; ++y)
        c.FillRect(0, y, c.Width(), y + 1, paint(mix(from, to, y - top, bottom - top > 1 ? bottom - top - 1 : 1)));
}

void screenBevel(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, bool raised)
{
    const uint8_t light = artColor(230, 220, 190), dark = artColor(70, 60, 40);
    c.FillRect(left, top, right, top + 2, raised ? light : dark);
    c.FillRect(left, top, left + 2, bottom, raised ? light : dark);
    c.FillRect(left, bottom - 2, right, bottom, raised ? dark : light);
    c.FillRect(right - 2, top, right, bottom, raised ? dark : light);
}

void shadowText(ArtCanvas& c, int32_t x, int32_t y, const std::string& text, uint8_t colour, int32_t scale)
{
    c.TextCentred(x + scale / 2 + 1, y + scale / 2 + 1, text, artIndex::kInk, scale);
    c.TextCentred(x, y, text, colour, scale);
}

// A map of an imagined coast: sea, lowland, forest and high ground from smooth
// noise, a coastline, a graticule and a frame. `seed` picks the map.
void drawMap(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, uint32_t seed, bool parchment)
{
    const uint8_t sea = parchment ? artColor(150, 170, 170) : artColor(52, 96, 160);
    const uint8_t shallow = parchment ? artColor(176, 190, 180) : artColor(84, 130, 196);
    const uint8_t low = parchment ? artColor(214, 200, 160) : artColor(120, 160, 80);
    const uint8_t wood = parchment ? artColor(180, 176, 130) : artColor(70, 120, 60);
    const uint8_t high = parchment ? artColor(180, 150, 110) : artColor(150, 130, 90);
    const uint8_t coast = parchment ? artColor(90, 70, 50) : artColor(30, 40, 30);
    const uint8_t grid = parchment ? artColor(160, 140, 110) : artColor(100, 140, 190);
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            const int32_t h = (2 * artSmoothNoise(x, y, 96, seed) + artSmoothNoise(x, y, 24, seed + 7)) / 3;
            uint8_t p = h < 112 ? sea : h < 124 ? shallow : h < 160 ? low : h < 176 ? wood : high;
            if (h >= 124 && h < 128)
                p = coast;
            c.Plot(x, y, p);
        }
    for (int32_t x = left + 64; x < right; x += 64)
        for (int32_t y = top; y < bottom; y += 2)
            if (c.At(x, y) == sea || c.At(x, y) == shallow)
                c.Plot(x, y, grid);
    for (int32_t y = top + 64; y < bottom; y += 64)
        for (int32_t x = left; x < right; x += 2)
            if (c.At(x, y) == sea || c.At(x, y) == shallow)
                c.Plot(x, y, grid);
    // A few towns.
    const uint8_t town = artColor(150, 30, 30);
    for (int32_t i = 0; i < 14; ++i) {
        const int32_t x = left + 20 + artNoiseBelow(i, 1, seed, right - left - 40);
        const int32_t y = top + 20 + artNoiseBelow(i, 2, seed, bottom - top - 40);
        if (c.At(x, y) == low || c.At(x, y) == wood) {
            c.FillRect(x - 2, y - 2, x + 3, y + 3, town);
            c.FrameRect(x - 2, y - 2, x + 3, y + 3, artIndex::kInk);
        }
    }
    c.FrameRect(left, top, right, bottom, artIndex::kInk);
}

// A whole screen with a map and a dark band at the top for the caption.
ArtCanvas mapScreen(uint32_t seed, bool parchment)
{
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight, artColor(60, 50, 36));
    screenBevel(c, 0, 0, kArtScreenWidth, kArtScreenHeight, true);
    drawMap(c, 16, 16, kArtScreenWidth - 16, kArtScreenHeight - 16, seed, parchment);
    return c;
}

// The briefing screen: the map with a panel for the briefing's text. The screen fills the text's own frame
// (139, 105)-(509, 344) with the text's background colour; the panel is that colour too and reaches a margin
// beyond the frame, so the text keeps clear of the panel's edge, and a sunken bevel frames it.
ArtCanvas briefingScreen()
{
    ArtCanvas c = mapScreen(101, true);
    constexpr int32_t kTextLeft = 139, kTextTop = 105, kTextRight = 509, kTextBottom = 344;
    constexpr int32_t kMargin = 10;
    const int32_t left = kTextLeft - kMargin, top = kTextTop - kMargin;
    const int32_t right = kTextRight + kMargin, bottom = kTextBottom + kMargin;
    c.FillRect(left - 4, top - 4, right + 4, bottom + 4, artColor(60, 50, 36));
    screenBevel(c, left - 4, top - 4, right + 4, bottom + 4, true);
    c.FillRect(left, top, right, bottom, artColor(59, 0, 0));
    screenBevel(c, left - 2, top - 2, right + 2, bottom + 2, false);
    return c;
}

// The turn screen draws its six lines of 24-point bold in a column 300 pixels wide from the caption's point, which
// the screen lifts 36 pixels: the first line 28 pixels high, the others below it after a gap of 20.
constexpr int32_t kTurnLinesWidth = 300, kTurnCaptionRise = 36, kTurnLinesHeight = 20 + 6 * 28;

// A plate of smoked glass behind the turn screen's lines: the picture under it dimmed for light lines, or
// brightened for dark ones, so that every line reads on every sky, and a rim round it.
void linePlate(ArtCanvas& c, const ArtWeatherPicture& picture)
{
    constexpr int32_t kMargin = 14;
    const int32_t left = picture.captionX - kMargin, right = picture.captionX + kTurnLinesWidth + kMargin;
    const int32_t top = picture.captionY - kTurnCaptionRise - kMargin;
    const int32_t bottom = picture.captionY - kTurnCaptionRise + kTurnLinesHeight + kMargin;
    const bool lightLines = picture.ink[0] + picture.ink[1] + picture.ink[2] > 3 * 128;
    const Rgb toward = lightLines ? Rgb{12, 14, 20} : Rgb{250, 250, 252};
    for (int32_t y = top; y < bottom; ++y)
        for (int32_t x = left; x < right; ++x) {
            const zColor& was = artPaletteColors()[c.At(x, y)];
            c.Plot(x, y, paint(mix({was.GetRed(), was.GetGreen(), was.GetBlue()}, toward, 3, 5)));
        }
    const uint8_t rim = paint(mix(toward, {128, 128, 128}, 1, 3));
    c.FrameRect(left, top, right, bottom, rim);
}

ArtCanvas weatherScreen(const ArtWeatherPicture& picture)
{
    // sky 0 clear, 1 overcast, 2 rain, 3 snow; ground 0 dry, 1 mud, 2 snow.
    const int32_t sky = picture.sky, ground = picture.ground;
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight);
    const Rgb skies[4][2] = {{{70, 120, 200}, {170, 210, 240}},
                             {{100, 104, 112}, {170, 172, 176}},
                             {{70, 76, 86}, {130, 134, 140}},
                             {{150, 156, 166}, {214, 218, 224}}};
    const Rgb grounds[3][2] = {{{120, 160, 80}, {70, 110, 50}}, {{130, 100, 60}, {80, 60, 36}}, {{240, 244, 250}, {190, 200, 216}}};
    const int32_t horizon = 300;
    gradient(c, 0, horizon, skies[sky][0], skies[sky][1]);
    gradient(c, horizon, kArtScreenHeight, grounds[ground][0], grounds[ground][1]);
    // Low hills on the horizon and a line of trees.
    const uint8_t hills = paint(mix(grounds[ground][1], {60, 70, 80}, 1, 2));
    for (int32_t x = 0; x < kArtScreenWidth; ++x) {
        const int32_t h = 20 + (artSmoothNoise(x, 0, 80, 77) - 128) / 6;
        c.FillRect(x, horizon - h, x + 1, horizon, hills);
    }
    const uint8_t trees = ground == 2 ? artColor(90, 100, 90) : artColor(40, 70, 36);
    for (int32_t i = 0; i < 30; ++i) {
        const int32_t x = artNoiseBelow(i, 3, 5, kArtScreenWidth);
        c.FillEllipse(x, horizon - 6, 6, 9, trees);
    }
    if (sky == 0)
        c.FillDisc(540, 70, 28, artColor(255, 236, 150));
    if (sky == 1 || sky == 2)
        for (int32_t i = 0; i < 9; ++i)
            c.FillEllipse(artNoiseBelow(i, 4, 9, kArtScreenWidth), 30 + artNoiseBelow(i, 5, 9, 140), 70, 18,
                          artColor(sky == 1 ? 200 : 120, sky == 1 ? 200 : 122, sky == 1 ? 204 : 128));
    if (sky == 2) {
        const uint8_t rain = artColor(150, 170, 200);
        for (int32_t i = 0; i < 400; ++i) {
            // Drops over the whole sky and field, slanting left: they start up to 20 pixels right of the edge.
            const int32_t x = artNoiseBelow(i, 6, 11, kArtScreenWidth + 20), y = artNoiseBelow(i, 7, 11, 470);
            c.Line(x, y, x - 4, y + 10, rain);
        }
    }
    if (sky == 3) {
        const uint8_t flake = artColor(250, 250, 250);
        for (int32_t i = 0; i < 500; ++i)
            c.FillDisc(artNoiseBelow(i, 8, 13, kArtScreenWidth), artNoiseBelow(i, 9, 13, kArtScreenHeight), 1, flake);
    }
    // Puddles on mud.
    if (ground == 1)
        for (int32_t i = 0; i < 12; ++i)
            c.FillEllipse(artNoiseBelow(i, 10, 15, kArtScreenWidth), 330 + artNoiseBelow(i, 11, 15, 140), 30, 5,
                          artColor(110, 120, 130));
    linePlate(c, picture);
    return c;
}

ArtCanvas resultScreen(const std::string& title, Rgb top, Rgb bottom, uint8_t ink, int32_t stars)
{
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight);
    gradient(c, 0, kArtScreenHeight, top, bottom);
    screenBevel(c, 0, 0, kArtScreenWidth, kArtScreenHeight, true);
    const uint8_t gold = artColor(250, 200, 40);
    for (int32_t i = 0; i < stars; ++i) {
        const int32_t cx = 320 + (i - (stars - 1) / 2) * 70 - (stars % 2 ? 0 : 35), cy = 330;
        c.FillPolygon({{cx, cy - 26}, {cx + 8, cy - 8}, {cx + 26, cy - 8}, {cx + 12, cy + 4}, {cx + 18, cy + 24},
                       {cx, cy + 12}, {cx - 18, cy + 24}, {cx - 12, cy + 4}, {cx - 26, cy - 8}, {cx - 8, cy - 8}},
                      gold);
    }
    shadowText(c, 320, 200, title, ink, 6);
    return c;
}

ArtCanvas button(const std::string& label, bool pressed)
{
    ArtCanvas c(47, 21, pressed ? artColor(150, 130, 90) : artColor(190, 170, 120));
    screenBevel(c, 0, 0, 47, 21, !pressed);
    c.TextCentred(24 + (pressed ? 1 : 0), 7 + (pressed ? 1 : 0), label, artIndex::kInk);
    return c;
}

ArtCanvas movieFrame()
{
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight);
    gradient(c, 0, kArtScreenHeight, {70, 40, 30}, {30, 16, 12});
    screenBevel(c, 0, 0, kArtScreenWidth, kArtScreenHeight, true);
    // The screen the movies play on: their top-left corner is at (175, 123) and they are 288 x 216, with a dark
    // margin of 4 pixels around them.
    c.FillRect(163, 111, 475, 351, artColor(90, 80, 60));
    screenBevel(c, 163, 111, 475, 351, false);
    c.FillRect(171, 119, 467, 343, artIndex::kInk);
    shadowText(c, 320, 50, "NEWSREEL", artColor(240, 220, 160), 4);
    // Plates under the Repeat and Next buttons.
    for (int32_t x : {118, 479}) {
        c.FillRect(x - 4, 403, x + 51, 432, artColor(40, 24, 18));
        screenBevel(c, x - 4, 403, x + 51, 432, false);
    }
    return c;
}

ArtCanvas wallpaper()
{
    ArtCanvas c(64, 64, artColor(40, 44, 52));
    const uint8_t line = artColor(56, 62, 72);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 0; x < 64; ++x) {
            // A faint hex pattern that tiles at 64 x 64: hexes of the map's shape.
            const int32_t hx = x % 32, hy = y % 32;
            if (hy == 0 || (hx == 0 && hy < 16) || (hx == 16 && hy >= 16))
                c.Plot(x, y, line);
        }
    return c;
}

ArtCanvas hexMarker()
{
    ArtCanvas c(kArtHexWidth, kArtHexHeight);
    const uint8_t ring = artColor(255, 240, 80);
    // Within what the redraw that clears the marker repaints.
    for (int32_t y = 0; y < kArtHexHeight; ++y)
        for (int32_t x = 0; x < kArtHexWidth; ++x)
            if (artInsideRedrawnHex(x, y) && !(artInsideRedrawnHex(x - 3, y) && artInsideRedrawnHex(x + 3, y) &&
                                               artInsideRedrawnHex(x, y - 3) && artInsideRedrawnHex(x, y + 3)))
                c.Plot(x, y, ring);
    return c;
}

} // namespace

std::string artLoadingFrameName(int32_t frame)
{
    char name[16];
    std::snprintf(name, sizeof name, frame <= 9 ? " g0%d" : " g%d", int(frame));
    return name;
}

const std::vector<ArtWeatherPicture>& artWeatherPictures()
{
    // Light lines over the dark and coloured skies, dark ones over the snowfields.
    static const std::vector<ArtWeatherPicture> pictures = {
        {"cleardry", 0, 0, {255, 255, 255}, 170, 120}, {"clearmud", 0, 1, {255, 255, 255}, 170, 120},
        {"clearsno", 0, 2, {20, 20, 60}, 170, 120},    {"overcdry", 1, 0, {255, 255, 200}, 170, 120},
        {"overcmud", 1, 1, {255, 255, 200}, 170, 120}, {"oversno", 1, 2, {20, 20, 60}, 170, 120},
        {"raindry", 2, 0, {255, 255, 255}, 170, 120},  {"rainmud", 2, 1, {255, 255, 255}, 170, 120},
    };
    return pictures;
}

ArtCanvas drawSplash()
{
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight);
    gradient(c, 0, 330, {24, 30, 52}, {150, 90, 50});
    gradient(c, 330, kArtScreenHeight, {90, 80, 50}, {200, 184, 140});
    // Hills against the evening sky, a column of armour on the crest.
    const uint8_t ridge = artColor(30, 30, 34);
    for (int32_t x = 0; x < kArtScreenWidth; ++x) {
        const int32_t h = 40 + (artSmoothNoise(x, 0, 120, 3) - 128) / 4;
        c.FillRect(x, 330 - h, x + 1, 332, ridge);
    }
    CatalogEntry tank{};
    tank.kind = Kind::Tank;
    tank.home = G_GERMANY;
    tank.record.shape = 1;
    tank.record.hardAttack = 12;
    tank.record.groundDefense = 12;
    ArtCanvas silhouette = drawUnitPicture(tank);
    for (uint8_t p = 1; p != 0; ++p)
        silhouette.Replace(p, ridge);
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t x = 60 + i * 140;
        const int32_t crest = 330 - (40 + (artSmoothNoise(x + 60, 0, 120, 3) - 128) / 4);
        c.PasteScaled(silhouette, x, crest - 68, 2);
    }
    shadowText(c, 320, 90, "ORRINDEL", artColor(250, 200, 60), 10);
    shadowText(c, 320, 180, "OPERATIONS IN EUROPE 1939-1945", artColor(240, 230, 200), 2);
    return c;
}

ArtCanvas drawLoadingFrame(int32_t frame)
{
    ArtCanvas c(kArtScreenWidth, kArtScreenHeight);
    gradient(c, 0, kArtScreenHeight, {20, 24, 32}, {60, 56, 44});
    shadowText(c, 320, 150, "LOADING", artColor(230, 220, 190), 5);
    // The progress bar fills one step per frame; the hex beside it turns.
    const uint8_t frameColour = artColor(200, 190, 160), fill = artColor(220, 170, 40);
    c.FrameRect(170, 260, 470, 284, frameColour);
    c.FillRect(173, 263, 173 + 294 * frame / kArtLoadingFrames, 281, fill);
    ArtCanvas hex = drawTerrainTile(frame % kArtTerrainKinds, (frame / kArtTerrainKinds) % 3);
    c.Paste(hex, 290, 320);
    char text[16];
    std::snprintf(text, sizeof text, "%d%%", frame * 100 / kArtLoadingFrames);
    c.TextCentred(320, 292, text, frameColour);
    return c;
}

bool addTitleArt(ArtPack& pack)
{
    return pack.Add("splash", drawSplash(), false);
}

bool addLoadingArt(ArtPack& pack)
{
    for (int32_t frame = 1; frame <= kArtLoadingFrames; ++frame)
        if (!pack.Add(artLoadingFrameName(frame), drawLoadingFrame(frame), false))
            return false;
    return true;
}

bool addScreenArt(ArtPack& pack)
{
    if (!pack.Add("almap", briefingScreen(), false) || !pack.Add("bigmap", mapScreen(202, false), false))
        return false;
    for (int32_t n = 1; n <= kArtScenarioMaps; ++n) {
        char name[16];
        std::snprintf(name, sizeof name, "mp%02d", int(n));
        if (!pack.Add(name, mapScreen(uint32_t(1000 + n), n % 2 == 0), false))
            return false;
    }
    for (const ArtWeatherPicture& picture : artWeatherPictures())
        if (!pack.Add(picture.name, weatherScreen(picture), false))
            return false;
    const uint8_t light = artColor(250, 240, 210), red = artColor(230, 60, 40);
    if (!pack.Add("decisive", resultScreen("DECISIVE VICTORY", {40, 60, 110}, {20, 24, 50}, light, 3), false) ||
        !pack.Add("marginal", resultScreen("MARGINAL VICTORY", {60, 70, 90}, {30, 34, 44}, light, 1), false) ||
        !pack.Add("vanilla", resultScreen("SCENARIO ENDED", {70, 66, 56}, {36, 34, 30}, light, 0), false) ||
        !pack.Add("defeat", resultScreen("DEFEAT", {70, 30, 24}, {24, 10, 8}, red, 0), false))
        return false;
    // The newsreel's frame and its buttons take a palette of their own, which serves the movies played in it too:
    // their colours kept, the rest fitted to the movies.
    const ArtCanvas frame = movieFrame();
    const ArtCanvas buttons[4] = {button("REPEAT", false), button("REPEAT", true), button("NEXT", false),
                                  button("NEXT", true)};
    bool used[256] = {};
    for (const ArtCanvas* c : {&frame, &buttons[0], &buttons[1], &buttons[2], &buttons[3]})
        for (int32_t i = 0; i < c->Width() * c->Height(); ++i)
            used[c->Pixels()[i]] = true;
    std::vector<zColor> keep;
    for (int i = 10; i <= 245; ++i)
        if (used[i])
            keep.push_back(artPaletteColors()[i]);
    zColor newsreel[256];
    std::string why;
    if (!buildMoviePalette(keep, newsreel, why))
        return pack.Fail(why);
    return pack.AddWithPalette("flickwin", frame, false, kMoviePaletteId, newsreel) &&
           pack.AddWithPalette("repeatup", buttons[0], false, kMoviePaletteId, newsreel) &&
           pack.AddWithPalette("repeatdn", buttons[1], false, kMoviePaletteId, newsreel) &&
           pack.AddWithPalette("nextup", buttons[2], false, kMoviePaletteId, newsreel) &&
           pack.AddWithPalette("nextdn", buttons[3], false, kMoviePaletteId, newsreel) &&
           pack.Add("wallpaper", wallpaper(), false) && pack.Add("cupr", hexMarker(), true);
}

// ---------------------------------------------------------------------------
// The game selection window and the about window.

namespace {

constexpr int32_t kSelectionWidth = 640, kSelectionHeight = 456;
constexpr int32_t kCampaignPictureWidth = 370, kCampaignPictureHeight = 270;

// A recess filled with a colour, its rim two pixels outside the box.
void sunk(ArtCanvas& c, int32_t left, int32_t top, int32_t right, int32_t bottom, Rgb fill)
{
    c.FillRect(left, top, right, bottom, paint(fill));
    screenBevel(c, left - 2, top - 2, right + 2, bottom + 2, false);
}

// The window's background: a dark steel panel, the title and description wells in the colours the window fills
// them with, a plate behind the lists and a groove over the command buttons.
constexpr int32_t kDescriptionMargin = 4;

ArtCanvas selectionBackground()
{
    ArtCanvas c(kSelectionWidth, kSelectionHeight);
    gradient(c, 0, kSelectionHeight, {46, 60, 60}, {18, 26, 26});
    screenBevel(c, 0, 0, kSelectionWidth, kSelectionHeight, true);
    const uint8_t rivet = artColor(110, 120, 110);
    for (int32_t x = 12; x < kSelectionWidth; x += 616)
        for (int32_t y = 12; y < kSelectionHeight; y += 60)
            c.FillDisc(x, y, 2, rivet);
    sunk(c, 246, 33, 389, 45, {7, 11, 11});
    // The description's well reaches a few pixels past the text's frame, so that the text stands off its edges.
    sunk(c, 120 - kDescriptionMargin, 60 - kDescriptionMargin, 515 + kDescriptionMargin, 120 + 2, {23, 35, 35});
    // The plate the lists stand on.
    c.FillRect(8, 130, 632, 412, artColor(34, 46, 46));
    screenBevel(c, 6, 128, 634, 414, false);
    c.FillRect(12, 414, 628, 415, artColor(10, 14, 14));
    shadowText(c, 70, 36, "ORRINDEL", artColor(191, 183, 75), 2);
    return c;
}

// A campaign's picture: the theatre's map with the campaign's name across it.
ArtCanvas campaignPicture(uint32_t seed, const std::string& name, bool parchment)
{
    ArtCanvas c(kCampaignPictureWidth, kCampaignPictureHeight, artColor(60, 50, 36));
    screenBevel(c, 0, 0, kCampaignPictureWidth, kCampaignPictureHeight, true);
    drawMap(c, 6, 6, kCampaignPictureWidth - 6, kCampaignPictureHeight - 6, seed, parchment);
    c.FillRect(6, 208, kCampaignPictureWidth - 6, 250, artColor(20, 20, 18));
    shadowText(c, kCampaignPictureWidth / 2, 215, name, artColor(240, 220, 150), 4);
    return c;
}

// The frame around the campaign buttons: a double rim, open in the middle.
ArtCanvas campaignFrame()
{
    ArtCanvas c(212, 250);
    c.FrameRect(0, 0, 212, 250, artIndex::kInk);
    screenBevel(c, 1, 1, 211, 249, true);
    screenBevel(c, 5, 5, 207, 245, false);
    c.FillRect(7, 7, 205, 22, artColor(40, 30, 20));
    c.TextCentred(106, 11, "CAMPAIGNS", artColor(191, 183, 75));
    return c;
}

ArtCanvas scenarioCaption()
{
    ArtCanvas c(139, 15, artColor(20, 28, 28));
    c.FrameRect(0, 0, 139, 15, artColor(120, 110, 60));
    c.TextCentred(70, 4, "SELECT A SCENARIO", artColor(191, 183, 75));
    return c;
}

// The colours of the about window's pages and buttons by art side.
struct SideLook {
    Rgb top, bottom, rim, ink;
};
const SideLook kAboutLooks[3] = {
    {{90, 88, 52}, {40, 42, 24}, {182, 173, 108}, {232, 214, 162}},
    {{120, 78, 44}, {50, 30, 16}, {220, 170, 103}, {250, 232, 160}},
    {{84, 92, 110}, {30, 34, 46}, {150, 160, 176}, {228, 230, 232}},
};

constexpr int32_t kAboutWidth = 240, kAboutHeight = 180;

// One page: a title strip the window is dragged by, the page's lines, and a dark foot for the buttons and the
// page counter.
ArtCanvas aboutPage(const SideLook& look, const std::string& title, const std::vector<std::string>& lines)
{
    ArtCanvas c(kAboutWidth, kAboutHeight);
    gradient(c, 0, kAboutHeight, look.top, look.bottom);
    c.FrameRect(0, 0, kAboutWidth, kAboutHeight, artIndex::kInk);
    c.FillRect(1, 1, kAboutWidth - 1, 15, paint(mix(look.bottom, {0, 0, 0}, 1, 2)));
    c.TextCentred(kAboutWidth / 2, 4, title, paint(look.ink));
    int32_t y = 30;
    for (const std::string& line : lines) {
        c.TextCentred(kAboutWidth / 2, y, line, paint(look.ink));
        y += 14;
    }
    c.FillRect(1, kAboutHeight - 22, kAboutWidth - 1, kAboutHeight - 1, artColor(16, 14, 10));
    c.FillRect(1, kAboutHeight - 23, kAboutWidth - 1, kAboutHeight - 22, paint(look.rim));
    return c;
}

// The page buttons: an arrow (left or right), and the close button: a small cross.
ArtCanvas aboutArrow(const SideLook& look, bool right, bool pressed)
{
    ArtCanvas c(16, 14, paint(pressed ? look.bottom : look.top));
    screenBevel(c, 0, 0, 16, 14, !pressed);
    const int32_t d = pressed ? 1 : 0;
    for (int32_t i = 0; i < 5; ++i) {
        const int32_t x = right ? 5 + i + d : 10 - i + d;
        c.FillRect(x, 2 + i + d, x + 1, 12 - i + d, paint(look.ink));
    }
    return c;
}

ArtCanvas aboutClose(const SideLook& look, bool pressed)
{
    ArtCanvas c(11, 10, paint(pressed ? look.bottom : look.top));
    c.FrameRect(0, 0, 11, 10, artIndex::kInk);
    const int32_t d = pressed ? 1 : 0;
    c.Line(3 + d, 2 + d, 7 + d, 6 + d, paint(look.ink));
    c.Line(7 + d, 2 + d, 3 + d, 6 + d, paint(look.ink));
    return c;
}

} // namespace

bool addSelectionAndAboutArt(ArtPack& pack)
{
    if (!pack.Add("acampwin", selectionBackground(), false) || !pack.Add("scenselc", scenarioCaption(), false) ||
        !pack.Add("gcampfrm", campaignFrame(), true))
        return false;
    const struct {
        const char* name;
        const char* label;
        uint32_t seed;
        bool parchment;
    } campaigns[] = {{"g1939", "1939", 1939, true},
                     {"g1941E", "1941 EAST", 1941, false},
                     {"g1941W", "1941 WEST", 1942, true},
                     {"g1943E", "1943 EAST", 1943, false},
                     {"g1943W", "1943 WEST", 1944, true}};
    for (const auto& campaign : campaigns)
        if (!pack.Add(campaign.name, campaignPicture(campaign.seed, campaign.label, campaign.parchment), false))
            return false;

    // The about box's eight pages, in the middle side's look.
    const std::vector<std::vector<std::string>> boxPages = {
        {"ORRINDEL", "", "OPERATIONS IN EUROPE", "1939-1945"},
        {"THE GAME", "", "COMMAND THE ARMIES", "OF A WHOLE WAR", "ONE HEX AT A TIME"},
        {"DESIGN", "", "RULES AND SCENARIOS", "BY THE ORRINDEL TEAM"},
        {"PROGRAM", "", "WRITTEN FOR THIS", "EDITION"},
        {"ART", "", "MAPS, UNITS AND", "SCREENS DRAWN FOR", "THE DEMO"},
        {"SOUND", "", "EFFECTS AND MUSIC", "MADE FOR THE DEMO"},
        {"TESTING", "", "MANY CAMPAIGNS", "PLAYED TO THE END"},
        {"VERSION " + std::string(gVersionText), "", "THANK YOU FOR", "PLAYING"},
    };
    for (size_t i = 0; i < boxPages.size(); ++i) {
        const std::vector<std::string> lines(boxPages[i].begin() + 1, boxPages[i].end());
        if (!pack.Add("about" + std::to_string(i), aboutPage(kAboutLooks[1], boxPages[i][0], lines), false))
            return false;
    }

    // The paged window's six pages and the buttons, one set per art side.
    const char* const sidePrefix[3] = {"a", "g", "r"};
    const std::vector<std::vector<std::string>> guidePages = {
        {"ORDERS", "", "CLICK A UNIT TO", "SELECT IT, THEN A", "HEX TO MOVE"},
        {"COMBAT", "", "CLICK AN ENEMY IN", "RANGE TO ATTACK"},
        {"SUPPLY", "", "UNITS NEAR TOWNS", "REFIT AND REARM"},
        {"PRESTIGE", "", "WIN OBJECTIVES TO", "EARN NEW UNITS"},
        {"WEATHER", "", "RAIN AND SNOW", "SLOW THE ADVANCE"},
        {"VICTORY", "", "TAKE THE ENEMY'S", "OBJECTIVES IN TIME", "AND HOLD YOUR OWN"},
        // The victory page for a side that defends.
        {"VICTORY", "", "HOLD YOUR", "OBJECTIVES TO", "THE LAST TURN"},
    };
    const char* const guideNames[7] = {"page1", "page2w", "page3", "page4", "page5", "page6", "page6h"};
    for (int32_t side = 0; side < 3; ++side) {
        const SideLook& look = kAboutLooks[side];
        const std::string p = sidePrefix[side];
        for (size_t i = 0; i < guidePages.size(); ++i) {
            const std::vector<std::string> lines(guidePages[i].begin() + 1, guidePages[i].end());
            if (!pack.Add(p + guideNames[i], aboutPage(look, guidePages[i][0], lines), false))
                return false;
        }
        if (!pack.Add(p + "inrd", aboutArrow(look, true, true), false) ||
            !pack.Add(p + "inru", aboutArrow(look, true, false), false) ||
            !pack.Add(p + "inld", aboutArrow(look, false, true), false) ||
            !pack.Add(p + "inlu", aboutArrow(look, false, false), false) ||
            !pack.Add(p + "infodn", aboutClose(look, true), false) ||
            !pack.Add(p + "infoup", aboutClose(look, false), false))
            return false;
    }
    return true;
}
