#pragma once
// The bytes of a saved game as a test reaches into them: read and written whole, its game state block read with the
// game's own reader on the demo data, and where its unit table and its result fields lie, so that a test can make
// the damaged or changed file a person might open.
#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateBlock.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/DemoScenario.h"

inline void writeFileBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// The game state block of a saved game of the demo data; null when it does not read.
inline std::unique_ptr<GameStateBlock> savedGameBlock(const std::vector<uint8_t>& bytes)
{
    auto block = std::make_unique<GameStateBlock>();
    if (!loadDemoStartupData() || bytes.size() < 15) return nullptr;
    // The signature, the history path's component count and components, the side-turn counter.
    GameFileImage image(bytes);
    image.SetPosition(13 + 1 + size_t(bytes[13]) * 255 + 1);
    try {
        readGameStateBlock(image, *block, BlockForm::SavedGame, MapLayout::Current());
    } catch (const zException&) {
        return nullptr;
    }
    return block;
}

// Where the block's unit table lies in the bytes (found by the stored form of its first unit in use); bytes.size()
// when it is not found.
inline size_t storedUnitTable(const std::vector<uint8_t>& bytes, const GameStateBlock& block)
{
    for (size_t i = 0; i < std::size(block.units); ++i) {
        if (block.units[i].strength == 0) continue;
        uint8_t packed[kUnitRecordBytes];
        packUnitRecord(block.units[i], packed);
        const auto at = std::search(bytes.begin(), bytes.end(), std::begin(packed), std::end(packed));
        const size_t offset = size_t(at - bytes.begin());
        return at != bytes.end() && offset >= i * kUnitRecordBytes ? offset - i * kUnitRecordBytes : bytes.size();
    }
    return bytes.size();
}

// The turns-remaining byte of the block (the last of the result fields after the unit table, the computer's
// targets, the nations, the unit art value, the hold flags, the weather and the slot limits).
inline size_t storedTurnsRemaining(size_t unitTable)
{
    return unitTable + 400 * kUnitRecordBytes + 240 + 10 + 4 + 2 + 8 + 3 + 7;
}
