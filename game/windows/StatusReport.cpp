// The status pane's report: the weather with tomorrow's forecast and the turn count, the block of the selected unit
// and of the unit under the pointer, the hex under the pointer and the expected losses of an attack on it.
#include <algorithm>
#include <cstring>

#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/CombatEstimate.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/MapViewState.h"
#include "game/model/MoveRange.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/windows/StatusPane.h"
#include "game/windows/VerbatimText.h"

namespace {

constexpr int32_t kLeftColumnWidth = 150;
constexpr int32_t kUnitBlockWidth = 200;
constexpr int32_t kCursorBlockInset = 165;
constexpr int32_t kEmblemWidth = 20;
constexpr int32_t kSecondColumn = 90;
constexpr int32_t kMedalGap = 3;
constexpr uint16_t kUnreachable = 255;
constexpr uint16_t kAlertHexValue = 50;

const char* SkyName(uint32_t sky) { return skyStateNames[std::min<uint32_t>(sky, kSkyStateCount - 1)]; }
const char* GroundName(uint32_t ground) { return groundStateNames[std::min<uint32_t>(ground, kGroundStateCount - 1)]; }

// The unit's name: the 20th byte of the field is the custom-name flag, not part of the name.
zString UnitName(const UnitRecord& unit)
{
    char name[sizeof unit.name] = {};
    std::memcpy(name, unit.name, sizeof unit.name - 1);
    return verbatimText(name);
}

zRect Lowered(zRect rect, int32_t dy) { return rect.Offset(0, dy); }

// The e-mail replay flag: set while a received turn is being replayed.
bool ReplayFlag() { return statusPaneDisplayFlag != 0; }

// Hidden units off: every enemy unit counts as seen.
bool IsSeen(const UnitRecord& unit) { return unit.seen != 0 || hiddenUnitsOption == 0; }

bool IsSideOneNation(uint8_t nation)
{
    if (nation == 0) return false;
    for (int32_t i = 0; i < 5; ++i) {
        const uint8_t n = sideNations[1 + 2 * i];
        if (n == 0) return false;
        if (n == nation) return true;
    }
    return false;
}

}  // namespace

void StatusPane::DrawReport(bool pointerOverMap)
{
    const int32_t width = int32_t(GetFrame().Width());
    const int32_t t = gStatusTextTop;
    currentHex.x = uint16_t(mCursorHex.mX);
    currentHex.y = uint16_t(mCursorHex.mY);
    uint8_t side = 255, slot = 255;
    const uint8_t level = viewAirLevel;
    const UnitRecord* found =
        pointerOverMap && unitAtCursor(side, slot, level) ? unitRecordOf(slot, side) : nullptr;
    if (found != nullptr && found == mShownUnit) {
        // A stacked hex: report the other unit there.
        found = unitAtCursor(side, slot, uint8_t(level == 0 ? 1 : 0)) ? unitRecordOf(slot, side) : nullptr;
    }
    if (mCursorHex != kNullHex && found != nullptr && (mReportMode == 1 || found != mShownUnit))
        DrawUnitLine(found, 2, width - kCursorBlockInset);

    bool hexInfoLeftOut = false;
    if (!(isComputerMoving() && ReplayFlag())) {
        // While a turn is replayed the unit whose orders are shown is not reported (the sender's unit line is not
        // the watcher's to read): the weather and the turn stand in its place.
        if (mReportMode == 1 || ReplayFlag()) {
            const zRect column(0, t, kLeftColumnWidth, t + kLineHeight);
            if (weatherOption != 0) {
                DrawText(zString("Current: %s (%s)", SkyName(currentSky), GroundName(currentGround)), column, 0,
                         false);
                DrawText(zString("Forecast: %s (%s)", SkyName(uint32_t(mForecastSky)), GroundName(mForecastGround)),
                         Lowered(column, kLineHeight), 0, false);
            } else {
                DrawText(zString("Today: %s (%s)", SkyName(0), GroundName(0)), column, 0, false);
                DrawText(zString("Tomorrow: %s (%s)", SkyName(0), GroundName(0)), Lowered(column, kLineHeight), 0,
                         false);
            }
            // A count of turns remaining past the total (from a file) shows the first turn, not a negative one.
            const int32_t turn =
                std::clamp(int32_t(totalTurns) - int32_t(turnsRemaining) + 1, 1, std::max(1, int32_t(totalTurns)));
            DrawText(zString("Turn: %d of %d", int(turn), int(totalTurns)), Lowered(column, 2 * kLineHeight), 0,
                     false);
        } else if (mReportMode == 2) {
            const uint16_t foundSlot = found != nullptr ? unitSlotOf(found) : kNoSlot;
            if (found != nullptr && mShownUnit != nullptr && unitSideOf(found) != (currentSide & 1) && IsSeen(*found) &&
                battlefieldPane != nullptr && battlefieldPane->IsTarget(foundSlot)) {
                if (mEstimateDone == 0) {
                    setCombatParticipant(foundSlot, unitSideOf(found), 1);
                    DrawUnitLine(mShownUnit, 3, 0);
                    hexInfoLeftOut = true;
                } else {
                    DrawUnitLine(mShownUnit, 1, 0);
                }
            } else {
                DrawUnitLine(mShownUnit, 1, 0);
            }
        }
    }
    if (gStatusMessage.IsEmpty() && (pointerOverMap || !mLines->IsEmpty()) && (!hexInfoLeftOut || !mLines->IsEmpty()))
        DrawHexInfo();
}

