#include "game/records/GameStateBlock.h"

#include <cstddef>
#include <cstring>
#include <memory>

#include "framework/base/zFile.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/GameStateFields.h"

uint8_t ownedAirTransports[2];
uint8_t ownedSeaTransports[2];
uint16_t computerIncomeDivisor[2];

void clearCarriedValues()
{
    std::memset(ownedAirTransports, 0, sizeof ownedAirTransports);
    std::memset(ownedSeaTransports, 0, sizeof ownedSeaTransports);
    std::memset(computerIncomeDivisor, 0, sizeof computerIncomeDivisor);
}

namespace {

constexpr int kFlagLayer = FLAG_LAYER;
constexpr int kOwnerLayer = OWNER_LAYER;
// Rows 44 and 45 together; a saved game keeps its view in the first two.
constexpr int kReservedWords = 9 + 10;
constexpr int kViewWords = 2;

bool isTerminated(const char* text, size_t width) { return std::memchr(text, 0, width) != nullptr; }

// A hex of the map, or one of the "none" positions the tables use.
bool isHexOrNone(const MapSection& map, uint16_t x, uint16_t y)
{
    return map.Contains(x, y) || x == kNoHex || (x == kOffMap && y == kOffMap);
}

bool isStorageHexOrNone(uint16_t x, uint16_t y)
{
    return (x < kMapColumns && y < kMapRows) || x == kNoHex || (x == kOffMap && y == kOffMap);
}

using namespace gameStateFields;

#define IN_BLOCK(member) [](auto& b) -> auto& { return b.member; }
#define IN_GAME(table) []() -> auto& { return table; }

// ---- the fields that are more than a value ----

// The cells of a layer as rows 4 and 5 store them: by the running tables when writing.
void writeLayerRow(GameFieldWriter& out, const MapSection& map, const MapLayout& layout, int layer)
{
    const uint8_t kind = layer < layout.layerCount ? layout.kinds[layer] : 0;
    if (kind != kByteLayer && kind != kWordLayer)
        return;
    for (uint32_t y = 0; y <= map.height; ++y)
        for (uint32_t x = 0; x <= map.width; ++x) {
            uint16_t value = 0;
            if (!map.layers[layer].empty())
                value = map.layers[layer][map.Cell(x, y)];
            else
                value = getMapData(x, y, static_cast<uint32_t>(layer));
            if (kind == kByteLayer)
                out.U8(static_cast<uint8_t>(value));
            else
                out.U16(value);
        }
}

void readLayerRow(GameFieldReader& in, MapSection& map, const MapLayout& layout, int layer)
{
    const uint8_t kind = layer < layout.layerCount ? layout.kinds[layer] : 0;
    if (kind != kByteLayer && kind != kWordLayer)
        return;
    const uint32_t cells = map.CellCount();
    // A layer that lives in the tile groups has no cells of its own: its values are read and dropped.
    const bool stored = !map.layers[layer].empty();
    for (uint32_t c = 0; c < cells; ++c) {
        const uint16_t value = kind == kByteLayer ? in.U8() : in.U16();
        if (stored)
            map.layers[layer][c] = value;
    }
}

// Rows 3-6: the map section (left out of an e-mail game that goes without it), the flag and owner layers, gmMap.
void writeMap(const BlockIo& io, const GameStateBlock& b)
{
    GameFieldWriter out(io.file);
    if (io.withMap)
        io.file.WriteMapSection(b.map, io.layout);
    writeLayerRow(out, b.map, io.layout, kFlagLayer);
    writeLayerRow(out, b.map, io.layout, kOwnerLayer);
    out.U16Array(b.map.hexFlags.data(), b.map.hexFlags.size());
}

void readMap(const BlockIo& io, GameStateBlock& b)
{
    GameFieldReader in(io.file);
    b.hasMap = io.withMap;
    if (io.withMap)
        io.file.ReadMapSection(b.map, io.layout);
    else
        b.map = MapSection::FromTables(io.layout);
    readLayerRow(in, b.map, io.layout, kFlagLayer);
    readLayerRow(in, b.map, io.layout, kOwnerLayer);
    in.U16Array(b.map.hexFlags.data(), b.map.hexFlags.size());
}

bool captureMap(GameStateBlock& b)
{
    b.map = MapSection::FromTables(MapLayout::Current());
    return true;
}

void commitMap(const GameStateBlock& b, BlockForm)
{
    commitMapSection(b.map);
    validateMapStub(gmMap);
}

const char* mapFault(const GameStateBlock& b, const MapLayout& layout, const char* name)
{
    return b.map.IsValid(layout) ? nullptr : name;
}

// The first two reserved words of a saved game: the hex at the top left of the player's view, column + 1 and row
// + 1 (0 for none). An e-mail game's receiver keeps his own view: its words stay 0 and are not read. The view is
// no table of the game's: the saved game gives it and takes it back.
void writeView(const BlockIo& io, const GameStateBlock& b)
{
    GameFieldWriter out(io.file);
    if (io.form == BlockForm::SavedGame && b.hasView && b.viewColumn < 0xFFFF && b.viewRow < 0xFFFF) {
        out.U16(static_cast<uint16_t>(b.viewColumn + 1));
        out.U16(static_cast<uint16_t>(b.viewRow + 1));
    } else {
        out.Zeros(2 * kViewWords);
    }
}

void readView(const BlockIo& io, GameStateBlock& b)
{
    GameFieldReader in(io.file);
    if (io.form != BlockForm::SavedGame) {
        in.Skip(2 * kViewWords);
        return;
    }
    const uint16_t column = in.U16();
    const uint16_t row = in.U16();
    b.hasView = column != 0 && row != 0;
    b.viewColumn = b.hasView ? static_cast<uint16_t>(column - 1) : 0;
    b.viewRow = b.hasView ? static_cast<uint16_t>(row - 1) : 0;
}

// The rest of rows 44 and 45: written as 0, never read.
void writeReserved(const BlockIo& io, const GameStateBlock&)
{
    GameFieldWriter(io.file).Zeros(2 * (kReservedWords - kViewWords));
}

void readReserved(const BlockIo& io, GameStateBlock&)
{
    GameFieldReader(io.file).Skip(2 * (kReservedWords - kViewWords));
}

// Row 51: the tables hold one entry more per side, always empty; a side's list ends at its first empty entry.
bool captureSupplyHexes(GameStateBlock& b)
{
    for (int s = 0; s < 2; ++s)
        for (int i = 0; i < kMaxSupplyHexes; ++i)
            b.supplyHexes[s][i] = ::supplyHexes[s][i];
    return true;
}

void commitSupplyHexes(const GameStateBlock& b, BlockForm)
{
    for (int s = 0; s < 2; ++s) {
        for (int i = 0; i < kMaxSupplyHexes; ++i)
            ::supplyHexes[s][i] = b.supplyHexes[s][i];
        uint16_t count = 0;
        while (count < kMaxSupplyHexes && b.supplyHexes[s][count].x != kNoHex)
            ++count;
        supplyHexCount[s] = count;
        ::supplyHexes[s][kMaxSupplyHexes] = {kNoHex, kNoHex};
    }
}

// ---- the checks that look beyond one value ----

const char* playerFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    const bool whole = isTerminated(b.player.name, sizeof b.player.name) &&
                       isTerminated(b.player.password, sizeof b.player.password);
    return whole ? nullptr : name;
}

