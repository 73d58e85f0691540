// A small battlefield for the combat tests: a 12 x 10 map whose layers are all
// direct byte layers (open terrain, no owner), a handful of equipment rows of
// the classes the rules single out, the recording seams, and a wait loop on a
// virtual clock that logs every pause as "Wait <ms>".
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/base/Random.h"
#include "game/model/CombatDraws.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/GameTables.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"
#include "game/model/UnitTable.h"
#include "platform/sys/Clock.h"
#include "tests/seams/RecordingSeams.h"

namespace combat_fixture {

// Equipment rows of the fixture.
enum Row : uint16_t {
    kInfantry = 1,
    kTank = 2,
    kArtillery = 3,
    kFighter = 4,
    kLevelBomber = 5,
    kSubmarine = 6,
    kDestroyer = 7,
    kFort = 8,
    kAirDefense = 9,
    kBattleship = 10,
    kAntiTank = 11,
    kTacBomber = 12,
    kFlak = 13,
    kRecon = 14,
    kTruck = 15,
    kCloseAssault = 48,
};

// Clears the whole record first, so fields not set here are 0 and a name cut to fit keeps its
// closing zero. Movement, ammunition, availability and prestige multiple are the same for each
// row; a test that needs another value changes equipmentTable after SetUp.
inline void defineRow(uint16_t row, const char* name, uint32_t cls, uint32_t target, uint8_t soft, uint8_t hard,
                      uint8_t air, uint8_t naval, uint8_t ground, uint8_t airDef, uint8_t close, uint8_t initiative,
                      uint8_t range, uint8_t medium, uint8_t mode, uint16_t animShape)
{
    EquipmentRecord& e = equipmentTable[row];
    std::memset(&e, 0, sizeof e);
    std::strncpy(e.name, name, sizeof e.name - 1);
    e.equipClass = cls;
    e.targetType = target;
    e.softAttack = soft;
    e.hardAttack = hard;
    e.airAttack = air;
    e.navalAttack = naval;
    e.groundDefense = ground;
    e.airDefense = airDef;
    e.closeDefense = close;
    e.initiative = initiative;
    e.range = range;
    e.moveMedium = medium;
    e.moveMode = mode;
    e.maxMove = 3;
    e.maxAmmo = 10;
    e.availability = 1;
    e.prestigeMultiple = 10;
    e.animShape = animShape;
}

inline void defineRows()
{
    //                                        cls         target        sf hd ai nv gd ad cl in rg md mode  shape
    defineRow(kInfantry, "Rifles", INFANTRY, SOFT_TARGET, 6, 2, 0, 1, 5, 4, 6, 3, 0, 0, LEG, 1);
    // Worked results in the estimate tests rest on these numbers: hard attack 8 against ground
    // defence 8 gives S = 8, so 10 shots make 10 x 8 / 20 = 4 kills.
    defineRow(kTank, "Panzer", TANK, HARD_TARGET, 7, 8, 0, 1, 8, 5, 4, 6, 0, 0, TRACKED, 7);
    defineRow(kArtillery, "Howitzer", ARTILLERY, SOFT_TARGET, 9, 5, 0, 2, 4, 3, 3, 4, 2, 0, TOWED, 21);
    defineRow(kFighter, "Fighter", FIGHTER, AIR_TARGET, 4, 2, 9, 1, 6, 8, 0, 9, 1, 1, AIR, 31);
    defineRow(kLevelBomber, "Bomber", LVLBOMBER, AIR_TARGET, 8, 6, 0, 4, 6, 6, 0, 3, 0, 1, AIR, 46);
    defineRow(kSubmarine, "U-Boat", UBOAT, NAVAL_TARGET, 0, 0, 0, 10, 8, 8, 8, 7, 1, 0, NAVAL, 51);
    defineRow(kDestroyer, "Destroyer", DESTROYER, NAVAL_TARGET, 4, 4, 4, 8, 8, 7, 8, 6, 1, 0, NAVAL, 52);
    defineRow(kFort, "Bunker", FORT, HARD_TARGET, 6, 6, 0, 4, 12, 6, 10, 5, 0, 0, LEG, 61);
    defineRow(kAirDefense, "AA Gun", AIRDEFENSE, SOFT_TARGET, 2, 2, 8, 0, 4, 6, 3, 5, 2, 0, TOWED, 22);
    defineRow(kBattleship, "Battleship", BATTLESHIP, NAVAL_TARGET, 12, 12, 6, 14, 14, 10, 14, 8, 3, 0, NAVAL, 53);
    // Initiative 7 beats the tank's 6, so the estimate test in which the gun waits for the tank
    // shows that something other than initiative decides there.
    defineRow(kAntiTank, "Pak", ANTITANK, SOFT_TARGET, 3, 9, 0, 1, 4, 3, 3, 7, 0, 0, TOWED, 23);
    defineRow(kTacBomber, "Stuka", TACBOMBER, AIR_TARGET, 9, 8, 2, 6, 5, 6, 0, 6, 0, 1, AIR, 32);
    defineRow(kFlak, "Flak", FLAK, SOFT_TARGET, 2, 1, 7, 0, 3, 5, 2, 5, 1, 0, TOWED, 24);
    defineRow(kRecon, "Scout car", RECON, HARD_TARGET, 5, 3, 0, 1, 5, 4, 3, 8, 0, 0, WHEELED, 8);
    defineRow(kTruck, "Lorry", TRUCK, SOFT_TARGET, 0, 0, 0, 0, 2, 2, 1, 1, 0, 0, WHEELED, 9);
    defineRow(kCloseAssault, "Pioneers", INFANTRY, SOFT_TARGET, 8, 6, 0, 1, 6, 4, 7, 4, 0, 0, LEG, 2);
}

// Waits on a virtual clock, one logged step per pause.
class LoggedWaits : public EventLoopSeam {
public:
    explicit LoggedWaits(SeamLog& log) : mLog(log) {}
    // Moves the clock on by 1, so that a loop handling events until a deadline comes to an end.
    void ProcessEvent() override { SysClock::Advance(1); }
    void WaitIdle(uint32_t remaining) override
    {
        mLog.Add("Wait " + std::to_string(remaining));
        SysClock::Advance(remaining);
    }

private:
    SeamLog& mLog;
};

// Last valid indexes, not counts: mapWidth and mapHeight take 11 and 9 for 12 columns and 10 rows,
// so loops over the map include the limit.
constexpr uint16_t kMapLastColumn = 11;
constexpr uint16_t kMapLastRow = 9;

class CombatWorld : public ::testing::Test {
protected:
    // The resets come before the map and the equipment rows are filled, and the layer kinds are
    // set before setMapData writes cells. Animation, hidden units and weather start switched off,
    // so a test that needs one turns it on itself.
    void SetUp() override
    {
        resetGameTables();
        resetCombatWorkArea();
        resetCombatDraws();
        mapWidth = kMapLastColumn;
        mapHeight = kMapLastRow;
        mapLayerCount = 9;
        for (int layer = 0; layer < 9; ++layer) {
            layerKind[layer] = kByteLayer;
            layerIndirect[layer] = 0;
        }
        for (uint32_t x = 0; x <= kMapLastColumn; ++x)
            for (uint32_t y = 0; y <= kMapLastRow; ++y) {
                setMapData(x, y, TERRAIN_LAYER, 1);   // open ground
                setMapData(x, y, OWNER_LAYER, 2);
                setMapData(x, y, INITIATIVE_LAYER, 99);
            }
        defineRows();
        currentSide = 0;
        supplyOption = 1;
        animationOption = 0;
        hiddenUnitsOption = 0;
        weatherOption = 0;
        currentSky = SKY_CLEAR;
        currentGround = GROUND_DRY;
        setEventLoopSeam(&waits);
        combatOutcome().Reset();
        // The earlier source is kept for TearDown; the fixed seed on the next line makes the draws
        // repeatable.
        previousSource = SetRandomSource(nullptr);
        SeedRandom(1);
    }

