// The weather rule that the turn screen starts and every new turn applies: for every zone and month of the weather
// table, the end of a clear phase, the end of a cloudy phase and a day within a phase; the ground that follows; the
// start of a scenario's weather; and tomorrow's forecast.
#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>

#include "framework/base/Random.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/TurnCycle.h"
#include "game/model/TurnRules.h"

namespace {

// Random values handed out in order; a byte value v comes back as v (v & 255 is what the rule uses).
std::deque<int32_t> gChosen;
int32_t NextChosen()
{
    if (gChosen.empty()) {
        ADD_FAILURE() << "the rule drew more random values than the case gave";
        return 0;
    }
    const int32_t v = gChosen.front();
    gChosen.pop_front();
    return v;
}

class WeatherRuleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        resetGameState();
        weatherOption = 1;
        deploymentTurn = 0;
        SeedRandom(1);
    }
    void TearDown() override
    {
        SetRandomSource(nullptr);
        gChosen.clear();
        SeedRandom(1);
        resetGameState();
    }
    static void Choose(std::initializer_list<int32_t> values)
    {
        gChosen.assign(values);
        SetRandomSource(&NextChosen);
    }
    // Phase lengths a phase of length L may take: L/2 to 2L - L/2.
    static uint32_t Shortest(uint32_t length) { return length / 2; }
    static uint32_t Longest(uint32_t length) { return 2 * length - length / 2; }
    static std::string Where(uint32_t zone, uint32_t month)
    {
        return "zone " + std::to_string(zone) + " month " + std::to_string(month);
    }
};

// With every random byte 0 each percent roll succeeds when its chance is above 0 and each phase is as short as its
// length allows; with every byte 255 a roll succeeds only at 100 % and each phase is as long as it may be. The
// table's own lengths and chances give the outcome for every zone and month, in both phases.
TEST_F(WeatherRuleTest, EveryZoneAndMonthEndsEachPhaseByItsOwnTableEntry)
{
    for (uint32_t zone = 1; zone <= 3; ++zone)
        for (uint32_t month = 1; month <= 12; ++month) {
            const WeatherEntry& entry = weatherTable[zone][month];
            for (const int32_t byte : {0, 255}) {
                SCOPED_TRACE(Where(zone, month) + " byte " + std::to_string(byte));
                const bool low = byte == 0;
                weatherZone = zone;
                gameMonth = uint8_t(month);

                // A clear phase ends: a cloudy phase of its length, with snow or rain coming by the snow chance.
                rolledSky = SKY_CLEAR;
                precipitationKind = SKY_RAIN;
                weatherPhaseTurns = 1;
                mudCounter = 1;
                Choose({byte, byte, byte, byte, byte, byte});
                rollWeather();
                const bool snow = low ? entry.snowChance > 0 : entry.snowChance >= 100;
                const bool falls = low ? entry.precipitationChance > 0 : entry.precipitationChance >= 100;
                EXPECT_EQ(precipitationKind, snow ? uint32_t(SKY_SNOW) : uint32_t(SKY_RAIN));
                EXPECT_EQ(weatherPhaseTurns, low ? Shortest(entry.badLength) : Longest(entry.badLength));
                EXPECT_EQ(rolledSky, falls ? precipitationKind : uint32_t(SKY_OVERCAST));
                // Falling rain or snow wets the ground by 2; a dry overcast day dries rain's mud by 1.
                EXPECT_EQ(mudCounter, falls ? 3 : (snow ? 1 : 0));
                EXPECT_TRUE(gChosen.empty()) << "one draw for the snow, four for the length, one for the day";

                // A cloudy phase ends: a clear phase of its length; the clear day dries the ground by 2.
                rolledSky = SKY_OVERCAST;
                weatherPhaseTurns = 1;
                mudCounter = 5;
                Choose({byte, byte, byte, byte});
                rollWeather();
                EXPECT_EQ(rolledSky, uint32_t(SKY_CLEAR));
                EXPECT_EQ(weatherPhaseTurns, low ? Shortest(entry.fairLength) : Longest(entry.fairLength));
                EXPECT_EQ(mudCounter, 3);
                EXPECT_TRUE(gChosen.empty()) << "four draws for the length and none for a clear day";

                // A day inside a cloudy phase: only the day's precipitation roll.
                rolledSky = SKY_OVERCAST;
                precipitationKind = SKY_SNOW;
                weatherPhaseTurns = 3;
                mudCounter = 4;
                Choose({byte});
                rollWeather();
                EXPECT_EQ(weatherPhaseTurns, 2);
                EXPECT_EQ(rolledSky, falls ? uint32_t(SKY_SNOW) : uint32_t(SKY_OVERCAST));
                EXPECT_EQ(mudCounter, falls ? 5 : 4) << "snow's ground does not thaw on an overcast day";
            }
        }
}