const char* unitFault(const GameStateBlock& b, const MapLayout&, const char*)
{
    for (const UnitRecord& u : b.units)
        if (const char* fault = unitRecordFault(u, b.map.width, b.map.height))
            return fault;
    return nullptr;
}

// The computer's targets are chosen again from the map at its next turn; a target of an earlier map is kept as
// long as it lies within the map storage.
const char* targetFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    for (const auto& side : b.targets)
        for (const ComputerTarget& t : side)
            if (!isStorageHexOrNone(t.ownColumn, t.ownRow) || !isStorageHexOrNone(t.enemyColumn, t.enemyRow))
                return name;
    return nullptr;
}

template <size_t N>
bool allHexesOrNone(const MapSection& map, const std::array<HexPosition, N>& hexes)
{
    for (const HexPosition& hex : hexes)
        if (!isHexOrNone(map, hex.x, hex.y))
            return false;
    return true;
}

const char* victoryHexFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    return allHexesOrNone(b.map, b.victoryHexes) ? nullptr : name;
}

const char* legacyTextFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    for (const auto& text : b.legacySaveInfo)
        if (!isTerminated(reinterpret_cast<const char*>(text), sizeof text))
            return name;
    return nullptr;
}

// Each counted city hex lies on the map.
const char* cityHexFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    for (int i = 0; i < b.cityHexCount; ++i)
        if (!b.map.Contains(b.cityHexes[i].x, b.cityHexes[i].y))
            return name;
    return nullptr;
}

