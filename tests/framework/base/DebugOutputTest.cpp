// The debugger output: captures, nesting and standard error behind ORRINDEL_DEBUG.
#include <gtest/gtest.h>

#include <cstdlib>

#include "framework/base/DebugOutput.h"
#include "framework/base/FrameworkConstants.h"

TEST(DebugOutput, CapturedTextAndNesting)
{
    DebugOutputCapture outer;
    DebugOutput("zPalette::NativeCreate() - NULL DC 'screen'\n");
    {
        // While it lives, the inner capture takes the output alone. Once its block ends, output
        // returns to the outer one, whose text therefore lacks "inner". Null adds nothing.
        DebugOutputCapture inner;
        DebugOutput("inner");
        DebugOutput(nullptr);
        EXPECT_EQ(inner.Text(), "inner");
    }
    DebugOutput("after");
    EXPECT_EQ(outer.Text(), "zPalette::NativeCreate() - NULL DC 'screen'\nafter");
}

TEST(DebugOutput, StandardErrorOnlyWhenSwitchedOn)
{
    unsetenv("ORRINDEL_DEBUG");
    testing::internal::CaptureStderr();
    DebugOutput("hidden\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");

    setenv("ORRINDEL_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    DebugOutput("shown\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "shown\n");

    // Being set is not enough: the value "0" keeps the output off just as a missing variable does.
    setenv("ORRINDEL_DEBUG", "0", 1);
    testing::internal::CaptureStderr();
    DebugOutput("hidden again\n");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    // The environment belongs to the whole process, so a leftover value would reach later tests.
    unsetenv("ORRINDEL_DEBUG");
}

TEST(DebugOutput, TheTraceOutputReachesOnlyACapture)
{
    // The switch is on here, so the empty standard error shows that DebugPrint does not follow it
    // as DebugOutput does.
    setenv("ORRINDEL_DEBUG", "1", 1);
    testing::internal::CaptureStderr();
    DebugPrint("Warning tag not found %s\n", "cut ");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    unsetenv("ORRINDEL_DEBUG");

    DebugOutputCapture capture;
    DebugPrint("Warning tag not found %s\n", "cut ");
    DebugPrint("unimplemented method");
    EXPECT_EQ(capture.Text(), "Warning tag not found cut \nunimplemented method");
}
