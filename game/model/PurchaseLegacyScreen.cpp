// The legacy purchase screen's drawing routines: each attaches an overlay view
// for its rectangle (640 x 480 layout), hands its pictures to the region hook
// and detaches the view. None has a visible effect in this system.
#include <initializer_list>

#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"

namespace {

constexpr uint8_t kOverlayBuffer = 0;

// The view number is good only between attach and detach, so the pictures must be handed over
// inside this call. show decides just whether the view's screen rectangle is asked for; the
// pictures go out either way.
void handOver(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t show,
              std::initializer_list<int32_t> pictures)
{
    MapViewSeam& view = mapViewSeam();
    const uint8_t v = view.AttachOverlayView(left, top, right, bottom, kOverlayBuffer);
    for (int32_t picture : pictures)
        drawRegionItemStub(picture, v, 0);
    if (show != 0)
        view.OverlayViewScreenRect(v);
    view.DetachOverlayView(v);
}

int32_t sideColour(int32_t forSide0, int32_t forSide1) { return currentSide == 0 ? forSide0 : forSide1; }

}  // namespace

void drawPurchaseListEntry(uint8_t upper, uint32_t item, uint32_t group, uint8_t highlight, uint8_t show)
{
    const int16_t y = upper != 0 ? 25 : 320;
    // The lower line looks its item up in group 7 whatever group is passed, but kNoPurchaseGroup
    // still keeps the plain colour 5. With upper 0, highlight 1 and group 3, the colour is that of
    // the item in group 7.
    const uint32_t shownGroup = upper != 0 ? group : 7;
    int32_t colour = 5;
    if (group != kNoPurchaseGroup && (highlight != 0 || upper != 0))
        colour = purchaseEntryColour(item, shownGroup);
    handOver(140, y, 215, static_cast<int16_t>(y + 15), show, {colour});
}

void drawPurchaseSideButton(uint8_t pressed, uint32_t item, uint8_t show)
{
    const int32_t picture = pressed != 0 ? sideColour(18, 23) : sideColour(16, 21);
    handOver(0, 415, 120, 445, show, {static_cast<int32_t>(item), 12, picture});
}

void drawPurchaseCloseButton(uint32_t item, uint8_t show)
{
    handOver(0, 445, 120, 475, show, {static_cast<int32_t>(item), 13, sideColour(18, 23)});
}

void drawPurchaseHeader(uint8_t active, uint32_t group, uint32_t entry, uint8_t upgrade, uint8_t show)
{
    if (active == 0) {
        handOver(5, 40, 120, 60, show, {4});
        return;
    }
    // The order of the tests decides: a missing group wins over an upgrade, and an upgrade wins
    // over a chosen entry.
    if (group == kNoPurchaseGroup)
        handOver(5, 40, 120, 60, show, {4, 1});
    else if (upgrade != 0)
        handOver(5, 40, 120, 60, show, {4, 3});
    else if (entry != kNoPurchaseItem)
        handOver(5, 40, 120, 60, show, {4, 2});
    // Active with a real group and no entry: nothing is handed over.
}

void drawPurchaseGroupButton(uint32_t group, uint8_t chosen, uint32_t item, uint8_t show)
{
    // Buttons are 30 high and stacked from 90, so group 3 covers 180 to 210.
    const int16_t top = static_cast<int16_t>(30 * group + 90);
    // The range test must come first, as it keeps an unknown group from indexing the table; such a
    // group is shown as empty.
    bool empty = group >= static_cast<uint32_t>(kPurchaseGroups) || purchaseTable[group][0].row == 0;
    // A chosen, filled group gives 19 for side 0 (23 - 5 + 1); an empty one that is not chosen
    // gives 20 for side 1 (23 - 3).
    int32_t picture = 23 - (currentSide == 0 ? 5 : 0) - (empty ? 3 : 0) + (chosen != 0 ? 1 : 0);
    handOver(0, top, 120, static_cast<int16_t>(top + 30), show,
             {static_cast<int32_t>(item), static_cast<int32_t>(group + 2), picture});
}

// These hooks have no effect, and those that take a value give it back unchanged, so a caller can
// go on using the result.
void purchaseScreenStub() {}
void drawBoxStub() {}
void drawFrameStub() {}
void clearScreenStub() {}
void highlightStub() {}
void underlineStub() {}
void purchaseSpareStub() {}
int32_t purchaseValueStub(int32_t value) { return value; }
int32_t purchaseTextStub(int32_t value) { return value; }
int32_t purchaseLineStub(int32_t value) { return value; }
int32_t drawButtonStub(int32_t value) { return value; }
int32_t unitScreenValueStub(int32_t value) { return value; }
int32_t menuValueStub(int32_t value) { return value; }
int32_t menuCharStub(int32_t value) { return value; }
