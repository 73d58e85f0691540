#include "game/shell/WindowPlacementMemory.h"

#include "framework/base/MakeOrThrow.h"
#include "framework/base/ScopedInstall.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/ui/Displays.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/shell/FileFields.h"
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

int32_t WindowPlacementMemory::Write(zFile& file)
{
    Capture(mCurrent);
    for (uint8_t zoomed : mZoomed)
        if (int32_t error = writeFileByte(file, zoomed)) return error;
    for (const zPoint& position : mPosition) {
        if (int32_t error = writeFileWord(file, static_cast<uint16_t>(position.mX))) return error;
        if (int32_t error = writeFileWord(file, static_cast<uint16_t>(position.mY))) return error;
    }
    for (uint8_t collapsed : mCollapsed)
        if (int32_t error = writeFileByte(file, collapsed)) return error;
    return writeFileByte(file, static_cast<uint8_t>(mCurrent & 0xFF));
}

int32_t WindowPlacementMemory::Read(zFile& file)
{
    uint8_t zoomed[kSlotCount] = {};
    uint16_t coordinates[kSlotCount][2] = {};
    uint8_t collapsed[kSlotCount] = {};
    uint8_t current = 0;
    for (uint8_t& value : zoomed)
        if (int32_t error = readFileByte(file, value)) return error;
    for (auto& pair : coordinates)
        for (uint16_t& value : pair)
            if (int32_t error = readFileWord(file, value)) return error;
    for (uint8_t& value : collapsed)
        if (int32_t error = readFileByte(file, value)) return error;
    if (int32_t error = readFileByte(file, current)) return error;

    for (int32_t slot = 0; slot < kSlotCount; ++slot) {
        mZoomed[slot] = zoomed[slot];
        mCollapsed[slot] = collapsed[slot];
        zRect placed = mWindow != nullptr ? mWindow->FrameRect() : zRect(0, 0, 1, 1);
        placed.MoveTo(coordinates[slot][0], coordinates[slot][1]);
        if (!IsRectOnDisplay(placed)) continue;
        // A window brought back from another screen size comes back wholly on this one.
        zRect screen;
        GetMainDisplayRect(screen);
        const zPoint at = PlaceWithin(placed, screen);
        mPosition[slot].Set(at.mX, at.mY);
    }
    mCurrent = current == 1 ? 1 : 0;
    Apply(mCurrent);
    return kErr_None;
}

int32_t WriteWindowPlacements(zFile& file)
{
    for (WindowPlacementMemory* memory : gFloatingPlacements) {
        if (memory != nullptr) {
            if (int32_t error = memory->Write(file)) return error;
        } else {
            const uint8_t zeros[WindowPlacementMemory::kRecordSize] = {};
            if (int32_t error = writeFileBytes(file, zeros, WindowPlacementMemory::kRecordSize)) return error;
        }
    }
    return kErr_None;
}

int32_t ReadWindowPlacements(zFile& file)
{
    for (WindowPlacementMemory* memory : gFloatingPlacements) {
        if (memory != nullptr) {
            if (int32_t error = memory->Read(file)) return error;
        } else {
            uint8_t skipped[WindowPlacementMemory::kRecordSize] = {};
            if (int32_t error = readFileBytes(file, skipped, WindowPlacementMemory::kRecordSize)) return error;
        }
    }
    return kErr_None;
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
    sPlacementOwners[which].Reset(memory);
}

void InstallMapPlacementHook() { gMapPlacementRollUpHook = &takeMapRollUp; }

void ReleaseFloatingPlacements()
{
    for (GlobalOwner<WindowPlacementMemory>& owner : sPlacementOwners) owner.Reset();
}
