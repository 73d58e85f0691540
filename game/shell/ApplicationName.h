#pragma once
// The game's name as its messages show it.
extern const char gApplicationName[];   // "Quorvane"
