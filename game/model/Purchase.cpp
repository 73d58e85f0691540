/*
 * Fills a nation's purchase lists and answers what the side to move can buy, at what price and
 * into which slot. buildPurchaseLists writes purchaseTable; questions about an item and group then
 * read it through entryOf, so they answer for the nation built last. The affordability tests
 * compare with the prestige of currentSide and leave the price in purchasePrice. A recorded
 * purchase is checked without these lists, from the unit record, the equipment table and the slot
 * limits.
 */
#include "game/model/Purchase.h"

#include <algorithm>
#include <cstring>

#include "game/model/EngineFlags.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"

// A full group of kPurchaseEntries rows has no ending 0, so a scan must also stop at that count.
PurchaseEntry purchaseTable[kPurchaseGroups][kPurchaseEntries];
PurchaseEntry transportChoices[kTransportChoices];
uint16_t purchasePrice;
uint16_t pendingCredit;

namespace {

constexpr uint32_t kTransportList = 11;
constexpr uint32_t kGroupTakingTransportList = 7;
constexpr uint16_t kPrestigeCap = 60000;

// The entry of (item, group), or null for no group, no item or an index outside the table.
const PurchaseEntry* entryOf(uint32_t item, uint32_t group)
{
    if (group >= static_cast<uint32_t>(kPurchaseGroups) || item >= static_cast<uint32_t>(kPurchaseEntries))
        return nullptr;
    return &purchaseTable[group][item];
}

const PurchaseEntry* transportChoiceOf(uint32_t item)
{
    return item < static_cast<uint32_t>(kTransportChoices) ? &transportChoices[item] : nullptr;
}

// Groups 5, 6 and 8 to 10 are left out in scenario 1; they stay zeroed and so read as empty.
bool offeredInFirstScenario(uint32_t group) { return group <= 4 || group == 7; }

}  // namespace

// A multiple of 20 costs 240 while purchaseState is 2 and 200 otherwise. buildPurchaseLists stores
// the result, so listed prices do not follow a later change of purchaseState until the lists are
// rebuilt.
uint16_t purchasePriceOf(uint16_t row)
{
    return static_cast<uint16_t>(equipmentRow(row).prestigeMultiple * (purchaseState == 2 ? 12u : 10u));
}

void buildPurchaseLists(uint32_t nation)
{
    // Clearing comes before the nation is looked up, so an unknown nation does not keep the lists
    // of the one before. The zeros also end each partly filled group.
    std::memset(purchaseTable, 0, sizeof purchaseTable);
    const uint8_t set = nationListGroup(nation);
    if (set == kNoNationGroup)
        return;
    if (nationList(set, 0) == nullptr)
        buildNationEquipmentLists();
    for (uint32_t g = 0; g < static_cast<uint32_t>(kPurchaseGroups); ++g) {
        if (scenarioFileNumber == 1 && !offeredInFirstScenario(g))
            continue;
        const uint16_t* list = nationList(set, g == kGroupTakingTransportList ? kTransportList : g);
        if (list == nullptr)
            continue;
        uint32_t n = 0;
        // n counts accepted rows, not rows looked at, so unavailable equipment leaves no gap: if
        // the second of three rows is unavailable, the other two land in entries 0 and 1.
        for (; *list != kListEnd && *list != kListTableEnd && n < static_cast<uint32_t>(kPurchaseEntries); ++list) {
            if (equipmentRow(*list).availability != 1)
                continue;
            purchaseTable[g][n++] = {*list, purchasePriceOf(*list)};
        }
    }
}

bool canBeTransported(uint32_t item, uint32_t group)
{
    const PurchaseEntry* entry = entryOf(item, group);
    if (entry == nullptr)
        return false;
    const uint8_t mode = equipmentRow(entry->row).moveMode;
    return (mode == LEG || mode == TOWED) && entry->row != kNotTransportable[0] && entry->row != kNotTransportable[1];
}

// For freeSlots 0x3005 the core slot is 5 and the auxiliary slot 48. Outside a campaign side 0
// gets 5 and side 1 gets 48; with 0x30FF side 0 falls back to 48.
uint8_t sideOfPurchaseSlot(uint16_t freeSlots, uint32_t nation)
{
    const uint8_t core = static_cast<uint8_t>(freeSlots & 0xFF);
    const uint8_t auxiliary = static_cast<uint8_t>(freeSlots >> 8);
    if (nation == 0)
        return 255;
    if (currentSide == 1)
        return auxiliary;
    // In a campaign the core slots are kept for side 0's first nation. A unit of another nation
    // gets the auxiliary slot, or 255, even while a core slot is free.
    if (campaignGame != 0 && nation != sideNation(0, 0))
        return auxiliary;
    return core != 255 ? core : auxiliary;
}

