// The map pane: pixel-to-hex, hex centres, edge flags and the visible range, sizes, the units' draw entries (two
// on a hex, hidden units, review), dimming, the selection's release, the single-hex redraw's outline, a drawn
// hand-made map, and the largest demo map kept as a picture.
#include <gtest/gtest.h>

#include "tests/support/DemoScenario.h"


#include <string>
#include <vector>

#include "MapViewFixture.h"
#include "game/mapview/MapViewHooks.h"
#include "framework/graphics/zRLEPicture.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/ScenarioFile.h"
#include "game/model/Spotting.h"

namespace {

struct HexCase {
    zPoint point;
    zPoint hex;
    bool inside;
};

// The hex centre of (column, row) in the pane, from HexToPixelRect.
zPoint Centre(const MapPane& pane, int column, int row)
{
    zRect r;
    pane.HexToPixelRect(r, column, row);
    return zPoint(r.mLeft, r.mTop);
}

const UnitRecord* gShownUnit = reinterpret_cast<const UnitRecord*>(1);
int gStatusCalls = 0;
int gStrategicRedraws = 0;
void RecordShownUnit(const UnitRecord* unit)
{
    gShownUnit = unit;
    ++gStatusCalls;
}
void RecordStrategicRedraw() { ++gStrategicRedraws; }

// The gmMap word of a hex of the current map.
uint16_t& Word(int x, int y) { return gmMap[size_t(x) + size_t(y) * (size_t(mapWidth) + 1)]; }

}  // namespace

TEST_F(MapViewTest, PixelToHexFollowsTheBoxesAndTheirSlantedCorners)
{
    MakeMap(30, 20);
    OpenPane();
    pane->SetMapLoaded();
    const HexCase atOrigin[] = {
        {{0, 0}, {0, 0}, true},
        {{16, 3}, {0, 0}, true},     // upper-left corner of column 1's box (odd: the row stays)
        {{16, 47}, {0, 1}, true},    // lower-left corner of column 1's box
        {{20, 20}, {1, 0}, true},
        {{18, 20}, {1, 0}, true},    // exactly on the slanted edge: stays in its box
        {{18, 19}, {0, 0}, true},    // one pixel above it: the left neighbour
        {{-28, -24}, {-1, -1}, false},  // upper-left tip of the first column's hex 0
        {{29 * 45, 100}, {29, 2}, true},
        {{30 * 45, 100}, {30, 2}, false},   // the border column is not content
        {{40, 20 * 50 + 10}, {1, 20}, true},
        {{40, 21 * 50 + 10}, {1, 21}, false},
    };
    for (const HexCase& c : atOrigin) {
        zPoint hex(99, 99);
        EXPECT_EQ(pane->PixelToHex(hex, c.point), c.inside) << c.point.mX << "," << c.point.mY;
        EXPECT_EQ(hex, c.hex) << c.point.mX << "," << c.point.mY;
    }

    // Scrolled to an odd first column: odd columns keep their drop by their own parity.
    pane->SetScrollPosition(3, 2);
    EXPECT_EQ(Centre(*pane, 3, 2), zPoint(0, 25));
    EXPECT_EQ(Centre(*pane, 4, 2), zPoint(45, 0));
    EXPECT_EQ(Centre(*pane, 5, 4), zPoint(90, 125));
    const HexCase scrolled[] = {
        {{0, 30}, {3, 2}, true},
        {{45, 0}, {4, 2}, true},
        {{-28, 3}, {2, 2}, false},   // the first column's upper-left tip: before the first visible column
        {{45, -20}, {4, 2}, true},   // the cut upper half of an even column's first row
    };
    for (const HexCase& c : scrolled) {
        zPoint hex;
        EXPECT_EQ(pane->PixelToHex(hex, c.point), c.inside) << c.point.mX << "," << c.point.mY;
        EXPECT_EQ(hex, c.hex) << c.point.mX << "," << c.point.mY;
    }
}

