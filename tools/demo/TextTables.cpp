// Scenario.tdb rows: the key (scenario name), the scenario's own text (its orders), the
// three result texts (decisive, marginal, defeat: the result codes), then two
// numbers (turns, victory hexes) and three (map columns, map rows, units of
// both sides). PntInfo.tdb: caption colour (red, green, blue) and position of
// each presentation picture. Flag.tdb: six flags (flag picture, x, y) on the
// campaign map. Arrow.tdb: the three arrows' colours (red, green, blue),
// then their start, middle and end points.
#include "tools/demo/TextTables.h"

#include "framework/base/TextTableWriter.h"
#include "game/model/GameEnums.h"
#include "tools/demo/ArtScreens.h"
#include "tools/demo/DemoRandom.h"

#include <cstdio>

namespace {

const char* const kScenarioNames[38] = {
    "Poland", "Warsaw", "Norway", "Low Countries", "France", "Sealion (40)", "North Africa", "Middle East",
    "El Alamein", "Caucasus", "Sealion (43)", "Torch", "Husky", "Anzio", "D-Day", "Anvil", "Ardennes", "Cobra",
    "Market-Garden", "Berlin (West)", "Balkans", "Crete", "Barbarossa", "Kiev", "Moscow (41)", "Sevastopol",
    "Moscow (42)", "Stalingrad", "Kharkov", "Kursk", "Moscow (43)", "Byelorussia", "Budapest", "Berlin (East)",
    "Berlin", "Washington", "Early Moscow", "Sealion Plus"};

std::string num(long value) { return std::to_string(value); }

bool write(const TextTableWriter& table, const std::string& path, std::string& error)
{
    const int rc = table.Write(path);
    if (rc != 0)
        error = "cannot write " + path + " (" + std::to_string(rc) + ")";
    return rc == 0;
}

bool addRow(TextTableWriter& table, const std::vector<std::string>& fields, std::string& error)
{
    std::string why;
    if (table.AddRow(fields, &why))
        return true;
    error = "text table row " + fields[0] + ": " + why;
    return false;
}

// Where a theatre lies on the campaign map picture (640 x 480).
void theatreOrigin(Theatre t, int& x, int& y)
{
    switch (t) {
    case Theatre::West: x = 170; y = 170; break;
    case Theatre::East: x = 420; y = 150; break;
    case Theatre::Desert: x = 300; y = 390; break;
    case Theatre::Mountains: x = 360; y = 300; break;
    case Theatre::Islands: x = 330; y = 360; break;
    }
}

} // namespace

const char* demoScenarioName(unsigned number)
{
    return number >= 1 && number <= 38 ? kScenarioNames[number - 1] : "";
}

