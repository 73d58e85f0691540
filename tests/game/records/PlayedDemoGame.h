#pragma once
// A demo scenario played by the harness on the demo data until side 1's third turn is over (or the scenario ends),
// as the saved-game tests take a game in progress.
#include <exception>

#include <gtest/gtest.h>

#include "framework/base/zException.h"
#include "tools/harness/HarnessGame.h"

inline void playDemoScenarioForThreeTurns(unsigned number)
{
    HarnessOptions options;
    options.dataFolder = ORRINDEL_DEMO_DIR;
    options.scenario = number;
    options.maxTurns = 4;
    // Stopped after the third turn of side 1.
    options.sideTurnHook = [](uint32_t turn, uint32_t side, bool after) { return !(after && turn == 3 && side == 1); };
    HarnessResult played;
    try {
        played = playScenario(options);
    } catch (const zException& e) {
        FAIL() << e.GetText() << " " << e.GetCode();
    } catch (const std::exception& e) {
        FAIL() << e.what();
    }
    ASSERT_TRUE(played.ok) << played.failure;
}
