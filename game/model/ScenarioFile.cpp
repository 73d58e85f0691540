/*
 * Reads, checks and writes scenario files and turns a read scenario into the state of the running
 * game. ReadContents fills a staged copy that must pass isValidScenario, and commitScenario then
 * moves it into the global tables, placing the units last so that they find the date and transport
 * counts set. WriteContents applies the same check and puts the fields out in the order
 * ReadContents takes them, so the two must change together. scenarioFileNumber has to be set
 * before Read, because the commit branches on it and stamps it on core units; OpenNumber and
 * SetNumberFromName do so and restore it when reading throws.
 */
#include "game/model/ScenarioFile.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <set>
#include <utility>

#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFileHexTables.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"

// Written at the head of the file and expected there on reading, so changing the text makes
// existing files unreadable.
const zString gScenarioFileTag("ScenarioFile");
int16_t legacyLayoutOffsets[3];
// Each hook is tested before its call, so one that is not set is skipped.
ScenarioLoadHooks scenarioLoadHooks;

namespace {

bool hexOnMap(const MapSection& map, const HexPosition& hex) { return map.Contains(hex.x, hex.y); }

// Both coordinates must be kOffMap; a unit with just one of them set so has to pass the map check
// like a unit on the map.
bool isOffMap(const ScenarioUnit& unit) { return unit.x == kOffMap && unit.y == kOffMap; }

// The record a unit entry becomes in its slot, with the load's defaults (full ammunition and fuel, embarked when it
// has a carrier); the name and the slot's companions are the slot's.
UnitRecord unitRecordOfEntry(const ScenarioUnit& entry)
{
    // Value initialisation zeroes the fields an entry does not supply, such as the reserve
    // strength.
    UnitRecord unit{};
    unit.equipment = entry.equipment;
    unit.transport = entry.transport;
    unit.nation = entry.nation;
    unit.carrier = entry.carrier;
    unit.x = entry.x;
    unit.y = entry.y;
    unit.strength = entry.strength;
    unit.entrenchment = entry.entrenchment;
    unit.experienceLevel = entry.experienceLevel;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    unit.ammo = own.maxAmmo;
    unit.fuel = own.maxFuel;
    // A unit without a fuel supply of its own gets its transport's: with an own maximum of 0 and a
    // transport maximum of 40 it starts with 40.
    if (own.maxFuel == 0 && unit.transport != 0)
        unit.fuel = equipmentRow(unit.transport).maxFuel;
    unit.mode = unit.carrier != 0 ? MODE_EMBARKED : MODE_OWN;
    return unit;
}

// A unit entry is sound when the record it becomes passes the check of every unit a game file brings (so that a
// game begun from it saves into a file that opens again) and it has a nation.
bool isValidUnit(const ScenarioUnit& unit, const MapSection& map)
{
    return unit.nation >= 1 && unitRecordFault(unitRecordOfEntry(unit), map.width, map.height) == nullptr &&
           (isOffMap(unit) || map.Contains(unit.x, unit.y));
}

// The level a loaded unit moves at (1 air, 0 surface): an embarked unit's is its carrier's.
uint8_t levelOf(const ScenarioUnit& unit)
{
    // The carrier decides for an embarked unit, so a ground unit in an air transport counts as air
    // and may share a hex with a surface unit.
    return equipmentRow(unit.carrier != 0 ? unit.carrier : unit.equipment).moveMedium;
}

// True when no two units with strength, of either side, stand on one hex at one level.
bool unitsStandApart(const ScenarioContents& c)
{
    // Holds the pairs of map cell and level already taken; insert reports false for a pair seen
    // before. An air and a surface unit on one hex make two different pairs and pass, while two
    // surface units there fail. Units without strength or off the map are skipped before Cell is
    // asked for their position.
    std::set<std::pair<uint32_t, uint8_t>> taken;
    for (const std::vector<ScenarioUnit>* units : {&c.coreUnits[0], &c.auxUnits[0], &c.coreUnits[1], &c.auxUnits[1]})
        for (const ScenarioUnit& unit : *units)
            if (unit.strength != 0 && !isOffMap(unit) &&
                !taken.insert({c.map.Cell(unit.x, unit.y), levelOf(unit)}).second)
                return false;
    return true;
}

// The header checks that bound the reading itself.
bool countsFit(const ScenarioContents& c)
{
    // The limits match the slots commitScenario can fill; its loops would silently drop entries
    // beyond them.
    for (int side = 0; side < 2; ++side)
        if (c.coreUnits[side].size() > static_cast<size_t>(kCoreSlots) ||
            c.auxUnits[side].size() > static_cast<size_t>(kAuxiliarySlots))
            return false;
    return c.deploymentHexes.size() <= static_cast<size_t>(kDeploymentHexes);
}

void readUnit(GameFieldReader& in, ScenarioUnit& unit)
{
    // Order and widths must match writeUnit, or the rest of the file is read out of step.
    unit.equipment = in.U16();
    unit.transport = in.U16();
    unit.nation = in.U8();
    unit.carrier = in.U16();
    unit.x = in.U16();
    unit.y = in.U16();
    unit.strength = in.U8();
    unit.entrenchment = in.U8();
    unit.experienceLevel = in.U8();
}

void writeUnit(GameFieldWriter& out, const ScenarioUnit& unit)
{
    out.U16(unit.equipment);
    out.U16(unit.transport);
    out.U8(unit.nation);
    out.U16(unit.carrier);
    out.U16(unit.x);
    out.U16(unit.y);
    out.U8(unit.strength);
    out.U8(unit.entrenchment);
    out.U8(unit.experienceLevel);
}

}  // namespace

