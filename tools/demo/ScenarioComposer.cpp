#include "tools/demo/ScenarioComposer.h"

#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameEnums.h"
#include "tools/demo/DemoRandom.h"
#include "tools/demo/PlaceNames.h"

#include <algorithm>
#include <cstdio>
#include <deque>

MapLayout demoMapLayout()
{
    MapLayout layout;
    layout.layerCount = kDemoLayerCount;
    for (int i = 0; i < kDemoLayerCount; ++i) {
        layout.kinds[i] = demoLayer(unsigned(i)).kind;
        layout.indirect[i] = demoLayer(unsigned(i)).grouped ? 1 : 0;
    }
    layout.groupCount = kTileGroupCount;
    layout.placeNameCount = uint32_t(demoPlaceNames().size());
    return layout;
}

bool availableOn(const EquipmentRecord& row, unsigned day, unsigned month, unsigned year)
{
    while (day > 30) {
        day -= 30;
        ++month;
    }
    while (month > 12) {
        month -= 12;
        ++year;
    }
    return month + 12 * year >= row.month + 12u * row.year && year <= row.decay;
}

namespace {

enum class Role { Ground, Fort, Air, Naval, EmbarkedSea, EmbarkedAir };

struct Pick {
    uint16_t equipment;
    uint16_t transport = 0;
    uint16_t carrier = 0;
    uint8_t nation;
    Role role;
};

class Composer {
public:
    Composer(const ScenarioPlan& plan, const std::vector<CatalogEntry>& catalog, std::string& error)
        : p(plan), cat(catalog), err(error), rng(0x0DE30000u + plan.number)
    {
    }

    ScenarioContents Run()
    {
        MapSpec spec;
        spec.seed = 1000u + p.number * 7919u;
        spec.width = p.width;
        spec.height = p.height;
        spec.theatre = p.theatre;
        spec.sea = p.sea;
        spec.axisSide = p.axisSide;
        spec.frontPercent = p.frontPercent;
        spec.victoryCount = p.victoryCount;
        spec.axisVictory = p.axisVictory;
        spec.axisDefends = p.axisDefends;
        spec.fixed = p.fixed;
        spec.axisFlag = p.axis[0];
        spec.alliedFlag = p.allied[0];
        spec.alliedFlag2 = p.allied[1];
        spec.neutralCity = p.neutralCity;
        spec.deploymentHexes = std::min(384, p.coreLimit * 3);
        map = generateMap(spec, placeNamesFor(p.theatre, p.number));
        surface.assign(map.group.size(), false);
        air.assign(map.group.size(), false);
        FrontDistances();

        Header();
        for (uint8_t side = 0; side < 2; ++side)
            Forces(side);
        GuardObjectives();
        DeploymentHexes();
        MapSectionOf();
        return std::move(c);
    }

private:
    const ScenarioPlan& p;
    const std::vector<CatalogEntry>& cat;
    std::string& err;
    DemoRandom rng;
    DemoMap map;
    ScenarioContents c;
    std::vector<bool> surface, air;   // occupied hexes at each level
    std::vector<int> front;           // hexes to the nearest hex of the other side

    const uint8_t* Nations(uint8_t side) const { return side == 0 ? p.axis : p.allied; }
    bool Defends(uint8_t side) const { return side == 0 ? p.axisDefends : !p.axisDefends; }
    bool Available(uint16_t row) const { return availableOn(cat[row].record, p.day, p.month, p.year); }

    void Fail(const std::string& what)
    {
        if (err.empty())
            err = "scenario " + std::to_string(p.number) + ": " + what;
    }

    void FrontDistances()
    {
        front.assign(map.group.size(), 1 << 20);
        std::deque<HexPos> queue;
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                const uint8_t o = map.owner[size_t(map.Index(x, y))];
                bool edge = false;
                for (int d : kHexDirections) {
                    HexPos n{x, y};
                    if (stepHex(d, map.width, map.height, n) && o < 2 &&
                        map.owner[size_t(map.Index(n.x, n.y))] < 2 && map.owner[size_t(map.Index(n.x, n.y))] != o)
                        edge = true;
                }
                if (edge) {
                    front[size_t(map.Index(x, y))] = 0;
                    queue.push_back({x, y});
                }
            }
        while (!queue.empty()) {
            const HexPos h = queue.front();
            queue.pop_front();
            for (int d : kHexDirections) {
                HexPos n = h;
                if (stepHex(d, map.width, map.height, n) && front[size_t(map.Index(n.x, n.y))] > front[size_t(map.Index(h.x, h.y))] + 1) {
                    front[size_t(map.Index(n.x, n.y))] = front[size_t(map.Index(h.x, h.y))] + 1;
                    queue.push_back(n);
                }
            }
        }
    }

