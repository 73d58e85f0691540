// The e-mail indicator pane on a window of its own: the sign shown first, the blink's strict half second, the
// patch replaced without touching the sign, and the pane kept in its corner when the window changes size.
#include <gtest/gtest.h>

#include "framework/base/Milliseconds.h"
#include "framework/graphics/zPicture.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/RecordingIndicatorPane.h"
#include "platform/sys/Clock.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

// Fixture that puts one indicator pane on a shown parent window, 39 from its right edge and 105
// from its bottom edge, anew for each test. The tests then drive it by direct ticks with the clock
// moved by hand, or by StepFor, and compare the picture last drawn with the one ShowingPatch says
// is due.
class EmailIndicatorPaneTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        parent = new CountingWindow(zRect(0, 0, 400, 300));
        parent->Open();
        parent->Show();
        const zPoint size = parent->GetSize();
        pane = EmailIndicatorPane::Create(parent, zPoint(size.mX - 39, size.mY - 105), "aRecOn.bmp", "grecpch");
    }
    void TearDown() override
    {
        // The pane was made on the parent, so it is deleted while the parent still exists.
        delete pane;
        delete parent;
        DemoArtTest::TearDown();
    }

    // Both start null, so the deletes in TearDown do nothing if SetUp ends early.
    zWindow* parent = nullptr;
    EmailIndicatorPane* pane = nullptr;
};

TEST_F(EmailIndicatorPaneTest, TheSignComesFirstAndEachHalfSecondStrictlyPassedFlipsIt)
{
    ASSERT_TRUE(pane->IsShown());
    EXPECT_TRUE(pane->WantsTicks());
    pane->Redraw(kEmptyRect);
    EXPECT_EQ(pane->LastDrawn(), pane->SignPicture());
    EXPECT_FALSE(pane->ShowingPatch());

    // The clock is moved by hand between direct ticks: no timer runs in between.
    pane->Tick();
    EXPECT_EQ(pane->LastDrawn(), pane->SignPicture()) << "the first tick draws the sign again";
    EXPECT_TRUE(pane->ShowingPatch()) << "and flips at once";
    SysClock::Advance(EmailIndicatorPane::kBlinkMs);
    pane->Tick();
    EXPECT_TRUE(pane->ShowingPatch()) << "exactly 500 ms: no flip";
    SysClock::Advance(1);
    pane->Tick();
    // A tick draws first and flips afterwards: at 501 ms the patch is drawn, and ShowingPatch
    // already names the sign as next.
    EXPECT_EQ(pane->LastDrawn(), pane->PatchPicture());
    EXPECT_FALSE(pane->ShowingPatch()) << "501 ms: a flip";
    pane->Tick();
    EXPECT_FALSE(pane->ShowingPatch());

    // Left to the framework's ticks, it keeps alternating.
    int flips = 0;
    bool last = pane->ShowingPatch();
    // 30 steps of 100 ms make 3000 ms. A flip needs more than 500 ms, so about five are due, and
    // the bounds leave one either way.
    for (int step = 0; step < 30; ++step) {
        StepFor(100);
        if (pane->ShowingPatch() != last) ++flips;
        last = pane->ShowingPatch();
    }
    EXPECT_GE(flips, 4);
    EXPECT_LE(flips, 6);
}

TEST_F(EmailIndicatorPaneTest, APatchChangeKeepsTheSignAndDrawsNothing)
{
    const zPicture* sign = pane->SignPicture();
    pane->Redraw(kEmptyRect);
    const zPicture* drawn = pane->LastDrawn();
    pane->SetPatchPicture("rrecpch");
    EXPECT_EQ(pane->SignPicture(), sign);
    // Without this, the last comparison could pass with both pictures null.
    ASSERT_NE(pane->PatchPicture(), nullptr);
    EXPECT_EQ(pane->LastDrawn(), drawn) << "nothing is drawn until the next draw";
    // The first tick flips to the patch and the second finds no time passed, so the tick after 501
    // ms is sure to draw the new patch.
    pane->Tick();
    pane->Tick();
    SysClock::Advance(EmailIndicatorPane::kBlinkMs + 1);
    pane->Tick();
    EXPECT_EQ(pane->LastDrawn(), pane->PatchPicture());
}

TEST_F(EmailIndicatorPaneTest, ThePaneKeepsItsSizeAndItsInsetFromTheRightAndBottomEdges)
{
    // A copy, since the frame is read again after each resize and compared with this one.
    const zRect before = pane->FrameRect();
    EXPECT_EQ(before.mLeft, parent->GetSize().mX - 39);
    EXPECT_EQ(before.mTop, parent->GetSize().mY - 105);
    EXPECT_EQ(before.Width(), uint32_t(pane->SignPicture()->GetSize().mX));
    EXPECT_EQ(before.Height(), uint32_t(pane->SignPicture()->GetSize().mY));
    // One size larger and one smaller than the start: 520 by 410 puts the corner at (481, 305),
    // 330 by 260 at (291, 155).
    for (const zPoint& size : {zPoint(520, 410), zPoint(330, 260)}) {
        parent->SetContentSize(size.mX, size.mY);
        StepFor(20);
        ASSERT_EQ(parent->GetSize(), size);
        const zRect& r = pane->FrameRect();
        EXPECT_EQ(r.mLeft, size.mX - 39) << size.mX;
        EXPECT_EQ(r.mTop, size.mY - 105) << size.mY;
        EXPECT_EQ(r.Width(), before.Width());
        EXPECT_EQ(r.Height(), before.Height());
    }
}

TEST_F(EmailIndicatorPaneTest, TheFixedRecordingSignHasItsOwnFrameAndNoHighlight)
{
    EXPECT_TRUE(pane->SignPicture()->GetSprite()->GetImage()->IsMasked()) << "the indicator's sign is highlighted";
    // A local, so it is destroyed before TearDown deletes the parent.
    RecordingIndicatorPane fixed(parent);
    const zRect& frame = parent->FrameRect();
    // The casts keep the subtraction signed. A parent frame of 400 by 300 gives (369, 206) to
    // (388, 233), 19 wide and 27 high.
    EXPECT_EQ(fixed.FrameRect(), zRect(int32_t(frame.Width()) - 31, int32_t(frame.Height()) - 94,
                                       int32_t(frame.Width()) - 31 + 19, int32_t(frame.Height()) - 94 + 27));
    EXPECT_FALSE(fixed.SignPicture()->GetSprite()->GetImage()->IsMasked());
    EXPECT_TRUE(fixed.WantsTicks());
    fixed.Tick();
    EXPECT_TRUE(fixed.ShowingPatch());
}

}  // namespace