bool writeDemoTextTables(const std::string& dataFolder, const std::vector<ScenarioPlan>& plans,
                         const std::map<uint8_t, std::string>& orders, std::string& error)
{
    // Scenario records. The game's texts hold 255 characters.
    TextTableWriter scenarios({20, 255, 8, 8, 8, 6, 6, 6, 6, 6});
    for (const ScenarioPlan& p : plans) {
        const auto found = orders.find(p.number);
        std::string text = found != orders.end() ? found->second : "";
        if (text.empty()) {
            char line[160];
            std::snprintf(line, sizeof line, "%s the objectives within %u turns.", p.axisDefends ? "Hold" : "Take",
                          unsigned(p.turns));
            text = line;
        }
        if (text.size() > 255) {
            error = std::string("the orders of ") + demoScenarioName(p.number) + " are longer than 255 characters";
            return false;
        }
        const int units = p.core0 + p.aux0 + p.units1;
        if (!addRow(scenarios, {demoScenarioName(p.number), text, "DWIN", "MWIN", "LOSS", num(p.turns),
                             num(p.victoryCount), num(p.width), num(p.height), num(units)}, error))
            return false;
    }
    if (!write(scenarios, dataFolder + "/Scenario.tdb", error))
        return false;

    // Caption colours and places of the presentation pictures.
    TextTableWriter captions({12, 4, 4, 4, 6, 6});
    struct Caption { const char* key; int r, g, b, x, y; };
    std::vector<Caption> fixed = {{"almap", 255, 255, 200, 40, 70}, {"bigmap", 255, 255, 255, 230, 60}};
    // The turn screen's weather pictures carry their lines' place and colour with them.
    for (const ArtWeatherPicture& w : artWeatherPictures())
        fixed.push_back({w.name, w.ink[0], w.ink[1], w.ink[2], w.captionX, w.captionY});
    fixed.insert(fixed.end(), {
        {"decisive", 255, 215, 0, 200, 80},    {"marginal", 230, 230, 230, 200, 80},
        {"vanilla", 230, 230, 230, 200, 80},   {"defeat", 200, 30, 30, 200, 80},
        {"flickwin", 255, 255, 255, 175, 100},
    });
    for (const Caption& k : fixed)
        if (!addRow(captions, {k.key, num(k.r), num(k.g), num(k.b), num(k.x), num(k.y)}, error))
            return false;
    for (unsigned n = 1; n <= 38; ++n) {
        char key[8];
        std::snprintf(key, sizeof key, "mp%02u", n);
        if (!addRow(captions, {key, "255", "255", "255", "40", "60"}, error))
            return false;
    }
    if (!write(captions, dataFolder + "/PntInfo.tdb", error))
        return false;

    // Flags and arrows of the campaign map.
    std::vector<size_t> flagWidths{20};
    for (int i = 0; i < 6; ++i)
        flagWidths.insert(flagWidths.end(), {4, 5, 5});
    TextTableWriter flags(flagWidths);
    // The three colours first, then the three arrows' points.
    std::vector<size_t> arrowWidths{20};
    for (int i = 0; i < 3; ++i)
        arrowWidths.insert(arrowWidths.end(), {4, 4, 4});
    for (int i = 0; i < 3; ++i)
        arrowWidths.insert(arrowWidths.end(), {5, 5, 5, 5, 5, 5});
    TextTableWriter arrows(arrowWidths);
    for (const ScenarioPlan& p : plans) {
        DemoRandom rng(0xF1A6u + p.number);
        int ox = 0, oy = 0;
        theatreOrigin(p.theatre, ox, oy);
        // Side 0's flag on the side it comes from, the others across the front.
        const int dx = p.axisSide == Edge::West ? -1 : p.axisSide == Edge::East ? 1 : 0;
        const int dy = p.axisSide == Edge::North ? -1 : p.axisSide == Edge::South ? 1 : 0;
        std::vector<std::string> flagRow{demoScenarioName(p.number)};
        std::vector<std::pair<int, int>> points;
        // The row holds the flag's picture number on the flag sheet: the nation's number less one.
        auto put = [&](int nation, int x, int y) {
            flagRow.insert(flagRow.end(), {num(nation - 1), num(x), num(y)});
            points.push_back({x, y});
        };
        const int ax = ox + dx * 60 + rng.Between(-10, 10), ay = oy + dy * 50 + rng.Between(-10, 10);
        put(p.axis[0], ax, ay);
        int used = 1;
        for (int i = 0; i < 3 && p.allied[i]; ++i, ++used) {
            // Draw into named values: the order of a call's arguments is left open.
            const int jitterX = rng.Between(-8, 8);
            const int jitterY = rng.Between(-8, 8);
            put(p.allied[i], ox - dx * 50 + i * 30 + jitterX, oy - dy * 40 + i * 20 + jitterY);
        }
        for (; used < 6; ++used)
            flagRow.insert(flagRow.end(), {"0", "0", "0"});
        if (!addRow(flags, flagRow, error))
            return false;

        std::vector<std::string> arrowRow{demoScenarioName(p.number)};
        const auto [tx, ty] = points[1];
        arrowRow.insert(arrowRow.end(), {"200", "20", "20", "0", "0", "0", "0", "0", "0"});
        arrowRow.insert(arrowRow.end(), {num(ax), num(ay), num((ax + tx) / 2 + rng.Between(-15, 15)),
                                         num((ay + ty) / 2 + rng.Between(-15, 15)), num(tx), num(ty)});
        for (int i = 1; i < 3; ++i)
            arrowRow.insert(arrowRow.end(), {"0", "0", "0", "0", "0", "0"});
        if (!addRow(arrows, arrowRow, error))
            return false;
    }
    return write(flags, dataFolder + "/Flag.tdb", error) && write(arrows, dataFolder + "/Arrow.tdb", error);
}
