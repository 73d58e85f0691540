#pragma once
// The game's name as its messages show it.
extern const char gApplicationName[];   // "Quorvane"
// The version the title screen and the configuration window show: "1.2".
extern const char* const gVersionText;
