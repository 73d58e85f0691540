/*
 * Makes a demo map from a seed and a specification: ground, sea, rivers, owners, sites, roads,
 * victory hexes and deployment hexes. Generator runs these as stages over one DemoMap, and each
 * stage builds on what earlier ones left in its grids and its site list. The noise is hashed from
 * the seed, while the other choices draw from a single random stream in stage order, so an added
 * draw or a moved stage changes what follows. stepHex and hexStepDistance hold the hex geometry
 * that the stages share.
 */
#include "tools/demo/MapGenerator.h"

#include "tools/demo/DemoRandom.h"

#include <algorithm>
#include <cstdlib>

// Directions are eighths of a turn clockwise from north. 2 and 6, due east and west, are missing
// because neighbouring columns are offset by half a hex and share no straight sideways step. The
// opposite of a direction is that direction plus 4, modulo 8.
const int kHexDirections[6] = {0, 1, 3, 4, 5, 7};

// Moves the hex one step, or returns false and leaves it unchanged when the direction has no
// neighbour or the step leaves the map. Odd columns lie half a hex lower, so a sideways step
// changes the row only for one parity: direction 1 leads from (2, 3) to (3, 2), and from there to
// (4, 2). The tests on x look at the column just entered.
bool stepHex(int direction, int width, int height, HexPos& hex)
{
    int x = hex.x, y = hex.y;
    switch (direction) {
    case 0: --y; break;
    case 4: ++y; break;
    case 1: ++x; if (x & 1) --y; break;
    case 3: ++x; if (!(x & 1)) ++y; break;
    case 5: --x; if (!(x & 1)) ++y; break;
    case 7: --x; if (x & 1) --y; break;
    default: return false;
    }
    if (x < 0 || y < 0 || x >= width || y >= height)
        return false;
    hex = {x, y};
    return true;
}

int hexStepDistance(HexPos a, HexPos b)
{
    // Rows are counted in halves, 2 * y plus 1 in odd columns. A sideways step covers one column
    // and a half row, a vertical step two half rows. From (2, 3) to (5, 6), r is 13 - 6 = 7 and d
    // is 3: three sideways steps cover three halves and two vertical ones the other four, 5 in
    // all. r and d have the same parity, so the division is exact.
    const int r = std::abs((2 * b.y + (b.x & 1)) - (2 * a.y + (a.x & 1)));
    const int d = std::abs(b.x - a.x);
    return r < d ? d : d + (r - d) / 2;
}

