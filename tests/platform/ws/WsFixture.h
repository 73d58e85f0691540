/*
 * Starts a fresh window system for a test and keeps a record of what its windows receive. Start
 * hands a headless backend to the system and registers the test class. Open makes a record and
 * passes its address through the create parameters, TestWindowProc moves that address into the
 * window's user data, and T finds it there again. Tests script input through hl, let it run, then
 * read the logs, counts and pixels. Windows hold their records by raw pointer, so the records have
 * to outlive the window system.
 */
#pragma once
// A headless window system with one test window class whose procedure logs every message and lets a test
// handle any message itself; unhandled messages go to the default procedure.
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/support/PngDump.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

struct TestWindow {
    struct Entry {
        uint32_t message;
        uintptr_t wParam;
        intptr_t lParam;
    };
    std::vector<Entry> log;
    std::map<uint32_t, std::function<intptr_t(WsHandle, uintptr_t, intptr_t)>> handlers;
    uint8_t color = 0;
    int paints = 0;
    GdiRect lastPaint{};

    int Count(uint32_t message) const {
        int n = 0;
        for (const Entry& e : log) n += e.message == message;
        return n;
    }
    // Null when the message was not logged. The pointer goes into a vector, so a further logged
    // message or a clear can invalidate it.
    const Entry* Last(uint32_t message) const {
        for (auto it = log.rbegin(); it != log.rend(); ++it)
            if (it->message == message) return &*it;
        return nullptr;
    }
};

inline intptr_t TestWindowProc(WsHandle window, uint32_t message, uintptr_t wParam, intptr_t lParam) {
    // Create is where the record first arrives. A message that comes while the user data is still
    // zero takes the default path below and is not logged.
    TestWindow* tw = message == WsMsg::Create
                         ? static_cast<TestWindow*>(reinterpret_cast<const WsCreateParams*>(lParam)->param)
                         : reinterpret_cast<TestWindow*>(WsGetUserData(window));
    if (message == WsMsg::Create) WsSetUserData(window, reinterpret_cast<intptr_t>(tw));
    if (!tw) return WsDefWindowProc(window, message, wParam, lParam);
    tw->log.push_back({message, wParam, lParam});
    auto it = tw->handlers.find(message);
    // A handler replaces everything below it, so a Paint handler also leaves paints and lastPaint
    // untouched. The message is already in the log by then.
    if (it != tw->handlers.end()) return it->second(window, wParam, lParam);
    if (message == WsMsg::Paint) {
        WsPaintInfo info;
        GdiContext* dc = WsBeginPaint(window, info);
        dc->FillRect(info.paintRect, GdiBrush::Solid(GdiColor::Index(tw->color)));
        tw->lastPaint = info.paintRect;
        ++tw->paints;
        WsEndPaint(window, info);
        return 0;
    }
    if (message == WsMsg::EraseBackground) return 1;
    return WsDefWindowProc(window, message, wParam, lParam);
}

class WsFixture : public ::testing::Test {
protected:
    void SetUp() override { Start(1000000); }
    void TearDown() override {
        // Shut down first: a window still alive here can log into its record.
        WsShutdown();
        mWindows.clear();
    }

    void Start(uint32_t clockStart, int width = 800, int height = 600) {
        WsShutdown();
        auto backend = std::make_unique<WsHeadless>(clockStart);
        // Taken before the move below gives the backend away; hl does not own it.
        hl = backend.get();
        WsStartup(std::move(backend), width, height);
        WsClassInfo info;
        info.name = "TestWin";
        info.procedure = TestWindowProc;
        info.style = WsClassStyle::HRedraw | WsClassStyle::VRedraw;
        ASSERT_TRUE(WsRegisterClass(info));
    }

    // A window of the test class; popups have no chrome, so their client area is their rectangle.
    WsHandle Open(GdiRect rect, uint8_t color, WsHandle parent = 0, uint32_t style = WsStyle::Popup,
                  bool show = true, const char* className = "TestWin") {
        // Held by unique_ptr so that the address given to the window stays put.
        mWindows.push_back(std::make_unique<TestWindow>());
        TestWindow* tw = mWindows.back().get();
        tw->color = color;
        WsCreateInfo ci;
        ci.className = className;
        ci.text = "Test";
        // With a parent, the style argument is ignored.
        ci.style = parent ? (WsStyle::Child | WsStyle::ClipSiblings) : style;
        ci.rect = rect;
        ci.parent = parent;
        ci.param = tw;
        const WsHandle h = WsCreateWindow(ci);
        EXPECT_NE(h, 0u);
        if (show) WsShowWindow(h, WsShow::Show);
        return h;
    }
    TestWindow& T(WsHandle h) { return *reinterpret_cast<TestWindow*>(WsGetUserData(h)); }

    // Takes and dispatches one message.
    WsMessage Step() {
        WsMessage m;
        WsGetMessage(m);
        WsTranslateMessage(m);
        WsDispatchMessage(m);
        return m;
    }
    // Handles everything there is now, without letting time pass.
    void Drain() {
        WsMessage m;
        while (WsPeekMessage(m, 0, 0, 0, false)) Step();
    }

    IndexedImage ScreenImage() {
        const GdiBitmap& s = WsComposeScreen();
        // Three bytes for each of 256 colours. The returned image points into this member, so the
        // next call overwrites its palette.
        mRgb.resize(768);
        for (int i = 0; i < 256; ++i) {
            const GdiRgb c = GdiSystemPalette::Get().Entry(i);
            mRgb[3 * i] = c.r;
            mRgb[3 * i + 1] = c.g;
            mRgb[3 * i + 2] = c.b;
        }
        return {s.Width(), s.Height(), s.Row(0), s.RowStep(), mRgb.data()};
    }

    WsHeadless* hl = nullptr;
    std::deque<std::unique_ptr<TestWindow>> mWindows;
    std::vector<uint8_t> mRgb;
};
