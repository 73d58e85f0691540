/*
 * Draws the backgrounds, patches and small marks of the forces review and casualties windows and
 * adds them to the pack. Each background starts from frameOf in a side's ReviewLook, then gets its
 * headings and its wells at fixed pixel positions. Those positions have to agree with where the
 * windows write their text and counts, so a change here needs the same change there. The looks and
 * both name tables are indexed by the same side number.
 */
#include "tools/demo/ArtReview.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <string>

namespace {

struct ReviewLook {
    Rgb ground, panel, light, shadow, text;
};

const ReviewLook kReviewLooks[3] = {
    {{52, 66, 40}, {88, 96, 62}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}},
    {{86, 30, 16}, {126, 80, 50}, {210, 160, 100}, {44, 14, 8}, {191, 159, 59}},
    {{46, 54, 64}, {84, 92, 104}, {150, 160, 176}, {20, 24, 33}, {171, 187, 187}},
};

// ---- forces review ----
constexpr int32_t kReviewW = 640, kReviewH = 456;

ArtCanvas reviewBackground(const ReviewLook& l)
{
    ArtCanvas c = frameOf(kReviewW, kReviewH, l);
    const uint8_t text = paint(l.text);
    c.TextCentred(kReviewW / 2, 14, "FORCES REVIEW", text, 2);
    // The ten entries: flag and badge to the left, insignia to the right, the name below.
    for (int32_t i = 0; i < 10; ++i) {
        // Entries run left to right, then down. Entry 7 is in column 1, row 3, so left is 188 and
        // top 268, and its well spans (166, 266)-(313, 336), just clear of the detail panels at
        // 317.
        const int32_t left = 38 + 150 * (i % 2), top = 46 + 74 * (i / 2);
        well(c, l, left - 22, top - 2, left + 125, top + 68, l.panel);
    }
    // The two detail panels' frames (the patches fill them).
    well(c, l, 317, 55, 630, 287, kPaper);
    c.Text(320, 44, "UNIT", text);
    c.Text(480, 44, "TRANSPORT", text);
    // This box is 275 x 91, the size of "alfrcpa2", and has the same paper colour, so the patch
    // can blank it without a seam.
    well(c, l, 322, 315, 597, 406, kPaper);
    // Plates under the four buttons.
    well(c, l, 34, 419, 598, 450, l.panel);
    return c;
}

ArtCanvas entryBase(const ReviewLook& l, bool down)
{
    // Pressed, the face darkens and the bevel's two colours change places, so the base looks
    // pushed in.
    ArtCanvas c(67, 53, paint(down ? l.shadow : l.panel));
    bevel(c, 0, 0, 67, 53, paint(down ? l.shadow : l.light), paint(down ? l.light : l.shadow));
    c.FillRect(6, 6, 61, 47, paint(down ? Rgb{200, 186, 140} : kPaper));
    return c;
}

ArtCanvas transportMark(bool wheeled)
{
    ArtCanvas c(12, 8);
    const uint8_t body = paint({60, 60, 56}), wheel = paint({20, 20, 20});
    c.FillRect(0, 1, wheeled ? 8 : 12, 5, body);
    // The wheeled mark gets a cab lower than its 8-pixel body; the other keeps a full-length body,
    // and the dark block drawn below joins its two wheels into a track.
    if (wheeled) c.FillRect(8, 3, 12, 5, body);
    c.FillDisc(2, 6, 1, wheel);
    c.FillDisc(9, 6, 1, wheel);
    if (!wheeled) c.FillRect(4, 5, 8, 8, wheel);
    return c;
}

ArtCanvas battleMarker()
{
    ArtCanvas c(11, 8);
    // Painted from the outside in: the frame covers the rim of the red box, and the light centre
    // goes on last.
    c.FillRect(2, 1, 9, 7, paint({150, 30, 30}));
    c.FrameRect(2, 1, 9, 7, paint({20, 20, 20}));
    c.FillRect(4, 3, 7, 5, paint({250, 220, 120}));
    return c;
}

// ---- casualties ----
constexpr int32_t kCasualtyW = 448, kCasualtyH = 441;

// Row labels in the window's row order (the class of each row is the window's business).
const char* const kRowNames[18] = {"INFANTRY",  "TANK",     "RECON",     "ARTILLERY", "ANTITANK",   "FLAK",
                                   "AIR DEF",   "FORT",     "FIGHTER",   "TAC BOMB",  "LVL BOMB",   "U-BOAT",
                                   "DESTROYER", "BATTLESHP", "TRUCK",    "AIR TRANS", "SEA TRANS",  "CARRIER"};

ArtCanvas casualtyBackground(const ReviewLook& l)
{
    ArtCanvas c = frameOf(kCasualtyW, kCasualtyH, l);
    const uint8_t text = paint(l.text);
    c.TextCentred(kCasualtyW / 2, 22, "CASUALTIES", text, 2);
    well(c, l, 98, 58, 342, 78, kPaper);   // under the title
    for (int32_t group = 0; group < 2; ++group) {
        // The first count columns are at 130 and 338, the second ones 55 pixels further right.
        // AXIS and ALLIED are centred on their wells, and LOST midway between them.
        const int32_t x0 = 130 + 208 * group;   // first count column
        // Headings over the two count columns: side 0's losses, then side 1's.
        c.TextCentred(x0 + 15, 104, "AXIS", text);
        c.TextCentred(x0 + 70, 104, "ALLIED", text);
        c.TextCentred(x0 + 42, 94, "LOST", text);
        for (int32_t r = 0; r < 9; ++r) {
            const int32_t y = 132 + 30 * r;
            // Group 1, row 4 takes name 13, "BATTLESHP", at y 252. Names are right-aligned, ending
            // 6 pixels before the count column whatever their length.
            const std::string name = kRowNames[9 * group + r];
            c.Text(x0 - 6 - ArtCanvas::TextWidth(name), y + 4, name, text);
            well(c, l, x0 - 2, y - 1, x0 + 32, y + 15, kPaper);
            well(c, l, x0 + 53, y - 1, x0 + 87, y + 15, kPaper);
        }
    }
    // Plates under the two buttons.
    well(c, l, 113, 393, 332, 424, l.panel);
    return c;
}

const char* const kReviewNames[3] = {"alreview", "gereview", "rureview"};
const char* const kCasualtyNames[3] = {"acaswin", "gcaswin", "rcaswin"};

}  // namespace

bool addReviewArt(ArtPack& pack)
{
    for (int32_t side = 0; side < 3; ++side)
        if (!pack.Add(kReviewNames[side], reviewBackground(kReviewLooks[side]), false) ||
            !pack.Add(kCasualtyNames[side], casualtyBackground(kReviewLooks[side]), false))
            return false;
    // These pictures are added once for all sides, the entry bases in the look of side 0. The
    // three marks are transparent, so index 0 around them is skipped.
    return pack.Add("alfrcpa1", ArtCanvas(294, 232, paint(kPaper)), false) &&
           pack.Add("alfrcpa2", ArtCanvas(275, 91, paint(kPaper)), false) &&
           pack.Add("bigbutup", entryBase(kReviewLooks[0], false), false) &&
           pack.Add("bigbutdn", entryBase(kReviewLooks[0], true), false) &&
           pack.Add("revtruck", transportMark(true), true) && pack.Add("revhalf", transportMark(false), true) &&
           pack.Add("a-mapru", battleMarker(), true);
}
