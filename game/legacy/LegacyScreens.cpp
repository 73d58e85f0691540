// The full-screen purchase and upgrade screens. Both show one purchase group of the nation in pages of 11 cells
// and the organic transports in 5 cells; the purchase screen adds nation tabs and group buttons and writes a new
// unit into a free slot, the upgrade screen re-equips one unit. The rules behind them (lists, prices, slots) are
// the game model's.
#include "game/legacy/LegacyScreens.h"

#include <algorithm>
#include <cstring>

#include "game/legacy/LegacyRegions.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/Purchase.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

// Holds 255 until a purchase goes through. Leaving the purchase screen or cancelling an upgrade
// sets it back to kNoneChosen.
uint8_t purchasedSlot = 255;
// Indexed by side. openPurchase reads an entry and wipes whatever no longer fits, and
// writeBoughtUnit fills it.
PurchaseMemory purchaseMemory[2] = {};

namespace {

constexpr uint8_t kPageLines = kLegacyListLines;   // 11 cells a page
// purchaseTable keeps the transports as a group of their own, so the group buttons skip this
// number and groupOfClass refuses it.
constexpr uint32_t kTransportGroup = 7;
constexpr int kNationTabs = 5;
constexpr int kGroupButtons = 10;

// ---- the two cell grids ----
constexpr int16_t kCellWidth = 65;
constexpr int16_t kCellHeight = 35;
// Top left corner of a cell; cell() adds the common width and height.
struct Corner {
    int16_t x;
    int16_t y;
};
// The order is the order of the entries on a page. The top row has two cells only, since its place
// at x 135 is left out, which makes 2 + 3 * 3 = 11.
constexpr Corner kEquipmentCells[kPageLines] = {{240, 25},  {345, 25},  {135, 85},  {240, 85},
                                                {345, 85},  {135, 145}, {240, 145}, {345, 145},
                                                {135, 205}, {240, 205}, {345, 205}};
constexpr Corner kTransportCells[kTransportChoices] = {{240, 320}, {345, 320}, {135, 380}, {240, 380}, {345, 380}};

// Turns a corner into left, top, right, bottom: {240, 25} becomes {240, 25, 305, 60}.
constexpr LegacyRegion cell(Corner c)
{
    return {c.x, c.y, static_cast<int16_t>(c.x + kCellWidth), static_cast<int16_t>(c.y + kCellHeight)};
}

// ---- purchase screen regions ----
enum PurchaseRegion : uint16_t {
    // The numbers are indexes into kPurchaseRegions, and runPurchaseScreen sorts a choice by
    // ranges of them: 0-4 tabs, 5-14 group buttons, 17-27 equipment cells, 28-32 transport cells.
    // Moving one means moving its rectangle and checking those ranges.
    kFirstTab = 0,
    kFirstGroupButton = 5,
    kBuy = 15,
    kLeavePurchase = 16,
    kFirstPurchaseCell = 17,
    kFirstPurchaseTransport = 28,
    kPurchaseNextPage = 33,
    kPurchasePreviousPage = 34,
    kPurchaseClearEquipment = 35,
    kPurchaseClearTransport = 36,
    kPurchaseRegionCount = 37,
};

// Tabs are 20 wide at a step of 23, so tab 1 runs from x 25 to 45.
constexpr LegacyRegion tab(int i)
{
    return {static_cast<int16_t>(2 + 23 * i), 70, static_cast<int16_t>(22 + 23 * i), 83};
}
// Buttons are 15 high at a step of 30, so button 9 runs from y 365 to 380.
constexpr LegacyRegion groupButton(int b)
{
    return {5, static_cast<int16_t>(95 + 30 * b), 90, static_cast<int16_t>(110 + 30 * b)};
}

// Has to stay in the order of PurchaseRegion, because the position of a rectangle is the number
// readRegionChoice answers with. The last four are next page, previous page, clear equipment and
// clear transport.
constexpr LegacyRegion kPurchaseRegions[kPurchaseRegionCount] = {
    tab(0), tab(1), tab(2), tab(3), tab(4),
    groupButton(0), groupButton(1), groupButton(2), groupButton(3), groupButton(4),
    groupButton(5), groupButton(6), groupButton(7), groupButton(8), groupButton(9),
    {5, 420, 90, 435}, {5, 450, 90, 465},
    cell(kEquipmentCells[0]), cell(kEquipmentCells[1]), cell(kEquipmentCells[2]), cell(kEquipmentCells[3]),
    cell(kEquipmentCells[4]), cell(kEquipmentCells[5]), cell(kEquipmentCells[6]), cell(kEquipmentCells[7]),
    cell(kEquipmentCells[8]), cell(kEquipmentCells[9]), cell(kEquipmentCells[10]),
    cell(kTransportCells[0]), cell(kTransportCells[1]), cell(kTransportCells[2]), cell(kTransportCells[3]),
    cell(kTransportCells[4]),
    {135, 265, 220, 280}, {240, 265, 325, 280}, {345, 265, 430, 280}, {240, 440, 325, 455},
};

// ---- upgrade screen regions ----
enum UpgradeRegion : uint16_t {
    // Same scheme as PurchaseRegion, without tabs and group buttons: 2-12 are equipment cells and
    // 13-17 transport cells.
    kUpgrade = 0,
    kCancel = 1,
    kFirstUpgradeCell = 2,
    kFirstUpgradeTransport = 13,
    kUpgradeNextPage = 18,
    kUpgradePreviousPage = 19,
    kUpgradeClearEquipment = 20,
    kUpgradeClearTransport = 21,
    kUpgradeRegionCount = 22,
};

// In the order of UpgradeRegion. The cells and the last four buttons lie where the purchase screen
// has them.
constexpr LegacyRegion kUpgradeRegions[kUpgradeRegionCount] = {
    {5, 395, 90, 410}, {5, 435, 90, 450},
    cell(kEquipmentCells[0]), cell(kEquipmentCells[1]), cell(kEquipmentCells[2]), cell(kEquipmentCells[3]),
    cell(kEquipmentCells[4]), cell(kEquipmentCells[5]), cell(kEquipmentCells[6]), cell(kEquipmentCells[7]),
    cell(kEquipmentCells[8]), cell(kEquipmentCells[9]), cell(kEquipmentCells[10]),
    cell(kTransportCells[0]), cell(kTransportCells[1]), cell(kTransportCells[2]), cell(kTransportCells[3]),
    cell(kTransportCells[4]),
    {135, 265, 220, 280}, {240, 265, 325, 280}, {345, 265, 430, 280}, {240, 440, 325, 455},
};

// ---- the state both screens keep ----
struct ListScreen {
    // Decides which price rule recomputeAffordable asks and whether paging minds a missing group.
    bool upgrade = false;
    uint32_t group = 0;
    uint8_t count = 0;             // entries of the group
    // Paging moves this in steps of kPageLines, and cell c shows entry top + c.
    uint8_t top = 0;               // first entry shown
    uint8_t shown = 0;             // end of the entries shown
    // An index into purchaseTable[group], not a cell number, so it survives paging and may lie on
    // a page that is not shown.
    uint8_t selected = kNoneChosen;      // entry of the group
    // The equipment row behind selected, 0 when nothing is chosen. This is what gets written into
    // the unit, so the two must change together.
    uint16_t chosenRow = 0;
    // Follows the selected equipment: whenever selected changes, this has to be worked out again.
    bool transportAllowed = false;
    // Bounds the indexes into transportChoices for searching, drawing and clicking.
    uint8_t transportCount = 0;
    uint8_t chosenTransport = kNoneChosen;
    uint16_t chosenTransportRow = 0;
    // The last answer of recomputeAffordable, used for drawing the buy button and for accepting a
    // purchase or upgrade.
    bool affordable = false;
    // purchase only
    uint8_t tabs[kNationTabs] = {};
    uint8_t nation = 0;
    // Where a bought unit will go. While it is kNoneChosen nothing can be bought, whatever the
    // prestige.
    uint8_t slot = kNoneChosen;
    uint8_t freeCounts[3] = {};
    uint8_t firstFree[3] = {};
    // upgrade only: the unit's rows as the screen opened
    uint16_t unitRow = 0;
    // Kept apart from chosenTransportRow so that the upgrade price still compares with what the
    // unit carried on entry.
    uint16_t unitTransportRow = 0;
};

// The mask keeps the result at 0 or 1, a valid index into the tables with one entry per side.
uint8_t side() { return currentSide & 1; }

// The organic transports offered: the first entries of the transport group.
void takeTransportChoices()
{
    for (int i = 0; i < kTransportChoices; ++i)
        transportChoices[i] = purchaseTable[kTransportGroup][i];
}

// The order matters: the transports are copied out of purchaseTable, so the lists must be built
// for the nation first, and the count is taken from the fresh copy. Entry indexes found before
// this call may no longer match.
void rebuildLists(ListScreen& s, uint8_t nation)
{
    buildPurchaseLists(nation);
    takeTransportChoices();
    uint8_t first = 0;
    countTransportChoices(first, s.transportCount);
}

// Needed after each change of group or nation. Apart from the paging methods, nothing else here
// gives shown a value.
void countEntries(ListScreen& s) { s.count = countPurchaseEntries(s.top, s.shown, s.group); }

// Row 0 ends a group's list, so a first entry with row 0 means no entries. The range test comes
// first and keeps a group number past the table from indexing it.
bool groupIsEmpty(uint32_t group)
{
    return group >= static_cast<uint32_t>(kPurchaseGroups) || purchaseTable[group][0].row == 0;
}

// The entry of the group holding the row, kNoneChosen when none does.
uint8_t entryOfRow(uint32_t group, uint16_t row)
{
    // Row 0 is the end mark of the list and can't be looked up as equipment.
    if (row == 0 || group >= static_cast<uint32_t>(kPurchaseGroups))
        return kNoneChosen;
    // Stops at the end mark or at the table's last entry, so a completely full group needs no end
    // mark.
    for (uint8_t i = 0; i < kPurchaseEntries && purchaseTable[group][i].row != 0; ++i)
        if (purchaseTable[group][i].row == row)
            return i;
    return kNoneChosen;
}

// The transport counterpart of entryOfRow. It searches only the transportCount entries offered, so
// rebuildLists must have run before.
uint8_t transportOfRow(const ListScreen& s, uint16_t row)
{
    if (row == 0)
        return kNoneChosen;
    for (uint8_t t = 0; t < s.transportCount; ++t)
        if (transportChoices[t].row == row)
            return t;
    return kNoneChosen;
}

// Leaves transportAllowed and affordable as they were; the callers bring both up to date
// afterwards.
void clearChoices(ListScreen& s)
{
    s.selected = kNoneChosen;
    s.chosenRow = 0;
    s.chosenTransport = kNoneChosen;
    s.chosenTransportRow = 0;
}

// More than a test: the price rules it calls also leave the price in purchasePrice, which is what
// gets charged. It must therefore run after every change of choice.
void recomputeAffordable(ListScreen& s)
{
    if (s.upgrade) {
        s.affordable = canAffordUpgrade(s.selected, s.chosenTransport, s.group, s.unitRow, s.unitTransportRow);
    } else {
        // The price test stands first so that it runs even when no slot is free.
        s.affordable = canAffordPurchase(s.selected, s.chosenTransport, s.group) && s.slot != kNoneChosen;
    }
}

// ---- drawing (the display hooks draw nothing in this system) ----
void showOverlay() { mapViewSeam().ShowOverlayBuffer(kOverlayBuffer); }

// Passes -1 for a cell past the end, 1 for the selected entry and 0 for the rest. With top 22 and
// shown 25, cells 0-2 stand for entries 22-24 and the other eight get -1.
void drawListCells(const ListScreen& s)
{
    for (uint8_t c = 0; c < kPageLines; ++c) {
        const uint8_t entry = static_cast<uint8_t>(s.top + c);
        drawButtonStub(entry < s.shown ? static_cast<int32_t>(entry == s.selected) : -1);
    }
}

void drawTransportArea(const ListScreen& s)
{
    drawFrameStub();   // the chosen transport row, hidden while transport is not allowed
    // The frame call comes before this test, so it is made even when no transport is allowed and
    // the cells are skipped.
    if (!s.transportAllowed)
        return;
    drawPurchaseListEntry(0, s.chosenTransport, s.group, 1, 0);
    for (uint8_t t = 0; t < kTransportChoices; ++t)
        drawButtonStub(t < s.transportCount ? static_cast<int32_t>(t == s.chosenTransport) : -1);
}

void drawChosenEquipment(const ListScreen& s)
{
    drawBoxStub();   // the chosen equipment row
    drawPurchaseListEntry(1, s.selected, s.group, 1, 0);
}

void drawPurchaseScreen(const ListScreen& s)
{
    purchaseValueStub(2);
    drawRegionItemStub(0, 0, 0);
    drawPurchaseHeader(1, s.group, s.selected, 0, 0);
    drawPurchaseSideButton(s.affordable ? 1 : 0, kBuy, 0);
    drawPurchaseCloseButton(kLeavePurchase, 0);
    for (int i = 0; i < kNationTabs; ++i) {
        if (s.tabs[i] == 0)
            continue;
        // The open nation's tab uses another picture: nation 8 gives 31 when open and 7 otherwise.
        const int32_t picture = s.tabs[i] == s.nation ? s.tabs[i] + 23 : s.tabs[i] - 1;
        drawRegionItemStub(picture, kPurchaseRegions[kFirstTab + i].left - 19, 35);
    }
    for (uint32_t b = 0; b < static_cast<uint32_t>(kGroupButtons); ++b) {
        // Buttons 0-6 are groups 0-6, and buttons 7-9 are groups 8-10, which steps over the
        // transport group 7. chooseGroup makes the same conversion and has to agree.
        const uint32_t g = b < 7 ? b : b + 1;
        drawPurchaseGroupButton(g, g == s.group ? 1 : 0, kFirstGroupButton + b, 0);
    }
    drawChosenEquipment(s);
    drawListCells(s);
    drawTransportArea(s);
    showOverlay();
}

void drawUpgradeScreen(const ListScreen& s)
{
    purchaseValueStub(2);
    drawRegionItemStub(side() + 2, 0, 0);
    drawRegionItemStub(4, 10, 100);
    drawPurchaseHeader(1, s.group, s.selected, 1, 0);
    // The two values are the credit for the old equipment and the prestige of the side to move.
    unitScreenValueStub(pendingCredit);
    unitScreenValueStub(sidePrestige[side()]);
    drawChosenEquipment(s);
    drawListCells(s);
    drawTransportArea(s);
    showOverlay();
}

// ---- choices both screens share; each answers whether the choice was handled ----
bool chooseListCell(ListScreen& s, uint8_t cellIndex)
{
    // Turns the cell into an entry: with top 11, cell 3 is entry 14. A cell past the end or the
    // entry already selected is refused and changes nothing.
    const uint32_t entry = uint32_t(s.top) + cellIndex;
    if (entry >= s.shown || entry == s.selected)
        return false;
    drawButtonStub(0);   // the old selection, plain
    s.selected = static_cast<uint8_t>(entry);
    s.chosenRow = purchaseTable[s.group][entry].row;
    drawButtonStub(1);
    legacyMenuSound();
    drawChosenEquipment(s);
    const bool allowed = canBeTransported(s.selected, s.group);
    // A chosen transport is kept when the new equipment may be transported just like the old one.
    // It is dropped only when the permission changes.
    if (allowed != s.transportAllowed) {
        s.transportAllowed = allowed;
        s.chosenTransport = kNoneChosen;
        s.chosenTransportRow = 0;
        drawTransportArea(s);
    }
    recomputeAffordable(s);
    return true;
}

bool chooseTransportCell(ListScreen& s, uint8_t t)
{
    // transportCount guards the index into transportChoices, as the screen has cells for
    // kTransportChoices whether or not that many are offered.
    if (!s.transportAllowed || t >= s.transportCount || t == s.chosenTransport)
        return false;
    drawButtonStub(0);
    s.chosenTransport = t;
    s.chosenTransportRow = transportChoices[t].row;
    drawButtonStub(1);
    legacyMenuSound();
    drawTransportArea(s);
    recomputeAffordable(s);
    return true;
}

// A group that fits on one page has nothing to turn to, and an upgraded unit whose class has no
// purchase group has no list to page.
bool pagingRefused(const ListScreen& s)
{
    return s.count <= kPageLines || (s.upgrade && s.group == kNoPurchaseGroup);
}

bool nextPage(ListScreen& s)
{
    if (pagingRefused(s))
        return false;
    pressFeedback();
    // Added in 32 bits so that the sum can't wrap before it is compared. With 25 entries top goes
    // 0, 11, 22, and then 33 is past the end and wraps to 0.
    uint32_t top = uint32_t(s.top) + kPageLines;
    s.top = static_cast<uint8_t>(top >= s.count ? 0 : top);
    s.shown = clampListScroll(s.top, s.count);
    drawListCells(s);
    return true;
}

bool previousPage(ListScreen& s)
{
    if (pagingRefused(s))
        return false;
    pressFeedback();
    // Going back from the first page lands on the last: 25 entries give 24 / 11 * 11 = 22. The - 1
    // keeps 22 entries from giving an empty third page; they give 11.
    if (s.top == 0)
        s.top = static_cast<uint8_t>((s.count - 1) / kPageLines * kPageLines);
    else if (s.top < kPageLines)
        s.top = 0;
    else
        s.top = static_cast<uint8_t>(s.top - kPageLines);
    // shown must follow every change of top, since drawing and clicking both test against it.
    s.shown = clampListScroll(s.top, s.count);
    drawListCells(s);
    return true;
}

bool clearEquipment(ListScreen& s)
{
    if (s.selected == kNoneChosen)
        return false;
    // Drops the transport as well, because it was chosen for the equipment that is going away.
    clearChoices(s);
    drawChosenEquipment(s);
    if (s.transportAllowed) {
        s.transportAllowed = false;
        drawTransportArea(s);
    }
    recomputeAffordable(s);
    return true;
}

// Keeps the equipment and transportAllowed, so another transport can be picked straight away.
bool clearTransport(ListScreen& s)
{
    if (!s.transportAllowed || s.chosenTransport == kNoneChosen)
        return false;
    s.chosenTransport = kNoneChosen;
    s.chosenTransportRow = 0;
    drawTransportArea(s);
    recomputeAffordable(s);
    return true;
}

// Fuel of a unit on the equipment row, taking the transport's when the row uses none.
uint8_t startingFuel(uint16_t row, uint16_t transportRow)
{
    // Own fuel 50 gives 50 whatever the transport holds; own fuel 0 with a transport of 40 gives
    // 40; own fuel 0 without a transport gives 0.
    const uint8_t own = equipmentRow(row).maxFuel;
    return own == 0 && transportRow != 0 ? equipmentRow(transportRow).maxFuel : own;
}

// Stops at 0 where an unsigned subtraction would wrap: 30 less 50 gives 0, not 65516.
uint16_t lessPrestige(uint16_t prestige, uint16_t price) { return prestige > price ? uint16_t(prestige - price) : 0; }

// ---- purchase screen ----
bool nationHoldsAKeyHex(uint8_t nation)
{
    // cityHexCount is capped at kMaxCityHexes so the loop stays inside cityHexes even if the count
    // is larger.
    const uint32_t count = std::min<uint32_t>(cityHexCount, kMaxCityHexes);
    for (uint32_t k = 0; k < count; ++k)
        if (getMapData(cityHexes[k].x, cityHexes[k].y, FLAG_LAYER) == nation)
            return true;
    return false;
}

void chooseSlot(ListScreen& s)
{
    // Packs two first free slots into one word, the first in the low byte: 5 and 12 become 5 + 12
    // * 256 = 3077. The answer depends on the nation, so a change of tab has to come through here
    // again.
    s.slot = sideOfPurchaseSlot(static_cast<uint16_t>(s.firstFree[0] | (s.firstFree[1] << 8)), s.nation);
}

void openPurchase(ListScreen& s)
{
    const uint8_t me = side();
    // An upgrade leaves its credit in this shared variable, so it is cleared before any purchase
    // price is worked out.
    pendingCredit = 0;
    updateSideEquipmentAvailability(me);
    countFreeSlots(s.freeCounts, s.firstFree);

    // The side's first nation gets its tab unconditionally; the others need to own at least one
    // key hex.
    s.tabs[0] = sideNation(me, 0);
    for (int i = 1; i < kNationTabs; ++i) {
        const uint8_t n = sideNation(me, static_cast<unsigned>(i));
        s.tabs[i] = n != 0 && nationHoldsAKeyHex(n) ? n : 0;
    }
    // A reference, so the corrections below change the stored memory itself.
    PurchaseMemory& memory = purchaseMemory[me];
    s.nation = s.tabs[0];
    if (memory.nation != 0) {
        // The remembered nation may have lost its tab since. Then the whole memory goes, and with
        // equipmentRow now 0 the block further down is skipped too.
        const uint8_t* found = std::find(s.tabs, s.tabs + kNationTabs, memory.nation);
        if (found != s.tabs + kNationTabs)
            s.nation = *found;
        else
            memory = {};
    }

    // Both calls need the final nation, and the lookups below need the lists that rebuildLists
    // makes.
    chooseSlot(s);
    rebuildLists(s, s.nation);

    s.group = 0;
    clearChoices(s);
    if (memory.equipmentRow != 0) {
        // The memory holds a row, not an entry, because lists can differ between visits. The row
        // is searched again in the lists just built.
        const uint8_t entry = groupIsEmpty(memory.group) ? kNoneChosen : entryOfRow(memory.group, memory.equipmentRow);
        if (entry == kNoneChosen) {
            memory = {};
        } else {
            s.group = memory.group;
            s.selected = entry;
            s.chosenRow = memory.equipmentRow;
            // A transport that is no longer offered is forgotten on its own, while the equipment
            // stays selected.
            s.chosenTransport = transportOfRow(s, memory.transportRow);
            if (s.chosenTransport == kNoneChosen)
                memory.transportRow = 0;
            else
                s.chosenTransportRow = memory.transportRow;
        }
    }
    countEntries(s);
    // Has to wait until selected and group are settled, and the affordability test in turn comes
    // after the choices.
    s.transportAllowed = canBeTransported(s.selected, s.group);
    recomputeAffordable(s);
    drawPurchaseScreen(s);
}

bool chooseTab(ListScreen& s, int i)
{
    if (s.tabs[i] == 0 || s.tabs[i] == s.nation)
        return false;
    s.nation = s.tabs[i];
    // Slot, choices and lists all belonged to the old nation and are replaced together. The group
    // survives if the new nation has entries in it, otherwise group 0 opens.
    chooseSlot(s);
    clearChoices(s);
    rebuildLists(s, s.nation);
    if (groupIsEmpty(s.group))
        s.group = 0;
    countEntries(s);
    s.transportAllowed = canBeTransported(s.selected, s.group);
    recomputeAffordable(s);
    drawPurchaseScreen(s);
    return true;
}

bool chooseGroup(ListScreen& s, int button)
{
    // Button 6 is group 6, button 7 is group 8. An empty group or the open one is refused without
    // touching the current choices.
    const uint32_t group = button < 7 ? uint32_t(button) : uint32_t(button) + 1;
    if (s.nation == 0 || groupIsEmpty(group) || group == s.group)
        return false;
    drawPurchaseGroupButton(s.group, 0, kFirstGroupButton, 0);
    drawPurchaseGroupButton(group, 1, kFirstGroupButton + static_cast<uint32_t>(button), 0);
    s.group = group;
    clearChoices(s);
    rebuildLists(s, s.nation);
    countEntries(s);
    s.transportAllowed = canBeTransported(s.selected, s.group);
    recomputeAffordable(s);
    drawPurchaseScreen(s);
    return true;
}

// Expects that recomputeAffordable has just answered true: that guarantees a slot other than
// kNoneChosen and an up-to-date purchasePrice.
void writeBoughtUnit(const ListScreen& s)
{
    const uint8_t me = side();
    UnitRecord& unit = *unitRecordOf(s.slot, me);
    purchasedSlot = s.slot;
    sidePrestige[me] = lessPrestige(sidePrestige[me], purchasePrice);

    unit.nation = s.nation;
    unit.equipment = s.chosenRow;
    unit.transport = s.chosenTransportRow;
    // Written at the moment of buying, so browsing without buying leaves the side's memory of its
    // last purchase alone.
    purchaseMemory[me] = {s.nation, s.group, s.chosenRow, s.chosenTransportRow};

    assignDefaultUnitName(s.slot, me);
    // The unit exists from here on but stands on no hex until it is placed.
    unit.x = kOffMap;
    unit.y = kOffMap;

    const EquipmentRecord& own = equipmentRow(unit.equipment);
    unit.ammo = own.maxAmmo;
    // Reads the transport as well, so both rows must already be in the record.
    unit.fuel = startingFuel(unit.equipment, unit.transport);

    unit.strength = 10;
    unit.visible = 1;
    unit.seen = 1;
    unit.mode = MODE_OWN;
    unit.entrenchment = 0;
    unit.entrenchProgress = 0;

    unit.experienceLevel = 0;
    // Only a game without a computer side gives starting experience. An average of 2 with a side
    // value of 3 gives 2 + 3 - 3 = 2.
    if (sideIsComputer[0] == 0 && sideIsComputer[1] == 0) {
        // Computed signed, so that 0 + 0 - 3 is clamped to 0 instead of wrapping to a large level.
        const int32_t level = int32_t(averageExperience[me]) + int32_t(sideExperience[me]) - 3;
        unit.experienceLevel = static_cast<uint8_t>(std::clamp(level, 0, 5));
    }

    unit.kills = 0;
    unit.experience = 0;
    unit.movesLeft = own.maxMove;
    // Marked as having moved and acted already, although movesLeft is full.
    unit.hasMoved = 1;
    unit.hasActed = 1;
    unit.spareFlag = 0;
}

// ---- upgrade screen ----
// The purchase group of a unit class: the class's own group, none for the classes without one (the fortification,
// whose number is the transports' group, and the naval and transport classes).
uint32_t groupOfClass(uint32_t cls)
{
    // Class 7 would pass the range test, so it needs the second test to keep a fortification from
    // opening the transport list.
    return cls < static_cast<uint32_t>(kPurchaseGroups) && cls != kTransportGroup ? cls : kNoPurchaseGroup;
}

}  // namespace

