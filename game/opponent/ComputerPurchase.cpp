/*
 * Spends the prestige of the side to move on new units for its free slots. chooseBuyChoices must
 * run first: it draws one affordable equipment row per nation and list, and buyGarrisons and
 * buyForFreeSlots buy from that table. Placement goes through one shared list, which
 * collectPlacementHexes refills for a hex and takePlacementHex uses up, while placementModeMask
 * tells which move modes still find room. Each purchase deducts the price, takes the slot out of
 * freeSlots and has createComputerUnit write the unit record.
 */
#include "game/opponent/ComputerPurchase.h"

#include <algorithm>
#include <cstring>

#include "framework/base/Random.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/opponent/AttackChoice.h"
#include "game/opponent/Garrison.h"
#include "game/opponent/Targets.h"
#include "game/opponent/WatchLists.h"

// Indexed by the nation's position among the side's nations and by list number, which the buying
// code equates with the unit role. Row 0 means no choice.
BuyChoice buyChoices[kBuyNations][kBuyLists];
PlacementHex placementHexes[kPlacementRoom];
uint8_t placementHexCount;
// The modes of all hexes left in placementHexes, one bit per move mode. 0 means nothing more can
// be placed from the current list.
uint16_t placementModeMask;
// Kept between calls so that successive purchases go to different targets.
uint8_t purchaseTargetIndex;
uint16_t purchaseAverageExperience;
uint32_t computerPurchaseCount;

namespace {

// Equipment rows that are bought without a transport even on the offensive.
constexpr uint16_t kNoTransportRows[] = {275, 120};

// Consulted for list 0 alone; besides the listed rows it excludes 383 to 388, both ends included.
bool skippedInfantryRow(uint16_t row)
{
    static const uint16_t kSkipped[] = {48, 109, 110, 215, 216, 227, 276, 330, 331};
    for (uint16_t r : kSkipped)
        if (r == row)
            return true;
    return row >= 383 && row <= 388;
}

uint8_t randomByte() { return static_cast<uint8_t>(NextRandom() & 0xFF); }

// Takes the last free slot (it leaves the list); 0xFFFF when none.
uint16_t takeLastFreeSlot()
{
    if (freeSlotCount == 0)
        return kNoSlot;
    return freeSlots[--freeSlotCount];
}

// Moves the later slots down and keeps their order. A loop that removes slot i must not advance,
// since i then already holds the next slot. The index must lie below freeSlotCount.
void removeFreeSlotAt(unsigned index)
{
    for (unsigned i = index; i + 1 < freeSlotCount; ++i)
        freeSlots[i] = freeSlots[i + 1];
    --freeSlotCount;
}

bool surfaceUnitOn(uint16_t x, uint16_t y)
{
    for (unsigned side = 0; side < 2; ++side)
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            // Only units at level 0 count, so an aircraft over the hex does not stand in the way
            // of a garrison.
            const UnitRecord& u = *unitRecordOf(slot, side);
            if (u.strength != 0 && u.x == x && u.y == y && currentLevel(u) == 0)
                return true;
        }
    return false;
}

void fortRoleRoll(uint16_t slot)
{
    const unsigned side = sideToMove();
    // Scales the byte to 0-99, so a chance of 100 always succeeds and 0 never does. With a chance
    // of 30, byte 76 gives 29 and succeeds, 77 gives 30 and fails.
    const uint32_t r = static_cast<uint32_t>(randomByte()) * 100u / 256u;
    // The role belongs to the slot, not to the unit's equipment. buyForFreeSlots passes over slots
    // with the role FORT.
    if (r < fortRoleChance[scenarioFileNumber][side])
        computerUnitRole[side][slot] = FORT;
}

