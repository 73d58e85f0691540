#pragma once
// The game's name, the one place it is kept: every title and text in which the program names itself is made
// with it.
extern const char gApplicationName[];   // "Orrindel"
// The version the title screen and the configuration window show: "1.2".
extern const char* const gVersionText;
