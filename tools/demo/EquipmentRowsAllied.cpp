// Polish, British, American and Soviet equipment rows (columns as in
// EquipmentRowsAxis.cpp).
#include "tools/demo/EquipmentCatalog.h"

// Appends 14 rows, 159 to 172, so the builder must hold exactly 159 rows (0 to 158) when this
// runs, and addBritishRows has to come straight after it, since that function pins 173. A row's
// number is simply its place in the catalogue and no column repeats it, so putting a line in the
// middle of this table renumbers every row behind it.
void addPolishRows(CatalogBuilder& b)
{
    // Stated before the first Add, so a mismatch here means that the count went wrong in the
    // blocks added earlier, not in the Polish table below.
    b.Pin(159);
    // Values are positional, in the field order of CatalogRow. The 7TP reads as soft attack 4,
    // hard 4, air 0, naval 0, then ground defense 5, air 2, close 2, then initiative 4, movement
    // 5, price 11, and last month 1, year 37, decay 41. All the numeric columns are plain
    // integers, so two swapped values still compile. Range, spotting, fuel and ammunition have no
    // column because the kind supplies them. No row here gives the optional last column, so `also`
    // stays 0 and Poland is the one group named.
    b.Add(G_POLAND, {
        {"Piechota", K::Infantry, 5, 1, 0, 0, 3, 3, 5, 3, 3, 5, 1, 30, 41},
        {"Cavalry (Pl)", K::Cavalry, 5, 2, 0, 0, 3, 3, 4, 4, 5, 6, 1, 30, 41},
        {"7TP", K::Tank, 4, 4, 0, 0, 5, 2, 2, 4, 5, 11, 1, 37, 41},
        {"TKS Tankette", K::ReconTracked, 2, 1, 0, 0, 3, 2, 1, 3, 6, 5, 1, 33, 41},
        {"wz.34 Arm Car", K::ReconWheeled, 2, 1, 0, 0, 3, 2, 1, 3, 7, 5, 1, 34, 41},
        {"Bofors 37mm", K::AntiTankTowed, 2, 6, 0, 0, 3, 3, 2, 4, 1, 8, 1, 36, 41},
        {"75mm wz.97", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 9, 1, 30, 41},
        {"155mm wz.17", K::ArtilleryHeavy, 10, 5, 0, 0, 4, 3, 2, 3, 1, 14, 1, 30, 41},
        {"40mm Bofors", K::FlakTowed, 4, 2, 7, 0, 3, 5, 2, 5, 1, 9, 1, 36, 41},
        {"PF 621 Truck", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 6, 4, 1, 35, 41},
        {"Polish Bunker", K::Fort, 6, 6, 2, 0, 11, 8, 11, 0, 0, 14, 1, 30, 41},
        {"PZL P.11c", K::Fighter, 2, 1, 7, 0, 5, 6, 2, 6, 8, 11, 1, 34, 41},
        {"PZL.23 Karas", K::TacBomber, 6, 3, 0, 1, 4, 4, 2, 4, 7, 12, 1, 36, 41},
        {"PZL.37 Los", K::LevelBomber, 10, 4, 0, 3, 5, 5, 2, 4, 9, 18, 1, 38, 41},
    });
}

