// Every row of the game-state block through a write and a read: each game table the block carries is given a value
// of its own, the block written, the tables cleared, the block read and committed, and each table compared with
// what it held. A row that is written and read but not taken from its table or put back (or put into another
// table) leaves its table cleared.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "game/model/Captures.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameTables.h"
#include "game/model/PlayStateSections.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFile.h"
#include "game/model/UnitTable.h"
#include "game/opponent/Targets.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateFields.h"

namespace {

using Bytes = std::vector<uint8_t>;

template <typename T>
Bytes bytesOf(const T& table)
{
    static_assert(std::has_unique_object_representations_v<std::remove_all_extents_t<T>>, "no filler bytes");
    Bytes bytes(sizeof table);
    std::memcpy(bytes.data(), &table, sizeof table);
    return bytes;
}

// Every value of a table within least and most, counting up from `next` element by element (wrapping).
template <typename T>
void fillCounting(T& table, int64_t& next, int64_t least, int64_t most)
{
    if constexpr (std::is_array_v<T>) {
        for (auto& element : table)
            fillCounting(element, next, least, most);
    } else {
        table = static_cast<T>(least + next++ % (most - least + 1));
    }
}

// A hex of the current map, counting through its columns and rows.
HexPosition hexOnMap(int64_t n)
{
    return {static_cast<uint16_t>(n % (mapWidth + 1)), static_cast<uint16_t>((n / 3) % (mapHeight + 1))};
}

// A game table the block carries: how to give it a value of its own, read it back and clear it.
struct TableRow {
    std::string name;
    std::function<void(int64_t seed)> set;
    std::function<Bytes()> bytes;
    std::function<void()> clear;
    bool savedGamesOnly = false;
    bool committedBySavedGames = true;
};

template <typename T>
TableRow valueRow(const char* name, T& table, int64_t least, int64_t most)
{
    return {name,
            [&table, least, most](int64_t seed) { fillCounting(table, seed, least, most); },
            [&table] { return bytesOf(table); },
            [&table] { std::memset(&table, 0, sizeof table); }};
}

template <typename T>
TableRow recordRow(const char* name, T& table, std::function<void(int64_t)> set)
{
    return {name, std::move(set), [&table] { return bytesOf(table); },
            [&table] { std::memset(&table, 0, sizeof table); }};
}

// A list of hexes: `count` of them on the map, the rest none.
template <size_t N>
void setHexes(HexPosition (&hexes)[N], int64_t seed, size_t count)
{
    for (size_t i = 0; i < N; ++i)
        hexes[i] = i < count ? hexOnMap(seed + int64_t(i)) : HexPosition{kNoHex, kNoHex};
}

Bytes mapBytes()
{
    const MapSection map = MapSection::FromTables(MapLayout::Current());
    Bytes bytes{uint8_t(map.width), uint8_t(map.height)};
    for (const auto& name : map.names)
        bytes.insert(bytes.end(), std::begin(name), std::end(name));
    auto words = [&bytes](const std::vector<uint16_t>& values) {
        for (uint16_t value : values) {
            bytes.push_back(uint8_t(value));
            bytes.push_back(uint8_t(value >> 8));
        }
    };
    for (const auto& layer : map.layers)
        words(layer);
    words(map.hexFlags);
    words(map.groups);
    return bytes;
}

Bytes unitBytes()
{
    Bytes bytes;
    for (const UnitRecord& unit : unitTable) {
        uint8_t packed[kUnitRecordBytes];
        packUnitRecord(unit, packed);
        bytes.insert(bytes.end(), std::begin(packed), std::end(packed));
    }
    return bytes;
}

// The rows in the table's order; the view and the reserved words keep no table (the view is checked on its own).
std::vector<TableRow> tableRows()
{
    std::vector<TableRow> rows = {
        recordRow("playerRecords[0]", playerRecords[0],
                  [](int64_t seed) {
                      PlayerRecord& p = playerRecords[0];
                      p.control = uint8_t(seed);
                      std::strcpy(p.name, "Row");
                      for (size_t i = 0; i < sizeof p.description; ++i)
                          p.description[i] = uint8_t(seed + int64_t(i));
                      p.noPassword = 1;
                      std::strcpy(p.password, "secret");
                  }),
        valueRow("scenarioFileNumber", scenarioFileNumber, 0, 255),
        {"map", [](int64_t) {}, mapBytes,
         [] { commitMapSection(MapSection::Blank(2, 2, MapLayout::Current())); }},
        {"unitTable", [](int64_t) {}, unitBytes, [] { std::memset(unitTable, 0, sizeof unitTable); }},
        recordRow("computerTargets", computerTargets,
                  [](int64_t seed) {
                      for (auto& side : computerTargets)
                          for (ComputerTarget& t : side) {
                              const HexPosition own = hexOnMap(seed++), enemy = hexOnMap(seed++);
                              t = {own.x, own.y, enemy.x, enemy.y, uint16_t(seed * 3), uint16_t(seed * 5)};
                          }
                  }),
        valueRow("sideNations", sideNations, 1, kNationCount),
        valueRow("scenarioDrawFlags", scenarioDrawFlags, 1, 100000),
        valueRow("sideOffensive", sideOffensive, 0, 255),
        valueRow("rolledSky", rolledSky, 1, 3),
        valueRow("currentSky", currentSky, 1, 3),
        valueRow("rolledGround", rolledGround, 1, 2),
        valueRow("currentGround", currentGround, 1, 2),
        valueRow("weatherZone", weatherZone, 1, 3),
        valueRow("weatherPhaseTurns", weatherPhaseTurns, 1, 255),
        valueRow("precipitationKind", precipitationKind, 1, 3),
        valueRow("mudCounter", mudCounter, 1, 5),
        valueRow("coreSlotLimit", coreSlotLimit, 1, kCoreSlots),
        valueRow("auxSlotLimit", auxSlotLimit, 1, kAuxiliarySlots),
        valueRow("enemySlotLimit", enemySlotLimit, 1, kUnitSlots),
        valueRow("outcomeByCapture", outcomeByCapture, 1, 255),
        valueRow("lookMode", lookMode, 1, 255),
        valueRow("scenarioOutcome", scenarioOutcome, 1, 2),
        valueRow("victoryLevel", victoryLevel, 1, 3),
        valueRow("campaignBranch", campaignBranch, 1, 2),
        valueRow("campaignFlagA", campaignFlagA, 1, 1),
        valueRow("campaignFlagB", campaignFlagB, 1, 1),
        valueRow("turnsRemaining", turnsRemaining, 1, 255),
        valueRow("totalTurns", totalTurns, 1, 255),
        valueRow("gameDay", gameDay, 1, 31),
        valueRow("gameMonth", gameMonth, 1, 12),
        valueRow("gameYear", gameYear, 1, 255),
        valueRow("turnsPerDay", turnsPerDay, 1, 255),
        valueRow("daysPerTurn", daysPerTurn, 1, 255),
        valueRow("computerIncome", computerIncome, 1, 65535),
        valueRow("dayTurnCounter", dayTurnCounter, 1, 255),
        valueRow("sideIsComputer", sideIsComputer, 1, 255),
        valueRow("currentSide", currentSide, 1, 1),
        valueRow("campaignLosses", campaignLosses, -5000, 5000),
        valueRow("scenarioLosses", scenarioLosses, -5000, 5000),
        recordRow("victoryHexes", victoryHexes, [](int64_t seed) { setHexes(victoryHexes, seed, 5); }),
        valueRow("sidePrestige", sidePrestige, 1, 65535),
        valueRow("ownedAirTransports", ownedAirTransports, 1, 255),
        valueRow("ownedSeaTransports", ownedSeaTransports, 1, 255),
        valueRow("airTransports", airTransports, 1, 255),
        valueRow("seaTransports", seaTransports, 1, 255),
        valueRow("transportTypes[0][0]", transportTypes[0][0], 1, kEquipmentRows - 1),
        valueRow("transportTypes[0][1]", transportTypes[0][1], 1, kEquipmentRows - 1),
        valueRow("transportTypes[1][0]", transportTypes[1][0], 1, kEquipmentRows - 1),
        valueRow("transportTypes[1][1]", transportTypes[1][1], 1, kEquipmentRows - 1),
        valueRow("terrainView", terrainView, 1, 255),
        valueRow("hiddenUnitsOption", hiddenUnitsOption, 1, 255),
        valueRow("animationOption", animationOption, 1, 255),
        valueRow("weatherOption", weatherOption, 1, 255),
        valueRow("supplyOption", supplyOption, 1, 255),
        valueRow("soundEffectsOption", soundEffectsOption, 1, 255),
        valueRow("musicOption", musicOption, 1, 255),
        valueRow("campaignGame", campaignGame, 1, 255),
        valueRow("showMovesOption", showMovesOption, 1, 255),
        valueRow("viewModeOption", viewModeOption, 1, 255),
        valueRow("showStrengthsOption", showStrengthsOption, 1, 255),
        valueRow("difficultyLevel", difficultyLevel, 1, 3),
        valueRow("enemyExperience", enemyExperience, 1, 6),
        valueRow("goodEnemy", goodEnemy, 1, 255),
        valueRow("computerIncomeInterval", computerIncomeInterval, 1, 255),
        valueRow("enemyPrestige", enemyPrestige, 1, 6),
        valueRow("legacyOption", legacyOption, 1, 255),
        valueRow("sideExperience", sideExperience, 1, 6),
        valueRow("sidePrestigeSetting", sidePrestigeSetting, 1, 6),
        recordRow("legacySaveInfo", legacySaveInfo,
                  [](int64_t seed) {
                      for (auto& text : legacySaveInfo) {
                          for (uint8_t& c : text)
                              c = uint8_t('a' + seed++ % 26);
                          text[sizeof text - 1] = 0;
                      }
                  }),
        valueRow("spareWord", spareWord, 1, 65535),
        valueRow("combatCount", combatCount, 1, 65535),
        valueRow("captureCount", captureCount, 1, 65535),
        valueRow("averageExperience", averageExperience, 1, 65535),
        valueRow("firstTurnPending[0]", firstTurnPending[0], 1, 1),
        recordRow("cityHexes", cityHexes,
                  [](int64_t seed) {
                      for (CityHex& city : cityHexes) {
                          const HexPosition hex = hexOnMap(seed++);
                          city = {hex.x, hex.y, uint8_t(seed), uint8_t(seed >> 1), {uint8_t(seed), 1},
                                  {uint8_t(seed + 1), 0}};
                      }
                  }),
        valueRow("cityHexCount", cityHexCount, 6, 9),
        recordRow("ownCityIndexes", ownCityIndexes,
                  [](int64_t seed) {
                      for (size_t i = 0; i < kMaxCityHexes; ++i)
                          ownCityIndexes[i] = uint8_t((seed + int64_t(i)) % 6);
                  }),
        valueRow("ownCityCount", ownCityCount, 2, 5),
        valueRow("computerTargetCount", computerTargetCount, 1, kComputerTargetRoom),
        valueRow("computerUnitRole", computerUnitRole, 1, kUnitClassCount - 1),
        valueRow("promotionHistory", promotionHistory, 1, 255),
        valueRow("periodicBonus", periodicBonus, 1, 65535),
        valueRow("computerIncomeDivisor", computerIncomeDivisor, 1, 65535),
        {"(the view)", nullptr, nullptr, nullptr},
        {"(the reserved words)", nullptr, nullptr, nullptr},
        valueRow("commissionStamps", commissionStamps, 1, 0x7FFFFFFF),
        valueRow("capturedHexLog.count", capturedHexLog.count, 3, 7),
        recordRow("capturedHexLog.column", capturedHexLog.column,
                  [](int64_t seed) {
                      for (size_t i = 0; i < kCapturedHexRoom; ++i)
                          capturedHexLog.column[i] = hexOnMap(seed + int64_t(i)).x;
                  }),
        recordRow("capturedHexLog.row", capturedHexLog.row,
                  [](int64_t seed) {
                      for (size_t i = 0; i < kCapturedHexRoom; ++i)
                          capturedHexLog.row[i] = hexOnMap(seed + int64_t(i)).y;
                  }),
        valueRow("capturedHexLog.turn", capturedHexLog.turn, 1, 40),
        {"supplyHexes",
         [](int64_t seed) {
             setHexes(supplyHexes[0], seed, 4);
             setHexes(supplyHexes[1], seed + 11, 2);
             supplyHexCount[0] = 4;
             supplyHexCount[1] = 2;
         },
         [] {
             Bytes bytes = bytesOf(supplyHexes);
             const Bytes counts = bytesOf(supplyHexCount);
             bytes.insert(bytes.end(), counts.begin(), counts.end());
             return bytes;
         },
         [] {
             std::memset(supplyHexes, 0, sizeof supplyHexes);
             std::memset(supplyHexCount, 0, sizeof supplyHexCount);
         }},
        recordRow("deploymentHexes", deploymentHexes, [](int64_t seed) { setHexes(deploymentHexes, seed, 9); }),
    };
    for (TableRow& row : rows)
        if (row.name == "commissionStamps" || row.name == "deploymentHexes")
            row.savedGamesOnly = true;
        else if (row.name == "animationOption")
            row.committedBySavedGames = false;   // a saved game leaves the running program's setting
    return rows;
}

class Rows : public SavedGameTest {};

TEST_F(Rows, EveryRowOfTheBlockHasItsTableHere)
{
    EXPECT_EQ(tableRows().size(), gameStateFields::gameStateRows().size());
}

TEST_F(Rows, EveryTableComesBackFromTheWrittenBlock)
{
    for (const BlockForm form : {BlockForm::SavedGame, BlockForm::EMail}) {
        const char* formName = form == BlockForm::SavedGame ? "saved game" : "e-mail";
        LoadScenario(9);
        std::vector<TableRow> rows = tableRows();
        std::vector<Bytes> given(rows.size()), cleared(rows.size());
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].set)
                rows[i].set(int64_t(7 * i + 1));
        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].bytes)
                given[i] = rows[i].bytes();

        GameFileImage image;
        GameStateBlock written = GameStateBlock::FromTables();
        written.hasView = true;
        written.viewColumn = 4;
        written.viewRow = 6;
        writeGameStateBlock(image, written, form);

        for (size_t i = 0; i < rows.size(); ++i)
            if (rows[i].clear) {
                rows[i].clear();
                cleared[i] = rows[i].bytes();
                EXPECT_NE(given[i], cleared[i]) << rows[i].name << ": the value given is the cleared one";
            }

        GameFileImage back(image.Bytes());
        GameStateBlock read;
        ASSERT_NO_THROW(readGameStateBlock(back, read, form, MapLayout::Current())) << formName;
        EXPECT_TRUE(back.AtEnd()) << formName;
        commitGameStateBlock(read, form);

        for (size_t i = 0; i < rows.size(); ++i) {
            const TableRow& row = rows[i];
            if (!row.bytes)
                continue;
            const bool carried = form == BlockForm::SavedGame || !row.savedGamesOnly;
            const bool committed = form == BlockForm::EMail || row.committedBySavedGames;
            EXPECT_EQ(row.bytes(), carried && committed ? given[i] : cleared[i]) << row.name << " (" << formName << ")";
        }
        EXPECT_EQ(read.hasView, form == BlockForm::SavedGame) << formName;
        if (form == BlockForm::SavedGame) {
            EXPECT_EQ(read.viewColumn, 4);
            EXPECT_EQ(read.viewRow, 6);
        }
    }
}