    void Header()
    {
        for (int i = 0; i < 3; ++i) {
            c.sideNations[0 + 2 * i] = p.axis[i];
            c.sideNations[1 + 2 * i] = p.allied[i];
        }
        c.drawFlags = 0;
        c.sideOffensive[0] = p.axisDefends || !p.axisOnOffensive ? 0 : 1;
        c.sideOffensive[1] = p.axisDefends ? 1 : 0;
        c.rolledSky = int8_t(p.sky);
        c.weatherZone = int8_t(p.weatherZone);
        c.coreSlotLimit = p.coreLimit;
        c.auxSlotLimit = p.auxLimit;
        c.enemySlotLimit = p.enemyLimit;
        c.turns = p.turns;
        c.day = p.day;
        c.month = p.month;
        c.year = p.year;
        c.turnsPerDay = p.turnsPerDay;
        c.daysPerTurn = p.daysPerTurn;
        for (int s = 0; s < 2; ++s) {
            c.computerIncome[s] = p.income[s];
            c.computerIncomeInterval[s] = p.interval[s];
            c.prestige[s] = p.prestige[s];
        }
        for (size_t i = 0; i < map.victory.size() && i < size_t(kVictoryHexes); ++i)
            c.victoryHexes[i] = {uint16_t(map.victory[i].x), uint16_t(map.victory[i].y)};
        for (const HexPos& h : map.deployment)
            c.deploymentHexes.push_back({uint16_t(h.x), uint16_t(h.y)});
    }

    // Rows a nation may field of a purchase list on the scenario date.
    std::vector<uint16_t> ListRows(uint8_t nation, int list) const
    {
        std::vector<uint16_t> rows;
        const uint8_t group = nationListGroup(nation);
        if (group >= kGroupCount)
            return rows;
        for (size_t r = 1; r < cat.size(); ++r)
            if ((cat[r].groups & (1u << group)) && purchaseListOf(cat[r].record.equipClass) == list && Available(uint16_t(r)))
                rows.push_back(uint16_t(r));
        return rows;
    }

    // Ships and transports of the side's first nation that has them on the date.
    uint16_t NavalRow(uint8_t side, uint32_t equipClass)
    {
        const uint8_t* nations = Nations(side);
        for (int i = 0; i < 3 && nations[i]; ++i) {
            std::vector<uint16_t> rows;
            const uint8_t group = nationListGroup(nations[i]);
            for (size_t r = 1; r < cat.size(); ++r)
                if (cat[r].home == group && cat[r].record.equipClass == equipClass && Available(uint16_t(r)))
                    rows.push_back(uint16_t(r));
            if (!rows.empty())
                return rows[rng.Below(uint32_t(rows.size()))];
        }
        // A nation without a navy borrows its side's usual one.
        const Group fallback = side == 0 ? G_GERMANY : (p.year >= 42 ? G_USA : G_UK);
        std::vector<uint16_t> rows;
        for (size_t r = 1; r < cat.size(); ++r)
            if (cat[r].home == fallback && cat[r].record.equipClass == equipClass && Available(uint16_t(r)))
                rows.push_back(uint16_t(r));
        return rows.empty() ? 0 : rows[rng.Below(uint32_t(rows.size()))];
    }

    // A nation of the side (mostly its first) and a row of the list it fields.
    bool Choose(uint8_t side, int list, uint16_t& row, uint8_t& nation)
    {
        const uint8_t* nations = Nations(side);
        int count = 0;
        while (count < 3 && nations[count])
            ++count;
        const int first = (count > 1 && rng.Percent(30)) ? 1 + int(rng.Below(uint32_t(count - 1))) : 0;
        for (int k = 0; k < count; ++k) {
            const uint8_t n = nations[(first + k) % count];
            std::vector<uint16_t> rows = ListRows(n, list);
            // Leave out the special rows the computer does not buy either.
            std::vector<uint16_t> plain;
            for (uint16_t r : rows)
                if (cat[r].kind != Kind::Paratroops && !(list == 0 && cat[r].record.closeDefense >= 9))
                    plain.push_back(r);
            if (!plain.empty())
                rows = plain;
            if (!rows.empty()) {
                row = rows[rng.Below(uint32_t(rows.size()))];
                nation = n;
                return true;
            }
        }
        return false;
    }

