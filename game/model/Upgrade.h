// The rules of an upgrade: who may exchange equipment where and when, what the exchange costs, and what it does to
// the unit. An upgrade swaps a unit's equipment, its organic transport or both for others of the same class, paid
// with the side's prestige; it is the unit's whole action for the turn. The same change replays upgrades recorded
// in e-mail games, after the record has been checked.
#pragma once

#include <cstdint>

#include "game/model/UnitTable.h"

// Each changed part costs this many times the new row's prestige multiple (whatever the lists' prices).
constexpr uint32_t kUpgradeFactor = 10;

// Whether the unit may be upgraded now: it has neither moved nor acted and the selected unit has not attacked;
// it stands on a hex of the side to move with no enemy on or next to it; a land unit (classes 0-6) in a port or
// a city (hex kinds 2-4); an aircraft on an airfield or beside an own carrier with strength on its hex (never in a
// port). Any other class never. False for no unit.
bool canUpgradeUnit(const UnitRecord* unit, bool selectedUnitAttacked);

// The slot 0-199 of the record within the side to move's half of the unit table; kNoSlot for any other.
uint16_t slotOfUnit(const UnitRecord* unit);

// What exchanging the unit's rows for these costs: kUpgradeFactor x prestigeMultiple for a new equipment row, the
// same for a new transport row that is not 0. Computed wide.
uint32_t upgradeCharge(const UnitRecord& unit, uint16_t equipment, uint16_t transport);

// Whether an upgrade of the side's unit in the slot to these rows may be carried out: a present unit of a class
// that upgrades; a used equipment row of its class (never a row without a movement mode); no transport, or an
// organic transport the new equipment may take; and prestige for the charge. Changes nothing.
bool isSoundUpgrade(uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport);

// The side to move's unit of the slot takes the rows: the charge is taken from the prestige (never below 0), the
// fuel and ammunition are refilled, a transport of 0 dismounts it, a default name follows the new equipment, it can
// do nothing more this turn, and the upgrade is posted to the journal. With `redraw`, the hexes its new spotting
// reaches are marked, the other side's view refreshed and the battlefield redrawn (gUpgradeRedrawHook). False,
// changing nothing, for a slot without a unit or a row outside the table.
bool applyUpgrade(uint16_t slot, uint16_t equipment, uint16_t transport, bool redraw);

// A recorded upgrade (e-mail replay) carried out as recorded, redrawn while moves are watched. False, changing
// nothing, when the record is not sound (isSoundUpgrade for the side to move).
bool replayUpgrade(uint16_t slot, uint16_t equipment, uint16_t transport);

// The battlefield redraws the upgraded unit's hex, ends its orders and redraws itself (null: nothing drawn).
using UpgradeRedrawHook = void (*)(UnitRecord& unit);
extern UpgradeRedrawHook gUpgradeRedrawHook;