void StatusPane::DrawUnitLine(const UnitRecord* unit, int32_t mode, int32_t x)
{
    if (isComputerMoving() || ReplayFlag() || unit == nullptr || !IsSeen(*unit)) return;
    const int32_t t = gStatusTextTop;
    // Each side's units carry that side's emblem and medals, whichever campaign is played.
    const int32_t index = IsSideOneNation(unit->nation) ? 1 : 0;
    DrawPictureAt(mLogos[index].get(), x, t);
    const int32_t textLeft = x + kEmblemWidth;
    const int32_t second = textLeft + kSecondColumn;
    const int32_t right = x + kUnitBlockWidth;

    // Name and strength.
    const zString name = UnitName(*unit);
    DrawText(name, zRect(textLeft, t, right, t + kLineHeight), 0, false);
    const int32_t afterName = textLeft + TextWidth(name);
    DrawText(zString(" (%d)", int(unit->strength)), zRect(afterName, t, right, t + kLineHeight), 0,
             unit->strength < 10);

    // Ammunition and fuel, each in the alert colour at half or less of its maximum.
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    const zString ammo("Ammo:%d", int(unit->ammo));
    DrawText(ammo, zRect(textLeft, t + kLineHeight, second, t + 2 * kLineHeight), 0, unit->ammo <= own.maxAmmo / 2);
    const uint8_t fuelMax = unit->transport != 0 ? equipmentRow(unit->transport).maxFuel : own.maxFuel;
    const int32_t afterAmmo = textLeft + TextWidth(ammo);
    DrawText(zString(" Fuel:%d", int(unit->fuel)), zRect(afterAmmo, t + kLineHeight, right, t + 2 * kLineHeight), 0,
             fuelMax > 0 && unit->fuel <= fuelMax / 2);

    // The equipment. A name longer than its column runs on, and the medals beside it move along behind it.
    const zString equipment = verbatimText(own.name);
    const int32_t equipmentRight = std::max(second, textLeft + TextWidth(equipment));
    DrawText(equipment, zRect(textLeft, t + 2 * kLineHeight, equipmentRight, t + 3 * kLineHeight), 0, false);

    if (mode >= 1 && mode <= 3) {
        DrawText(zString("Ent:%d", int(unit->entrenchment)), zRect(second, t + kLineHeight, right, t + 2 * kLineHeight),
                 0, false);
        if (unit->transport != 0)
            DrawPictureAt(mTransportIcons[equipmentRow(unit->transport).moveMode == 2 ? 0 : 1].get(), second + 30,
                          t + kLineHeight + 2);
        const std::unique_ptr<zPicture>* row = mMedals[index];
        const int32_t step = row[0]->GetSize().mX + 1;
        const int32_t levels = std::min<int32_t>(unit->experienceLevel, 5);
        int32_t at = equipmentRight > second ? equipmentRight + kMedalGap : second;
        for (int32_t i = 0; i < levels; ++i, at += step)
            DrawPictureAt(row[kMedalsPerRow - 1].get(), at, t + 2 * kLineHeight);
        const int32_t partial = std::min<int32_t>(unit->experience / 20, kMedalsPerRow - 1);
        if (levels <= 4 && partial != 0) DrawPictureAt(row[partial].get(), at, t + 2 * kLineHeight);
    }

    if (mode == 3 && mEstimateDone == 0 && mLines->IsEmpty() && gStatusMessage.IsEmpty()) {
        uint8_t attackerLoss = 0, defenderLoss = 0;
        estimateCombat(attackerLoss, defenderLoss);
        const int32_t width = int32_t(GetFrame().Width());
        const int32_t left = width / 2 - kMessageIndent;
        DrawText(zString("Expected losses:"), zRect(left, t, width, t + kLineHeight), 0, false);
        DrawText(zString("Attk:%d Dfnd:%d", int(attackerLoss), int(defenderLoss)),
                 zRect(left, t + kLineHeight, width, t + 2 * kLineHeight), 0, false);
    }
}

