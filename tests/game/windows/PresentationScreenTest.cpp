// Presentation screens: the background picture with its palette and size, the caption record looked up in
// "PntInfo.tdb" by the picture's name in lower case, the caption text made from it, and what is released.
#include <gtest/gtest.h>

#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zText.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/windows/PresentationScreen.h"
#include "game/windows/ScreenWait.h"
#include "tests/framework/ui/UiFixture.h"

namespace {

class PresentationScreenTest : public DemoArtTest {
protected:
    void SetUp() override
    {
        DemoArtTest::SetUp();
        const std::string demo = ORRINDEL_DEMO_DIR;
        ASSERT_TRUE(aimGameFileAt(mData, demo + "/Shared/Data/x"));
        ASSERT_TRUE(aimGameFileAt(mScenarios, demo + "/Shared/Scenario/x"));
        setEngineDataFolders(&mData.GetFileSpec(), &mScenarios.GetFileSpec());
        openScenarioDatabases();
        host = new CountingWindow(zRect(0, 0, 810, 610));
        host->SetFramed(zTriState(0));
        host->Open();
        host->Show();
        SetSequenceHost(host);
    }
    void TearDown() override
    {
        SetSequenceHost(nullptr);
        closeScenarioDatabases();
        setEngineDataFolders(nullptr, nullptr);
        DemoArtTest::TearDown();
    }

    zFile mData, mScenarios;
    CountingWindow* host = nullptr;
};

// The rows of the demo's "PntInfo.tdb": "decisive" 255 215 0 at (200, 80), "mp07" 255 255 255 at (40, 60). A row
// found puts the caption 36 pixels above its point; a picture without a row leaves the caption as it was.
TEST_F(PresentationScreenTest, TheCaptionComesFromTheRowOfThePicturesNameInLowerCase)
{
    const struct {
        const char* picture;
        zColor color;
        zPoint position;
    } steps[] = {
        {"cupr", zColor(0, 0, 0), zPoint(0, 0)},            // no row: the empty record, not 36 above it
        {"Decisive", zColor(255, 215, 0), zPoint(200, 44)},
        {"wallpaper", zColor(255, 215, 0), zPoint(200, 44)},  // no row: the last one stays
        {"MP07", zColor(255, 255, 255), zPoint(40, 24)},
    };
    auto* screen = new PresentationScreen(true);
    for (const auto& s : steps) {
        SCOPED_TRACE(s.picture);
        screen->LoadBackground(s.picture);
        EXPECT_TRUE(screen->GetCaptionColor().IsEqual(s.color));
        EXPECT_EQ(screen->GetCaptionPosition(), s.position);
        ASSERT_NE(screen->Background(), nullptr);
        ASSERT_NE(screen->ScreenPalette(), nullptr);
        const zPoint size = screen->Background()->GetSize();
        EXPECT_EQ(screen->GetFrame(), zRect(0, 0, size.mX, size.mY)) << "the pane takes the picture's size";
    }
    // Centred in the host.
    const zRect f = screen->FrameRect();
    const zRect& h = host->GetFrame();
    EXPECT_NEAR(f.mLeft + f.mRight, h.mLeft + h.mRight, 1);
    EXPECT_NEAR(f.mTop + f.mBottom, h.mTop + h.mBottom, 1);
    delete screen;
}

TEST_F(PresentationScreenTest, TheCaptionTextStandsAtTheRowsPointInItsColour)
{
    auto* screen = new PresentationScreen(true);
    screen->LoadBackground("decisive");
    screen->SetCaption(zString("Victory"));
    const zStyledText* text = screen->CaptionText();
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text->GetText(), "Victory");
    ASSERT_NE(text->GetFont(), nullptr);
    EXPECT_EQ(text->GetFont()->GetSize(), 36);
    EXPECT_STREQ(text->GetFont()->GetName().GetText(), "Arial");
    EXPECT_TRUE(text->GetFormat().foreColor.IsEqual(zColor(255, 215, 0)));
    const zRect frame = text->GetFrame();
    EXPECT_EQ(zPoint(frame.mLeft, frame.mTop), zPoint(200, 44));
    EXPECT_EQ(frame.Width(), text->GetFont()->GetStringWidth(zString("Victory")));
    EXPECT_EQ(frame.Height(), text->GetFont()->GetFontHeight());
    // A second caption replaces the first.
    screen->SetCaption(zString("Again"));
    EXPECT_STREQ(screen->CaptionText()->GetText(), "Again");

    screen->ReleaseResources();
    EXPECT_EQ(screen->Background(), nullptr);
    EXPECT_EQ(screen->CaptionText(), nullptr);
    EXPECT_EQ(screen->GetCaptionPosition(), zPoint(0, 0));
    delete screen;
}

TEST_F(PresentationScreenTest, APictureTheArtDoesNotHoldIsRefused)
{
    auto* screen = new PresentationScreen(true);
    std::string raised;
    try {
        screen->LoadBackground("no such picture");
    } catch (const zException& e) {
        raised = e.GetText();
    }
    EXPECT_EQ(raised, "exMedia");
    EXPECT_EQ(screen->Background(), nullptr);
    delete screen;
}

}  // namespace
