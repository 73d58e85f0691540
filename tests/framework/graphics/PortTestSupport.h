#pragma once
// Ports and canvases for the drawing tests: a pane-like port, an on-screen canvas over a window-like area of an
// 8-bit screen store, pictures of bitmaps, and a fixture that starts each test from a clean drawing state.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/gdi/GdiTarget.h"
#include "tests/support/PngDump.h"

// A pane-like port: on screen, its palette and placement set by the test.
class TestPort : public zPort {
public:
    TestPort(zPort* parent, int32_t w, int32_t h) : zPort(parent, w, h) {}
    void SetSize(int32_t w, int32_t h) override { SetFrameSize(w, h); }
    zPalette* GetPalette() override { return palette; }
    bool IsWindow() const override { return window; }
    zRect GetFrameInParent() const override { return placed == zRect() ? GetFrame() : placed; }

    zPalette* palette = nullptr;
    bool window = false;
    zRect placed;
};

// A window's area of a screen store that holds system palette indices.
class WindowArea : public GdiTarget {
public:
    WindowArea(int w, int h) : mStore(GdiBitmap::Create(w, -h)) { mStore->Fill(0); }
    GdiBitmap* Store() override { return mStore.get(); }
    GdiPoint Origin() const override { return {}; }
    GdiRect Visible() const override { return mStore->Bounds(); }
    void Changed(const GdiRect& r) override { changes.push_back(r); }
    GdiBitmap& Bitmap() { return *mStore; }

    std::vector<GdiRect> changes;

private:
    std::unique_ptr<GdiBitmap> mStore;
};

// An on-screen canvas: its device context opens over the window area and closes again, counted; applying the
// palette attaches the port's palette as a pane does with its window's.
class ScreenCanvas : public zNativeCanvas {
public:
    ScreenCanvas(zPort* port, GdiTarget& target) : zNativeCanvas(port), mTarget(target) {}
    void Resize() override {}
    GdiContext* OpenDC() override
    {
        ++opens;
        mContext = std::make_unique<GdiContext>(mTarget);
        return mContext.get();
    }
    void CloseDC() override
    {
        ++closes;
        mContext.reset();
    }
    void ApplyPalette() override
    {
        ++applies;
        if (zPalette* p = GetPort()->GetPalette()) p->AttachToPort(GetPort());
    }
    bool IsWindowVisible() const override { return visible; }

    int opens = 0;
    int closes = 0;
    int applies = 0;
    bool visible = true;

private:
    GdiTarget& mTarget;
    std::unique_ptr<GdiContext> mContext;
};

// A pane-like port with its own screen canvas over a window area of its size.
struct ScreenPort {
    ScreenPort(int32_t w, int32_t h, zPort* parent = nullptr) : area(w, h), port(parent, w, h)
    {
        canvas = new ScreenCanvas(&port, area);
        port.SetCanvas(canvas);
    }
    WindowArea area;
    TestPort port;
    ScreenCanvas* canvas;
};

// A bitmap seen as a picture through its own colour table.
struct Picture {
    explicit Picture(const GdiBitmap& bm)
    {
        for (int i = 0; i < 256; ++i) {
            const GdiRgb c = bm.Colors()[i];
            rgb[3 * i] = c.r;
            rgb[3 * i + 1] = c.g;
            rgb[3 * i + 2] = c.b;
        }
        image.width = bm.Width();
        image.height = bm.Height();
        image.top = bm.Height() ? bm.Row(0) : nullptr;
        image.step = bm.RowStep();
        image.rgb = rgb.data();
    }
    std::array<uint8_t, 768> rgb{};
    IndexedImage image;
};

inline ::testing::AssertionResult Shows(const GdiBitmap& bm, const std::vector<std::string>& rows,
                                        const std::map<char, int>& legend, const std::string& name, int x0 = 0,
                                        int y0 = 0)
{
    Picture p(bm);
    return MatchesPicture(p.image, x0, y0, rows, legend, name);
}

// Every test starts with nothing focused, the start-up system palette and the recommended orientation.
class DrawingTest : public ::testing::Test {
protected:
    void SetUp() override { Clean(); }
    void TearDown() override
    {
        EXPECT_EQ(gCurrentPort, nullptr) << "a focus was left open";
        Clean();
    }
    static void Clean()
    {
        gCurrentPort = nullptr;
        while (zListNode* node = gPortStack.UnlinkLast()) gPortStack.ReleaseNode(node);
        GdiSystemPalette::Get().Reset();
        zNativeOffScreenCanvas::SetForcedOrientation(0);
    }
    // The picture's bitmap of an open offscreen port.
    static GdiBitmap& BitmapOf(zOffScreenPort& port) { return *port.GetOffScreenCanvas()->GetBitmap(); }
};
