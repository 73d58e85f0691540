// The command loop a human side runs during its turn in the full-screen front end.
#include <cstdint>

#include "framework/base/zException.h"
#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyInput.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/legacy/LegacyUnitList.h"
#include "game/legacy/LegacyUnitOrders.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/Supply.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"

namespace {

// These numbers are compared with the choice from readMapChoice; the other entries stand as plain
// numbers in Dispatch. kEndTurn is also tested while reserve units are being placed, where it ends
// the placing instead of asking for confirmation.
constexpr int32_t kEndTurn = 12;
constexpr int32_t kLeave = 25;
constexpr int32_t kOrders = 39;
constexpr int32_t kUnitView = 40;
constexpr int32_t kPlaceUnit = 7;
constexpr int32_t kPurchaseUnit = 8;

// The scenario choice. A "scenstat.bin" that cannot be read has been reported by its file already; the choice
// then counts as cancelled and the turn goes on.
uint8_t chooseScenario()
{
    try {
        return runScenarioMenu();
    } catch (const zException& failure) {
        // Any other exception passes on to the caller; MainMenu reads 255 as no scenario chosen.
        if (failure != "exFileError") throw;
        return 255;
    }
}

const char* const kSkyNames[4] = {"Fair", "Overcast", "Raining", "Snowing"};
const char* const kGroundNames[3] = {"Dry", "Muddy", "Frozen"};

// A value past the table shows its first name, so a sky of 7 reads "Fair" and the index stays in
// range.
const char* skyName(uint32_t sky) { return kSkyNames[sky < 4 ? sky : 0]; }
const char* groundName(uint32_t ground) { return kGroundNames[ground < 3 ? ground : 0]; }

// The engine's end of a slot save; nothing to do in this system.
void frontEndCheckPasses(uint8_t) {}

// The earlier platform's unit view; draws nothing here.
void showUnitView(uint8_t, uint8_t) {}

// Any nonzero option becomes 0, so the result is exactly 0 or 1 even if the option held another
// value.
void flip(uint8_t& option) { option = option != 0 ? 0 : 1; }

uint8_t levelOf(const UnitRecord& unit) { return equipmentRow(currentEquipmentRow(unit)).moveMedium; }

// Runs one human turn as a series of passes: Run repeats Step, which handles views and placement
// first and hands what remains to Dispatch. A result of -1 means go on; 0 ends the turn, 1 leaves
// the current game and 2 follows the choice of a slot to load. The placement state is split:
// placementMode is global, while the bought unit's slot and price live here.
class CommandLoop {
public:
    int32_t Run();

private:
    // One pass: the result of the loop, or -1 to go on.
    int32_t Step();
    // Returns -1 for an entry that is finished in place, else the loop's result. Both placement
    // modes also send choices 1 to 4 through here, so those four must leave the placement state
    // alone.
    int32_t Dispatch(int32_t choice);
    void OpenOrders(uint8_t slot);
    int32_t EndTurn();
    int32_t MainMenu();
    void Toggle(int32_t choice);
    void WeatherReport();
    void GoToUnit();
    void NextUnit();

    // Placement of reserve units (placementMode 1) and of a bought unit (placementMode 2).
    bool StartReservePlacement();
    int32_t ReservePlacementInput(int32_t choice);
    void ReservePlacementClick();
    void StartPurchase();
    void PurchasePlacementInput(int32_t choice);
    void RemoveBoughtUnit();
    void RefusePlacement();