// Loops until a purchase succeeds or the screen is left; each choice goes to the method for its
// region, which updates s and redraws what changed.
bool runPurchaseScreen()
{
    ListScreen s;
    openPurchase(s);
    for (;;) {
        const uint16_t id = readRegionChoice(kPurchaseRegions, kPurchaseRegionCount, kLeavePurchase);
        // These two tests have no lower bound of their own, so they rely on tabs and group buttons
        // having the lowest numbers.
        if (id < kFirstGroupButton) {
            chooseTab(s, id - kFirstTab);
        } else if (id < kBuy) {
            chooseGroup(s, id - kFirstGroupButton);
        } else if (id >= kFirstPurchaseCell && id < kFirstPurchaseTransport) {
            chooseListCell(s, static_cast<uint8_t>(id - kFirstPurchaseCell));
        } else if (id >= kFirstPurchaseTransport && id < kPurchaseNextPage) {
            chooseTransportCell(s, static_cast<uint8_t>(id - kFirstPurchaseTransport));
        } else if (id == kPurchaseNextPage) {
            nextPage(s);
        } else if (id == kPurchasePreviousPage) {
            previousPage(s);
        } else if (id == kPurchaseClearEquipment) {
            clearEquipment(s);
        } else if (id == kPurchaseClearTransport) {
            clearTransport(s);
        } else if (id == kBuy) {
            recomputeAffordable(s);   // the price charged is the one this test works out
            if (!s.affordable)
                continue;
            pressFeedback();
            writeBoughtUnit(s);
            refreshConsole();
            return true;
        } else if (id == kLeavePurchase) {
            pressFeedback();
            // Clears the price the last affordability test left behind, so none remains after
            // leaving without buying.
            purchasePrice = 0;
            purchasedSlot = kNoneChosen;
            refreshConsole();
            return false;
        }
        // Reached after every choice, refused ones included, so the buy button matches affordable
        // again.
        drawPurchaseSideButton(s.affordable ? 1 : 0, kBuy, 0);
    }
}