// Runs after a read and before a write, so contents that fail here neither reach the game nor get
// stored. The list sizes and the map are checked first because the later tests use them.
bool isValidScenario(const ScenarioContents& c, const MapLayout& layout)
{
    if (!countsFit(c) || !c.map.IsValid(layout))
        return false;
    // 0 passes, so a side may have fewer nations than places in its list.
    for (uint8_t nation : c.sideNations)
        if (nation > kNationCount)
            return false;
    if (c.sideOffensive[0] > 1 || c.sideOffensive[1] > 1)
        return false;
    // commitScenario casts both values to unsigned, where a negative one would turn into a huge
    // number.
    if (c.rolledSky < 0 || c.rolledSky > 3 || c.weatherZone < 0 || c.weatherZone > 3)
        return false;
    if (c.coreSlotLimit > kCoreSlots || c.auxSlotLimit > kAuxiliarySlots || c.enemySlotLimit > kUnitSlots)
        return false;
    if (c.turns == 0 || c.day < 1 || c.day > 31 || c.month < 1 || c.month > 12)
        return false;
    for (uint16_t row : c.transportRows)
        if (row >= kEquipmentRows)
            return false;
    // An x of kNoHex marks an unused place, and its y is then not looked at.
    for (const HexPosition& hex : c.victoryHexes)
        if (hex.x != kNoHex && !hexOnMap(c.map, hex))
            return false;
    for (const HexPosition& hex : c.deploymentHexes)
        if (hex.x != kNoHex && !hexOnMap(c.map, hex))
            return false;
    for (int side = 0; side < 2; ++side) {
        for (const ScenarioUnit& unit : c.coreUnits[side])
            if (!isValidUnit(unit, c.map))
                return false;
        for (const ScenarioUnit& unit : c.auxUnits[side])
            if (!isValidUnit(unit, c.map))
                return false;
    }
    // Has to follow the unit checks, since it looks up a map cell for units taken to be on the
    // map.
    return unitsStandApart(c);
}

void appendScenarioNumber(zString& text, uint32_t number)
{
    char digits[16];
    // Pads to three digits: 7 becomes 007 and 38 becomes 038. A longer number is not cut, and 16
    // characters hold the longest 32-bit value with its ending zero.
    std::snprintf(digits, sizeof digits, "%03u", number);
    zString tail;
    tail.AssignText(digits);
    text.Append(tail);
}

// Gives a core slot the date and scenario in which its unit joined. The game date must already be
// that of the new scenario, which is why commitScenario sets the header before it places units.
void stampCoreUnitDate(uint32_t slot)
{
    if (slot >= static_cast<uint32_t>(kCoreSlots))
        return;
    const UnitRecord* unit = unitRecordOf(slot, currentSide);
    // A unit with strength that already has a stamp keeps it, together with its promotion history.
    // An empty slot or one without a stamp starts afresh.
    if (commissionStamps[slot] != 0 && unit != nullptr && unit->strength != 0)
        return;
    std::memset(promotionHistory[slot], 0, sizeof promotionHistory[slot]);
    // One byte each for year, month, day and scenario, from high to low: year 40, month 6, day 5
    // in scenario 5 gives 0x28060505.
    commissionStamps[slot] = static_cast<uint32_t>(gameYear) << 24 | static_cast<uint32_t>(gameMonth) << 16 |
                             static_cast<uint32_t>(gameDay) << 8 | scenarioFileNumber;
}