    // Taken once when Run starts, so each weather report of the turn shows the same forecast.
    WeatherForecast mTomorrow{};
    // The slot counts only while placementMode is 2, and 255 stands for none; the price is kept
    // for the refund in RemoveBoughtUnit.
    uint8_t mBoughtSlot = 255;
    uint16_t mBoughtPrice = 0;
};

int32_t CommandLoop::Run()
{
    mTomorrow = forecastWeather();
    if (legacyMenuBar.page != kLegacyCommandPage && legacyMenuBar.page != kLegacyOptionsPage)
        legacyMenuBar.page = kLegacyCommandPage;
    for (;;) {
        // With no further input the player is taken to have left the game.
        if (!legacyInput().HasInput()) {
            // An open placement is closed before leaving, so that a bought unit not yet on the map
            // gives its price back.
            if (placementMode == 1) endReservePlacement();
            if (placementMode == 2) RemoveBoughtUnit();
            return 1;
        }
        const int32_t result = Step();
        if (result >= 0) return result;
        // A decided scenario ends the loop as an ended turn does, but not in look mode, where the
        // player may go on looking at the map.
        if (scenarioOutcome != 0 && lookMode == 0) return 0;
    }
}

// The order of the tests matters: each special view or placement mode gets the input before the
// ordinary meaning of a click, Escape or entry does.
int32_t CommandLoop::Step()
{
    buildMenuPage();
    if (legacyChosenSlot != 255) markUnitStub(legacyChosenSlot, 1);
    int32_t choice;
    // In a deployment turn the placing opens by itself and this pass reads no input. With no
    // reserve units left to list, the pass goes on to read a choice as usual.
    if (deploymentTurn != 0 && placementMode == 0 && StartReservePlacement()) {
        return -1;
    } else {
        choice = readMapChoice(legacyChosenSlot, 0, false);
    }

    // Whatever was entered only closes the terrain view that choice 4 opened; it is used up and
    // has no further effect.
    if (terrainView != 0) {
        terrainView = 0;
        suppressUnitDrawing = 0;
        mapViewSeam().RefreshMapView();
        return -1;
    }
    // A click, Escape or entry 1 only brings back map view 0. Entry 1 has to stop here, because
    // Dispatch would find view 0 and switch to view 1 again. In look mode other entries also
    // restore the view but are then carried out.
    if (legacyMapView == 1 && (choice < 0 || choice == 1 || lookMode != 0)) {
        switchMapView(0);
        if (choice < 0 || choice == 1) return -1;
    }
    if (placementMode == 1) return ReservePlacementInput(choice);
    if (placementMode == 2) {
        PurchasePlacementInput(choice);
        return -1;
    }

    if (choice < 0 && legacyCommandState == 1) {
        // Enter or a click on the map: the unit under the cursor.
        currentHex = HexPosition{legacyCursorColumn, legacyCursorRow};
        // unitAtCursor is given no position, so currentHex is set before the call; it fills in
        // side and slot.
        uint8_t side = 255, slot = 255;
        if (!unitAtCursor(side, slot, viewAirLevel)) return -1;
        const UnitRecord& unit = *unitRecordOf(slot, side);
        // An own unit that has not moved becomes the chosen unit and the click turns into kOrders,
        // which passes the tests for a negative choice below and reaches Dispatch. In view or look
        // mode the same click leads to the unit view instead.
        if (side == currentSide && unit.hasMoved == 0 && viewModeOption == 0 && lookMode == 0) {
            legacyChosenSlot = slot;
            legacyChosenSide = side;
            choice = kOrders;
        } else if ((unit.visible != 0 && unit.seen != 0) || hiddenUnitsOption == 0) {
            showUnitView(slot, side);
            return -1;
        } else {
            return -1;
        }
    }
    // Escape first leaves the view mode; only a further one swaps the command and options pages.
    if (choice < 0 && legacyCommandState == 2) {
        if (viewModeOption != 0)
            viewModeOption = 0;
        else
            legacyMenuBar.page = legacyMenuBar.page == kLegacyOptionsPage ? kLegacyCommandPage : kLegacyOptionsPage;
        return -1;
    }
    if (choice < 0) return -1;
    return Dispatch(choice);
}

int32_t CommandLoop::Dispatch(int32_t choice)
{
    switch (choice) {
    case 0: legacyMenuBar.page = kLegacyOptionsPage; break;
    case 13: legacyMenuBar.page = kLegacyCommandPage; break;
    case 1: switchMapView(legacyMapView == 0 ? 1 : 0); break;
    case 2: flip(viewAirLevel); break;
    case 3: flip(legacyHexsideOutline); break;
    case 4:
        terrainView = 1;
        suppressUnitDrawing = 1;
        mapViewSeam().RefreshMapView();
        break;
    case 5: flip(viewModeOption); break;
    case 6: WeatherReport(); break;
    case kPlaceUnit: StartReservePlacement(); break;
    case kPurchaseUnit: StartPurchase(); break;
    case 9: GoToUnit(); break;
    case 10: NextUnit(); break;
    case kEndTurn:
        // Look mode has no turn to protect, so it ends without the fuel warning or the
        // confirmation.
        if (lookMode != 0) return 0;
        return EndTurn();
    case 14: difficultyMenu(); break;
    case 15: case 16: case 17: case 18: case 21: case 22: case 24: Toggle(choice); break;
    case 19: case 20: break;   // music and sound effects: their captions follow the options set elsewhere
    case 23: showScore(); break;
    case kLeave: return MainMenu();
    case kOrders:
        // The chosen unit may belong to the other side, since slot numbers are shared by both
        // sides; orders are opened for an own unit only.
        if (legacyChosenSlot != 255 && legacyChosenSide == currentSide) OpenOrders(legacyChosenSlot);
        break;
    case kUnitView:
        if (legacyChosenSlot != 255) showUnitView(legacyChosenSlot, legacyChosenSide);
        break;
    default: break;
    }
    return -1;
}

void CommandLoop::OpenOrders(uint8_t slot)
{
    runUnitOrders(slot);
    // The pending order is dropped and the command page restored after the orders end, so neither
    // carries over into the next pass.
    legacyPendingUnitOrder = -1;
    legacyMenuBar.page = kLegacyCommandPage;
}

void CommandLoop::Toggle(int32_t choice)
{
    switch (choice) {
    case 15: flip(hiddenUnitsOption); break;
    case 16: flip(animationOption); break;
    case 17: {
        flip(weatherOption);
        // Weather switched on only needs the ground worked out again; the rest of this case is for
        // weather switched off.
        if (weatherOption != 0) {
            updateGroundState();
            break;
        }
        // Without weather the side sees as far as its units can: the spotting is marked again.
        const uint8_t side = currentSide & 1;
        for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
            const UnitRecord& unit = *unitRecordOf(slot, side);
            if (unit.strength == 0 || unit.x == kOffMap) continue;
            markHexesInRange(getSpotRange(slot, side), unit.x, unit.y, 0xE000);
        }
        // The other side's units are updated after the marking, so that they are judged by the
        // widened spotting.
        updateUnitVisibility(side ^ 1);
        // Zero is the first entry of both name tables, so the report then reads "Fair(Dry)".
        currentGround = 0;
        currentSky = 0;
        break;
    }
    case 18: flip(supplyOption); break;
    case 21: flip(showStrengthsOption); break;
    case 22: flip(showMovesOption); break;
    case 24: flip(speedMoveOption); break;
    default: break;
    }
}

