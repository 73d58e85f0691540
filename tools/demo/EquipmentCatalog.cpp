/*
 * Expands the short catalogue rows into full equipment records and derives the nations' purchase
 * lists from them. A row brings its own values, and its kind supplies the rest. A record's number
 * is its position in the catalogue, so the order in which rows are added matters, and Pin checks
 * the places that must not move. The builder keeps the first error and goes on adding, which means
 * a caller has to look at the error text before using the rows.
 */
#include "tools/demo/EquipmentCatalog.h"

#include "game/model/GameEnums.h"

#include <cstdio>
#include <cstring>

namespace {

// The table in defaultsOf fills these fields by position, so a field moved or inserted here shifts
// the values of every kind.
struct KindDefaults {
    uint32_t equipClass;
    uint32_t targetType;
    uint8_t moveMedium, moveMode, range, spotRange, maxFuel, maxAmmo, transportable;
    uint16_t animShape;
};

// Kinds may share an animation shape, as CapitalShip and Carrier do with 15; the combat pictures
// then show whichever row comes first in the catalogue. A kind without a case gets all zeros.
KindDefaults defaultsOf(Kind kind)
{
    switch (kind) {
    case Kind::Infantry:       return {INFANTRY, SOFT_TARGET, 0, LEG, 0, 2, 0, 6, 2, 1};
    case Kind::Paratroops:     return {INFANTRY, SOFT_TARGET, 0, LEG, 0, 2, 0, 6, 3, 1};
    case Kind::Cavalry:        return {INFANTRY, SOFT_TARGET, 0, LEG, 0, 3, 0, 5, 1, 1};
    case Kind::MotorInfantry:  return {INFANTRY, SOFT_TARGET, 0, HALFTRACKED, 0, 2, 45, 6, 1, 1};
    case Kind::Tank:           return {TANK, HARD_TARGET, 0, TRACKED, 0, 1, 50, 8, 1, 2};
    case Kind::ReconWheeled:   return {RECON, HARD_TARGET, 0, WHEELED, 0, 3, 55, 6, 1, 3};
    case Kind::ReconTracked:   return {RECON, HARD_TARGET, 0, TRACKED, 0, 3, 50, 6, 1, 3};
    case Kind::AntiTankTowed:  return {ANTITANK, SOFT_TARGET, 0, TOWED, 0, 1, 0, 6, 2, 4};
    case Kind::AntiTankSP:     return {ANTITANK, HARD_TARGET, 0, TRACKED, 0, 1, 45, 7, 1, 4};
    case Kind::ArtilleryTowed: return {ARTILLERY, SOFT_TARGET, 0, TOWED, 2, 1, 0, 6, 1, 5};
    case Kind::ArtilleryHeavy: return {ARTILLERY, SOFT_TARGET, 0, TOWED, 3, 1, 0, 5, 1, 5};
    case Kind::ArtillerySP:    return {ARTILLERY, HARD_TARGET, 0, TRACKED, 2, 1, 45, 6, 1, 5};
    case Kind::Rocket:         return {ARTILLERY, SOFT_TARGET, 0, TOWED, 2, 1, 0, 4, 1, 6};
    case Kind::FlakTowed:      return {FLAK, SOFT_TARGET, 0, TOWED, 0, 2, 0, 8, 2, 7};
    case Kind::FlakSP:         return {FLAK, HARD_TARGET, 0, HALFTRACKED, 0, 2, 45, 8, 1, 7};
    case Kind::AirDefense:     return {AIRDEFENSE, SOFT_TARGET, 0, TOWED, 2, 2, 0, 8, 1, 8};
    case Kind::Fort:           return {FORT, HARD_TARGET, 0, LEG, 0, 1, 0, 10, 0, 9};
    case Kind::Fighter:        return {FIGHTER, AIR_TARGET, 1, AIR, 0, 3, 60, 6, 0, 10};
    case Kind::TacBomber:      return {TACBOMBER, AIR_TARGET, 1, AIR, 0, 3, 60, 4, 0, 11};
    case Kind::LevelBomber:    return {LVLBOMBER, AIR_TARGET, 1, AIR, 0, 3, 80, 4, 0, 12};
    case Kind::Submarine:      return {UBOAT, NAVAL_TARGET, 0, NAVAL, 0, 2, 80, 8, 0, 13};
    case Kind::Destroyer:      return {DESTROYER, NAVAL_TARGET, 0, NAVAL, 0, 3, 90, 8, 0, 14};
    case Kind::CapitalShip:    return {BATTLESHIP, NAVAL_TARGET, 0, NAVAL, 3, 3, 100, 8, 0, 15};
    case Kind::Carrier:        return {CARRIER, NAVAL_TARGET, 0, NAVAL, 0, 4, 100, 0, 0, 15};
    case Kind::Truck:          return {TRUCK, SOFT_TARGET, 0, WHEELED, 0, 1, 50, 0, 0, 16};
    case Kind::HalfTrack:      return {TRUCK, SOFT_TARGET, 0, HALFTRACKED, 0, 1, 50, 0, 0, 16};
    case Kind::AirTransport:   return {AIRTRANS, AIR_TARGET, 1, AIR, 0, 2, 60, 0, 0, 17};
    case Kind::SeaTransport:   return {SEATRANS, NAVAL_TARGET, 0, NAVAL, 0, 1, 100, 0, 0, 17};
    }
    return {};
}

// Joins the row's values with the defaults of its kind. Only bomber classes get a bombing value: a
// level bomber with soft attack 6 and hard attack 4 gets (6 + 4) * 4 = 40.
EquipmentRecord expand(const CatalogRow& row, unsigned number)
{
    const KindDefaults k = defaultsOf(row.kind);
    EquipmentRecord r{};
    // snprintf cuts a name that does not fit; Add measures the row's own text afterwards and
    // reports it.
    std::snprintf(r.name, sizeof r.name, "%s", row.name);
    r.equipClass = k.equipClass;
    r.softAttack = row.softAttack;
    r.hardAttack = row.hardAttack;
    r.airAttack = row.airAttack;
    r.navalAttack = row.navalAttack;
    r.groundDefense = row.groundDefense;
    r.airDefense = row.airDefense;
    r.closeDefense = row.closeDefense;
    r.targetType = k.targetType;
    // A level bomber's bombing strength; a tactical bomber without air attack
    // is marked as one that cannot attack aircraft.
    if (k.equipClass == LVLBOMBER)
        r.bombingValue = uint16_t((row.softAttack + row.hardAttack) * 4);
    else if (k.equipClass == TACBOMBER && row.airAttack == 0)
        r.bombingValue = 1;
    r.initiative = row.initiative;
    r.range = k.range;
    r.spotRange = k.spotRange;
    r.moveMedium = k.moveMedium;
    r.moveMode = k.moveMode;
    r.maxMove = row.maxMove;
    r.maxFuel = k.maxFuel;
    r.maxAmmo = k.maxAmmo;
    r.maxStrength = 10;
    // Ships and air and sea transports are always available; the rest is
    // worked out from the date at every scenario load.
    r.availability = (k.equipClass >= UBOAT && k.equipClass <= CARRIER) || k.equipClass > TRUCK ? 1 : 0;
    r.prestigeMultiple = row.price;
    // The shape is unique to the row, unlike animShape, which comes from the kind.
    r.shape = uint16_t(number);
    r.animShape = k.animShape;
    r.month = row.month;
    r.year = row.year;
    r.decay = row.decay;
    r.transportable = k.transportable;
    return r;
}

} // namespace

