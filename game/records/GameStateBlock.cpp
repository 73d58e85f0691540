#include "game/records/GameStateBlock.h"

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
#include "game/records/SavedGameFile.h"

uint8_t ownedAirTransports[2];
uint8_t ownedSeaTransports[2];
uint16_t computerIncomeDivisor[2];

namespace {

constexpr int kFlagLayer = FLAG_LAYER;
constexpr int kOwnerLayer = OWNER_LAYER;
constexpr int kReservedWords = 9 + 10;   // rows 44 and 45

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

}   // namespace

GameStateBlock::GameStateBlock()
{
    std::memset(&player, 0, sizeof player);
    std::memset(units, 0, sizeof units);
    std::memset(targets, 0, sizeof targets);
    std::memset(sideNations, 0, sizeof sideNations);
    std::memset(sideOffensive, 0, sizeof sideOffensive);
    std::memset(weather, 0, sizeof weather);
    std::memset(slotLimits, 0, sizeof slotLimits);
    std::memset(outcome, 0, sizeof outcome);
    std::memset(computerIncome, 0, sizeof computerIncome);
    std::memset(sideIsComputer, 0, sizeof sideIsComputer);
    std::memset(campaignLosses, 0, sizeof campaignLosses);
    std::memset(scenarioLosses, 0, sizeof scenarioLosses);
    for (HexPosition& hex : victoryHexes)
        hex = {kNoHex, kNoHex};
    std::memset(sidePrestige, 0, sizeof sidePrestige);
    std::memset(transports, 0, sizeof transports);
    std::memset(transportRows, 0, sizeof transportRows);
    std::memset(options, 0, sizeof options);
    std::memset(incomeInterval, 0, sizeof incomeInterval);
    std::memset(sideExperience, 0, sizeof sideExperience);
    std::memset(prestigeSetting, 0, sizeof prestigeSetting);
    std::memset(legacySaveInfo, 0, sizeof legacySaveInfo);
    std::memset(averageExperience, 0, sizeof averageExperience);
    std::memset(cityHexes, 0, sizeof cityHexes);
    std::memset(ownCityIndexes, 0, sizeof ownCityIndexes);
    std::memset(computerRoles, 0, sizeof computerRoles);
    std::memset(promotionHistory, 0, sizeof promotionHistory);
    std::memset(periodicBonus, 0, sizeof periodicBonus);
    std::memset(incomeDivisor, 0, sizeof incomeDivisor);
    std::memset(commissionStamps, 0, sizeof commissionStamps);
    std::memset(&captured, 0, sizeof captured);
    for (auto& side : supplyHexes)
        for (HexPosition& hex : side)
            hex = {kNoHex, kNoHex};
    for (HexPosition& hex : deploymentHexes)
        hex = {kNoHex, kNoHex};
}