    uint16_t TruckFor(uint16_t row, uint8_t nation)
    {
        const EquipmentRecord& r = cat[row].record;
        if ((r.moveMode != LEG && r.moveMode != TOWED) || cat[row].kind == Kind::Cavalry || row == 120 || row == 275)
            return 0;
        if (r.moveMode == LEG && !rng.Percent(55))
            return 0;
        std::vector<uint16_t> trucks = ListRows(nation, 11);
        return trucks.empty() ? 0 : trucks[rng.Below(uint32_t(trucks.size()))];
    }

    std::vector<Pick> Plan(uint8_t side, int total)
    {
        std::vector<Pick> picks;
        const int naval = std::max(2, total / 10);
        const int airUnits = std::max(2, total / 6);
        const int forts = Defends(side) ? std::max(1, total / 12) : 0;
        const int embarked = 1;
        int ground = total - naval - airUnits - forts - embarked;
        if (ground < 2)
            ground = 2;
        const uint8_t first = Nations(side)[0];
        // Naval: submarine, destroyer, capital ship, then carriers and more.
        const uint32_t navalClasses[] = {UBOAT, DESTROYER, BATTLESHIP, DESTROYER, CARRIER, UBOAT, BATTLESHIP};
        for (int i = 0; i < naval; ++i) {
            uint16_t row = NavalRow(side, navalClasses[i % 7]);
            if (!row)
                row = NavalRow(side, DESTROYER);
            if (row)
                picks.push_back({row, 0, 0, first, Role::Naval});
        }
        const int airLists[] = {8, 9, 8, 10, 9, 8};
        for (int i = 0; i < airUnits; ++i) {
            uint16_t row;
            uint8_t nation;
            if (Choose(side, airLists[i % 6], row, nation) || Choose(side, 8, row, nation))
                picks.push_back({row, 0, 0, nation, Role::Air});
        }
        for (int i = 0; i < forts; ++i) {
            uint16_t row;
            uint8_t nation;
            if (Choose(side, 7, row, nation))
                picks.push_back({row, 0, 0, nation, Role::Fort});
        }
        const int groundLists[] = {0, 1, 0, 3, 4, 0, 1, 2, 5, 0, 6, 1, 3, 4};
        for (int i = 0; i < ground; ++i) {
            uint16_t row;
            uint8_t nation;
            if (Choose(side, groundLists[i % 14], row, nation) || Choose(side, 0, row, nation))
                picks.push_back({row, TruckFor(row, nation), 0, nation, Role::Ground});
        }
        // Infantry at sea on the side's sea transport.
        uint16_t row;
        uint8_t nation;
        if (Choose(side, 0, row, nation))
            picks.push_back({row, 0, c.transportRows[2 + side], nation, Role::EmbarkedSea});
        // Paratroops waiting on an air transport where the side has them.
        for (size_t r = 1; r < cat.size(); ++r)
            if (cat[r].kind == Kind::Paratroops && Available(uint16_t(r)) &&
                (cat[r].groups & (1u << nationListGroup(first))) && c.transportRows[side]) {
                picks.push_back({uint16_t(r), 0, c.transportRows[side], first, Role::EmbarkedAir});
                break;
            }
        return picks;
    }

    bool Free(const std::vector<bool>& level, int x, int y) const { return !level[size_t(map.Index(x, y))]; }

    // The best free hex for a unit: land, sea or air, of the side, nearest the
    // front for ground units, near the side's own sites for the rest.
    bool Place(uint8_t side, const Pick& pick, HexPos& at)
    {
        const bool atAir = pick.role == Role::Air || pick.role == Role::EmbarkedAir;
        std::vector<bool>& level = atAir ? air : surface;
        std::vector<HexPos> best;
        int bestScore = 1 << 30;
        for (int y = 1; y < map.height - 1; ++y)
            for (int x = 1; x < map.width - 1; ++x) {
                const size_t i = size_t(map.Index(x, y));
                if (!Free(level, x, y) || map.owner[i] == 3)
                    continue;
                const bool water = map.IsWater(x, y);
                const bool ownSide = map.owner[i] == side;
                int score;
                switch (pick.role) {
                case Role::Naval:
                case Role::EmbarkedSea:
                    if (!water)
                        continue;
                    score = (ownSide ? 0 : 50) + front[i] / 2;
                    break;
                case Role::Air:
                case Role::EmbarkedAir:
                    if (!ownSide)
                        continue;
                    score = map.group[i] == TG_AIRFIELD ? 0 : 6 + std::abs(front[i] - 4);
                    if (pick.role == Role::EmbarkedAir && map.group[i] != TG_AIRFIELD)
                        score += 20;
                    break;
                case Role::Fort:
                    if (water || !ownSide)
                        continue;
                    score = map.flag[i] && map.flag[i] != 50 ? 0 : 3 + front[i];
                    break;
                case Role::Ground:
                default:
                    if (water || !ownSide)
                        continue;
                    score = front[i] + (cat[pick.equipment].record.equipClass == ARTILLERY ? std::abs(front[i] - 2) : 0);
                    break;
                }
                if (score < bestScore) {
                    bestScore = score;
                    best.clear();
                }
                if (score == bestScore)
                    best.push_back({x, y});
            }
        if (best.empty())
            return false;
        at = best[rng.Below(uint32_t(best.size()))];
        level[size_t(map.Index(at.x, at.y))] = true;
        return true;
    }

