// The SDL2 presenter on SDL's offscreen (or dummy) video driver: a window painted through the window system
// reaches the presented picture through the system palette.
#include "platform/backend/SdlBackend.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

intptr_t paintRed(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    if (message == WsMsg::Paint) {
        WsPaintInfo info;
        GdiContext* dc = WsBeginPaint(window, info);
        dc->FillRect(WsGetClientRect(window), GdiBrush::Solid(GdiColor::PaletteRgb(255, 0, 0)));
        dc->FillRect({0, 0, 10, 10}, GdiBrush::Solid(GdiColor::PaletteRgb(0, 0, 255)));
        WsEndPaint(window, info);
        return 0;
    }
    return WsDefWindowProc(window, message, wParam, lParam);
}

std::unique_ptr<SdlBackend> startSdl(std::string& error) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    for (const char* driver : {"dummy", "offscreen"}) {
        setenv("SDL_VIDEODRIVER", driver, 1);
        SdlBackend::Options options;
        options.scale = 1;
        options.hidden = true;
        if (auto b = SdlBackend::Create(800, 600, options, &error)) return b;
    }
    return nullptr;
}

// With no display named and no driver asked for, SDL would fall back on an invisible driver: the presenter refuses
// to start instead, so the program can say there is no display.
TEST(WsSdlTest, NoDisplayIsRefusedRatherThanShownNowhere) {
    const char* names[] = {"SDL_VIDEODRIVER", "DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR"};
    std::string saved[4];
    bool had[4] = {};
    for (int i = 0; i < 4; ++i) {
        if (const char* value = std::getenv(names[i])) {
            had[i] = true;
            saved[i] = value;
        }
        unsetenv(names[i]);
    }
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string error;
    SdlBackend::Options options;
    options.scale = 1;
    options.hidden = true;
    auto backend = SdlBackend::Create(800, 600, options, &error);
    for (int i = 0; i < 4; ++i)
        if (had[i]) setenv(names[i], saved[i].c_str(), 1);
    EXPECT_EQ(backend, nullptr);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
}

TEST(WsSdlTest, PaintedWindowIsPresented) {
    std::string error;
    auto backend = startSdl(error);
    ASSERT_NE(backend, nullptr) << error;
    SdlBackend* sdl = backend.get();
    WsStartup(std::move(backend), 800, 600);
    GdiSystemPalette::Get().Reset();

    WsClassInfo info;
    info.name = "SdlTestWin";
    info.procedure = paintRed;
    ASSERT_TRUE(WsRegisterClass(info));
    WsCreateInfo ci;
    ci.className = "SdlTestWin";
    ci.text = "Orrindel";
    ci.style = WsStyle::Popup | WsStyle::Visible;
    ci.rect = {100, 50, 300, 250};
    const WsHandle w = WsCreateWindow(ci);
    ASSERT_NE(w, 0u);
    WsMessage m;
    while (WsPeekMessage(m, 0, WsMsg::Paint, WsMsg::Paint, false)) {
        WsGetMessage(m);
        WsDispatchMessage(m);
    }
    WsPresent(true);

    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(sdl->ReadPresented(pixels, width, height));
    ASSERT_EQ(width, 800);
    ASSERT_EQ(height, 600);
    auto at = [&](int x, int y) { return pixels[size_t(y) * width + x] & 0xFFFFFF; };
    EXPECT_EQ(at(200, 150), 0xFF0000u);
    EXPECT_EQ(at(105, 55), 0x0000FFu);
    EXPECT_EQ(at(50, 50), 0x000000u) << "the desktop around the window";
    EXPECT_EQ(at(299, 249), 0xFF0000u);
    EXPECT_EQ(at(300, 250), 0x000000u);

    // Drawing outside painting shows at the next present.
    GdiContext* dc = WsGetDC(w);
    dc->FillRect({50, 50, 60, 60}, GdiBrush::Solid(GdiColor::PaletteRgb(0, 255, 0)));
    WsReleaseDC(w, dc);
    WsPresent(true);
    ASSERT_TRUE(sdl->ReadPresented(pixels, width, height));
    EXPECT_EQ(at(155, 105), 0x00FF00u);
    WsShutdown();
}

