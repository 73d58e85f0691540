// The full-screen unit list: the side's units in pages of 15 cells, sorted by class, from which the player picks
// the unit to give orders to; and the two statistics sheets of an equipment row.
#include "game/legacy/LegacyUnitList.h"

#include <algorithm>

#include "game/legacy/LegacyRegions.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/Placement.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"

namespace {

constexpr uint8_t kPageCells = 15;

// The values are also the indices into kUnitListRegions, so both must keep the same order. The 15
// cells come first, which lets the screen loop recognise a cell by an id below kLeaveUnitList.
enum UnitListRegion : uint16_t {
    kFirstUnitCell = 0,
    kLeaveUnitList = 15,
    kGo = 16,
    kPreviousPage = 17,
    kNextPage = 18,
    kUnitListRegionCount = 19,
};

// Lays the cells out in 5 rows of 3, each 65 x 35 pixels, 140 apart across and 80 down. Index 7 is
// row 2, column 1: left 175, top 175, right 240, bottom 210.
constexpr LegacyRegion unitCell(int index)
{
    const int r = index / 3;
    const int c = index % 3;
    return {static_cast<int16_t>(35 + 140 * c), static_cast<int16_t>(15 + 80 * r), static_cast<int16_t>(100 + 140 * c),
            static_cast<int16_t>(50 + 80 * r)};
}

constexpr LegacyRegion kUnitListRegions[kUnitListRegionCount] = {
    unitCell(0),  unitCell(1),  unitCell(2),  unitCell(3),  unitCell(4),
    unitCell(5),  unitCell(6),  unitCell(7),  unitCell(8),  unitCell(9),
    unitCell(10), unitCell(11), unitCell(12), unitCell(13), unitCell(14),
    {315, 445, 400, 460}, {315, 415, 400, 430}, {35, 415, 120, 430}, {35, 445, 120, 460},
};

// The screen's state for one run.
struct UnitList {
    uint8_t count = 0;
    // Indexed by list entry after sorting, not by unit slot.
    bool canGo[kDeploymentListRoom] = {};
    // The entry in the page's first cell. It need not be a multiple of 15, see fillList.
    uint8_t top = 0;
    // One past the last entry on the page, not the number of cells filled.
    uint8_t shown = 0;
    // An entry of the whole list, not a cell of the page. It survives a page turn, so Go can act
    // on a unit that is no longer in view.
    uint8_t selected = kNoneChosen;
};

const UnitRecord* unitOfEntry(uint8_t entry) { return unitRecordOf(deploymentList[entry], currentSide & 1); }

uint8_t shownEnd(uint8_t top, uint8_t count) { return static_cast<uint8_t>(std::min<uint32_t>(top + kPageCells, count)); }

void showSelectedUnit(const UnitList& list)
{
    if (list.selected == kNoneChosen)
        return;
    drawBoxStub();     // its equipment row
    drawFrameStub();   // its transport row
}

void drawUnitList(const UnitList& list)
{
    purchaseValueStub(1);
    drawRegionItemStub(14, 440, 40);
    drawRegionItemStub((currentSide & 1) + 12, 505, 5);
    drawRegionItemStub(11, 155, 415);
    drawRegionItemStub(7, 485, 55);
    showSelectedUnit(list);
    for (uint8_t c = 0; c < kPageCells; ++c) {
        // Cells past the end of the list get -1. With top 30 and 37 units, cells 0 to 6 get
        // entries 30 to 36 and the other eight get -1.
        const uint32_t entry = uint32_t(list.top) + c;
        purchaseTextStub(entry < list.shown ? static_cast<int32_t>(entry) : -1);
    }
    mapViewSeam().ShowOverlayBuffer(kOverlayBuffer);
}

// Collects the living units of the side to move, sorts them by class and opens on the page holding
// the first unit that has not moved. Nothing is selected yet.
void fillList(UnitList& list)
{
    const uint8_t me = currentSide & 1;
    deploymentListCount = 0;
    // The list stores a slot in one byte, so slot numbers must stay below 256.
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot)
        if (unitRecordOf(slot, me)->strength != 0)
            deploymentList[deploymentListCount++] = static_cast<uint8_t>(slot);
    sortUnitListByClass();
    list.count = deploymentListCount;
    uint8_t first = kNoneChosen;
    for (uint8_t i = 0; i < list.count; ++i) {
        // Read only after the sort, because sorting changes which unit an entry stands for.
        list.canGo[i] = unitOfEntry(i)->hasMoved == 0;
        if (list.canGo[i] && first == kNoneChosen)
            first = i;
    }
    uint32_t top = first == kNoneChosen ? 0 : first / kPageCells * kPageCells;
    // A last page that would be partly empty is pulled back to be full. With 37 units and entry 31
    // the first to move, top goes from 30 to 22 and the page shows 22 to 36. A list of 15 or fewer
    // starts at 0.
    if (top + kPageCells > list.count)
        top = list.count > kPageCells ? list.count - kPageCells : 0;
    list.top = static_cast<uint8_t>(top);
    list.shown = shownEnd(list.top, list.count);
    list.selected = kNoneChosen;
}

