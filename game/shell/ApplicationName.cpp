#include "game/shell/ApplicationName.h"

const char gApplicationName[] = "Quorvane";