void CommandLoop::WeatherReport()
{
    showEngineMessage(0, 0, 0, 1, "TODAY'S WEATHER");
    showEngineMessage(0, 0, 0, 0, "%s(%s)", skyName(currentSky), groundName(currentGround));
    showEngineMessage(0, 0, 0, 1, "TOMORROW'S WEATHER");
    showEngineMessage(0, 0, 0, 0, "%s(%s)", skyName(mTomorrow.sky), groundName(mTomorrow.ground));
}

void CommandLoop::GoToUnit()
{
    viewModeOption = 0;
    // The slot is tested at its full width before it is cut to 8 bits below, so an out-of-range
    // value such as 256 cannot turn into slot 0.
    if (!runUnitListScreen() || lastNextUnitSlot >= kUnitSlots) return;
    legacyChosenSlot = uint8_t(lastNextUnitSlot);
    legacyChosenSide = currentSide;
    OpenOrders(legacyChosenSlot);
}

void CommandLoop::NextUnit()
{
    viewModeOption = 0;
    selectedUnitSlot = kNoSlot;   // the search continues after the last selected slot
    // With no further unit to select, the chosen unit stays as it was and no orders open.
    if (!selectNextUnit()) return;
    legacyChosenSlot = uint8_t(lastNextUnitSlot);
    legacyChosenSide = currentSide;
    OpenOrders(legacyChosenSlot);
}