void countFreeSlots(uint8_t counts[3], uint8_t firsts[3])
{
    for (int i = 0; i < 3; ++i) {
        counts[i] = 0;
        firsts[i] = 255;
    }
    auto isFree = [](uint32_t slot, uint32_t side) {
        // A unit with no strength but some reserve strength still holds its slot.
        const UnitRecord* unit = unitRecordOf(slot, side);
        return unit != nullptr && unit->strength == 0 && unit->reserveStrength == 0;
    };
    if (currentSide == 1) {
        const uint32_t limit = std::min<uint32_t>(enemySlotLimit, kUnitSlots);
        for (uint32_t slot = 0; slot < limit; ++slot) {
            if (!isFree(slot, 1))
                continue;
            // Side 1's slots are counted as core and total, but the first one goes into firsts[1],
            // since sideOfPurchaseSlot takes the auxiliary byte for side 1.
            ++counts[0];
            ++counts[2];
            if (firsts[1] == 255)
                firsts[1] = static_cast<uint8_t>(slot);
        }
        return;
    }
    const uint32_t coreLimit = std::min<uint32_t>(coreSlotLimit, kCoreSlots);
    for (uint32_t slot = 0; slot < coreLimit; ++slot) {
        if (!isFree(slot, 0))
            continue;
        ++counts[0];
        ++counts[2];
        if (firsts[0] == 255)
            firsts[0] = static_cast<uint8_t>(slot);
    }
    const uint32_t auxLimit = std::min<uint32_t>(auxSlotLimit, kAuxiliarySlots);
    for (uint32_t slot = kCoreSlots; slot < kCoreSlots + auxLimit; ++slot) {
        if (!isFree(slot, 0))
            continue;
        ++counts[1];
        ++counts[2];
        if (firsts[1] == 255)
            firsts[1] = static_cast<uint8_t>(slot);
    }
}

bool canAffordUpgrade(uint32_t item, uint32_t transportItem, uint32_t group, uint16_t currentRow,
                      uint16_t currentTransportRow)
{
    purchasePrice = 0;
    const PurchaseEntry* entry = entryOf(item, group);
    if (entry == nullptr)
        return false;
    // Keeping the present equipment or transport costs nothing; a change costs the full new price,
    // with nothing taken off for the old one.
    uint32_t price = entry->row != currentRow ? entry->price : 0;
    const PurchaseEntry* transport = transportChoiceOf(transportItem);
    if (transport != nullptr && transport->row != currentTransportRow)
        price += transport->price;
    // The stored price is capped to fit 16 bits, but the comparison uses the wide sum: 70000 is
    // stored as 65535 and still refused to a side holding 65535.
    purchasePrice = static_cast<uint16_t>(std::min<uint32_t>(price, 0xFFFF));
    return sidePrestige[currentSide & 1] >= price;
}

bool canAffordPurchase(uint32_t item, uint32_t transportItem, uint32_t group)
{
    purchasePrice = 0;
    const PurchaseEntry* entry = entryOf(item, group);
    if (entry == nullptr)
        return false;
    uint32_t price = entry->price;
    if (const PurchaseEntry* transport = transportChoiceOf(transportItem))
        price += transport->price;
    purchasePrice = static_cast<uint16_t>(std::min<uint32_t>(price, 0xFFFF));
    return sidePrestige[currentSide & 1] >= price;
}

uint32_t recordedPurchasePrice(const UnitRecord& unit)
{
    // The factor does not depend on purchaseState, so a record is priced alike whether or not the
    // purchase window exists when it is checked.
    uint32_t price = uint32_t(equipmentRow(unit.equipment).prestigeMultiple) * 12u;
    if (unit.transport != 0)
        price += uint32_t(equipmentRow(unit.transport).prestigeMultiple) * 12u;
    return price;
}

