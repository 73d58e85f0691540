/*
 * Defines the shading switch, on at start-up, that redrawEngineViewLayers reads.
 */
#include "game/mapview/MapDisplayFlags.h"

uint8_t shadeOutsideRange = 1;
