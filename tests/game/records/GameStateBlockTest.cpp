// The game-state block's sizes in its two forms, the layer rows that follow the map's layer kinds, and what the
// e-mail form restores that a saved game does not.
#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/zException.h"
#include "game/model/Captures.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/records/GameFileImage.h"

namespace {

// The fixed rows of the saved form: every row but the map section and the three layer rows.
constexpr size_t kFixedSavedBytes = 27851;
// 320 + 1536 = 1856 bytes that the saved form has and the e-mail form lacks.
constexpr size_t kSavedOnlyBytes = 80 * 4 + 384 * 4;

// Writes the block from the game's current tables into an empty image, so the result holds only
// for the scenario loaded at the time of the call.
size_t blockSize(BlockForm form, bool withMap)
{
    GameFileImage image;
    writeGameStateBlock(image, form, withMap);
    return image.Bytes().size();
}

size_t mapSectionSize()
{
    GameFileImage image;
    image.WriteMapSection();
    return image.Bytes().size();
}

// The tests work on the game's global tables, so each one loads a scenario before it sets or
// measures anything.
class Block : public SavedGameTest {};

TEST_F(Block, SizesOfBothFormsFollowTheMap)
{
    for (unsigned number : {1u, 9u, kLargestDemoScenario}) {
        LoadScenario(number);
        // Width and height are the last column and row index, hence the + 1 on both: indexes 0 to
        // 9 make ten columns.
        const size_t cells = (mapWidth + 1u) * (mapHeight + 1u);
        // A layer's kind counts here as its bytes per cell, and the third layer row takes a fixed
        // 2. With both kinds at 1, a cell costs 1 + 1 + 2 = 4 bytes.
        const size_t layerRows = cells * (layerKind[FLAG_LAYER] + layerKind[OWNER_LAYER] + 2);
        const size_t saved = blockSize(BlockForm::SavedGame, true);
        EXPECT_EQ(saved, kFixedSavedBytes + mapSectionSize() + layerRows) << number;
        EXPECT_EQ(blockSize(BlockForm::EMail, true), saved - kSavedOnlyBytes) << number;
        // Leaving the map out drops the map section alone; the layer rows are still written.
        EXPECT_EQ(blockSize(BlockForm::EMail, false), saved - kSavedOnlyBytes - mapSectionSize()) << number;
    }
}

TEST_F(Block, LayerOfAnotherKindHasNoRow)
{
    LoadScenario(9);
    const size_t cells = (mapWidth + 1u) * (mapHeight + 1u);
    const size_t withLayer = blockSize(BlockForm::EMail, false);
    const uint8_t kind = layerKind[OWNER_LAYER];
    // Kind 3 does not mean three bytes a cell: the owner row disappears altogether, so the block
    // shrinks by the row's former size, cells * kind.
    layerKind[OWNER_LAYER] = 3;
    const size_t without = blockSize(BlockForm::EMail, false);
    // Written and read alike: the block reads back whole.
    GameFileImage image;
    writeGameStateBlock(image, BlockForm::EMail, false);
    GameFileImage back(image.Bytes());
    GameStateBlock block;
    // The layout is taken while the owner layer is still kind 3, so the reader skips the same row
    // the writer left out. AtEnd then shows that no byte was left over.
    EXPECT_NO_THROW(readGameStateBlock(back, block, BlockForm::EMail, MapLayout::Current(), false));
    EXPECT_TRUE(back.AtEnd());
    // Put back before the last check, because the layer kinds are global and outlive this test.
    layerKind[OWNER_LAYER] = kind;
    EXPECT_EQ(withLayer - without, cells * kind);
}

TEST_F(Block, EMailFormRestoresAnimationAndLeavesTheSavedOnlyTables)
{
    LoadScenario(9);
    animationOption = 1;
    GameFileImage image;
    writeGameStateBlock(image, BlockForm::EMail, true);
    const uint32_t stamp = commissionStamps[0];
    // Another scenario replaces the tables, so a 9 in scenarioFileNumber at the end can only have
    // come from the block.
    LoadScenario(3);
    animationOption = 0;
    // One more than the stamp at the time of writing: had the e-mail form carried the stamps, the
    // commit would bring the old value back.
    commissionStamps[0] = stamp + 1;
    // Taken after scenario 3 is loaded, since these are the hexes the commit must leave alone.
    const HexPosition deployment = deploymentHexes[0];

    GameFileImage back(image.Bytes());
    GameStateBlock block;
    readGameStateBlock(back, block, BlockForm::EMail, MapLayout::Current(), true);
    // Reading fills only the block; the game's tables change here.
    commitGameStateBlock(block, BlockForm::EMail);
    EXPECT_EQ(animationOption, 1);
    EXPECT_EQ(scenarioFileNumber, 9);
    EXPECT_EQ(commissionStamps[0], stamp + 1);
    EXPECT_EQ(deploymentHexes[0].x, deployment.x);
    EXPECT_EQ(deploymentHexes[0].y, deployment.y);
}

TEST_F(Block, OnlySideZerosFirstTurnFlagIsStoredAndBothSidesTakeIt)
{
    LoadScenario(9);
    firstTurnPending[0] = 1;
    firstTurnPending[1] = 0;
    GameFileImage image;
    writeGameStateBlock(image, BlockForm::SavedGame, true);
    // Both sides are now 0, so the 1 found in each after the commit comes from side 0's stored
    // flag.
    firstTurnPending[0] = 0;
    GameFileImage back(image.Bytes());
    GameStateBlock block;
    readGameStateBlock(back, block, BlockForm::SavedGame, MapLayout::Current(), true);
    commitGameStateBlock(block, BlockForm::SavedGame);
    EXPECT_EQ(firstTurnPending[0], 1);
    EXPECT_EQ(firstTurnPending[1], 1);
}

TEST_F(Block, NegativeUnitArtValueSetsTheLayoutOffsets)
{
    // Only the negative value makes the commit set 160, 60 and 11; with 0 and 5 the offsets keep
    // what they held before it.
    const struct {
        int32_t drawFlags;
        int16_t expected[3];
    } cases[] = {{-1, {160, 60, 11}}, {0, {1, 2, 3}}, {5, {1, 2, 3}}};
    for (const auto& c : cases) {
        LoadScenario(9);
        scenarioDrawFlags = c.drawFlags;
        GameFileImage image;
        writeGameStateBlock(image, BlockForm::SavedGame, true);
        // Markers set after the write and before the commit, so an untouched offset can be told
        // from one that was set.
        legacyLayoutOffsets[0] = 1;
        legacyLayoutOffsets[1] = 2;
        legacyLayoutOffsets[2] = 3;
        GameFileImage back(image.Bytes());
        GameStateBlock block;
        readGameStateBlock(back, block, BlockForm::SavedGame, MapLayout::Current(), true);
        commitGameStateBlock(block, BlockForm::SavedGame);
        EXPECT_EQ(scenarioDrawFlags, c.drawFlags);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(legacyLayoutOffsets[i], c.expected[i]) << c.drawFlags;
    }
}

// The rows the file keeps narrower than the game's tables: a value that fits goes through; one that does not is
// refused before a byte is written (rather than saved as its low byte).
TEST_F(Block, NarrowedRowsRefuseAValueTheFileCannotHold)
{
    // Cut to its low byte, a value too wide could pass for a good one: 0x103 would become 3, and
    // 256 would become 0.
    const struct {
        const char* table;
        void (*set)(uint32_t value);
        uint32_t fits, tooWide;
    } cases[] = {
        {"rolledSky", [](uint32_t v) { rolledSky = v; }, 3, 0x103},
        {"currentSky", [](uint32_t v) { currentSky = v; }, 2, 0x100},
        {"weatherZone", [](uint32_t v) { weatherZone = v; }, 1, 0x10001},
        {"precipitationKind", [](uint32_t v) { precipitationKind = v; }, 3, 0x80000003},
        {"cityHexCount", [](uint32_t v) { cityHexCount = static_cast<uint16_t>(v); }, 0, 256},
        {"ownCityCount", [](uint32_t v) { ownCityCount = static_cast<uint16_t>(v); }, 0, 0x1FF},
    };
    for (const auto& c : cases) {
        // Loading again replaces the previous case's oversized value, which would otherwise make
        // this case's block unfit as well.
        LoadScenario(9);
        c.set(c.fits);
        EXPECT_TRUE(GameStateBlock::FromTables().fitsFile) << c.table;
        GameFileImage fitting;
        EXPECT_NO_THROW(writeGameStateBlock(fitting, BlockForm::SavedGame)) << c.table;

        c.set(c.tooWide);
        EXPECT_FALSE(GameStateBlock::FromTables().fitsFile) << c.table;
        GameFileImage image;
        try {
            writeGameStateBlock(image, BlockForm::SavedGame);
            // Reached only when the write did not throw, which would otherwise go unnoticed.
            ADD_FAILURE() << c.table << " written";
        } catch (const zException& e) {
            EXPECT_TRUE(e.EqualsText("exFileError")) << c.table;
            EXPECT_EQ(e.GetCode(), kErr_BadName) << c.table;
        }
        EXPECT_TRUE(image.Bytes().empty()) << c.table;
    }
}

}   // namespace
