/*
 * Checks that legacyInput answers with zeros and no input until setLegacyInput installs another
 * source, and that null brings the default source back.
 */
#include <gtest/gtest.h>

#include "game/legacy/LegacyInput.h"

namespace {

class OneKey : public LegacyInput {
public:
    int32_t PollKey() override { return 'A'; }
    bool HasInput() override { return true; }
};

TEST(LegacyInputTest, TheStandInAnswersAsTheEarlierStubsAndASetSourceReplacesIt)
{
    EXPECT_EQ(legacyInput().WaitMenuChoice(), 0);
    EXPECT_EQ(legacyInput().PollKey(), 0);
    EXPECT_EQ(legacyInput().NextEvent().kind, 0);
    EXPECT_FALSE(legacyInput().HasInput());
    OneKey source;
    setLegacyInput(&source);
    EXPECT_EQ(legacyInput().PollKey(), 'A');
    // Must come before source goes out of scope, or legacyInput would still refer to a dead
    // object.
    setLegacyInput(nullptr);
    EXPECT_EQ(legacyInput().PollKey(), 0);
}

}  // namespace