    void Forces(uint8_t side)
    {
        c.transportRows[side] = NavalRow(side, AIRTRANS);
        c.transportRows[2 + side] = NavalRow(side, SEATRANS);
        if (!c.transportRows[2 + side])
            Fail("no sea transport for side " + std::to_string(side));
        const int total = side == 0 ? p.core0 + p.aux0 : p.units1;
        std::vector<Pick> picks = Plan(side, total);
        int embarkedAir = 0, embarkedSea = 0;
        std::vector<ScenarioUnit> units;
        for (const Pick& pick : picks) {
            HexPos at;
            if (!Place(side, pick, at))
                continue;
            ScenarioUnit u;
            u.equipment = pick.equipment;
            u.transport = pick.transport;
            u.nation = pick.nation;
            u.carrier = pick.carrier;
            u.x = uint16_t(at.x);
            u.y = uint16_t(at.y);
            u.strength = uint8_t(side == 0 ? 10 : 8 + rng.Below(3));
            if (Defends(side))
                u.strength = uint8_t(std::max(1, u.strength - p.defenderShortfall));
            const bool dug = Defends(side) && (pick.role == Role::Ground || pick.role == Role::Fort);
            u.entrenchment = uint8_t(dug ? 1 + rng.Below(2) : 0);
            u.experienceLevel = uint8_t((Defends(side) ? 0 : p.attackerExperience) + rng.Below(2));
            embarkedAir += pick.role == Role::EmbarkedAir;
            embarkedSea += pick.role == Role::EmbarkedSea;
            units.push_back(u);
        }
        c.airTransports[side] = uint8_t(2 + embarkedAir);
        c.seaTransports[side] = uint8_t(3 + embarkedSea);
        // Side 0: a shuffled mix split into core and auxiliary units; side 1:
        // slots 0-79, then auxiliary slots.
        if (side == 0) {
            for (size_t i = units.size(); i > 1; --i)
                std::swap(units[i - 1], units[rng.Below(uint32_t(i))]);
            const size_t core = std::min<size_t>(std::min<size_t>(p.core0, p.coreLimit), units.size());
            c.coreUnits[0].assign(units.begin(), units.begin() + long(core));
            c.auxUnits[0].assign(units.begin() + long(core), units.end());
            if (c.auxUnits[0].size() > p.auxLimit)
                c.auxUnits[0].resize(p.auxLimit);
        } else {
            if (units.size() > p.enemyLimit)
                units.resize(p.enemyLimit);
            const size_t core = std::min<size_t>(80, units.size());
            c.coreUnits[1].assign(units.begin(), units.begin() + long(core));
            c.auxUnits[1].assign(units.begin() + long(core), units.end());
        }
        if (units.size() < 4)
            Fail("too few units for side " + std::to_string(side));
    }

    // How far a unit can go on its first turn to take a hex, in hexes: its own move, its transport's or, for a
    // unit embarked, its carrier's and a step ashore; 0 for a unit that cannot take hexes (artillery, air
    // defence, forts, aircraft and ships).
    int FirstTurnReach(const ScenarioUnit& u) const
    {
        if (u.equipment == 0 || u.equipment >= cat.size() || cat[u.equipment].record.equipClass > ANTITANK ||
            cat[u.equipment].record.moveMedium != 0)
            return 0;
        int reach = cat[u.equipment].record.maxMove;
        if (u.transport != 0 && u.transport < cat.size())
            reach = std::max<int>(reach, cat[u.transport].record.maxMove);
        if (u.carrier != 0 && u.carrier < cat.size())
            reach = std::max<int>(reach, cat[u.carrier].record.maxMove + 1);
        return reach;
    }

