// One exchange of fire: a volley of twenty-sided rolls turned into kills and
// suppression, the losses booked on the target, experience and promotions,
// and the defender's neighbours' support fire before the main exchange.
#pragma once

#include <cstdint>

struct HitThresholds {
    uint16_t suppress;   // a roll from here up suppresses
    uint16_t kill;       // a roll from here up kills
};
// By the firer's heavyFire: normal (11, 13), heavy (11, 19).
extern const HitThresholds hitThresholds[2];

// The volley's difference after compression: above 4 it becomes (2d - 8) / 5 + 4.
int32_t compressedDifference(int32_t d);
// A shot's roll 1-20 from a random number and the difference (natural 1 and 20 stand).
uint16_t shotRoll(int32_t random, int32_t difference);

// Role f fires at role t: adds to killedCount[t] and suppressedCount[t].
void fireVolley(uint32_t firer, uint32_t target);
// Books killedCount and suppressedCount of role r; combined leaves the message to the caller.
void applyLosses(uint32_t role, uint8_t combined);
// Experience points for role r, scaled by its level, with promotions.
void gainExperience(uint32_t points, uint32_t role);
// Support fire of the units of class cls of side next to the defender.
void supportFire(uint32_t cls, uint32_t side);
