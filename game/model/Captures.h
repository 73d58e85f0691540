// Captures: a unit taking the flagged hex it stands on, the prestige that goes
// with it, the end of the battle at the last victory hex, and the log that
// keeps recently captured hexes from serving as placement hexes.
#pragma once

#include <cstdint>

constexpr int kCapturedHexRoom = 128;

// Saved and restored with saved and e-mail games.
struct CapturedHexLog {
    int16_t count;                       // 0-128
    uint16_t column[kCapturedHexRoom];
    uint16_t row[kCapturedHexRoom];
    uint16_t turn[kCapturedHexRoom];     // turnsRemaining at the capture
};
extern CapturedHexLog capturedHexLog;

constexpr uint16_t kCaptureGainVictory = 80;
constexpr uint16_t kCaptureGain = 40;

// The unit of (slot, side) takes the hex it stands on, when it may.
void captureHex(uint16_t slot, uint8_t side);
// Expires old entries, then whether the hex is in the log.
bool capturedRecently(uint16_t column, uint16_t row);
// Removes every entry whose turn - 1 exceeds turnsRemaining, keeping the order.
// A count outside 0-128 (from a damaged game file) is first brought into range.
void expireCapturedHexes();
// Drops the entries that can no longer matter to play: those off a map whose highest column and row are given, and
// those expired at the given turns remaining; the rest keep their order. A count outside 0-128 is left as it is (a
// damaged file, for its reader to refuse).
void dropStaleCapturedHexes(CapturedHexLog& log, uint16_t lastColumn, uint16_t lastRow, uint8_t turnsLeft);
// True while the side owns a hex of the victory-hex list (up to its first empty entry).
bool sideHoldsVictoryHex(uint8_t side);

// Empty hooks beside the captures.
void victoryCaptureHook(int32_t value);
void captureHookA();
void captureHookB();
void captureHookC();
void captureHookD();
int32_t captureHookZero();
uint16_t captureHookNone();
bool captureHookFalse();

// Empties the log: a scenario starts with no hex captured.
void resetCaptures();