// A garrison unit bought onto the hex itself: ANTITANK, else INFANTRY.
void buyGarrisonOn(HexWatch& e)
{
    // The hex's flag decides the nation, so the garrison comes from whoever's flag flies there.
    const uint8_t nation = static_cast<uint8_t>(getMapData(e.column, e.row, FLAG_LAYER));
    const BuyChoice* choice = buyChoiceOf(nation, ANTITANK);
    if (choice == nullptr || choice->price > sidePrestige[sideToMove()])
        choice = buyChoiceOf(nation, INFANTRY);
    if (choice == nullptr || choice->price > sidePrestige[sideToMove()])
        return;
    // An existing mark is checked again before it is believed; a 0 is taken as it is.
    if (e.garrison != 0)
        e.garrison = checkGarrison(e.column, e.row, 0);
    // A unit still standing on the hex (one that could not leave) keeps it.
    if (e.garrison != 0 || surfaceUnitOn(e.column, e.row))
        return;
    // The entry is updated at once, so the later passes of the same purchase count this unit.
    e.garrison = 2;
    if (e.friendsNear < 255)
        ++e.friendsNear;
    sidePrestige[sideToMove()] = static_cast<uint16_t>(sidePrestige[sideToMove()] - choice->price);
    // The callers make sure that a slot is free before they get here, so this does not return
    // kNoSlot.
    createComputerUnit(takeLastFreeSlot(), choice->row, 0, nation, e.column, e.row);
}

// The nation's choice for the list that can be placed and afforded, or null.
const BuyChoice* placeableChoice(uint8_t nation, unsigned list)
{
    // Relies on placementModeMask, so collectPlacementHexes must have run for the hex in question.
    const BuyChoice* choice = buyChoiceOf(nation, list);
    if (choice == nullptr || choice->price > sidePrestige[sideToMove()])
        return nullptr;
    if ((placementModeMask & (1u << equipmentRow(choice->row).moveMode)) == 0)
        return nullptr;
    return choice;
}

}  // namespace

uint16_t computerPrice(uint16_t row) { return static_cast<uint16_t>(equipmentRow(row).prestigeMultiple * 10u); }

uint8_t nationPosition(uint8_t nation)
{
    const unsigned side = sideToMove();
    for (unsigned i = 0; i < kBuyNations; ++i) {
        const uint8_t n = sideNation(side, i);
        // The side's nations end at the first 0, which also means that nation 0 is never found.
        if (n == 0)
            break;
        if (n == nation)
            return static_cast<uint8_t>(i);
    }
    return kBuyNations;
}

// The pointer leads into buyChoices, so it describes the choice only until that table is cleared
// or drawn again.
const BuyChoice* buyChoiceOf(uint8_t nation, unsigned list)
{
    const uint8_t position = nationPosition(nation);
    if (position >= kBuyNations || list >= static_cast<unsigned>(kBuyLists))
        return nullptr;
    const BuyChoice& choice = buyChoices[position][list];
    return choice.row != 0 ? &choice : nullptr;
}

void chooseBuyChoices()
{
    // Cleared before the early return, so a side without slots or prestige is left with no choices
    // instead of old ones.
    std::memset(buyChoices, 0, sizeof buyChoices);
    const unsigned side = sideToMove();
    const uint32_t prestige = sidePrestige[side];
    if (freeSlotCount == 0 || prestige < 20)
        return;
    // An even share for each free slot: 600 prestige and 4 slots give 150. A share below 10 is
    // replaced by the whole sum, so 50 prestige with 6 slots (8 each) gives a budget of 50.
    uint32_t budget = prestige / freeSlotCount;
    if (budget < 10)
        budget = prestige;
    for (unsigned i = 0; i < kBuyNations; ++i) {
        const uint8_t nation = sideNation(side, i);
        if (nation == 0)
            break;
        const uint8_t group = nationListGroup(nation);
        // A nation without a list group is passed over, while a nation of 0 ends the loop.
        if (group == kNoNationGroup)
            continue;
        for (unsigned j = 0; j < static_cast<unsigned>(kBuyLists); ++j) {
            const uint16_t* list = nationList(group, j);
            if (list == nullptr)
                continue;
            for (; *list != kListEnd && *list != kListTableEnd; ++list) {
                const uint16_t row = *list;
                if (row >= kEquipmentRows || (j == 0 && skippedInfantryRow(row)))
                    continue;
                if (equipmentRow(row).availability != 1)
                    continue;
                const uint32_t price = computerPrice(row);
                // Lists above 7 may exceed the share and cost up to the side's whole prestige.
                if (!(price <= budget || (j > 7 && price <= prestige)))
                    continue;
                const uint32_t r = randomByte();
                // A random draw that leans towards dearer rows. Against a stored price of 100, a
                // row at 200 wins with r of 128 or more, about half the time; a row at 100 reaches
                // 99 at most and never wins. The first row that fits is always taken, since the
                // stored price is still 0.
                if (r * price / 256u >= buyChoices[i][j].price)
                    buyChoices[i][j] = {row, static_cast<uint16_t>(price)};
            }
        }
    }
}