// Works on a snapshot of the unit and writes to the record only when the upgrade is accepted, so
// Cancel leaves the unit as it was.
void runUpgradeScreen(uint8_t slot)
{
    const uint8_t me = side();
    UnitRecord* unit = unitRecordOf(slot, me);
    if (unit == nullptr || unit->strength == 0) {   // no unit to upgrade: as Cancel
        purchasePrice = 0;
        purchasedSlot = kNoneChosen;
        return;
    }
    ListScreen s;
    s.upgrade = true;
    s.unitRow = unit->equipment;
    s.unitTransportRow = unit->transport;
    s.group = groupOfClass(equipmentRow(s.unitRow).equipClass);

    // The old equipment and transport count towards the price at 10 times their multiple: 12 and 4
    // give 120 + 40 = 160. The sum is capped at 65535 to fit pendingCredit.
    const uint32_t credit = 10u * equipmentRow(s.unitRow).prestigeMultiple +
                            (s.unitTransportRow != 0 ? 10u * equipmentRow(s.unitTransportRow).prestigeMultiple : 0u);
    pendingCredit = static_cast<uint16_t>(std::min<uint32_t>(credit, 0xFFFF));
    updateSideEquipmentAvailability(me);

    // Lists are built for the unit's own nation, which need not be the side's first one.
    rebuildLists(s, unit->nation);
    countEntries(s);
    // The screen opens with the unit's present equipment selected if it is still on the list, and
    // with nothing selected otherwise.
    s.selected = entryOfRow(s.group, s.unitRow);
    if (s.selected != kNoneChosen) {
        s.chosenRow = s.unitRow;
        s.chosenTransport = transportOfRow(s, s.unitTransportRow);
        if (s.chosenTransport != kNoneChosen)
            s.chosenTransportRow = s.unitTransportRow;
    }
    s.transportAllowed = canBeTransported(s.selected, s.group);
    recomputeAffordable(s);
    drawUpgradeScreen(s);

    for (;;) {
        const uint16_t id = readRegionChoice(kUpgradeRegions, kUpgradeRegionCount, kCancel);
        bool handled = false;
        if (id >= kFirstUpgradeCell && id < kFirstUpgradeTransport) {
            handled = chooseListCell(s, static_cast<uint8_t>(id - kFirstUpgradeCell));
        } else if (id >= kFirstUpgradeTransport && id < kUpgradeNextPage) {
            handled = chooseTransportCell(s, static_cast<uint8_t>(id - kFirstUpgradeTransport));
        } else if (id == kUpgradeNextPage) {
            handled = nextPage(s);
        } else if (id == kUpgradePreviousPage) {
            handled = previousPage(s);
        } else if (id == kUpgradeClearEquipment) {
            handled = clearEquipment(s);
        } else if (id == kUpgradeClearTransport) {
            handled = clearTransport(s);
        } else if (id == kUpgrade) {
            recomputeAffordable(s);   // the price charged is the one this test works out
            if (!s.affordable)
                continue;
            pressFeedback();
            const uint16_t price = purchasePrice;
            sidePrestige[me] = lessPrestige(sidePrestige[me], price);
            unit->equipment = s.chosenRow;
            unit->transport = s.chosenTransportRow;
            // Ammunition and fuel are set to the new equipment's full amounts, even if the unit
            // had used some up.
            unit->ammo = equipmentRow(unit->equipment).maxAmmo;
            unit->fuel = startingFuel(unit->equipment, unit->transport);
            // A unit that was riding can't stay mounted once its transport is gone.
            if (unit->transport == 0 && unit->mode == MODE_MOUNTED)
                unit->mode = MODE_OWN;
            // A change that costs nothing leaves the unit free to move.
            if (price != 0)
                unit->hasMoved = 1;
            // With the top bit of kills set the unit keeps its name; otherwise it gets a default
            // one once the new equipment is in the record.
            if ((unit->kills & 0x8000) == 0)
                assignDefaultUnitName(slot, me);
            refreshConsole();
            return;
        } else if (id == kCancel) {
            pressFeedback();
            purchasePrice = 0;
            purchasedSlot = kNoneChosen;
            refreshConsole();
            return;
        }
        // Refused clicks leave everything as it was, so credit and highlight are redrawn only
        // after a real change.
        if (handled) {
            recomputeAffordable(s);
            unitScreenValueStub(pendingCredit);
            highlightStub();
        }
    }
}

int32_t zeroStub() { return 0; }

// With the memory zeroed, each side's next purchase screen opens on its first nation and group 0
// with nothing selected.
void resetPurchaseScreens()
{
    purchasedSlot = kNoneChosen;
    purchaseMemory[0] = {};
    purchaseMemory[1] = {};
}