// ---- reading and writing ----

ScenarioFile::ScenarioFile()
{
    Set("qSCN", "qGeN", "scn");
}

void ScenarioFile::ReadContents(ScenarioContents& contents, const MapLayout& layout)
{
    // Everything goes into this copy first. An exception during the read or the checks leaves the
    // caller's contents as they were.
    ScenarioContents staged;
    readWholeGameFile(*this, [&](zFile&) {
        GameFieldReader in(*this);
        ExpectTag(gScenarioFileTag);
        in.Bytes(staged.sideNations, sizeof staged.sideNations);
        staged.drawFlags = in.S32();
        in.Bytes(staged.sideOffensive, sizeof staged.sideOffensive);
        staged.rolledSky = in.S8();
        staged.weatherZone = in.S8();
        staged.coreSlotLimit = in.U8();
        staged.auxSlotLimit = in.U8();
        staged.enemySlotLimit = in.U8();
        staged.turns = in.U8();
        staged.day = in.U8();
        staged.month = in.U8();
        staged.year = in.U8();
        staged.turnsPerDay = in.U8();
        staged.daysPerTurn = in.U8();
        staged.computerIncome[0] = in.U16();
        staged.computerIncome[1] = in.U16();
        in.Bytes(staged.computerIncomeInterval, sizeof staged.computerIncomeInterval);
        uint8_t coreCount[2];
        uint8_t auxCount[2];
        in.Bytes(coreCount, sizeof coreCount);
        in.Bytes(auxCount, sizeof auxCount);
        // The counts are checked before they size the unit lists, so a damaged count is refused
        // before any entry is read for it. They stand well ahead of the units in the file and are
        // held until then.
        in.Require(coreCount[0] <= kCoreSlots && coreCount[1] <= kCoreSlots);
        in.Require(auxCount[0] <= kAuxiliarySlots && auxCount[1] <= kAuxiliarySlots);
        for (HexPosition& hex : staged.victoryHexes) {
            hex.x = in.U16();
            hex.y = in.U16();
        }
        const uint16_t deployments = in.U16();
        in.Require(deployments <= kDeploymentHexes);
        staged.deploymentHexes.resize(deployments);
        for (HexPosition& hex : staged.deploymentHexes) {
            hex.x = in.U16();
            hex.y = in.U16();
        }
        staged.prestige[0] = in.U16();
        staged.prestige[1] = in.U16();
        in.Bytes(staged.airTransports, sizeof staged.airTransports);
        in.Bytes(staged.seaTransports, sizeof staged.seaTransports);
        for (uint16_t& row : staged.transportRows)
            row = in.U16();
        // The units come side by side, core before auxiliary, whereas the counts above come as
        // both core counts and then both auxiliary counts.
        for (int side = 0; side < 2; ++side) {
            staged.coreUnits[side].resize(coreCount[side]);
            for (ScenarioUnit& unit : staged.coreUnits[side])
                readUnit(in, unit);
            staged.auxUnits[side].resize(auxCount[side]);
            for (ScenarioUnit& unit : staged.auxUnits[side])
                readUnit(in, unit);
        }
        ReadMapSection(staged.map, layout);
        // The map section is the last part, so anything left after it makes the file invalid.
        in.RequireEnd();
        // Single fields were bounded above only where they size the reading; the ranges and the
        // links between fields are checked here, once the map is known.
        in.Require(isValidScenario(staged, layout));
    });
    contents = std::move(staged);
}