// The percent roll succeeds when (r x 100) / 256 is below the chance: at 60 % the byte 153 (59) falls, 154 (60)
// does not; at 5 % the byte 12 (4) does, 13 (5) does not. The rule reads only the low byte.
TEST_F(WeatherRuleTest, APercentRollSucceedsBelowItsChanceInWholeNumbers)
{
    const struct {
        uint32_t zone, month;  // the precipitation chance of that entry
        int32_t value;
        bool falls;
    } cases[] = {
        {1, 1, 153, true},  {1, 1, 154, false}, {1, 1, 256 + 153, true},  // Jan zone 1: 60 %
        {2, 5, 127, true},  {2, 5, 128, false},                           // May zone 2: 50 %
        {2, 12, 191, true}, {2, 12, 192, false},                          // Dec zone 2: 75 %
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Where(c.zone, c.month) + " value " + std::to_string(c.value));
        weatherZone = c.zone;
        gameMonth = uint8_t(c.month);
        rolledSky = SKY_OVERCAST;
        precipitationKind = SKY_RAIN;
        weatherPhaseTurns = 4;
        mudCounter = 0;
        Choose({c.value});
        rollWeather();
        EXPECT_EQ(rolledSky, c.falls ? uint32_t(SKY_RAIN) : uint32_t(SKY_OVERCAST));
    }
}

// Over many seeded days of every zone and month: phases keep to their table's bounds (one turn more for a clear
// phase that begins during the deployment turn), the mud counter stays 0-5 and moves by the rule, and the ground in
// force follows the mud and the kind of precipitation while the weather option is on, and is dry and clear while
// it is off.
TEST_F(WeatherRuleTest, SeededDaysOfEveryZoneAndMonthKeepTheRuleAndTheGroundFollows)
{
    for (uint32_t zone = 0; zone <= 3; ++zone)
        for (uint32_t month = 1; month <= 12; ++month) {
            SCOPED_TRACE(Where(zone, month));
            SeedRandom(1000 * zone + month);
            weatherZone = zone;
            gameMonth = uint8_t(month);
            const WeatherEntry& entry = weatherTable[zone][month];
            rolledSky = SKY_CLEAR;
            weatherPhaseTurns = 1;
            mudCounter = 0;
            std::set<uint32_t> skies;
            for (int day = 0; day < 120; ++day) {
                const uint32_t skyBefore = rolledSky;
                const uint8_t mudBefore = mudCounter;
                const uint8_t phaseBefore = weatherPhaseTurns;
                deploymentTurn = uint8_t(day % 7 == 0 ? 1 : 0);
                weatherOption = uint8_t(day % 5 == 0 ? 0 : 1);
                rollWeather();
                updateGroundState();
                skies.insert(rolledSky);
                if (phaseBefore == 1) {
                    if (zone == 0) {
                        EXPECT_EQ(weatherPhaseTurns, 5);
                    } else if (skyBefore == SKY_CLEAR) {
                        EXPECT_GE(weatherPhaseTurns, Shortest(entry.badLength));
                        EXPECT_LE(weatherPhaseTurns, Longest(entry.badLength));
                    } else {
                        EXPECT_GE(weatherPhaseTurns, Shortest(entry.fairLength) + deploymentTurn);
                        EXPECT_LE(weatherPhaseTurns, Longest(entry.fairLength) + deploymentTurn);
                    }
                } else {
                    EXPECT_EQ(weatherPhaseTurns, phaseBefore - 1);
                }
                if (rolledSky == SKY_CLEAR)
                    EXPECT_EQ(mudCounter, mudBefore > 2 ? mudBefore - 2 : 0);
                else if (rolledSky == SKY_OVERCAST)
                    EXPECT_EQ(mudCounter, mudBefore != 0 && precipitationKind == SKY_RAIN ? int(mudBefore) - 1 : int(mudBefore));
                else
                    EXPECT_EQ(mudCounter, std::min(mudBefore + 2, 5));
                const uint8_t wet = precipitationKind == SKY_RAIN ? uint8_t(GROUND_MUDDY) : uint8_t(GROUND_FROZEN);
                const uint8_t ground = mudCounter < 3 ? uint8_t(GROUND_DRY) : wet;
                EXPECT_EQ(rolledGround, ground);
                EXPECT_EQ(currentGround, weatherOption != 0 ? ground : uint8_t(GROUND_DRY));
                EXPECT_EQ(currentSky, weatherOption != 0 ? rolledSky : uint32_t(SKY_CLEAR));
            }
            if (zone == 0)
                EXPECT_EQ(skies, std::set<uint32_t>{SKY_CLEAR}) << "no zone: always clear";
            else
                EXPECT_GT(skies.size(), 1u) << "the sky changes over four months of days";
        }
}