GameStateBlock GameStateBlock::FromTables()
{
    GameStateBlock b;
    b.player = playerRecords[0];
    b.scenario = scenarioFileNumber;
    b.map = MapSection::FromTables(MapLayout::Current());
    if (savedGameHooks.viewOrigin != nullptr)
        b.hasView = savedGameHooks.viewOrigin(b.viewColumn, b.viewRow);
    std::memcpy(b.units, unitTable, sizeof b.units);
    std::memcpy(b.targets, computerTargets, sizeof b.targets);
    std::memcpy(b.sideNations, ::sideNations, sizeof b.sideNations);
    b.drawFlags = scenarioDrawFlags;
    std::memcpy(b.sideOffensive, ::sideOffensive, sizeof b.sideOffensive);
    const uint8_t weatherBytes[8] = {static_cast<uint8_t>(rolledSky), static_cast<uint8_t>(currentSky), rolledGround,
                                     currentGround, static_cast<uint8_t>(weatherZone), weatherPhaseTurns,
                                     static_cast<uint8_t>(precipitationKind), mudCounter};
    std::memcpy(b.weather, weatherBytes, sizeof b.weather);
    b.slotLimits[0] = coreSlotLimit;
    b.slotLimits[1] = auxSlotLimit;
    b.slotLimits[2] = enemySlotLimit;
    const uint8_t outcomeBytes[8] = {outcomeByCapture, lookMode,      scenarioOutcome, victoryLevel,
                                     campaignBranch,   campaignFlagA, campaignFlagB,   turnsRemaining};
    std::memcpy(b.outcome, outcomeBytes, sizeof b.outcome);
    b.totalTurns = ::totalTurns;
    b.day = gameDay;
    b.month = gameMonth;
    b.year = gameYear;
    b.turnsPerDay = ::turnsPerDay;
    b.daysPerTurn = ::daysPerTurn;
    std::memcpy(b.computerIncome, ::computerIncome, sizeof b.computerIncome);
    b.dayTurnCounter = ::dayTurnCounter;
    std::memcpy(b.sideIsComputer, ::sideIsComputer, sizeof b.sideIsComputer);
    b.currentSide = ::currentSide;
    std::memcpy(b.campaignLosses, ::campaignLosses, sizeof b.campaignLosses);
    std::memcpy(b.scenarioLosses, ::scenarioLosses, sizeof b.scenarioLosses);
    std::memcpy(b.victoryHexes, ::victoryHexes, sizeof b.victoryHexes);
    std::memcpy(b.sidePrestige, ::sidePrestige, sizeof b.sidePrestige);
    for (int s = 0; s < 2; ++s) {
        b.transports[0][s] = ownedAirTransports[s];
        b.transports[1][s] = ownedSeaTransports[s];
        b.transports[2][s] = airTransports[s];
        b.transports[3][s] = seaTransports[s];
    }
    b.transportRows[0] = transportTypes[0][0];
    b.transportRows[1] = transportTypes[0][1];
    b.transportRows[2] = transportTypes[1][0];
    b.transportRows[3] = transportTypes[1][1];
    const uint8_t optionBytes[14] = {terrainView,    hiddenUnitsOption, animationOption,      weatherOption,
                                     supplyOption,   soundEffectsOption, musicOption,         campaignGame,
                                     showMovesOption, viewModeOption,   showStrengthsOption, difficultyLevel,
                                     enemyExperience, goodEnemy};
    std::memcpy(b.options, optionBytes, sizeof b.options);
    std::memcpy(b.incomeInterval, computerIncomeInterval, sizeof b.incomeInterval);
    b.enemyPrestige = ::enemyPrestige;
    b.legacyOption = ::legacyOption;
    std::memcpy(b.sideExperience, ::sideExperience, sizeof b.sideExperience);
    std::memcpy(b.prestigeSetting, sidePrestigeSetting, sizeof b.prestigeSetting);
    std::memcpy(b.legacySaveInfo, ::legacySaveInfo, sizeof b.legacySaveInfo);
    b.spareWord = ::spareWord;
    b.combatCount = ::combatCount;
    b.captureCount = ::captureCount;
    std::memcpy(b.averageExperience, ::averageExperience, sizeof b.averageExperience);
    b.firstTurnPending = ::firstTurnPending[0];
    std::memcpy(b.cityHexes, ::cityHexes, sizeof b.cityHexes);
    b.cityHexCount = static_cast<uint8_t>(::cityHexCount);
    std::memcpy(b.ownCityIndexes, ::ownCityIndexes, sizeof b.ownCityIndexes);
    b.ownCityCount = static_cast<uint8_t>(::ownCityCount);
    b.computerTargetCount = ::computerTargetCount;
    std::memcpy(b.computerRoles, computerUnitRole, sizeof b.computerRoles);
    std::memcpy(b.promotionHistory, ::promotionHistory, sizeof b.promotionHistory);
    std::memcpy(b.periodicBonus, ::periodicBonus, sizeof b.periodicBonus);
    std::memcpy(b.incomeDivisor, computerIncomeDivisor, sizeof b.incomeDivisor);
    std::memcpy(b.commissionStamps, ::commissionStamps, sizeof b.commissionStamps);
    b.captured = capturedHexLog;
    for (int s = 0; s < 2; ++s)
        std::memcpy(b.supplyHexes[s], ::supplyHexes[s], sizeof b.supplyHexes[s]);
    std::memcpy(b.deploymentHexes, ::deploymentHexes, sizeof b.deploymentHexes);
    return b;
}

