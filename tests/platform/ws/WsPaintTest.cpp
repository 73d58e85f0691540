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

// Each window shows through the palette it realised: a window that realises its palette later changes the system
// palette but not the colours of the others; a child shows through its top-level window's palette unless it was
// given colours of its own; what the screen is read back as is what a presenter is given.
TEST_F(WsPaintTest, EachWindowKeepsTheColoursOfThePaletteItRealised) {
    const GdiRgb red(200, 0, 0), green(0, 200, 0), blue(0, 0, 200);
    auto paletteWith = [](GdiRgb c) {
        GdiPaletteEntry entries[256];
        for (int i = 0; i < 256; ++i) entries[i].flags = GdiPaletteEntry::kNoCollapse;
        entries[100].rgb = c;
        return std::make_unique<GdiPalette>(entries, 256);
    };
    const auto redPalette = paletteWith(red), greenPalette = paletteWith(green);
    // Realises the palette through a context on the window and fills the client area with its entry 100.
    auto paintWith = [](WsHandle window, GdiPalette& palette) {
        GdiContext* dc = WsGetDC(window);
        ASSERT_NE(dc, nullptr);
        dc->SelectPalette(&palette);
        dc->RealizePalette();
        dc->FillRect(WsGetClientRect(window), GdiBrush::Solid(GdiColor::Index(100)));
        WsReleaseDC(window, dc);
    };
    const WsHandle a = Open({0, 0, 100, 100}, 0), b = Open({200, 0, 300, 100}, 0);
    const WsHandle child = Open({10, 10, 30, 30}, 0, a);
    Drain();
    paintWith(a, *redPalette);
    paintWith(child, *redPalette);
    paintWith(b, *greenPalette);
    EXPECT_EQ(GdiSystemPalette::Get().Entry(100), green);
    const struct {
        const char* what;
        GdiPoint at;
        GdiRgb shown;
    } cases[] = {{"the window that realised first", {50, 50}, red},
                 {"its child", {15, 15}, red},
                 {"the window that realised last", {250, 50}, green}};
    for (const auto& c : cases) EXPECT_EQ(hl->ScreenColor(c.at.x, c.at.y), c.shown) << c.what;

    // A child given colours of its own shows through them; taken back, it follows its window again.
    GdiColorTable own = WsWindowColors(a);
    own[100] = blue;
    WsSetWindowColors(child, &own);
    EXPECT_EQ(hl->ScreenColor(15, 15), blue);
    EXPECT_EQ(hl->ScreenColor(50, 50), red);
    WsSetWindowColors(child, nullptr);
    EXPECT_EQ(hl->ScreenColor(15, 15), red);

    // A presenter is given the same colours the screen is read back as.
    struct Presenter : WsHeadless {
        using WsHeadless::WsHeadless;
        std::vector<uint32_t> shown;
        void Present(const GdiBitmap&, const std::vector<uint32_t>& colors, const WsRegion&) override { shown = colors; }
    };
    auto backend = std::make_unique<Presenter>(2000000);
    Presenter* presenter = backend.get();
    presenter->SetWantsPresent(true);
    const std::vector<uint32_t> readBack = WsComposeScreenColors();
    WsShutdown();
    WsStartup(std::move(backend), 800, 600);
    mWindows.clear();
    WsClassInfo info;
    info.name = "TestWin";
    info.procedure = TestWindowProc;
    ASSERT_TRUE(WsRegisterClass(info));
    const WsHandle c = Open({0, 0, 100, 100}, 0), d = Open({200, 0, 300, 100}, 0);
    Drain();
    paintWith(c, *redPalette);
    paintWith(d, *greenPalette);
    WsPresent(true);
    ASSERT_EQ(presenter->shown.size(), readBack.size());
    EXPECT_EQ(presenter->shown[50 * 800 + 50], 0xC80000u);
    EXPECT_EQ(presenter->shown[50 * 800 + 250], 0x00C800u);
    EXPECT_TRUE(presenter->shown == WsComposeScreenColors());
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

// A window that grows shows what lies beneath it in its new part until it draws there: the part of its store that
// was cleared is never put on the screen as it is (blank), a second growth before the paint keeps the first one's
// part as it was, drawing there shows at once, and a validation of the whole window meanwhile still leaves the
// undrawn part to its paint.
TEST_F(WsPaintTest, AGrownWindowShowsWhatLiesBeneathItsNewPartUntilItDrawsThere) {
    constexpr uint8_t kBeneath = 4, kOwn = 7, kDrawn = 9;
    Open({0, 0, 300, 300}, kBeneath);
    const WsHandle a = Open({10, 10, 60, 60}, kOwn);
    Drain();
    ASSERT_EQ(hl->ScreenIndex(30, 30), kOwn);

    // Screen points: the old part, the first growth's part, the second growth's part, drawn into at once.
    const GdiPoint old{30, 30}, first{90, 90}, second{140, 140}, drawn{115, 115};
    WsMoveWindow(a, 10, 10, 100, 100);
    EXPECT_EQ(hl->ScreenIndex(old.x, old.y), kOwn) << "what the window drew stays";
    EXPECT_EQ(hl->ScreenIndex(first.x, first.y), kBeneath) << "the new part before any paint";
    WsMoveWindow(a, 10, 10, 150, 150);
    EXPECT_EQ(hl->ScreenIndex(first.x, first.y), kBeneath) << "the first growth's part, grown again before its paint";
    EXPECT_EQ(hl->ScreenIndex(second.x, second.y), kBeneath) << "the second growth's part";

    GdiContext* dc = WsGetDC(a);
    ASSERT_NE(dc, nullptr);
    dc->FillRect({drawn.x - 15, drawn.y - 15, drawn.x - 5, drawn.y - 5}, GdiBrush::Solid(GdiColor::Index(kDrawn)));
    WsReleaseDC(a, dc);
    EXPECT_EQ(hl->ScreenIndex(drawn.x, drawn.y), kDrawn) << "drawn into the cleared part: shown at once";
    EXPECT_EQ(hl->ScreenIndex(first.x, first.y), kBeneath);

    // The window's whole update validated before its paint: the part it never drew is painted all the same.
    WsValidateRect(a, nullptr);
    GdiRect update;
    ASSERT_TRUE(WsGetUpdateRect(a, update)) << "the undrawn part stays to be painted";
    const int paints = T(a).paints;
    Drain();
    EXPECT_EQ(T(a).paints, paints + 1);
    for (const GdiPoint& p : {first, second}) EXPECT_EQ(hl->ScreenIndex(p.x, p.y), kOwn) << p.x << "," << p.y;
    EXPECT_EQ(hl->ScreenIndex(old.x, old.y), kOwn);
    // Painted, nothing is left to paint.
    EXPECT_FALSE(WsGetUpdateRect(a, update));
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
