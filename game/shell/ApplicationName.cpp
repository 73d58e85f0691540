#include "game/shell/ApplicationName.h"

const char gApplicationName[] = "Quorvane";
const char* const gVersionText = "1.2";