namespace {

// Lattice noise 0-1023, smooth over `cell` hexes.
int noiseAt(uint32_t seed, int x, int y, int cell)
{
    // Blends the hashed values of the four lattice corners around the hex. With cell 5, x = 7 lies
    // in lattice column 1 with fx = 2 * 1024 / 5 = 409, so corners of 200 and 600 give 359.
    // Coordinates must not be negative and cell must be above zero.
    const int gx = x / cell, gy = y / cell;
    const int fx = (x % cell) * 1024 / cell, fy = (y % cell) * 1024 / cell;
    auto v = [&](int i, int j) { return int(demoHash(seed, gx + i, gy + j) & 1023); };
    const int top = v(0, 0) + (v(1, 0) - v(0, 0)) * fx / 1024;
    const int bottom = v(0, 1) + (v(1, 1) - v(0, 1)) * fx / 1024;
    return top + (bottom - top) * fy / 1024;
}

TileGroup baseGroup(Theatre t, int e, int m)
{
    // Both inputs run from 0 to 1023 and the first test that holds wins, so e goes before m: in
    // the West, e = 750 with m = 800 gives hills, not forest. Moving a limit or a line changes the
    // share of each ground.
    switch (t) {
    case Theatre::West:
        if (e > 860) return TG_MOUNTAIN;
        if (e > 700) return TG_HILLS;
        if (e < 120 && m > 600) return TG_SWAMP;
        if (m > 700) return TG_FOREST;
        if (m < 200) return TG_BOCAGE;
        return TG_CLEAR;
    case Theatre::East:
        if (e > 840) return TG_HILLS;
        if (e < 150 && m > 550) return TG_SWAMP;
        if (m > 660) return TG_FOREST;
        if (m < 260) return TG_CLEAR;
        return TG_STEPPE;
    case Theatre::Desert:
        if (e > 880) return TG_MOUNTAIN;
        if (e > 700) return TG_HILLS;
        if (m > 820) return TG_CLEAR;
        return TG_DESERT;
    case Theatre::Mountains:
        if (e > 640) return TG_MOUNTAIN;
        if (e > 430) return TG_HILLS;
        if (m > 640) return TG_FOREST;
        return TG_CLEAR;
    case Theatre::Islands:
        if (e > 820) return TG_HILLS;
        if (m > 720) return TG_FOREST;
        if (m < 180) return TG_BOCAGE;
        return TG_CLEAR;
    }
    return TG_CLEAR;
}

// Distance of a hex from an edge, in hexes.
int depthFrom(Edge e, int x, int y, int w, int h)
{
    // The edge row or column itself has depth 0.
    switch (e) {
    case Edge::West: return x;
    case Edge::East: return w - 1 - x;
    case Edge::North: return y;
    case Edge::South: return h - 1 - y;
    }
    return 0;
}
// The map's size measured away from the edge, the range that depthFrom runs over: the width for
// West and East.
int extentAlong(Edge e, int w, int h) { return e == Edge::West || e == Edge::East ? w : h; }
// The position along the edge, used to make the coast and the front wander.
int crossCoordinate(Edge e, int x, int y) { return e == Edge::West || e == Edge::East ? y : x; }

// How far behind the front, at the least, the attacking side's own victory hexes lie.
constexpr int kAttackerObjectiveDepth = 6;

// Makes a single map: it keeps references to the specification and the names, which must outlive
// it, and Run moves the finished map out, so a second Run would find nothing to work on.
class Generator {
public:
    Generator(const MapSpec& spec, const SiteNames& names)
        : s(spec), mNames(names), rng(spec.seed)
    {
        m.width = spec.width;
        m.height = spec.height;
        // The grids get their full size here, so that the stages can index any hex of the map.
        const size_t cells = size_t(m.width) * size_t(m.height);
        m.group.assign(cells, TG_CLEAR);
        m.road.assign(cells, 0);
        m.flag.assign(cells, 0);
        m.owner.assign(cells, 0);
        m.name.assign(cells, 0);
    }

    DemoMap Run()
    {
        // Terrain writes each hex, so it has to come before everything that overwrites ground. Sea
        // precedes Rivers, which stop at water, and Owners precedes Sites, because a site takes
        // its owner and name list from the grid.
        Terrain();
        Sea();
        Rivers();
        Owners();
        Sites();
        Roads();
        NoEntryCorner();
        EveryTerrain();
        // Needs the final owners, since depth behind the front is measured from them. The names
        // are swapped afterwards, once it is known which cities are victory hexes.
        Victory();
        NameVictoryCitiesFirst();
        Deployment();
        ObjectivesOffTheLastColumn();
        return std::move(m);
    }

private:
    const MapSpec& s;
    const SiteNames& mNames;
    DemoRandom rng;
    DemoMap m;
    // The next place to look in each side's name list.
    size_t mNextName[2] = {};
    // Shared by both sides, so a name that stands in both lists is not given out twice while
    // unused ones remain.
    std::vector<uint16_t> mUsedNames;

    uint8_t& G(int x, int y) { return m.group[size_t(m.Index(x, y))]; }
    bool Interior(int x, int y) const { return x >= 1 && y >= 1 && x < m.width - 1 && y < m.height - 1; }
    bool IsSite(int x, int y) const
    {
        for (const MapSite& site : m.sites)
            if (site.at.x == x && site.at.y == y)
                return true;
        return false;
    }
    bool NearSite(HexPos p, int distance) const
    {
        // Strictly less: with distance 3, a site exactly 3 hexes away does not count as near. A
        // site on the hex itself does, for any distance above zero.
        for (const MapSite& site : m.sites)
            if (hexStepDistance(site.at, p) < distance)
                return true;
        return false;
    }
    bool Coastal(int x, int y) const
    {
        // Steps that would leave the map fail and are passed over, so the map's edge does not
        // count as coast.
        for (int d : kHexDirections) {
            HexPos n{x, y};
            if (stepHex(d, m.width, m.height, n) && m.IsWater(n.x, n.y))
                return true;
        }
        return false;
    }

