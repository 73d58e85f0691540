// French, Low Countries, small nations, the special assault rows, the late
// naval rows and the rows of the Balkan and northern nations (columns as in
// EquipmentRowsAxis.cpp).
#include "tools/demo/EquipmentCatalog.h"

// Appends the French rows, 332 to 365, and the Low Countries rows, 366 to 374. Only the start is
// pinned, so a line added to or lost from either table shows up at the pin of 375 in addMinorRows.
void addFrenchRows(CatalogBuilder& b)
{
    // The two Soviet rows at 330 and 331 come directly before.
    b.Pin(332);
    // The M4A2 and the M10 have the same combat values and price as the American M4 Sherman and
    // M10 Wolverine, but start in month 6 of year 44. A bit in `also` shares a row with its dates
    // unchanged, so a later start needs a row of its own. The MS.406 does use `also`, to let
    // Finland buy it on the French dates.
    b.Add(G_FRANCE, {
        {"Infant. (Fr)", K::Infantry, 6, 2, 0, 0, 4, 4, 6, 4, 3, 7, 1, 35, 45},
        {"Chass. Alpins", K::Infantry, 7, 2, 0, 0, 4, 4, 7, 5, 3, 9, 1, 35, 45},
        {"Legion Etr.", K::Infantry, 8, 3, 0, 0, 5, 4, 7, 5, 3, 10, 1, 35, 45},
        {"Drag. Portes", K::MotorInfantry, 6, 2, 0, 0, 4, 4, 5, 4, 6, 10, 1, 36, 41},
        {"Renault R35", K::Tank, 3, 4, 0, 0, 8, 3, 3, 2, 4, 11, 1, 36, 41},
        {"Hotchkiss H39", K::Tank, 4, 5, 0, 0, 8, 3, 3, 3, 5, 13, 1, 39, 41},
        {"Somua S35", K::Tank, 6, 7, 0, 0, 10, 3, 3, 4, 6, 20, 1, 36, 41},
        {"Char B1 bis", K::Tank, 9, 9, 0, 0, 14, 4, 4, 3, 4, 28, 1, 37, 41},
        {"FCM 36", K::Tank, 3, 4, 0, 0, 8, 3, 2, 2, 4, 10, 1, 36, 41},
        {"M4A2 (Fr)", K::Tank, 10, 10, 0, 0, 12, 4, 3, 6, 6, 28, 6, 44, 45},
        {"Panhard 178", K::ReconWheeled, 4, 4, 0, 0, 5, 2, 2, 5, 8, 12, 1, 37, 41},
        {"AMR 35", K::ReconTracked, 3, 2, 0, 0, 4, 2, 2, 4, 7, 8, 1, 35, 41},
        {"25mm AT (Fr)", K::AntiTankTowed, 1, 5, 0, 0, 3, 3, 2, 3, 1, 7, 1, 35, 41},
        {"47mm APX AT", K::AntiTankTowed, 2, 9, 0, 0, 3, 3, 2, 4, 1, 12, 1, 37, 41},
        {"M10 (Fr)", K::AntiTankSP, 4, 14, 0, 0, 9, 3, 2, 6, 6, 26, 6, 44, 45},
        {"75mm Mle 1897", K::ArtilleryTowed, 8, 4, 0, 0, 3, 3, 2, 4, 1, 11, 1, 30, 45},
        {"105 Schneider", K::ArtilleryTowed, 10, 5, 0, 0, 4, 3, 2, 4, 1, 15, 1, 36, 45},
        {"155mm GPF", K::ArtilleryHeavy, 13, 6, 0, 0, 5, 3, 2, 3, 1, 22, 1, 30, 45},
        {"25mm AA (Fr)", K::FlakTowed, 3, 1, 6, 0, 3, 5, 2, 4, 1, 8, 1, 38, 41},
        {"75mm AA Mle32", K::AirDefense, 5, 6, 10, 0, 4, 8, 2, 5, 1, 16, 1, 35, 41},
        {"Maginot Fort", K::Fort, 12, 12, 4, 0, 22, 12, 20, 0, 0, 30, 1, 35, 41},
        {"Casemate (Fr)", K::Fort, 8, 8, 3, 0, 14, 9, 14, 0, 0, 18, 1, 35, 41},
        {"MS.406", K::Fighter, 2, 1, 8, 0, 5, 7, 2, 7, 9, 14, 1, 38, 41, bit(G_FINLAND)},
        {"D.520", K::Fighter, 3, 1, 10, 0, 6, 8, 2, 8, 10, 19, 1, 40, 42},
        {"H-75 Hawk", K::Fighter, 3, 1, 9, 0, 6, 8, 2, 7, 9, 17, 1, 39, 41},
        {"Breguet 693", K::TacBomber, 7, 5, 0, 2, 5, 5, 2, 5, 9, 15, 1, 40, 41},
        {"LeO 451", K::LevelBomber, 11, 4, 0, 4, 6, 6, 2, 5, 10, 22, 1, 39, 42},
        {"Amiot 143", K::LevelBomber, 9, 3, 0, 3, 4, 4, 2, 3, 8, 16, 1, 35, 41},
        {"Laffly W15", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 6, 4, 1, 35, 41},
        {"Lorraine 37L", K::HalfTrack, 0, 0, 0, 0, 4, 3, 1, 1, 6, 5, 1, 38, 45},
        {"Surcouf", K::Submarine, 0, 0, 0, 13, 9, 6, 1, 7, 4, 30, 1, 34, 42},
        {"Fantasque DD", K::Destroyer, 7, 4, 7, 10, 9, 7, 2, 9, 9, 30, 1, 35, 45},
        {"Richelieu", K::CapitalShip, 20, 16, 10, 22, 23, 12, 4, 8, 6, 88, 6, 40, 45},
        {"Dunkerque", K::CapitalShip, 17, 14, 9, 19, 19, 11, 4, 8, 6, 75, 1, 37, 42},
    });
    // Starts at 332 + 34 = 366. The Fokker D.XXI also carries the Finnish bit, 1 << 14 = 16384,
    // the highest that a group uses in the 16-bit mask.
    b.Add(G_BENELUX, {
        {"Infant. (Be)", K::Infantry, 5, 2, 0, 0, 4, 4, 5, 3, 3, 6, 1, 35, 45},
        {"Infant. (NL)", K::Infantry, 5, 1, 0, 0, 3, 4, 5, 3, 3, 6, 1, 35, 45},
        {"T-13 TD", K::AntiTankSP, 2, 6, 0, 0, 3, 2, 2, 3, 5, 9, 1, 35, 41},
        {"47mm FRC AT", K::AntiTankTowed, 2, 8, 0, 0, 3, 3, 2, 4, 1, 10, 1, 35, 41},
        {"M39 Armd Car", K::ReconWheeled, 4, 3, 0, 0, 4, 2, 2, 4, 8, 9, 1, 38, 41},
        {"75mm Gun (Be)", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 9, 1, 30, 45},
        {"Fokker D.XXI", K::Fighter, 2, 1, 7, 0, 5, 6, 2, 6, 9, 12, 1, 37, 41, bit(G_FINLAND)},
        {"Fokker G.I", K::TacBomber, 6, 3, 5, 1, 5, 6, 2, 6, 9, 15, 1, 38, 41},
        {"Eben-Emael", K::Fort, 11, 11, 4, 0, 20, 11, 19, 0, 0, 28, 1, 35, 41},
    });
}

