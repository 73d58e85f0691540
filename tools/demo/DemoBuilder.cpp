#include "tools/demo/DemoBuilder.h"

#include "framework/base/zException.h"
#include "game/model/EquipmentFile.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "tools/demo/Art.h"
#include "tools/demo/Briefings.h"
#include "tools/demo/CombatArt.h"
#include "tools/demo/EquipmentCatalog.h"
#include "tools/demo/MapEncodeArt.h"
#include "tools/demo/MapTiles.h"
#include "tools/demo/Movies.h"
#include "tools/demo/Music.h"
#include "tools/demo/PlaceNames.h"
#include "tools/demo/ProgramResources.h"
#include "tools/demo/ScenarioComposer.h"
#include "tools/demo/ScenarioOrders.h"
#include "tools/demo/Sounds.h"
#include "tools/demo/TextTables.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <map>

namespace {

// A narration for every briefing a campaign can reach.
constexpr int kFirstNarration = 1;
constexpr int kNarrationCount = kDemoBriefingCount;

bool report(const std::string& what)
{
    std::fprintf(stderr, "orr_demo_builder: %s\n", what.c_str());
    return false;
}

bool check(int32_t rc, const std::string& path)
{
    return rc == 0 || report("cannot write " + path + " (error " + std::to_string(rc) + ")");
}

// Every default name the game can build, in every slot of either side, holds its equipment's name whole: the
// name field keeps 19 characters, so a long equipment name behind a long number would be cut in mid-word.
bool defaultNamesFit(const std::vector<EquipmentRecord>& rows, std::string& error)
{
    for (size_t row = 1; row < rows.size(); ++row) {
        const std::string name(rows[row].name, strnlen(rows[row].name, sizeof rows[row].name));
        if (name.empty())
            continue;
        for (int slot = 0; slot < kUnitSlots; ++slot) {
            UnitRecord unit{};
            unit.equipment = static_cast<uint16_t>(row);
            makeDefaultUnitName(unit, static_cast<uint8_t>(slot));
            const std::string built(unit.name, strnlen(unit.name, sizeof unit.name));
            if (built.size() < name.size() || built.compare(built.size() - name.size(), name.size(), name) != 0) {
                error = "equipment row " + std::to_string(row) + " \"" + name + "\" is cut in the default name \"" +
                        built + "\" (at most " + std::to_string(sizeof unit.name - 7) + " characters fit)";
                return false;
            }
        }
    }
    return true;
}

TacticalMapContents demoTacticalMap()
{
    TacticalMapContents t;
    t.layerCount = kDemoLayerCount;
    // A game left unsaved keeps a log that ends where it was last saved, so that a game opened again goes on
    // logging from its own turn.
    t.flags = kMapFlagsCutHistoryLog;
    for (unsigned g = 0; g < kTileGroupCount; ++g) {
        const TileGroupInfo& info = tileGroupInfo(g);
        t.groupDefinitions.push_back({info.terrain, info.supply, info.entrenchment, info.initiativeLimit,
                                      tileOfGroup(g), 0, 0, 0});
    }
    for (unsigned layer = 0; layer < kDemoLayerCount; ++layer) {
        const DemoLayer& l = demoLayer(layer);
        std::snprintf(t.names[layer], sizeof t.names[layer], "%s", l.name);
        t.kinds[layer] = l.kind;
        t.hasGroups[layer] = l.grouped ? 1 : 0;
        if (l.grouped)
            for (unsigned g = 0; g < kTileGroupCount; ++g)
                t.groupTables[layer].push_back(groupLayerValue(layer, g));
    }
    return t;
}

bool writeAll(const std::string& folder)
{
    namespace fs = std::filesystem;
    const std::string data = folder + "/Shared/Data";
    const std::string scenarios = folder + "/Shared/Scenario";
    // The set is written whole: a file an older builder made and this one no longer makes does not linger.
    for (const char* top : {"Shared", "Win"}) {
        std::error_code ec;
        fs::remove_all(folder + "/" + top, ec);
        if (ec)
            return report("cannot clear " + folder + "/" + top + ": " + ec.message());
    }
    for (const char* sub : {"Shared/Data", "Shared/Scenario", "Shared/Art", "Shared/Data2", "Win/Movies",
                            "Win/Voice", "Win/Music"}) {
        std::error_code ec;
        fs::create_directories(folder + "/" + sub, ec);
        if (ec)
            return report("cannot create " + folder + "/" + sub + ": " + ec.message());
    }

    std::string error;
    const std::vector<CatalogEntry> catalog = buildEquipmentCatalog(error);
    if (!error.empty())
        return report("equipment catalogue: " + error);
    std::vector<EquipmentRecord> rows;
    for (const CatalogEntry& e : catalog)
        rows.push_back(e.record);
    if (!check(writeEquipmentFileAt(data + "/" + kEquipmentFileName, rows), kEquipmentFileName))
        return false;
    // The scenario checks read the levels units move at from the loaded equipment table.
    commitEquipmentTable(rows);
    if (!defaultNamesFit(rows, error))
        return report(error);

    if (!check(writeMapNamesAt(data + "/" + kMapNamesFileName, demoPlaceNames()), kMapNamesFileName))
        return false;
    MapConversion conversion;
    conversion.kind = 1;
    std::snprintf(conversion.text, sizeof conversion.text, "%s", "Orrindel hex maps");
    conversion.value = 1;
    if (!check(writeMapConversionAt(data + "/" + kMapConversionFileName, conversion), kMapConversionFileName))
        return false;
    if (!check(writeTacticalMapFileAt(data + "/" + kTacticalMapFileName, demoTacticalMap()), kTacticalMapFileName))
        return false;

    const MapLayout layout = demoMapLayout();
    // Every map first: the tile numbers depend on the roads and rivers of all of them.
    std::vector<ScenarioContents> composed;
    DemoTileSet tiles;
    for (const ScenarioPlan& plan : scenarioPlans()) {
        composed.push_back(composeScenario(plan, catalog, error));
        if (!error.empty())
            return report(error);
        tiles.AddMap(composed.back().map);
    }
    for (ScenarioContents& contents : composed)
        tiles.ApplyTo(contents.map);
    if (!writeDemoMapEncode(data, tiles, error))
        return report(error);
    for (size_t i = 0; i < composed.size(); ++i) {
        const ScenarioPlan& plan = scenarioPlans()[i];
        const ScenarioContents& contents = composed[i];
        char name[16];
        std::snprintf(name, sizeof name, "game%03u.scn", unsigned(plan.number));
        if (!isValidScenario(contents, layout))
            return report(std::string(name) + " would not load");
        if (!check(writeScenarioFileAt(scenarios + "/" + name, contents, layout), name))
            return false;
    }

    // Each scenario's orders, from its own map: the briefings give them for a campaign's battle, the game
    // selection for the scenario played on its own (which it wins only by taking the enemy's last victory hex).
    // The report on a lost battle tells what lost it, by the names of its map.
    ScenarioOrdersTable orders;
    ScenarioLossTable losses;
    std::map<uint8_t, std::string> singleOrders;
    for (size_t i = 0; i < composed.size(); ++i) {
        orders[scenarioPlans()[i].number] = scenarioOrders(scenarioPlans()[i], composed[i]);
        losses[scenarioPlans()[i].number] = scenarioLossCauses(scenarioPlans()[i], composed[i]);
        singleOrders[scenarioPlans()[i].number] = singleScenarioOrders(scenarioPlans()[i], composed[i]);
    }

    if (!writeDemoTextTables(data, scenarioPlans(), singleOrders, error))
        return report(error);
    if (!writeDemoArt(folder + "/Shared/Art", catalog, error))
        return report("art: " + error);
    if (!writeDemoCombatArt(folder + "/Shared/Data2", catalog, error))
        return report("combat art: " + error);
    if (!writeDemoBriefings(folder + "/Shared/Data2", orders, losses, error))
        return report("briefings: " + error);
    if (!writeDemoSounds(data, error))
        return report("sounds: " + error);
    if (!writeDemoProgramResources(folder, error)) return report("program resources: " + error);
    if (!writeDemoNarration(folder + "/Win/Voice", kFirstNarration, kNarrationCount, error))
        return report("narration: " + error);
    if (!writeDemoMusic(folder + "/Win/Music", error))
        return report("music: " + error);
    if (!writeDemoMovies(folder + "/Win/Movies", error))
        return report("movies: " + error);
    return true;
}

} // namespace

bool buildDemoData(const std::string& folder)
{
    try {
        return writeAll(folder);
    } catch (const zException& e) {
        return report(std::string("failed: ") + e.GetText() + std::string(" (") + std::to_string(e.GetCode()) + ")");
    }
}