// The scenario's start: side 0 to move, the ground dry and the mud gone, then the daily step rolls the first phase
// at once. Without a zone it is clear for 5 turns and stays clear.
TEST_F(WeatherRuleTest, TheScenarioStartRollsTheFirstPhaseFromADryStart)
{
    weatherZone = 0;
    gameMonth = 1;
    currentSide = 1;
    rolledSky = SKY_RAIN;
    mudCounter = 5;
    currentGround = GROUND_MUDDY;
    rolledGround = GROUND_MUDDY;
    startWeather();
    EXPECT_EQ(currentSide, 0);
    EXPECT_EQ(rolledSky, uint32_t(SKY_CLEAR));
    EXPECT_EQ(weatherPhaseTurns, 5);
    EXPECT_EQ(mudCounter, 0);
    EXPECT_EQ(currentGround, GROUND_DRY);
    for (int day = 0; day < 12; ++day) {
        rollWeather();
        EXPECT_EQ(rolledSky, uint32_t(SKY_CLEAR));
    }

    // Zone 3 in January from a clear sky: the clear phase ends at once; snow is certain (100 %), and with the
    // bytes 0 it falls on the first day: two steps of mud on frozen ground.
    weatherZone = 3;
    gameMonth = 1;
    rolledSky = SKY_CLEAR;
    mudCounter = 4;
    Choose({0, 0, 0, 0, 0, 0});
    startWeather();
    EXPECT_EQ(precipitationKind, uint32_t(SKY_SNOW));
    EXPECT_EQ(rolledSky, uint32_t(SKY_SNOW));
    EXPECT_EQ(weatherPhaseTurns, Shortest(weatherTable[3][1].badLength));
    EXPECT_EQ(mudCounter, 2) << "the mud counter starts from 0";
    EXPECT_EQ(currentSky, uint32_t(SKY_SNOW));
    EXPECT_EQ(currentGround, GROUND_DRY);
}

// Tomorrow's forecast: one bit decides whether a phase change is expected at a count of 1 (always at 0, never
// above), then the day's rolls of the rule; the weather itself does not move.
TEST_F(WeatherRuleTest, TheForecastPredictsTomorrowWithoutChangingTheWeather)
{
    const struct {
        const char* what;
        uint32_t zone;
        uint32_t sky;
        uint8_t phase, mud, ground;
        std::initializer_list<int32_t> draws;
        uint32_t sky2, kind2;
        uint8_t ground2;
    } cases[] = {
        // No zone: clear whenever a change is expected, whatever today is.
        {"no zone, rain ends", 0, SKY_RAIN, 0, 4, GROUND_MUDDY, {0}, SKY_CLEAR, SKY_RAIN, GROUND_DRY},
        {"no zone, count 1 and bit 0", 0, SKY_OVERCAST, 1, 0, GROUND_DRY, {0}, SKY_CLEAR, SKY_RAIN, GROUND_DRY},
        // Count 1 with the bit 1: no change expected; zone 1 January, 60 % precipitation.
        {"no change, it rains", 1, SKY_OVERCAST, 1, 1, GROUND_DRY, {1, 0}, SKY_RAIN, SKY_RAIN, GROUND_MUDDY},
        {"no change, dry", 1, SKY_OVERCAST, 1, 1, GROUND_MUDDY, {1, 255}, SKY_OVERCAST, SKY_RAIN, GROUND_DRY},
        {"no change, still muddy", 1, SKY_OVERCAST, 3, 4, GROUND_MUDDY, {0, 255}, SKY_OVERCAST, SKY_RAIN,
         GROUND_MUDDY},
        // A clear phase ends: snow at 95 % and it falls on frozen ground once there is mud.
        {"clear ends, snow", 1, SKY_CLEAR, 0, 2, GROUND_DRY, {0, 0, 0}, SKY_SNOW, SKY_SNOW, GROUND_FROZEN},
        // A cloudy phase ends: clear; the ground dries unless the mud is at 5.
        {"cloudy ends", 1, SKY_RAIN, 0, 4, GROUND_MUDDY, {0}, SKY_CLEAR, SKY_RAIN, GROUND_DRY},
        {"cloudy ends, deep mud", 1, SKY_RAIN, 0, 5, GROUND_MUDDY, {0}, SKY_CLEAR, SKY_RAIN, GROUND_MUDDY},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        weatherZone = c.zone;
        gameMonth = 1;
        rolledSky = c.sky;
        precipitationKind = SKY_RAIN;
        weatherPhaseTurns = c.phase;
        mudCounter = c.mud;
        currentGround = c.ground;
        gChosen.assign(c.draws);
        SetRandomSource(&NextChosen);
        const WeatherForecast f = forecastWeather();
        EXPECT_TRUE(gChosen.empty()) << "every draw of the case is used";
        EXPECT_EQ(f.sky, c.sky2);
        EXPECT_EQ(f.kind, c.kind2);
        EXPECT_EQ(f.ground, c.ground2);
        EXPECT_EQ(rolledSky, c.sky);
        EXPECT_EQ(weatherPhaseTurns, c.phase);
        EXPECT_EQ(mudCounter, c.mud);
    }
}

}  // namespace