// Classes up to LVLBOMBER use their own value as list number, so the order of the class enum is
// part of the lists' layout. Trucks take list 11, and -1 marks a class that is not for purchase.
int purchaseListOf(uint32_t equipClass)
{
    if (equipClass <= LVLBOMBER)
        return int(equipClass);
    if (equipClass == TRUCK)
        return 11;
    return -1;
}

// The row's number is taken before it is appended, so it equals its index. Classes without a
// purchase list keep groups at 0 and therefore appear in no nation's lists.
void CatalogBuilder::Add(Group home, const CatalogRow& row)
{
    const unsigned number = unsigned(rows.size());
    CatalogEntry e{expand(row, number), row.kind, home, 0};
    if (purchaseListOf(e.record.equipClass) >= 0)
        e.groups = uint16_t(bit(home) | row.also);
    // Only the first error is kept, but a faulty row is still appended, so the numbers of the rows
    // after it do not shift. A name as long as the field is already too long, because the closing
    // zero needs a place.
    if (error.empty()) {
        if (std::strlen(row.name) >= sizeof e.record.name)
            error = "row " + std::to_string(number) + ": name too long: " + row.name;
        else if (row.maxMove > 24)
            error = "row " + std::to_string(number) + ": movement above 24";
        else if (row.month < 1 || row.month > 12 || row.year < 30 || row.decay < row.year)
            error = "row " + std::to_string(number) + ": bad dates";
    }
    rows.push_back(e);
}