void buyGarrisons()
{
    const unsigned side = sideToMove();
    // Victory hexes come first, so they have first claim on slots and prestige.
    for (unsigned i = 0; i < victoryHexListCount[side] && freeSlotCount != 0; ++i) {
        HexWatch& e = victoryHexList[side][i];
        if (e.garrison < 2 && e.hexKind > 1 && e.nearestHostile > 1)
            buyGarrisonOn(e);
    }
    // An offensive side buys garrisons for its victory hexes only and keeps the rest for
    // buyForFreeSlots.
    if (sideOffensive[side] != 0)
        return;
    for (unsigned i = 0; i < otherHexListCount[side] && freeSlotCount != 0; ++i) {
        HexWatch& e = otherHexList[side][i];
        // Other hexes must also have a hostile unit nearer than 14; those far behind the front get
        // no garrison.
        if (e.garrison < 2 && e.hexKind > 1 && e.nearestHostile > 1 && e.nearestHostile < 14)
            buyGarrisonOn(e);
    }
    for (unsigned i = 0; i < victoryHexListCount[side] && freeSlotCount != 0; ++i) {
        HexWatch& e = victoryHexList[side][i];
        // Support for victory hexes with fewer than three friends near. The garrisons bought above
        // have already raised friendsNear.
        if (!(e.friendsNear < 3 && e.hexKind > 1 && e.nearestHostile > 1))
            continue;
        // Collected once per hex; each unit placed in the loop below uses up one of these
        // positions.
        collectPlacementHexes(e.column, e.row, 0);
        const uint8_t nation = static_cast<uint8_t>(getMapData(e.column, e.row, FLAG_LAYER));
        while (freeSlotCount != 0) {
            const BuyChoice* choice = placeableChoice(nation, ARTILLERY);
            if (choice == nullptr)
                choice = placeableChoice(nation, AIRDEFENSE);
            if (choice == nullptr)
                break;
            uint16_t x, y;
            takePlacementHex(x, y, equipmentRow(choice->row).moveMode);
            if (x == kNoHex)
                break;
            sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] - choice->price);
            createComputerUnit(takeLastFreeSlot(), choice->row, 0, nation, x, y);
            if (e.friendsNear < 255)
                ++e.friendsNear;
            // Stops at three friends or when the same price cannot be paid again. A hex that
            // starts with 1 friend gets at most two units here.
            if (!(sidePrestige[side] >= choice->price && e.friendsNear <= 2))
                break;
        }
    }
}

void assignSlotRoles()
{
    const unsigned side = sideToMove();
    // How far the side trails the enemy in fighterDefenseCount. Signed, because a side that is
    // ahead gives a negative number, which skips the first loop.
    int32_t deficit = static_cast<int32_t>(fighterDefenseCount[1 - side]) - fighterDefenseCount[side];
    if (scenarioFileNumber == 1)
        deficit = 0;
    static const uint8_t kAirRoles[3] = {FIGHTER, FLAK, AIRDEFENSE};
    static const uint8_t kGroundRoles[4] = {ARTILLERY, INFANTRY, TANK, RECON};
    unsigned i = 0, air = 0, ground = 0;
    // With 5 against 3, the first two slots without a role become FIGHTER and FLAK. Slots that
    // have a role keep it and do not reduce the deficit.
    for (; i < freeSlotCount && deficit > 0; ++i) {
        uint8_t& role = computerUnitRole[side][freeSlots[i]];
        if (role == kNoRole) {
            role = kAirRoles[air++ % 3];
            --deficit;
        }
    }
    // Continues from where the first loop stopped, and hands out the ground roles in turn to the
    // remaining slots without one.
    for (; i < freeSlotCount; ++i) {
        uint8_t& role = computerUnitRole[side][freeSlots[i]];
        if (role == kNoRole)
            role = kGroundRoles[ground++ % 4];
    }
}

