#pragma once
// The scroll bars' pictures for art sides 1 and 0 in an art file of the test's own, a shown window, and a scroller
// pane that records the bars' calls.
//
// Every picture has one colour of the standard palette (indices that show unchanged on the screen), chosen by
// its part: the tests see which picture was drawn where from the screen's pixels.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "UiFixture.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/ResourceTypes.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/ScrollerPane.h"
#include "platform/sys/SysFile.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

// Colours (standard palette indices) of the parts.
namespace ScrollArt {
constexpr int kFirstVertical = 1;     // first arrow of a vertical bar
constexpr int kFirstHorizontal = 2;   // first arrow of a horizontal bar
constexpr int kFirstPressed = 3;
constexpr int kFirstDisabled = 4;
constexpr int kSecond = 5;
constexpr int kSecondPressed = 6;
constexpr int kSecondDisabled = 7;
constexpr int kPatch = 8;
constexpr int kGreyTrack = 248;
constexpr int kThumb = 249;
constexpr int kThumbLit = 250;
constexpr int kTrack = 252;
constexpr int kSide = 1;   // the art side at program start
// Side 0 has the same pictures but for its first arrows.
constexpr int kSide0FirstVertical = 9;
constexpr int kSide0FirstHorizontal = 246;
}  // namespace ScrollArt

// A scroller pane that records the bars' calls before acting on them.
class RecordingScroller : public ScrollerPane {
public:
    RecordingScroller(zPane* parent, const zRect& frame, const zPoint& cell) : ScrollerPane(parent, frame, cell) {}
    void VerticalScroll(int32_t value, int32_t code) override
    {
        calls.push_back({value, code});
        ScrollerPane::VerticalScroll(value, code);
    }
    void HorizontalScroll(int32_t value, int32_t code) override
    {
        horizontalCalls.push_back({value, code});
        ScrollerPane::HorizontalScroll(value, code);
    }
    void Draw(const zRect& r) override
    {
        ++draws;
        ScrollerPane::Draw(r);
    }
    std::vector<std::pair<int32_t, int32_t>> calls, horizontalCalls;   // (value, code)
    int draws = 0;
};

class ScrollTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        zColor colors[256];
        for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(i), uint8_t(i));
        for (int k = 0; k < kStandardColorCount; ++k) colors[kStandardColors[k].paletteIndex] = *kStandardColors[k].color;
        ASSERT_TRUE(mWriter.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)));
        for (int side : {ScrollArt::kSide, 0})
            for (int row = 0; row < kScrollBarArtRows; ++row) AddScrollPicture(row, side);
        const std::vector<uint8_t> bytes = mWriter.Build();
        ASSERT_EQ(sysWriteWholeFile(mHome.File("art.dat"), bytes.data(), bytes.size()), 0);
        mFile = std::make_unique<zFile>(zString("art.dat"));
        mArt = std::make_unique<zResourceFile>(*mFile);
        mPreviousArt = gArtResources;
        gArtResources = mArt.get();
        window = new zWindow(zRect(40, 40, 560, 460));
        window->Open();
        window->Show();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        gArtResources = mPreviousArt;
        mArt.reset();
        mFile.reset();
        sysSetProgramFolder(mOldFolder);
    }

    // The picture of a row of the bar's name table for an art side, in its part's colour: arrows, thumb and patch
    // 18 x 18, track tiles 8 long across the bar.
    void AddScrollPicture(int row, int side)
    {
        const bool horizontal = row < 11;
        static const int kColors[11] = {ScrollArt::kFirstPressed, 0, ScrollArt::kFirstDisabled,
                                        ScrollArt::kSecondPressed, ScrollArt::kSecond, ScrollArt::kSecondDisabled,
                                        ScrollArt::kThumb, ScrollArt::kThumbLit, ScrollArt::kPatch,
                                        ScrollArt::kTrack, ScrollArt::kGreyTrack};
        int color = kColors[row % 11];
        if (row % 11 == 1 && side == ScrollArt::kSide)
            color = horizontal ? ScrollArt::kFirstHorizontal : ScrollArt::kFirstVertical;
        else if (row % 11 == 1)
            color = horizontal ? ScrollArt::kSide0FirstHorizontal : ScrollArt::kSide0FirstVertical;
        const bool tile = row % 11 >= 9;
        const int w = tile && horizontal ? 8 : 18;
        const int h = tile && !horizontal ? 8 : 18;
        const std::vector<uint8_t> pixels(size_t(w * h), uint8_t(color));
        const char* name = kScrollBarArtNames[row][side];
        const uint32_t id = PictureResourceId(name);
        std::vector<uint8_t> data;
        ASSERT_TRUE(EncodeRLEImage(pixels.data(), w, h, w, -1, id, 2, data)) << name;
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, id, data)) << name;
    }

    // The colour a pane shows at a point of its own coordinates.
    int ColorAt(zPane* pane, int x, int y) const { return headless->ClientIndex(pane->NativePeer()->Handle(), x, y); }

    // Presses the left button at a point of the pane, holds it for ms and lets the messages run until well after
    // the release.
    void Hold(zPane* pane, int x, int y, uint32_t ms)
    {
        const GdiPoint p = ScreenOf(pane, x, y);
        headless->MoveMouse(p.x, p.y);
        headless->Press(0);
        headless->Release(0, ms);
        StepFor(ms + 50);
    }
    // The same, with the pointer moved to another point of the pane after moveMs.
    void HoldAndMove(zPane* pane, int x, int y, int toX, int toY, uint32_t moveMs, uint32_t ms)
    {
        const GdiPoint p = ScreenOf(pane, x, y);
        const GdiPoint q = ScreenOf(pane, toX, toY);
        headless->MoveMouse(p.x, p.y);
        headless->Press(0);
        headless->MoveMouse(q.x, q.y, moveMs);
        headless->Release(0, ms);
        StepFor(ms + 50);
    }

    zWindow* window = nullptr;

private:
    TempDir mHome;
    std::string mOldFolder;
    ResourceFileWriter mWriter;
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mArt;
    zResourceFile* mPreviousArt = nullptr;
};

// A centring gate that refuses every scroller.
inline bool RefuseCentring()
{
    return false;
}