TEST_F(MapViewTest, EdgeFlagsVisibleRangeNearEdgeAndSizes)
{
    MakeMap(30, 20);
    OpenPane();   // 400 x 300 after the bars: 9 columns and 7 rows
    zPoint size(7, 7);
    pane->GetPreferredSize(size);
    EXPECT_EQ(size, zPoint(7, 7)) << "no preferred size before a map is loaded";
    pane->SetMapLoaded();
    EXPECT_EQ(pane->ContentSize(), zPoint(30, 21));
    EXPECT_EQ(pane->VisibleCells(), zPoint(9, 7));
    pane->GetPreferredSize(size);
    EXPECT_EQ(size, zPoint(30 * 45, 21 * 50));
    pane->GetMinimumSize(size);
    EXPECT_EQ(size, zPoint(180, 200));

    pane->SetScrollPosition(3, 2);   // odd first column
    struct EdgeCase {
        int column, row;
        uint32_t flags;
    } odd[] = {
        {3, 2, kHexEdgeTop}, {4, 2, kHexEdgeTop | kHexEdgeTopCut}, {5, 2, kHexEdgeTop}, {5, 3, 0},
        {2, 5, kHexEdgeLeft}, {12, 5, 0}, {13, 5, kHexEdgeRight}, {5, 9, 0}, {5, 10, kHexEdgeBottom},
        {5, 1, kHexEdgeTop}, {1, 11, kHexEdgeLeft | kHexEdgeBottom},
    };
    for (const EdgeCase& c : odd) EXPECT_EQ(pane->HexEdgeFlags(c.column, c.row), c.flags) << c.column << "," << c.row;
    zRect range;
    pane->VisibleHexRange(range);
    EXPECT_EQ(range, zRect(2, 1, 12, 9));
    EXPECT_TRUE(pane->IsHexVisible(zPoint(3, 2)));
    EXPECT_TRUE(pane->IsHexVisible(zPoint(11, 8)));
    EXPECT_FALSE(pane->IsHexVisible(zPoint(12, 2)));
    EXPECT_FALSE(pane->IsHexVisible(zPoint(-1, 3)));
    EXPECT_TRUE(pane->IsNearEdge(zPoint(5, 5)));    // two columns from the left
    EXPECT_TRUE(pane->IsNearEdge(zPoint(7, 7)));    // two rows from the bottom
    EXPECT_FALSE(pane->IsNearEdge(zPoint(7, 5)));

    pane->SetScrollPosition(4, 2);   // even first column: no hex of the first row is cut
    for (int column = 4; column < 13; ++column) EXPECT_EQ(pane->HexEdgeFlags(column, 2), 0u) << column;
    pane->SetScrollPosition(0, 0);
    pane->VisibleHexRange(range);
    EXPECT_EQ(range, zRect(0, 0, 9, 7));
    pane->SetScrollPosition(25, 18);
    pane->VisibleHexRange(range);
    EXPECT_EQ(range, zRect(24, 17, 30, 21)) << "cut at the content";

    // The engine's map view hooks reach this pane.
    pane->SetScrollPosition(3, 2);
    ASSERT_NE(currentMapPaneView(), nullptr);
    EXPECT_EQ(currentMapPaneView()->HexEdgeFlags(4, 2), kHexEdgeTop | kHexEdgeTopCut);
    EXPECT_EQ(currentMapPaneView()->OriginPoint().x, 3);
    EXPECT_EQ(currentMapPaneView()->OffsetPoint().y, 7);

    // A big map: at most 32 hexes each way.
    MakeMap(40, 39);
    pane->SetMapLoaded();
    EXPECT_EQ(pane->ScrollPosition(), zPoint(0, 0));
    pane->GetPreferredSize(size);
    EXPECT_EQ(size, zPoint(32 * 45, 32 * 50));
}