    void Terrain()
    {
        // A fifth of the shorter side, but at least 4: on a 60 x 40 map the ground changes over
        // about 8 hexes. The second noise uses an altered seed, or e and m would be equal
        // everywhere.
        const int cell = std::max(4, std::min(m.width, m.height) / 5);
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                G(x, y) = baseGroup(s.theatre, noiseAt(s.seed, x, y, cell), noiseAt(s.seed ^ 0x5A5A5A5Au, x, y, cell));
    }

    void Sea()
    {
        const int extent = extentAlong(s.sea, m.width, m.height);
        // The sea is a strip along one edge. On an extent of 42, base is 6 and the wobble 0 to 2,
        // so it is 5 to 7 hexes deep; the minimum of 2 keeps at least one row of water on small
        // maps.
        const int base = std::max(2, extent / 7);
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                // The second coordinate is fixed at 0, so the wobble depends just on the place
                // along the coast, and each line across the strip has one clean shore.
                const int wobble = noiseAt(s.seed ^ 0x1234567u, crossCoordinate(s.sea, x, y), 0, 5) * 3 / 1024;
                if (depthFrom(s.sea, x, y, m.width, m.height) < base + wobble - 1)
                    G(x, y) = TG_SEA;
            }
    }

    void Rivers()
    {
        // One river and another for each full 1100 hexes: a 60 x 40 map gets 3.
        const int count = 1 + (m.width * m.height) / 1100;
        for (int r = 0; r < count; ++r) {
            // From the edge opposite the sea, wandering towards it.
            HexPos p{};
            // The general heading, in the eighths of kHexDirections. 6 and 2 are no steps
            // themselves, so a river going west or east zigzags between the two slanting
            // directions beside them.
            int towards = 4;
            switch (s.sea) {
            case Edge::West: p = {m.width - 1, rng.Between(2, m.height - 3)}; towards = 6; break;
            case Edge::East: p = {0, rng.Between(2, m.height - 3)}; towards = 2; break;
            case Edge::North: p = {rng.Between(2, m.width - 3), m.height - 1}; towards = 0; break;
            case Edge::South: p = {rng.Between(2, m.width - 3), 0}; towards = 4; break;
            }
            for (int steps = 0; steps < 400; ++steps) {
                // A river ends where it meets water, before that hex is overwritten. Otherwise it
                // ends at the edge of the map or after 400 steps.
                if (m.IsWater(p.x, p.y))
                    break;
                G(p.x, p.y) = TG_RIVER;
                int d;
                if (towards == 6)
                    d = rng.Percent(50) ? 5 : 7;
                else if (towards == 2)
                    d = rng.Percent(50) ? 1 : 3;
                else {
                    const int pick = int(rng.Below(4));
                    // Half of the steps go straight on and a quarter to either side.
                    d = towards == 0 ? (pick < 2 ? 0 : pick == 2 ? 1 : 7) : (pick < 2 ? 4 : pick == 2 ? 3 : 5);
                }
                if (!stepHex(d, m.width, m.height, p))
                    break;
            }
        }
    }

    uint8_t SideOf(int x, int y) const
    {
        const int extent = extentAlong(s.axisSide, m.width, m.height);
        // Between 0 and extent / 8. The extent / 16 taken off below centres it: with extent 48 and
        // a front at 50 percent, side 0 reaches 21 to 27 hexes deep.
        const int wobble = noiseAt(s.seed ^ 0xABCDEFu, crossCoordinate(s.axisSide, x, y), 7, 4) * (extent / 8 + 1) / 1024;
        const int front = extent * s.frontPercent / 100 + wobble - extent / 16;
        return depthFrom(s.axisSide, x, y, m.width, m.height) < front ? 0 : 1;
    }