void buyForFreeSlots()
{
    const unsigned side = sideToMove();
    const unsigned enemy = 1 - side;
    // Roles have to be in place before the search for aircraft slots below. Without the flag, the
    // roles and the target rotation carry on from earlier calls.
    if (retargetFlag[side] != 0) {
        assignSlotRoles();
        purchaseTargetIndex = 0;
    }
    if (freeSlotCount == 0)
        return;

    // Aircraft onto an airfield picked by a walk that stops at each with chance 1 in 4.
    bool wantsAircraft = false;
    for (unsigned i = 0; i < freeSlotCount; ++i) {
        const uint8_t role = computerUnitRole[side][freeSlots[i]];
        wantsAircraft = wantsAircraft || (role >= FIGHTER && role <= LVLBOMBER);
    }
    if (wantsAircraft) {
        const HexWatch* airfield = nullptr;
        for (int list = 0; list < 2 && airfield == nullptr; ++list) {
            const HexWatch* entries = list == 0 ? victoryHexList[side] : otherHexList[side];
            const unsigned count = list == 0 ? victoryHexListCount[side] : otherHexListCount[side];
            for (unsigned i = 0; i < count; ++i) {
                const HexWatch& e = entries[i];
                // Wanted is a hex of kind 1 that has not been marked as lost (3) and has no enemy
                // ground units around it.
                if (e.hexKind != 1 || e.garrison >= 3 || countGroundUnitsAround(e.column, e.row, enemy) != 0)
                    continue;
                const uint8_t nation = static_cast<uint8_t>(getMapData(e.column, e.row, FLAG_LAYER));
                const BuyChoice* choice = buyChoiceOf(nation, FIGHTER);
                // The airfield must offer an affordable fighter or tactical bomber to qualify,
                // although the purchases below follow the role of each slot.
                if (choice == nullptr || choice->price > sidePrestige[side])
                    choice = buyChoiceOf(nation, TACBOMBER);
                if (choice == nullptr || choice->price > sidePrestige[side])
                    continue;
                collectPlacementHexes(e.column, e.row, 1);
                if (placementModeMask == 0)
                    continue;
                // The walk may pass every airfield, and then no aircraft are bought in this call:
                // one suitable field gives a chance of 1 in 4, two give 7 in 16. Stopping at once
                // leaves the placement list filled for the chosen field.
                if ((NextRandom() & 3) == 0) {
                    airfield = &e;
                    break;
                }
            }
        }
        if (airfield != nullptr) {
            const uint8_t nation = static_cast<uint8_t>(getMapData(airfield->column, airfield->row, FLAG_LAYER));
            // The index advances only past slots that are skipped; after a purchase
            // removeFreeSlotAt has put the next slot at i.
            for (unsigned i = 0; i < freeSlotCount && placementModeMask != 0;) {
                const uint16_t slot = freeSlots[i];
                const uint8_t role = computerUnitRole[side][slot];
                const BuyChoice* choice = role >= FIGHTER && role <= LVLBOMBER ? buyChoiceOf(nation, role) : nullptr;
                if (choice == nullptr || choice->price > sidePrestige[side]) {
                    ++i;
                    continue;
                }
                uint16_t x, y;
                takePlacementHex(x, y, AIR);
                if (x == kNoHex)
                    break;
                sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] - choice->price);
                removeFreeSlotAt(i);
                createComputerUnit(slot, choice->row, 0, nation, x, y);
                fortRoleRoll(slot);
                // Up to gameYear 41, outside scenarios 6 and 38, about half of side 1's aircraft
                // slots that did not turn to FORT get the role TANK. The aircraft just bought
                // keeps its equipment; only the slot's role changes.
                if (computerUnitRole[side][slot] != FORT && gameYear <= 41 && side == 1 && scenarioFileNumber != 6 &&
                    scenarioFileNumber != 38 && (NextRandom() & 1) != 0)
                    computerUnitRole[side][slot] = TANK;
            }
        }
    }

    // Ground units at the rotating target's hex, else at a deployment hex.
    if (freeSlotCount == 0 || sidePrestige[side] < 21)
        return;
    const unsigned targets = std::min<unsigned>(computerTargetCount, kComputerTargetRoom);
    uint16_t x = kNoHex, y = kNoHex;
    uint8_t nation = 0;
    bool useTarget = false;
    if (targets != 0) {
        // Advances before use: with three targets the index runs 1, 2, 0 after a reset, and with a
        // single target it stays at 0.
        if (++purchaseTargetIndex >= targets)
            purchaseTargetIndex = 0;
        x = computerTargets[side][purchaseTargetIndex].ownColumn;
        y = computerTargets[side][purchaseTargetIndex].ownRow;
        // The map is read only after isOnMap has accepted the coordinates. The target's hex must
        // belong to the side, be free of enemy ground units around it and not have 1 in the supply
        // layer.
        useTarget = isOnMap(x, y) && getMapData(x, y, OWNER_LAYER) == side &&
                    countGroundUnitsAround(x, y, enemy) == 0 && getMapData(x, y, SUPPLY_LAYER) != 1;
    }
    if (useTarget) {
        nation = static_cast<uint8_t>(getMapData(x, y, FLAG_LAYER));
        collectPlacementHexes(x, y, 0);
    } else {
        // findDeploymentHex also fills the placement list, so both branches leave the loop below
        // ready to place units.
        nation = findDeploymentHex(x, y);
    }
    for (unsigned i = 0; i < freeSlotCount;) {
        if (x == kNoHex)
            break;
        // When the hex is used up the search starts again for the same slot. It returns either a
        // hex with room or kNoHex, which ends the loop, so this cannot go round forever.
        if (placementModeMask == 0) {
            nation = findDeploymentHex(x, y);
            continue;
        }
        const uint16_t slot = freeSlots[i];
        const uint8_t role = computerUnitRole[side][slot];
        // Aircraft roles were served above; FORT slots and slots without a role get no ground
        // unit.
        if (role == FORT || role == kNoRole || role >= FIGHTER) {
            ++i;
            continue;
        }
        const BuyChoice* choice = buyChoiceOf(nation, role);
        if (choice == nullptr || choice->price > sidePrestige[side] ||
            (placementModeMask & (1u << equipmentRow(choice->row).moveMode)) == 0) {
            ++i;
            continue;
        }
        const EquipmentRecord& equipment = equipmentRow(choice->row);
        uint32_t cost = choice->price;
        uint16_t transport = 0;
        const BuyChoice* carrier = buyChoiceOf(nation, 11);
        // On the offensive, leg and towed units are bought together with the nation's choice from
        // list 11 as their transport.
        if (sideOffensive[side] != 0 && carrier != nullptr &&
            (equipment.moveMode == LEG || equipment.moveMode == TOWED) && choice->row != kNoTransportRows[0] &&
            choice->row != kNoTransportRows[1]) {
            cost += carrier->price;
            transport = carrier->row;
        }
        // Unit and transport are paid for together or not at all. A unit at 120 with a transport
        // at 50 needs 170; with less the slot is skipped, not filled without the transport.
        if (sidePrestige[side] < cost) {
            ++i;
            continue;
        }
        uint16_t px, py;
        takePlacementHex(px, py, equipment.moveMode);
        if (px == kNoHex) {
            ++i;
            continue;
        }
        sidePrestige[side] = static_cast<uint16_t>(sidePrestige[side] - cost);
        removeFreeSlotAt(i);
        createComputerUnit(slot, choice->row, transport, nation, px, py);
        fortRoleRoll(slot);
    }
}