// Moves by 15 entries and wraps at both ends. With 37 units and top 22, next reaches 37 and wraps
// to 0, while previous gives 7 and, once more, 30, the start of the last page.
void turnPage(UnitList& list, bool next)
{
    if (next) {
        const uint32_t top = uint32_t(list.top) + kPageCells;
        list.top = static_cast<uint8_t>(top >= list.count ? 0 : top);
    } else if (list.top >= kPageCells) {
        list.top = static_cast<uint8_t>(list.top - kPageCells);
    } else {
        list.top = static_cast<uint8_t>((list.count - 1) / kPageCells * kPageCells);
    }
    list.shown = shownEnd(list.top, list.count);
}

bool go(const UnitList& list)
{
    // The test for no selection must come first, since kNoneChosen is not an entry of canGo.
    if (list.selected == kNoneChosen || !list.canGo[list.selected])
        return false;
    pressFeedback();
    // This global is how the choice leaves the screen: the caller gets only true or false.
    lastNextUnitSlot = deploymentList[list.selected];
    return true;
}

}  // namespace

// Returns true when a unit was picked, with its slot in lastNextUnitSlot, and false when the
// player leaves, with that slot unchanged.
bool runUnitListScreen()
{
    UnitList list;
    fillList(list);
    drawUnitList(list);
    for (;;) {
        const uint16_t id = readRegionChoice(kUnitListRegions, kUnitListRegionCount, kLeaveUnitList);
        if (id < kLeaveUnitList) {
            const uint32_t entry = uint32_t(list.top) + id;
            if (entry >= list.count)
                continue;
            // A second click on the selected unit works like Go. If that unit has already moved,
            // the click merely selects it again.
            if (entry == list.selected && list.canGo[entry]) {
                go(list);
                refreshConsole();
                return true;
            }
            purchaseTextStub(0);   // the previous selection's cell, plain
            list.selected = static_cast<uint8_t>(entry);
            showSelectedUnit(list);
            drawFrameStub();       // the mark around the cell: 95 x 47 from 5 pixels above and left of it
            legacyMenuSound();
        } else if (id == kGo) {
            if (go(list)) {
                refreshConsole();
                return true;
            }
        } else if (id == kPreviousPage || id == kNextPage) {
            // With a single page there is nowhere to turn to, so the buttons do nothing.
            if (list.count <= kPageCells)
                continue;
            pressFeedback();
            turnPage(list, id == kNextPage);
            drawUnitList(list);
        } else if (id == kLeaveUnitList) {
            pressFeedback();
            refreshConsole();
            return false;
        }
    }
}

