// Buying and placing: the Buy button, the prepared unit, its placement on a marked hex and the end of placement.
#include "game/windows/Purchasing.h"

#include <algorithm>
#include <new>

#include "framework/base/zException.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/Placement.h"
#include "game/model/Purchase.h"
#include "game/model/ScenarioFile.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/windows/NationFlagButton.h"
#include "game/windows/PurchaseWindow.h"

// Buy fills the cost, slot and unit and sets this flag only once a placement hex exists.
// EndPlacement clears the flag and leaves the other three, so their values count only while it is
// 1.
uint8_t gPurchasePlacing = 0;
UnitRecord gPurchaseUnit{};
int16_t gPurchaseCost = 0;
int16_t gPurchaseSlot = 255;

const char kNoPurchaseSlotText[] = "Sir, no appropriate unit slots are available.  You cannot purchase this unit now.";
const char kNowhereToPlaceText[] = "Sir, there is nowhere to place this kind of unit now.";

namespace {

constexpr uint8_t kBoughtStrength = 10;
constexpr uint8_t kNeutralExperience = 3;
constexpr uint16_t kSpottedByNewUnit = 0xE000;

bool IsFree(const UnitRecord* unit) { return unit != nullptr && unit->strength == 0 && unit->reserveStrength == 0; }

}  // namespace

bool IsPlacingPurchase() { return gPurchasePlacing != 0; }

uint8_t purchasedUnitLevel(uint8_t side)
{
    side &= 1;
    if (sideIsComputer[0] != 0 || sideIsComputer[1] != 0) return 0;
    // Signed arithmetic lets the sum fall below 0 before the clamp. An average of 2 with a setting
    // of 4 gives 2 + 4 - 3 = 3; an average of 0 with a setting of 1 gives -2, clamped to 0.
    const int32_t level = int32_t(averageExperience[side]) + int32_t(sideExperience[side]) - kNeutralExperience;
    return uint8_t(std::clamp<int32_t>(level, 0, kTopExperienceLevel));
}

bool payPrestige(uint8_t side, uint32_t price)
{
    uint16_t& prestige = sidePrestige[side & 1];
    // Comparing first keeps the 16-bit value from wrapping: 250 less 300 would be stored as 65486.
    if (price > prestige) return false;
    prestige = uint16_t(prestige - price);
    return true;
}

void PurchaseWindow::Buy(zPaneByteEvent*)
{
    // The button's state is not trusted: a nation, an offered row and the prestige for it, or nothing happens.
    if (!CanBuy()) return;
    const int32_t nation = mNationButtons[mNation]->GetNumber();
    // The first two entries are packed into one word, entry 0 in the low byte: 4 and 30 give 30 *
    // 256 + 4 = 7684.
    const uint16_t firstFree = uint16_t(mFirstFree[0] | (uint16_t(mFirstFree[1]) << 8));
    gPurchaseSlot = nation > 0 ? sideOfPurchaseSlot(firstFree, uint32_t(nation)) : 255;
    if (gPurchaseSlot == 255 || gPurchaseSlot >= kUnitSlots) {
        gPurchaseSlot = 255;
        showPurchaseNotice(kNoPurchaseSlotText);
        return;
    }
    deploymentMode = 0;
    PrepareUnit(gPurchaseUnit, gPurchaseCost);
    // Nothing is paid or stored yet. Either refusal returns before Close, so the window stays open
    // for another choice.
    if (countUnitPlacementHexes(gPurchaseUnit) == 0) {
        showPurchaseNotice(kNowhereToPlaceText);
        return;
    }
    gPurchasePlacing = 1;
    shellSeam().EnterDeploymentMode(true);
    // The pane receives the address of the global record, which EndPlacement later takes back with
    // a null. Without a pane the hexes are marked directly, because PlaceUnit accepts only hexes
    // that carry kReachableMark.
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(&gPurchaseUnit);
    else markUnitPlacementHexes(gPurchaseUnit);
    Close();
}

