#pragma once
// A headless window system with a started application, and small panes that record what reaches them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPicture.h"
#include "tests/support/ScreenArtefact.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zMenuItem.h"
#include "framework/ui/zPane.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/zWindow.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/sys/SysPath.h"

// Message steps until the virtual clock has moved on by ms. The end comes as a posted message, so a program with
// nothing due sleeps until then instead of failing for want of anything to wait for.
inline void stepHeadlessFor(WsHeadless& headless, uint32_t ms)
{
    const uint32_t end = WsTime() + ms;
    headless.At(ms, [] { WsPostMessage(0, WsMsg::Null, 0, 0); });
    while (int32_t(WsTime() - end) < 0) ProcessEvent();
}

// A press and release of the first button on a point of the window (client coordinates), as a person clicks,
// then time for the press to show and the click to act.
inline void clickHeadlessAt(WsHeadless& headless, zPane* window, int x, int y)
{
    const GdiPoint at = WsClientToScreen(window->NativePeer()->Handle(), {x, y});
    headless.MoveMouse(at.x, at.y, 10);
    headless.Press(0, 40);
    headless.Release(0, 110);
    stepHeadlessFor(headless, 450);
}

// The first visible top-level window of the kind, if any.
template <class Window>
Window* shownWindowOf()
{
    zListIterator it(&gWindowList);
    zWindow* each = nullptr;
    while (it.Next(each) != nullptr)
        if (auto* found = dynamic_cast<Window*>(each); found != nullptr && found->IsVisible())
            return found;
    return nullptr;
}

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        auto backend = std::make_unique<WsHeadless>();
        headless = backend.get();
        WsStartup(std::move(backend));
        StartProgramResources();
        app = new zApplication();
        app->Start();
    }
    // The demo data's program resources, and item ids from 100 as at the program's start.
    static void StartProgramResources()
    {
        SetProgramResourcePath(ORRINDEL_DEMO_DIR "/Shared/Program.dat");
        gNextMenuItemId = kFirstMenuItemId;
        for (uint32_t& code : gMenuCommandCodes) code = 0;
    }
    void TearDown() override
    {
        // Panes do not delete their children; the tests' windows own what the tests made in them.
        zListIterator it(&gWindowList);
        zWindow* window = nullptr;
        while (it.Next(window) != nullptr) window->DeleteChildren();
        delete app;
        WsShutdown();
        // A window's palette stays realized in the system palette; the next test starts as the program does.
        zPalette::ClearSystemPalette();
    }
    // Message steps until done() holds; fails after `limit` steps.
    void StepUntil(const std::function<bool()>& done, int limit = 5000)
    {
        for (int i = 0; i < limit && !done(); ++i) ProcessEvent();
        ASSERT_TRUE(done()) << "condition not reached";
    }
    // Message steps until the virtual clock has moved on by ms. The end comes as a posted message, so a program
    // with nothing due sleeps until then instead of failing for want of anything to wait for.
    void StepFor(uint32_t ms) { stepHeadlessFor(*headless, ms); }
    // Keeps the screen as it is composed now as a test artefact; answers the file's path ("" when not written).
    static std::string SaveScreen(const std::string& name) { return saveScreenArtefact(name); }
    // Screen position of a point in a pane's client coordinates.
    static GdiPoint ScreenOf(zPane* pane, int x, int y) { return WsClientToScreen(pane->NativePeer()->Handle(), {x, y}); }
    // The colours the screen shows (0x00RRGGBB) in a rectangle of the screen, row by row: what a person sees
    // there, for checks of what was drawn. Points off the screen count as 0xFF000000.
    static std::vector<uint32_t> ScreenArea(const zRect& r)
    {
        const std::vector<uint32_t>& screen = WsComposeScreenColors();
        std::vector<uint32_t> area;
        for (int32_t y = r.mTop; y < r.mBottom; ++y) {
            for (int32_t x = r.mLeft; x < r.mRight; ++x) {
                const bool on = x >= 0 && y >= 0 && x < WsScreenWidth() && y < WsScreenHeight();
                area.push_back(on ? screen[size_t(y) * size_t(WsScreenWidth()) + size_t(x)] : 0xFF000000u);
            }
        }
        return area;
    }
    // The same for a rectangle of a window's client area, and for the whole of a pane as it stands on the screen.
    static std::vector<uint32_t> ScreenArea(zPane* window, const zRect& r)
    {
        const GdiPoint origin = ScreenOf(window, 0, 0);
        return ScreenArea(zRect(r.mLeft + origin.x, r.mTop + origin.y, r.mRight + origin.x, r.mBottom + origin.y));
    }
    static std::vector<uint32_t> PaneArea(const zPane* pane) { return ScreenArea(ScreenRectOf(pane)); }
    // Two rectangles of the screen cut to the size they share from their top-left corners: the same art under
    // different drawing (two buttons' labels) compares equal only where nothing different was drawn on it.
    static bool SameLook(const zRect& a, const zRect& b)
    {
        const int32_t w = std::min(a.mRight - a.mLeft, b.mRight - b.mLeft);
        const int32_t h = std::min(a.mBottom - a.mTop, b.mBottom - b.mTop);
        return ScreenArea(zRect(a.mLeft, a.mTop, a.mLeft + w, a.mTop + h)) ==
               ScreenArea(zRect(b.mLeft, b.mTop, b.mLeft + w, b.mTop + h));
    }
    // The number of different colours among them (1: a plain fill, nothing drawn on it).
    static size_t ColourCount(const std::vector<uint32_t>& area)
    {
        return std::set<uint32_t>(area.begin(), area.end()).size();
    }

    WsHeadless* headless = nullptr;
    zApplication* app = nullptr;
};