// Appends 55 rows in three pinned runs: 173 to 214, 215 to 226, and 227 alone. The pins inside the
// function split the count, so a line added to the first table is reported at 215 instead of only
// at the start of the American rows. Pins compare positions only: swapping two lines leaves every
// count intact and goes unnoticed, although both rows then carry each other's number.
void addBritishRows(CatalogBuilder& b)
{
    // The Polish block supplies the last 14 of the rows counted here: 159 + 14 = 173.
    b.Pin(173);
    b.Add(G_UK, {
        {"Br Inf 39", K::Infantry, 6, 2, 0, 0, 4, 4, 6, 4, 3, 8, 1, 35, 45},
        {"Br Inf 43", K::Infantry, 8, 3, 0, 0, 5, 5, 7, 5, 3, 10, 1, 43, 45},
        {"Motor Rifles", K::MotorInfantry, 7, 3, 0, 0, 5, 5, 6, 5, 6, 11, 1, 40, 45},
        {"Vickers Mk VI", K::Tank, 3, 2, 0, 0, 4, 2, 1, 3, 6, 8, 1, 36, 41},
        {"Matilda II", K::Tank, 6, 7, 0, 0, 14, 4, 4, 4, 3, 22, 1, 39, 43},
        {"Cruiser A13", K::Tank, 5, 5, 0, 0, 6, 3, 2, 5, 7, 15, 1, 39, 42},
        {"Crusader II", K::Tank, 5, 6, 0, 0, 7, 3, 2, 5, 7, 17, 6, 41, 43},
        {"Crusader III", K::Tank, 5, 9, 0, 0, 8, 3, 2, 6, 7, 21, 5, 42, 44},
        {"Valentine II", K::Tank, 5, 6, 0, 0, 11, 3, 3, 4, 4, 18, 6, 40, 44},
        {"Churchill IV", K::Tank, 10, 10, 0, 0, 17, 4, 4, 5, 4, 30, 3, 42, 45},
        {"Churchill VII", K::Tank, 10, 11, 0, 0, 21, 5, 5, 5, 4, 36, 6, 44, 45},
        {"Cromwell IV", K::Tank, 10, 10, 0, 0, 12, 4, 3, 7, 7, 30, 1, 44, 45},
        {"Sherman VC", K::Tank, 9, 17, 0, 0, 13, 4, 3, 7, 6, 42, 6, 44, 45},
        {"Comet", K::Tank, 11, 17, 0, 0, 15, 4, 4, 8, 7, 46, 12, 44, 45},
        {"Grant (Br)", K::Tank, 9, 9, 0, 0, 11, 4, 3, 5, 5, 24, 5, 42, 44},
        {"Sherman II", K::Tank, 10, 10, 0, 0, 12, 4, 3, 6, 6, 28, 10, 42, 45},
        {"Daimler AC", K::ReconWheeled, 4, 3, 0, 0, 5, 2, 2, 5, 8, 12, 1, 41, 45},
        {"Humber AC", K::ReconWheeled, 4, 3, 1, 0, 5, 2, 2, 5, 8, 11, 1, 40, 45},
        {"Bren Carrier", K::ReconTracked, 4, 1, 0, 0, 3, 2, 2, 4, 7, 7, 1, 36, 45},
        {"2pdr AT Gun", K::AntiTankTowed, 2, 6, 0, 0, 3, 3, 2, 4, 1, 9, 1, 38, 45, bit(G_GREECE)},
        {"6pdr AT Gun", K::AntiTankTowed, 2, 10, 0, 0, 4, 3, 2, 5, 1, 15, 5, 41, 45},
        {"17pdr AT Gun", K::AntiTankTowed, 3, 16, 0, 0, 5, 3, 2, 6, 1, 24, 1, 43, 45},
        {"Archer", K::AntiTankSP, 3, 16, 0, 0, 6, 3, 2, 6, 5, 28, 10, 44, 45},
        {"Achilles", K::AntiTankSP, 4, 16, 0, 0, 8, 3, 2, 6, 6, 30, 6, 44, 45},
        {"25pdr Gun", K::ArtilleryTowed, 9, 4, 0, 0, 4, 3, 2, 4, 1, 15, 1, 40, 45},
        {"4.5in Gun", K::ArtilleryHeavy, 11, 5, 0, 0, 4, 3, 2, 4, 1, 20, 1, 38, 45},
        {"5.5in Gun", K::ArtilleryHeavy, 13, 6, 0, 0, 5, 3, 2, 4, 1, 24, 6, 41, 45},
        {"Sexton", K::ArtillerySP, 9, 4, 0, 0, 6, 3, 2, 5, 6, 22, 9, 43, 45},
        {"Bofors 40 Br", K::FlakTowed, 4, 2, 8, 0, 3, 5, 2, 5, 1, 10, 1, 38, 45, bit(G_GREECE)},
        {"Crusader AA", K::FlakSP, 4, 2, 8, 0, 7, 6, 2, 6, 6, 18, 1, 43, 45},
        {"3.7in AA Gun", K::AirDefense, 6, 9, 14, 0, 4, 10, 2, 6, 1, 22, 1, 38, 45},
        {"Pillbox (Br)", K::Fort, 7, 7, 3, 0, 13, 9, 13, 0, 0, 16, 1, 36, 45},
        {"Hurricane I", K::Fighter, 3, 1, 9, 0, 6, 8, 2, 8, 9, 20, 1, 38, 42, bit(G_GREECE) | bit(G_YUGOSLAVIA)},
        {"Spitfire I", K::Fighter, 3, 1, 11, 0, 6, 9, 2, 10, 10, 24, 1, 39, 42},
        {"Spitfire V", K::Fighter, 3, 1, 12, 0, 6, 10, 2, 10, 10, 27, 3, 41, 45},
        {"Spitfire IX", K::Fighter, 4, 2, 15, 0, 7, 12, 2, 11, 11, 33, 7, 42, 45},
        {"Typhoon IB", K::TacBomber, 10, 10, 9, 2, 8, 9, 2, 8, 10, 34, 9, 42, 45},
        {"Blenheim IV", K::TacBomber, 8, 4, 0, 4, 5, 5, 2, 5, 8, 18, 1, 39, 43, bit(G_GREECE)},
        {"Beaufighter", K::TacBomber, 9, 7, 6, 8, 7, 7, 2, 7, 9, 26, 9, 40, 45},
        {"Wellington", K::LevelBomber, 12, 5, 0, 6, 6, 5, 2, 4, 9, 24, 1, 39, 45},
        {"Lancaster", K::LevelBomber, 18, 8, 0, 8, 8, 6, 2, 4, 10, 40, 3, 42, 45},
        {"Mosquito B", K::LevelBomber, 13, 6, 0, 5, 8, 12, 2, 8, 14, 36, 11, 41, 45},
    });
    // Sappers who bridge rivers and storm positions; raiders the computer leaves alone.
    b.Pin(215);
    // Row 215 is the engineers and 216 the commandos. Both have the kind Infantry, the same as the
    // rifle rows above, so nothing in their values expresses bridging or the computer's restraint;
    // keep them at these numbers. The ships and the air and sea transports in rows 219 to 226
    // belong to no purchase list, as purchaseListOf describes, while the two trucks before them
    // do. The carrier's own naval attack is 0, and the submarine has no attack other than its
    // naval 14.
    b.Add(G_UK, {
        {"R. Engineers", K::Infantry, 8, 4, 0, 0, 5, 5, 9, 5, 3, 12, 1, 36, 45},
        {"Commandos", K::Infantry, 9, 3, 0, 0, 5, 5, 9, 7, 3, 14, 6, 40, 45},
        {"Bedford QL", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 6, 5, 1, 40, 45, bit(G_GREECE)},
        {"Morris CS8", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 6, 4, 1, 36, 45},
        {"T-class Sub", K::Submarine, 0, 0, 0, 14, 9, 6, 1, 8, 4, 32, 1, 38, 45},
        {"Tribal DD", K::Destroyer, 7, 4, 8, 11, 10, 8, 2, 8, 8, 32, 1, 38, 45},
        {"County CA", K::CapitalShip, 13, 11, 9, 15, 15, 10, 3, 7, 6, 55, 1, 30, 45},
        {"King George V", K::CapitalShip, 20, 16, 11, 22, 24, 13, 4, 9, 6, 90, 10, 40, 45},
        {"Hood", K::CapitalShip, 19, 15, 9, 21, 20, 11, 4, 8, 6, 80, 1, 30, 41},
        {"Ark Royal", K::Carrier, 0, 0, 5, 0, 15, 11, 2, 6, 6, 70, 1, 38, 45},
        {"Bombay", K::AirTransport, 0, 0, 0, 0, 4, 3, 1, 2, 9, 14, 1, 39, 45},
        {"LST (Br)", K::SeaTransport, 0, 0, 0, 0, 6, 4, 1, 2, 5, 12, 1, 36, 45},
    });
    // The twelve rows above fill 215 to 226, which leaves 227 for the paratroops.
    b.Pin(227);
    // With a single pair of braces the list fits one CatalogRow, so the overload for one row is
    // chosen; the tables above have a second level of braces and go to the vector overload. The
    // kind Paratroops is what permits the drop from air transport. Written as Infantry, the row
    // would keep all its numbers and lose that ability.
    b.Add(G_UK, {"Br Paratroops", K::Paratroops, 8, 3, 0, 0, 5, 5, 8, 7, 3, 14, 6, 41, 45});
}

