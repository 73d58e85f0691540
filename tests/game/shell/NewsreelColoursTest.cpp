// The newsreel shows every demo movie in its own colours: each movie is decoded on its own, with the same library
// the program plays it with, and every tenth frame the program shows is compared, pixel by pixel, with that frame
// inside the movie's rectangle on the screen: the mean difference of each channel stays small and the colour most
// of the frame shows keeps its hue (red stays red, blue stays blue). Three frames of one movie are kept beside
// their decoded source as test artefacts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/base/zFile.h"
#include "framework/graphics/Movie.h"
#include "framework/ui/MediaVideoWindows.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapFiles.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/SequenceHostWindow.h"
#include "platform/media/MediaSystem.h"
#include "platform/media/VideoDecoder.h"
#include "tests/framework/ui/TestSounds.h"
#include "tests/framework/ui/UiFixture.h"
#include "tests/game/shell/ShellTestFiles.h"
#include "tests/support/ExceptionText.h"
#include "tests/support/ScreenArtefact.h"

namespace {

constexpr int kMovieLeft = 175, kMovieTop = 123;   // the movie's corner in the newsreel's picture
constexpr double kMostMeanDifference = 12.0;       // per channel, of 255

// A colour's kind: grey when hardly coloured, else the sixth of the colour wheel its hue lies in.
enum class Hue { kGrey, kRed, kYellow, kGreen, kCyan, kBlue, kMagenta };

const char* hueName(Hue h)
{
    static const char* const names[] = {"grey", "red", "yellow", "green", "cyan", "blue", "magenta"};
    return names[int(h)];
}

Hue hueOf(int r, int g, int b)
{
    const int hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi - lo < 24 || hi - lo < hi / 5) return Hue::kGrey;
    double h = 0;
    if (hi == r) h = 60.0 * (g - b) / (hi - lo);
    else if (hi == g) h = 120.0 + 60.0 * (b - r) / (hi - lo);
    else h = 240.0 + 60.0 * (r - g) / (hi - lo);
    if (h < 0) h += 360;
    return Hue(1 + int((h + 30) / 60) % 6);
}

// The kind most pixels of an RGB picture show.
Hue dominantHue(const std::vector<uint8_t>& rgb)
{
    int counts[7] = {};
    for (size_t i = 0; i + 2 < rgb.size(); i += 3) ++counts[int(hueOf(rgb[i], rgb[i + 1], rgb[i + 2]))];
    return Hue(std::max_element(counts, counts + 7) - counts);
}

class NewsreelColours : public DemoArtTest {
protected:
    void SetUp() override
    {
        // Movies decoded and shown frame by frame (silent), as the program plays them.
        MediaConfig media;
        media.timedDevices = false;
        ASSERT_TRUE(MediaSystem::Configure(media));
        DemoArtTest::SetUp();
        ASSERT_TRUE(aimGameFileAt(mData, kDemo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(mScenarios, kDemo + "/Shared/Scenario/x"));
        setEngineDataFolders(&mData.GetFileSpec(), &mScenarios.GetFileSpec());
        openScenarioDatabases();
        SetMovieFolder(FolderAt(kDemo + "/Win/Movies"));
        // The Next button's press sound.
        auto soundFile = std::make_unique<zFile>();
        ASSERT_TRUE(aimGameFileAt(*soundFile, kDemo + "/Shared/Data/Sounds.dat"));
        mButtonSounds.Install(std::move(soundFile));
    }
    void TearDown() override
    {
        if (gSequenceHost != nullptr) AbandonScreenSequence();
        delete gMovieFile;
        gMovieFile = nullptr;
        ForgetScreenArtFolder();
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        DemoArtTest::TearDown();
        mButtonSounds.Remove();
        MediaSystem::Shutdown();
    }

    // The pixels inside the movie's rectangle on the screen, as RGB.
    static std::vector<uint8_t> ShownPixels(const GdiRect& r)
    {
        std::vector<uint8_t> rgb;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) {
                const GdiRgb c = WsScreenPixelColor(x, y);
                rgb.insert(rgb.end(), {c.r, c.g, c.b});
            }
        return rgb;
    }

    zFile mData, mScenarios;
    TestSounds mButtonSounds;
};

// Every frame of a movie file as its decoder gives it.
std::vector<DecodedVideoFrame> decodeAll(const std::string& path, int& width, int& height)
{
    std::vector<DecodedVideoFrame> frames;
    VideoDecoder decoder;
    if (!decoder.Open(path, 11025)) return frames;
    width = decoder.Width();
    height = decoder.Height();
    DecodedVideoFrame frame;
    while (decoder.NextFrame(frame)) frames.push_back(frame);
    return frames;
}

