// The engine's platform layer: waits that keep the message loop turning while
// the computer plays, engine messages on the status line, engine memory, and
// the stand-ins for the earlier full-screen platform's screen and key calls.
#pragma once

#include <cstdint>

// Waits ms milliseconds on the framework clock. Returns at once for ms <= 0
// and while finishing quickly. While the computer moves it runs one event-loop
// step per pass (so "paus", "resu" and "fini" act); otherwise it waits quietly.
void waitMilliseconds(int16_t ms);
// A pause of the combat display: the same wait. Callers triple their pauses
// while slowCombat is set (combatPause does that for them).
void combatDelay(int32_t ms);
// combatDelay of ms, or 3 x ms while slowCombat is set.
void combatPause(int32_t ms);

// Shows or clears a combat marker on the engine's current hex (nothing while
// terrainView is set).
void markCombatHex(uint8_t show, uint8_t marker);

// Formats at most 256 characters and shows them on the status line for 1500:
// mode 0 on the second line, 1 on the first, 2 on the third; other modes show
// nothing. The first three arguments are ignored.
void showEngineMessage(int32_t region, int32_t column, int32_t row, int32_t mode, const char* format, ...)
    __attribute__((format(printf, 5, 6)));
constexpr int32_t kEngineMessageDuration = 1500;

// A zero-filled block of count x size bytes, or null (also when the size
// overflows or is 0). engineFree frees it and returns 0.
void* engineAlloc(uint32_t count, uint32_t size);
int32_t engineFree(void* block);

// Clears two 32-bit words and the byte after them; returns the record.
void* clearNineByteRecord(void* record);
// Draws one random number, clears the record's 32-bit word and the byte after
// it; returns the record.
void* initConsoleBox(void* record);
// The choice (index / 2) of the first of 2n keys equal to key, or 0xFFFF.
uint16_t findKeyChoice(uint16_t key, uint16_t choices, const uint16_t* keys);
// Clears length bytes of the buffer, then edits it.
int32_t promptText(char* buffer, int32_t length);
// The legacy line editor. No key source exists, so it returns 0 at once.
int32_t editTextLine(char* buffer, int32_t maxLength);

// Stubs of the earlier platform.
int32_t pollKeyStub();
int32_t isKeyWaiting();
uint16_t noKeyChoice();
void flushConsoleStub();
void refreshConsole();
void printMenuStub(int32_t line, const char* text);
void drawPictureStub(int32_t picture, int32_t x, int32_t y);
void drawStringStub(const char* text, int32_t x, int32_t y);
int32_t drawRegionItemStub(int32_t value, int32_t region, int32_t item);
int32_t measureRegionStub(int32_t region);
int32_t copyRegionStub(int32_t region);
int32_t passValueStub(int32_t value);
bool validateMapStub(const uint16_t* hexFlags);
