/*
 * Defines the map view's display flags with their values before start-up.
 */
#include "game/mapview/MapViewOptions.h"

uint8_t showHexsides = 1;
uint8_t shadeOutsideRange = 0;
