// The equipment table on the trace output: one block of lines per row, with the field names of the equipment
// record.
#include "game/legacy/LegacyEquipmentDump.h"

#include "framework/base/FrameworkConstants.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"

namespace {

// The position is the class number, so the labels must follow the order of the unit classes; a
// missing label would leave a null pointer at the end.
constexpr const char* kClassLabels[kUnitClassCount] = {
    "INFANTRY", "TANK",    "RECON",    "ANTITANK",  "ARTILLERY",  "FLAK",    "AIRDEFENSE", "FORT",  "FIGHTER",
    "TACBOMBER", "LVLBOMBER", "UBOAT", "DESTROYER", "BATTLESHIP", "CARRIER", "TRUCK",      "AIRTRANS", "SEATRANS",
};
constexpr const char* kTargetLabels[kTargetTypeCount] = {"soft", "hard", "plane", "sea"};
constexpr const char* kUndefined = "undefined";

// The parameter is unsigned, so one upper limit is enough: a negative number arrives as a large
// one and reads "undefined".
const char* classLabel(uint32_t cls) { return cls < static_cast<uint32_t>(kUnitClassCount) ? kClassLabels[cls] : kUndefined; }
const char* targetLabel(uint32_t type)
{
    return type < static_cast<uint32_t>(kTargetTypeCount) ? kTargetLabels[type] : kUndefined;
}

}  // namespace

// Writes each row as a block of five lines. The class ends the first line, whose line break comes
// with the "Defense Type" text that follows it.
void dumpEquipmentTable()
{
    for (int row = 0; row < kEquipmentRows; ++row) {
        const EquipmentRecord& e = equipmentTable[row];
        // The name is padded to 10 characters and cut at 20, so reading stops there even if no
        // terminator has come.
        DebugPrint("Equipment (%d):  %10.20s, ", row, e.name);
        DebugPrint("%s", classLabel(e.equipClass));
        DebugPrint("\nDefense Type: ");
        DebugPrint("%6s", targetLabel(e.targetType));
        DebugPrint("  initiative: %4d  range: %4d  spotRange:  %4d  moveMedium: %4d  moveMode: %4d\n", e.initiative,
                   e.range, e.spotRange, e.moveMedium, e.moveMode);
        DebugPrint("  maxMove: %4d  maxFuel: %4d  maxAmmo:  %4d  maxStrength: %4d\n", e.maxMove, e.maxFuel, e.maxAmmo,
                   e.maxStrength);
        DebugPrint("  availability: %4d  prestigeMultiple: %4d  shape:  %4d  animShape: %4d\n", e.availability,
                   e.prestigeMultiple, e.shape, e.animShape);
        DebugPrint("  year: %4d  month: %4d  decay:  %4d  transportable: %4d\n", e.year, e.month, e.decay,
                   e.transportable);
    }
}