    void Owners()
    {
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                m.owner[size_t(m.Index(x, y))] = SideOf(x, y);
    }

    uint16_t NextName(uint8_t owner)
    {
        // Any owner other than 0 draws from the second list.
        const std::vector<uint16_t>& list = mNames.side[owner == 0 ? 0 : 1];
        size_t& next = mNextName[owner == 0 ? 0 : 1];
        if (list.empty())
            return 0;
        // Skips names already given out, by either side. Once the cursor passes the end this loop
        // no longer runs, and the remainder below starts the list again: with three names, the
        // fourth call returns the first one. Names then repeat.
        while (next < list.size() &&
               std::find(mUsedNames.begin(), mUsedNames.end(), list[next]) != mUsedNames.end())
            ++next;
        const uint16_t name = list[next++ % list.size()];
        mUsedNames.push_back(name);
        return name;
    }

    void AddSite(HexPos at, SiteKind kind)
    {
        MapSite site;
        site.at = at;
        site.kind = kind;
        // Read from the grid, so a caller that wants another owner must set it there first. The
        // flag is left for Sites to fill in.
        site.owner = m.owner[size_t(m.Index(at.x, at.y))];
        site.nameIndex = NextName(site.owner);
        switch (kind) {
        case SiteKind::City: G(at.x, at.y) = TG_CITY; break;
        case SiteKind::Town: G(at.x, at.y) = TG_TOWN; break;
        case SiteKind::Airfield: G(at.x, at.y) = TG_AIRFIELD; break;
        case SiteKind::Port: G(at.x, at.y) = TG_PORT; break;
        case SiteKind::HarbourCity: G(at.x, at.y) = TG_HARBOUR_CITY; break;
        }
        m.sites.push_back(site);
    }

    // A random interior land hex meeting the test, or {-1,-1} after many tries.
    template <class Test> HexPos FindHex(Test test)
    {
        // The limit keeps a test that no hex can meet from looping forever. Callers have to check
        // for a negative x, and a crowded map may give one even though a fitting hex exists.
        for (int tries = 0; tries < 4000; ++tries) {
            const int x = rng.Between(1, m.width - 2), y = rng.Between(1, m.height - 2);
            if (!m.IsWater(x, y) && !IsSite(x, y) && test(x, y))
                return {x, y};
        }
        return {-1, -1};
    }