// No more own cities than cities, each counted one a city.
const char* ownCityFault(const GameStateBlock& b, const MapLayout&, const char*)
{
    if (b.ownCityCount > b.cityHexCount)
        return "own city count";
    for (int i = 0; i < b.ownCityCount; ++i)
        if (b.ownCityIndexes[i] >= b.cityHexCount)
            return "own city indexes";
    return nullptr;
}

const char* roleFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    for (const auto& side : b.computerRoles)
        for (uint8_t role : side)
            if (role >= kUnitClassCount && role != kNoRole)
                return name;
    return nullptr;
}

// At most the log's room, each counted capture on the map.
const char* capturedFault(const GameStateBlock& b, const MapLayout&, const char*)
{
    if (b.captured.count < 0 || b.captured.count > kCapturedHexRoom)
        return "captured hexes count";
    for (int i = 0; i < b.captured.count; ++i)
        if (!b.map.Contains(b.captured.column[i], b.captured.row[i]))
            return "captured hexes";
    return nullptr;
}

const char* supplyHexFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    for (const auto& side : b.supplyHexes)
        if (!allHexesOrNone(b.map, side))
            return name;
    return nullptr;
}

const char* deploymentHexFault(const GameStateBlock& b, const MapLayout&, const char* name)
{
    return allHexesOrNone(b.map, b.deploymentHexes) ? nullptr : name;
}

