// Unit pictures: a side view of the row's kind of equipment, facing right, in
// its home nation's colour, sized a little by its values so that rows of one
// kind are told apart.
#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPalette.h"

#include <algorithm>

namespace {

// Turns one catalogue row into a finished picture: drawUnitPicture hands the row to draw, which
// makes a canvas, mixes a Tones from the home nation, paints the shape chosen by the row's kind
// and outlines it last. The helpers between them each paint one part (tracks, wheels, a soldier, a
// gun, a hull) at coordinates the caller gives, while aeroplane paints a whole machine at a fixed
// centre. Tones holds colours already looked up through artColor, so the helpers pass them
// straight to the canvas. Later shapes cover earlier ones, so the order of the calls is part of
// each drawing.
struct Tones {
    uint8_t body, dark, light, metal, tyre;
};

Tones tonesOf(Group home, bool naval)
{
    // The rows follow the numbering of Group, so a change of order there needs the same change
    // here. If kGroupCount grew without a new row, the language would fill the extra one with
    // zeros, which is black.
    static const uint8_t kHome[kGroupCount][3] = {
        {140, 128, 104}, {150, 128, 86},  {196, 174, 112}, {118, 128, 88},  {112, 118, 124},
        {132, 126, 92},  {112, 134, 160}, {92, 122, 70},   {108, 116, 66},  {128, 120, 88},
        {138, 140, 98},  {150, 140, 90},  {118, 130, 98},  {160, 150, 112}, {176, 180, 176},
    };
    // A home at or past kGroupCount takes row 0 instead of reading beyond the table.
    const uint8_t* rgb = kHome[home < kGroupCount ? home : 0];
    int32_t r = rgb[0], g = rgb[1], b = rgb[2];
    if (naval) {   // navy grey with a trace of the home colour
        // One quarter home colour to three quarters grey: row 0's red of 140 becomes (140 + 390) /
        // 4 = 132.
        r = (r + 3 * 130) / 4;
        g = (g + 3 * 136) / 4;
        b = (b + 3 * 146) / 4;
    }
    // Multiplies before dividing to keep precision (140 gives 84 at 3/5 and 168 at 6/5). The cap
    // comes before the narrowing, as a component of 214 or more would pass 255 at 6/5 and wrap
    // round to a dark value.
    auto scaled = [](int32_t v, int32_t num, int32_t den) { return uint8_t(std::min(255, v * num / den)); };
    // The values must stand in the order of the fields of Tones. The last two, metal and tyre, are
    // the same for every nation.
    return {artColor(uint8_t(r), uint8_t(g), uint8_t(b)), artColor(scaled(r, 3, 5), scaled(g, 3, 5), scaled(b, 3, 5)),
            artColor(scaled(r, 6, 5), scaled(g, 6, 5), scaled(b, 6, 5)), artColor(70, 70, 74), artColor(40, 40, 40)};
}

void tracks(ArtCanvas& c, const Tones& t, int32_t x0, int32_t x1, int32_t y)
{
    c.FillRect(x0 + 2, y, x1 - 2, y + 7, t.tyre);
    c.FillDisc(x0 + 3, y + 3, 3, t.tyre);
    c.FillDisc(x1 - 4, y + 3, 3, t.tyre);
    // Road wheels every 5 pixels, none past the centre of the rear or front disc: a track from 12
    // to 34 gets them at 15, 20, 25 and 30. They go over the dark band, which would otherwise hide
    // them.
    for (int32_t x = x0 + 3; x <= x1 - 4; x += 5)
        c.FillDisc(x, y + 3, 2, t.metal);
}

void wheels(ArtCanvas& c, const Tones& t, std::initializer_list<int32_t> xs, int32_t y, int32_t r)
{
    for (int32_t x : xs) {
        c.FillDisc(x, y, r, t.tyre);
        c.Plot(x, y, t.metal);
    }
}

// (x, y) is the top left of the face, not of the figure: the helmet rises above y and the legs
// reach down to about y + 14.
void soldier(ArtCanvas& c, const Tones& t, int32_t x, int32_t y)
{
    static const uint8_t face = artColor(224, 180, 140);
    // Painted before the face, which then covers the helmet's lower part and leaves a brim above
    // it.
    c.FillDisc(x + 1, y - 1, 2, t.dark);            // helmet
    c.FillRect(x, y, x + 3, y + 2, face);
    c.FillRect(x - 1, y + 2, x + 4, y + 9, t.body);  // body
    c.FillRect(x - 1, y + 9, x + 1, y + 14, t.dark);  // legs
    c.FillRect(x + 2, y + 9, x + 4, y + 14, t.dark);
    c.Line(x + 3, y + 7, x + 9, y + 2, artIndex::kInk);      // rifle
}

// (x, y) is the breech. The canvas counts y downwards, so a positive rise lifts the muzzle; a
// negative length points the gun to the left.
void gun(ArtCanvas& c, const Tones& t, int32_t x, int32_t y, int32_t length, int32_t rise, int32_t width)
{
    c.ThickLine(x, y, x + length, y - rise, width, t.metal);
}

void aeroplane(ArtCanvas& c, const Tones& t, int32_t span, int32_t engines, bool bombs)
{
    const int32_t cx = 30, cy = 18;
    // The span is the length from tail to nose. Halving drops the odd pixel, so spans of 30 and 31
    // give the same aeroplane and only every second step of size shows.
    const int32_t half = span / 2;
    c.FillEllipse(cx, cy, half, 3, t.body);                                            // fuselage
    c.FillPolygon({{cx - half, cy - 1}, {cx - half - 2, cy - 9}, {cx - half + 5, cy - 2}}, t.body);   // fin
    c.FillRect(cx - half, cy, cx - half + 7, cy + 2, t.dark);                          // tail plane
    c.FillPolygon({{cx - 4, cy + 1}, {cx + 6, cy + 1}, {cx + 2, cy + 6}, {cx - 8, cy + 6}}, t.dark);   // wing
    c.FillRect(cx + half - 5, cy - 3, cx + half - 1, cy - 1, t.light);                 // canopy
    c.Line(cx + half + 1, cy - 4, cx + half + 1, cy + 4, t.metal);                     // propeller
    // The first engine is the propeller at the nose, so the count starts at 1: one engine adds
    // nothing here, three add nacelles at x = 32 and 36.
    for (int32_t e = 1; e < engines; ++e)
        c.FillEllipse(cx - 2 + e * 4, cy + 5, 3, 2, t.metal);
    if (bombs) {
        c.FillEllipse(cx, cy + 8, 4, 1, artIndex::kInk);
        c.FillEllipse(cx + 7, cy + 8, 4, 1, artIndex::kInk);
    }
}

// The deck is the height at the stern, on the left; the bow stands 2 pixels higher. The water line
// lies at deck + draught, so a deck of 24 with a draught of 6 floats at row 30.
void hullOnWater(ArtCanvas& c, const Tones& t, int32_t x0, int32_t x1, int32_t deck, int32_t draught)
{
    static const uint8_t sea = artColor(60, 110, 180);
    c.FillPolygon({{x0, deck}, {x1, deck - 2}, {x1 - 5, deck + draught}, {x0 + 3, deck + draught}}, t.body);
    c.FillRect(x0 - 2, deck + draught, x1 + 2, deck + draught + 1, sea);
}

ArtCanvas draw(const CatalogEntry& row)
{
    ArtCanvas c(kArtUnitWidth, kArtUnitHeight);
    const EquipmentRecord& r = row.record;
    // Relies on the warship kinds standing together in Kind from Submarine to Carrier; a kind
    // inserted between them would turn grey too. SeaTransport is tested by itself for its colours.
    const bool naval = row.kind >= Kind::Submarine && row.kind <= Kind::Carrier;
    const Tones t = tonesOf(row.home, naval || row.kind == Kind::SeaTransport);
    const int32_t hard = r.hardAttack, soft = r.softAttack, defence = r.groundDefense;
    // From 8 pixels at no hard attack to 20 at 24 or more; a hard attack of 11 gives 8 + 5 = 13.
    const int32_t barrel = 8 + std::min(hard, 24) / 2;
    const int32_t size = std::min<int32_t>(defence, 20) / 5;   // 0-4

    // There is no default, so a kind without a case would reach the outline with nothing painted.
    switch (row.kind) {
    case Kind::Infantry:
    case Kind::Paratroops:
    case Kind::Cavalry:
    case Kind::MotorInfantry:
        if (r.shape == 0) {
            // Row 0, "none": an empty plate.
            c.FrameRect(20, 12, 40, 28, t.dark);
            break;
        }
        if (row.kind == Kind::Cavalry) {
            const uint8_t horse = artColor(110, 70, 40);
            c.FillEllipse(28, 24, 10, 5, horse);
            c.FillPolygon({{36, 22}, {44, 14}, {47, 17}, {40, 25}}, horse);
            for (int32_t x : {20, 24, 32, 36})
                c.FillRect(x, 27, x + 2, 36, horse);
            // The rider comes after the horse so that his legs lie over its flank.
            soldier(c, t, 26, 8);
        } else if (row.kind == Kind::MotorInfantry) {
            c.FillRect(12, 18, 46, 27, t.body);
            c.FillPolygon({{46, 18}, {52, 22}, {52, 27}, {46, 27}}, t.body);
            tracks(c, t, 12, 34, 27);
            wheels(c, t, {46}, 31, 4);
            soldier(c, t, 18, 8);
            soldier(c, t, 28, 8);
        } else {
            soldier(c, t, 16, 18);
            soldier(c, t, 27, 16);
            soldier(c, t, 38, 18);
            if (row.kind == Kind::Paratroops) {
                const uint8_t silk = artColor(236, 236, 220);
                c.FillEllipse(30, 8, 12, 5, silk);
                // Wipes the lower half of the silk ellipse to leave a dome. It must come before
                // the two cords, which start at row 8 inside the wiped area.
                c.FillRect(17, 8, 44, 14, kArtClear);
                c.Line(19, 8, 27, 15, t.dark);
                c.Line(41, 8, 33, 15, t.dark);
            }
        }
        break;
    case Kind::Tank:
    case Kind::ReconTracked:
    case Kind::AntiTankSP:
    case Kind::ArtillerySP:
    case Kind::FlakSP: {
        const int32_t len = row.kind == Kind::ReconTracked ? 30 : 34 + size;
        // Both ends move out from x = 28 by half the length, so a size of 1 looks like 0: 35 / 2
        // and 34 / 2 are both 17.
        const int32_t x0 = 28 - len / 2, x1 = 28 + len / 2;
        tracks(c, t, x0, x1, 27);
        c.FillPolygon({{x0, 27}, {x0 + 3, 20}, {x1 - 2, 20}, {x1 + 2, 27}}, t.body);
        if (row.kind == Kind::AntiTankSP) {
            c.FillPolygon({{x0 + 4, 20}, {x0 + 8, 12}, {x1 - 6, 12}, {x1, 20}}, t.body);
            gun(c, t, x1 - 4, 15, barrel, 0, 2);
        } else if (row.kind == Kind::ArtillerySP) {
            c.FillRect(x0 + 6, 12, x1 - 8, 20, t.body);
            // A rise of half the length gives the howitzer a moderate angle; the flak gun below
            // rises as far as it reaches, 45 degrees, whatever its hard attack.
            gun(c, t, x1 - 10, 14, barrel, barrel / 2, 2);
        } else if (row.kind == Kind::FlakSP) {
            c.FillRect(x0 + 8, 16, x1 - 10, 20, t.dark);
            gun(c, t, x0 + 16, 16, 14, 14, 2);
        } else {
            c.FillEllipse(26, 16, 7 + size, 4, t.body);
            c.FillRect(22, 13, 26, 15, t.light);
            // The breech moves right with size as the turret widens, staying one pixel inside its
            // edge at 33 + size.
            gun(c, t, 32 + size, 15, row.kind == Kind::ReconTracked ? 8 : barrel, 0, hard > 12 ? 2 : 1);
        }
        c.Line(x0 + 3, 20, x1 - 2, 20, t.light);
        break;
    }
    case Kind::ReconWheeled:
        c.FillPolygon({{12, 28}, {16, 19}, {44, 19}, {50, 28}}, t.body);
        c.FillRect(24, 14, 36, 19, t.body);
        gun(c, t, 36, 16, 8, 0, 1);
        wheels(c, t, {18, 27, 36, 44}, 30, 4);
        break;
    case Kind::AntiTankTowed:
    case Kind::ArtilleryTowed:
    case Kind::ArtilleryHeavy:
    case Kind::FlakTowed:
    case Kind::AirDefense: {
        const bool flak = row.kind == Kind::FlakTowed || row.kind == Kind::AirDefense;
        const bool heavy = row.kind == Kind::ArtilleryHeavy || row.kind == Kind::AirDefense;
        // AirDefense counts as both flak and heavy: it takes the flak rise of 16 but the thicker
        // barrel and larger wheel. Of the others, an anti-tank gun lies almost level at 1, field
        // artillery rises 8 and heavy artillery 12.
        const int32_t rise = flak ? 16 : (row.kind == Kind::AntiTankTowed ? 1 : 8 + (heavy ? 4 : 0));
        c.ThickLine(12, 32, 28, 24, 2, t.dark);   // trail
        c.FillRect(24, 20, 34, 27, t.body);       // shield and cradle
        if (flak)
            c.FillRect(16, 30, 44, 33, t.dark);   // platform
        gun(c, t, 30, 22, flak ? 16 + size : barrel + (heavy ? 4 : 0), rise, heavy ? 3 : 2);
        wheels(c, t, {29}, 30, heavy ? 6 : 5);
        break;
    }
    case Kind::Rocket:
        c.ThickLine(12, 32, 26, 26, 2, t.dark);
        c.FillPolygon({{22, 26}, {42, 12}, {46, 16}, {28, 30}}, t.body);
        for (int32_t i = 0; i < 3; ++i)
            c.Line(24 + i * 2, 25 - i, 44 + i, 11 + i * 2, t.dark);
        wheels(c, t, {28}, 31, 5);
        break;
    case Kind::Fort: {
        const uint8_t concrete = artColor(160, 156, 146), shade = artColor(110, 106, 98);
        c.FillPolygon({{10, 34}, {16, 16}, {44, 16}, {50, 34}}, concrete);
        c.FillPolygon({{40, 16}, {44, 16}, {50, 34}, {46, 34}}, shade);
        c.FillRect(20, 22, 40, 25, artIndex::kInk);   // embrasure
        // Starts inside the embrasure, which ends at x = 40; even the shortest length of 6 reaches
        // 42 and shows outside the wall.
        gun(c, t, 36, 23, 6 + soft / 4, 0, 1);
        break;
    }
    case Kind::Fighter:
        aeroplane(c, t, 30 + size, 1, false);
        break;
    case Kind::TacBomber:
        aeroplane(c, t, 34 + size, 1, true);
        break;
    case Kind::LevelBomber:
        aeroplane(c, t, 42 + size, 3, true);
        break;
    case Kind::AirTransport:
        aeroplane(c, t, 44, 2, false);
        for (int32_t x = 22; x < 38; x += 4)
            c.FillRect(x, 16, x + 2, 18, t.light);
        break;
    // From here to the end of the switch the cases use only the kind and the home nation, so two
    // destroyers of one nation look the same.
    case Kind::Submarine:
        hullOnWater(c, t, 6, 54, 27, 3);
        c.FillRect(26, 20, 34, 27, t.body);
        c.Line(30, 14, 30, 20, t.metal);
        break;
    case Kind::Destroyer:
        hullOnWater(c, t, 6, 54, 24, 6);
        c.FillRect(30, 17, 40, 24, t.light);
        c.FillRect(22, 15, 26, 24, t.dark);   // funnel
        gun(c, t, 44, 22, 6, 0, 1);
        // The negative length turns the stern gun to face aft.
        gun(c, t, 12, 22, -5, 0, 1);
        break;
    case Kind::CapitalShip:
        hullOnWater(c, t, 3, 57, 23, 8);
        c.FillRect(24, 14, 36, 23, t.light);
        c.FillRect(28, 8, 32, 14, t.dark);
        c.FillRect(40, 19, 46, 23, t.dark);
        c.FillRect(12, 19, 18, 23, t.dark);
        gun(c, t, 45, 20, 7, 0, 2);
        gun(c, t, 13, 20, -7, 0, 2);
        break;
    case Kind::Carrier:
        hullOnWater(c, t, 3, 57, 24, 8);
        // Painted over the hull, whose bow rises to row 22, so that the deck runs level from end
        // to end.
        c.FillRect(2, 20, 58, 24, t.dark);    // flight deck
        c.FillRect(40, 13, 46, 20, t.light);  // island
        break;
    case Kind::Truck:
        c.FillRect(12, 16, 38, 28, t.body);
        c.FillRect(38, 20, 48, 28, t.dark);
        c.FillRect(41, 21, 46, 24, t.light);
        wheels(c, t, {18, 30, 43}, 30, 4);
        break;
    case Kind::HalfTrack:
        c.FillRect(12, 19, 44, 27, t.body);
        c.FillPolygon({{44, 19}, {50, 23}, {50, 27}, {44, 27}}, t.body);
        tracks(c, t, 12, 34, 27);
        wheels(c, t, {45}, 31, 4);
        break;
    case Kind::SeaTransport:
        hullOnWater(c, t, 5, 55, 22, 9);
        c.FillRect(36, 14, 46, 22, t.light);
        c.FillRect(40, 9, 43, 14, t.dark);
        c.FillRect(12, 17, 30, 22, t.dark);   // cargo
        break;
    }
    // Comes after the switch because it needs the finished shape; anything painted later would
    // have no ink edge.
    c.Outline(artIndex::kInk);
    return c;
}

} // namespace

ArtCanvas drawUnitPicture(const CatalogEntry& row)
{
    return draw(row);
}