// What one row of the block holds of the running game: its table's value captured and written as the file has it;
// nothing while the tables hold what no file can (no map before the first scenario).
Bytes capturedRow(const gameStateFields::BlockField& field)
{
    const auto block = std::make_unique<GameStateBlock>();
    (void)field.capture(*block);
    GameFileImage image;
    try {
        field.write({image, BlockForm::SavedGame, true, MapLayout::Current()}, *block);
    } catch (const zException&) {
        return {};
    }
    return image.Bytes();
}

// The progress block's own fields as the file has them, timed at one moment whatever the clock says.
constexpr uint32_t kProgressMoment = 5000000;
Bytes capturedProgress()
{
    GameFileImage image;
    writeProgressFields(image, captureProgressFields(kProgressMoment));
    return image.Bytes();
}

// Every byte changed, and changed otherwise where the first change would give the start of the run's bytes.
Bytes changed(Bytes bytes, const Bytes& atStart)
{
    for (uint8_t mask : {1, 2, 3}) {
        Bytes result = bytes;
        for (uint8_t& b : result)
            b ^= mask;
        if (result != atStart)
            return result;
    }
    return bytes;
}

// A hook of the list installed for the test's length.
class ScopedTableHook {
public:
    ScopedTableHook(void (*&hook)(), void (*reset)()) : mHook(hook), mBefore(hook) { hook = reset; }
    ~ScopedTableHook() { mHook = mBefore; }
    ScopedTableHook(const ScopedTableHook&) = delete;
    ScopedTableHook& operator=(const ScopedTableHook&) = delete;

private:
    void (*&mHook)();
    void (*mBefore)();
};

