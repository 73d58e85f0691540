// The deployment piece's check on arbitrary bytes: a piece is refused, or taken with a count within the list, every
// counted entry a slot and both flags 0 or 1; an accepted piece encodes back to the same 204 bytes.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/model/UnitTable.h"
#include "game/windows/DeploymentState.h"

namespace {

void require(bool condition)
{
    if (!condition)
        std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    DeploymentPiece piece;
    piece.count = 7;
    if (!decodeDeploymentPiece(data, size, piece)) {
        require(piece.count == 7);
        return 0;
    }
    require(size >= kDeploymentPieceBytes);
    require(piece.count <= kDeploymentListSlots && piece.closed <= 1 && piece.windowShown <= 1);
    for (uint16_t i = 0; i < piece.count; ++i)
        require(piece.list[i] < kUnitSlots);
    uint8_t bytes[kDeploymentPieceBytes];
    encodeDeploymentPiece(piece, bytes);
    require(std::memcmp(bytes, data, kDeploymentPieceBytes) == 0);
    return 0;
}
