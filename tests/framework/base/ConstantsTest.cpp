#include <gtest/gtest.h>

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

TEST(FrameworkConstants, AlertTextsAndStubs)
{
    SetAlertText(0, zString("Data"));
    SetAlertText(3, zString("last"));
    SetAlertText(4, zString("ignored"));
    SetAlertText(-1, zString("ignored"));
    EXPECT_STREQ(gAlertTexts[0].GetText(), "Data");
    EXPECT_STREQ(gAlertTexts[3].GetText(), "last");
    EXPECT_EQ(ShowAlert(2), 0);
    DebugPrint("Sound Error: #%d", 5);
    PlatformStartup();
    PlatformShutdown();
    for (zString& text : gAlertTexts)
        text.Clear();
}
