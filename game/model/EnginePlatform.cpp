/*
 * Runs the engine's waits, status messages, combat markers and small memory helpers on top of the
 * seams. The wait functions all end in one clock loop, which watches the finish-quickly flag and
 * gives the event loop its turn between checks. Messages and markers are filtered here, then
 * handed to the installed windows or map view.
 */
#include "game/model/EnginePlatform.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "framework/base/Milliseconds.h"
#include "framework/base/Random.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameState.h"

static void waitOnClock(int32_t ms)
{
    if (ms <= 0 || isFinishQuickly())
        return;
    const uint32_t deadline = GetMilliseconds() + static_cast<uint32_t>(ms);
    for (;;) {
        // One reading serves both the test and the remainder: deadline - now is taken from the
        // same moment that was just found not yet due, so the unsigned difference cannot slip past
        // zero between two readings.
        const uint32_t now = GetMilliseconds();
        if (ClockIsDue(now, deadline))
            return;
        // The finish-quickly command may arrive during a pumped step.
        if (isFinishQuickly())
            return;
        if (isComputerMoving())
            eventLoopSeam().ProcessEvent();
        else
            eventLoopSeam().WaitIdle(deadline - now);
    }
}

void waitMilliseconds(int16_t ms) { waitOnClock(ms); }

void combatDelay(int32_t ms) { waitOnClock(ms); }

void combatPause(int32_t ms)
{
    // Tripled in 64 bits, then capped: 1,000,000,000 ms would become 3,000,000,000, which an
    // int32_t cannot hold, so INT32_MAX is passed on instead.
    const int64_t scaled = slowCombat != 0 ? int64_t(ms) * 3 : int64_t(ms);
    combatDelay(scaled > INT32_MAX ? INT32_MAX : static_cast<int32_t>(scaled));
}

void markCombatHex(uint8_t show, uint8_t marker)
{
    if (terrainView != 0)
        return;
    mapViewSeam().MarkCombatHex(show, marker);
}

void showEngineMessage(int32_t, int32_t, int32_t, int32_t mode, const char* format, ...)
{
    if (mode < 0 || mode > 2 || format == nullptr)
        return;
    // Room for 256 characters and the terminator; vsnprintf cuts a longer message short.
    char text[257];
    va_list args;
    va_start(args, format);
    std::vsnprintf(text, sizeof text, format, args);
    va_end(args);
    const char* lines[3] = {"", "", ""};
    // Indexed by mode, giving the line's index: mode 0 goes to lines[1], the second line. The two
    // other lines are sent as empty strings.
    static const int lineOfMode[3] = {1, 0, 2};
    lines[lineOfMode[mode]] = text;
    windowsSeam().ShowStatusLines(lines[0], kEngineMessageDuration, lines[1], lines[2]);
}

void* engineAlloc(uint32_t count, uint32_t size)
{
    // Multiplied in 64 bits so that 65536 x 65536 is seen as 4,294,967,296 and not as a wrapped 0.
    // The SIZE_MAX test matters where size_t has 32 bits.
    const uint64_t bytes = uint64_t(count) * size;
    if (bytes == 0 || bytes > SIZE_MAX)
        return nullptr;
    return std::calloc(count, size);
}

int32_t engineFree(void* block)
{
    std::free(block);
    return 0;
}

void* clearNineByteRecord(void* record)
{
    if (record != nullptr)
        std::memset(record, 0, 9);
    return record;
}

void* initConsoleBox(void* record)
{
    // Drawn even for a null record and its result dropped: the call still moves the random
    // sequence on by one, which later draws depend on.
    NextRandom();
    if (record != nullptr)
        std::memset(record, 0, 5);
    return record;
}

uint16_t findKeyChoice(uint16_t key, uint16_t choices, const uint16_t* keys)
{
    if (keys == nullptr)
        return 0xFFFF;
    // Two neighbouring keys stand for one choice, so a match at index 5 gives choice 2. With no
    // choices the loop does not run and the answer is 0xFFFF.
    for (uint32_t i = 0; i < 2u * choices; ++i)
        if (keys[i] == key)
            return static_cast<uint16_t>(i / 2);
    return 0xFFFF;
}

int32_t promptText(char* buffer, int32_t length)
{
    if (buffer != nullptr && length > 0)
        std::memset(buffer, 0, static_cast<size_t>(length));
    return editTextLine(buffer, length);
}

int32_t editTextLine(char*, int32_t) { return 0; }

int32_t pollKeyStub() { return 0; }
int32_t isKeyWaiting() { return 0; }
uint16_t noKeyChoice() { return 0xFFFF; }
void flushConsoleStub() {}
void refreshConsole() {}
void printMenuStub(int32_t, const char*) {}
void drawPictureStub(int32_t, int32_t, int32_t) {}
void drawStringStub(const char*, int32_t, int32_t) {}
int32_t drawRegionItemStub(int32_t value, int32_t, int32_t) { return value; }
int32_t measureRegionStub(int32_t) { return 0; }
int32_t copyRegionStub(int32_t) { return 0; }
int32_t passValueStub(int32_t value) { return value; }
bool validateMapStub(const uint16_t*) { return true; }