TEST(WsSdlTest, TypedTextAndTheClipboardCrossAsCodePageText) {
    std::string error;
    auto backend = startSdl(error);
    ASSERT_NE(backend, nullptr) << error;
    WsStartup(std::move(backend), 800, 600);
    WsCreateInfo ci;
    ci.className = "EDIT";
    ci.style = WsStyle::Popup | WsStyle::Visible;
    ci.rect = {100, 50, 300, 70};
    const WsHandle edit = WsCreateWindow(ci);
    ASSERT_NE(edit, 0u);
    WsSetFocus(edit);

    // Keys give no printable characters (the text input does), only the editing ones.
    SDL_Event e{};
    e.type = SDL_TEXTINPUT;
    SDL_strlcpy(e.text.text, "\xE2\x82\xAC" "a", sizeof e.text.text);
    SDL_PushEvent(&e);
    WsInputKey('B', true);
    WsInputKey('B', false);
    WsMessage m;
    while (WsPeekMessage(m, 0, 0, 0, false) && m.message != WsMsg::Paint) {
        WsGetMessage(m);
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
    EXPECT_EQ(WsGetText(edit), "\x80" "a");

    WsSetClipboardText("\x80 5\r\nx");
    EXPECT_EQ(WsGetClipboardText(), "\x80 5\nx") << "through the desktop's clipboard, with its line breaks";
    WsShutdown();
}

TEST(WsSdlTest, ScancodesBecomeThePlatformsKeyCodes) {
    struct Case {
        int scancode;
        uint8_t key;
    } cases[] = {
        {SDL_SCANCODE_A, 'A'}, {SDL_SCANCODE_0, '0'}, {SDL_SCANCODE_9, '9'}, {SDL_SCANCODE_KP_ENTER, 13},
        {SDL_SCANCODE_SLASH, 191}, {SDL_SCANCODE_LALT, 18}, {SDL_SCANCODE_RSHIFT, 16}, {SDL_SCANCODE_F10, 121},
        {SDL_SCANCODE_KP_5, 101}, {SDL_SCANCODE_ESCAPE, 27}, {SDL_SCANCODE_TAB, 9},
    };
    for (const Case& c : cases) EXPECT_EQ(SdlScancodeToKey(c.scancode), c.key) << c.scancode;
}

}  // namespace

// The pointer on a desktop window: the screen's outermost pixels count as its edge (edge scrolling sees the pointer
// there), and once the pointer has left the window it rests off the edges, so that nothing scrolls while the person
// is at the window manager's title bar or elsewhere on the desktop.
TEST(WsSdlTest, ThePointerRestsOnAnEdgeOnlyWhileItIsInTheWindow) {
    std::string error;
    auto backend = startSdl(error);
    ASSERT_NE(backend, nullptr) << error;
    WsStartup(std::move(backend), 800, 600);
    const auto pointerAfter = [](std::initializer_list<SDL_Event> events) {
        for (SDL_Event e : events) SDL_PushEvent(&e);
        WsMessage m;
        while (WsPeekMessage(m, 0, 0, 0, true)) {}
        return WsGetCursorPos();
    };
    const auto motion = [](int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        return e;
    };
    SDL_Event leave{};
    leave.type = SDL_WINDOWEVENT;
    leave.window.event = SDL_WINDOWEVENT_LEAVE;

    struct Case {
        const char* what;
        int x, y;
        bool thenLeave;
        int expectX, expectY;
    };
    const Case cases[] = {
        {"in the middle", 400, 300, false, 400, 300},
        {"near the top right corner", 798, 1, false, 799, 0},
        {"near the left edge", 2, 300, false, 0, 300},
        {"in the margin above the screen", 400, -20, false, 400, 1},
        {"in the margin right of the screen", 830, 300, false, 798, 300},
        {"left by the top right corner", 798, 1, true, 798, 1},
        {"left by the left edge", 1, 300, true, 1, 300},
        {"left from the middle", 400, 300, true, 400, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const GdiPoint p = c.thenLeave ? pointerAfter({motion(c.x, c.y), leave}) : pointerAfter({motion(c.x, c.y)});
        EXPECT_EQ(p.x, c.expectX);
        EXPECT_EQ(p.y, c.expectY);
    }
    WsShutdown();
}

// A window maximised or moved under a pointer that rests where it was: the pointer may now lie on an edge of the
// screen (the window manager's maximise box over the top row, say), but the person did not put it there, so it
// rests on none until the person moves it.
TEST(WsSdlTest, AWindowChangedUnderARestingPointerPutsItOnNoEdge) {
    std::string error;
    auto backend = startSdl(error);
    ASSERT_NE(backend, nullptr) << error;
    WsStartup(std::move(backend), 800, 600);
    for (Uint8 change : {SDL_WINDOWEVENT_MAXIMIZED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_MOVED}) {
        SCOPED_TRACE(int(change));
        SDL_Event changed{};
        changed.type = SDL_WINDOWEVENT;
        changed.window.event = change;
        SDL_PushEvent(&changed);
        SDL_Event moved{};
        moved.type = SDL_MOUSEMOTION;
        moved.motion.x = 774;
        moved.motion.y = 0;
        SDL_PushEvent(&moved);
        WsMessage m;
        while (WsPeekMessage(m, 0, 0, 0, true)) {}
        EXPECT_EQ(WsGetCursorPos().y, 1);
        EXPECT_EQ(WsGetCursorPos().x, 774);
    }
    WsShutdown();
}
