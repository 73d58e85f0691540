// zCursor reaches the window system's cursor while an application lives, and the headless stand-in after.
#include "tests/framework/ui/UiFixture.h"

#include <vector>

#include "framework/base/DebugOutput.h"
#include "framework/base/ProgramResourceFormat.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zException.h"
#include "framework/graphics/zCursor.h"
#include "tests/support/TempDir.h"

using WindowCursorsTest = UiTest;

TEST_F(WindowCursorsTest, PredefinedCursorsBecomeTheShownCursorAndAreRestored)
{
    // Restore is checked against this cursor, so a known one has to be shown before the first
    // Show. Each round of the loop must end with the arrow back, so the next round starts from the
    // same state.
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
        // The constructor has to throw. No cursor object exists then, and nothing would run a
        // Restore, so the arrow checked at the end must never have been replaced.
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
    // TearDown deletes app as well, so the pointer is cleared here and then given a new, started
    // application. That leaves TearDown the same state to take down as in the other tests.
    delete app;
    app = nullptr;
    EXPECT_NE(dynamic_cast<zHeadlessCursors*>(&GetCursorSystem()), nullptr);
    app = new zApplication();
    app->Start();
}

TEST_F(WindowCursorsTest, TheMapsCursorsLoadByNameAndByNumberFromTheProgramResources)
{
    WsSetCursor(WsStandardCursor::Arrow);
    struct Case {
        const char* what;
        zMediaRef ref;
    };
    // A reference carries a name, a number or both. The number 0 beside "TARGCUR.CUR" leaves only
    // the name to find the cursor by, whatever the case of its letters, while "Nothing" with 1001
    // can only be found by its number.
    const Case cases[] = {
        {"target by name", zMediaRef("TargCur.cur", 1000)},
        {"target by name in other letters", zMediaRef("TARGCUR.CUR", 0)},
        {"target by number", zMediaRef(int16_t(1000))},
        {"purchase by name", zMediaRef("Purchase", 1001)},
        {"purchase by number", zMediaRef(int16_t(1001))},
        {"wait cursor by name", zMediaRef("WATCH.CUR", 1002)},
        {"wait cursor by number", zMediaRef(int16_t(1002))},
        {"a wrong name with the right number", zMediaRef("Nothing", 1001)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        zCursor cursor(c.ref);
        // The cursor's handle is also the window system's cursor, so the image loaded from the
        // resource can be examined directly. The ASSERT below stops the test before a null image
        // is read.
        const WsCursorImage* image = WsGetCursorImage(static_cast<WsCursor>(cursor.GetHandle()));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->width, 32);
        EXPECT_EQ(image->height, 32);
        EXPECT_EQ(image->hotX, 16);
        EXPECT_EQ(image->hotY, 16);
        // Drawn where the hot spot is, or around it; transparent in the corners.
        int drawn = 0;
        // The mask has one value for each pixel, 0 where the cursor is transparent, so the sum
        // measures how much is drawn out of 32 * 32 = 1024 pixels.
        for (uint8_t m : image->mask) drawn += m;
        EXPECT_GT(drawn, 60);
        EXPECT_EQ(image->mask[0], 0);
        // Index 1023 is row 31, column 31, the corner opposite to index 0.
        EXPECT_EQ(image->mask[32 * 32 - 1], 0);
        cursor.Show();
        EXPECT_EQ(WsGetCursor(), static_cast<WsCursor>(cursor.GetHandle()));
        cursor.Restore();
        EXPECT_EQ(WsGetCursor(), WsStandardCursor::Arrow);
        cursor.Release();
    }
    // The two cursors differ.
    zCursor target("TargCur.cur"), purchase("Purchase");
    EXPECT_NE(WsGetCursorImage(static_cast<WsCursor>(target.GetHandle()))->indices,
              WsGetCursorImage(static_cast<WsCursor>(purchase.GetHandle()))->indices);
    // The numbers 1000 to 1002 load above; 1003 has no cursor, and a reference with nothing else
    // to go by must throw.
    EXPECT_THROW(zCursor{zMediaRef(int16_t(1003))}, zException);
}

TEST_F(WindowCursorsTest, ADamagedCursorIsAMissingCursor)
{
    TempDir dir;
    ProgramCursor good;
    good.width = good.height = 2;
    good.indices = {0, 255, 255, 0};
    good.mask = {1, 1, 1, 1};
    std::vector<uint8_t> data;
    ASSERT_TRUE(EncodeCursorChunk("Good", good, data));
    ResourceFileWriter writer;
    ASSERT_TRUE(writer.AddChunk(kResourceCursor, 5, data));
    data.back() = 7;   // a mask value the reader refuses
    ASSERT_TRUE(writer.AddChunk(kResourceCursor, 6, std::vector<uint8_t>(data.begin(), data.end())));
    // This copies the data after its mask was damaged, so chunk 7 has the same bad mask as chunk
    // 6.
    std::vector<uint8_t> renamed = data;
    // The chunk begins with its name, so this turns "Good" into "Bood". With a name of its own,
    // the damaged chunk can be asked for by name without the intact chunk 5 answering instead.
    renamed[0] = 'B';
    ASSERT_TRUE(writer.AddChunk(kResourceCursor, 7, renamed));
    ASSERT_EQ(writer.Write(dir.File("cursors.dat")), 0);
    SetProgramResourcePath(dir.File("cursors.dat"));

    DebugOutputCapture diagnostics;
    // The small first letter shows that the name is matched without regard to case here too.
    zCursor loaded("good");
    EXPECT_EQ(WsGetCursorImage(static_cast<WsCursor>(loaded.GetHandle()))->indices, good.indices);
    EXPECT_THROW(zCursor{zMediaRef(int16_t(6))}, zException);
    EXPECT_THROW(zCursor("Bood"), zException);
    // To the caller a damaged cursor looks like a missing one, as both throw; only the debug
    // output tells that the mask was the reason.
    EXPECT_NE(diagnostics.Text().find("mask"), std::string::npos);
    SetProgramResourcePath(dir.File("nothing.dat"));
    EXPECT_THROW(zCursor("Good"), zException);
    SetProgramResourcePath("");
    EXPECT_THROW(zCursor("Good"), zException);
}