// What each row of the game-state block lives for: begun again by every scenario's load, carried through a
// campaign, kept for one game, or kept for the run. Every row is in one list.
const std::vector<std::pair<TableLifetime, std::vector<std::string>>>& rowLifetimes()
{
    static const std::vector<std::pair<TableLifetime, std::vector<std::string>>> lifetimes = {
        {TableLifetime::Scenario,
         {"computerTargets", "sideNations", "scenarioDrawFlags", "sideOffensive", "rolledSky", "currentSky",
          "rolledGround", "currentGround", "weatherZone", "weatherPhaseTurns", "precipitationKind", "mudCounter",
          "coreSlotLimit", "auxSlotLimit", "enemySlotLimit", "outcomeByCapture", "scenarioOutcome", "turnsRemaining",
          "totalTurns", "gameDay", "gameMonth", "gameYear", "turnsPerDay", "daysPerTurn", "computerIncome",
          "dayTurnCounter", "currentSide", "scenarioLosses", "victoryHexes", "airTransports", "seaTransports",
          "transportTypes[0][0]", "transportTypes[0][1]", "transportTypes[1][0]", "transportTypes[1][1]",
          "computerIncomeInterval", "combatCount", "captureCount", "averageExperience", "firstTurnPending[0]",
          "cityHexes", "cityHexCount", "ownCityIndexes", "ownCityCount", "computerTargetCount", "computerUnitRole",
          "capturedHexLog.count", "capturedHexLog.column", "capturedHexLog.row", "capturedHexLog.turn",
          "supplyHexes", "deploymentHexes"}},
        // Side 0's core units: the unit table's other slots begin again with every scenario.
        {TableLifetime::Campaign,
         {"unitTable", "campaignLosses", "sidePrestige", "promotionHistory", "commissionStamps"}},
        {TableLifetime::Game,
         {"playerRecords[0]", "scenarioFileNumber", "lookMode", "victoryLevel", "campaignBranch", "campaignFlagA",
          "campaignFlagB", "ownedAirTransports", "ownedSeaTransports", "viewModeOption", "difficultyLevel",
          "legacyOption", "legacySaveInfo", "spareWord", "periodicBonus", "computerIncomeDivisor"}},
        {TableLifetime::Run,
         {"map", "sideIsComputer", "terrainView", "hiddenUnitsOption", "animationOption", "weatherOption",
          "supplyOption", "soundEffectsOption", "musicOption", "campaignGame", "showMovesOption",
          "showStrengthsOption", "enemyExperience", "goodEnemy", "enemyPrestige", "sideExperience",
          "sidePrestigeSetting"}},
    };
    return lifetimes;
}

