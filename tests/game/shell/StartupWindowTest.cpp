// The start window on the headless window system: the splash picture in its palette, the line of text under it,
// closing it ends the run loop, and the screen written as a PNG.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zFont.h"
#include "framework/ui/ProgramResources.h"
#include "framework/ui/zApplication.h"
#include "game/shell/FatalErrorText.h"
#include "game/shell/ScreenPng.h"
#include "game/shell/StartupWindow.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "tests/support/TempDir.h"

namespace {

// Art folder of the demo. The damage test reads splash.dat from here and writes its altered copies
// to temporary folders, so the demo's own file stays as it is.
const std::string kArt = std::string(ORRINDEL_DEMO_DIR) + "/Shared/Art";

// Each test gets its own headless 800 by 600 window system with an application started on it.
// Tests open a window, pump events by hand or through Run, then read pixels back from the
// backend's screen.
class StartupWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string message;
        // A fatal failure here skips the test body, but gtest still runs TearDown. app is then
        // still null, which delete accepts.
        ASSERT_TRUE(zFont::CheckFontFiles(message)) << message;
        auto backend = std::make_unique<WsHeadless>();
        // Taken before the unique_ptr is handed over on the next line, after which backend can't
        // be relied on. The fixture only borrows this pointer.
        headless = backend.get();
        WsStartup(std::move(backend), 800, 600);
        SetProgramResourcePath(std::string(ORRINDEL_DEMO_DIR) + "/Shared/Program.dat");
        app = new zApplication();
        app->Start();
    }
    void TearDown() override
    {
        // Goes before WsShutdown, so that the windows are destroyed while the window system still
        // runs. Tests therefore never delete the windows they create.
        delete app;   // deletes the windows
        WsShutdown();
    }
    StartupWindow* OpenPainted(const std::string& art = kArt)
    {
        auto* window = new StartupWindow(art, "The game is not yet playable.");
        window->Open();
        // Painting happens through events, so they are pumped until the first paint. The limit of
        // 1000 turns a window that never paints into a failed check instead of an endless loop.
        for (int i = 0; i < 1000 && window->PaintCount() == 0; ++i) ProcessEvent();
        EXPECT_GT(window->PaintCount(), 0);
        return window;
    }
    GdiRgb ClientColor(StartupWindow* w, int x, int y)
    {
        // The backend reads colours by screen position, so client coordinates are converted first.
        const GdiPoint p = WsClientToScreen(w->Handle(), {x, y});
        return headless->ScreenColor(p.x, p.y);
    }
    // Pixels of rect (client coordinates) whose colour is within 40 of c in every component.
    int CountNear(StartupWindow* w, const zRect& r, GdiRgb c, int* minX = nullptr, int* maxX = nullptr)
    {
        int count = 0;
        for (int y = r.mTop; y < r.mBottom; ++y)
            for (int x = r.mLeft; x < r.mRight; ++x) {
                const GdiRgb p = ClientColor(w, x, y);
                // The bound is strict: for a wanted component of 200, values from 161 to 239
                // match.
                if (std::abs(p.r - c.r) < 40 && std::abs(p.g - c.g) < 40 && std::abs(p.b - c.b) < 40) {
                    ++count;
                    // The first match sets the value whatever the caller passed in. Later rows can
                    // still start further left, so the comparison goes on. With no match, minX and
                    // maxX are left untouched.
                    if (minX && (count == 1 || x < *minX)) *minX = x;
                    if (maxX && (count == 1 || x > *maxX)) *maxX = x;
                }
            }
        return count;
    }

    WsHeadless* headless = nullptr;
    zApplication* app = nullptr;
};