// The movie shown on the left, its decoded source on the right, kept as an artefact.
void keepSideBySide(const std::string& name, int width, int height, const std::vector<uint8_t>& shown,
                    const std::vector<uint8_t>& source)
{
    const int gap = 8;
    std::vector<uint8_t> rgb(size_t(2 * width + gap) * size_t(height) * 3, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < 3; ++c) {
                const size_t from = (size_t(y) * size_t(width) + size_t(x)) * 3 + size_t(c);
                rgb[(size_t(y) * size_t(2 * width + gap) + size_t(x)) * 3 + size_t(c)] = shown[from];
                rgb[(size_t(y) * size_t(2 * width + gap) + size_t(x + width + gap)) * 3 + size_t(c)] = source[from];
            }
    SaveRgbTestArtefact(name, 2 * width + gap, height, rgb);
}

TEST_F(NewsreelColours, EveryDemoMovieShowsInItsOwnColours)
{
    std::vector<int> numbers;
    for (const auto& entry : std::filesystem::directory_iterator(kDemo + "/Win/Movies")) {
        const std::string name = entry.path().filename().string();
        if (name.size() == 7 && name.substr(3) == ".MOV") numbers.push_back(std::atoi(name.substr(0, 3).c_str()));
    }
    std::sort(numbers.begin(), numbers.end());
    ASSERT_GE(numbers.size(), 2u) << "the demo data has its movies";
    auto* host = dynamic_cast<zWindowVideoHost*>(GetMediaVideoHost());
    ASSERT_NE(host, nullptr);

    int compared = 0;
    for (int number : numbers) {
        char file[16];
        std::snprintf(file, sizeof file, "%03d.MOV", number);
        SCOPED_TRACE(file);
        int width = 0, height = 0;
        const std::vector<DecodedVideoFrame> source = decodeAll(kDemo + "/Win/Movies/" + file, width, height);
        ASSERT_GT(source.size(), 10u);

        ASSERT_TRUE(SelectMovie(number));
        const int32_t codes[] = {kScreenMovie, kScreenListEnd};
        ASSERT_EQ(RaisedName([&] { StartScreenSequence(codes); }), "");
        auto* screen = dynamic_cast<MovieScreen*>(gCurrentScreen);
        ASSERT_NE(screen, nullptr);
        auto* movie = dynamic_cast<const zWinMovie*>(screen->Movie());
        ASSERT_NE(movie, nullptr);
        const GdiPoint corner = ScreenOf(screen, kMovieLeft, kMovieTop);
        const GdiRect rect = GdiRect::FromSize(corner.x, corner.y, width, height);

        int64_t next = 0;   // the next frame to compare
        for (int step = 0; step < 2000 && next < int64_t(source.size()); ++step) {
            StepFor(10);
            const int64_t shown = host->ShownFrameNumber(movie->GetVideoWindow());
            if (shown < next) continue;
            ASSERT_EQ(shown, next) << "frame " << next << " was never shown";
            const std::vector<uint8_t> pixels = ShownPixels(rect);
            const std::vector<uint8_t>& want = source[size_t(next)].rgb;
            ASSERT_EQ(pixels.size(), want.size());
            double sum[3] = {};
            for (size_t i = 0; i < pixels.size(); ++i) sum[i % 3] += std::abs(int(pixels[i]) - int(want[i]));
            const double n = double(pixels.size() / 3);
            for (int c = 0; c < 3; ++c)
                EXPECT_LE(sum[c] / n, kMostMeanDifference)
                    << "frame " << next << ", channel " << "RGB"[c] << ": mean difference from the decoded frame";
            const Hue meant = dominantHue(want), got = dominantHue(pixels);
            EXPECT_EQ(got, meant) << "frame " << next << " shows mostly " << hueName(got) << " for "
                                  << hueName(meant);
            if (number == 4) {
                std::ostringstream name;
                name << "newsreel-004-frame-" << next;
                keepSideBySide(name.str(), width, height, pixels, want);
            }
            ++compared;
            next += 10;
        }
        EXPECT_GE(next, int64_t(source.size())) << "the movie stopped before its last tenth frame was shown";
        FinishCurrentScreen();
        AdvanceScreenSequence();
        RunScreenSequence();
        ASSERT_EQ(gSequenceHost, nullptr);
    }
    EXPECT_GE(compared, int(numbers.size()) * 3);
}

}  // namespace