TEST_F(MapViewTest, DrawEntriesOfTwoUnitsOnAHexHiddenUnitsAndReview)
{
    MakeMap(10, 10);
    OpenPane();
    pane->SetMapLoaded();
    showStrengthsOption = 1;
    PlaceUnit(0, 0, 2, 2, 1, 1, 0);                                  // surface, infantry
    PlaceUnit(1, 0, 2, 2, 2, 2, 1, FIGHTER, AIR_TARGET);             // air, fighter
    struct Case {
        uint8_t airInFront;
        uint8_t surfaceShown, airShown;
    } cases[] = {{1, 0, 1}, {0, 1, 0}};
    for (const Case& c : cases) {
        viewAirLevel = c.airInFront;
        UnitDrawEntry entries[kUnitDrawEntryCapacity];
        int32_t count = -1;
        pane->CollectUnits(zRect(0, 0, 10, 10), entries, count);
        ASSERT_EQ(count, 2);
        const UnitDrawEntry surface = entries[0], air = entries[1];
        EXPECT_EQ(int(surface.shown), c.surfaceShown);
        EXPECT_EQ(int(air.shown), c.airShown);
        EXPECT_EQ(int(surface.badge), c.surfaceShown ? 24 : -1) << "the unit behind has no badge";
        EXPECT_EQ(int(air.badge), c.airShown ? 24 : -1);
        EXPECT_EQ(int(surface.marker), 20);
        EXPECT_EQ(int(air.marker), 30);
        EXPECT_EQ(int(surface.picture), 1);
        EXPECT_EQ(int(air.verticalOffset), -11);
        EXPECT_EQ(int(surface.verticalOffset), 0);
    }

    // Side 1's units come after side 0's; an unseen enemy is left out while hidden units are on, except in
    // review; a withdrawn unit and one outside the range never come.
    UnitRecord& enemy = PlaceUnit(0, 1, 5, 6, 3, 1, 0);
    enemy.seen = 0;
    PlaceUnit(2, 0, 7, 7, 1, 1, 0).reserveStrength = 3;
    PlaceUnit(3, 0, 9, 1, 1, 1, 0);
    hiddenUnitsOption = 1;
    struct Visibility {
        int32_t viewMode;
        int32_t expected;
    } modes[] = {{0, 2}, {1, 3}};
    for (const Visibility& m : modes) {
        seams.shell.viewMode = m.viewMode;
        UnitDrawEntry entries[kUnitDrawEntryCapacity];
        int32_t count = 0;
        pane->CollectUnits(zRect(2, 1, 8, 6), entries, count);   // bounds inclusive: (9, 1) is out
        ASSERT_EQ(count, m.expected) << "view mode " << m.viewMode;
        if (count == 3) {
            EXPECT_EQ(int(entries[2].side), 1);
            EXPECT_EQ(int(entries[2].badge), 39) << "the other side's badge set";
        }
    }
}

