#pragma once
// zCommandBinding: the key under which a command handler is registered and the value a dispatch carries: a
// four-character command code, a reserved word (always 0, read by nothing) and the handler's dispatch mode.
// Matching compares the code word only.
#include <cstdint>

#include "framework/base/zCommandCode.h"

// Dispatch modes of a registered handler (what happens once it has run).
inline constexpr int16_t kCommandModeKeep = 2;       // the walk goes on; the command is not passed on
inline constexpr int16_t kCommandModeStop = 3;       // the walk stops; the command is passed on
inline constexpr int16_t kCommandModeContinue = 4;   // the walk goes on; the command is passed on (any other mode too)

class zCommandBinding {
public:
    // Code 0, mode 4.
    zCommandBinding() = default;
    // The code from the first four characters of the text.
    explicit zCommandBinding(const char* code, int16_t mode = kCommandModeContinue, int16_t reserved = 0);
    explicit zCommandBinding(const zCommandCode& code, int16_t mode = kCommandModeContinue, int16_t reserved = 0);
    ~zCommandBinding() = default;

    const zCommandCode& GetCommand() const { return mCode; }
    uint32_t CodeOf() const { return mCode.CodeOf(); }
    int16_t Mode() const { return mMode; }
    int16_t Reserved() const { return mReserved; }
    void SetMode(int16_t mode) { mMode = mode; }
    void SetReserved(int16_t value) { mReserved = value; }

private:
    zCommandCode mCode;
    int16_t mReserved = 0;
    int16_t mMode = kCommandModeContinue;
};
