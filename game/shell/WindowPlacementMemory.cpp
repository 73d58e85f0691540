/*
 * Remembers two placements for each floating window, switches the window between them, and carries
 * them to and from a saved game. Capture copies the window's state into a slot and Apply copies a
 * slot back to the window; saving and loading are built on these two. The memories are reached
 * through gFloatingPlacements, whose order is also the order of the records in the file, while
 * sPlacementOwners creates and deletes the entries.
 */
#include "game/shell/WindowPlacementMemory.h"

#include "framework/base/MakeOrThrow.h"
#include "framework/base/ScopedInstall.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/ui/Displays.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/WindowPlacement.h"

WindowPlacementMemory* gFloatingPlacements[kFloatingPlacementCount] = {};

namespace {
// The one owner of each memory.
GlobalOwner<WindowPlacementMemory> sPlacementOwners[kFloatingPlacementCount] = {
    GlobalOwner<WindowPlacementMemory>(gFloatingPlacements[kReconPlacement]),
    GlobalOwner<WindowPlacementMemory>(gFloatingPlacements[kUnitInfoPlacement]),
    GlobalOwner<WindowPlacementMemory>(gFloatingPlacements[kMapPlacement]),
};
}  // namespace

// No control is set yet while these captures run, so both collapsed flags stay 0 until a later
// Capture.
WindowPlacementMemory::WindowPlacementMemory(zWindow* window) : mWindow(window)
{
    Capture(0);
    Capture(1);
}

void WindowPlacementMemory::Capture(int32_t slot)
{
    slot = Slot(slot);
    if (mWindow == nullptr) return;
    mZoomed[slot] = mWindow->Zoomed();
    const zRect& frame = mWindow->FrameRect();
    mPosition[slot].Set(frame.mLeft, frame.mTop);
    if (mRollUp != nullptr) mCollapsed[slot] = mRollUp->IsCollapsed() ? 1 : 0;
}

// The slot being left is not captured here: a caller that wants to keep the window's present state
// calls Capture first.
void WindowPlacementMemory::SelectSlot(int32_t slot)
{
    slot = Slot(slot);
    if (slot == mCurrent) return;
    mCurrent = slot;
    Apply(slot);
}

void WindowPlacementMemory::Apply(int32_t slot)
{
    slot = Slot(slot);
    if (mWindow == nullptr) return;
    mWindow->MoveTo(mPosition[slot].mX, mPosition[slot].mY);
    mWindow->SetZoomed(mZoomed[slot]);
    if (mRollUp != nullptr) mRollUp->SetCollapsed(mCollapsed[slot] != 0);
}

WindowPlacementRecord WindowPlacementMemory::Saved()
{
    // The window may have moved since its slot was last captured; the other slot is saved as
    // remembered.
    Capture(mCurrent);
    WindowPlacementRecord record;
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        record.zoomed[slot] = mZoomed[slot];
        record.position[slot][0] = static_cast<uint16_t>(mPosition[slot].mX);
        record.position[slot][1] = static_cast<uint16_t>(mPosition[slot].mY);
        record.collapsed[slot] = mCollapsed[slot];
    }
    record.current = static_cast<uint8_t>(mCurrent);
    return record;
}

void WindowPlacementMemory::Take(const WindowPlacementRecord& record)
{
    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        mZoomed[slot] = record.zoomed[slot];
        mCollapsed[slot] = record.collapsed[slot];
        // The record holds no size, so the window's present one serves for the tests below, or 1 x
        // 1 without a window.
        zRect placed = mWindow != nullptr ? mWindow->FrameRect() : zRect(0, 0, 1, 1);
        placed.MoveTo(record.position[slot][0], record.position[slot][1]);
        // Skips the position alone; the zoomed and collapsed flags above are already taken.
        if (!IsRectOnDisplay(placed)) continue;
        // A window brought back from another screen size comes back wholly on this one.
        zRect screen;
        GetMainDisplayRect(screen);
        const zPoint at = PlaceWithin(placed, screen);
        mPosition[slot].Set(at.mX, at.mY);
    }
    // Set directly and then applied, since SelectSlot would do nothing when the record names the
    // slot that is already current.
    mCurrent = Slot(record.current);
    Apply(mCurrent);
}

void WriteWindowPlacements(zFile& file)
{
    GameFieldWriter out(file);
    // A window that does not exist still gets its record, which keeps the later ones in their
    // places.
    for (WindowPlacementMemory* memory : gFloatingPlacements)
        writeWindowPlacement(out, memory != nullptr ? memory->Saved() : WindowPlacementRecord{});
}

void ReadWindowPlacements(zFile& file)
{
    // The whole section is read and checked before any window takes its record.
    GameFieldReader in(file);
    WindowPlacementRecord records[kFloatingPlacementCount];
    for (WindowPlacementRecord& record : records) record = readWindowPlacement(in);
    for (int32_t which = 0; which < kFloatingPlacementCount; ++which)
        if (gFloatingPlacements[which] != nullptr) gFloatingPlacements[which]->Take(records[which]);
}

namespace {
void takeMapRollUp(StrategicMapWindow* window, RollUpControl* control)
{
    TakeFloatingPlacement(kMapPlacement, window, control);
}
}  // namespace

void TakeFloatingPlacement(int32_t which, zWindow* window, RollUpControl* control)
{
    if (which < 0 || which >= kFloatingPlacementCount) return;
    auto* memory = MakeOrThrow<WindowPlacementMemory>(window);
    memory->SetRollUp(control);
    // Handed over only once the control is set. If the allocation above raises, this line is not
    // reached and the older memory stays.
    sPlacementOwners[which].Reset(memory);
}

void InstallMapPlacementHook() { gMapPlacementRollUpHook = &takeMapRollUp; }

void ReleaseFloatingPlacements()
{
    // The memories hold plain pointers to their windows and controls, so they must not be used
    // after those are deleted.
    for (GlobalOwner<WindowPlacementMemory>& owner : sPlacementOwners) owner.Reset();
}
