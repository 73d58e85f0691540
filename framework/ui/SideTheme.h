#pragma once
// The art side the windows are drawn in: 0, 1 or 2, one look per side. The framework asks the source the game
// installs (the game's own side theme); until one is installed the side is 1, the side at program start.
#include <cstdint>

using SideThemeSource = uint32_t (*)();

// The installed source's side; 1 without a source. A value past the last side (2) answers 1, so tables indexed
// by side are never read past their ends.
uint32_t CurrentSideTheme();
// Installs the source (null: none); answers the one installed before.
SideThemeSource SetSideThemeSource(SideThemeSource source);

inline constexpr uint32_t kSideThemeSides = 3;
inline constexpr uint32_t kStartSideTheme = 1;
