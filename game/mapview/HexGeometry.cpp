#include "game/mapview/HexGeometry.h"

const int16_t hexInsetTable[kHexHeight] = {
    15, 14, 14, 13, 12, 12, 11, 11, 10, 9, 9, 8, 7, 7, 6, 6, 5, 4, 4, 3, 2, 2, 1, 1, 0,
    0,  1,  1,  2,  2,  3,  4,  4,  5, 6, 6, 7, 7, 8, 9, 9, 10, 11, 11, 12, 12, 13, 14, 14, 15,
};

const uint8_t kHexRowCodes[kHexHeight] = {
    8,  8,  8,  9,  9,  9,  10, 10, 10, 11, 11, 11, 12, 12, 12, 12, 13, 13, 13, 14, 14, 14, 15, 15, 15,
    15, 15, 15, 14, 14, 14, 13, 13, 13, 12, 12, 12, 12, 11, 11, 11, 10, 10, 10, 9,  9,  9,  8,  8,  8,
};

const uint8_t kStrategicRowPixels[kStrategicRows] = {5, 7, 9, 11, 11, 9, 7, 5};
const uint8_t kStrategicRowCodes[kStrategicRows] = {2, 2, 3, 3, 3, 3, 2, 2};