// ---- statistics sheets ----
namespace {

constexpr int32_t kSheetTextStyle = 67;
constexpr int32_t kLabelMode = 2;
constexpr int32_t kValueMode = 0;

// Movement names of the sheets, by movement mode.
constexpr char kSheetMoveNames[kMoveModeCount][20] = {"Tracked", "Halftracked", "Wheeled", "Leg",
                                                      "Towed",   "Air",         "Naval",   "All Terrain"};

const char* sheetMoveName(uint8_t mode) { return mode < kMoveModeCount ? kSheetMoveNames[mode] : ""; }
const char* sheetClassName(uint32_t cls) { return unitClassName(cls); }
const char* sheetTargetName(uint32_t type) { return type < kTargetTypeCount ? targetTypeNames[type] : ""; }

// One box of a sheet: a view on the overlay for its rectangle while the lines are written into it.
class SheetBox {
public:
    SheetBox(int16_t left, int16_t top, int16_t right, int16_t bottom)
        : mView(mapViewSeam().AttachOverlayView(left, top, right, bottom, kOverlayBuffer))
    {
    }
    ~SheetBox() { mapViewSeam().DetachOverlayView(mView); }
    SheetBox(const SheetBox&) = delete;
    SheetBox& operator=(const SheetBox&) = delete;

    int32_t View() const { return mView; }

private:
    uint8_t mView;
};

void label(const SheetBox& box, int32_t offset, const char* text)
{
    showEngineMessage(box.View(), kSheetTextStyle, offset, kLabelMode, "%s", text);
}

// The offset places the line within the box. Brackets change only how the number is printed.
void value(const SheetBox& box, int32_t offset, int32_t number, bool bracketed = false)
{
    if (bracketed)
        showEngineMessage(box.View(), kSheetTextStyle, offset, kValueMode, "[%d]", number);
    else
        showEngineMessage(box.View(), kSheetTextStyle, offset, kValueMode, "%d", number);
}

void fuelValue(const SheetBox& box, int32_t offset, uint8_t maxFuel)
{
    if (maxFuel == 0)
        showEngineMessage(box.View(), kSheetTextStyle, offset, kValueMode, "%s", "N/A");
    else
        value(box, offset, maxFuel);
}

void movementLabel(const SheetBox& box, int32_t offset, uint8_t mode)
{
    showEngineMessage(box.View(), kSheetTextStyle, offset, kLabelMode, "%s Movement", sheetMoveName(mode));
}

void drawTargetLabel(const SheetBox& box, int32_t offset, uint32_t type)
{
    showEngineMessage(box.View(), kSheetTextStyle, offset, kLabelMode, "%s Target", sheetTargetName(type));
}

// The words end in a space because the title joins them directly to the class name. For level
// bombers a bombing value of 20 is still light, 30 still medium and 31 heavy.
const char* sizeWord(const EquipmentRecord& e)
{
    if (e.equipClass == LVLBOMBER) {
        if (e.bombingValue <= 20)
            return "Light ";
        return e.bombingValue <= 30 ? "Medium " : "Heavy ";
    }
    if ((e.equipClass == ANTITANK || e.equipClass == ARTILLERY) && e.transportable == 2)
        return "Light ";
    return "";
}

// Brackets a non-zero air attack except for fighters, flak, air defense and tactical bombers with
// no bombing value. A tactical bomber with air attack 5 shows [5] if its bombing value is 3, but 5
// if it is 0.
bool airAttackBracketed(const EquipmentRecord& e)
{
    if (e.airAttack == 0)
        return false;
    if (e.equipClass == FIGHTER || e.equipClass == FLAK || e.equipClass == AIRDEFENSE)
        return false;
    return !(e.equipClass == TACBOMBER && e.bombingValue == 0);
}

// Keeps the table lookups in range. For row 0 or a row past the table both sheets return before
// drawing.
bool isSheetRow(uint16_t row) { return row != 0 && row < static_cast<uint16_t>(kEquipmentRows); }

}  // namespace

