#pragma once
// WindowPlacementMemory: two remembered placements (slot 0 and slot 1) of a floating window, for the two layouts
// of the floating windows: the frame's position, the zoomed flag and, when the window has a roll-up control, its
// collapsed state; and which slot is current.
//
// In a saved game each window's memory is a placement record of the play state's first section
// (PlayStateSections.h, which lays it out and checks it). The records of the three floating windows follow each
// other: recon window, unit information window, strategic map window.
#include <cstdint>

#include "framework/base/zGeometry.h"
#include "game/model/PlayStateSections.h"

class RollUpControl;
class StrategicMapWindow;
class zFile;
class zWindow;

class WindowPlacementMemory {
public:
    static constexpr int32_t kSlotCount = 2;

    // Both slots hold the window's present placement; slot 0 current; no roll-up control.
    explicit WindowPlacementMemory(zWindow* window);
    WindowPlacementMemory(const WindowPlacementMemory&) = delete;
    WindowPlacementMemory& operator=(const WindowPlacementMemory&) = delete;

    // The control whose collapsed state goes with the slots (null: none).
    void SetRollUp(RollUpControl* control) { mRollUp = control; }
    // The window's zoomed flag, frame position and (with a control) collapsed state into the slot.
    void Capture(int32_t slot);
    // Nothing when the slot is current; else it becomes current and is applied.
    void SelectSlot(int32_t slot);
    // Moves the window to the slot's position, sets its zoomed flag and (with a control) its collapsed state.
    void Apply(int32_t slot);
    // Captures the current slot, then answers the record to save.
    WindowPlacementRecord Saved();
    // Takes a record read and checked by the section; a position whose top strip would lie off every display is
    // ignored (the slot keeps its own); then applies the current slot.
    void Take(const WindowPlacementRecord& record);

    int32_t CurrentSlot() const { return mCurrent; }
    const zPoint& Position(int32_t slot) const { return mPosition[Slot(slot)]; }
    uint8_t Zoomed(int32_t slot) const { return mZoomed[Slot(slot)]; }
    uint8_t Collapsed(int32_t slot) const { return mCollapsed[Slot(slot)]; }
    zWindow* Window() const { return mWindow; }
    RollUpControl* RollUp() const { return mRollUp; }

private:
    // Slots other than 0 and 1 stand for 0.
    static int32_t Slot(int32_t slot) { return slot == 1 ? 1 : 0; }

    zPoint mPosition[kSlotCount];
    uint8_t mZoomed[kSlotCount] = {};
    uint8_t mCollapsed[kSlotCount] = {};
    int32_t mCurrent = 0;
    zWindow* mWindow;
    RollUpControl* mRollUp = nullptr;
};

// The floating windows' memories in saved-game order (recon, unit information, strategic map); null while a
// window does not exist. Owned here: TakeFloatingPlacement makes one, ReleaseFloatingPlacements (called by whoever
// makes the windows, when it deletes them) deletes them all.
enum FloatingPlacement : int32_t { kReconPlacement, kUnitInfoPlacement, kMapPlacement, kFloatingPlacementCount };
extern WindowPlacementMemory* gFloatingPlacements[kFloatingPlacementCount];

// The three records in order; a missing window's record is written as zeros and skipped when read. The whole
// section is read and checked before any window takes its record; a section cut short or refused, or a failed
// write, raises "exFileError".
void WriteWindowPlacements(zFile& file);
void ReadWindowPlacements(zFile& file);

// Makes the strategic map window's memory when the window makes its roll-up control (the map window's hook):
// gFloatingPlacements[kMapPlacement] becomes a new memory of that window with the control (an older memory is
// deleted). ReleaseFloatingPlacements deletes every memory; the owner of the windows calls it when it deletes them.
void InstallMapPlacementHook();
// gFloatingPlacements[which] becomes a new memory of the window with its roll-up control (an older memory is
// deleted); "exNilPtr" when it cannot be allocated.
void TakeFloatingPlacement(int32_t which, zWindow* window, RollUpControl* control);
void ReleaseFloatingPlacements();