// Appends 49 rows, 228 to 276, in two pinned runs of 47 and 2. Later American ships and transports
// are added by addBalkanRows instead. Putting more rows in this function would move 277, where the
// Soviet rows start, and every number after it.
void addAmericanRows(CatalogBuilder& b)
{
    // One above the British paratroops, the single row at 227.
    b.Pin(228);
    // A row has one kind and one set of dates, so a machine with two roles or two users takes two
    // rows. The P-47D is listed as a Fighter with air attack 13 and again, as the Jabo, as a
    // TacBomber with soft attack 11 and hard attack 10. The M4 Sherman has the same numbers as the
    // British Sherman II, but each has its own name and home group, so a change to one does not
    // reach the other.
    b.Add(G_USA, {
        {"GI Inf 42", K::Infantry, 7, 3, 0, 0, 5, 5, 6, 5, 3, 9, 1, 41, 45},
        {"GI Inf 44", K::Infantry, 8, 4, 0, 0, 6, 5, 7, 6, 3, 11, 1, 44, 45},
        {"Armored Inf", K::MotorInfantry, 8, 3, 0, 0, 6, 6, 6, 6, 6, 13, 1, 42, 45},
        {"Airborne (US)", K::Paratroops, 9, 3, 0, 0, 5, 5, 8, 7, 3, 15, 6, 42, 45},
        {"Rangers", K::Infantry, 9, 3, 0, 0, 5, 5, 9, 7, 3, 14, 6, 42, 45},
        {"M3 Stuart", K::Tank, 5, 4, 0, 0, 7, 3, 2, 5, 7, 14, 1, 41, 44},
        {"M5 Stuart", K::Tank, 5, 5, 0, 0, 8, 3, 2, 6, 8, 16, 11, 42, 45},
        {"M24 Chaffee", K::Tank, 7, 7, 0, 0, 8, 3, 2, 7, 8, 20, 11, 44, 45},
        {"M3 Lee", K::Tank, 9, 9, 0, 0, 11, 4, 3, 5, 5, 24, 6, 41, 44},
        {"M4 Sherman", K::Tank, 10, 10, 0, 0, 12, 4, 3, 6, 6, 28, 10, 42, 45},
        {"M4A3 Sherman", K::Tank, 10, 11, 0, 0, 13, 4, 3, 6, 6, 30, 6, 43, 45},
        {"M4A3E8", K::Tank, 10, 14, 0, 0, 14, 4, 3, 7, 6, 36, 8, 44, 45},
        {"M4A3E2 Jumbo", K::Tank, 10, 11, 0, 0, 20, 5, 5, 6, 4, 38, 6, 44, 45},
        {"M26 Pershing", K::Tank, 13, 18, 0, 0, 18, 5, 4, 8, 6, 50, 1, 45, 45},
        {"M8 Greyhound", K::ReconWheeled, 5, 4, 0, 0, 5, 2, 2, 6, 9, 14, 1, 43, 45},
        {"M3 Scout Car", K::ReconWheeled, 4, 2, 1, 0, 4, 2, 2, 5, 8, 10, 1, 40, 45},
        {"37mm AT M3", K::AntiTankTowed, 2, 6, 0, 0, 3, 3, 2, 4, 1, 9, 1, 40, 45},
        {"57mm AT M1", K::AntiTankTowed, 2, 10, 0, 0, 4, 3, 2, 5, 1, 14, 5, 42, 45},
        {"3in AT Gun M5", K::AntiTankTowed, 3, 14, 0, 0, 4, 3, 2, 5, 1, 20, 1, 43, 45},
        {"M10 Wolverine", K::AntiTankSP, 4, 14, 0, 0, 9, 3, 2, 6, 6, 26, 9, 42, 45},
        {"M18 Hellcat", K::AntiTankSP, 4, 15, 0, 0, 6, 3, 2, 8, 9, 28, 7, 44, 45},
        {"M36 Jackson", K::AntiTankSP, 5, 18, 0, 0, 10, 3, 3, 7, 6, 34, 9, 44, 45},
        {"75mm Pack How", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 4, 1, 10, 1, 40, 45},
        {"105mm How M2", K::ArtilleryTowed, 10, 5, 0, 0, 4, 3, 2, 5, 1, 16, 1, 40, 45},
        {"Long Tom 155", K::ArtilleryHeavy, 13, 6, 0, 0, 5, 3, 2, 5, 1, 24, 1, 41, 45},
        {"M7 Priest", K::ArtillerySP, 10, 5, 0, 0, 7, 3, 2, 5, 6, 22, 4, 42, 45},
        {"M12 GMC", K::ArtillerySP, 13, 7, 0, 0, 7, 3, 2, 5, 5, 28, 6, 44, 45},
        {"Bofors 40 US", K::FlakTowed, 4, 2, 8, 0, 3, 5, 2, 5, 1, 10, 1, 41, 45},
        {"M16 Quad .50", K::FlakSP, 5, 1, 8, 0, 5, 6, 2, 6, 7, 16, 1, 43, 45},
        {"90mm AA M1", K::AirDefense, 7, 10, 15, 0, 4, 10, 2, 6, 1, 24, 1, 41, 45},
        {"Bunker (US)", K::Fort, 7, 7, 3, 0, 13, 9, 13, 0, 0, 16, 1, 40, 45},
        {"P-40 Warhawk", K::Fighter, 3, 2, 9, 0, 7, 8, 2, 7, 9, 20, 1, 41, 44},
        {"P-38", K::Fighter, 5, 3, 12, 2, 7, 10, 2, 9, 12, 30, 6, 42, 45},
        {"P-47D", K::Fighter, 6, 4, 13, 2, 9, 11, 2, 9, 11, 32, 4, 43, 45},
        {"P-51B Mustang", K::Fighter, 4, 2, 15, 0, 7, 12, 2, 11, 12, 34, 12, 43, 45},
        {"P-51D Mustang", K::Fighter, 4, 2, 16, 0, 7, 12, 2, 12, 12, 36, 6, 44, 45},
        {"A-20 Havoc", K::TacBomber, 9, 6, 0, 5, 6, 6, 2, 6, 9, 24, 1, 41, 45},
        {"P-47D Jabo", K::TacBomber, 11, 10, 10, 3, 9, 10, 2, 8, 11, 34, 1, 44, 45},
        {"A-26 Invader", K::TacBomber, 11, 7, 0, 6, 8, 8, 2, 7, 11, 30, 11, 44, 45},
        {"B-25 Mitchell", K::LevelBomber, 12, 5, 0, 7, 7, 6, 2, 5, 10, 28, 1, 42, 45},
        {"B-26 Marauder", K::LevelBomber, 13, 6, 0, 6, 7, 6, 2, 5, 10, 30, 4, 42, 45},
        {"B-17 Fortress", K::LevelBomber, 17, 7, 0, 6, 9, 9, 2, 4, 10, 40, 1, 42, 45},
        {"B-24D", K::LevelBomber, 17, 7, 0, 8, 8, 8, 2, 4, 11, 40, 6, 42, 45},
        {"GMC CCKW", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 7, 5, 1, 41, 45},
        {"M3 Half-track", K::HalfTrack, 0, 0, 0, 0, 5, 4, 2, 2, 7, 8, 1, 41, 45},
        {"Jeep", K::Truck, 0, 0, 0, 0, 2, 3, 1, 1, 8, 3, 1, 41, 45},
        {"M5 Tractor", K::HalfTrack, 0, 0, 0, 0, 4, 3, 1, 1, 6, 6, 1, 42, 45},
    });
    // Mountain troops cannot take trucks; engineers bridge and storm.
    b.Pin(275);
    // Row 275 uses the kind Cavalry for its rule against trucks, not for speed: movement is a
    // column of its own and stays at 3, the pace of foot infantry, where the Cossacks of the same
    // kind have 5. Row 276, the engineers, is plain Infantry by kind, and only its higher hard
    // attack and close defense set it apart from the GI rows.
    b.Add(G_USA, {
        {"Mountain Inf", K::Cavalry, 8, 3, 0, 0, 5, 5, 7, 6, 3, 11, 1, 43, 45},
        {"US Engineers", K::Infantry, 8, 5, 0, 0, 5, 5, 9, 5, 3, 12, 1, 41, 45},
    });
}