namespace {

constexpr uint8_t kBoughtStrength = 10;
constexpr uint8_t kTopExperience = 99;

bool isBuyableClass(uint32_t cls) { return cls <= AIRDEFENSE || (cls >= FIGHTER && cls <= LVLBOMBER); }

bool isSlotOfSide(uint8_t side, uint16_t slot)
{
    if (side == 1)
        return slot < std::min<uint32_t>(enemySlotLimit, kUnitSlots);
    if (slot < kCoreSlots)
        return slot < std::min<uint32_t>(coreSlotLimit, kCoreSlots);
    // slot is at least kCoreSlots here, so the subtraction cannot wrap.
    return slot - uint32_t(kCoreSlots) < std::min<uint32_t>(auxSlotLimit, kAuxiliarySlots);
}

bool isNationOfSide(uint8_t side, uint8_t nation)
{
    // Refused before the search because a side's list may hold 0, which would otherwise match.
    if (nation == 0)
        return false;
    for (unsigned i = 0; i < 5; ++i)
        if (sideNation(side, i) == nation)
            return true;
    return false;
}

}  // namespace

bool isSoundPurchaseRecord(uint8_t side, uint16_t slot, const UnitRecord& unit)
{
    if (side > 1 || side != (currentSide & 1) || slot >= kUnitSlots || !isSlotOfSide(side, slot))
        return false;
    const UnitRecord* present = unitRecordOf(slot, side);
    if (present == nullptr || present->strength != 0 || present->reserveStrength != 0)
        return false;
    // The row must be known to be in use before it indexes equipmentTable directly.
    if (!isEquipmentRowInUse(unit.equipment) || !isBuyableClass(equipmentTable[unit.equipment].equipClass))
        return false;
    const EquipmentRecord& own = equipmentTable[unit.equipment];
    if (unit.transport != 0) {
        const bool walks = (own.moveMode == LEG || own.moveMode == TOWED) && unit.equipment != kNotTransportable[0] &&
                           unit.equipment != kNotTransportable[1];
        if (!walks || !isEquipmentRowInUse(unit.transport) || equipmentTable[unit.transport].equipClass != TRUCK)
            return false;
    }
    // Fuel is held against the transport's limit when there is one; ammunition and moves are held
    // against the unit's own row.
    const EquipmentRecord& moving = unit.transport != 0 ? equipmentTable[unit.transport] : own;
    if (!isNationOfSide(side, unit.nation) || !isOnMap(unit.x, unit.y) || unit.carrier != 0 || unit.mode != MODE_OWN)
        return false;
    if (unit.strength != kBoughtStrength || unit.reserveStrength != 0 || unit.experience > kTopExperience ||
        unit.experienceLevel > kTopExperienceLevel || unit.fuel > moving.maxFuel || unit.ammo > own.maxAmmo ||
        unit.movesLeft > own.maxMove || unit.name[sizeof unit.name - 1] > 1)
        return false;
    return recordedPurchasePrice(unit) <= sidePrestige[side];
}

uint8_t purchaseEntryColour(uint32_t item, uint32_t group)
{
    const PurchaseEntry* entry = entryOf(item, group);
    if (entry == nullptr)
        return 6;
    // With 100 prestige and a credit of 50, an entry at 140 gives 8; without the credit it would
    // give 7. From 60000 prestige on the credit is left out.
    uint32_t prestige = sidePrestige[currentSide & 1];
    if (prestige < kPrestigeCap)
        prestige += pendingCredit;
    return entry->price > prestige ? 7 : 8;
}

void countTransportChoices(uint8_t& first, uint8_t& count)
{
    first = 0;
    count = 0;
    while (count < kTransportChoices && transportChoices[count].row != 0)
        ++count;
}

uint8_t clampListScroll(uint8_t& first, uint8_t count)
{
    // With 30 entries and first at 25, end would be 36; it becomes 30 and first moves back to 19,
    // which keeps 11 lines filled. With 8 entries the range is 0 to 8.
    uint32_t end = uint32_t(first) + kLegacyListLines;
    if (end > count) {
        end = count;
        first = static_cast<uint8_t>(end > kLegacyListLines ? end - kLegacyListLines : 0);
    }
    return static_cast<uint8_t>(end);
}

uint8_t countPurchaseEntries(uint8_t& first, uint8_t& end, uint32_t group)
{
    uint8_t count = 0;
    // An unknown group counts as empty and gives the range 0 to 0.
    if (group < static_cast<uint32_t>(kPurchaseGroups))
        while (count < kPurchaseEntries && purchaseTable[group][count].row != 0)
            ++count;
    first = 0;
    end = clampListScroll(first, count);
    return count;
}
