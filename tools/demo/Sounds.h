#pragma once
// The demo data's sounds: every sound effect the game names, synthesised, in the sound resource file with its
// index; and narration wave files for briefings.
#include <string>

// Writes "Sounds.dat" into the folder. False with the reason in `error`.
bool writeDemoSounds(const std::string& folder, std::string& error);
// Writes "Quor%04d.wav" for the numbers first .. first + count - 1 into the folder.
bool writeDemoNarration(const std::string& folder, int first, int count, std::string& error);
