/*
 * Gives drawing tests a fixture that builds a sprite resource file and opens it through the
 * framework's own file classes. SetUp makes a temporary directory the program folder; a test then
 * adds palettes and images as chunks, calls Open once they are all in, and draws from the resource
 * file it returns. Pictures go in as rows of characters that ArtIndex turns into palette indices,
 * and ArtLegend gives the same characters their indices when a drawn result is compared.
 */
#pragma once
// A resource file of sprites for the drawing tests, written into a program folder of the test's own.
#include <memory>
#include <string>
#include <vector>

#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/RLEWriter.h"
#include "platform/sys/SysFile.h"
#include "platform/sys/SysPath.h"
#include "tests/framework/graphics/GraphicsTestSupport.h"
#include "tests/framework/graphics/PortTestSupport.h"
#include "tests/support/TempDir.h"

// Pictures are written as rows of characters: '.' transparent (index 0 when opaque), digits and letters the
// indices of the legend below.
inline int ArtIndex(char c)
{
    switch (c) {
    case '.': return 0;
    case 'r': return 249;
    case 'g': return 250;
    case 'b': return 252;
    case 'y': return 251;
    case 'k': return 0;
    case 'w': return 255;
    // '7' gives 107; a character outside the legend gives 1.
    default: return c >= '0' && c <= '9' ? 100 + (c - '0') : 1;
    }
}

inline const std::map<char, int>& ArtLegend()
{
    static const std::map<char, int> legend = [] {
        std::map<char, int> m;
        for (char c : std::string("rgbykw0123456789")) m[c] = ArtIndex(c);
        // Capital W and K exist only here, for expected pictures; ArtIndex would turn them into 1.
        m['W'] = 255;
        m['K'] = 0;
        return m;
    }();
    return legend;
}

class ArtTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        mOldFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
    }
    void TearDown() override
    {
        // The resource file was built on *mFile, so it has to go before the file does.
        mImages.clear();
        mResources.reset();
        mFile.reset();
        sysSetProgramFolder(mOldFolder);
        DrawingTest::TearDown();
    }

    // Adds an image ('.' transparent) with colour chunk paletteId.
    void AddImage(uint32_t id, const std::vector<std::string>& rows, uint32_t paletteId = 2)
    {
        // The first row sets the width. PixelsOf simply joins the rows, so they must all be
        // equally long or the later ones shift.
        const int32_t w = rows.empty() ? 0 : int32_t(rows[0].size());
        std::vector<uint8_t> pixels = PixelsOf(rows, ArtIndex);
        std::vector<uint8_t> data;
        ASSERT_TRUE(EncodeRLEImage(pixels.data(), w, int32_t(rows.size()), w, 0, id, paletteId, data));
        ASSERT_TRUE(mWriter.AddChunk(kResourceRLEi, id, data));
    }
    void AddPalette(uint32_t id)
    {
        zColor colors[256];
        TestColors(colors);
        ASSERT_TRUE(mWriter.AddChunk(kResourceCPal, id, BuildPaletteChunk(id, colors)));
    }
    zResourceFile& Open(const char* name = "art.dat")
    {
        // Only chunks added before this call are in the file.
        const std::vector<uint8_t> bytes = mWriter.Build();
        EXPECT_EQ(sysWriteWholeFile(mHome.File(name), bytes.data(), bytes.size()), 0);
        mFile = std::make_unique<zFile>(zString("%s", name));
        mResources = std::make_unique<zResourceFile>(*mFile);
        return *mResources;
    }

    TempDir mHome;
    std::string mOldFolder;
    ResourceFileWriter mWriter;
    std::unique_ptr<zFile> mFile;
    std::unique_ptr<zResourceFile> mResources;
    std::vector<std::unique_ptr<class zRLEImage>> mImages;
};