// A pane that counts and records its handlers.
class RecordingPane : public zPane {
public:
    RecordingPane(zPane* parent, const zRect& frame) : zPane(parent, frame) {}
    ~RecordingPane() override
    {
        if (destroyed) ++*destroyed;
    }
    bool MouseDown(zEvent& e) override
    {
        downs.push_back(e.GetPosition());
        lastDown = e;
        if (onDown) onDown();
        return true;
    }
    bool MouseUp(zEvent& e) override
    {
        ++ups;
        return false;
    }
    bool MouseStillDown(zEvent& e) override
    {
        stills.push_back(e.GetPosition());
        return false;
    }
    bool MouseEntered(zEvent&) override
    {
        ++enters;
        return true;
    }
    bool MouseLeft() override
    {
        ++leaves;
        return true;
    }
    void Draw(const zRect& r) override
    {
        draws.push_back(r);
        zPane::Draw(r);
    }
    bool Paint(const zRect& r) override
    {
        paints.push_back(r);
        return zPane::Paint(r);
    }
    void Tick() override { ++ticks; }

    std::vector<zPoint> downs, stills;
    zEvent lastDown{0, 0};
    std::vector<zRect> draws, paints;
    int ups = 0, enters = 0, leaves = 0, ticks = 0;
    int* destroyed = nullptr;
    std::function<void()> onDown;
};

class CountingWindow : public zWindow {
public:
    explicit CountingWindow(const zRect& frame, int* destroyed = nullptr) : zWindow(frame), mDestroyed(destroyed) {}
    ~CountingWindow() override
    {
        if (mDestroyed) ++*mDestroyed;
    }

private:
    int* mDestroyed;
};

// The application with the demo data's art file (Art.dat) as the art pictures load from.
class DemoArtTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(ORRINDEL_DEMO_DIR "/Shared/Art/");
        mArtFile = std::make_unique<zFile>(zString("Art.dat"));
        mArt = std::make_unique<zResourceFile>(*mArtFile);
        gArtResources = mArt.get();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        gArtResources = nullptr;
        mArtPalette.reset();
        mArt.reset();
        mArtFile.reset();
        sysSetProgramFolder(mOldFolder);
    }
    // Gives the window the art's colours (the pictures of the art file share one palette, the newsreel's aside), so
    // that what it shows is on the screen in its own colours.
    void UseArtPalette(zWindow* window)
    {
        if (mArtPalette == nullptr) {
            mArtPalette = std::make_unique<zPalette>();
            zPicture any(window, "gright06");
            any.MakePalette(*mArtPalette);
        }
        window->SetPalette(mArtPalette.get());
    }

private:
    std::string mOldFolder;
    std::unique_ptr<zPalette> mArtPalette;
    std::unique_ptr<zFile> mArtFile;
    std::unique_ptr<zResourceFile> mArt;
};
