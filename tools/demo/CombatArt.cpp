/*
 * Draws the demo's combat pictures and packs them into one file under four-character codes. The
 * writer picks one catalogue row for each animation shape, draws its base picture and the frames
 * of its clips, then adds the backdrops, plain and frozen, and the panel frame. A clip frame is
 * the equipment picture at double size with effects painted over it, sized by how far the clip has
 * run. The noise is seeded from shape, clip and frame, or from the backdrop's number, so the
 * effects differ from frame to frame without any state kept between calls. The pack reaches the
 * disk only after the last picture has been added.
 */
#include "tools/demo/CombatArt.h"

#include "game/model/CombatClips.h"
#include "tools/demo/ArtCanvas.h"
#include "tools/demo/ArtMap.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <map>
#include <set>

namespace {

constexpr int32_t kSide = kCombatPictureSide;
// The equipment picture is drawn twice its map size, its top-left corner here.
constexpr int32_t kUnitScale = 2;
constexpr int32_t kUnitLeft = 20;
constexpr int32_t kGroundTop = 76;   // surface units
constexpr int32_t kAirTop = 34;      // aircraft
constexpr int32_t kFrameSide = kSide + 2;

// Takes the bytes from the highest down, which undoes fourChars: 0x43423039 reads "CB09".
std::string codeText(uint32_t code)
{
    std::string s;
    for (int shift = 24; shift >= 0; shift -= 8)
        s += char((code >> shift) & 0xFF);
    return s;
}

// The first character lands in the highest byte. Each goes through uint8_t first, since a negative
// char would otherwise set the bits above its own byte.
uint32_t fourChars(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

// Builds a twelve-pointed outline from kx and ky, the cosine and sine of 30 degree steps times
// 100. Even points reach r and odd ones six tenths of it, each lengthened by 0 to 3 of noise so
// that the edge looks ragged. The smaller discs must come after the star, or it would cover them.
void burst(ArtCanvas& c, int32_t cx, int32_t cy, int32_t r, uint32_t seed)
{
    if (r <= 0)
        return;
    const uint8_t outer = artColor(200, 40, 20), mid = artColor(250, 140, 20), core = artColor(255, 240, 120);
    static const int32_t kx[12] = {100, 87, 50, 0, -50, -87, -100, -87, -50, 0, 50, 87};
    static const int32_t ky[12] = {0, 50, 87, 100, 87, 50, 0, -50, -87, -100, -87, -50};
    std::vector<ArtPoint> star;
    for (int32_t i = 0; i < 12; ++i) {
        const int32_t rr = (i % 2 ? r * 6 / 10 : r) + int32_t(artNoise(i, 3, seed) % 4);
        star.push_back({cx + kx[i] * rr / 100, cy + ky[i] * rr / 100});
    }
    c.FillPolygon(star, outer);
    c.FillDisc(cx, cy, r * 6 / 10, mid);
    c.FillDisc(cx, cy, r * 3 / 10, core);
}

// Scatters four overlapping discs, up to r to either side of the centre and about half of r above
// or below it. r must not be negative: the moduli 2r + 1 and r + 1 stay above zero only then.
void smoke(ArtCanvas& c, int32_t cx, int32_t cy, int32_t r, uint32_t seed)
{
    const uint8_t dark = artColor(70, 70, 70), light = artColor(140, 140, 136);
    for (int32_t i = 0; i < 4; ++i)
        c.FillDisc(cx - r + int32_t(artNoise(i, 1, seed) % uint32_t(2 * r + 1)),
                   cy - r / 2 + int32_t(artNoise(i, 2, seed) % uint32_t(r + 1)), r / 2 + 2, i % 2 ? dark : light);
}

// 0 at the first frame, 100 at the last.
int32_t progress(uint8_t frame, uint8_t frames) { return frames > 1 ? frame * 100 / (frames - 1) : 100; }

}  // namespace

// Pastes the equipment first and paints the clip's effect over it, so the order of the calls
// decides what hides what. p, the clip's progress in percent, drives most sizes and positions:
// with five frames it runs 0, 25, 50, 75, 100, and a single frame counts as 100. Aircraft sit
// higher than surface units, told apart by the move medium 1 that the catalogue gives to its air
// kinds.
ArtCanvas drawCombatPicture(const CatalogEntry& row, uint8_t clip, uint8_t frame, uint8_t frames)
{
    ArtCanvas c(kSide, kSide);
    const bool air = row.record.moveMedium == 1;
    const ArtCanvas unit = drawUnitPicture(row);
    const int32_t top = air ? kAirTop : kGroundTop;
    const int32_t width = unit.Width() * kUnitScale, height = unit.Height() * kUnitScale;
    const int32_t cx = kUnitLeft + width / 2, cy = top + height / 2;
    const uint32_t seed = uint32_t(row.record.animShape * 131 + clip * 17 + frame);
    const int32_t p = progress(frame, frames);

    // A destroyed unit is left out from half-way on, when the explosion has covered it. Of five
    // frames, 0 and 1 still show it and 2 to 4 show only fire and smoke. The test has to match the
    // p < 50 in the destroyed case below.
    if (clip != kClipDestroyed || p < 50)
        c.PasteScaled(unit, kUnitLeft, top, kUnitScale);
    switch (clip) {
    case kClipSuppressed:   // shells bursting round it, dust rising
        // The burst lands anywhere along the unit's width, near its lower edge, with a radius that
        // cycles through 10, 14 and 18.
        burst(c, kUnitLeft + int32_t(artNoise(frame, 5, seed) % uint32_t(width)), top + height - 6, 10 + frame % 3 * 4,
              seed);
        smoke(c, cx, top + height - 4, 8 + p / 10, seed);
        break;
    case kClipFiring: {     // the muzzle flash at the front, largest mid-way, then its smoke
        // The radius climbs from 6 at the start to 22 at p = 50 and falls back to 6 at the end.
        // Both halves give 22 at the middle, so the flash does not jump.
        const int32_t r = p <= 50 ? 6 + p / 3 : 6 + (100 - p) / 3;
        burst(c, kUnitLeft + width + 4, cy - 6, r, seed);
        if (p > 50)
            smoke(c, kUnitLeft + width - 4, cy - 12, 6 + (p - 50) / 8, seed);
        break;
    }
    case kClipSurrender: {  // a white flag going up
        const uint8_t pole = artColor(90, 70, 40), cloth = artColor(250, 250, 250);
        // The lower edge of the cloth rises from 10 to 40 above its starting height, and the pole
        // ends level with the cloth's top, 12 higher.
        const int32_t rise = 10 + p * 30 / 100;
        c.ThickLine(cx, top + 6, cx, top + 6 - rise - 12, 2, pole);
        c.FillRect(cx + 2, top + 6 - rise - 12, cx + 20, top + 6 - rise, cloth);
        c.FrameRect(cx + 2, top + 6 - rise - 12, cx + 20, top + 6 - rise, artIndex::kInk);
        break;
    }
    case kClipDestroyed:    // an explosion that swallows it, then fire and smoke
        if (p < 50)
            burst(c, cx, cy, 12 + p, seed);
        else {
            // The lowest bit of the frame number switches the smoke between radius 20 and 26 and
            // the fire between 14 and 20, which makes the blaze flicker. The shifted seed gives
            // the fire noise of its own.
            smoke(c, cx, cy - 10, 20 + (frame & 1) * 6, seed);
            burst(c, cx, cy + 10, 14 + (frame & 1) * 6, seed + 7);
        }
        break;
    case kClipBombs: {      // bombs falling out of it
        const uint8_t bomb = artColor(50, 50, 56);
        for (int32_t i = 0; i < 3; ++i) {
            // The three bombs start at the unit's lower edge and cover a half, three quarters and
            // the whole of the way down, so they spread out as they fall. The last reaches the
            // bottom of the picture at p = 100.
            const int32_t y = top + height + (p * (kSide - top - height) / 100) * (i + 2) / 4;
            c.FillEllipse(cx - 20 + i * 20, y, 3, 6, bomb);
        }
        break;
    }
    // Clips without a case of their own, the idle one and the base picture among them, show the
    // equipment alone.
    default:
        break;
    }
    return c;
}

// Paints from back to front: sky and ground row by row, then hills and speckle, then what belongs
// to a single backdrop.
ArtCanvas drawCombatBackdrop(int32_t number, bool frozen)
{
    // Sky and ground colours and the horizon of each backdrop: 9 open sea, 11 sky, 14 an airfield.
    struct Scene {
        uint8_t sky[3], ground[3];
        int32_t horizon;
    };
    static const Scene kScenes[kCombatBackdrops] = {
        {{120, 160, 210}, {70, 120, 50}, 96},   {{130, 170, 220}, {40, 90, 40}, 90},
        {{110, 150, 200}, {150, 130, 90}, 100}, {{120, 160, 210}, {120, 110, 90}, 84},
        {{140, 170, 210}, {60, 100, 60}, 98},   {{120, 160, 210}, {100, 120, 60}, 104},
        {{100, 140, 190}, {60, 80, 60}, 96},    {{130, 170, 220}, {90, 140, 60}, 104},
        {{120, 150, 200}, {200, 180, 130}, 108}, {{110, 150, 210}, {40, 80, 150}, 80},
        {{120, 160, 210}, {150, 150, 140}, 100}, {{90, 140, 220}, {150, 180, 230}, 160},
        {{120, 150, 190}, {80, 70, 50}, 92},    {{110, 140, 180}, {110, 110, 100}, 96},
        {{130, 170, 220}, {120, 140, 90}, 100}, {{120, 160, 210}, {90, 100, 80}, 88},
    };
    // A number outside the table falls back to backdrop 0 for its colours and horizon.
    const Scene& s = kScenes[number >= 0 && number < kCombatBackdrops ? number : 0];
    ArtCanvas c(kSide, kSide);
    for (int32_t y = 0; y < kSide; ++y) {
        const bool sky = y < s.horizon;
        const uint8_t* rgb = sky ? s.sky : s.ground;
        int32_t r = rgb[0], g = rgb[1], b = rgb[2];
        // One quarter of the ground colour is kept and three quarters are near-white: a red of 70
        // becomes (70 + 708) / 4 = 194. The sea, 9, does not take snow.
        if (frozen && !sky && number != 9) {   // snow over the ground
            r = (r + 3 * 236) / 4;
            g = (g + 3 * 240) / 4;
            b = (b + 3 * 244) / 4;
        }
        // Lighter towards the horizon, in bands.
        const int32_t band = sky ? (s.horizon - y) / 12 : (y - s.horizon) / 10;
        // Each channel gains 24 at the horizon and 3 less with every band away from it: with the
        // horizon at 96, the top row is in band 8 and keeps its own colour. The limits hold the
        // sum within 0 to 255, as the cast to uint8_t below would wrap it.
        r = r + 24 - band * 3 < 0 ? 0 : (r + 24 - band * 3 > 255 ? 255 : r + 24 - band * 3);
        g = g + 24 - band * 3 < 0 ? 0 : (g + 24 - band * 3 > 255 ? 255 : g + 24 - band * 3);
        b = b + 24 - band * 3 < 0 ? 0 : (b + 24 - band * 3 > 255 ? 255 : b + 24 - band * 3);
        c.FillRect(0, y, kSide, y + 1, artColor(uint8_t(r), uint8_t(g), uint8_t(b)));
    }
    // Backdrop 11 has its horizon at 160, the picture's full height, so it has no ground to
    // speckle; the sea gets waves instead of hills.
    if (number != 11 && number != 9) {
        // Distant hills on the horizon, then the ground's speckle.
        const uint8_t hills = artColor(uint8_t(s.sky[0] * 3 / 5), uint8_t(s.sky[1] * 3 / 5), uint8_t(s.sky[2] * 3 / 5));
        for (int32_t x = 0; x < kSide; ++x) {
            const int32_t rise = 4 + artSmoothNoise(x, number, 24, 77) / 24;
            c.FillRect(x, s.horizon - rise, x + 1, s.horizon, hills);
        }
        const uint8_t fleck = frozen ? artColor(200, 204, 210)
                                     : artColor(uint8_t(s.ground[0] * 3 / 4), uint8_t(s.ground[1] * 3 / 4),
                                                uint8_t(s.ground[2] * 3 / 4));
        // Flecks lengthen by one pixel for every 30 rows below the horizon, so the ground seems to
        // come nearer towards the bottom.
        for (int32_t y = s.horizon + 2; y < kSide; y += 3)
            for (int32_t x = 0; x < kSide; x += 2)
                if (artNoise(x, y, uint32_t(number)) < 40)
                    c.FillRect(x, y, x + 2 + (y - s.horizon) / 30, y + 1, fleck);
    }
    // Drawn after the speckle, which would otherwise show on the runway.
    if (number == 14)   // the runway
        c.FillRect(0, s.horizon + 20, kSide, s.horizon + 34, artColor(90, 90, 90));
    // y % 9 shifts each row of waves sideways, so that they do not line up in columns.
    if (number == 9)    // waves
        for (int32_t x = 4; x < kSide; x += 18)
            for (int32_t y = s.horizon + 8; y < kSide; y += 16)
                c.Line(x + y % 9, y, x + y % 9 + 8, y, artColor(150, 180, 230));
    return c;
}

// Returns at the first picture the pack refuses, before anything is written. The catalogue must
// outlive the call's map of shapes, which holds pointers into it.
bool writeDemoCombatArt(const std::string& folder, const std::vector<CatalogEntry>& catalog, std::string& error)
{
    ArtPack pack;
    // One catalogue row per animation shape draws its pictures.
    std::map<uint16_t, const CatalogEntry*> shapes;
    // emplace keeps the first row of a shape, so catalogue order decides which equipment stands
    // for it. The range test also protects the index shape - 1 into combatClipFrames below.
    for (const CatalogEntry& e : catalog)
        if (e.record.animShape >= 1 && e.record.animShape <= kClipShapes)
            shapes.emplace(e.record.animShape, &e);

    // A code that has been added already counts as success and is not packed again: the first
    // picture under it stays.
    std::set<uint32_t> added;
    auto add = [&](uint32_t code, const ArtCanvas& picture, bool transparent) {
        return !added.insert(code).second || pack.AddById(code, codeText(code), picture, transparent);
    };
    for (const auto& [shape, row] : shapes) {
        if (!add(clipBasePictureCode(shape), drawCombatPicture(*row, 0, 0, 1), true))
            return error = pack.Error(), false;
        // Every clip the rules can show (7 is shown as 6), every frame of its row.
        for (uint8_t clip : {kClipIdle, kClipSuppressed, kClipFiring, uint8_t(4), kClipSurrender, kClipDestroyed,
                             uint8_t(8), kClipBombs}) {
            // The number of frames is one more than the highest frame the row names: steps 0, 1,
            // 2, 1 need three pictures. Values from kFrameBase up are not counted as frames, and a
            // row with nothing else draws none.
            const uint8_t* steps = combatClipFrames[shape - 1][clipRow(clip)];
            uint8_t frames = 0;
            for (int s = 0; s < kClipSteps; ++s)
                if (steps[s] < kFrameBase && steps[s] + 1 > frames)
                    frames = uint8_t(steps[s] + 1);
            for (uint8_t frame = 0; frame < frames; ++frame)
                if (!add(clipFramePictureCode(shape, clip, frame), drawCombatPicture(*row, clip, frame, frames), true))
                    return error = pack.Error(), false;
        }
    }
    for (bool frozen : {false, true})
        for (int32_t n = 0; n < kCombatBackdrops; ++n) {
            // The number becomes two decimal digits, so 14 gives "CB14", or "BS14" when frozen.
            const uint32_t code =
                fourChars(frozen ? 'B' : 'C', frozen ? 'S' : 'B', char('0' + n / 10), char('0' + n % 10));
            if (!add(code, drawCombatBackdrop(n, frozen), false))
                return error = pack.Error(), false;
        }
    // Three nested outlines, each one pixel wide. The inside is never painted, and the picture is
    // added as transparent.
    ArtCanvas frame(kFrameSide, kFrameSide);
    frame.FrameRect(0, 0, kFrameSide, kFrameSide, artIndex::kInk);
    frame.FrameRect(1, 1, kFrameSide - 1, kFrameSide - 1, artColor(200, 190, 150));
    frame.FrameRect(2, 2, kFrameSide - 2, kFrameSide - 2, artColor(120, 110, 80));
    // The || keeps Write from running when the frame could not be added.
    if (!add(fourChars('r', 'e', 'Z', 'r'), frame, true) || !pack.Write(folder + "/CombatA.dat"))
        return error = folder + "/CombatA.dat: " + pack.Error(), false;
    return true;
}
