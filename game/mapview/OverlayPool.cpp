/*
 * Keeps the books of the overlay buffers in parallel tables: a buffer's slot holds its block and
 * screen rectangle, the stack holds slot numbers from bottom to top, and each view names the
 * buffer it looks into. A block pointer that is not null marks a slot as used, and nearly every
 * operation tests that first. allocOverlayBuffer takes a slot and a stack place together, and
 * freeOverlayBuffer gives both back along with the buffer's views. closeOverlay and discardOverlay
 * first free whatever is stacked above.
 */
#include "game/mapview/OverlayPool.h"

#include <algorithm>
#include <cstring>

#include "game/model/EnginePlatform.h"

OverlayBuffer overlayBuffers[kOverlaySlots];
OverlayRect overlayScreenRects[kOverlaySlots];
OverlayView overlayViews[kOverlaySlots];
// A view's buffer is recorded twice, as a pointer in overlayViews and as an index here.
// attachOverlayView and detachOverlayView write both, and any other change must do the same.
uint8_t overlayViewBuffers[kOverlaySlots];
// Freeing leaves a gap and the places above do not move down. With buffers 0, 1 and 2 at places 0,
// 1 and 2, freeing buffer 1 and allocating again puts the new one at place 1, under buffer 2.
uint8_t overlayStack[kOverlaySlots];
uint8_t overlayPairBuffers[2] = {kNoOverlay, kNoOverlay};
uint8_t overlayPairViews[2] = {kNoOverlay, kNoOverlay};
uint8_t engineScreenBuffer = 0;
uint8_t engineScreenView = kNoOverlay;

namespace {

// initOverlayPool does not reset this, so the count runs on across a new set-up.
uint32_t regionsCopied = 0;
// The pool's tables start as initOverlayPool leaves them.
struct PoolStart {
    // Globals start as zero, which here would mean buffer 0 at every place and in every view. This
    // fills in 255 before the pool is first used.
    PoolStart()
    {
        std::memset(overlayViewBuffers, kNoOverlay, sizeof overlayViewBuffers);
        std::memset(overlayStack, kNoOverlay, sizeof overlayStack);
    }
} poolStart;

bool isViewIndex(uint8_t view) { return view < kOverlaySlots; }

// The buffer's place in the stack and every used buffer above it, top first, are freed.
void freeBuffersAbove(int32_t place)
{
    // The buffer at the place itself stays, for the caller to free. Freeing clears a place without
    // shifting the others, so the walk down stays right.
    for (int32_t p = kOverlaySlots - 1; p > place; --p)
        if (overlayStack[p] != kNoOverlay)
            freeOverlayBuffer(overlayStack[p]);
}

bool hasBufferBelow(int32_t place)
{
    // Free places are skipped, so a buffer above nothing but gaps counts as the bottom one.
    for (int32_t p = 0; p < place; ++p)
        if (overlayStack[p] != kNoOverlay)
            return true;
    return false;
}

} // namespace

void initOverlayPool()
{
    // The blocks go first, because the memset below wipes their pointers.
    for (OverlayBuffer& buffer : overlayBuffers)
        engineFree(buffer.pixels);
    std::memset(overlayBuffers, 0, sizeof overlayBuffers);
    std::memset(overlayScreenRects, 0, sizeof overlayScreenRects);
    std::memset(overlayViews, 0, sizeof overlayViews);
    std::memset(overlayViewBuffers, kNoOverlay, sizeof overlayViewBuffers);
    std::memset(overlayStack, kNoOverlay, sizeof overlayStack);
    overlayPairBuffers[0] = overlayPairBuffers[1] = kNoOverlay;
    overlayPairViews[0] = overlayPairViews[1] = kNoOverlay;
    engineScreenBuffer = 0;
    engineScreenView = kNoOverlay;
}

// Given kNoOverlay it finds the lowest free place, which is how allocOverlayBuffer uses it.
int32_t overlayStackPlace(uint8_t buffer)
{
    for (int32_t p = 0; p < kOverlaySlots; ++p)
        if (overlayStack[p] == buffer)
            return p;
    return -1;
}

uint8_t allocOverlayBuffer(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    const int32_t width = int32_t(right) - left;
    const int32_t height = int32_t(bottom) - top;
    if (width < 0 || height < 0)
        return kNoOverlay;
    uint8_t slot = kNoOverlay;
    for (uint8_t b = 0; b < kOverlaySlots; ++b) {
        if (overlayBuffers[b].pixels == nullptr) {
            slot = b;
            break;
        }
    }
    // Slot and place are both found before any memory is taken, so a failure has nothing to undo.
    const int32_t place = overlayStackPlace(kNoOverlay);
    if (slot == kNoOverlay || place < 0)
        return kNoOverlay;
    // Both edges count, hence the + 1: a rectangle from (0, 0) to (639, 479) has width 639 and
    // height 479 and needs 640 x 480 bytes.
    void* block = engineAlloc(static_cast<uint32_t>(width + 1), static_cast<uint32_t>(height + 1));
    if (block == nullptr)
        return kNoOverlay;
    overlayBuffers[slot] = {static_cast<uint8_t*>(block), width, height, {0, 0}};
    overlayScreenRects[slot] = {left, top, int32_t(left) + width, int32_t(top) + height};
    overlayStack[place] = slot;
    return slot;
}

void placeOverlayBuffer(int16_t x, int16_t y, uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return;
    const OverlayBuffer& b = overlayBuffers[buffer];
    // Only the position changes. Views are kept relative to the buffer, so they move with it.
    overlayScreenRects[buffer] = {x, y, int32_t(x) + b.width, int32_t(y) + b.height};
}