void collectPlacementHexes(uint16_t x, uint16_t y, uint8_t level)
{
    // Each call replaces the previous list, so positions of two hexes are never mixed.
    placementHexCount = 0;
    placementModeMask = 0;
    // At the air level the hex itself is left out and only its neighbours are offered.
    if (level == 0)
        addPlacementHex(x, y, level);
    // The six direction codes of a hex, out of a numbering that runs from 0 to 7. neighbourHex
    // changes its arguments, so each step starts from a fresh copy of the centre.
    for (uint8_t direction : {0, 1, 3, 4, 5, 7}) {
        uint16_t nx = x, ny = y;
        if (isOnMap(x, y) && neighbourHex(direction, nx, ny))
            addPlacementHex(nx, ny, level);
    }
}

void addPlacementHex(uint16_t x, uint16_t y, uint8_t level)
{
    if (placementHexCount >= kPlacementRoom)
        return;
    // Row 0, column 0, anything beyond the map size and hexes with owner 3 take no units.
    if (x == 0 || y == 0 || x >= mapWidth || y >= mapHeight || getMapData(x, y, OWNER_LAYER) == 3)
        return;
    uint16_t modes = 0;
    if (level != 0) {
        modes = 0xFF;
    } else {
        // A road counts as terrain 0, which is open to all eight modes. On other terrain a mode is
        // allowed when its move cost on the current ground is not kNoEntry.
        const uint16_t t = getMapData(x, y, ROAD_LAYER) != 0 ? 0 : getMapData(x, y, TERRAIN_LAYER);
        if (t == 0) {
            modes = 0xFF;
        } else {
            for (unsigned m = 0; m <= TOWED; ++m)
                if (moveCost(m, t, currentGround) != kNoEntry)
                    modes = static_cast<uint16_t>(modes | (1u << m));
        }
    }
    if (modes == 0)
        return;
    for (unsigned side = 0; side < 2; ++side)
        for (unsigned slot = 0; slot < static_cast<unsigned>(kUnitSlots); ++slot) {
            const UnitRecord& u = *unitRecordOf(slot, side);
            // One unit per hex and level: a living unit of either side blocks the hex, but an
            // aircraft does not block a ground unit.
            if (u.strength != 0 && u.x == x && u.y == y && currentLevel(u) == level)
                return;
        }
    placementHexes[placementHexCount++] = {x, y, modes, static_cast<uint8_t>(getMapData(x, y, ENTRENCH_LAYER))};
    placementModeMask = static_cast<uint16_t>(placementModeMask | modes);
}

