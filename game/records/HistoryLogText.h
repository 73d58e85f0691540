// The history log's text. 8-bit characters, every line ended by one carriage return, no line feeds.
//
//   turn header  "\r\rTURN %d %s\r%s\r%d turns remaining\r     %s %d, 19%d\r     %s\r     %s\r"
//                (turn, scenario, side word, turns remaining, month, day, year, weather, ground)
//   unit block   "\r     Unit %d\r     Class %d\r     The %s\r"   (block number in the turn, picture, name)
//   event lines  ten spaces, a sentence whose subject is the block's unit, ".\r"
//
// The readers find turn headers by "\r\rTU" and unit blocks by "  Un".
#pragma once

#include <cstdint>
#include <string>

#include "game/model/GameEnums.h"   // monthNames

extern const char* const historyWeatherNames[4];   // "Fair", "Overcast", "Raining", "Snowing"
extern const char* const historyGroundNames[3];    // "Dry", "Muddy", "Frozen"

inline constexpr const char* kTurnMarker = "\r\rTU";
inline constexpr const char* kUnitMarker = "  Un";

// The header's text; month, weather and ground are clamped into their tables.
std::string formatTurnHeader(uint32_t turn, const char* scenario, const char* sideWord, uint32_t turnsRemaining,
                             uint32_t month, uint32_t day, uint32_t year, uint32_t weather, uint32_t ground);
std::string formatUnitBlock(uint32_t block, uint32_t picture, const char* name);
// printf into a text of at most 255 characters.
std::string formatLine(const char* format, ...) __attribute__((format(printf, 1, 2)));
