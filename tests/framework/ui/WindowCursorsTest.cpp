// zCursor reaches the window system's cursor while an application lives, and the headless stand-in after.
#include "tests/framework/ui/UiFixture.h"

#include "framework/base/zException.h"
#include "framework/graphics/zCursor.h"

using WindowCursorsTest = UiTest;

TEST_F(WindowCursorsTest, PredefinedCursorsBecomeTheShownCursorAndAreRestored)
{
    WsSetCursor(WsStandardCursor::Arrow);
    struct Case { int32_t standard; WsCursor shown; };
    for (const Case c : {Case{2, WsStandardCursor::IBeam}, Case{3, WsStandardCursor::Cross},
                         Case{5, WsStandardCursor::Wait}}) {
        zCursor cursor(c.standard);
        cursor.Show();
        EXPECT_EQ(WsGetCursor(), c.shown) << c.standard;
        cursor.Restore();
        EXPECT_EQ(WsGetCursor(), WsStandardCursor::Arrow) << c.standard;
    }
}

TEST_F(WindowCursorsTest, AMissingProgramCursorIsReportedAndChangesNothing)
{
    WsSetCursor(WsStandardCursor::Arrow);
    try {
        zCursor cursor("NOSUCHCURSOR");
        FAIL() << "a missing cursor resource must be reported";
    } catch (const zException& e) {
        EXPECT_TRUE(e.Equals(exNilPtr));
    }
    EXPECT_EQ(WsGetCursor(), WsStandardCursor::Arrow);
}

TEST_F(WindowCursorsTest, TheApplicationHandsTheCursorsBackWhenItGoes)
{
    EXPECT_EQ(dynamic_cast<zHeadlessCursors*>(&GetCursorSystem()), nullptr);
    delete app;
    app = nullptr;
    EXPECT_NE(dynamic_cast<zHeadlessCursors*>(&GetCursorSystem()), nullptr);
    app = new zApplication();
    app->Start();
}