// ---- the block, field by field in file order ----
// Each field is described here once; writing, reading, checking, capturing and committing all walk this table.
const auto& blockFields()
{
    static const BlockField fields[] = {
    // 1 player record 0 (196 bytes), 2 scenario number
    tie(IN_BLOCK(player), IN_GAME(playerRecords[0]), tested("player record", playerFault)),
    tie(IN_BLOCK(scenario), IN_GAME(scenarioFileNumber)),
    // 3-6 the map
    BlockField(Carried::Always, writeMap, readMap, captureMap, commitMap, testedFault, tested("map", mapFault)),
    // 7 unit table: slot 0-199, side 0 then 1, 49 bytes each
    tie(IN_BLOCK(units), IN_GAME(unitTable), tested("units", unitFault)),
    // 8 computer targets: six words each, entry 0-9 with side 0 then 1
    tieBySides(IN_BLOCK(targets), IN_GAME(computerTargets), tested("computer targets", targetFault)),
    // 9-11
    tie(IN_BLOCK(sideNations), IN_GAME(::sideNations), upTo("side nations", kNationCount)),
    tie(IN_BLOCK(drawFlags), IN_GAME(scenarioDrawFlags), {}, Carried::Always,
        [](const GameStateBlock& b, BlockForm) {
            scenarioDrawFlags = b.drawFlags;
            // A negative value sets the three layout offsets.
            if (scenarioDrawFlags < 0) {
                legacyLayoutOffsets[0] = 160;
                legacyLayoutOffsets[1] = 60;
                legacyLayoutOffsets[2] = 11;
            }
        }),
    tie(IN_BLOCK(sideOffensive), IN_GAME(::sideOffensive)),
    // 12 weather, a byte each: skies 0-3 (the game keeps them in 32 bits), grounds 0-2, zone 0-3, precipitation
    // 0-3, mud 0-5
    tieNarrowed<uint8_t, uint32_t>(IN_BLOCK(weather[0]), IN_GAME(rolledSky), upTo("weather", 3)),
    tieNarrowed<uint8_t, uint32_t>(IN_BLOCK(weather[1]), IN_GAME(currentSky), upTo("weather", 3)),
    tie(IN_BLOCK(weather[2]), IN_GAME(rolledGround), upTo("weather", 2)),
    tie(IN_BLOCK(weather[3]), IN_GAME(currentGround), upTo("weather", 2)),
    tieNarrowed<uint8_t, uint32_t>(IN_BLOCK(weather[4]), IN_GAME(weatherZone), upTo("weather", 3)),
    tie(IN_BLOCK(weather[5]), IN_GAME(weatherPhaseTurns)),
    tieNarrowed<uint8_t, uint32_t>(IN_BLOCK(weather[6]), IN_GAME(precipitationKind), upTo("weather", 3)),
    tie(IN_BLOCK(weather[7]), IN_GAME(mudCounter), upTo("weather", 5)),
    // 13 the three slot limits
    tie(IN_BLOCK(slotLimits[0]), IN_GAME(coreSlotLimit), upTo("slot limits", kCoreSlots)),
    tie(IN_BLOCK(slotLimits[1]), IN_GAME(auxSlotLimit), upTo("slot limits", kAuxiliarySlots)),
    tie(IN_BLOCK(slotLimits[2]), IN_GAME(enemySlotLimit), upTo("slot limits", kUnitSlots)),
    // 14 the outcome: the side that lost 0-2, the victory level 0-2 (3 while a new campaign's first scenario has
    // no result yet), the campaign branch 0-2, the west and east flags 0-1
    tie(IN_BLOCK(outcome[0]), IN_GAME(outcomeByCapture)),
    tie(IN_BLOCK(outcome[1]), IN_GAME(lookMode)),
    tie(IN_BLOCK(outcome[2]), IN_GAME(scenarioOutcome), upTo("outcome", 2)),
    tie(IN_BLOCK(outcome[3]), IN_GAME(victoryLevel), upTo("outcome", 3)),
    tie(IN_BLOCK(outcome[4]), IN_GAME(campaignBranch), upTo("outcome", 2)),
    tie(IN_BLOCK(outcome[5]), IN_GAME(campaignFlagA), upTo("outcome", 1)),
    tie(IN_BLOCK(outcome[6]), IN_GAME(campaignFlagB), upTo("outcome", 1)),
    tie(IN_BLOCK(outcome[7]), IN_GAME(turnsRemaining)),
    // 15-21
    tie(IN_BLOCK(totalTurns), IN_GAME(::totalTurns)),
    tie(IN_BLOCK(day), IN_GAME(gameDay), within("date", 1, 31)),
    tie(IN_BLOCK(month), IN_GAME(gameMonth), within("date", 1, 12)),
    tie(IN_BLOCK(year), IN_GAME(gameYear)),
    tie(IN_BLOCK(turnsPerDay), IN_GAME(::turnsPerDay)),
    tie(IN_BLOCK(daysPerTurn), IN_GAME(::daysPerTurn)),
    tie(IN_BLOCK(computerIncome), IN_GAME(::computerIncome)),
    tie(IN_BLOCK(dayTurnCounter), IN_GAME(::dayTurnCounter)),
    tie(IN_BLOCK(sideIsComputer), IN_GAME(::sideIsComputer)),
    tie(IN_BLOCK(currentSide), IN_GAME(::currentSide), upTo("current side", 1)),
    // 22, 23 losses: 36 i32 each, [class][side] as in memory
    tie(IN_BLOCK(campaignLosses), IN_GAME(::campaignLosses)),
    tie(IN_BLOCK(scenarioLosses), IN_GAME(::scenarioLosses)),
    // 24 victory hexes (column, row), 25 prestige
    tie(IN_BLOCK(victoryHexes), IN_GAME(::victoryHexes), tested("victory hexes", victoryHexFault)),
    tie(IN_BLOCK(sidePrestige), IN_GAME(::sidePrestige)),
    // 26 transports, a byte per side each: owned air, owned sea, free air, free sea
    tie(IN_BLOCK(transports[0]), IN_GAME(ownedAirTransports)),
    tie(IN_BLOCK(transports[1]), IN_GAME(ownedSeaTransports)),
    tie(IN_BLOCK(transports[2]), IN_GAME(airTransports)),
    tie(IN_BLOCK(transports[3]), IN_GAME(seaTransports)),
    // 27 transport rows: air side 0, air side 1, sea side 0, sea side 1
    tie(IN_BLOCK(transportRows[0]), IN_GAME(transportTypes[0][0]), upTo("transport rows", kEquipmentRows - 1)),
    tie(IN_BLOCK(transportRows[1]), IN_GAME(transportTypes[0][1]), upTo("transport rows", kEquipmentRows - 1)),
    tie(IN_BLOCK(transportRows[2]), IN_GAME(transportTypes[1][0]), upTo("transport rows", kEquipmentRows - 1)),
    tie(IN_BLOCK(transportRows[3]), IN_GAME(transportTypes[1][1]), upTo("transport rows", kEquipmentRows - 1)),
    // 28 options, a byte each: difficulty 0-3, enemy experience 0-6
    tie(IN_BLOCK(options[0]), IN_GAME(terrainView)),
    tie(IN_BLOCK(options[1]), IN_GAME(hiddenUnitsOption)),
    // A saved game leaves the running program's animation setting alone.
    tie(IN_BLOCK(options[2]), IN_GAME(animationOption), {}, Carried::Always,
        [](const GameStateBlock& b, BlockForm form) {
            if (form == BlockForm::EMail)
                animationOption = b.options[2];
        }),
    tie(IN_BLOCK(options[3]), IN_GAME(weatherOption)),
    tie(IN_BLOCK(options[4]), IN_GAME(supplyOption)),
    tie(IN_BLOCK(options[5]), IN_GAME(soundEffectsOption)),
    tie(IN_BLOCK(options[6]), IN_GAME(musicOption)),
    tie(IN_BLOCK(options[7]), IN_GAME(campaignGame)),
    tie(IN_BLOCK(options[8]), IN_GAME(showMovesOption)),
    tie(IN_BLOCK(options[9]), IN_GAME(viewModeOption)),
    tie(IN_BLOCK(options[10]), IN_GAME(showStrengthsOption)),
    tie(IN_BLOCK(options[11]), IN_GAME(difficultyLevel), upTo("options", 3)),
    tie(IN_BLOCK(options[12]), IN_GAME(enemyExperience), upTo("options", 6)),
    tie(IN_BLOCK(options[13]), IN_GAME(goodEnemy)),
    // 29-32 income interval, the settings 0-6
    tie(IN_BLOCK(incomeInterval), IN_GAME(computerIncomeInterval)),
    tie(IN_BLOCK(enemyPrestige), IN_GAME(::enemyPrestige), upTo("settings", 6)),
    tie(IN_BLOCK(legacyOption), IN_GAME(::legacyOption)),
    tie(IN_BLOCK(sideExperience), IN_GAME(::sideExperience), upTo("settings", 6)),
    tie(IN_BLOCK(prestigeSetting), IN_GAME(sidePrestigeSetting), upTo("settings", 6)),
    // 33 two 20-byte texts, each ended within its width
    tie(IN_BLOCK(legacySaveInfo), IN_GAME(::legacySaveInfo), tested("legacy texts", legacyTextFault)),
    // 34-36
    tie(IN_BLOCK(spareWord), IN_GAME(::spareWord)),
    tie(IN_BLOCK(combatCount), IN_GAME(::combatCount)),
    tie(IN_BLOCK(captureCount), IN_GAME(::captureCount)),
    tie(IN_BLOCK(averageExperience), IN_GAME(::averageExperience)),
    // Only side 0's flag is stored; side 1's is set with it rather than kept from the previous game.
    tie(IN_BLOCK(firstTurnPending), IN_GAME(::firstTurnPending[0]), {}, Carried::Always,
        [](const GameStateBlock& b, BlockForm) {
            ::firstTurnPending[0] = b.firstTurnPending;
            ::firstTurnPending[1] = b.firstTurnPending;
        }),
    // 37 city hexes (x, y, supplyKind, victory, gained[2], lost[2]) and 38 their count (a byte; the game's is 16
    // bits)
    tie(IN_BLOCK(cityHexes), IN_GAME(::cityHexes)),
    tieNarrowed<uint8_t, uint16_t>(IN_BLOCK(cityHexCount), IN_GAME(::cityHexCount), tested("city hexes", cityHexFault)),
    // 39 own city indexes and their count (a byte; the game's is 16 bits)
    tie(IN_BLOCK(ownCityIndexes), IN_GAME(::ownCityIndexes)),
    tieNarrowed<uint8_t, uint16_t>(IN_BLOCK(ownCityCount), IN_GAME(::ownCityCount),
                                   tested("own city count", ownCityFault)),
    // 40-43
    tie(IN_BLOCK(computerTargetCount), IN_GAME(::computerTargetCount),
        upTo("computer target count", kComputerTargetRoom)),
    tie(IN_BLOCK(computerRoles), IN_GAME(computerUnitRole), tested("computer roles", roleFault)),
    tie(IN_BLOCK(promotionHistory), IN_GAME(::promotionHistory)),
    tie(IN_BLOCK(periodicBonus), IN_GAME(::periodicBonus)),
    tie(IN_BLOCK(incomeDivisor), IN_GAME(computerIncomeDivisor)),
    // 44, 45 nineteen reserved words, the first two a saved game's view
    BlockField(Carried::Always, writeView, readView, nullptr, nullptr, testedFault, {}),
    BlockField(Carried::Always, writeReserved, readReserved, nullptr, nullptr, testedFault, {}),
    // 46 commission stamps
    tie(IN_BLOCK(commissionStamps), IN_GAME(::commissionStamps), {}, Carried::InSavedGames),
    // 47 captured-hex count (at most 128), 48-50 its columns, rows and turns
    tie(IN_BLOCK(captured.count), IN_GAME(capturedHexLog.count), tested("captured hexes", capturedFault)),
    tie(IN_BLOCK(captured.column), IN_GAME(capturedHexLog.column)),
    tie(IN_BLOCK(captured.row), IN_GAME(capturedHexLog.row)),
    tie(IN_BLOCK(captured.turn), IN_GAME(capturedHexLog.turn)),
    // 51 supply hexes: entry 0-127 with side 0 then 1
    tieBySides(IN_BLOCK(supplyHexes), captureSupplyHexes, commitSupplyHexes, tested("supply hexes", supplyHexFault)),
    // 52 deployment hexes
    tie(IN_BLOCK(deploymentHexes), IN_GAME(::deploymentHexes), tested("deployment hexes", deploymentHexFault),
        Carried::InSavedGames),
    };
    return fields;
}

