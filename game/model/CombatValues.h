// The combat work area and the values that decide a combat: who fights
// (attacker, defender, supporting unit), their attack and defence values
// against each other, initiative and the strength that can fire. Every combat,
// whether resolved, estimated or only searched for targets, works on this one
// set of process-wide variables; they are kept until overwritten.
#pragma once

#include <algorithm>
#include <cstdint>

#include "game/model/EquipmentTable.h"
#include "game/model/UnitTable.h"

// Combat roles: the index of every table below.
constexpr int kAttackerRole = 0;
constexpr int kDefenderRole = 1;
constexpr int kSupportRole = 2;
constexpr int kCombatRoles = 3;
constexpr uint8_t kNoCombatSlot = 255;   // role 1 of a level bomber over a hex without a unit
constexpr int kMaxTargets = kUnitSlots;

extern uint8_t combatSlot[kCombatRoles];
extern uint8_t combatSide[kCombatRoles];
extern UnitRecord* combatUnit[kCombatRoles];
extern uint16_t combatEquipment[kCombatRoles];      // current equipment row of the unit
extern uint32_t combatTargetType[kCombatRoles];     // 0 soft, 1 hard, 2 air, 3 naval
extern uint32_t combatClass[kCombatRoles];
extern uint8_t heavyFire[kCombatRoles];
extern uint8_t attackValue[kCombatRoles];           // 0 = cannot fire
extern uint8_t defenseValue[kCombatRoles];
extern uint8_t unitValue[kCombatRoles];
extern uint8_t experienceValue[kCombatRoles];
extern uint8_t startStrength[kCombatRoles];
extern uint8_t remainingStrength[kCombatRoles];
// The strength points of a role that can fire. (UnitTable.h's
// effectiveStrength(unit) is the plain strength-less-suppression of a record.)
extern uint8_t combatEffectiveStrength[kCombatRoles];
extern uint8_t killedCount[kCombatRoles];
extern uint8_t suppressedCount[kCombatRoles];
extern uint8_t targetList[kMaxTargets];             // 255 = empty
extern uint8_t targetCount;

// Equipment rows whose close assault cancels the defender's half entrenchment
// and rules out a rugged defence.
extern const uint16_t closeAssaultEquipment[7];
bool isCloseAssaultEquipment(uint16_t row);

// Records (slot, side) as the role. A slot or side out of range records
// nothing but kNoCombatSlot in combatSlot[role]. For role 1 or 2 against a
// different side than a recorded attacker, computes the pair's values.
void setCombatParticipant(uint32_t slot, uint32_t side, uint32_t role);
// Fills targetList with the units of the side not to move that the recorded
// attacker can attack. Role 1 is left at the last enemy unit examined.
void findTargetsInRange();
// Whether the attacker (role 0) can fire on the defender (role 1) from where both stand: it has an attack value
// against it and the defender lies within its reach.
bool isDefenderInReach();
// Attack and defence values of role 0 against role r (1 or 2) and back.
void computeCombatValues(uint32_t r, uint8_t surprise);
// Initiative of roles 0 and 1.
void computeInitiative(uint8_t surprise, uint8_t& attackerInitiative, uint8_t& defenderInitiative);
// unitValue, experienceValue, start, remaining and effective strength of role 0 or 1.
void computeEffectiveStrength(uint32_t role);

// Facts about a recorded role.
const EquipmentRecord& combatEquipmentRow(uint32_t role);
bool isAirRole(uint32_t role);     // target type air
bool isNavalRole(uint32_t role);   // target type naval
bool isRainOrSnow();
// A role that neither flies nor sails.
inline bool surfaceLand(uint32_t role) { return !isAirRole(role) && !isNavalRole(role); }

// A value held to 0..255.
inline uint8_t clampByte(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

// Empties the work area (no roles recorded).
void resetCombatWorkArea();