void StatusPane::DrawHexInfo()
{
    if (!mLines->IsEmpty()) {
        DrawNotice();
        return;
    }
    if (mTwoTexts != 0 || isComputerMoving() || ReplayFlag()) return;
    const int32_t width = int32_t(GetFrame().Width());
    const int32_t t = gStatusTextTop;
    const zRect line(width / 2 - kMessageIndent, t, width, t + kLineHeight);
    const bool onMap = mCursorHex != kNullHex;
    const uint16_t column = uint16_t(mCursorHex.mX), row = uint16_t(mCursorHex.mY);

    // First line: the fuel cost of a move there, else what the hex or the unit's moves allow.
    if (!recordsSeam().EMailIsReplaying()) {
        const uint16_t cost = onMap ? reachCostAt(column, row) : kUnreachable;
        const uint8_t allowance = battlefieldPane != nullptr ? battlefieldPane->MovesShown() : 0;
        // The reach marks count the moves left on arrival. After a move the allowance shown is what is left,
        // which can be less than the marks kept from before the move: no move there costs less than nothing.
        if (mShownUnit != nullptr && mShownUnit->hasActed == 0 && cost != kUnreachable) {
            DrawText(zString("Fuel Cost: %d", cost < allowance ? int(allowance - cost) : 0), line, 0, false);
        } else if (mShownUnit != nullptr) {
            const int32_t moves = mShownUnit->hasActed != 0 || battlefieldPane == nullptr
                                      ? 0
                                      : int32_t(battlefieldPane->MovesShown());
            DrawText(zString("Moves Left: %d", int(moves)), line, 0, false);
        } else if (onMap) {
            const uint16_t owner = getMapData(column, row, OWNER_LAYER);
            const char* held = owner == 0 ? "Axis Hex" : owner == 1 ? "Allied Hex" : owner == 2 ? "Neutral Hex" : "";
            DrawText(verbatimText(held), line, 0, false);
        }
    }

    // Second line: the hex's name and place.
    const zRect second = Lowered(line, kLineHeight);
    if (!onMap) {
        DrawText(zString("Inaccessible Hex"), second, 0, false);
        return;
    }
    const uint16_t nameIndex = getMapData(column, row, PLACE_NAME_LAYER);
    const char* name = nameIndex < mapPlaceNameCount ? placeName(nameIndex) : "?";
    DrawText(zString("%s (%d,%d)", name, int(mCursorHex.mX), int(mCursorHex.mY)), second, 0,
             getMapData(column, row, FLAG_LAYER) == kAlertHexValue);

    // Third line: the transports of the window layout's side at an airfield or port it holds.
    const uint16_t kind = getMapData(column, row, SUPPLY_LAYER);
    const uint16_t owner = getMapData(column, row, OWNER_LAYER);
    const uint16_t layoutSide = isAlternateWindowLayout() ? 1 : 0;
    if (kind == 0 || kind == kNoMapValue || owner != layoutSide) return;
    const zRect third = Lowered(second, kLineHeight);
    if (kind == 1)
        DrawText(zString("Air Transports: %d", int(airTransports[layoutSide])), third, 0, false);
    else if (kind == 2 || kind == 4)
        DrawText(zString("Sea Transports: %d", int(seaTransports[layoutSide])), third, 0, false);
}

void StatusPane::ForecastWeather()
{
    const WeatherForecast forecast = forecastWeather();
    mForecastSky = int32_t(forecast.sky);
    mForecastKind = int32_t(forecast.kind);
    mForecastGround = forecast.ground;
}