// Appends 8 rows, 375 to 382, whose home is group 0. That group still has a bit of its own, 1 << 0
// = 1, so a mask of 0 means no group at all, not the minor nations.
void addMinorRows(CatalogBuilder& b)
{
    // The small nations' group: one infantry, gun, anti-aircraft gun and
    // fighter row and four fortifications.
    b.Pin(375);
    // Forts have initiative 0 and movement 0. The Coastal Fort is the one row in this table with a
    // naval attack, 12, so it can answer ships where the other three cannot.
    b.Add(G_MINOR, {
        {"Inf (Minor)", K::Infantry, 5, 1, 0, 0, 3, 3, 5, 3, 3, 5, 1, 30, 45},
        {"Gun (Minor)", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 9, 1, 30, 45},
        {"AA (Minor)", K::AirDefense, 4, 4, 8, 0, 3, 7, 2, 4, 1, 12, 1, 30, 45},
        {"Pillbox (Mn)", K::Fort, 5, 5, 2, 0, 10, 7, 10, 0, 0, 10, 1, 30, 45},
        {"Bunker (Mn)", K::Fort, 7, 7, 3, 0, 13, 9, 12, 0, 0, 14, 1, 30, 45},
        {"Coastal Fort", K::Fort, 10, 8, 3, 12, 16, 9, 14, 0, 0, 20, 1, 30, 45},
        {"Mountain Fort", K::Fort, 9, 9, 3, 0, 18, 10, 16, 0, 0, 22, 1, 30, 45},
        {"Gladiator", K::Fighter, 2, 1, 7, 0, 5, 6, 2, 6, 8, 11, 1, 36, 45, bit(G_GREECE)},
    });
}

