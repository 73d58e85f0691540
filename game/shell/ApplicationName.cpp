/*
 * Defines the program's name and version as constant text.
 */
#include "game/shell/ApplicationName.h"

const char gApplicationName[] = "Orrindel";
const char* const gVersionText = "1.2";