void CatalogBuilder::Add(Group home, const std::vector<CatalogRow>& block)
{
    for (const CatalogRow& row : block)
        Add(home, row);
}

// Checks that the next row to be added will get this number, so it has to be called just before
// that row. With 98 rows present, Pin(100) reports that the row falls at 98.
void CatalogBuilder::Pin(unsigned row)
{
    if (error.empty() && rows.size() != row)
        error = "row pinned at " + std::to_string(row) + " falls at " + std::to_string(rows.size());
}

std::vector<CatalogEntry> buildEquipmentCatalog(std::string& error)
{
    CatalogBuilder b;
    EquipmentRecord none{};
    std::snprintf(none.name, sizeof none.name, "%s", "none");
    // Row 0 is a placeholder, so real equipment starts at 1. It is pushed directly because Add
    // would reject its month of 0.
    b.rows.push_back({none, Kind::Infantry, G_MINOR, 0});
    // The order of these calls fixes the row numbers: a row added in one block moves all rows
    // after it.
    addGermanRows(b);
    addItalianRows(b);
    addPolishRows(b);
    addBritishRows(b);
    addAmericanRows(b);
    addSovietRows(b);
    addFrenchRows(b);
    addMinorRows(b);
    addSpecialRows(b);
    addBalkanRows(b);
    if (b.error.empty() && b.rows.size() > size_t(kEquipmentRows))
        b.error = "more than " + std::to_string(kEquipmentRows) + " rows";
    // Also clears any text the caller's string held when the build succeeds.
    error = b.error;
    return b.rows;
}

// Flattens the lists into one table: twelve lists for each group in turn, row numbers rising
// within a list, 0xFFFF after each list and 0xFFFE at the very end. An empty list still writes its
// 0xFFFF, because a list is found only by counting them: list 3 of group 2 follows the first 2 *
// 12 + 3 = 27. Row 0 is skipped, and a row open to several groups is repeated in each.
std::vector<uint16_t> nationListsOf(const std::vector<CatalogEntry>& catalog)
{
    std::vector<uint16_t> table;
    for (unsigned g = 0; g < kGroupCount; ++g) {
        for (int list = 0; list < 12; ++list) {
            for (size_t row = 1; row < catalog.size(); ++row) {
                const CatalogEntry& e = catalog[row];
                if ((e.groups & (1u << g)) && purchaseListOf(e.record.equipClass) == list)
                    table.push_back(uint16_t(row));
            }
            table.push_back(0xFFFF);
        }
    }
    table.push_back(0xFFFE);
    return table;
}
