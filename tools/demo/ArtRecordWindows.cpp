/*
 * Draws the backgrounds of the service record and comment windows for three art sides and adds
 * them to the pack, with one parchment patch for all sides. Both backgrounds start from panel, a
 * bevelled plate in the side's colours, and set a sheet or text field into it. The side number
 * indexes the looks, the field grounds and the picture names alike, so these tables must keep the
 * same order.
 */
#include "tools/demo/ArtRecordWindows.h"

#include <cstdint>

#include "tools/demo/ArtCanvas.h"
#include "tools/demo/ArtDrawing.h"
#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

namespace {

struct RecordLook {
    uint8_t face[3], light[3], shadow[3], edge[3];
};
const RecordLook kRecordLooks[3] = {
    {{112, 108, 63}, {182, 173, 108}, {60, 60, 30}, {30, 32, 18}},
    {{162, 112, 70}, {220, 170, 103}, {104, 54, 38}, {48, 26, 14}},
    {{93, 93, 93}, {150, 160, 176}, {39, 44, 62}, {17, 20, 33}},
};
// The comment field's ground by art side (the window's own light colours).
const uint8_t kFieldGround[3][3] = {{191, 131, 47}, {247, 231, 135}, {191, 203, 203}};
// Fills both the sheet and "syspatch"; if the two differed, the patch would show on the sheet.
const uint8_t kParchment[3] = {226, 212, 170};

ArtCanvas panel(const RecordLook& look, int32_t w, int32_t h)
{
    ArtCanvas c(w, h, artColor(look.face));
    // The edge takes one pixel and the bevel two more, so the drag strip starts at 3.
    c.FrameRect(0, 0, w, h, artColor(look.edge));
    bevel(c, 1, 1, w - 1, h - 1, 2, artColor(look.light), artColor(look.shadow));
    return c;
}

ArtCanvas serviceRecordBackground(const RecordLook& look)
{
    ArtCanvas c = panel(look, 340, 430);
    // The drag strip with the window's name.
    c.FillRect(3, 3, 337, 20, artColor(look.shadow));
    c.TextCentred(170, 8, "SERVICE RECORD", artColor(look.light));
    // The sheet.
    c.FillRect(30, 50, 332, 358, artColor(kParchment));
    // Light and shadow change places here, which makes the rim look sunken.
    bevel(c, 28, 48, 334, 360, 2, artColor(look.shadow), artColor(look.light));
    // A groove over the button row.
    c.FillRect(14, 380, 326, 381, artColor(look.shadow));
    c.FillRect(14, 381, 326, 382, artColor(look.light));
    return c;
}

ArtCanvas commentBackground(const RecordLook& look, int32_t side)
{
    ArtCanvas c = panel(look, 353, 172);
    c.FillRect(24, 26, 329, 120, artColor(kFieldGround[side]));
    bevel(c, 22, 24, 331, 122, 2, artColor(look.shadow), artColor(look.light));
    c.TextCentred(176, 10, "COMMENTS", artColor(look.light));
    return c;
}

}  // namespace

bool addRecordWindowArt(ArtPack& pack)
{
    const char* const records[3] = {"alsys", "gesys", "rusys"};
    const char* const comments[3] = {"comment", "gcomment", "rcomment"};
    for (int32_t side = 0; side < 3; ++side)
        if (!pack.Add(records[side], serviceRecordBackground(kRecordLooks[side]), false) ||
            !pack.Add(comments[side], commentBackground(kRecordLooks[side], side), false))
            return false;
    return pack.Add("syspatch", ArtCanvas(140, 13, artColor(kParchment)), false);
}