// Picks the hex with the highest entrenchment that admits the mode and removes it from the list.
// Among equals the later entry wins, so on the first pick a neighbour comes before an equally good
// centre hex.
void takePlacementHex(uint16_t& x, uint16_t& y, uint8_t mode)
{
    int best = -1;
    for (unsigned i = 0; i < placementHexCount; ++i)
        if (mode < 16 && (placementHexes[i].modes & (1u << mode)) &&
            (best < 0 || placementHexes[i].entrenchment >= placementHexes[best].entrenchment))
            best = static_cast<int>(i);
    if (best < 0) {
        x = y = kNoHex;
        // Clearing the mask tells the caller's loop that this list is finished, even if hexes for
        // other modes are still in it.
        placementModeMask = 0;
        return;
    }
    x = placementHexes[best].column;
    y = placementHexes[best].row;
    // The last entry fills the gap, so the order of the list is not kept.
    placementHexes[best] = placementHexes[--placementHexCount];
    // Rebuilt from the remaining hexes, because the one taken may have been the last that admitted
    // some mode.
    placementModeMask = 0;
    for (unsigned i = 0; i < placementHexCount; ++i)
        placementModeMask = static_cast<uint16_t>(placementModeMask | placementHexes[i].modes);
}

uint8_t findDeploymentHex(uint16_t& x, uint16_t& y)
{
    const unsigned side = sideToMove();
    for (int list = 0; list < 2; ++list) {
        const HexWatch* entries = list == 0 ? victoryHexList[side] : otherHexList[side];
        const unsigned count = list == 0 ? victoryHexListCount[side] : otherHexListCount[side];
        for (unsigned i = 0; i < count; ++i) {
            const HexWatch& e = entries[i];
            // Victory hexes are tried before the others, and ownership is checked on the map
            // because a lost hex stays in its former owner's list.
            if (e.hexKind <= 1 || e.nearestHostile <= 1 || getMapData(e.column, e.row, OWNER_LAYER) != side)
                continue;
            collectPlacementHexes(e.column, e.row, 0);
            if (placementModeMask != 0) {
                x = e.column;
                y = e.row;
                return static_cast<uint8_t>(getMapData(e.column, e.row, FLAG_LAYER));
            }
        }
    }
    // If no entry got as far as being collected, the list still holds the hexes of an earlier
    // call, so it is emptied here.
    x = y = kNoHex;
    placementHexCount = 0;
    placementModeMask = 0;
    return 0;
}

