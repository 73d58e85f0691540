// The engine's overlay pool: the offscreen buffers, the views inside them and
// their stacking order of the engine's own 640 x 480 screen. On this platform
// the map pane draws the map, so the pool is bookkeeping: buffers hold
// zero-filled blocks, and every pixel copy goes to the engine's stubs, which
// copy nothing. The indexes and results are exact, since the engine uses them.
//
// Every table is global, indexed 0-29; 255 means none. Every operation
// ignores buffer and view indexes of 30 and more and buffers not in use.
#pragma once

#include <cstdint>

constexpr int kOverlaySlots = 30;
constexpr uint8_t kNoOverlay = 255;

// 16-bit values held in 32-bit fields.
struct OverlayRect {
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

struct OverlayBuffer {
    uint8_t* pixels;    // (width + 1) x (height + 1) bytes; null while the slot is free
    int32_t width;      // right - left of the rectangle it was made for
    int32_t height;     // bottom - top
    int32_t spare[2];   // always 0
};

struct OverlayView {
    OverlayBuffer* buffer;   // null while the view is free
    OverlayRect rect;        // inside the buffer
};

extern OverlayBuffer overlayBuffers[kOverlaySlots];
extern OverlayRect overlayScreenRects[kOverlaySlots];   // where each buffer sits on the screen
extern OverlayView overlayViews[kOverlaySlots];
extern uint8_t overlayViewBuffers[kOverlaySlots];       // the buffer of each view, 255 when unattached
extern uint8_t overlayStack[kOverlaySlots];             // buffers from bottom to top, 255 marking free places
extern uint8_t overlayPairBuffers[2];                   // the two buffers of allocOverlayPair
extern uint8_t overlayPairViews[2];                     // and their whole-buffer views

// The screen buffer and its whole-buffer view. The screen set-up is never
// run, so the buffer (0) is not in use and a view of it cannot be attached.
extern uint8_t engineScreenBuffer;
extern uint8_t engineScreenView;

// Every buffer freed, every view free, the table and the stacking list 255.
void initOverlayPool();

// The first free buffer slot, given a zero-filled block for the rectangle,
// placed at (left, top) and pushed on the first free place of the stacking
// list. 255 when no slot (or no place, or no memory) is free, changing nothing.
uint8_t allocOverlayBuffer(int16_t left, int16_t top, int16_t right, int16_t bottom);
// A used buffer's screen rectangle becomes (x, y, x + width, y + height).
void placeOverlayBuffer(int16_t x, int16_t y, uint8_t buffer);
// Two buffers for one rectangle, each with a whole-buffer view (overlayPairBuffers,
// overlayPairViews). 1 on success; else 0, with what it got freed again.
uint8_t allocOverlayPair(int16_t left, int16_t top, int16_t right, int16_t bottom);
// The first free view gets the used buffer and the rectangle; 255 when none is
// free or the buffer is not in use.
uint8_t attachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer);
// attachOverlayView of (0, 0, width, height) of the buffer; 255 for a buffer not in use.
uint8_t attachWholeBufferView(uint8_t buffer);
void setOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view);
void detachOverlayView(uint8_t view);
// Detaches every view of the buffer, frees its block and its place in the stacking list.
void freeOverlayBuffer(uint8_t buffer);
// From the top of the stack down, frees every buffer above this one; then,
// unless it is at the bottom, hands what it covers of the buffers below to
// restoreOverlapped and shows it; then frees it.
void closeOverlay(uint8_t buffer);
// closeOverlay without the copy back and the show.
void discardOverlay(uint8_t buffer);
// Every buffer stacked below the given one that the view (in screen
// coordinates) overlaps has the overlapping part passed to the region copy
// stub through a temporary whole-buffer view. Returns the number of parts.
uint32_t restoreOverlapped(uint8_t buffer, uint8_t view);
// Does nothing on this platform.
void showOverlayBuffer(uint8_t buffer);
// Shows every stacked buffer; returns how many there are.
uint32_t countOverlays();
// Passes the view to the region stub; nothing is drawn.
void clearOverlayView(uint8_t view, uint8_t colour);
// The view's rectangle in screen coordinates (kept nowhere); false for a free view.
bool overlayViewScreenRect(uint8_t view, OverlayRect& screen);

// The parts passed to the region copy stub since the start of the run.
uint32_t overlayRegionsCopied();
// The stacking place of a buffer, or -1 when it is not stacked.
int32_t overlayStackPlace(uint8_t buffer);
inline bool isOverlayBufferInUse(uint8_t buffer)
{
    return buffer < kOverlaySlots && overlayBuffers[buffer].pixels != nullptr;
}
