// Drawing calls with extreme arguments must stay inside the visible area: never in a row's padding, never outside
// the store (the sanitizer build catches the latter), never outside a window's visible part.
#include "platform/gdi/GdiContext.h"
#include "tests/platform/gdi/GdiTestSupport.h"

#include <gtest/gtest.h>

#include <climits>
#include <random>

// Throws 4000 pseudo-random drawing calls per pass at two contexts, then inspects the bytes they
// must not have touched. One context draws through a window target whose visible part covers
// columns 2 to 5 and rows 1 to 4 of a 7 by 6 store, the other straight on a 5 by 5 bitmap. Both
// bitmaps start as zeros, so a nonzero byte in padding or outside the visible part betrays a stray
// write. Origin, clip, pen and position persist between steps, so extreme state meets extreme
// arguments.
TEST(GdiHostileCalls, ExtremeArgumentsStayInsideTheVisibleArea) {
    const int values[] = {INT_MIN, INT_MIN + 1, -70000, -5, -1, 0, 1, 2, 3, 4, 5, 6, 7, 9, 70000, INT_MAX - 1, INT_MAX};
    // The fixed seed makes a run repeatable with one compiler, but the order in which function
    // arguments are evaluated is unspecified, so another compiler may turn the same seed into
    // different calls.
    std::mt19937 rng(12345);
    auto pick = [&] { return values[rng() % std::size(values)]; };

    for (int sign : {-1, 1}) {
        auto store = MakeBitmap(7, 6 * sign, 0);   // stride 8: one padding byte per row
        auto other = MakeBitmap(5, -5, 0);
        const GdiRect visible{2, 1, 6, 5};
        FakeWindowTarget target(store.get(), {1, 0}, visible);
        GdiContext win(target), mem(other.get());
        for (int step = 0; step < 4000; ++step) {
            GdiContext& dc = (rng() & 1) ? win : mem;
            switch (rng() % 9) {
            case 0: dc.SetOrigin({pick(), pick()}); break;
            case 1: if (rng() & 1) dc.SetClip({pick(), pick(), pick(), pick()}); else dc.ClearClip(); break;
            case 2: dc.PatBlt(pick(), pick(), pick(), pick(), GdiRop(rng() % 5)); break;
            case 3: dc.FillRect({pick(), pick(), pick(), pick()}, GdiBrush::Solid(GdiColor::Index(200))); break;
            case 4: dc.FrameRect({pick(), pick(), pick(), pick()}, GdiBrush::Solid(GdiColor::Index(200))); break;
            case 5:
                dc.SelectPen(GdiPen::Make(GdiPenStyle(rng() % 6), (rng() & 1) ? 1 : pick(), GdiColor::Index(200)));
                dc.Rectangle(pick(), pick(), pick(), pick());
                break;
            case 6: dc.MoveTo(pick(), pick()); dc.LineTo(pick(), pick()); break;
            case 7: {
                // Source and destination may be the same context, so overlapping copies within one
                // bitmap are exercised too.
                GdiContext& from = (rng() & 1) ? win : mem;
                GdiCopyOptions o;
                o.skipKey = rng() & 1;
                GdiCopy(dc, pick(), pick(), pick(), pick(), from, pick(), pick(), o);
                break;
            }
            case 8: {
                const uint8_t mask[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
                dc.PaintMask(pick(), pick(), 3, 3, mask, 3, GdiColor::Index(200));
                break;
            }
            }
        }
        for (int y = 0; y < store->Height(); ++y) {
            EXPECT_EQ(store->Row(y)[7], 0) << "padding of row " << y;
            for (int x = 0; x < store->Width(); ++x) {
                if (!visible.Contains(x, y)) {
                    ASSERT_EQ(store->Row(y)[x], 0) << x << "," << y;
                }
            }
        }
        // The calls did reach the visible area, and every change reported lies inside it.
        EXPECT_FALSE(target.changed.empty());
        // A rectangle equals its intersection with the visible part only if it already lies wholly
        // inside it.
        for (const GdiRect& r : target.changed) EXPECT_EQ(r.Intersect(visible), r);
        for (int y = 0; y < other->Height(); ++y)
            for (int x = 5; x < 8; ++x) EXPECT_EQ(other->Row(y)[x], 0) << "padding of row " << y;
    }
}
