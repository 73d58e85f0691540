#include <gtest/gtest.h>

#include <string>

#include "framework/base/DebugOutput.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCallback.h"

namespace {

// A static object of another translation unit whose constructor uses the framework's
// process-wide objects: they must already be built, whatever the order of static
// construction between files.
struct EarlyUser {
    EarlyUser()
    {
        mediaRefWasEmpty = kEmptyMediaRef == zMediaRef() && !kEmptyMediaRef.HasName();
        defaultTypeWasEmpty = !kDefaultFileType.HasType() && !kDefaultFileType.HasExtension();
        listWasEmpty = kEmptyFileTypeList.GetCount() == 0;
        originWasZero = kOrigin.mX == 0 && kOrigin.mY == 0;
        listenerCountBefore = gAppListeners.GetCount();
        listener = new Quiet();
        listenerCountAfter = gAppListeners.GetCount();
    }
    ~EarlyUser() { delete listener; }

    struct Quiet : zAppListener {
        void OnAppStart() override {}
        void OnAppStop() override {}
    };

    bool mediaRefWasEmpty = false;
    bool defaultTypeWasEmpty = false;
    bool listWasEmpty = false;
    bool originWasZero = false;
    uint32_t listenerCountBefore = 99;
    uint32_t listenerCountAfter = 0;
    Quiet* listener = nullptr;
};

EarlyUser gEarlyUser;

} // namespace

TEST(FrameworkConstants, BuiltBeforeAnyOtherStaticObject)
{
    EXPECT_TRUE(gEarlyUser.mediaRefWasEmpty);
    EXPECT_TRUE(gEarlyUser.defaultTypeWasEmpty);
    EXPECT_TRUE(gEarlyUser.listWasEmpty);
    EXPECT_TRUE(gEarlyUser.originWasZero);
    EXPECT_EQ(gEarlyUser.listenerCountAfter, gEarlyUser.listenerCountBefore + 1);
}

TEST(FrameworkConstants, Values)
{
    EXPECT_EQ(kEmptyMediaRef.GetId(), 0);
    EXPECT_STREQ(kEmptyMediaRef.GetName(), "");
    EXPECT_TRUE(kEmptyRect == zRect(0, 0, 0, 0));
    EXPECT_EQ(kTriStateOn.GetValue(), 1);
    EXPECT_EQ(kTriStateOff.GetValue(), 0);
    EXPECT_EQ(kTriStateFollow.GetValue(), 2);
    EXPECT_TRUE(gTimerList.IsEmpty());
}

TEST(FrameworkConstants, AlertTextsKeepIndexesZeroToThreeAndIgnoreTheRest)
{
    SetAlertText(0, zString("Data"));
    SetAlertText(3, zString("last"));
    SetAlertText(4, zString("ignored"));
    SetAlertText(-1, zString("ignored"));
    EXPECT_STREQ(gAlertTexts[0].GetText(), "Data");
    EXPECT_STREQ(gAlertTexts[1].GetText(), "");
    EXPECT_STREQ(gAlertTexts[2].GetText(), "");
    EXPECT_STREQ(gAlertTexts[3].GetText(), "last");
    for (zString& text : gAlertTexts)
        text.Clear();
}

// The alert and the platform's start and stop hooks have nothing to show here: they leave the alert texts, the
// listeners and the timers as they were and write no trace.
TEST(FrameworkConstants, AlertAndPlatformHooksLeaveEverythingAsItWas)
{
    SetAlertText(2, zString("Out of memory"));
    const uint32_t listeners = gAppListeners.GetCount();
    DebugOutputCapture capture;
    EXPECT_EQ(ShowAlert(2), 0);
    PlatformStartup();
    PlatformShutdown();
    EXPECT_STREQ(gAlertTexts[2].GetText(), "Out of memory");
    EXPECT_EQ(gAppListeners.GetCount(), listeners);
    EXPECT_TRUE(gTimerList.IsEmpty());
    EXPECT_EQ(capture.Text(), "");
    gAlertTexts[2].Clear();
}

TEST(FrameworkConstants, DebugPrintFormatsItsArgumentsForTheTrace)
{
    DebugOutputCapture capture;
    DebugPrint("Sound Error: #%d", 5);
    DebugPrint("%s item %u\n", "menu", 12u);
    EXPECT_EQ(capture.Text(), "Sound Error: #5menu item 12\n");
    // A text longer than the buffer is cut, not overrun.
    capture.Clear();
    const std::string longText(3000, 'x');
    DebugPrint("%s", longText.c_str());
    EXPECT_EQ(capture.Text(), std::string(1023, 'x'));
}
