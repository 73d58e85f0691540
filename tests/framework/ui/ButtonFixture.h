#pragma once
// Controls on a shown window of the headless window system, with an art file of plain one-colour pictures and a
// sound file whose effects can be told apart in the wave output's play log.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/PictureNames.h"
#include "framework/graphics/RLEWriter.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zPaneEvents.h"
#include "platform/media/WaveOutput.h"
#include "platform/sys/SysPath.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/TempDir.h"
#include "TestSounds.h"

// A picture of the fixture's art: one colour (a palette index of the twenty standard colours) over its size.
struct TestPicture {
    const char* name;
    int32_t width, height;
    uint8_t index;
};

// Standard palette indices the pictures are painted in.
enum : uint8_t {
    kIxRed = 249, kIxGreen = 250, kIxYellow = 251, kIxBlue = 252, kIxMagenta = 253, kIxCyan = 254,
    kIxDarkRed = 1, kIxDarkGreen = 2, kIxOlive = 3, kIxNavy = 4, kIxPurple = 5, kIxTeal = 6,
};

// The pictures the button tests name. Buttons: pressed red, up green, grey blue.
inline const std::vector<TestPicture>& ButtonTestPictures()
{
    static const std::vector<TestPicture> pictures = {
        {"gcommdn", 40, 20, kIxRed},   {"gcommup", 40, 20, kIxGreen},  {"gcommg", 40, 20, kIxBlue},
        {"acommup", 40, 20, kIxYellow}, {"acommg", 40, 20, kIxCyan},  {"aforceup", 40, 20, kIxGreen},
        {"aforcedn", 40, 20, kIxRed},  {"aforgry", 40, 20, kIxBlue},
        // State pictures.
        {"state0", 10, 20, kIxDarkRed}, {"state1", 10, 20, kIxDarkGreen}, {"state2", 10, 20, kIxOlive},
        {"state3", 10, 20, kIxNavy},    {"state4", 10, 20, kIxPurple},
        // Roll-up buttons (side 1 and side 2).
        {"gercwcdn", 11, 7, kIxRed},  {"gercwcup", 11, 7, kIxYellow}, {"gercwodn", 11, 7, kIxMagenta},
        {"gercwoup", 11, 7, kIxCyan}, {"rurcwcdn", 11, 7, kIxRed},    {"rurcwcup", 11, 7, kIxDarkGreen},
        {"rurcwodn", 11, 7, kIxMagenta}, {"rurcwoup", 11, 7, kIxTeal},
        // The dial.
        {"Dial", 107, 53, kIxYellow}, {"MinusUp", 32, 22, kIxGreen}, {"MinusDwn", 32, 22, kIxRed},
        {"PlusUp", 32, 22, kIxGreen}, {"PlusDwn", 32, 22, kIxRed}, {"minusg", 32, 22, kIxBlue},
        {"plusg", 32, 22, kIxBlue},
        // Side-themed pictures and tiles.
        {"ahiswin", 6, 4, kIxRed}, {"ghiswin", 6, 4, kIxGreen}, {"rhiswin", 6, 4, kIxBlue},
        {"tile", 5, 4, kIxMagenta},
    };
    return pictures;
}

class ButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        WriteArt();
        WriteSounds();
        sSide = 1;
        mOldSource = SetSideThemeSource(&TestSide);
        window = new zWindow(zRect(100, 100, 500, 400));
        window->Open();
        window->Show();
    }
    void TearDown() override
    {
        UiTest::TearDown();
        SetSideThemeSource(mOldSource);
        gArtResources = nullptr;
        buttonSounds.Remove();
        mArt.reset();
        mArtFile.reset();
        sysSetProgramFolder(mOldFolder);
    }

    // The effect numbers played since the last call (the first sample of each effect is its number).
    std::vector<int> Sounds()
    {
        std::vector<int> numbers;
        for (const auto& entry : WaveOutput::PlayLog()) numbers.push_back(entry.first);
        WaveOutput::ClearPlayLog();
        return numbers;
    }

    // The colour shown at a point of a pane.
    GdiRgb ColorAt(zPane* pane, int x, int y) const
    {
        const GdiPoint p = ScreenOf(pane, x, y);
        return headless->ScreenColor(p.x, p.y);
    }
    static GdiRgb Rgb(const zColor& c) { return GdiRgb{c.GetRed(), c.GetGreen(), c.GetBlue()}; }

    // A press at a pane's point now and its release after `holdMs`.
    void ClickAt(zPane* pane, int x, int y, uint32_t holdMs = 5)
    {
        const GdiPoint p = ScreenOf(pane, x, y);
        headless->MoveMouse(p.x, p.y);
        headless->Press(0, 1);
        headless->Release(0, 1 + holdMs);
    }

    static void SetSide(uint32_t side) { sSide = side; }

    zWindow* window = nullptr;

private:
    static uint32_t TestSide() { return sSide; }

    void WriteArt()
    {
        ResourceFileWriter writer;
        zColor colors[256];
        for (int i = 0; i < 256; ++i) colors[i].Set(uint8_t(i), uint8_t(i), uint8_t(i));
        for (const auto& entry : kStandardColors) colors[entry.paletteIndex] = *entry.color;
        ASSERT_TRUE(writer.AddChunk(kResourceCPal, 2, BuildPaletteChunk(2, colors)));
        for (const TestPicture& p : ButtonTestPictures()) {
            const std::vector<uint8_t> pixels(size_t(p.width) * size_t(p.height), p.index);
            std::vector<uint8_t> data;
            const uint32_t id = PictureResourceId(p.name);
            ASSERT_TRUE(EncodeRLEImage(pixels.data(), p.width, p.height, p.width, -1, id, 2, data));
            ASSERT_TRUE(writer.AddChunk(kResourceRLEi, id, data)) << p.name;
        }
        ASSERT_EQ(writer.Write(mHome.File("art.dat")), 0);
        mArtFile = std::make_unique<zFile>(zString("%s", "art.dat"));
        mArt = std::make_unique<zResourceFile>(*mArtFile);
        gArtResources = mArt.get();
    }

    void WriteSounds()
    {
        ResourceFileWriter writer;
        for (int16_t number : {3, 100, 101, 102}) {
            std::vector<uint8_t> samples(40, 0x80);
            samples[0] = uint8_t(number);
            ASSERT_TRUE(writer.AddChunk(kResourceDSnd, soundEffectId(number, false), BuildDSndChunkData(samples, 11025)));
        }
        ASSERT_EQ(writer.Write(mHome.File("sounds.dat")), 0);
        buttonSounds.Install(std::make_unique<zFile>(zString("%s", "sounds.dat")));
        WaveOutput::ClearPlayLog();
    }

    static inline uint32_t sSide = 1;
    SideThemeSource mOldSource = nullptr;
    TempDir mHome;
    std::string mOldFolder;
    std::unique_ptr<zFile> mArtFile;
    std::unique_ptr<zResourceFile> mArt;
    TestSounds buttonSounds;
};

// Records the clicks and hovers a control sends, with the clock at each.
struct EventLog {
    struct Click {
        uint8_t value;
        uint32_t sender;
        int32_t userValue;
        uint32_t time;
    };
    std::vector<Click> clicks;
    std::vector<int32_t> hovers;
    std::function<void()> onClick;

    void OnClick(const zPaneByteEvent* e)
    {
        clicks.push_back({e->value, e->sender.Code(), e->userValue, WsTime()});
        if (onClick) onClick();
    }
    void OnHover(const zPaneLongEvent* e) { hovers.push_back(e->kind); }
};