// A replay, and the computer's turn watched by a person, show the watcher's side: all of its units, seen by the enemy
// or not; of the other side the units the watcher's own units see (here those within one hex), the one selected
// among them only when it stands in sight; with hidden units off, every unit. The sender's fighter over a watcher's
// unit is seen, and hides it as in play. The view follows a unit (the rules' scroll through the map view hooks) only
// where the watcher sees it.
TEST_F(MapViewTest, TheOtherSidesOrdersShowOnlyWhereTheWatcherSeesThem)
{
    MakeMap(10, 10);
    OpenPane();
    pane->SetMapLoaded();
    currentSide = 0;
    viewAirLevel = 1;
    UnitRecord& unseen = PlaceUnit(0, 1, 2, 2, 1, 1, 0);          // the watcher's, not seen by the other side
    unseen.seen = 0;
    PlaceUnit(1, 1, 4, 4, 1, 1, 0);                                // the watcher's, under the other side's fighter
    PlaceUnit(0, 0, 4, 4, 2, 2, 1, FIGHTER, AIR_TARGET);           // the other side's, not acting, in sight
    UnitRecord& actor = PlaceUnit(1, 0, 6, 6, 1, 1, 0);            // the other side's, out of sight
    PlaceUnit(2, 0, 3, 2, 1, 1, 0).seen = 0;                       // the other side's, next to the watcher's unit
    struct Case {
        const char* what;
        bool replaying, computer, selected;
        uint8_t hidden;
        bool actorShown;
    } cases[] = {{"replay, the unit out of sight selected", true, false, true, 1, false},
                 {"replay, nothing selected", true, false, false, 1, false},
                 {"replay, hidden units off", true, false, false, 0, true},
                 {"computer's turn, the unit out of sight selected", false, true, true, 1, false},
                 {"computer's turn, hidden units off", false, true, true, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        hiddenUnitsOption = c.hidden;
        seams.records.replaying = c.replaying;
        computerMoving = c.computer ? 1 : 0;
        sideIsComputer[0] = c.computer ? 1 : 0;
        sideIsComputer[1] = 0;
        if (c.selected) pane->SetSelectedUnit(&actor, 1, 0);
        else pane->SetSelectedUnit(nullptr, 0, 0);
        UnitDrawEntry entries[kUnitDrawEntryCapacity];
        int32_t count = 0;
        pane->CollectUnits(zRect(0, 0, 10, 10), entries, count, c.replaying ? 1 : -1);
        std::vector<std::string> got;
        for (int32_t i = 0; i < count; ++i)
            got.push_back(std::to_string(entries[i].side) + "/" + std::to_string(entries[i].slot) +
                          (entries[i].shown != 0 ? " shown" : " label"));
        std::vector<std::string> want = {"0/0 shown", "0/2 shown", "1/0 shown", "1/1 label"};
        if (c.actorShown) want.insert(want.begin() + 1, "0/1 shown");
        EXPECT_EQ(got, want);
        EXPECT_EQ(isShownToWatcher(actor, 0), c.actorShown);

        pane->SetScrollPosition(0, 0);
        showMovesOption = 1;   // a replay's view moves while its moves are watched
        ASSERT_NE(currentMapPaneView(), nullptr);
        EXPECT_EQ(currentMapPaneView()->ScrollIntoView(actor.x, actor.y), c.actorShown);
        EXPECT_EQ(pane->ScrollPosition().mY != 0, c.actorShown) << "the view moved to the unit";
        showMovesOption = 0;
    }
    pane->SetSelectedUnit(nullptr, 0, 0);
    seams.records.replaying = false;
    computerMoving = 0;
    sideIsComputer[0] = 0;
    hiddenUnitsOption = 0;
}

TEST_F(MapViewTest, FindingUnitsOnAHex)
{
    MakeMap(10, 10);
    OpenPane();
    PlaceUnit(4, 0, 3, 3, 1, 1, 0);
    PlaceUnit(6, 0, 3, 3, 2, 2, 1, FIGHTER, AIR_TARGET);
    PlaceUnit(9, 1, 3, 3, 1, 1, 0);
    currentSide = 0;
    uint16_t slot = 0;
    uint8_t side = 9;
    EXPECT_TRUE(pane->FindUnitOnHex(side, slot, zPoint(3, 3)));
    EXPECT_EQ(side, 1) << "the side not to move first";
    EXPECT_EQ(slot, 9);
    EXPECT_TRUE(pane->FindUnitAt(0, slot, zPoint(3, 3), 1));
    EXPECT_EQ(slot, 6);
    EXPECT_TRUE(pane->FindUnitAt(0, slot, zPoint(3, 3), 0));
    EXPECT_EQ(slot, 4);
    EXPECT_TRUE(pane->FindUnitAt(1, slot, zPoint(3, 3), 1)) << "no air unit: the last one found";
    EXPECT_EQ(slot, 9);
    EXPECT_FALSE(pane->FindUnitOfSide(0, slot, zPoint(4, 3)));
    EXPECT_FALSE(pane->FindUnitOnHex(side, slot, zPoint(4, 3)));
    EXPECT_EQ(side, 0);
    EXPECT_EQ(slot, 0);
}

TEST_F(MapViewTest, DeselectWithoutASelectionStillClearsMarksAndRefreshes)
{
    MakeMap(4, 3);
    OpenPane();
    pane->SetMapLoaded();
    gMapShowUnitHook = RecordShownUnit;
    gStrategicMapRedrawHook = RecordStrategicRedraw;
    gStatusCalls = 0;
    gStrategicRedraws = 0;
    Word(4, 3) = 0x1000 | 5;          // last row, last column: the out-of-fuel mark goes too
    Word(1, 1) = 0x8000 | 0x1000;     // reachable without the spotted mark: cleared
    Word(2, 1) = 0x2000;              // spotted: both marks set again
    selectedUnitSlot = 7;
    selectionMoved = 1;
    seams.log.Clear();
    pane->Deselect();
    EXPECT_EQ(Word(4, 3), 5);
    EXPECT_EQ(Word(1, 1), 0);
    EXPECT_EQ(Word(2, 1), 0xE000);
    EXPECT_EQ(selectedUnitSlot, kNoSlot);
    EXPECT_EQ(selectionMoved, 0);
    EXPECT_EQ(gStatusCalls, 1);
    EXPECT_EQ(gShownUnit, nullptr);
    EXPECT_EQ(gStrategicRedraws, 2);
    EXPECT_EQ(seams.log.Count("Shell.UpdateButtonBar"), 1u);
    EXPECT_EQ(pane->SelectedHex(), zPoint(-1, -1));

    // A selected unit that acted is marked as moved and the selection is gone.
    UnitRecord& unit = PlaceUnit(2, 0, 1, 1, 1, 1, 0);
    unit.hasActed = 1;
    pane->SetSelectedHex(zPoint(1, 1));
    pane->SetSelectedUnit(&unit, 2, 0);
    pane->Deselect();
    EXPECT_EQ(unit.hasMoved, 1);
    EXPECT_EQ(pane->GetSelectedUnit(), nullptr);
    EXPECT_EQ(pane->SelectedHex(), zPoint(-1, -1));

    // While a replay runs unwatched, the units stay hidden for the release only.
    seams.records.replaying = true;
    suppressUnitDrawing = 0;
    pane->Deselect();
    EXPECT_EQ(suppressUnitDrawing, 0);
    gMapShowUnitHook = nullptr;
    gStrategicMapRedrawHook = nullptr;
}

// The hand-made map drawn through the pane: terrain of both tiles, a flag, units with marker and badge, dimming
// and the selection outline of the single-hex redraw.
class MapPanePixelTest : public MapViewTest {
protected:
    void SetUp() override
    {
        MapViewTest::SetUp();
        UseHandMadeTileArt();
        UseHandMadeEncodeFiles();
        MakeMap(8, 5);
        SetTile(3, 1, 1);
        OpenPane();
        ASSERT_NE(pane->GetMapEncode(), nullptr);
        pane->SetMapLoaded();
        currentSide = 0;
        sideIsComputer[0] = 0;
        sideIsComputer[1] = 1;
        showMovesOption = 1;
    }
    // The unit picture's top-left pixel of a hex (corner + (0, 5)).
    int UnitPixel(int column, int row) const
    {
        const zPoint c = Centre(*pane, column, row);
        return Pixel(c.mX - 30, c.mY - 25 + 5);
    }
};

TEST_F(MapPanePixelTest, TerrainFlagUnitBadgeAndMarker)
{
    showStrengthsOption = 1;
    specialHexes[0] = SpecialHex{5, 2, 0, 7, 0, 0, 1};
    specialHexCount = 1;
    PlaceUnit(0, 0, 2, 2, 1, 1, 0);
    PlaceUnit(1, 0, 2, 2, 2, 2, 1, FIGHTER, AIR_TARGET);
    viewAirLevel = 1;
    pane->Redraw(kEmptyRect);

    EXPECT_EQ(Pixel(Centre(*pane, 1, 1).mX, Centre(*pane, 1, 1).mY), MapArt::kTerrain0);
    EXPECT_EQ(Pixel(Centre(*pane, 3, 1).mX, Centre(*pane, 3, 1).mY), MapArt::kTerrain1);
    // Flag 7 is picture 6, 10 x 6, left X - 5, top Y + 14.
    const zPoint flag = Centre(*pane, 5, 2);
    EXPECT_EQ(Pixel(flag.mX - 5, flag.mY + 14), MapArt::kFlag);
    EXPECT_EQ(Pixel(flag.mX + 4, flag.mY + 19), MapArt::kFlag);
    EXPECT_EQ(Pixel(flag.mX + 5, flag.mY + 19), MapArt::kTerrain0);
    // The air unit in front (11 higher), its badge 8 x 5 at (X - 4, Y + 18); the surface unit's marker at
    // corner + (0, 3).
    const zPoint c = Centre(*pane, 2, 2);
    EXPECT_EQ(Pixel(c.mX - 30, c.mY - 25 + 5 - 11), MapArt::kAirUnit);
    EXPECT_EQ(Pixel(c.mX - 4, c.mY + 18), MapArt::kBadge);
    EXPECT_EQ(Pixel(c.mX + 3, c.mY + 22), MapArt::kBadge);
    EXPECT_EQ(Pixel(c.mX - 30, c.mY - 25 + 5), MapArt::kMarker) << "below the air unit's picture";
    EXPECT_EQ(Pixel(c.mX - 25, c.mY - 25 + 6), MapArt::kMarker);

    // Terrain only: neither flags nor units.
    terrainView = 1;
    pane->Redraw(kEmptyRect);
    EXPECT_EQ(Pixel(flag.mX - 5, flag.mY + 14), MapArt::kTerrain0);
    EXPECT_EQ(Pixel(c.mX - 4, c.mY + 18), MapArt::kTerrain0);
    terrainView = 0;

    // An objective's flag (31: picture 30) is drawn after its single-hex redraw.
    showHexsides = 1;
    specialHexes[0].flag = 31;
    pane->Redraw(kEmptyRect);
    EXPECT_EQ(Pixel(flag.mX - 5, flag.mY + 14), MapArt::kFlag);
}

TEST_F(MapPanePixelTest, DimmingOfSpentUnitsOfTheSideToMove)
{
    struct Case {
        const char* what;
        uint8_t side;
        uint8_t moved;
        int32_t viewMode;
        bool selectElsewhere, selectHere;
        bool dimmed;
    } cases[] = {
        {"fresh unit", 0, 0, 0, false, false, false},
        {"moved unit", 0, 1, 0, false, false, true},
        {"moved unit in review", 0, 1, 1, false, false, false},
        {"moved enemy", 1, 1, 0, false, false, false},
        {"moved, another unit selected", 0, 1, 0, true, false, true},
        {"moved, on the selected unit's hex", 0, 1, 0, false, true, false},
    };
    for (const Case& c : cases) {
        resetUnitTables();
        UnitRecord& unit = PlaceUnit(0, c.side, 2, 2, 1, 1, 0);
        unit.hasMoved = c.moved;
        UnitRecord& other = PlaceUnit(5, 0, 6, 3, 2, 1, 0);
        pane->SetSelectedUnit(nullptr, 0, 0);
        if (c.selectElsewhere) pane->SetSelectedUnit(&other, 5, 0);
        if (c.selectHere) pane->SetSelectedUnit(&unit, 0, c.side);
        seams.shell.viewMode = c.viewMode;
        pane->Redraw(kEmptyRect);
        EXPECT_EQ(UnitPixel(2, 2) != MapArt::kUnit, c.dimmed) << c.what;
        EXPECT_NE(UnitPixel(2, 2), MapArt::kTerrain0) << c.what;
    }
}

// Some scenarios' unit art faces the other way: their unit pictures are drawn mirrored, dimmed or not, through
// the whole view and the single-hex redraw; the strength badge never is, and the sheet's mirror switch is off
// again after every draw.
TEST_F(MapPanePixelTest, UnitArtMirroredInTheScenariosThatAskForItBadgesNever)
{
    showStrengthsOption = 1;
    UnitRecord& unit = PlaceUnit(0, 0, 2, 2, 1, 3, 0);   // picture "u003"
    unit.strength = 11;                                   // badge "n025"
    const zPoint c = Centre(*pane, 2, 2);
    const zPoint unitCorner(c.mX - 30, c.mY - 25 + 5);   // 12 x 10
    const zPoint badgeCorner(c.mX - 4, c.mY + 18);        // 8 x 5
    struct Halves {
        int left, right;
    };
    auto unitHalves = [&] {
        return Halves{Pixel(unitCorner.mX, unitCorner.mY), Pixel(unitCorner.mX + 11, unitCorner.mY + 9)};
    };
    auto badgeHalves = [&] {
        return Halves{Pixel(badgeCorner.mX, badgeCorner.mY), Pixel(badgeCorner.mX + 7, badgeCorner.mY + 4)};
    };
    zRLEPicture* units = GetUnitPictureSheet();
    ASSERT_NE(units, nullptr);

    for (const uint8_t moved : {0, 1}) {
        unit.hasMoved = moved;
        scenarioNumber = 1;
        ASSERT_FALSE(usesAlternateUnitArt());
        pane->Redraw(kEmptyRect);
        const Halves plain = unitHalves();
        ASSERT_NE(plain.left, plain.right);
        if (moved == 0) {
            EXPECT_EQ(plain.left, MapArt::kLeftHalf);
            EXPECT_EQ(plain.right, MapArt::kRightHalf);
        }
        for (const uint16_t scenario : {3, 22, 38}) {
            scenarioNumber = scenario;
            EXPECT_TRUE(usesAlternateUnitArt()) << scenario;
            pane->Redraw(kEmptyRect);
            EXPECT_EQ(unitHalves().left, plain.right) << "scenario " << scenario << ", moved " << int(moved);
            EXPECT_EQ(unitHalves().right, plain.left) << "scenario " << scenario << ", moved " << int(moved);
            EXPECT_EQ(badgeHalves().left, MapArt::kLeftHalf) << "the badge is drawn plainly";
            EXPECT_EQ(badgeHalves().right, MapArt::kRightHalf);
            EXPECT_EQ(units->MirrorSwitch(), 0) << "cleared after the draw";
        }
        // The single-hex redraw after a move mirrors alike.
        pane->DrawHex(zPoint(2, 2));
        EXPECT_EQ(unitHalves().left, plain.right);
        EXPECT_EQ(badgeHalves().left, MapArt::kLeftHalf);
        EXPECT_EQ(units->MirrorSwitch(), 0);
    }
    // The scenarios between keep the art as drawn.
    for (const uint16_t scenario : {2, 7, 18, 37}) {
        scenarioNumber = scenario;
        EXPECT_FALSE(usesAlternateUnitArt()) << scenario;
    }
    scenarioNumber = 0;
}

TEST_F(MapPanePixelTest, SingleHexRedrawOutlinesOnlyTheSelectedUnit)
{
    UnitRecord& a = PlaceUnit(0, 0, 2, 2, 1, 1, 0);
    PlaceUnit(1, 0, 5, 2, 1, 1, 0);
    pane->Redraw(kEmptyRect);
    // A pixel of the outline's top edge, (30, 2) from the hex picture's corner.
    auto outlinePixel = [this](int column, int row) {
        const zPoint c = Centre(*pane, column, row);
        return Pixel(c.mX, c.mY - 25 + 2);
    };
    EXPECT_EQ(outlinePixel(2, 2), MapArt::kTerrain0);
    pane->SetSelectedHex(zPoint(2, 2));
    pane->SetSelectedUnit(&a, 0, 0);
    pane->DrawHex(zPoint(5, 2));
    EXPECT_EQ(outlinePixel(5, 2), MapArt::kTerrain0) << "not the selected unit";
    pane->DrawHex(zPoint(2, 2));
    const int outline = outlinePixel(2, 2);
    EXPECT_NE(outline, MapArt::kTerrain0);
    EXPECT_EQ(outlinePixel(2, 2), outline);

    // Without a selection no outline comes back.
    pane->Deselect();
    EXPECT_EQ(pane->GetSelectedUnit(), nullptr);
    pane->Redraw(kEmptyRect);
    EXPECT_EQ(outlinePixel(2, 2), MapArt::kTerrain0);

    // A hex out of view is not drawn.
    terrainView = 0;
    pane->DrawHex(zPoint(30, 30));
    pane->DrawHex(zPoint(-1, -1));
}

// The largest demo scenario's map as the pane draws it, kept as a picture to look at.
TEST_F(MapViewTest, LargestDemoMapDrawnByThePane)
{
    const std::string demo = ORRINDEL_DEMO_DIR;
    zFile encode;
    ASSERT_TRUE(aimGameFileAt(encode, demo + "/Shared/Data/MpEncode.mdt") && encode.Exists())
        << "the demo data has no MpEncode.mdt";
    ASSERT_TRUE(loadDemoScenario(kLargestDemoScenario)) << "demo data: " << gFileErrorName.GetText();
    buildSpecialHexList();

    try {
        UseDemoTileArt();
    } catch (const zException& e) {
        FAIL() << "tile art: " << e.GetText() << " " << gFileErrorName.GetText();
    }
    showHexsides = 1;
    showStrengthsOption = 1;
    shadeOutsideRange = 1;
    hiddenUnitsOption = 0;   // every unit shown, as before any side has spotted
    try {
        OpenPane(zRect(0, 0, 818, 618));
    } catch (const zException& e) {
        FAIL() << "opening: " << e.GetText() << " " << gFileErrorName.GetText();
    }
    ASSERT_NE(pane->GetMapEncode(), nullptr);
    try {
        pane->SetMapLoaded();
        pane->SetScrollPosition(10, 8);
        // A view with units in it: centred on the first unit of the scenario, when there is one on the map.
        for (const UnitRecord& unit : unitTable) {
            if (unit.strength != 0 && unit.x < 255) {
                pane->ScrollIntoView(unit.x, unit.y);
                break;
            }
        }
        pane->Redraw(kEmptyRect);
    } catch (const zException& e) {
        // The demo tile art must hold every unit, flag, marker and badge picture the scenario asks for.
        FAIL() << "the demo tile art lacks a picture the map draws: " << e.GetText() << " "
               << gFileErrorName.GetText();
    }

    zRect range;
    pane->VisibleHexRange(range);
    UnitDrawEntry entries[kUnitDrawEntryCapacity];
    int32_t units = 0;
    pane->CollectUnits(range, entries, units);
    EXPECT_GT(units, 0) << "the view shows units";

    GdiBitmap& bitmap = *pane->OffscreenPort()->GetOffScreenCanvas()->GetBitmap();
    // The pane's window in the art's colours, its view on the screen, kept as a picture.
    UseArtPalette(window);
    window->Show();
    pane->Show();
    StepFor(100);
    EXPECT_NE(SaveScreen("map-pane-largest-demo-map"), "");
    // Terrain everywhere: no pixel of the view keeps the pane's fill.
    int unpainted = 0;
    for (int y = 0; y < bitmap.Height(); y += 7)
        for (int x = 0; x < bitmap.Width(); x += 7) unpainted += bitmap.Pixel(x, y) == 0;
    EXPECT_LT(unpainted, bitmap.Width() * bitmap.Height() / 49 / 20);
}
