// The display check: what it says for each platform and depth, its box, ending the program on a wrong depth, and
// the displays it asks about.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "framework/graphics/SoundEffects.h"
#include "framework/ui/Displays.h"
#include "game/shell/DisplayCheck.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

TEST(DisplayModeTest, VerdictByPlatformAndDepth)
{
    struct Case {
        int32_t platform, depth;
        const char* text;   // null: the depth will do
        bool ends;
    };
    const Case cases[] = {
        {1, 4, "Orrindel requires 256 or more colors.", false},   // Windows 95 at 16 colours: warned, goes on
        {1, 8, nullptr, false},
        {1, 16, nullptr, false},                                   // more colours will do there
        {2, 4, "Orrindel requires 256 colors.", true},
        {2, 16, "Orrindel requires 256 colors.", true},            // anywhere else only 8 bits will do
        {2, 8, nullptr, false},
        {0, 24, "Orrindel requires 256 colors.", true},
        {0, 8, nullptr, false},
    };
    for (const Case& c : cases) {
        const DisplayModeVerdict v = JudgeDisplayMode(c.platform, c.depth, 8);
        EXPECT_STREQ(v.text, c.text) << c.platform << " at " << c.depth;
        EXPECT_EQ(v.endsProgram, c.ends) << c.platform << " at " << c.depth;
    }
}

class DisplayCheckTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        mPlatform = gPlatformId;
    }
    void TearDown() override
    {
        gPlatformId = mPlatform;
        SetDisplayCheckHook(nullptr);
        UiTest::TearDown();
    }

private:
    int32_t mPlatform = 0;
};

TEST_F(DisplayCheckTest, OurScreenIsOneEightBitDisplayAndPassesTheCheck)
{
    EXPECT_EQ(CountDisplays(), 1);
    EXPECT_EQ(GetDisplayCount(), 1);
    EXPECT_EQ(GetDisplayDepth(GetDisplayCount()), 8);
    zRect r;
    GetDisplayRect(r, 1);
    EXPECT_EQ(r, zRect(0, 0, 800, 600));
    GetDisplayRect(r, 2);
    EXPECT_EQ(r, zRect(0, 0, 0, 0));
    gPlatformId = 2;
    CheckDisplayMode(8);
    EXPECT_TRUE(headless->MessageBoxes().empty());
}

TEST_F(DisplayCheckTest, WrongDepthShowsTheErrorBox)
{
    gPlatformId = 1;
    headless->ScriptMessageBoxAnswer(1);
    EXPECT_TRUE(CheckDisplayModeFor(4, 8));
    gPlatformId = 2;
    headless->ScriptMessageBoxAnswer(1);
    EXPECT_FALSE(CheckDisplayModeFor(16, 8));
    const auto& boxes = headless->MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].title, "Display Mode Failure");
    EXPECT_EQ(boxes[0].text, "Orrindel requires 256 or more colors.");
    EXPECT_EQ(boxes[1].title, "Display Mode Failure");
    EXPECT_EQ(boxes[1].text, "Orrindel requires 256 colors.");
    for (const auto& box : boxes) EXPECT_EQ(box.flags & 0xF0u, 0x10u) << "error icon";
}

TEST_F(DisplayCheckTest, WrongDepthEndsTheProgramWithCodeOne)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            gPlatformId = 2;
            headless->ScriptMessageBoxAnswer(1);
            CheckDisplayMode(16);
            std::_Exit(0);
        },
        ::testing::ExitedWithCode(1), "");
}

TEST_F(DisplayCheckTest, FrameworkStartUpRunsTheInstalledCheck)
{
    InstallDisplayCheck();
    // An application that asks for more colours than the 8-bit screen has, on the Windows 95 family: the check
    // the game installed warns at the application's start and the start goes on.
    delete app;
    app = nullptr;
    gPlatformId = 1;
    headless->ScriptMessageBoxAnswer(1);
    app = new zApplication();
    app->SetRequiredDepth(16);
    app->Start();
    const auto& boxes = headless->MessageBoxes();
    ASSERT_EQ(boxes.size(), 1u) << "the start-up did not run the display check";
    EXPECT_EQ(boxes[0].title, "Display Mode Failure");
    EXPECT_EQ(boxes[0].text, "Orrindel requires 256 or more colors.");
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt) << "the warning ends nothing";

    // An application that asks for no depth is not checked.
    static int checks = 0;
    SetDisplayCheckHook([](int16_t) { ++checks; });
    delete app;
    app = new zApplication();
    app->SetRequiredDepth(0);
    app->Start();
    EXPECT_EQ(checks, 0);
    EXPECT_EQ(headless->MessageBoxes().size(), 1u);
}

}  // namespace