// Appends 55 rows, 277 to 331, as runs of 53 and 2. The French rows follow at 332. Six further
// Soviet rows come near the end of the catalogue, so a group's rows need not be contiguous; the
// group passed to Add ties them together, not their position.
void addSovietRows(CatalogBuilder& b)
{
    // The two American rows from 275 bring the count to 277.
    b.Pin(277);
    // The kind decides how a gun is used, whatever its chassis or calibre. The SU-122 is
    // ArtillerySP, while the SU-85 and the ISU-152 are AntiTankSP, so they take another target
    // type and range even though all three are tracked guns. Changing a kind therefore alters
    // values that do not appear in the row. Towed pieces and the Rocket row have movement 1, which
    // is their own pace without a transport; the self-propelled ones have 4 to 7.
    b.Add(G_USSR, {
        {"Strelki 39", K::Infantry, 5, 2, 0, 0, 3, 3, 5, 3, 3, 6, 1, 35, 45},
        {"Strelki 43", K::Infantry, 7, 3, 0, 0, 4, 4, 6, 4, 3, 8, 1, 43, 45},
        {"Guards Rifles", K::Infantry, 8, 3, 0, 0, 5, 5, 7, 5, 3, 11, 1, 42, 45},
        {"Cossacks", K::Cavalry, 6, 2, 0, 0, 4, 3, 5, 5, 5, 8, 1, 35, 45},
        {"Motostrelki", K::MotorInfantry, 7, 3, 0, 0, 5, 5, 6, 5, 6, 10, 1, 42, 45},
        {"T-26", K::Tank, 4, 4, 0, 0, 5, 2, 2, 3, 5, 10, 1, 33, 42},
        {"BT-7", K::Tank, 4, 5, 0, 0, 5, 2, 2, 4, 8, 12, 1, 35, 42},
        {"T-28", K::Tank, 7, 5, 0, 0, 7, 3, 2, 3, 5, 15, 1, 33, 41},
        {"T-34/76 (40)", K::Tank, 8, 11, 0, 0, 14, 4, 3, 5, 6, 28, 6, 40, 43},
        {"T-34/76 (43)", K::Tank, 9, 12, 0, 0, 15, 4, 3, 5, 6, 30, 1, 43, 45},
        {"T-34/85", K::Tank, 10, 15, 0, 0, 16, 4, 3, 6, 6, 36, 3, 44, 45},
        {"T-60", K::Tank, 3, 2, 0, 0, 4, 2, 2, 3, 6, 7, 9, 41, 43},
        {"T-70", K::Tank, 4, 5, 0, 0, 6, 2, 2, 4, 6, 11, 3, 42, 44},
        {"KV-1", K::Tank, 9, 11, 0, 0, 20, 5, 5, 4, 4, 34, 6, 40, 44},
        {"KV-2", K::Tank, 13, 9, 0, 0, 20, 5, 5, 3, 3, 32, 1, 40, 42},
        {"KV-85", K::Tank, 10, 15, 0, 0, 20, 5, 5, 5, 4, 40, 9, 43, 45},
        {"IS-2", K::Tank, 15, 19, 0, 0, 22, 5, 5, 6, 5, 52, 4, 44, 45},
        {"BA-10", K::ReconWheeled, 4, 3, 0, 0, 4, 2, 2, 4, 7, 9, 1, 38, 45},
        {"BA-64", K::ReconWheeled, 3, 2, 1, 0, 4, 2, 2, 5, 9, 8, 6, 42, 45},
        {"45mm AT Gun", K::AntiTankTowed, 2, 6, 0, 0, 3, 3, 2, 3, 1, 8, 1, 37, 45},
        {"57mm ZiS-2", K::AntiTankTowed, 2, 12, 0, 0, 4, 3, 2, 5, 1, 16, 6, 41, 45},
        {"76mm ZiS-3", K::AntiTankTowed, 5, 10, 0, 0, 4, 3, 2, 4, 1, 15, 1, 42, 45},
        {"100mm BS-3", K::AntiTankTowed, 4, 17, 0, 0, 5, 3, 2, 5, 1, 24, 6, 44, 45},
        {"SU-76", K::AntiTankSP, 6, 9, 0, 0, 6, 3, 2, 4, 6, 16, 1, 43, 45},
        {"SU-85", K::AntiTankSP, 6, 15, 0, 0, 14, 4, 3, 5, 6, 28, 8, 43, 45},
        {"SU-100", K::AntiTankSP, 7, 19, 0, 0, 16, 4, 3, 6, 6, 36, 11, 44, 45},
        {"ISU-152", K::AntiTankSP, 13, 18, 0, 0, 20, 5, 4, 5, 4, 44, 1, 44, 45},
        {"76mm Regt Gun", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 8, 1, 35, 45},
        {"122mm M-30", K::ArtilleryTowed, 10, 5, 0, 0, 4, 3, 2, 4, 1, 15, 1, 39, 45},
        {"152mm ML-20", K::ArtilleryHeavy, 13, 7, 0, 0, 5, 3, 2, 4, 1, 22, 1, 37, 45},
        {"203mm B-4 How", K::ArtilleryHeavy, 16, 9, 0, 0, 5, 3, 2, 3, 1, 30, 1, 37, 45},
        {"Katyusha", K::Rocket, 15, 4, 0, 0, 3, 3, 2, 3, 1, 18, 7, 41, 45},
        {"SU-122", K::ArtillerySP, 12, 7, 0, 0, 13, 4, 3, 4, 6, 26, 1, 43, 45},
        {"37mm AA M1939", K::FlakTowed, 4, 2, 7, 0, 3, 5, 2, 4, 1, 9, 1, 39, 45},
        {"DShK AA Truck", K::FlakSP, 4, 1, 6, 0, 4, 5, 2, 4, 7, 12, 1, 42, 45},
        {"85mm AA M1939", K::AirDefense, 6, 9, 12, 0, 4, 9, 2, 5, 1, 20, 1, 39, 45},
        {"Fort Line", K::Fort, 7, 7, 3, 0, 13, 9, 13, 0, 0, 15, 1, 35, 45},
        {"I-16", K::Fighter, 2, 1, 7, 0, 5, 6, 2, 6, 9, 12, 1, 35, 42},
        {"I-153", K::Fighter, 2, 1, 6, 0, 4, 6, 2, 5, 8, 10, 1, 38, 42},
        {"MiG-3", K::Fighter, 3, 1, 10, 0, 5, 8, 2, 7, 11, 18, 1, 41, 43},
        {"LaGG-3", K::Fighter, 3, 2, 9, 0, 6, 7, 2, 7, 9, 17, 1, 41, 43},
        {"Yak-1", K::Fighter, 3, 1, 10, 0, 5, 8, 2, 8, 10, 19, 1, 41, 44},
        {"Yak-9", K::Fighter, 3, 2, 13, 0, 6, 10, 2, 9, 11, 26, 10, 42, 45},
        {"La-5FN", K::Fighter, 3, 2, 14, 0, 7, 11, 2, 10, 11, 28, 3, 43, 45},
        {"La-7", K::Fighter, 4, 2, 15, 0, 7, 12, 2, 11, 12, 32, 9, 44, 45},
        {"Yak-3", K::Fighter, 3, 2, 16, 0, 6, 12, 2, 12, 12, 32, 6, 44, 45},
        {"Il-2 Shturm.", K::TacBomber, 11, 10, 0, 3, 11, 8, 2, 5, 8, 26, 7, 41, 45},
        {"Il-2M3", K::TacBomber, 12, 12, 2, 3, 12, 9, 2, 6, 8, 30, 1, 43, 45},
        {"Pe-2", K::TacBomber, 10, 6, 0, 5, 7, 8, 2, 6, 10, 24, 1, 41, 45},
        {"SB-2", K::LevelBomber, 9, 3, 0, 4, 4, 4, 2, 3, 9, 16, 1, 36, 42},
        {"DB-3", K::LevelBomber, 11, 4, 0, 6, 5, 5, 2, 4, 9, 20, 1, 37, 44},
        {"Tu-2", K::LevelBomber, 14, 6, 0, 7, 7, 8, 2, 6, 11, 30, 9, 42, 45},
        {"ZiS-5 Truck", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 6, 4, 1, 35, 45},
    });
    // 277 + 53 = 330. This check covers the long table above separately from the two rows below.
    b.Pin(330);
    // The sappers at 330 share the kind Infantry with the rifle rows, so their number is what
    // tells them apart. The paratroops at 331 need no such help, as their ability comes from the
    // kind.
    b.Add(G_USSR, {
        {"Sappers (Sov)", K::Infantry, 8, 4, 0, 0, 5, 5, 9, 5, 3, 11, 1, 39, 45},
        {"Guards Para", K::Paratroops, 8, 3, 0, 0, 5, 5, 8, 6, 3, 13, 1, 41, 45},
    });
}
