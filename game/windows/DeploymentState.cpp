#include "game/windows/DeploymentState.h"

#include <cstring>

#include "game/model/UnitTable.h"

DeploymentState deploymentState;
uint16_t deploymentWindowList[kDeploymentListSlots] = {};

namespace {

constexpr size_t kCountOffset = 2 * kDeploymentListSlots;

uint16_t Word(const uint8_t* p) { return uint16_t(p[0] | (uint16_t(p[1]) << 8)); }

void PutWord(uint8_t* p, uint16_t v)
{
    p[0] = uint8_t(v & 0xFF);
    p[1] = uint8_t(v >> 8);
}

}  // namespace

void encodeDeploymentPiece(const DeploymentPiece& piece, uint8_t out[kDeploymentPieceBytes])
{
    for (int32_t i = 0; i < kDeploymentListSlots; ++i) PutWord(out + 2 * i, piece.list[i]);
    PutWord(out + kCountOffset, piece.count);
    out[kCountOffset + 2] = piece.closed;
    out[kCountOffset + 3] = piece.windowShown;
}

bool decodeDeploymentPiece(const uint8_t* bytes, size_t size, DeploymentPiece& out)
{
    if (bytes == nullptr || size < kDeploymentPieceBytes) return false;
    DeploymentPiece piece;
    for (int32_t i = 0; i < kDeploymentListSlots; ++i) piece.list[i] = Word(bytes + 2 * i);
    piece.count = Word(bytes + kCountOffset);
    piece.closed = bytes[kCountOffset + 2];
    piece.windowShown = bytes[kCountOffset + 3];
    if (piece.count > kDeploymentListSlots || piece.closed > 1 || piece.windowShown > 1) return false;
    for (uint16_t i = 0; i < piece.count; ++i)
        if (piece.list[i] >= kUnitSlots) return false;
    out = piece;
    return true;
}

UnitRecord* deploymentUnit(int32_t index)
{
    if (index < 0 || index >= deploymentState.count || index >= kDeploymentListSlots) return nullptr;
    return unitRecordOf(deploymentWindowList[index], kDeploymentSide);
}

bool isWaitingForDeployment(int32_t index)
{
    const UnitRecord* unit = deploymentUnit(index);
    return unit != nullptr && unit->reserveStrength != 0;
}