void ScenarioFile::WriteContents(const ScenarioContents& c, const MapLayout& layout)
{
    writeWholeGameFile(*this, [&](zFile&) {
        // Checked before the tag and the fields go out, so that a file is not written which
        // ReadContents would refuse.
        if (!isValidScenario(c, layout))
            failGameFile(*this, kErr_BadName);
        GameFieldWriter out(*this);
        WriteTag(gScenarioFileTag);
        out.Bytes(c.sideNations, sizeof c.sideNations);
        out.S32(c.drawFlags);
        out.Bytes(c.sideOffensive, sizeof c.sideOffensive);
        out.S8(c.rolledSky);
        out.S8(c.weatherZone);
        out.U8(c.coreSlotLimit);
        out.U8(c.auxSlotLimit);
        out.U8(c.enemySlotLimit);
        out.U8(c.turns);
        out.U8(c.day);
        out.U8(c.month);
        out.U8(c.year);
        out.U8(c.turnsPerDay);
        out.U8(c.daysPerTurn);
        out.U16(c.computerIncome[0]);
        out.U16(c.computerIncome[1]);
        out.Bytes(c.computerIncomeInterval, sizeof c.computerIncomeInterval);
        // Both core counts go first and then both auxiliary counts, as ReadContents takes them in
        // two arrays of two bytes.
        for (int side = 0; side < 2; ++side)
            out.U8(static_cast<uint8_t>(c.coreUnits[side].size()));
        for (int side = 0; side < 2; ++side)
            out.U8(static_cast<uint8_t>(c.auxUnits[side].size()));
        for (const HexPosition& hex : c.victoryHexes) {
            out.U16(hex.x);
            out.U16(hex.y);
        }
        out.U16(static_cast<uint16_t>(c.deploymentHexes.size()));
        for (const HexPosition& hex : c.deploymentHexes) {
            out.U16(hex.x);
            out.U16(hex.y);
        }
        out.U16(c.prestige[0]);
        out.U16(c.prestige[1]);
        out.Bytes(c.airTransports, sizeof c.airTransports);
        out.Bytes(c.seaTransports, sizeof c.seaTransports);
        for (uint16_t row : c.transportRows)
            out.U16(row);
        for (int side = 0; side < 2; ++side) {
            for (const ScenarioUnit& unit : c.coreUnits[side])
                writeUnit(out, unit);
            for (const ScenarioUnit& unit : c.auxUnits[side])
                writeUnit(out, unit);
        }
        WriteMapSection(c.map, layout);
    });
}

// Turns a zException into an error code for callers that do not catch; other exception types pass
// through.
int32_t writeScenarioFileAt(const std::string& path, const ScenarioContents& contents, const MapLayout& layout)
{
    try {
        ScenarioFile file;
        if (!aimGameFileAt(file, path))
            return kErr_BadName;
        file.WriteContents(contents, layout);
    } catch (const zException& e) {
        // An exception that carries code 0 is reported as kErr_Unknown, so that a failed write is
        // not taken for success.
        return e.GetCode() != 0 ? e.GetCode() : kErr_Unknown;
    }
    return kErr_None;
}

// ---- committing a read scenario ----

namespace {

// One unit entry placed into its slot, with the load's defaults.
void placeUnit(const ScenarioUnit& entry, uint16_t slot, uint8_t side, bool core, bool continuing)
{
    // An entry without a slot record is dropped here, before it can use up a transport.
    UnitRecord* unit = unitRecordOf(slot, side);
    if (unit == nullptr)
        return;
    *unit = unitRecordOfEntry(entry);

    // Follows the assignment of the whole record, which would wipe a name given earlier.
    if (scenarioLoadHooks.assignDefaultUnitName)
        scenarioLoadHooks.assignDefaultUnitName(slot, side);
    if (core && (side == 1 || !continuing))
        stampCoreUnitDate(slot);

    // An embarked unit uses up one transport of its side, air or sea by its carrier's medium. Core
    // units in a campaign do not count. The number stops at 0, so surplus embarked units do not
    // make it wrap.
    if (unit->carrier != 0 && (!core || campaignGame == 0)) {
        uint8_t& free = equipmentRow(unit->carrier).moveMedium == 1 ? airTransports[side] : seaTransports[side];
        if (free > 0)
            --free;
    }
}

}  // namespace