    void Sites()
    {
        for (const FixedObjective& f : s.fixed) {
            // Set before AddSite, which takes the owner and the name list from this cell.
            m.owner[size_t(m.Index(f.at.x, f.at.y))] = f.owner;
            AddSite(f.at, Coastal(f.at.x, f.at.y) ? SiteKind::HarbourCity : SiteKind::City);
            // Marked here already, so that Victory counts the fixed objectives first.
            m.sites.back().victory = true;
        }
        const int area = m.width * m.height;
        const int spacing = area > 1800 ? 5 : 4;
        // A port and an airfield on each side, then cities and towns.
        for (uint8_t side = 0; side < 2; ++side) {
            // First a coast hex on the side's own ground, at least 3 from other sites. If there is
            // none, any coast hex at least 2 away will do, and the port then belongs to whoever
            // owns that hex.
            HexPos p = FindHex([&](int x, int y) { return Coastal(x, y) && SideOf(x, y) == side && !NearSite({x, y}, 3); });
            if (p.x < 0)
                p = FindHex([&](int x, int y) { return Coastal(x, y) && !NearSite({x, y}, 2); });
            if (p.x >= 0)
                AddSite(p, SiteKind::Port);
            // One airfield for each side and another for each full 1500 hexes, so 2 each on a 60 x
            // 40 map.
            for (int a = 0; a < 1 + area / 1500; ++a) {
                HexPos f = FindHex([&](int x, int y) { return SideOf(x, y) == side && !NearSite({x, y}, spacing); });
                if (f.x >= 0)
                    AddSite(f, SiteKind::Airfield);
            }
        }
        // The same map asks for 15 cities and 12 towns. Each loop stops at the first failed
        // search, as the spacing is then nearly used up.
        const int cities = std::max(4, area / 160);
        for (int c = 0; c < cities; ++c) {
            HexPos p = FindHex([&](int x, int y) { return !NearSite({x, y}, spacing); });
            if (p.x < 0)
                break;
            AddSite(p, Coastal(p.x, p.y) ? SiteKind::HarbourCity : SiteKind::City);
        }
        const int towns = std::max(3, area / 200);
        for (int t = 0; t < towns; ++t) {
            HexPos p = FindHex([&](int x, int y) { return !NearSite({x, y}, 3); });
            if (p.x < 0)
                break;
            AddSite(p, SiteKind::Town);
        }
        // Flags: each side's nation; side 1's second nation on every third of its sites.
        int alliedCount = 0;
        // The counter moves only when a second nation is set, so that nation gets the third, sixth
        // and ninth site of side 1, in list order.
        for (MapSite& site : m.sites) {
            if (site.owner == 0)
                site.flag = s.axisFlag;
            else
                site.flag = (s.alliedFlag2 && ++alliedCount % 3 == 0) ? s.alliedFlag2 : s.alliedFlag;
        }
        // One town that shows no flag and falls only to infantry on foot.
        for (MapSite& site : m.sites)
            if (site.kind == SiteKind::Town && site.owner == 1) {
                // Victory passes over sites with this flag, so this town does not become an
                // objective.
                site.flag = 50;
                break;
            }
        if (s.neutralCity)
            for (MapSite& site : m.sites)
                if (site.kind == SiteKind::City && !site.victory && site.owner == 1) {
                    // The city keeps the flag and name it had under side 1; just the owner
                    // changes.
                    site.owner = 2;
                    break;
                }
        // The changes above went into the site list alone. This copies flag, owner and name into
        // the grids, which later stages and the finished map use.
        for (const MapSite& site : m.sites) {
            const size_t i = size_t(m.Index(site.at.x, site.at.y));
            m.flag[i] = site.flag;
            m.owner[i] = site.owner;
            m.name[i] = site.nameIndex;
        }
    }

    void SetRoad(HexPos a, int direction, HexPos b)
    {
        // Marks the road in both hexes, so that the two halves meet. b must be a's neighbour in
        // that direction: for direction 1 the second hex gets bit 5.
        m.road[size_t(m.Index(a.x, a.y))] |= uint8_t(1u << direction);
        m.road[size_t(m.Index(b.x, b.y))] |= uint8_t(1u << ((direction + 4) % 8));
    }

    void RoadBetween(HexPos a, HexPos b)
    {
        HexPos p = a;
        // Takes the best neighbour step by step and does not search for a whole path, so water in
        // the way can end the road short. The limit also ends a walk that goes back and forth
        // between two hexes.
        for (int steps = 0; steps < 200 && !(p == b); ++steps) {
            int best = -1, bestDistance = 1 << 20;
            HexPos bestHex{};
            for (int d : kHexDirections) {
                HexPos n = p;
                if (!stepHex(d, m.width, m.height, n) || m.IsWater(n.x, n.y) || m.IsBorder(n.x, n.y))
                    continue;
                // Distance counts 4 and a mountain 3, less than one step. A mountain therefore
                // loses against an equally near hex but wins against one that is a step farther.
                const int dist = hexStepDistance(n, b) * 4 + (m.TerrainAt(n.x, n.y) == T_MOUNTAIN ? 3 : 0);
                if (dist < bestDistance) {
                    bestDistance = dist;
                    best = d;
                    bestHex = n;
                }
            }
            // Steps that get nearer or stay level are taken; one that leads away ends the road.
            if (best < 0 || hexStepDistance(bestHex, b) >= hexStepDistance(p, b) + 1)
                break;
            SetRoad(p, best, bestHex);
            p = bestHex;
        }
    }

