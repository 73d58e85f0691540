/*
 * Turns the clip numbers of up to three combat roles into picture codes, a sound and timed steps
 * in the map view. playCombatClips is the entry point: it normalises the clips, picks one sound,
 * then walks the combatClipFrames table and hands packed four-character codes to the view. With
 * animationOption at 0 it goes to flashExplosions instead. Units and equipment come from the
 * shared combatUnit and combatEquipment arrays, so the roles must be recorded before the call.
 */
#include "game/model/CombatClips.h"

#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EnginePlatform.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/SideTables.h"

namespace {

constexpr uint8_t kBackdropOfTerrain[kTerrainTypeCount] = {7, 0, 5, 2, 3, 4, 13, 6, 10, 1, 15, 8};
constexpr uint8_t kAirBackdrop = 11;
constexpr uint8_t kAirfieldBackdrop = 14;
constexpr uint8_t kNavalOpenSeaBackdrop = 9;
constexpr uint32_t kExplosionSteps = 7;
constexpr int32_t kExplosionFrameMs = 40;

uint8_t normalClip(uint8_t clip) { return clip == 7 ? kClipDestroyed : clip; }

// The uint8_t casts keep a char with its top bit set from sign-extending over the bytes above it.
// "CB07" packs to 0x43423037.
uint32_t fourChars(char a, char b, char c, char d)
{
    return uint32_t(uint8_t(a)) << 24 | uint32_t(uint8_t(b)) << 16 | uint32_t(uint8_t(c)) << 8 | uint8_t(d);
}

uint16_t shapeOf(uint32_t role)
{
    return equipmentRow(combatEquipment[role]).animShape;
}

bool shapeHasClips(uint16_t shape) { return shape >= 1 && shape <= kClipShapes; }

}  // namespace

uint8_t clipRow(uint8_t clip)
{
    switch (clip) {
    case 2: return 1;
    case 3: return 2;
    case 5: return 3;
    case 6:
    case 7: return 4;
    case 9: return 5;
    default: return 0;
    }
}

uint16_t hexByteCode(uint32_t value, uint32_t mode)
{
    if (mode != 2)
        return 0;
    // Value 0x1A gives '1' in the high byte and 'A' in the low byte, 0x3141. Bits above the low
    // byte of the value are dropped.
    static const char kDigits[] = "0123456789ABCDEF";
    return static_cast<uint16_t>(uint8_t(kDigits[(value >> 4) & 15]) << 8 | uint8_t(kDigits[value & 15]));
}

uint8_t combatBackdropNumber(uint32_t role)
{
    if (role >= kCombatRoles || combatUnit[role] == nullptr)
        return kBackdropOfTerrain[0];
    const UnitRecord& unit = *combatUnit[role];
    // The medium is tested before any terrain is read, so the ground below makes no difference to
    // such a unit's backdrop.
    if (equipmentRow(combatEquipment[role]).moveMedium == 1)
        return kAirBackdrop;
    const uint16_t terrain = getMapData(unit.x, unit.y, TERRAIN_LAYER);
    if (terrain == 0 && getMapData(unit.x, unit.y, SUPPLY_LAYER) == 1)
        return kAirfieldBackdrop;
    // Terrain 11 depends on the class as well: the classes from UBOAT to CARRIER and SEATRANS get
    // backdrop 9, the rest get 8 from the table.
    if (terrain == 11) {
        const uint32_t cls = combatClass[role];
        return (cls >= UBOAT && cls <= CARRIER) || cls == SEATRANS ? kNavalOpenSeaBackdrop : kBackdropOfTerrain[11];
    }
    return terrain < kTerrainTypeCount ? kBackdropOfTerrain[terrain] : kBackdropOfTerrain[0];
}

uint32_t combatBackgroundCode(uint32_t role)
{
    const uint8_t n = combatBackdropNumber(role);
    const bool frozen = currentGround == GROUND_FROZEN;
    return fourChars(frozen ? 'B' : 'C', frozen ? 'S' : 'B', char('0' + n / 10), char('0' + n % 10));
}

uint32_t clipBasePictureCode(uint16_t animShape)
{
    // 0x3130 is "10", the same code clipFramePictureCode builds for clip 1, frame 0. Shape 26
    // gives "1A10".
    return uint32_t(hexByteCode(animShape, 2)) << 16 | 0x3130u;
}

uint32_t clipFramePictureCode(uint16_t animShape, uint8_t clip, uint8_t frame)
{
    return uint32_t(hexByteCode(animShape, 2)) << 16 | uint32_t(uint8_t('0' + clip)) << 8 | uint8_t('0' + frame);
}

