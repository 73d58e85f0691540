// Painting: update regions, composition of children and siblings, drawing outside painting, regions.
#include "tests/platform/ws/WsFixture.h"

namespace {

class WsPaintTest : public WsFixture {};

TEST_F(WsPaintTest, UpdateRegionsPaintOnceWithTheirBounds) {
    const WsHandle a = Open({10, 10, 110, 110}, 2);
    const WsHandle hidden = Open({200, 10, 300, 110}, 3, 0, WsStyle::Popup, false);
    Drain();
    EXPECT_EQ(T(a).paints, 1);
    EXPECT_EQ(T(a).lastPaint, GdiRect(0, 0, 100, 100));
    EXPECT_EQ(T(hidden).paints, 0) << "hidden windows are not painted";

    GdiRect r1{10, 10, 20, 20}, r2{50, 50, 60, 60};
    WsInvalidateRect(a, &r1, false);
    WsInvalidateRect(a, &r2, false);
    GdiRect update;
    ASSERT_TRUE(WsGetUpdateRect(a, update));
    EXPECT_EQ(update, GdiRect(10, 10, 60, 60));
    Drain();
    EXPECT_EQ(T(a).paints, 2) << "one paint for everything invalidated";
    EXPECT_EQ(T(a).lastPaint, GdiRect(10, 10, 60, 60));
    EXPECT_EQ(T(a).Count(WsMsg::EraseBackground), 1) << "only the first paint asked for erasing";

    // Validated parts are not painted; a fully validated window is not painted at all.
    WsInvalidateRect(a, nullptr, false);
    GdiRect left{0, 0, 50, 100};
    WsValidateRect(a, &left);
    Drain();
    EXPECT_EQ(T(a).lastPaint, GdiRect(50, 0, 100, 100));
    WsInvalidateRect(a, nullptr, false);
    WsValidateRect(a, nullptr);
    Drain();
    EXPECT_EQ(T(a).paints, 3);

    WsShowWindow(hidden, WsShow::ShowNA);
    Drain();
    EXPECT_EQ(T(hidden).paints, 1);
    EXPECT_EQ(hl->ScreenIndex(250, 50), 3);
    EXPECT_EQ(hl->ScreenIndex(20, 20), 2);
}

TEST_F(WsPaintTest, ChildrenAreClippedToTheParentAndEarlierSiblingsStayOnTop) {
    const WsHandle p = Open({0, 0, 100, 100}, 1);
    const WsHandle c1 = Open({10, 10, 60, 60}, 2, p);
    const WsHandle c2 = Open({40, 40, 90, 90}, 3, p);
    const WsHandle out = Open({80, 80, 140, 140}, 4, p);
    Drain();
    (void)c1;
    (void)c2;
    (void)out;
    // Parent painted again after its children: they still show.
    WsInvalidateRect(p, nullptr, false);
    Drain();
    struct Probe {
        int x, y, index;
    } probes[] = {
        {5, 5, 1},     // parent
        {20, 20, 2},   // first child
        {50, 50, 2},   // overlap: the earlier child is on top
        {70, 70, 3},   // second child alone
        {85, 85, 3},   // second child over the third
        {95, 95, 4},   // third child inside the parent
        {120, 120, 0}, // third child outside the parent: clipped, desktop shows
    };
    for (const Probe& pr : probes) EXPECT_EQ(hl->ScreenIndex(pr.x, pr.y), pr.index) << pr.x << "," << pr.y;

    // Moving a child exposes what was under it.
    WsMoveWindow(c1, 200, 200, 10, 10);
    EXPECT_EQ(hl->ScreenIndex(20, 20), 1);
    EXPECT_EQ(hl->ScreenIndex(50, 50), 3);
    // Hiding the parent hides its children.
    WsShowWindow(p, WsShow::Hide);
    EXPECT_EQ(hl->ScreenIndex(70, 70), 0);
    EXPECT_FALSE(WsIsVisible(c2));
}

TEST_F(WsPaintTest, DrawingOutsidePaintIsOnTheScreenAtOnce) {
    const WsHandle a = Open({100, 100, 200, 200}, 2, 0, WsStyle::Popup | WsStyle::Caption);
    Drain();
    GdiContext* dc = WsGetDC(a);
    ASSERT_NE(dc, nullptr);
    dc->FillRect({0, 0, 10, 10}, GdiBrush::Solid(GdiColor::Index(9)));
    dc->FillRect({-50, -50, 0, 0}, GdiBrush::Solid(GdiColor::Index(9)));   // outside the client area
    WsReleaseDC(a, dc);
    const GdiRect client = WsGetClientRect(a);
    const GdiPoint origin = WsClientToScreen(a, {0, 0});
    EXPECT_EQ(origin, GdiPoint(101, 120)) << "border 1, caption 19";
    EXPECT_EQ(client, GdiRect(0, 0, 98, 79));
    EXPECT_EQ(hl->ScreenIndex(origin.x, origin.y), 9);
    EXPECT_EQ(hl->ClientIndex(a, 9, 9), 9);
    EXPECT_EQ(hl->ClientIndex(a, 10, 10), 2);
    EXPECT_NE(hl->ScreenIndex(origin.x - 1, origin.y - 1), 9) << "the chrome is not drawn over";

    const IndexedImage img = ScreenImage();
    EXPECT_TRUE(MatchesPicture(img, origin.x - 1, origin.y + 8,
                               {"?99?", "?99?", "?22?"}, {{'9', 9}, {'2', 2}}, "ws_draw_outside_paint"));
}

TEST_F(WsPaintTest, ScreenSizeIsSelectable) {
    Start(1000000, 1024, 768);
    EXPECT_EQ(WsScreenWidth(), 1024);
    EXPECT_EQ(WsGetMetric(WsMetric::ScreenHeight), 768);
    const WsHandle a = Open({1000, 700, 1100, 800}, 5);
    Drain();
    EXPECT_EQ(hl->ScreenIndex(1023, 767), 5);
    EXPECT_TRUE(WsSetScreenSize(800, 600));
    EXPECT_EQ(T(a).Count(WsMsg::DisplayChange), 1);
    EXPECT_FALSE(WsSetScreenSize(10, 10));
    EXPECT_EQ(WsComposeScreen().Width(), 800);
}

TEST(WsRegionTest, AddSubtractIntersect) {
    struct Case {
        const char* name;
        std::vector<GdiRect> add, subtract;
        int64_t area;
        GdiRect bounds;
    } cases[] = {
        {"disjoint", {{0, 0, 10, 10}, {20, 0, 30, 10}}, {}, 200, {0, 0, 30, 10}},
        {"overlap counted once", {{0, 0, 10, 10}, {5, 5, 15, 15}}, {}, 175, {0, 0, 15, 15}},
        {"hole", {{0, 0, 10, 10}}, {{2, 2, 8, 8}}, 64, {0, 0, 10, 10}},
        {"all removed", {{0, 0, 10, 10}}, {{-1, -1, 11, 11}}, 0, {}},
        {"empty adds nothing", {{5, 5, 5, 9}}, {}, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WsRegion r;
        for (const GdiRect& a : c.add) r.Add(a);
        for (const GdiRect& s : c.subtract) r.Subtract(s);
        EXPECT_EQ(r.Area(), c.area);
        EXPECT_EQ(r.Bounds(), c.bounds);
    }
    WsRegion r({0, 0, 10, 10});
    EXPECT_TRUE(r.Contains(9, 9));
    EXPECT_FALSE(r.Contains(10, 9));
    r.Intersect({5, 5, 20, 20});
    EXPECT_EQ(r.Area(), 25);

    // Many small pieces collapse to their bounds (larger, never smaller).
    WsRegion many;
    for (int i = 0; i < 100; ++i) many.Add({i * 3, 0, i * 3 + 1, 1});
    EXPECT_LE(many.Rects().size(), WsRegion::kMaxRects);
    for (int i = 0; i < 100; ++i) EXPECT_TRUE(many.Contains(i * 3, 0));
}

}  // namespace