    void Roads()
    {
        std::vector<HexPos> joined;
        std::vector<MapSite> order = m.sites;
        // By column, then row, so each site is joined to one already handled, going from west to
        // east, and the roads grow as a tree.
        std::sort(order.begin(), order.end(), [](const MapSite& a, const MapSite& b) {
            return a.at.x != b.at.x ? a.at.x < b.at.x : a.at.y < b.at.y;
        });
        for (const MapSite& site : order) {
            // Some towns get no road of their own. They still go into the list, so a later site
            // may start its road there.
            if (site.kind == SiteKind::Town && joined.size() > 3 && rng.Percent(40)) {
                joined.push_back(site.at);
                continue;
            }
            if (!joined.empty()) {
                // The strict comparison keeps the earlier site when two are equally near.
                HexPos nearest = joined.front();
                for (const HexPos& j : joined)
                    if (hexStepDistance(j, site.at) < hexStepDistance(nearest, site.at))
                        nearest = j;
                RoadBetween(nearest, site.at);
            }
            joined.push_back(site.at);
        }
    }

    void NoEntryCorner()
    {
        // A few hexes of a neutral country in the corner away from the sea and side 0.
        const bool right = s.sea == Edge::West || s.axisSide == Edge::West;
        const bool bottom = s.sea == Edge::North;
        // One hex in from the corner, so that the circle of at most seven hexes lies around an
        // inner hex. Owner 3 belongs to neither side: DepthBehindFront ignores it and Deployment
        // skips it. Sites and water keep the owner they had.
        const HexPos centre{right ? m.width - 2 : 1, bottom ? m.height - 2 : 1};
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x)
                if (hexStepDistance(centre, {x, y}) <= 1 && !IsSite(x, y) && !m.IsWater(x, y))
                    m.owner[size_t(m.Index(x, y))] = 3;
    }

    void EveryTerrain()
    {
        const TileGroup needed[] = {TG_CLEAR, TG_STEPPE, TG_FOREST, TG_HILLS, TG_BOCAGE,
                                    TG_MOUNTAIN, TG_DESERT, TG_SWAMP, TG_RIVER};
        std::vector<HexPos> stamped;
        // Keeps a later ground from replacing one stamped earlier in this loop.
        auto fresh = [&](int x, int y) { return std::find(stamped.begin(), stamped.end(), HexPos{x, y}) == stamped.end(); };
        for (TileGroup g : needed) {
            if (std::find(m.group.begin(), m.group.end(), uint8_t(g)) != m.group.end())
                continue;
            // Prefers a hex without a road and away from sites. The second search drops both
            // wishes and accepts any land hex that is no site and not stamped yet; if that fails
            // too, the ground stays missing.
            HexPos p = FindHex([&](int x, int y) {
                return fresh(x, y) && m.road[size_t(m.Index(x, y))] == 0 && !NearSite({x, y}, 2);
            });
            if (p.x < 0)
                p = FindHex(fresh);
            if (p.x >= 0) {
                G(p.x, p.y) = g;
                stamped.push_back(p);
            }
        }
    }

    // Hexes from a hex of the side to the nearest hex of the other side.
    int DepthBehindFront(HexPos at, uint8_t side) const
    {
        // Returned as it is when the other side holds no hex. Owners 2 and 3 do not count as a
        // front.
        int nearest = m.width + m.height;
        for (int y = 0; y < m.height; ++y)
            for (int x = 0; x < m.width; ++x) {
                const uint8_t o = m.owner[size_t(m.Index(x, y))];
                if (o < 2 && o != side)
                    nearest = std::min(nearest, hexStepDistance(at, {x, y}));
            }
        return nearest;
    }

    // The cities and towns of each side swap names so that those chosen as victory hexes bear the side's first
    // names (its key places): the orders name them. Ports, airfields and the fixed objectives keep theirs.
    void NameVictoryCitiesFirst()
    {
        for (uint8_t side = 0; side < 2; ++side) {
            // Pointers into m.sites, valid because nothing is added to the list while they are in
            // use.
            std::vector<MapSite*> places;
            for (MapSite& site : m.sites) {
                const bool town = site.kind == SiteKind::City || site.kind == SiteKind::HarbourCity ||
                                  site.kind == SiteKind::Town;
                const bool fixed = std::any_of(s.fixed.begin(), s.fixed.end(), [&site](const FixedObjective& f) {
                    return f.at.x == site.at.x && f.at.y == site.at.y;
                });
                // A neutral city counts with side 1 here, as its name came from that list.
                if (town && !fixed && (site.owner == 0 ? 0 : 1) == side) places.push_back(&site);
            }
            // The names are gathered in site order, before the sites are reordered, and then dealt
            // out again. If sites A, B and C hold names 1, 2 and 3 and only C is a victory hex, C
            // gets 1, A gets 2 and B gets 3. The partition is stable, so the rest keep their
            // order.
            std::vector<uint16_t> names;
            for (const MapSite* site : places) names.push_back(site->nameIndex);
            std::stable_partition(places.begin(), places.end(), [](const MapSite* site) { return site->victory; });
            for (size_t i = 0; i < places.size(); ++i) {
                places[i]->nameIndex = names[i];
                // The grid has its own copy of the name and must change along with the site.
                m.name[size_t(m.Index(places[i]->at.x, places[i]->at.y))] = names[i];
            }
        }
    }

    void Victory()
    {
        for (const MapSite& site : m.sites)
            if (site.victory)
                m.victory.push_back(site.at);
        // Then cities: side 0's nearest its own rear first for the ones it holds,
        // the rest from side 1's cities.
        int axisWanted = s.axisVictory;
        // Fixed objectives held by side 0 count towards its share. The result may fall below zero,
        // in which case take adds nothing.
        for (const MapSite& site : m.sites)
            if (site.victory && site.owner == 0)
                --axisWanted;
        // The attacker's own victory hexes lie deepest in its rear first, and none near the front: it has them to
        // lose, not to fight over.
        std::vector<size_t> order(m.sites.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const uint8_t attacker = s.axisDefends ? 1 : 0;
        // Filled in for the attacker's sites alone, as each value costs a pass over the whole map.
        std::vector<int> depth(m.sites.size(), 0);
        for (size_t i = 0; i < m.sites.size(); ++i)
            if (m.sites[i].owner == attacker)
                depth[i] = DepthBehindFront(m.sites[i].at, attacker);
        // Adds up to count victory hexes from one owner's sites. limit applies to the total on the
        // map, not to this call, and is capped at 20. minDepth matters just for the attacker.
        auto take = [&](uint8_t owner, int count, int limit, int minDepth, bool citiesOnly) {
            std::vector<size_t> sites = order;
            // The attacker's deepest sites come first; other owners' sites are taken in list
            // order.
            if (owner == attacker)
                std::stable_sort(sites.begin(), sites.end(), [&](size_t a, size_t b) { return depth[a] > depth[b]; });
            for (size_t index : sites) {
                MapSite& site = m.sites[index];
                if (count <= 0 || int(m.victory.size()) >= std::min(20, limit))
                    return;
                if (owner == attacker && depth[index] < minDepth)
                    continue;
                if (site.victory || site.owner != owner || site.flag == 50 ||
                    (citiesOnly && site.kind != SiteKind::City && site.kind != SiteKind::HarbourCity))
                    continue;
                site.victory = true;
                m.victory.push_back(site.at);
                --count;
            }
        };
        // Side 0 fills its share, side 1 takes the remaining places, then neutral cities, and side
        // 0 again if places are still free. With 10 wanted, a share of 3 and one fixed objective
        // held by side 0, the first call adds 2 and the second up to 7.
        take(0, axisWanted, s.victoryCount, kAttackerObjectiveDepth, true);
        take(1, 20, s.victoryCount, kAttackerObjectiveDepth, true);
        take(2, 20, s.victoryCount, 0, true);
        take(0, 20, s.victoryCount, kAttackerObjectiveDepth, true);
        // An attacker that holds no victory hex would lose the battle the moment the defender took back one it
        // had lost: it holds one of its sites behind the front at the least, a city where it has one there (or,
        // without any site there, its deepest, held by a unit).
        const auto attackerHolds = [&] {
            for (const MapSite& site : m.sites)
                if (site.victory && site.owner == attacker)
                    return true;
            return false;
        };
        const std::pair<int, bool> fallbacks[] = {
            {kAttackerObjectiveDepth, true}, {kAttackerObjectiveDepth, false}, {0, false}};
        // Each entry is looser than the one before, and the check runs again before each, so at
        // most one site is added. The limit is 20 here, which lets it go beyond victoryCount.
        for (const auto& [minDepth, citiesOnly] : fallbacks)
            if (!attackerHolds())
                take(attacker, 1, 20, minDepth, citiesOnly);
    }

    // The strategic map, where a player looks for the objectives the orders name, marks none in the last column
    // before the border (its marker would reach the map's edge), and the battlefield shows that column only in
    // part. A victory city chosen there moves one column in, once the map is otherwise made (so the rest of it is
    // as the seed made it): to the land hex of the same side beside it, which takes the ground the city stood on,
    // its flag, owner and name, and a road from where it stood.
    void ObjectivesOffTheLastColumn()
    {
        for (MapSite& site : m.sites) {
            if (!site.victory || site.at.x != m.width - 2)
                continue;
            // In this layout the hex with the same row one column to the left is a direct
            // neighbour, whatever the parity of the column.
            const HexPos from = site.at, in{from.x - 1, from.y};
            const size_t f = size_t(m.Index(from.x, from.y)), i = size_t(m.Index(in.x, in.y));
            // If the inner hex is water, another site or another owner's, the city stays where it
            // is.
            if (m.IsWater(in.x, in.y) || IsSite(in.x, in.y) || m.owner[i] != site.owner)
                continue;
            // Swapped rather than copied, so the map keeps the same amount of each ground.
            std::swap(m.group[i], m.group[f]);
            // A harbour city needs water beside it, so one that loses its coast becomes an
            // ordinary city, both in the list and in the ground.
            if (site.kind == SiteKind::HarbourCity && !Coastal(in.x, in.y)) {
                site.kind = SiteKind::City;
                m.group[i] = TG_CITY;
            }
            // The owner needs no move, as the check above made sure both hexes have the same one.
            m.flag[i] = m.flag[f];
            m.name[i] = m.name[f];
            m.flag[f] = 0;
            m.name[f] = 0;
            // Looks for the direction that leads inwards, since it depends on the column: 7 from
            // an odd one, 5 from an even one.
            for (int d : kHexDirections) {
                HexPos n = from;
                if (stepHex(d, m.width, m.height, n) && n == in)
                    SetRoad(from, d, in);
            }
            // The site and the victory list each hold the position, so both change. Replacing it
            // in place keeps the order of the victory hexes.
            site.at = in;
            std::replace(m.victory.begin(), m.victory.end(), from, in);
        }
    }

    void Deployment()
    {
        // Goes row by row from the top, without the border, and stops at the smaller of 384 and
        // the wanted number. When the limit is reached, the rows farther down get no hexes.
        for (int y = 1; y < m.height - 1 && int(m.deployment.size()) < std::min(384, s.deploymentHexes); ++y)
            for (int x = 1; x < m.width - 1 && int(m.deployment.size()) < std::min(384, s.deploymentHexes); ++x) {
                const size_t i = size_t(m.Index(x, y));
                if (m.owner[i] != 0 || m.IsWater(x, y) || m.TerrainAt(x, y) == T_MOUNTAIN)
                    continue;
                // Near side 0's own sites.
                bool near = false;
                // Within 3 hexes of a site that side 0 owns. The sites are still where Sites put
                // them, because victory cities move out of the last column after this stage.
                for (const MapSite& site : m.sites)
                    if (site.owner == 0 && hexStepDistance(site.at, {x, y}) <= 3)
                        near = true;
                if (near)
                    m.deployment.push_back({x, y});
            }
    }
};

} // namespace

DemoMap generateMap(const MapSpec& spec, const SiteNames& names)
{
    // The generator lasts for this call alone, so the references it keeps to spec and names stay
    // valid.
    return Generator(spec, names).Run();
}