TEST_F(StartupWindowTest, ShowsTheSplashInItsPaletteWithTheTextUnderIt)
{
    StartupWindow* window = OpenPainted();
    EXPECT_EQ(WsGetText(window->Handle()), "Orrindel");
    EXPECT_TRUE(WsIsVisible(window->Handle()));
    const GdiRect client = WsGetClientRect(window->Handle());
    EXPECT_EQ(client.right - client.left, 640);
    EXPECT_EQ(client.bottom - client.top, 480 + StartupWindow::kTextBand);
    // The outer rectangle includes the window's frame, and all of it must fit the 800 by 600
    // screen.
    const GdiRect outer = WsGetWindowRect(window->Handle());
    EXPECT_GE(outer.left, 0);
    EXPECT_GE(outer.top, 0);
    EXPECT_LE(outer.right, 800);
    EXPECT_LE(outer.bottom, 600);

    // The title lettering of the splash (yellow) shows in the upper part of the picture: the picture's own
    // palette was realised, not the default one.
    EXPECT_GT(CountNear(window, zRect(120, 40, 520, 140), GdiRgb(250, 200, 60)), 500);
    // The picture fills its area: its top-left and bottom-right corners are not the text band's black.
    EXPECT_FALSE(ClientColor(window, 2, 2) == GdiRgb(0, 0, 0));
    // The picture covers x 0 to 639 and y 0 to 479, so this point lies two pixels inside its last
    // corner.
    EXPECT_FALSE(ClientColor(window, 637, 477) == GdiRgb(0, 0, 0));

    // The line of text: light pixels on black, centred in the band.
    const zRect band = window->TextRect();
    int minX = 0, maxX = 0;
    const int lit = CountNear(window, band, GdiRgb(240, 230, 200), &minX, &maxX);
    EXPECT_GT(lit, 100) << "the text was drawn";
    EXPECT_EQ(ClientColor(window, 2, band.mTop + 2), GdiRgb(0, 0, 0));
    // The middle of the 640 wide client area is 320. The midpoint of the outermost lit pixels may
    // miss it by up to 12.
    EXPECT_NEAR((minX + maxX) / 2, 320, 12) << "centred";
    EXPECT_GT(maxX - minX, 150);
}

TEST_F(StartupWindowTest, ClosingTheWindowEndsTheRunLoop)
{
    StartupWindow* window = OpenPainted();
    // Requested before Run, because Run returns only once the loop has ended.
    headless->RequestClose(50);
    app->Run();
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
    (void)window;
}

TEST_F(StartupWindowTest, MissingOrBadArtIsRefusedWithTheSystemsError)
{
    TempDir dir;
    {
        // The inner block closes the stream, so the bytes are on disk before a window tries to
        // read them.
        std::ofstream bad(dir.File("splash.dat"), std::ios::binary);
        bad << "not a resource file at all";
    }
    for (const std::string& folder : {dir.Path() + "/nothere", dir.Path()}) {
        auto* window = new StartupWindow(folder, "x");
        // Stays empty if Open throws nothing, which fails the check below.
        std::string raised;
        try {
            window->Open();
        } catch (const zException& e) {
            raised = e.GetText();
        }
        EXPECT_TRUE(raised == "exFileError" || raised == "exMedia") << folder << ": " << raised;
        window->Close();
    }
}

// Damaged copies of the demo's splash art: each load raises the file error that the program reports, with the
// art file's name, instead of showing a blank picture.
TEST_F(StartupWindowTest, DamagedSplashArtIsAFileErrorTheProgramReports)
{
    std::ifstream in(kArt + "/splash.dat", std::ios::binary);
    const std::vector<uint8_t> whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(whole.size(), 30u);
    // Reads four bytes with the highest first: 00 00 01 2C gives 300.
    auto be32 = [&](size_t at) {
        return uint32_t(whole[at]) << 24 | uint32_t(whole[at + 1]) << 16 | uint32_t(whole[at + 2]) << 8 | whole[at + 3];
    };
    // The index is the first chunk: its entries give the picture's chunk.
    ASSERT_EQ(be32(4), uint32_t('I') << 24 | uint32_t('n') << 16 | uint32_t('d') << 8 | 'x');
    const uint32_t count = uint32_t(whole[12]) << 8 | whole[13];
    size_t picture = 0;
    for (uint32_t i = 0; i < count; ++i) {
        // Entries of 16 bytes follow the count. Entry 2 starts at 14 + 32 = 46, with its type at
        // 50 and its chunk's offset at 54.
        const size_t entry = 14 + 16 * i;
        if (be32(entry + 4) == (uint32_t('R') << 24 | uint32_t('L') << 16 | uint32_t('E') << 8 | 'i')) picture = be32(entry + 8);
    }
    // Zero can stand for "not found", since the index chunk itself sits at the start of the file.
    ASSERT_NE(picture, 0u);

    std::vector<uint8_t> shortRow = whole;
    // Two bytes, high one first, now give 1.
    shortRow[picture + 26] = 0;
    shortRow[picture + 27] = 1;
    std::vector<uint8_t> wide = whole;
    wide[picture + 20] = 0xFF;
    wide[picture + 21] = 0xFF;
    std::vector<uint8_t> cut(whole.begin(), whole.end() - 100);
    const struct {
        const char* what;
        // A reference to one of the vectors above, which outlive the table.
        const std::vector<uint8_t>& bytes;
        int32_t code;
        const char* text;
    } cases[] = {
        {"a row of length 1", shortRow, kErr_BadName, "File Error: 'splash.dat' (7) (exFileError)"},
        {"width 65535", wide, kErr_BadName, "File Error: 'splash.dat' (7) (exFileError)"},
        {"cut short", cut, kErr_EndOfFile, "File Error: 'splash.dat' (6) (exFileError)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        {
            std::ofstream out(dir.File("splash.dat"), std::ios::binary);
            out.write(reinterpret_cast<const char*>(c.bytes.data()), std::streamsize(c.bytes.size()));
        }
        auto* window = new StartupWindow(dir.Path(), "x");
        // The name is global and outlasts a case, so one left by an earlier load could otherwise
        // satisfy the text check.
        gFileErrorName.AssignText("");
        std::string raised;
        try {
            window->Open();
        } catch (const zException& e) {
            raised = e.GetText();
            // These checks run only if Open throws; the check on raised after the block catches a
            // load that succeeds.
            EXPECT_EQ(e.GetCode(), c.code);
            EXPECT_EQ(FatalErrorText(e), c.text);
        }
        EXPECT_EQ(raised, "exFileError");
        window->Close();
    }
}