const char* GameStateBlock::FirstFault(const MapLayout& layout) const
{
    if (!isTerminated(player.name, sizeof player.name) || !isTerminated(player.password, sizeof player.password))
        return "player record";
    if (!map.IsValid(layout))
        return "map";
    for (const UnitRecord& u : units)
        if (const char* fault = unitRecordFault(u, map.width, map.height))
            return fault;
    // The computer's targets are chosen again from the map at its next turn; a target of an earlier map is kept as
    // long as it lies within the map storage.
    for (const auto& side : targets)
        for (const ComputerTarget& t : side)
            if (!isStorageHexOrNone(t.ownColumn, t.ownRow) || !isStorageHexOrNone(t.enemyColumn, t.enemyRow))
                return "computer targets";
    for (uint8_t nation : sideNations)
        if (nation > kNationCount)
            return "side nations";
    // Row 12: skies 0-3, grounds 0-2, zone 0-3, precipitation 0-3, mud 0-5.
    if (weather[0] > 3 || weather[1] > 3 || weather[2] > 2 || weather[3] > 2 || weather[4] > 3 || weather[6] > 3 ||
        weather[7] > 5)
        return "weather";
    if (slotLimits[0] > kCoreSlots || slotLimits[1] > kAuxiliarySlots || slotLimits[2] > kUnitSlots)
        return "slot limits";
    // Row 14: the side that lost 0-2, the victory level 0-2 (3 while a new campaign's first scenario has no result
    // yet), the campaign branch 0-2, the west and east flags 0-1.
    if (outcome[2] > 2 || outcome[3] > 3 || outcome[4] > 2 || outcome[5] > 1 || outcome[6] > 1)
        return "outcome";
    if (day < 1 || day > 31 || month < 1 || month > 12)
        return "date";
    if (currentSide > 1)
        return "current side";
    for (const HexPosition& hex : victoryHexes)
        if (!isHexOrNone(map, hex.x, hex.y))
            return "victory hexes";
    for (uint16_t row : transportRows)
        if (row >= kEquipmentRows)
            return "transport rows";
    // Row 28: difficulty 0-3, enemy experience 0-6.
    if (options[11] > 3 || options[12] > 6)
        return "options";
    if (enemyPrestige > 6 || sideExperience[0] > 6 || sideExperience[1] > 6 || prestigeSetting[0] > 6 ||
        prestigeSetting[1] > 6)
        return "settings";
    if (!isTerminated(reinterpret_cast<const char*>(legacySaveInfo[0]), 20) ||
        !isTerminated(reinterpret_cast<const char*>(legacySaveInfo[1]), 20))
        return "legacy texts";
    for (int i = 0; i < cityHexCount; ++i)
        if (!map.Contains(cityHexes[i].x, cityHexes[i].y))
            return "city hexes";
    if (ownCityCount > cityHexCount)
        return "own city count";
    for (int i = 0; i < ownCityCount; ++i)
        if (ownCityIndexes[i] >= cityHexCount)
            return "own city indexes";
    if (computerTargetCount > kComputerTargetRoom)
        return "computer target count";
    for (const auto& side : computerRoles)
        for (uint8_t role : side)
            if (role >= kUnitClassCount && role != kNoRole)
                return "computer roles";
    if (captured.count < 0 || captured.count > kCapturedHexRoom)
        return "captured hexes count";
    for (int i = 0; i < captured.count; ++i)
        if (!map.Contains(captured.column[i], captured.row[i]))
            return "captured hexes";
    for (const auto& side : supplyHexes)
        for (const HexPosition& hex : side)
            if (!isHexOrNone(map, hex.x, hex.y))
                return "supply hexes";
    for (const HexPosition& hex : deploymentHexes)
        if (!isHexOrNone(map, hex.x, hex.y))
            return "deployment hexes";
    return nullptr;
}