// The order matters: slots are emptied before units go in, the date is set before equipment
// availability and stamps depend on it, and transports are counted before placeUnit takes from
// them. A false result comes from the availability update, when the header is already replaced and
// no unit has been placed.
bool commitScenario(const ScenarioContents& c)
{
    // Taken once at the start, since campaignFreshStart is cleared at the end. It decides whether
    // side 0 keeps its core units and its prestige.
    const bool continuing = campaignGame != 0 && campaignFreshStart == 0;

    // Turn flags, the computer's targets, the unit table.
    firstTurnPending[0] = firstTurnPending[1] = 1;
    if (scenarioLoadHooks.clearComputerTargets)
        scenarioLoadHooks.clearComputerTargets();
    if (continuing) {
        for (uint32_t slot = 0; slot < static_cast<uint32_t>(kUnitSlots); ++slot) {
            for (uint8_t side = 0; side < 2; ++side) {
                // Side 0's core units carry over from the scenario before; the other slots of both
                // sides are emptied.
                if (side == 0 && slot < static_cast<uint32_t>(kCoreSlots))
                    continue;
                UnitRecord* unit = unitRecordOf(slot, side);
                // Zero strength and reserve mark the slot as free, which lets clearFreeUnitSlots
                // below remove the rest.
                unit->strength = 0;
                unit->reserveStrength = 0;
            }
        }
    } else {
        std::memset(static_cast<void*>(unitTable), 0, sizeof unitTable);
    }
    // The slots freed here, and the core slots whose units were lost in the scenario before, keep nothing of them.
    clearFreeUnitSlots();

    // The header.
    std::memcpy(sideNations, c.sideNations, sizeof sideNations);
    scenarioDrawFlags = c.drawFlags;
    // The sign bit of the flags alone chooses between the fixed offsets and zeros.
    if (scenarioDrawFlags < 0) {
        legacyLayoutOffsets[0] = 160;
        legacyLayoutOffsets[1] = 60;
        legacyLayoutOffsets[2] = 11;
    } else {
        legacyLayoutOffsets[0] = legacyLayoutOffsets[1] = legacyLayoutOffsets[2] = 0;
    }
    sideOffensive[0] = c.sideOffensive[0];
    sideOffensive[1] = c.sideOffensive[1];
    rolledSky = static_cast<uint32_t>(c.rolledSky);
    weatherZone = static_cast<uint32_t>(c.weatherZone);
    coreSlotLimit = c.coreSlotLimit;
    auxSlotLimit = c.auxSlotLimit;
    enemySlotLimit = c.enemySlotLimit;
    turnsRemaining = c.turns;
    gameDay = c.day;
    gameMonth = c.month;
    gameYear = c.year;
    // This campaign branch replaces the file's date with day 5, month 6, year 40. It must happen
    // before the availability update and the unit stamps read the date.
    if (campaignGame != 0 && scenarioFileNumber == 5 && campaignBranch == 1) {
        gameDay = 5;
        gameMonth = 6;
        gameYear = 40;
    }
    turnsPerDay = c.turnsPerDay;
    dayTurnCounter = 0;
    daysPerTurn = c.daysPerTurn;
    computerIncome[0] = c.computerIncome[0];
    computerIncome[1] = c.computerIncome[1];
    computerIncomeInterval[0] = c.computerIncomeInterval[0];
    computerIncomeInterval[1] = c.computerIncomeInterval[1];
    std::memcpy(victoryHexes, c.victoryHexes, sizeof victoryHexes);

    // Deployment hexes.
    for (HexPosition& hex : deploymentHexes)
        hex = {kNoHex, kNoHex};
    // Places beyond the file's list keep the kNoHex set above, so hexes of the scenario before do
    // not linger.
    for (size_t i = 0; i < c.deploymentHexes.size() && i < static_cast<size_t>(kDeploymentHexes); ++i)
        deploymentHexes[i] = c.deploymentHexes[i];

    // Prestige; a continued campaign adds the file's to side 0's (saturating).
    sidePrestige[1] = c.prestige[1];
    if (!continuing) {
        sidePrestige[0] = c.prestige[0];
    } else if (scenarioFileNumber == 36) {
        // Scenario 36 of a continued campaign ignores both the carried prestige and the file's.
        sidePrestige[0] = 30000;
    } else {
        // Added in 32 bits so that the overflow can be seen: 65000 and 1000 give 66000, which is
        // stored as 65535.
        const uint32_t sum = static_cast<uint32_t>(sidePrestige[0]) + c.prestige[0];
        sidePrestige[0] = static_cast<uint16_t>(sum > 0xFFFF ? 0xFFFF : sum);
    }

    // Equipment available at the date.
    if (!updateSideEquipmentAvailability(0) || !updateSideEquipmentAvailability(1))
        return false;

    // Transports.
    airTransports[0] = c.airTransports[0];
    airTransports[1] = c.airTransports[1];
    seaTransports[0] = c.seaTransports[0];
    seaTransports[1] = c.seaTransports[1];
    // The file lists side 0's two rows first and then side 1's.
    transportTypes[0][0] = c.transportRows[0];
    transportTypes[0][1] = c.transportRows[1];
    transportTypes[1][0] = c.transportRows[2];
    transportTypes[1][1] = c.transportRows[3];

    // Units; side 0's core entries are dropped when the campaign continues.
    for (uint8_t side = 0; side < 2; ++side) {
        // Core entry k goes into slot k and auxiliary entry k into slot kCoreSlots + k, so the
        // order in the file fixes the slots.
        if (side == 1 || !continuing)
            for (size_t k = 0; k < c.coreUnits[side].size() && k < static_cast<size_t>(kCoreSlots); ++k)
                placeUnit(c.coreUnits[side][k], static_cast<uint16_t>(k), side, true, continuing);
        for (size_t k = 0; k < c.auxUnits[side].size() && k < static_cast<size_t>(kAuxiliarySlots); ++k)
            placeUnit(c.auxUnits[side][k], static_cast<uint16_t>(kCoreSlots + k), side, false, continuing);
    }

    // Turns, the map, the computer's target count, special hexes and slot roles.
    totalTurns = turnsRemaining;
    commitMapSection(c.map);
    // One target for every ten enemy slots and one more, at most ten: a limit of 35 gives 4, and
    // from 90 on it stays at 10.
    const uint32_t targets = enemySlotLimit / 10u + 1u;
    computerTargetCount = static_cast<uint8_t>(targets > 10 ? 10 : targets);
    buildCityHexTables();
    assignComputerUnitRoles();

    // Two people play: each side's prestige setting applies.
    if (sideIsComputer[0] == 0 && sideIsComputer[1] == 0)
        for (int side = 0; side < 2; ++side)
            sidePrestige[side] = prestigeSetting(sidePrestige[side], sidePrestigeSetting[side]);

    // The load is done: a campaign continues from here, and the scenario's losses start at zero.
    campaignFreshStart = 0;
    std::memset(scenarioLosses, 0, sizeof scenarioLosses);
    return true;
}