// Counts the aircraft that are short of fuel and offers the first of them for orders before asking
// to end the turn. Choosing "Order Air Unit" keeps the turn going; any other answer to the warning
// goes on to the confirmation.
int32_t CommandLoop::EndTurn()
{
    const uint8_t side = currentSide & 1;
    int32_t lowOnFuel = 0;
    uint8_t first = 255;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord& unit = *unitRecordOf(slot, side);
        // Units that are gone, off the map or already moved cannot be helped by an order now, so
        // they do not count.
        if (unit.strength == 0 || unit.x == kOffMap || unit.hasMoved != 0) continue;
        const EquipmentRecord& row = equipmentRow(currentEquipmentRow(unit));
        if (row.equipClass < FIGHTER || row.equipClass > LVLBOMBER || row.maxFuel == 0) continue;
        // Half the tank plus half a move is the limit, each half rounded down. With maxFuel 81 and
        // maxMove 11 it is 40 + 5 = 45: a unit with 45 fuel counts as low, one with 46 does not.
        if (unit.fuel > row.maxFuel / 2 + row.maxMove / 2) continue;
        // A unit standing where supplySourceAt gives 1 is left out of the warning; level bombers
        // are asked about with a different flag from the other aircraft.
        if (supplySourceAt(unit.x, unit.y, row.equipClass != LVLBOMBER) == 1) continue;
        if (lowOnFuel++ == 0) first = uint8_t(slot);
    }
    if (lowOnFuel > 0 && airFuelWarning(lowOnFuel)) {
        legacyChosenSlot = first;
        legacyChosenSide = side;
        OpenOrders(first);
        return -1;
    }
    if (!confirmMenu("END")) return -1;
    if (legacyMapView == 1) switchMapView(0);
    return 0;
}

// Cancelled menus and a finished save return -1, so the turn goes on. Starting a campaign or
// scenario and quitting all return 1; the starts set gameStartFlag first, while quitting leaves it
// untouched.
int32_t CommandLoop::MainMenu()
{
    switch (mainMenu()) {
    case 0:
        saveToSlot(false);
        if (chosenSaveSlot < 10) frontEndCheckPasses(chosenSaveSlot);
        return -1;
    case 1:
        chooseSaveSlot();
        // Slots 0 to 11 count as a choice to load; a higher number is taken as cancelled.
        return chosenSaveSlot <= 11 ? 2 : -1;
    case 2:
        if (runCampaignStartMenu() == 0) return -1;
        gameStartFlag = 1;
        campaignGame = 1;
        return 1;
    case 3: {
        const uint8_t scenario = chooseScenario();
        if (scenario == 255) return -1;
        scenarioFileNumber = scenario;
        gameStartFlag = 1;
        campaignGame = 0;
        return 1;
    }
    case 4:
        return confirmMenu("QUIT") ? 1 : -1;
    default:
        return -1;
    }
}

// Opens the list of reserve units and selects the first entry in use. Returns false, with no
// placing started, when a bought unit is still waiting or there is nothing to list.
bool CommandLoop::StartReservePlacement()
{
    if (placementMode == 2) return false;
    if (!listReserveUnits()) {
        placementMode = 0;
        return false;
    }
    placementMode = 1;
    // Empty places at the front are skipped: with two empty places before the first unit, entry 2
    // is selected.
    uint8_t entry = 0;
    while (entry < deploymentListCount && deploymentList[entry] == kEmptyListPlace) ++entry;
    selectReserveEntry(entry);
    return true;
}

