#pragma once
// The program's sound state over the wave device's master volume: a mute flag and the volume remembered while
// muted (the one the preferences file stores then).
#include <cstdint>

bool IsSoundMuted();
// The remembered volume while muted, else the device's master volume (0-100).
uint8_t GetSoundVolume();
// Remembers the volume (above 100 taken as 100); unless muted, sets the device volume to it.
void SetSoundVolume(uint8_t volume);
// Muting remembers the device volume and sets the device to 0; unmuting restores the remembered volume; a flag
// equal to the present state changes nothing.
void SetSoundMuted(bool muted);
// Not muted, nothing remembered (tests and a fresh start).
void resetSoundSettings();

// The settings' volume dial (-3..+3) and the volume (0-100), both ways with DivideRounded: the dial gives 0, 17,
// 33, 50, 67, 83 or 100 (a dial outside -3..+3 is held to it); a volume shows the nearest position, halves
// rounded down (25 shows -2).
uint8_t VolumeFromDial(int32_t dial);
int32_t DialFromVolume(uint8_t volume);