void createComputerUnit(uint16_t slot, uint16_t equipment, uint16_t transport, uint8_t nation, uint16_t x, uint16_t y)
{
    const unsigned side = sideToMove();
    UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr)
        return;
    const EquipmentRecord& own = equipmentRow(equipment);
    // Wipes what the slot's previous unit left behind; fields not set below start at 0.
    std::memset(unit, 0, sizeof *unit);
    unit->nation = nation;
    unit->equipment = equipment;
    unit->transport = transport;
    unit->carrier = 0;
    unit->x = x;
    unit->y = y;
    unit->ammo = own.maxAmmo;
    // A unit without a fuel supply of its own takes the transport's, if it has one.
    unit->fuel = own.maxFuel != 0 || transport == 0 ? own.maxFuel : equipmentRow(transport).maxFuel;
    unit->strength = 10;
    unit->visible = unit->seen = 1;
    unit->mode = MODE_OWN;
    // Signed arithmetic, as the sum can fall below zero: 2 + 3 - 3 gives level 2, while 1 + 0 - 3
    // gives -2 and is raised to 0. Levels above 5 are cut to 5.
    const int32_t level = static_cast<int32_t>(enemyExperience) + static_cast<int32_t>(purchaseAverageExperience) - 3;
    unit->experienceLevel = static_cast<uint8_t>(std::clamp(level, 0, 5));
    unit->movesLeft = own.maxMove;
    // The unit counts as having moved in the turn it is bought, although movesLeft is already
    // filled.
    unit->hasMoved = 1;
    unit->hasActed = 0;
    unit->reserveStrength = 0;   // a slot that last held a withdrawn unit is not left "in reserve"
    assignDefaultUnitName(slot, static_cast<uint8_t>(side));
    // A role handed out earlier stays, even if the equipment is of another class; only a slot
    // without one takes the class of what was bought.
    if (computerUnitRole[side][slot] == kNoRole)
        computerUnitRole[side][slot] = static_cast<uint8_t>(own.equipClass);
    ++computerPurchaseCount;
    // The new unit is shown, with a pause of 200 milliseconds, only while moves are being watched
    // and the turn is not being finished quickly.
    if (showMovesOption != 0 && !isFinishQuickly()) {
        showComputerUnit(slot);
        waitMilliseconds(200);
    }
}

void resetComputerPurchases()
{
    std::memset(buyChoices, 0, sizeof buyChoices);
    // A count of 0 is enough to empty the placement list; the old entries are not read again.
    placementHexCount = 0;
    placementModeMask = 0;
    purchaseTargetIndex = 0;
    purchaseAverageExperience = 0;
    computerPurchaseCount = 0;
}