int32_t CommandLoop::ReservePlacementInput(int32_t choice)
{
    const bool deployment = deploymentTurn != 0;
    // In a deployment turn this ends the turn at once; otherwise only the placing ends and the
    // player keeps the turn.
    if (choice == kEndTurn) {
        endReservePlacement();
        return deployment ? 0 : -1;
    }
    if (choice >= 1 && choice <= 4) return Dispatch(choice);
    if (choice > 4) {
        // "Place Other Unit": the list again, on the entry that was current.
        const uint8_t current = frontEndCurrentSlot;
        // The list is built anew, so the unit is found again by its slot and not by its old place
        // in the list; if it is no longer there, entry 0 is selected.
        endReservePlacement();
        if (!listReserveUnits()) return -1;
        placementMode = 1;
        uint8_t entry = 0;
        for (uint8_t e = 0; e < deploymentListCount; ++e)
            if (deploymentList[e] == current) entry = e;
        selectReserveEntry(entry);
        return -1;
    }
    if (legacyCommandState == 1) {
        ReservePlacementClick();
        return -1;
    }
    if (legacyCommandState == 2) {
        // Escape on an own core unit during the deployment takes it back into the list; else placing ends.
        if (deployment && legacyCursorColumn != 0xFFFF) {
            currentHex = HexPosition{legacyCursorColumn, legacyCursorRow};
            uint8_t side = 255, slot = 255;
            if (unitAtCursor(side, slot, viewAirLevel) && side == currentSide && slot < kCoreSlots &&
                unitRecordOf(slot, side)->x != kOffMap) {
                const uint8_t current = frontEndCurrentSlot;
                // frontEndCurrentSlot points at the unit being withdrawn only for the length of
                // the call, then goes back to the one being placed.
                frontEndCurrentSlot = slot;
                withdrawUnitToReserve(slot);
                frontEndCurrentSlot = current;
                return -1;
            }
        }
        endReservePlacement();
    }
    return -1;
}

// Puts the selected reserve unit on the clicked hex, either by exchange with an own core unit
// during deployment or on a hex that passes the placement test. After each success the next entry
// is selected, and placing ends when there is none.
void CommandLoop::ReservePlacementClick()
{
    // A cursor column of 0xFFFF is treated as no hex under the cursor.
    if (legacyCursorColumn == 0xFFFF) return;
    const bool deployment = deploymentTurn != 0;
    const uint8_t entry = deploymentListSelected;
    UnitRecord* unit = deploymentList[entry] != kEmptyListPlace ? unitRecordOf(deploymentList[entry], currentSide & 1)
                                                               : nullptr;
    if (unit == nullptr) return;
    if (deployment) {
        // An own core unit of the same level on the hex changes places with the selected one.
        currentHex = HexPosition{legacyCursorColumn, legacyCursorRow};
        uint8_t side = 255, slot = 255;
        if (unitAtCursor(side, slot, levelOf(*unit)) && side == currentSide && slot < kCoreSlots &&
            slot != deploymentList[entry] && levelOf(*unitRecordOf(slot, side)) == levelOf(*unit)) {
            UnitRecord& standing = *unitRecordOf(slot, side);
            const uint8_t strength = standing.strength;
            standing.strength = 0;   // the hex test sees the hex as it will be
            const bool allowed = canPlaceUnitAt(*unit, legacyCursorColumn, legacyCursorRow, true);
            // The strength is put back before the result is looked at, so a refusal leaves the
            // standing unit unchanged.
            standing.strength = strength;
            if (!allowed) {
                RefusePlacement();
                return;
            }
            const uint8_t current = frontEndCurrentSlot;
            frontEndCurrentSlot = slot;
            // The standing unit has to leave first, so that the hex is free when the selected one
            // is placed.
            withdrawUnitToReserve(slot);
            frontEndCurrentSlot = current;
            placeReserveUnit(entry);
            if (!nextReserveEntry()) endReservePlacement();
            return;
        }
    }
    if (!canPlaceReserveUnit(legacyCursorColumn, legacyCursorRow, entry, deployment)) {
        RefusePlacement();
        return;
    }
    placeReserveUnit(entry);
    if (!nextReserveEntry()) endReservePlacement();
}