void writeGameStateBlock(TaggedGameFile& file, const GameStateBlock& b, BlockForm form, bool withMap)
{
    const MapLayout layout = MapLayout::Current();
    GameFieldWriter out(file);
    out.U8(b.player.control);
    out.Bytes(b.player.name, sizeof b.player.name);
    out.Bytes(b.player.description, sizeof b.player.description);
    out.U8(b.player.noPassword);
    out.Bytes(b.player.password, sizeof b.player.password);
    out.U8(b.scenario);
    if (withMap)
        file.WriteMapSection(b.map, layout);
    writeLayerRow(out, b.map, layout, kFlagLayer);
    writeLayerRow(out, b.map, layout, kOwnerLayer);
    out.U16Array(b.map.hexFlags.data(), b.map.hexFlags.size());
    for (const UnitRecord& unit : b.units) {
        uint8_t packed[kUnitRecordBytes];
        packUnitRecord(unit, packed);
        out.Bytes(packed, sizeof packed);
    }
    for (int i = 0; i < kComputerTargetRoom; ++i)
        for (int s = 0; s < 2; ++s) {
            const ComputerTarget& t = b.targets[s][i];
            const uint16_t words[6] = {t.ownColumn, t.ownRow, t.enemyColumn, t.enemyRow, t.score, t.forceRatio};
            out.U16Array(words, 6);
        }
    out.Bytes(b.sideNations, sizeof b.sideNations);
    out.S32(b.drawFlags);
    out.Bytes(b.sideOffensive, 2);
    out.Bytes(b.weather, 8);
    out.Bytes(b.slotLimits, 3);
    out.Bytes(b.outcome, 8);
    out.U8(b.totalTurns);
    out.U8(b.day);
    out.U8(b.month);
    out.U8(b.year);
    out.U8(b.turnsPerDay);
    out.U8(b.daysPerTurn);
    out.U16Array(b.computerIncome, 2);
    out.U8(b.dayTurnCounter);
    out.Bytes(b.sideIsComputer, 2);
    out.U8(b.currentSide);
    for (const auto& row : b.campaignLosses)
        for (int32_t value : row)
            out.S32(value);
    for (const auto& row : b.scenarioLosses)
        for (int32_t value : row)
            out.S32(value);
    for (const HexPosition& hex : b.victoryHexes) {
        out.U16(hex.x);
        out.U16(hex.y);
    }
    out.U16Array(b.sidePrestige, 2);
    for (const auto& pair : b.transports)
        out.Bytes(pair, 2);
    out.U16Array(b.transportRows, 4);
    out.Bytes(b.options, 14);
    out.Bytes(b.incomeInterval, 2);
    out.U8(b.enemyPrestige);
    out.U8(b.legacyOption);
    out.Bytes(b.sideExperience, 2);
    out.Bytes(b.prestigeSetting, 2);
    out.Bytes(b.legacySaveInfo, sizeof b.legacySaveInfo);
    out.U16(b.spareWord);
    out.U16(b.combatCount);
    out.U16(b.captureCount);
    out.U16Array(b.averageExperience, 2);
    out.U8(b.firstTurnPending);
    for (const CityHex& hex : b.cityHexes) {
        out.U16(hex.x);
        out.U16(hex.y);
        out.U8(hex.supplyKind);
        out.U8(hex.victory);
        out.Bytes(hex.gained, 2);
        out.Bytes(hex.lost, 2);
    }
    out.U8(b.cityHexCount);
    out.Bytes(b.ownCityIndexes, sizeof b.ownCityIndexes);
    out.U8(b.ownCityCount);
    out.U8(b.computerTargetCount);
    out.Bytes(b.computerRoles, sizeof b.computerRoles);
    out.Bytes(b.promotionHistory, sizeof b.promotionHistory);
    out.U16Array(b.periodicBonus, 2);
    out.U16Array(b.incomeDivisor, 2);
    if (form == BlockForm::SavedGame && b.hasView && b.viewColumn < 0xFFFF && b.viewRow < 0xFFFF) {
        out.U16(static_cast<uint16_t>(b.viewColumn + 1));
        out.U16(static_cast<uint16_t>(b.viewRow + 1));
        out.Zeros(2 * (kReservedWords - 2));
    } else {
        out.Zeros(2 * kReservedWords);
    }
    if (form == BlockForm::SavedGame)
        for (uint32_t stamp : b.commissionStamps)
            out.U32(stamp);
    out.U16(static_cast<uint16_t>(b.captured.count));
    out.U16Array(b.captured.column, kCapturedHexRoom);
    out.U16Array(b.captured.row, kCapturedHexRoom);
    out.U16Array(b.captured.turn, kCapturedHexRoom);
    for (int i = 0; i < kMaxSupplyHexes; ++i)
        for (int s = 0; s < 2; ++s) {
            out.U16(b.supplyHexes[s][i].x);
            out.U16(b.supplyHexes[s][i].y);
        }
    if (form == BlockForm::SavedGame)
        for (const HexPosition& hex : b.deploymentHexes) {
            out.U16(hex.x);
            out.U16(hex.y);
        }
}