// Needs no window system, only the global file name. A missing file has its own wording, another
// file error shows its code, and the last two texts leave the file name out although it is still
// set.
TEST(FatalErrorTextTest, FileErrorsNameTheFileAndOtherFailuresTheirKind)
{
    gFileErrorName.AssignText("Sounds.dat");
    EXPECT_EQ(FatalErrorText(zException("exFileError", kErr_FileNotFound)), "File Not Found: 'Sounds.dat' (exFileError)");
    EXPECT_EQ(FatalErrorText(zException("exFileError", kErr_BadName)), "File Error: 'Sounds.dat' (7) (exFileError)");
    EXPECT_EQ(FatalErrorText(exNilPtr), "Out of Memory (exNilPtr)");
    EXPECT_EQ(FatalErrorText(zException("exMedia", 0)), "Unknown Error (exMedia)");
}

TEST_F(StartupWindowTest, TheScreenIsWrittenAsAPngOfWhatShows)
{
    StartupWindow* window = OpenPainted();
    TempDir dir;
    const std::string path = dir.File("screen.png");
    std::string error;
    ASSERT_TRUE(WriteScreenPng(path, error)) << error;
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> png((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GT(png.size(), 33u);
    EXPECT_EQ(std::string(png.begin() + 1, png.begin() + 4), "PNG");
    auto be32 = [&](size_t at) { return uint32_t(png[at]) << 24 | uint32_t(png[at + 1]) << 16 | png[at + 2] << 8 | png[at + 3]; };
    EXPECT_EQ(be32(16), 800u);
    EXPECT_EQ(be32(20), 600u);
    // The pixels: the IDAT chunk holds stored blocks; take the raw rows back out of them.
    const size_t idat = 33;
    ASSERT_EQ(std::string(png.begin() + idat + 4, png.begin() + idat + 8), "IDAT");
    std::vector<uint8_t> raw;
    // Skips the chunk's length and type, then the two byte zlib header.
    size_t pos = idat + 8 + 2;
    for (bool last = false; !last;) {
        // The lowest bit of a block's header marks the final block.
        last = png[pos] & 1;
        // The length is stored low byte first, and its complement follows, so the data starts 5
        // bytes into the block. A block holds at most 65535 bytes, so this screen needs at least
        // 22.
        const size_t n = png[pos + 1] | png[pos + 2] << 8;
        raw.insert(raw.end(), png.begin() + ptrdiff_t(pos + 5), png.begin() + ptrdiff_t(pos + 5 + n));
        pos += 5 + n;
    }
    // Each row is one filter byte and 800 pixels of three bytes, 2401 in all; 600 rows make
    // 1440600 bytes.
    ASSERT_EQ(raw.size(), size_t(600) * (1 + 800 * 3));
    const GdiPoint p = WsClientToScreen(window->Handle(), {320, 90});
    // Skips whole rows, then the row's filter byte. For a screen point (400, 150) the index is 150
    // * 2401 + 1 + 1200 = 361351.
    const uint8_t* px = &raw[size_t(p.y) * (1 + 800 * 3) + 1 + size_t(p.x) * 3];
    const GdiRgb shown = headless->ScreenColor(p.x, p.y);
    EXPECT_EQ(GdiRgb(px[0], px[1], px[2]), shown);

    // A folder that does not exist must give false and a reason in error.
    EXPECT_FALSE(WriteScreenPng(dir.Path() + "/no/such/folder/x.png", error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
