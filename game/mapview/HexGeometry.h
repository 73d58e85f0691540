#pragma once
// The hex geometry of the map at both scales.
//
// Full scale: a hex picture is 60 x 50 pixels; columns are 45 pixels apart and rows 50; odd columns sit 25 pixels
// lower. Row r of a hex picture covers x = inset[r] .. 59 - inset[r], 60 - 2 x inset[r] pixels (30 at the top and
// bottom rows, 60 at rows 24 and 25); its tile image stores the row as ceil(pixels / 4) codes of four pixels.
// Strategic scale: 8 pixels per column and row, odd columns 4 lower; rows of 5, 7, 9, 11, 11, 9, 7, 5 pixels.
#include <array>
#include <cstdint>

inline constexpr int32_t kHexWidth = 60;
inline constexpr int32_t kHexHeight = 50;
inline constexpr int32_t kHexColumnPitch = 45;
inline constexpr int32_t kHexRowPitch = 50;
inline constexpr int32_t kHexOddColumnDrop = 25;

// Left inset of each pixel row of a full-scale hex.
extern const int16_t hexInsetTable[kHexHeight];
// Codes stored for each row of a full-scale tile image (576 in all; rows 25-49 begin at code 288).
extern const uint8_t kHexRowCodes[kHexHeight];
// Code index where each row of a full-scale tile image begins.
const std::array<uint16_t, kHexHeight>& hexRowStarts();
inline constexpr int32_t kHexImageCodes = 576;
inline constexpr int32_t kHexLowerHalfCode = 288;

inline constexpr int32_t kStrategicPitch = 8;
inline constexpr int32_t kStrategicRows = 8;
// Pixels and codes of each row of a strategic tile image (20 codes; rows 4-7 begin at code 10).
extern const uint8_t kStrategicRowPixels[kStrategicRows];
extern const uint8_t kStrategicRowCodes[kStrategicRows];
// Code index where each row of a strategic tile image begins.
const std::array<uint16_t, kStrategicRows>& strategicRowStarts();
inline constexpr int32_t kStrategicImageCodes = 20;
inline constexpr int32_t kStrategicLowerHalfCode = 10;
