#pragma once
// Small pieces the map pane's source files share.
#include <cstdint>

#include "game/model/EquipmentTable.h"
#include "game/model/UnitTable.h"

// Palette index of the hexside outlines (and of the marker sheet's remapping while they are shown).
inline constexpr int32_t kMapHexsideColour = 146;

// An e-mail turn is being replayed.
bool mapIsReplaying();
// The main window shows the battlefield for review.
bool mapIsReviewMode();

inline const EquipmentRecord& mapUnitEquipment(const UnitRecord& unit)
{
    return equipmentRow(currentEquipmentRow(unit));
}

// Restores a byte when the scope ends, however it ends.
class ScopedByteRestore {
public:
    explicit ScopedByteRestore(uint8_t& byte) : mByte(byte), mValue(byte) {}
    ~ScopedByteRestore() { mByte = mValue; }
    ScopedByteRestore(const ScopedByteRestore&) = delete;
    ScopedByteRestore& operator=(const ScopedByteRestore&) = delete;

private:
    uint8_t& mByte;
    uint8_t mValue;
};

// The current port's 8-bit offscreen bitmap as the terrain blitter takes it: the top screen line, the signed
// distance in bytes from one screen line to the next, width and height.
struct CanvasLines {
    uint8_t* first = nullptr;
    int32_t stride = 0;
    int32_t width = 0;
    int32_t height = 0;
};
// False when the current port has no canvas, no open device context, is not offscreen, or has no bits or no
// 8-bit header.
bool currentCanvasLines(CanvasLines& out);