bool ScenarioFile::Read()
{
    ScenarioContents contents;
    // Completes the read and its checks before the commit touches the game, so a damaged file
    // leaves the running game's tables alone.
    ReadContents(contents, MapLayout::Current());
    return commitScenario(contents);
}

// ---- names and numbers ----

ScenarioFile::ScenarioFile(const zFile& spec) : ScenarioFile()
{
    Assign(spec);
    // Set again after Assign, so that the file has the scenario type whatever the given spec
    // carried.
    Set("qSCN", "qGeN", "scn");
}

bool ScenarioFile::OpenNumber(uint32_t number)
{
    const uint8_t previous = scenarioFileNumber;
    // Set before the read because commitScenario and the unit stamps use it; the catch below puts
    // the former number back.
    scenarioFileNumber = static_cast<uint8_t>(number);
    // Number 7 leads to the name game007 in the engine's scenario folder.
    zString name("game");
    appendScenarioNumber(name, number);
    GetFileSpec().Assign(engineScenarioFolder());
    SetName(name, false);
    try {
        return Read();
    } catch (...) {
        scenarioFileNumber = previous;
        if (IsOpen()) {
            // Reporting is off while closing, so that the clean-up raises no report of its own
            // before the first error is passed on.
            const bool reporting = SetReporting(false);
            Close();
            SetReporting(reporting);
        }
        throw;
    }
}

// Accepts the prefix in either case, then digits, then the end or a dot: GAME007.scn gives 7,
// while game.scn and game7a are refused. scenarioFileNumber changes only on success.
bool ScenarioFile::NumberFromName()
{
    const char* name = GetName().GetText();
    static const char kPrefix[] = "game";
    // A name shorter than the prefix fails at its ending zero, so the loop does not read past it.
    for (size_t i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(name[i])) != kPrefix[i])
            return false;
    uint32_t number = 0;
    size_t digits = 0;
    const char* p = name + 4;
    for (; std::isdigit(static_cast<unsigned char>(*p)); ++p, ++digits) {
        number = number * 10 + static_cast<uint32_t>(*p - '0');
        // Tested after each digit, so a long row of digits cannot overflow number; game300 is
        // refused because the scenario number is one byte.
        if (number > 255)
            return false;
    }
    if (digits == 0 || (*p != 0 && *p != '.'))
        return false;
    scenarioFileNumber = static_cast<uint8_t>(number);
    return true;
}

void ScenarioFile::SetNumberFromName()
{
    // Kept before NumberFromName replaces it, so that a failed read can restore it.
    const uint8_t previous = scenarioFileNumber;
    if (!NumberFromName())
        ThrowException(exTrue);
    try {
        Read();
    } catch (...) {
        scenarioFileNumber = previous;
        throw;
    }
    // Reached when the read has not thrown: the game selection is closed first and the scenario is
    // started after it.
    shellSeam().CloseGameSelection();
    if (scenarioLoadHooks.startScenario)
        scenarioLoadHooks.startScenario(0);
}