// Needs gPurchaseSlot and a valid mNation set beforehand, as Buy does. The record is cleared first
// so that nothing of an abandoned purchase survives; a missing entry becomes row 0.
void PurchaseWindow::PrepareUnit(UnitRecord& unit, int16_t& cost)
{
    const PurchaseEntry* equipment = mEquipment.ChosenEntry();
    const PurchaseEntry* transport = mTransport.ChosenEntry();
    const uint16_t slot = uint16_t(gPurchaseSlot);
    unit = UnitRecord{};
    unit.nation = uint8_t(mNationButtons[mNation]->GetNumber());
    unit.equipment = equipment != nullptr ? equipment->row : 0;
    unit.transport = transport != nullptr ? transport->row : 0;
    makeDefaultUnitName(unit, uint8_t(slot));
    // The commission stamps and battle histories belong to side 0's core units alone.
    if (sideToMove() == 0) stampCoreUnitDate(slot);
    unit.x = kOffMap;
    unit.y = kOffMap;
    unit.strength = kBoughtStrength;
    unit.visible = 1;
    unit.seen = 1;
    unit.mode = MODE_OWN;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    // A transported unit starts with its transport's fuel, not its own, while ammunition and
    // movement still come from the unit's equipment.
    unit.fuel = unit.transport != 0 ? equipmentRow(unit.transport).maxFuel : own.maxFuel;
    unit.ammo = own.maxAmmo;
    unit.experienceLevel = purchasedUnitLevel(sideToMove());
    unit.movesLeft = own.maxMove;
    unit.hasMoved = 1;
    unit.hasActed = 1;
    unit.reserveStrength = 1;
    // The cap keeps a large total from turning negative in 16 bits: 40000 would become -25536, a
    // cost PlaceUnit refuses.
    cost = int16_t(std::min<int32_t>(Total(), 0x7FFF));
}

void PurchaseWindow::PlaceUnit(const zPoint& hex)
{
    if (gPurchasePlacing == 0) return;
    const uint8_t side = sideToMove();
    UnitRecord* target = unitRecordOf(uint16_t(gPurchaseSlot), side);
    // Negative coordinates are rejected before the unsigned casts, and the flags are read only for
    // a hex on the map. A click on an unmarked hex is ignored and placement goes on.
    const bool onMarkedHex = hex.mX >= 0 && hex.mY >= 0 && isOnMap(uint32_t(hex.mX), uint32_t(hex.mY)) &&
                             (getHexFlags(uint32_t(hex.mX), uint32_t(hex.mY)) & kReachableMark) != 0;
    if (!onMarkedHex) return;
    // The slot taken meanwhile, or the prestige gone: the purchase lapses unpaid.
    if (!IsFree(target) || gPurchaseCost < 0 || !payPrestige(side, uint32_t(gPurchaseCost))) {
        EndPlacement();
        return;
    }
    gPurchaseUnit.x = uint16_t(hex.mX);
    gPurchaseUnit.y = uint16_t(hex.mY);
    // The prepared unit carried a reserve strength of 1. From here its strength alone keeps the
    // slot from passing IsFree.
    gPurchaseUnit.reserveStrength = 0;
    *target = gPurchaseUnit;
    // The record must already be in its slot with its hex set, since the spotting range is taken
    // from the stored unit and its position.
    markHexesInRange(getSpotRangeOfUnit(*target), target->x, target->y, kSpottedByNewUnit);
    updateUnitVisibility(uint8_t(side ^ 1));
    recordsSeam().PostDeploy(DEPLOY, side, uint16_t(gPurchaseSlot), *target);
    EndPlacement();
}

// Ends both a completed and an abandoned placement, so it neither pays nor touches the unit table.
void PurchaseWindow::EndPlacement()
{
    deploymentMode = 0;
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(nullptr);
    gPurchasePlacing = 0;
    shellSeam().LeaveDeploymentMode();
}

// ---- installation ----
namespace {

// The game-window factory's kind of the purchase window.
constexpr int32_t kPurchaseWindowKind = 0;

zWindow* CreatePurchaseWindow()
{
    // The nothrow form covers only a failed allocation, turned into exNilPtr below; an exception
    // from the constructor passes straight through.
    PurchaseWindow* window = new (std::nothrow) PurchaseWindow();
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

}  // namespace

void installPurchaseWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()))
{
    // A null registerCreator skips only the factory entry; the hooks are installed regardless.
    if (registerCreator != nullptr) registerCreator(kPurchaseWindowKind, &CreatePurchaseWindow);
    gEndPurchasePlacementHook = &PurchaseWindow::EndPlacement;
    gBattlefieldClickHooks.isPlacingPurchase = &IsPlacingPurchase;
    gBattlefieldClickHooks.endPurchasePlacement = &PurchaseWindow::EndPlacement;
    gBattlefieldClickHooks.placePurchasedUnit = [](int32_t column, int32_t row) {
        PurchaseWindow::PlaceUnit(zPoint(column, row));
    };
}
