/*
 * Keeps a mute flag and a remembered volume over the device's master volume, and converts between
 * volume and dial. While muted the device stays at 0 and changes go only to the remembered value,
 * which unmuting sends to the device.
 */
#include "game/shell/SoundSettings.h"

#include "framework/base/DivideRounded.h"
#include "framework/ui/zApplication.h"

namespace {
uint8_t sMuted = 0;
uint8_t sRememberedVolume = 0;
constexpr uint8_t kMaxVolume = 100;
constexpr int32_t kDialLow = -3;
constexpr int32_t kDialHigh = 3;
}  // namespace

bool IsSoundMuted() { return sMuted != 0; }

uint8_t GetSoundVolume() { return sMuted != 0 ? sRememberedVolume : MasterWaveVolume(); }

void SetSoundVolume(uint8_t volume)
{
    if (volume > kMaxVolume) volume = kMaxVolume;
    sRememberedVolume = volume;
    if (sMuted == 0) SetMasterWaveVolume(volume);
}

void SetSoundMuted(bool muted)
{
    // Acting only on a change matters: a second mute would read the device's 0 and lose the
    // remembered volume.
    if (muted && sMuted == 0) {
        sRememberedVolume = MasterWaveVolume();
        SetMasterWaveVolume(0);
        sMuted = 1;
    } else if (!muted && sMuted != 0) {
        SetMasterWaveVolume(sRememberedVolume);
        sMuted = 0;
    }
}

void resetSoundSettings()
{
    sMuted = 0;
    sRememberedVolume = 0;
}

uint8_t VolumeFromDial(int32_t dial)
{
    if (dial < kDialLow) dial = kDialLow;
    if (dial > kDialHigh) dial = kDialHigh;
    // Dial 1 gives 400 / 6, rounded to 67.
    return uint8_t(DivideRounded(dial * 100 + 300, 6));
}

int32_t DialFromVolume(uint8_t volume)
{
    if (volume > kMaxVolume) volume = kMaxVolume;
    // Volume 60 gives 360 / 100, rounded to 4, so the dial shows 1.
    return DivideRounded(int32_t(volume) * 6, 100) - 3;
}