// Appends rows 383 to 388 one call at a time, because the vector overload takes one home group for
// a whole table and these rows have five different ones. The order of the calls sets the numbers,
// and the roles named below belong to particular rows, so do not sort or regroup them by nation.
void addSpecialRows(CatalogBuilder& b)
{
    // Infantry the computer never buys: ski troops, partisans and volunteers,
    // then the assault engineers (the last also bridges rivers).
    b.Pin(383);
    // Movement 4 is stored in the row itself, one more than the other infantry of this function,
    // since the kind Infantry does not supply it.
    b.Add(G_FINLAND, {"Ski Troops", K::Infantry, 8, 2, 0, 0, 5, 4, 8, 7, 4, 11, 1, 39, 45});
    // Bits 7 and 13 give 128 + 8192 = 8320. The | works on int, and the cast brings the result
    // back to the mask's 16 bits.
    b.Add(G_YUGOSLAVIA, {"Partisans", K::Infantry, 5, 1, 0, 0, 3, 3, 6, 5, 3, 5, 1, 41, 45,
                         uint16_t(bit(G_USSR) | bit(G_GREECE))});
    b.Add(G_FRANCE, {"Free French", K::Infantry, 7, 3, 0, 0, 5, 5, 6, 5, 3, 9, 6, 40, 45});
    b.Add(G_GERMANY, {"Sturmpioniere", K::Infantry, 10, 5, 0, 0, 6, 5, 10, 6, 3, 15, 1, 42, 45});
    b.Add(G_USSR, {"Asslt Sappers", K::Infantry, 9, 5, 0, 0, 6, 5, 10, 5, 3, 13, 6, 43, 45});
    // Row 388, the one that bridges. The American bit, 1 << 8 = 256, lets that group buy it too,
    // so no second row is needed.
    b.Add(G_UK, {"Assault Eng.", K::Infantry, 9, 5, 0, 0, 6, 5, 10, 5, 3, 14, 6, 43, 45, bit(G_USA)});
}