#undef IN_BLOCK
#undef IN_GAME

}   // namespace

std::span<const BlockField> gameStateFields::gameStateRows() { return blockFields(); }

GameStateBlock GameStateBlock::FromTables()
{
    GameStateBlock b;
    for (const BlockField& field : blockFields())
        if (field.capture != nullptr && !field.capture(b))
            b.fitsFile = false;
    return b;
}

const char* GameStateBlock::FirstFault(const MapLayout& layout) const
{
    for (const BlockField& field : blockFields())
        if (const char* fault = field.fault(field, *this, layout))
            return fault;
    return nullptr;
}

void writeGameStateBlock(TaggedGameFile& file, const GameStateBlock& b, BlockForm form, bool withMap)
{
    const MapLayout layout = MapLayout::Current();
    if (!b.fitsFile)
        failGameFile(file, kErr_BadName);
    const BlockIo io{file, form, withMap, layout};
    for (const BlockField& field : blockFields())
        if (carries(field, form))
            field.write(io, b);
}

void writeGameStateBlock(TaggedGameFile& file, BlockForm form, bool withMap)
{
    const auto block = std::make_unique<GameStateBlock>(GameStateBlock::FromTables());
    writeGameStateBlock(file, *block, form, withMap);
}

void readGameStateBlock(TaggedGameFile& file, GameStateBlock& b, BlockForm form, const MapLayout& layout, bool withMap)
{
    const BlockIo io{file, form, withMap, layout};
    for (const BlockField& field : blockFields())
        if (carries(field, form))
            field.read(io, b);
    // Captured hexes off this map or long expired (a scenario's log an earlier build carried into the next) cannot
    // matter to play: they are dropped rather than the game refused.
    dropStaleCapturedHexes(b.captured, b.map.width, b.map.height, b.outcome[7]);
    GameFieldReader(file).Require(b.FirstFault(layout) == nullptr);
}

void commitGameStateBlock(const GameStateBlock& b, BlockForm form)
{
    for (const BlockField& field : blockFields())
        if (carries(field, form) && field.commit != nullptr)
            field.commit(b, form);
}