void writeGameStateBlock(TaggedGameFile& file, BlockForm form, bool withMap)
{
    const auto block = std::make_unique<GameStateBlock>(GameStateBlock::FromTables());
    writeGameStateBlock(file, *block, form, withMap);
}

void readGameStateBlock(TaggedGameFile& file, GameStateBlock& b, BlockForm form, const MapLayout& layout, bool withMap)
{
    GameFieldReader in(file);
    b.player.control = in.U8();
    in.Bytes(b.player.name, sizeof b.player.name);
    in.Bytes(b.player.description, sizeof b.player.description);
    b.player.noPassword = in.U8();
    in.Bytes(b.player.password, sizeof b.player.password);
    b.scenario = in.U8();
    b.hasMap = withMap;
    if (withMap)
        file.ReadMapSection(b.map, layout);
    else
        b.map = MapSection::FromTables(layout);
    readLayerRow(in, b.map, layout, kFlagLayer);
    readLayerRow(in, b.map, layout, kOwnerLayer);
    in.U16Array(b.map.hexFlags.data(), b.map.hexFlags.size());
    for (UnitRecord& unit : b.units) {
        uint8_t packed[kUnitRecordBytes];
        in.Bytes(packed, sizeof packed);
        unpackUnitRecord(packed, unit);
    }
    for (int i = 0; i < kComputerTargetRoom; ++i)
        for (int s = 0; s < 2; ++s) {
            uint16_t words[6];
            in.U16Array(words, 6);
            b.targets[s][i] = {words[0], words[1], words[2], words[3], words[4], words[5]};
        }
    in.Bytes(b.sideNations, sizeof b.sideNations);
    b.drawFlags = in.S32();
    in.Bytes(b.sideOffensive, 2);
    in.Bytes(b.weather, 8);
    in.Bytes(b.slotLimits, 3);
    in.Bytes(b.outcome, 8);
    b.totalTurns = in.U8();
    b.day = in.U8();
    b.month = in.U8();
    b.year = in.U8();
    b.turnsPerDay = in.U8();
    b.daysPerTurn = in.U8();
    in.U16Array(b.computerIncome, 2);
    b.dayTurnCounter = in.U8();
    in.Bytes(b.sideIsComputer, 2);
    b.currentSide = in.U8();
    for (auto& row : b.campaignLosses)
        for (int32_t& value : row)
            value = in.S32();
    for (auto& row : b.scenarioLosses)
        for (int32_t& value : row)
            value = in.S32();
    for (HexPosition& hex : b.victoryHexes) {
        hex.x = in.U16();
        hex.y = in.U16();
    }
    in.U16Array(b.sidePrestige, 2);
    for (auto& pair : b.transports)
        in.Bytes(pair, 2);
    in.U16Array(b.transportRows, 4);
    in.Bytes(b.options, 14);
    in.Bytes(b.incomeInterval, 2);
    b.enemyPrestige = in.U8();
    b.legacyOption = in.U8();
    in.Bytes(b.sideExperience, 2);
    in.Bytes(b.prestigeSetting, 2);
    in.Bytes(b.legacySaveInfo, sizeof b.legacySaveInfo);
    b.spareWord = in.U16();
    b.combatCount = in.U16();
    b.captureCount = in.U16();
    in.U16Array(b.averageExperience, 2);
    b.firstTurnPending = in.U8();
    for (CityHex& hex : b.cityHexes) {
        hex.x = in.U16();
        hex.y = in.U16();
        hex.supplyKind = in.U8();
        hex.victory = in.U8();
        in.Bytes(hex.gained, 2);
        in.Bytes(hex.lost, 2);
    }
    b.cityHexCount = in.U8();
    in.Bytes(b.ownCityIndexes, sizeof b.ownCityIndexes);
    b.ownCityCount = in.U8();
    b.computerTargetCount = in.U8();
    in.Bytes(b.computerRoles, sizeof b.computerRoles);
    in.Bytes(b.promotionHistory, sizeof b.promotionHistory);
    in.U16Array(b.periodicBonus, 2);
    in.U16Array(b.incomeDivisor, 2);
    if (form == BlockForm::SavedGame) {
        const uint16_t column = in.U16();
        const uint16_t row = in.U16();
        b.hasView = column != 0 && row != 0;
        b.viewColumn = b.hasView ? static_cast<uint16_t>(column - 1) : 0;
        b.viewRow = b.hasView ? static_cast<uint16_t>(row - 1) : 0;
        in.Skip(2 * (kReservedWords - 2));
    } else {
        in.Skip(2 * kReservedWords);
    }
    if (form == BlockForm::SavedGame)
        for (uint32_t& stamp : b.commissionStamps)
            stamp = in.U32();
    b.captured.count = static_cast<int16_t>(in.U16());
    in.U16Array(b.captured.column, kCapturedHexRoom);
    in.U16Array(b.captured.row, kCapturedHexRoom);
    in.U16Array(b.captured.turn, kCapturedHexRoom);
    for (int i = 0; i < kMaxSupplyHexes; ++i)
        for (int s = 0; s < 2; ++s) {
            b.supplyHexes[s][i].x = in.U16();
            b.supplyHexes[s][i].y = in.U16();
        }
    if (form == BlockForm::SavedGame)
        for (HexPosition& hex : b.deploymentHexes) {
            hex.x = in.U16();
            hex.y = in.U16();
        }
    in.Require(b.FirstFault(layout) == nullptr);
}