    std::vector<ScenarioUnit*> UnitsOf(uint8_t side)
    {
        std::vector<ScenarioUnit*> list;
        for (ScenarioUnit& u : c.coreUnits[side])
            list.push_back(&u);
        for (ScenarioUnit& u : c.auxUnits[side])
            list.push_back(&u);
        return list;
    }

    // The side a victory hex counts for: a neutral one counts for side 1.
    uint8_t HolderOf(HexPos v) const { return map.owner[size_t(map.Index(v.x, v.y))] == 0 ? 0 : 1; }

    // The units of a side that stand where the scenario puts them in every load: a campaign that continues into
    // the scenario drops side 0's core units for the ones it carries, which the player places, so only side 0's
    // auxiliary units hold a hex for it from the start.
    std::vector<ScenarioUnit*> StandingUnitsOf(uint8_t side)
    {
        if (side != 0)
            return UnitsOf(side);
        std::vector<ScenarioUnit*> list;
        for (ScenarioUnit& u : c.auxUnits[0])
            list.push_back(&u);
        return list;
    }

    bool Holds(const ScenarioUnit& u, HexPos v) const
    {
        return u.x == v.x && u.y == v.y && u.carrier == 0 && cat[u.equipment].record.moveMedium == 0;
    }

    bool Garrisoned(HexPos v, uint8_t side)
    {
        for (const ScenarioUnit* u : StandingUnitsOf(side))
            if (Holds(*u, v))
                return true;
        return false;
    }

    bool OnVictoryHex(const ScenarioUnit& u) const
    {
        return std::find(map.victory.begin(), map.victory.end(), HexPos{u.x, u.y}) != map.victory.end();
    }

    // A side 0 core unit that holds a victory hex becomes an auxiliary unit, so that it holds the hex in every
    // load; without a free auxiliary slot it changes places with an auxiliary unit that holds no victory hex. The
    // battle stays the one the plan makes: the units and their hexes are the same. False when no core unit holds
    // the hex or none can move over.
    bool KeepCoreGarrison(HexPos v)
    {
        std::vector<ScenarioUnit>& core = c.coreUnits[0];
        std::vector<ScenarioUnit>& aux = c.auxUnits[0];
        const auto holder = std::find_if(core.begin(), core.end(), [&](const ScenarioUnit& u) { return Holds(u, v); });
        if (holder == core.end())
            return false;
        if (aux.size() < p.auxLimit) {
            aux.push_back(*holder);
            core.erase(holder);
            return true;
        }
        const auto free = std::find_if(aux.begin(), aux.end(), [&](const ScenarioUnit& u) { return !OnVictoryHex(u); });
        if (free == aux.end())
            return false;
        std::swap(*holder, *free);
        return true;
    }

    bool WithinReach(HexPos v, uint8_t side, int turns)
    {
        for (const ScenarioUnit* u : UnitsOf(side))
            if (hexStepDistance({u->x, u->y}, v) <= FirstTurnReach(*u) * turns)
                return true;
        return false;
    }

    // A ground unit of the side that holds a hex: infantry of the side's nations, as the side's other units are
    // raised; side 0's is an auxiliary unit, which every load places. False when the side has none or no slot left
    // for it.
    bool AddGarrison(uint8_t side, HexPos at)
    {
        uint16_t row;
        uint8_t nation;
        if (!Choose(side, 0, row, nation))
            return false;
        std::vector<ScenarioUnit>& core = c.coreUnits[side];
        std::vector<ScenarioUnit>& aux = c.auxUnits[side];
        std::vector<ScenarioUnit>* into = nullptr;
        if (side == 0)
            into = aux.size() < p.auxLimit ? &aux : nullptr;
        else if (core.size() + aux.size() < p.enemyLimit)
            into = core.size() < 80 ? &core : &aux;
        if (into == nullptr)
            return false;
        ScenarioUnit u;
        u.equipment = row;
        u.nation = nation;
        u.x = uint16_t(at.x);
        u.y = uint16_t(at.y);
        u.strength = uint8_t(side == 0 ? 10 : 8 + rng.Below(3));
        if (Defends(side))
            u.strength = uint8_t(std::max(1, u.strength - p.defenderShortfall));
        u.entrenchment = uint8_t(Defends(side) ? 1 + rng.Below(2) : 0);
        u.experienceLevel = uint8_t((Defends(side) ? 0 : p.attackerExperience) + rng.Below(2));
        into->push_back(u);
        surface[size_t(map.Index(at.x, at.y))] = true;
        return true;
    }

