// The command keys the game flow dispatches and the review question.
#pragma once

#include <cstdint>

#include "framework/base/zCommandCode.h"

// A command key: a four-character code and two 16-bit values, under which
// command tables bind and dispatch handlers.
class zCommandBinding {
public:
    zCommandBinding(const char* code, int16_t first, int16_t second);
    ~zCommandBinding();

    void SetFirstArgument(int16_t value) { mFirst = value; }
    void SetSecondArgument(int16_t value) { mSecond = value; }
    int16_t GetFirstArgument() const { return mFirst; }
    int16_t GetSecondArgument() const { return mSecond; }
    const zCommandCode& GetCommand() const { return mCommand; }
    uint32_t CodeOf() const { return mCommand.CodeOf(); }

private:
    zCommandCode mCommand;
    int16_t mFirst = 0;
    int16_t mSecond = 0;
};

// "Arrt" (4, 0): announces a new art side to the windows through the application's command table.
extern const zCommandBinding gSideThemeCommand;
// "new " (4, 0): opens the new-game choice through the main window's command table.
extern const zCommandBinding gNewGameCommand;

extern const char kReviewQuestion[];
extern const char kReviewYes[];
extern const char kReviewNo[];