const char* lifetimeName(TableLifetime lifetime)
{
    switch (lifetime) {
    case TableLifetime::Scenario: return "a scenario";
    case TableLifetime::Campaign: return "a campaign";
    case TableLifetime::Game: return "a game";
    case TableLifetime::Run: return "the run";
    }
    return "?";
}

// Every table the saved game holds lives for what the list of table lifetimes says, no shorter and no longer: each
// row of the game-state block and the progress block's fields, given values of a game under way (a scenario loaded,
// then every byte of each row's file image changed and read back into its table), keep the game's value while the
// lifetimes shorter than its own are walked (shortest first) and come back to the start of the run's values with the
// walk of its own. A table the list leaves out keeps the game's value into the next game; one put under too short a
// lifetime is lost on the way through a campaign or from one game to the next.
TEST_F(Rows, EveryTableTheSavedGameHoldsLivesForItsOwnLifetime)
{
    const std::span<const gameStateFields::BlockField> fields = gameStateFields::gameStateRows();
    std::vector<std::string> names;
    for (const TableRow& row : tableRows())
        names.push_back(row.name);
    ASSERT_EQ(names.size(), fields.size());
    // The layers above the game model install the resets of their tables that the block holds, as the program does.
    ScopedTableHook targets(gameTableHooks.resetComputerTargets, &clearComputerTargets);
    ScopedTableHook carried(gameTableHooks.resetCarriedValues, &clearCarriedValues);
    resetGameTables();
    std::vector<Bytes> atStart;
    for (const auto& field : fields)
        atStart.push_back(field.capture != nullptr ? capturedRow(field) : Bytes{});
    const Bytes progressAtStart = capturedProgress();

    // A game under way: a scenario loaded, its progress block taken from the file with every byte changed, then
    // every row's bytes changed and taken into its table (the map, whose section a changed byte would spoil, keeps
    // the scenario's).
    LoadScenario(9);
    {
        // Each byte changed that the block's checks let be changed.
        Bytes progress = capturedProgress();
        for (uint8_t& b : progress) {
            b ^= 1;
            GameFileImage check(progress);
            try {
                (void)readProgressFields(check);
            } catch (const zException&) {
                b ^= 1;
            }
        }
        GameFileImage image;
        image.Write(progress.data(), 1, int32_t(progress.size()));
        writePlayStateSections(image);
        image.SetPosition(0);
        ASSERT_NO_THROW(readProgressBlock(image, 0));
    }
    EXPECT_NE(capturedProgress(), progressAtStart) << "the progress block holds the start of the run's values";
    for (size_t i = 0; i < fields.size(); ++i) {
        const auto& field = fields[i];
        if (field.capture == nullptr)
            continue;   // the view and the reserved words: no table of the game's
        const auto block = std::make_unique<GameStateBlock>();
        const Bytes before = capturedRow(field);
        GameFileImage image(changed(before, atStart[i]));
        try {
            field.read({image, BlockForm::SavedGame, true, MapLayout::Current()}, *block);
        } catch (const zException&) {
            continue;
        }
        // A row the saved game does not put back (the running program's animation setting) is taken as an e-mail
        // game takes it.
        field.commit(*block, BlockForm::SavedGame);
        if (capturedRow(field) == before && carries(field, BlockForm::EMail))
            field.commit(*block, BlockForm::EMail);
        EXPECT_NE(capturedRow(field), atStart[i]) << names[i] << " holds the start of the run's values";
    }

    std::vector<TableLifetime> expected(fields.size(), TableLifetime::Run);
    std::vector<Bytes> game(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) {
        if (fields[i].capture == nullptr)
            continue;
        game[i] = capturedRow(fields[i]);
        int lists = 0;
        for (const auto& [lifetime, rows] : rowLifetimes())
            if (std::find(rows.begin(), rows.end(), names[i]) != rows.end()) {
                expected[i] = lifetime;
                ++lists;
            }
        ASSERT_EQ(lists, 1) << names[i] << " is not in exactly one list of lifetimes";
    }
    const Bytes progressOfTheGame = capturedProgress();

    for (const TableLifetime walked :
         {TableLifetime::Scenario, TableLifetime::Campaign, TableLifetime::Game, TableLifetime::Run}) {
        SCOPED_TRACE(std::string("the tables living for ") + lifetimeName(walked) + " or less begun again");
        resetTablesLivingFor(walked);
        for (size_t i = 0; i < fields.size(); ++i) {
            if (fields[i].capture == nullptr)
                continue;
            const Bytes now = capturedRow(fields[i]);
            if (expected[i] <= walked) {
                EXPECT_EQ(now, atStart[i]) << names[i] << " keeps the game's value; it lives for "
                                           << lifetimeName(expected[i]);
            } else if (names[i] != "unitTable" || walked != TableLifetime::Scenario) {
                EXPECT_EQ(now, game[i]) << names[i] << " is begun again; it lives for " << lifetimeName(expected[i]);
            } else {
                // The scenario's slots begun again, side 0's core units kept.
                EXPECT_NE(now, game[i]) << "the scenario's units are kept";
                EXPECT_NE(now, atStart[i]) << "side 0's core units are begun again";
            }
        }
        // The progress block: the course of the game, and the run's settings (art side, career counters).
        const Bytes progress = capturedProgress();
        if (walked < TableLifetime::Game) {
            EXPECT_EQ(progress, progressOfTheGame) << "the progress block is begun again";
        } else if (walked == TableLifetime::Game) {
            EXPECT_NE(progress, progressOfTheGame) << "the progress block keeps the course of the game";
            EXPECT_NE(progress, progressAtStart) << "the progress block begins the run's settings again";
        } else {
            EXPECT_EQ(progress, progressAtStart) << "the progress block keeps the game's values";
        }
    }
}

}   // namespace