    // No battle is over before it is fought: a victory hex that the enemy could take in its first two turns is
    // held by a garrison of its own, raised after the side's other units (or, without a slot for one, the side's
    // nearest ground unit that can hold it and is not on a victory hex already). Side 0's garrison is one that a
    // campaign continuing into the scenario keeps: an auxiliary unit.
    void GuardObjectives()
    {
        for (const HexPos& v : map.victory) {
            const uint8_t side = HolderOf(v);
            if (Garrisoned(v, side) || !WithinReach(v, uint8_t(1 - side), 2))
                continue;
            if (side == 0 && KeepCoreGarrison(v))
                continue;
            if (!Free(surface, v.x, v.y)) {
                Fail("victory hex (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") open to an early capture");
                continue;
            }
            if (AddGarrison(side, v))
                continue;
            ScenarioUnit* nearest = nullptr;
            for (ScenarioUnit* u : StandingUnitsOf(side)) {
                if (u->carrier != 0 || FirstTurnReach(*u) == 0 || OnVictoryHex(*u))
                    continue;
                if (nearest == nullptr || hexStepDistance({u->x, u->y}, v) < hexStepDistance({nearest->x, nearest->y}, v))
                    nearest = u;
            }
            if (nearest == nullptr) {
                Fail("victory hex (" + std::to_string(v.x) + ", " + std::to_string(v.y) + ") open to an early capture");
                continue;
            }
            surface[size_t(map.Index(nearest->x, nearest->y))] = false;
            nearest->x = uint16_t(v.x);
            nearest->y = uint16_t(v.y);
            surface[size_t(map.Index(v.x, v.y))] = true;
        }
    }

    // Where the player may place the units a campaign carries into the scenario: first the hexes of side 0's core
    // units and the hexes around them (at sea too, for its ships and the units it ships), so that the carried units
    // can stand where the plan puts the side's core, then the map's deployment hexes behind the side's own sites.
    void DeploymentHexes()
    {
        const size_t room = size_t(std::min(kDeploymentHexes, std::max(p.coreLimit * 3, int(map.deployment.size()))));
        std::vector<bool> listed(map.group.size(), false);
        std::vector<HexPosition> hexes;
        const auto add = [&](HexPos h) {
            const size_t i = size_t(map.Index(h.x, h.y));
            if (hexes.size() >= room || listed[i] || h.x < 1 || h.y < 1 || h.x >= map.width - 1 ||
                h.y >= map.height - 1 || map.owner[i] == 3 || (map.owner[i] == 1 && !map.IsWater(h.x, h.y)))
                return;
            listed[i] = true;
            hexes.push_back({uint16_t(h.x), uint16_t(h.y)});
        };
        for (const ScenarioUnit& u : c.coreUnits[0]) {
            add({u.x, u.y});
            for (int d : kHexDirections) {
                HexPos n{u.x, u.y};
                if (stepHex(d, map.width, map.height, n))
                    add(n);
            }
        }
        for (const HexPos& h : map.deployment)
            add(h);
        c.deploymentHexes = std::move(hexes);
    }

    void MapSectionOf()
    {
        const MapLayout layout = demoMapLayout();
        MapSection& s = c.map;
        s = MapSection::Blank(uint16_t(map.width - 1), uint16_t(map.height - 1), layout);
        std::snprintf(s.names[0], sizeof s.names[0], "%s", "Orrindel");
        std::snprintf(s.names[1], sizeof s.names[1], "%s", "Demo Map");
        std::snprintf(s.names[2], sizeof s.names[2], "Map %u", unsigned(p.number));
        for (int y = 0; y < map.height; ++y)
            for (int x = 0; x < map.width; ++x) {
                const size_t i = size_t(map.Index(x, y));
                const uint32_t cell = s.Cell(uint32_t(x), uint32_t(y));
                s.layers[0][cell] = map.name[i];
                s.layers[2][cell] = map.road[i];
                s.layers[4][cell] = map.flag[i];
                s.layers[5][cell] = map.owner[i];
                s.hexFlags[cell] = tileOfGroup(map.group[i]);
                s.groups[cell] = map.group[i];
            }
    }
};

} // namespace

ScenarioContents composeScenario(const ScenarioPlan& plan, const std::vector<CatalogEntry>& catalog, std::string& error)
{
    return Composer(plan, catalog, error).Run();
}
