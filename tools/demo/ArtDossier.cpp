/*
 * Draws the pictures of two windows, one for assigning generals and one for a general's dossier,
 * and adds them to an art pack under fixed names. Each routine takes a colour set, so one layout
 * serves both sides, and a flag picks the lit or pressed state. The adding stops at the first
 * picture the pack refuses.
 */
#include "tools/demo/ArtDossier.h"

#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

#include <string>

namespace {

struct DossierLook {
    Rgb ground, panel, light, shadow, text;
};

const DossierLook kAllied{{52, 66, 40}, {88, 96, 62}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}};
const DossierLook kAxis{{70, 70, 74}, {104, 102, 100}, {170, 166, 160}, {30, 30, 32}, {227, 199, 119}};
// Used for the assignment window, which holds both sides' slots and so takes neither side's
// colours.
const DossierLook kNeutral{{60, 50, 36}, {100, 86, 60}, {176, 156, 112}, {28, 22, 14}, {231, 203, 131}};

const Rgb kInk{40, 32, 24};

// ---- the assignment window ----
constexpr int32_t kAssignW = 434, kAssignH = 280;
// The background's plates are measured from this size, but the slots' origins, (25, 25) and (25,
// 130), are written out there and must be changed by hand.
constexpr int32_t kSlotW = 384, kSlotH = 95;

ArtCanvas assignmentBackground()
{
    const DossierLook& l = kNeutral;
    ArtCanvas c = frameOf(kAssignW, kAssignH, l);
    // The drag strip with the title.
    c.FillRect(2, 2, kAssignW - 2, 19, paint(l.panel));
    c.TextCentred(kAssignW / 2, 7, "GENERALS IN COMMAND", paint(l.text));
    // Plates a few pixels around the slots and the buttons.
    well(c, l, 21, 21, 25 + kSlotW + 4, 25 + kSlotH + 4, l.panel);
    // The second slot starts at y 130, so its plate spans 126 to 229; the first ends at 25 + 95 +
    // 4 = 124, leaving a narrow gap between them.
    well(c, l, 21, 126, 25 + kSlotW + 4, 130 + kSlotH + 4, l.panel);
    well(c, l, 21, 239, 25 + kSlotW + 4, 269, l.panel);
    return c;
}

// A slot: the side's emblem and name above, the paper the caption is written on below.
ArtCanvas slotPicture(const DossierLook& l, bool allied, bool lit)
{
    // Only this fill depends on lit, so swapping the two pictures moves neither the emblem nor the
    // text.
    ArtCanvas c(kSlotW, kSlotH, paint(lit ? l.panel : l.ground));
    bevel(c, 0, 0, kSlotW, kSlotH, paint(l.light), paint(l.shadow));
    const uint8_t text = paint(l.text);
    c.Text(64, 14, allied ? "ALLIED COMMAND" : "AXIS COMMAND", text, 2);
    // The emblem: a star for the Allies, a cross for the Axis.
    if (allied) {
        c.FillDisc(30, 24, 16, paint({230, 226, 210}));
        // Ten points alternate between the star's tips and its inner corners, starting at the top
        // tip.
        c.FillPolygon({{30, 10}, {34, 20}, {45, 20}, {36, 27}, {40, 38}, {30, 31}, {20, 38}, {24, 27}, {15, 20}, {26, 20}},
                      paint({40, 70, 40}));
    } else {
        c.FillRect(14, 8, 46, 40, paint({230, 226, 210}));
        // Both bars are 8 wide and 28 long and cross at (30, 24), the centre of the Allied disc.
        c.FillRect(26, 10, 34, 38, paint({20, 20, 20}));
        c.FillRect(16, 20, 44, 28, paint({20, 20, 20}));
    }
    well(c, l, 8, 56, kSlotW - 8, kSlotH - 8, kPaper);
    return c;
}

// ---- the dossier window ----
constexpr int32_t kDossierW = 470, kDossierH = 356;

ArtCanvas dossierBackground(const DossierLook& l, bool allied)
{
    ArtCanvas c = frameOf(kDossierW, kDossierH, l);
    c.FillRect(2, 2, kDossierW - 2, 17, paint(l.panel));
    c.TextCentred(kDossierW / 2, 6, allied ? "ALLIED GENERAL'S DOSSIER" : "AXIS GENERAL'S DOSSIER", paint(l.text));
    // The record's paper (labels and values are written on it in black).
    well(c, l, 12, 30, kDossierW - 8, 120, kPaper);
    c.Line(24, 66, kDossierW - 20, 66, paint({160, 140, 100}));
    // The log list's well and the scroll bar's place beside it.
    well(c, l, 22, 136, 400, 343, l.shadow);
    // 18 wide, with 8 pixels between it and the list's well, which ends at x 400.
    well(c, l, 408, 138, 426, 343, l.shadow);
    c.Text(24, 126, "SERVICE LOG", paint(l.text));
    return c;
}

// Pressing swaps the bevel's light and shadow, darkens the face and moves the cross one pixel
// right and down. The cross then takes the light text colour, as the dark ink would be lost on the
// shadow face.
ArtCanvas closeBox(const DossierLook& l, bool pressed)
{
    ArtCanvas c(14, 12, paint(pressed ? l.shadow : l.panel));
    bevel(c, 0, 0, 14, 12, paint(pressed ? l.shadow : l.light), paint(pressed ? l.light : l.shadow));
    const int32_t d = pressed ? 1 : 0;
    const uint8_t ink = paint(pressed ? l.text : kInk);
    c.Line(4 + d, 3 + d, 9 + d, 8 + d, ink);
    c.Line(9 + d, 3 + d, 4 + d, 8 + d, ink);
    return c;
}

}  // namespace

bool addDossierArt(ArtPack& pack)
{
    // The chain runs left to right, and a picture is drawn only when its turn comes. For the
    // slots, the ending 2 is the lit picture and 1 the unlit one.
    return pack.Add("doswin", assignmentBackground(), false) &&
           pack.Add("dosal2", slotPicture(kAllied, true, true), false) &&
           pack.Add("dosal1", slotPicture(kAllied, true, false), false) &&
           pack.Add("dosax2", slotPicture(kAxis, false, true), false) &&
           pack.Add("dosax1", slotPicture(kAxis, false, false), false) &&
           pack.Add("aldoswin", dossierBackground(kAllied, true), false) &&
           pack.Add("gedoswin", dossierBackground(kAxis, false), false) &&
           pack.Add("dosclu", closeBox(kAllied, false), false) && pack.Add("doscld", closeBox(kAllied, true), false) &&
           pack.Add("gedosclu", closeBox(kAxis, false), false) && pack.Add("gedoscld", closeBox(kAxis, true), false);
}