static void flashExplosions(uint8_t attackerClip, uint8_t defenderClip)
{
    // The caller has already turned clip 7 into kClipDestroyed, so one comparison is enough. A
    // role without a unit is dropped because its position is read below.
    const bool attacker = attackerClip == kClipDestroyed && combatUnit[0] != nullptr;
    const bool defender = defenderClip == kClipDestroyed && combatUnit[1] != nullptr;
    if (!attacker && !defender)
        return;
    playNumberedSound(kExplosionSound);
    MapViewSeam& view = mapViewSeam();
    // Both hexes are drawn in a step before its single delay, so two explosions take no more delay
    // than one: 7 steps of 40 ms, 280 ms.
    for (uint32_t step = 0; step < kExplosionSteps; ++step) {
        if (attacker)
            view.StartCombatAnimation(combatUnit[0]->x, combatUnit[0]->y, 0, static_cast<uint8_t>(step));
        if (defender)
            view.StartCombatAnimation(combatUnit[1]->x, combatUnit[1]->y, 1, static_cast<uint8_t>(step));
        // Explosion frames keep their pace under slow combat.
        combatDelay(kExplosionFrameMs);
    }
    if (attacker)
        view.StopCombatAnimation(combatUnit[0]->x, combatUnit[0]->y, 0);
    if (defender)
        view.StopCombatAnimation(combatUnit[1]->x, combatUnit[1]->y, 1);
}

void playCombatClips(uint8_t attackerClip, uint8_t defenderClip, uint8_t supportClip)
{
    if (isFinishQuickly())
        return;
    uint8_t clips[kCombatRoles] = {normalClip(attackerClip), normalClip(defenderClip), normalClip(supportClip)};
    if (animationOption == 0) {
        flashExplosions(clips[0], clips[1]);
        return;
    }
    MapViewSeam& view = mapViewSeam();
    // The supporting unit shares the second picture with the defender, so its backdrop replaces
    // the defender's when a support clip is given.
    view.LoadCombatAnimations(combatBackgroundCode(0), combatBackgroundCode(supportClip != 0 ? 2 : 1));

    // The sound: the first role that fires or bombs, else an explosion when anyone is hit.
    uint16_t sound = 0;
    bool found = false;
    for (uint32_t r = 0; r < kCombatRoles && !found; ++r) {
        if (clips[r] != kClipFiring && clips[r] != kClipBombs)
            continue;
        // Set even when the table yields 0, so a firing role without a sound does not fall through
        // to the explosion sound.
        found = true;
        const uint16_t shape = combatUnit[r] != nullptr ? shapeOf(r) : 0;
        sound = shape < kCombatSounds ? combatSoundTable[shape] : 0;
        const bool bombs = clips[r] == kClipBombs;
        // The order matters: shapes 29 and 30 must be tested before the general case for sound 13,
        // or without bombs they would get 5 instead of 9.
        if ((sound == 4 || sound == 14) && !bombs)
            sound = 6;
        else if (sound == 13 && (shape == 29 || shape == 30))
            sound = 9;
        else if (sound == 13 && !bombs)
            sound = 5;
    }
    if (!found)
        for (uint8_t clip : clips)
            if (clip == kClipSuppressed || clip == kClipDestroyed)
                sound = kExplosionSound;

    bool running[kCombatRoles] = {};
    uint16_t shapes[kCombatRoles] = {};
    uint32_t count = 0;
    for (uint32_t r = 0; r < kCombatRoles; ++r) {
        if (clips[r] == kClipNone || combatUnit[r] == nullptr)
            continue;
        shapes[r] = shapeOf(r);
        // The frame table is indexed by shape - 1, so a shape outside 1 to kClipShapes must not be
        // marked as running.
        if (!shapeHasClips(shapes[r]))
            continue;   // nothing to show for this role
        running[r] = true;
        ++count;
    }
    const uint8_t facing = currentSide == 0 ? 1 : 0;
    if (sound != 0)
        playNumberedSound(sound);

    for (uint32_t step = 0; step < kClipSteps; ++step) {
        for (uint32_t r = 0; r < kCombatRoles; ++r) {
            if (!running[r])
                continue;
            const uint8_t v = combatClipFrames[shapes[r] - 1][clipRow(clips[r])][step];
            if (v == kFrameEnd) {
                running[r] = false;
                // The count stays at 1 or more because it divides the step's pause below.
                if (count > 1)
                    --count;
                continue;
            }
            // A surrender clip of these shapes keeps the base picture whatever frame the table
            // holds, but the table's end mark still stops it.
            const bool basePicture =
                v == kFrameBase || (clips[r] == kClipSurrender && shapes[r] > 6 && shapes[r] != 16);
            const uint32_t code =
                basePicture ? clipBasePictureCode(shapes[r]) : clipFramePictureCode(shapes[r], clips[r], v);
            if (r == 0)
                view.PlayCombatAnimation(code, 0, facing);
            else
                view.PlayCombatAnimation(0, code, facing);
            // The pause is shared among the roles still running: two roles wait 50 each, so a step
            // lasts about as long as with one role.
            combatPause(static_cast<int32_t>(100 / count));
        }
    }
    view.ReleaseCombatAnimations();
}