void drawEquipmentSheet(uint16_t row)
{
    if (!isSheetRow(row))
        return;
    const EquipmentRecord& e = equipmentTable[row];
    const int32_t cost = 12 * int32_t(e.prestigeMultiple);
    {
        SheetBox title(380, 60, 550, 245);
        // Prints at most 20 characters of the name.
        showEngineMessage(title.View(), kSheetTextStyle, 0, kValueMode, "%.20s", e.name);
        showEngineMessage(title.View(), kSheetTextStyle, 9, kValueMode, "%s%s", sizeWord(e), sheetClassName(e.equipClass));
    }
    const bool airDefense = e.equipClass == AIRDEFENSE;
    {
        // This box and the values box both start at 71, and each value uses its label's offset.
        // Move a line in both boxes or the number slips away from its label.
        SheetBox labels(380, 71, 519, 245);
        label(labels, 7, "Cost");
        label(labels, 16, "Max Ammo");
        label(labels, 25, "Max Fuel");
        movementLabel(labels, 38, e.moveMode);
        label(labels, 48, "Spotting");
        label(labels, 61, "Range");
        label(labels, 71, "Initiative");
        label(labels, 81, "Soft Attack");
        label(labels, 91, "Hard Attack");
        label(labels, 101, "Air Attack");
        label(labels, 111, "Naval Attack");
        label(labels, 124, "Ground Defense");
        label(labels, 134, "Air Defense");
        // Only the wording depends on the target type; the number beside it is closeDefense either
        // way.
        label(labels, 144, e.targetType == NAVAL_TARGET ? "ASW Defense" : "Close Defense");
        drawTargetLabel(labels, 157, e.targetType);
    }
    {
        SheetBox values(526, 71, 551, 245);
        value(values, 7, cost);
        value(values, 16, e.maxAmmo);
        fuelValue(values, 25, e.maxFuel);
        value(values, 38, e.maxMove);
        value(values, 48, e.spotRange);
        value(values, 61, e.range);
        value(values, 71, e.initiative);
        // Soft and hard attack are bracketed for the air defense class alone.
        value(values, 81, e.softAttack, airDefense);
        value(values, 91, e.hardAttack, airDefense);
        value(values, 101, e.airAttack, airAttackBracketed(e));
        value(values, 111, e.navalAttack);
        value(values, 124, e.groundDefense);
        value(values, 134, e.airDefense);
        value(values, 144, e.closeDefense);
    }
}

// The shorter sheet for a transport row, with no ammo, range or naval attack. Labels and values
// again share their top edge, 290, and their offsets.
void drawTransportSheet(uint16_t row)
{
    if (!isSheetRow(row))
        return;
    const EquipmentRecord& e = equipmentTable[row];
    {
        SheetBox title(380, 269, 550, 419);
        showEngineMessage(title.View(), kSheetTextStyle, 0, kValueMode, "%.20s", e.name);
        showEngineMessage(title.View(), kSheetTextStyle, 11, kValueMode, "%s", sheetClassName(e.equipClass));
    }
    {
        SheetBox labels(380, 290, 519, 419);
        label(labels, 0, "Cost");
        label(labels, 12, "Max Fuel");
        movementLabel(labels, 24, e.moveMode);
        label(labels, 34, "Spotting");
        label(labels, 47, "Initiative");
        label(labels, 57, "Soft Attack");
        label(labels, 67, "Hard Attack");
        label(labels, 77, "Air Attack");
        label(labels, 89, "Ground Defense");
        label(labels, 99, "Air Defense");
        label(labels, 109, "Close Defense");
        drawTargetLabel(labels, 122, e.targetType);
    }
    {
        SheetBox values(526, 290, 551, 419);
        value(values, 0, 12 * int32_t(e.prestigeMultiple));
        fuelValue(values, 12, e.maxFuel);
        value(values, 24, e.maxMove);
        value(values, 34, e.spotRange);
        value(values, 47, e.initiative);
        value(values, 57, e.softAttack);
        value(values, 67, e.hardAttack);
        // Unlike the equipment sheet, any non-zero air attack is bracketed here, whatever the
        // class.
        value(values, 77, e.airAttack, e.airAttack != 0);
        value(values, 89, e.groundDefense);
        value(values, 99, e.airDefense);
        value(values, 109, e.closeDefense);
    }
}