    void TearDown() override
    {
        // A test may have installed its own source, for instance through ScriptedRandom::Use;
        // putting the earlier one back keeps it out of the next test.
        SetRandomSource(previousSource);
        SeedRandom(1);
        combatOutcome().Reset();
        resetCombatWorkArea();
        resetGameTables();
    }

    // Overwrites the slot completely, so placing again in it replaces the first unit; no map layer
    // is written. The reference points into the shared unit table and lets a test adjust fields
    // such as visible. The row must be defined already, since its name is used: kTank in slot 0
    // becomes "Panzer 0".
    UnitRecord& place(uint32_t side, uint32_t slot, uint16_t row, uint16_t x, uint16_t y, uint8_t strength = 10)
    {
        UnitRecord& u = *unitRecordOf(slot, side);
        std::memset(&u, 0, sizeof u);
        char name[64];
        std::snprintf(name, sizeof name, "%s %u", equipmentRow(row).name, slot);
        std::memcpy(u.name, name, strnlen(name, sizeof u.name - 1));
        u.nation = 1;
        u.equipment = row;
        u.x = x;
        u.y = y;
        u.strength = strength;
        u.fuel = 20;
        u.ammo = 5;
        u.seen = 1;
        u.visible = 1;
        return u;
    }

    // Records roles 0 and 1 as a caller does before an attack.
    void engage(uint32_t attackerSlot, uint32_t attackerSide, uint32_t defenderSlot)
    {
        setCombatParticipant(attackerSlot, attackerSide, kAttackerRole);
        // Sides are 0 and 1, so the exclusive or with 1 gives the opponent.
        setCombatParticipant(defenderSlot, attackerSide ^ 1, kDefenderRole);
    }

    std::vector<std::string> callsStartingWith(const std::vector<std::string>& prefixes) const
    {
        std::vector<std::string> out;
        // The result keeps the log's order, and the break lists a call once even when several
        // prefixes match: "Wait 40" with "Wait" and "Wait 4" appears once.
        for (const std::string& c : seams.log.calls)
            for (const std::string& p : prefixes)
                if (c.compare(0, p.size(), p) == 0) {
                    out.push_back(c);
                    break;
                }
        return out;
    }

    VirtualClockScope clock{SysClock::kDefaultVirtualStart, 0};
    RecordingSeams seams;
    // Must be declared after seams: members are built in order of declaration, and this one holds
    // a reference to seams.log.
    LoggedWaits waits{seams.log};
    RandomSource previousSource = nullptr;
};

// The random value whose volley roll (before the difference) is n (1-20).
constexpr int32_t randomForRoll(int32_t n) { return ((n - 1) * 256 + 19) / 20; }

// A random source that hands out a scripted list, then repeats its last value.
struct ScriptedRandom {
    static inline std::vector<int32_t> values;
    static inline size_t next = 0;
    // The counter goes on after the list has run out: with {5, 9} four calls return 5, 9, 9, 9 and
    // leave next at 4. An empty list gives 0.
    static int32_t Next()
    {
        if (values.empty())
            return 0;
        const int32_t v = values[next < values.size() ? next : values.size() - 1];
        ++next;
        return v;
    }
    // Call it after CombatWorld::SetUp, which would otherwise replace the scripted source with
    // null.
    static void Use(std::vector<int32_t> v)
    {
        values = std::move(v);
        next = 0;
        SetRandomSource(&ScriptedRandom::Next);
    }
};

}  // namespace combat_fixture