uint8_t allocOverlayPair(int16_t left, int16_t top, int16_t right, int16_t bottom)
{
    uint8_t buffers[2] = {kNoOverlay, kNoOverlay};
    uint8_t views[2] = {kNoOverlay, kNoOverlay};
    bool ok = true;
    // The loop stops at the first failure. A failed buffer is 255, which attachWholeBufferView
    // refuses, so the view becomes 255 too.
    for (int i = 0; i < 2 && ok; ++i) {
        buffers[i] = allocOverlayBuffer(left, top, right, bottom);
        views[i] = attachWholeBufferView(buffers[i]);
        ok = buffers[i] != kNoOverlay && views[i] != kNoOverlay;
    }
    if (!ok) {
        // Entries still at 255 are ignored, and freeing a buffer also detaches its view. The pair
        // globals keep their earlier values.
        for (uint8_t buffer : buffers)
            freeOverlayBuffer(buffer);
        return 0;
    }
    std::copy(buffers, buffers + 2, overlayPairBuffers);
    std::copy(views, views + 2, overlayPairViews);
    return 1;
}

uint8_t attachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return kNoOverlay;
    for (uint8_t v = 0; v < kOverlaySlots; ++v) {
        if (overlayViews[v].buffer == nullptr) {
            overlayViews[v] = {&overlayBuffers[buffer], {left, top, right, bottom}};
            overlayViewBuffers[v] = buffer;
            return v;
        }
    }
    return kNoOverlay;
}

uint8_t attachWholeBufferView(uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return kNoOverlay;
    const OverlayBuffer& b = overlayBuffers[buffer];
    return attachOverlayView(0, 0, static_cast<int16_t>(b.width), static_cast<int16_t>(b.height), buffer);
}

void setOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view)
{
    if (isViewIndex(view))
        overlayViews[view].rect = {left, top, right, bottom};
}

void detachOverlayView(uint8_t view)
{
    if (!isViewIndex(view))
        return;
    overlayViews[view].buffer = nullptr;
    overlayViewBuffers[view] = kNoOverlay;
}

void freeOverlayBuffer(uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return;
    // The views go before the block, so none is left naming a slot that the next allocation may
    // reuse.
    for (uint8_t v = 0; v < kOverlaySlots; ++v)
        if (overlayViewBuffers[v] == buffer)
            detachOverlayView(v);
    engineFree(overlayBuffers[buffer].pixels);
    overlayBuffers[buffer] = {};
    // A freed buffer keeps no place in the stack, or the places would run out.
    const int32_t place = overlayStackPlace(buffer);
    if (place >= 0)
        overlayStack[place] = kNoOverlay;
}

void closeOverlay(uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return;
    const int32_t place = overlayStackPlace(buffer);
    freeBuffersAbove(place);
    if (place >= 0 && hasBufferBelow(place)) {
        // The buffer must still be in use and stacked here, since restoreOverlapped looks up its
        // place. The view needs no detaching: freeOverlayBuffer does that. With no view free it is
        // 255, and restoreOverlapped returns 0.
        const uint8_t view = attachWholeBufferView(buffer);
        restoreOverlapped(buffer, view);
        showOverlayBuffer(buffer);
    }
    freeOverlayBuffer(buffer);
}

void discardOverlay(uint8_t buffer)
{
    if (!isOverlayBufferInUse(buffer))
        return;
    freeBuffersAbove(overlayStackPlace(buffer));
    freeOverlayBuffer(buffer);
}

bool overlayViewScreenRect(uint8_t view, OverlayRect& screen)
{
    if (!isViewIndex(view) || overlayViewBuffers[view] >= kOverlaySlots)
        return false;
    const OverlayRect& at = overlayScreenRects[overlayViewBuffers[view]];
    const OverlayRect& r = overlayViews[view].rect;
    // With the buffer at (100, 50), a view of (10, 20, 30, 40) lies at (110, 70, 130, 90) on the
    // screen.
    screen = {at.left + r.left, at.top + r.top, at.left + r.right, at.top + r.bottom};
    return true;
}

uint32_t restoreOverlapped(uint8_t buffer, uint8_t view)
{
    OverlayRect screen{};
    const int32_t place = overlayStackPlace(buffer);
    if (!isOverlayBufferInUse(buffer) || place < 0 || !overlayViewScreenRect(view, screen))
        return 0;
    uint32_t parts = 0;
    for (int32_t p = 0; p < place; ++p) {
        const uint8_t below = overlayStack[p];
        if (!isOverlayBufferInUse(below))
            continue;
        const OverlayRect& other = overlayScreenRects[below];
        const OverlayRect part = {std::max(screen.left, other.left), std::max(screen.top, other.top),
                                  std::min(screen.right, other.right), std::min(screen.bottom, other.bottom)};
        // Sharing one edge is an overlap: if one ends at column 100 and the other starts there,
        // the part is one column wide.
        if (part.left > part.right || part.top > part.bottom)
            continue;
        // Detached again at once, so the loop never holds more than one view, however many buffers
        // lie below.
        const uint8_t temporary = attachWholeBufferView(below);
        copyRegionStub(temporary);
        detachOverlayView(temporary);
        ++regionsCopied;
        ++parts;
    }
    return parts;
}

void showOverlayBuffer(uint8_t) {}

uint32_t countOverlays()
{
    uint32_t count = 0;
    // Used places may have gaps between them, so the whole stack is walked rather than stopping at
    // the first free place.
    for (uint8_t buffer : overlayStack) {
        if (buffer == kNoOverlay)
            continue;
        showOverlayBuffer(buffer);
        ++count;
    }
    return count;
}

void clearOverlayView(uint8_t view, uint8_t) { copyRegionStub(view); }

uint32_t overlayRegionsCopied() { return regionsCopied; }