void commitGameStateBlock(const GameStateBlock& b, BlockForm form)
{
    playerRecords[0] = b.player;
    scenarioFileNumber = b.scenario;
    commitMapSection(b.map);
    validateMapStub(gmMap);
    std::memcpy(unitTable, b.units, sizeof b.units);
    std::memcpy(computerTargets, b.targets, sizeof b.targets);
    std::memcpy(::sideNations, b.sideNations, sizeof b.sideNations);
    scenarioDrawFlags = b.drawFlags;
    if (scenarioDrawFlags < 0) {
        legacyLayoutOffsets[0] = 160;
        legacyLayoutOffsets[1] = 60;
        legacyLayoutOffsets[2] = 11;
    }
    std::memcpy(::sideOffensive, b.sideOffensive, sizeof b.sideOffensive);
    rolledSky = b.weather[0];
    currentSky = b.weather[1];
    rolledGround = b.weather[2];
    currentGround = b.weather[3];
    weatherZone = b.weather[4];
    weatherPhaseTurns = b.weather[5];
    precipitationKind = b.weather[6];
    mudCounter = b.weather[7];
    coreSlotLimit = b.slotLimits[0];
    auxSlotLimit = b.slotLimits[1];
    enemySlotLimit = b.slotLimits[2];
    outcomeByCapture = b.outcome[0];
    lookMode = b.outcome[1];
    scenarioOutcome = b.outcome[2];
    victoryLevel = b.outcome[3];
    campaignBranch = b.outcome[4];
    campaignFlagA = b.outcome[5];
    campaignFlagB = b.outcome[6];
    turnsRemaining = b.outcome[7];
    ::totalTurns = b.totalTurns;
    gameDay = b.day;
    gameMonth = b.month;
    gameYear = b.year;
    ::turnsPerDay = b.turnsPerDay;
    ::daysPerTurn = b.daysPerTurn;
    std::memcpy(::computerIncome, b.computerIncome, sizeof b.computerIncome);
    ::dayTurnCounter = b.dayTurnCounter;
    std::memcpy(::sideIsComputer, b.sideIsComputer, sizeof b.sideIsComputer);
    ::currentSide = b.currentSide;
    std::memcpy(::campaignLosses, b.campaignLosses, sizeof b.campaignLosses);
    std::memcpy(::scenarioLosses, b.scenarioLosses, sizeof b.scenarioLosses);
    std::memcpy(::victoryHexes, b.victoryHexes, sizeof b.victoryHexes);
    std::memcpy(::sidePrestige, b.sidePrestige, sizeof b.sidePrestige);
    for (int s = 0; s < 2; ++s) {
        ownedAirTransports[s] = b.transports[0][s];
        ownedSeaTransports[s] = b.transports[1][s];
        airTransports[s] = b.transports[2][s];
        seaTransports[s] = b.transports[3][s];
    }
    transportTypes[0][0] = b.transportRows[0];
    transportTypes[0][1] = b.transportRows[1];
    transportTypes[1][0] = b.transportRows[2];
    transportTypes[1][1] = b.transportRows[3];
    terrainView = b.options[0];
    hiddenUnitsOption = b.options[1];
    // A saved game leaves the running program's animation setting alone.
    if (form == BlockForm::EMail)
        animationOption = b.options[2];
    weatherOption = b.options[3];
    supplyOption = b.options[4];
    soundEffectsOption = b.options[5];
    musicOption = b.options[6];
    campaignGame = b.options[7];
    showMovesOption = b.options[8];
    viewModeOption = b.options[9];
    showStrengthsOption = b.options[10];
    difficultyLevel = b.options[11];
    enemyExperience = b.options[12];
    goodEnemy = b.options[13];
    std::memcpy(computerIncomeInterval, b.incomeInterval, sizeof b.incomeInterval);
    ::enemyPrestige = b.enemyPrestige;
    ::legacyOption = b.legacyOption;
    std::memcpy(::sideExperience, b.sideExperience, sizeof b.sideExperience);
    std::memcpy(sidePrestigeSetting, b.prestigeSetting, sizeof b.prestigeSetting);
    std::memcpy(::legacySaveInfo, b.legacySaveInfo, sizeof b.legacySaveInfo);
    ::spareWord = b.spareWord;
    ::combatCount = b.combatCount;
    ::captureCount = b.captureCount;
    std::memcpy(::averageExperience, b.averageExperience, sizeof b.averageExperience);
    // Only side 0's flag is stored; side 1's is set with it rather than kept from the previous game.
    ::firstTurnPending[0] = b.firstTurnPending;
    ::firstTurnPending[1] = b.firstTurnPending;
    std::memcpy(::cityHexes, b.cityHexes, sizeof b.cityHexes);
    ::cityHexCount = b.cityHexCount;
    std::memcpy(::ownCityIndexes, b.ownCityIndexes, sizeof b.ownCityIndexes);
    ::ownCityCount = b.ownCityCount;
    ::computerTargetCount = b.computerTargetCount;
    std::memcpy(computerUnitRole, b.computerRoles, sizeof b.computerRoles);
    std::memcpy(::promotionHistory, b.promotionHistory, sizeof b.promotionHistory);
    std::memcpy(::periodicBonus, b.periodicBonus, sizeof b.periodicBonus);
    std::memcpy(computerIncomeDivisor, b.incomeDivisor, sizeof b.incomeDivisor);
    if (form == BlockForm::SavedGame)
        std::memcpy(::commissionStamps, b.commissionStamps, sizeof b.commissionStamps);
    capturedHexLog = b.captured;
    for (int s = 0; s < 2; ++s) {
        std::memcpy(::supplyHexes[s], b.supplyHexes[s], sizeof b.supplyHexes[s]);
        // The list ends at its first empty entry; the entry after the last is always empty.
        uint16_t count = 0;
        while (count < kMaxSupplyHexes && b.supplyHexes[s][count].x != kNoHex)
            ++count;
        supplyHexCount[s] = count;
        ::supplyHexes[s][kMaxSupplyHexes] = {kNoHex, kNoHex};
    }
    if (form == BlockForm::SavedGame)
        std::memcpy(::deploymentHexes, b.deploymentHexes, sizeof b.deploymentHexes);
}