// Appends the last rows, 389 to 434, eight tables under a single pin. No pin follows, so a line
// added or dropped here is not reported by a later block; recount by hand when editing.
void addBalkanRows(CatalogBuilder& b)
{
    // The six single rows from 383 end at 388.
    b.Pin(389);
    // Rows 389 to 395, all ships and transports, which belong to no purchase list.
    b.Add(G_USA, {
        {"Gato SS", K::Submarine, 0, 0, 0, 15, 9, 6, 1, 8, 4, 34, 1, 41, 45},
        {"Fletcher DD", K::Destroyer, 7, 5, 10, 12, 11, 9, 2, 9, 9, 34, 6, 42, 45},
        {"Baltimore CA", K::CapitalShip, 14, 12, 11, 16, 16, 12, 3, 8, 6, 60, 1, 43, 45},
        {"Iowa", K::CapitalShip, 21, 18, 13, 24, 26, 15, 5, 10, 7, 100, 2, 43, 45},
        {"Essex", K::Carrier, 0, 0, 6, 0, 16, 12, 2, 7, 7, 75, 12, 42, 45},
        {"C-47 Skytrain", K::AirTransport, 0, 0, 0, 0, 4, 3, 1, 2, 10, 15, 1, 41, 45},
        {"LST (US)", K::SeaTransport, 0, 0, 0, 0, 6, 4, 1, 2, 5, 12, 1, 42, 45},
    });
    // Rows 396 to 401. The Studebaker is the only one of the six that is neither a ship nor an air
    // or sea transport, so it alone can enter a purchase list.
    b.Add(G_USSR, {
        {"Shch SS", K::Submarine, 0, 0, 0, 11, 8, 5, 1, 6, 4, 24, 1, 35, 45},
        {"Gnevny DD", K::Destroyer, 6, 4, 6, 9, 9, 7, 2, 7, 8, 26, 1, 38, 45},
        {"Marat", K::CapitalShip, 15, 12, 7, 16, 17, 9, 3, 6, 5, 60, 1, 30, 45},
        {"Li-2", K::AirTransport, 0, 0, 0, 0, 4, 3, 1, 2, 9, 14, 1, 40, 45},
        {"Soviet Barge", K::SeaTransport, 0, 0, 0, 0, 5, 3, 1, 2, 4, 10, 1, 35, 45},
        {"Studebaker", K::Truck, 0, 0, 0, 0, 3, 3, 1, 1, 7, 5, 1, 42, 45},
    });
    // Rows 402 to 407. The Resita gun is AntiTankTowed despite its 75mm calibre, so it gets the
    // target type and range of that kind, not those of field artillery.
    b.Add(G_RUMANIA, {
        {"Infanteria Ro", K::Infantry, 5, 2, 0, 0, 3, 3, 5, 3, 3, 6, 1, 35, 45},
        {"Vanatori", K::Infantry, 7, 2, 0, 0, 4, 4, 7, 5, 3, 9, 1, 35, 45},
        {"R-2 Tank", K::Tank, 4, 4, 0, 0, 6, 2, 2, 3, 5, 11, 1, 39, 44},
        {"TACAM T-60", K::AntiTankSP, 3, 9, 0, 0, 5, 2, 2, 4, 5, 14, 1, 43, 45},
        {"IAR 80", K::Fighter, 3, 1, 9, 0, 5, 7, 2, 7, 9, 16, 1, 41, 45},
        {"75mm Resita", K::AntiTankTowed, 3, 12, 0, 0, 4, 3, 2, 5, 1, 17, 1, 43, 45},
    });
    b.Add(G_HUNGARY, {
        {"Honved Inf", K::Infantry, 5, 2, 0, 0, 3, 3, 5, 3, 3, 6, 1, 35, 45},
        {"Toldi", K::Tank, 4, 3, 0, 0, 5, 2, 2, 3, 6, 10, 6, 40, 44},
        {"Turan I", K::Tank, 6, 7, 0, 0, 8, 3, 2, 4, 5, 17, 1, 42, 45},
        {"Csaba AC", K::ReconWheeled, 3, 2, 0, 0, 4, 2, 2, 4, 8, 8, 1, 39, 45},
        {"Nimrod", K::FlakSP, 4, 4, 7, 0, 5, 6, 2, 5, 6, 14, 1, 41, 45},
        {"Re.2000 Heja", K::Fighter, 2, 1, 9, 0, 5, 7, 2, 7, 9, 15, 1, 40, 45},
    });
    b.Add(G_BULGARIA, {
        {"Bulgarian Inf", K::Infantry, 5, 1, 0, 0, 3, 3, 5, 3, 3, 5, 1, 35, 45},
        {"Maybach T-IV", K::Tank, 10, 12, 0, 0, 11, 4, 3, 7, 6, 30, 1, 43, 45},
        {"Avia B-534", K::Fighter, 2, 1, 7, 0, 4, 6, 2, 6, 8, 11, 1, 37, 45},
        {"Skoda 75mm", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 9, 1, 35, 45},
    });
    // Rows 418 to 422. There is no truck, anti-tank gun or bomber here; Greece gets such types
    // through its bit on British rows, for example the Bedford QL, the 2pdr and the Blenheim IV.
    // Removing that bit there takes the type from the Greek lists.
    b.Add(G_GREECE, {
        {"Evzones", K::Infantry, 6, 2, 0, 0, 4, 4, 7, 5, 3, 8, 1, 35, 45},
        {"Greek Inf", K::Infantry, 5, 2, 0, 0, 3, 3, 5, 3, 3, 6, 1, 35, 45},
        {"65mm Mtn Gun", K::ArtilleryTowed, 6, 2, 0, 0, 3, 3, 2, 3, 1, 8, 1, 30, 45},
        {"Metaxas Line", K::Fort, 9, 9, 3, 0, 17, 10, 16, 0, 0, 22, 1, 36, 45},
        {"PZL P.24", K::Fighter, 2, 1, 8, 0, 5, 7, 2, 6, 9, 13, 1, 36, 45},
    });
    // Rows 423 to 428. The R35 repeats the values of the French Renault R35 but runs from year 40
    // to decay 45 instead of 36 to 41, so the French row could not simply be shared.
    b.Add(G_YUGOSLAVIA, {
        {"Yugoslav Inf", K::Infantry, 5, 1, 0, 0, 3, 3, 5, 3, 3, 5, 1, 35, 45},
        {"Yugoslav Cav", K::Cavalry, 5, 2, 0, 0, 3, 3, 4, 4, 5, 6, 1, 35, 45},
        {"R35 (Yu)", K::Tank, 3, 4, 0, 0, 8, 3, 3, 2, 4, 11, 1, 40, 45},
        {"IK-3", K::Fighter, 3, 1, 9, 0, 5, 7, 2, 7, 9, 15, 1, 39, 45},
        {"Skoda 100mm", K::ArtilleryTowed, 9, 4, 0, 0, 4, 3, 2, 3, 1, 13, 1, 35, 45},
        {"Do 17K (Yu)", K::LevelBomber, 10, 4, 0, 4, 5, 5, 2, 4, 9, 20, 1, 38, 45},
    });
    // Rows 429 to 434, the end of the catalogue. The Blenheim is a LevelBomber here and a
    // TacBomber in the British table, so the two differ in what their kinds supply as well as in
    // their numbers.
    b.Add(G_FINLAND, {
        {"Jalkavaki", K::Infantry, 7, 2, 0, 0, 4, 4, 7, 5, 3, 8, 1, 35, 45},
        {"BT-42", K::ArtillerySP, 8, 5, 0, 0, 6, 3, 2, 4, 6, 16, 1, 43, 45},
        {"Brewster 239", K::Fighter, 3, 1, 10, 0, 5, 8, 2, 8, 9, 17, 1, 40, 45},
        {"76mm Gun (Fi)", K::ArtilleryTowed, 7, 3, 0, 0, 3, 3, 2, 3, 1, 9, 1, 30, 45},
        {"Mannerheim", K::Fort, 9, 9, 3, 0, 17, 10, 16, 0, 0, 22, 1, 35, 45},
        {"Blenheim (Fi)", K::LevelBomber, 9, 4, 0, 4, 5, 5, 2, 4, 8, 17, 1, 38, 45},
    });
}