void CommandLoop::RefusePlacement() { windowsSeam().ShowStatusLines("YOU MAY NOT PLACE HERE", 1000, "", ""); }

// Starts only when no other placement is open. The slot and price are copied from the purchase
// screen's results, because they are needed in later passes to place the unit or refund it.
void CommandLoop::StartPurchase()
{
    if (placementMode != 0) return;
    if (!runPurchaseScreen()) return;
    mBoughtSlot = purchasedSlot;
    mBoughtPrice = purchasePrice;
    if (unitRecordOf(mBoughtSlot, currentSide & 1) == nullptr) return;
    placementMode = 2;
    markSlotPlacementHexes(mBoughtSlot);
}

// Handles one input while the bought unit waits: entries 1 to 4 still work the map views, Escape
// undoes the purchase and a click tries to place the unit. A refused hex leaves the mode open for
// another try.
void CommandLoop::PurchasePlacementInput(int32_t choice)
{
    if (choice >= 1 && choice <= 4) {
        Dispatch(choice);
        return;
    }
    if (choice >= 0) return;   // other entries count as "Purchase Unit": the bought unit is still to be placed
    const uint8_t side = currentSide & 1;
    UnitRecord* unit = unitRecordOf(mBoughtSlot, side);
    if (unit == nullptr) {
        placementMode = 0;
        return;
    }
    if (legacyCommandState == 2) {
        RemoveBoughtUnit();
        return;
    }
    if (legacyCommandState != 1 || legacyCursorColumn == 0xFFFF) return;
    if (!canPlaceUnitAt(*unit, legacyCursorColumn, legacyCursorRow, false)) {
        RefusePlacement();
        return;
    }
    // Setting the position is what completes the purchase: RemoveBoughtUnit refunds only a unit
    // whose x is still kOffMap.
    unit->x = legacyCursorColumn;
    unit->y = legacyCursorRow;
    // A campaign core slot can have a history from an earlier unit; it is cleared so that the new
    // unit starts without it.
    if (mBoughtSlot < kCoreSlots && campaignGame != 0 && side == 0)
        for (uint8_t& scenario : promotionHistory[mBoughtSlot]) scenario = 0;
    // Only the placement mark is taken off; the other bits of each map word stay.
    for (uint16_t& word : gmMap) word &= uint16_t(~kReachableMark);
    placementMode = 0;
    mBoughtSlot = 255;
}

void CommandLoop::RemoveBoughtUnit()
{
    const uint8_t side = currentSide & 1;
    UnitRecord* unit = unitRecordOf(mBoughtSlot, side);
    // Only a unit that is still off the map and has strength is refunded, and its strength is set
    // to 0, so a second call cannot pay again.
    if (unit != nullptr && unit->x == kOffMap && unit->strength != 0) {
        unit->strength = 0;
        // The sum is made in 32 bits and held at the 16-bit limit: 65500 + 120 gives 65620 and is
        // stored as 65535, where a plain 16-bit sum would wrap to 84.
        const uint32_t refunded = uint32_t(sidePrestige[side]) + mBoughtPrice;
        sidePrestige[side] = uint16_t(refunded > 0xFFFF ? 0xFFFF : refunded);
    }
    for (uint16_t& word : gmMap) word &= uint16_t(~kReachableMark);
    placementMode = 0;
    mBoughtSlot = 255;
}

}  // namespace

int32_t runCommandLoop()
{
    // A new object for each call means a new forecast and no bought slot left over from an earlier
    // turn.
    CommandLoop loop;
    return loop.Run();
}
