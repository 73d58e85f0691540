#include "game/model/PlayStateSections.h"

#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitTable.h"

namespace {
constexpr int kReferenceTextBytes = 100;
constexpr uint16_t kMaxDossierReferences = 2;
constexpr uint16_t kDeploymentListRoomWords = 100;
}   // namespace

void writeDefaultWindowPlacements(zFile& file) { GameFieldWriter(file).Zeros(kWindowPlacementsBytes); }

void writeDefaultMainWindowState(zFile& file)
{
    GameFieldWriter out(file);
    out.Zeros(1 + 25 + 1);   // play mode, every button disabled, the spare byte
    out.U8(gameStartFlag);
    out.U8(0);               // no placement under way
}

void writeDefaultNewEquipmentCounters(zFile& file) { GameFieldWriter(file).Zeros(kNewEquipmentBytes); }

void writeEmptyDossierBlock(zFile& file) { GameFieldWriter(file).U16(0); }

void writeDefaultDeploymentState(zFile& file) { GameFieldWriter(file).Zeros(kDeploymentStateBytes); }

void checkWindowPlacements(GameFieldReader& in)
{
    // The windows take their own flags and keep only positions that lie on a display; the slot picks one of two.
    for (int window = 0; window < 3; ++window) {
        in.Skip(2 + 8 + 2);
        in.Require(in.U8() <= 1);
    }
}

uint8_t checkMainWindowState(GameFieldReader& in)
{
    in.Require(in.U8() <= 2);
    for (int button = 0; button < 25; ++button)
        in.Require(in.U8() <= 4);   // the button states, up to latched
    // The battlefield pane's bytes: the spare byte is never set, the two flags are 0 or 1.
    in.Require(in.U8() == 0);
    const uint8_t startFlag = in.U8();
    in.Require(startFlag <= 1 && in.U8() <= 1);
    return startFlag;
}

NewEquipmentCounters readNewEquipmentCounters(GameFieldReader& in)
{
    uint16_t months[2] = {};
    uint16_t years[2] = {};
    in.U16Array(months, 2);
    in.U16Array(years, 2);
    // A month indexes nothing but is compared with the game's (1-12); a year is the game's byte since 1900. A
    // negative word or one past either range is no state this game writes.
    for (int side = 0; side < 2; ++side)
        in.Require(months[side] <= 12 && years[side] <= 255);
    NewEquipmentCounters counters{};
    for (int side = 0; side < 2; ++side) {
        counters.month[side] = static_cast<int16_t>(months[side]);
        counters.year[side] = static_cast<int16_t>(years[side]);
    }
    return counters;
}

void checkNewEquipmentCounters(GameFieldReader& in) { readNewEquipmentCounters(in); }

void checkDossierBlock(GameFieldReader& in)
{
    const uint16_t count = in.U16();
    in.Require(count <= kMaxDossierReferences);
    for (uint16_t i = 0; i < count; ++i) {
        in.Skip(3 * kReferenceTextBytes);
        in.Require(in.U16() <= 1);
        zPath path;
        const int32_t error = in.File().ReadPath(path);
        in.Require(error == kErr_None);
    }
}

void checkDeploymentState(GameFieldReader& in)
{
    uint16_t slots[kDeploymentListRoomWords];
    in.U16Array(slots, kDeploymentListRoomWords);
    const uint16_t count = in.U16();
    in.Require(count <= kDeploymentListRoomWords);
    // Each counted entry is a slot of the unit table.
    for (uint16_t i = 0; i < count; ++i) in.Require(slots[i] < kUnitSlots);
    in.Require(in.U8() <= 1 && in.U8() <= 1);
}

void checkPlayStateSections(GameFieldReader& in)
{
    checkWindowPlacements(in);
    checkMainWindowState(in);
    checkNewEquipmentCounters(in);
    checkDossierBlock(in);
    checkDeploymentState(in);
}
