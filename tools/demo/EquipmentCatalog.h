// The demo equipment catalogue: every row of the equipment file, authored as a
// compact table of values per row and expanded into full equipment records.
#pragma once

#include "game/model/EquipmentTable.h"

#include <cstdint>
#include <string>
#include <vector>

// What a row is, beyond its class: movement mode, target type and the
// defaults of range, spotting, fuel and ammunition come from the kind.
enum class Kind : uint8_t {
    Infantry,        // leg infantry
    Paratroops,      // leg infantry that may be dropped from air transport
    Cavalry,         // leg, cannot ride trucks
    MotorInfantry,   // half-tracked infantry
    Tank,
    ReconWheeled,
    ReconTracked,
    AntiTankTowed,
    AntiTankSP,
    ArtilleryTowed,
    ArtilleryHeavy,  // towed, longer range
    ArtillerySP,
    Rocket,          // towed launchers
    FlakTowed,
    FlakSP,
    AirDefense,
    Fort,
    Fighter,
    TacBomber,
    LevelBomber,
    Submarine,
    Destroyer,
    CapitalShip,
    Carrier,
    Truck,
    HalfTrack,
    AirTransport,
    SeaTransport,
};
// The short name the rows of the catalogue write the kinds with.
using K = Kind;

// Purchase-list groups of the built-in nation lists (see nationListGroup).
enum Group : uint8_t {
    G_MINOR = 0, G_UK = 1, G_ITALY = 2, G_POLAND = 3, G_GERMANY = 4, G_BENELUX = 5, G_FRANCE = 6,
    G_USSR = 7, G_USA = 8, G_YUGOSLAVIA = 9, G_RUMANIA = 10, G_HUNGARY = 11, G_BULGARIA = 12,
    G_GREECE = 13, G_FINLAND = 14,
    kGroupCount = 15,
};
constexpr uint16_t bit(Group g) { return uint16_t(1u << g); }

// One authored row. `also` lists further groups that may buy it.
struct CatalogRow {
    const char* name;
    Kind kind;
    uint8_t softAttack, hardAttack, airAttack, navalAttack;
    uint8_t groundDefense, airDefense, closeDefense;
    uint8_t initiative, maxMove, price;
    uint8_t month, year, decay;
    uint16_t also = 0;
};

// A row as the builder keeps it: the record and the groups that list it.
struct CatalogEntry {
    EquipmentRecord record;
    Kind kind;
    Group home;
    uint16_t groups;   // bit per group whose purchase lists hold the row
};

// Blocks of the catalogue, in row order; each appends its rows. A pin states
// the row number the next row must have.
struct CatalogBuilder {
    std::vector<CatalogEntry> rows;
    std::string error;   // first inconsistency met, empty when none
    void Add(Group home, const CatalogRow& row);
    void Add(Group home, const std::vector<CatalogRow>& block);
    void Pin(unsigned row);
};

void addGermanRows(CatalogBuilder& b);
void addItalianRows(CatalogBuilder& b);
void addPolishRows(CatalogBuilder& b);
void addBritishRows(CatalogBuilder& b);
void addAmericanRows(CatalogBuilder& b);
void addSovietRows(CatalogBuilder& b);
void addFrenchRows(CatalogBuilder& b);
void addMinorRows(CatalogBuilder& b);
void addSpecialRows(CatalogBuilder& b);
void addBalkanRows(CatalogBuilder& b);

// The whole catalogue, row 0 first. `error` is set when a pin or a value is
// inconsistent; the builder then refuses to write anything.
std::vector<CatalogEntry> buildEquipmentCatalog(std::string& error);

// Purchase list (0-11) of an equipment class, or -1 when the class is not bought
// through the lists (ships and air and sea transports).
int purchaseListOf(uint32_t equipClass);

// The built-in nation lists derived from the catalogue, in the table's own
// encoding: 15 groups x 12 lists of rows, each list ended by 0xFFFF, the table
// by 0xFFFE.
std::vector<uint16_t> nationListsOf(const std::vector<CatalogEntry>& catalog);
