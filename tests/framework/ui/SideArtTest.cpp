// Side-themed pictures and buttons, and tiled pictures.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/SideArt.h"

namespace {

// Each row holds one picture's names for sides 0, 1 and 2. Rows 1 and 2 serve as a button's
// pressed and up pictures. Row 1 is the same for every side, so only the up picture can show a
// change from side 0 to side 1.
const SideNameRow kHistoryArt[] = {
    {"ahiswin", "ghiswin", "rhiswin"},
    {"gcommdn", "gcommdn", "gcommdn"},
    {"acommup", "gcommup", "gcommup"},
    {"tile", "tile", "tile"},
};

// Gives the resource id of the image behind the picture, to compare with PictureResourceId of a
// name. The picture must already have a sprite with an image, as nothing here checks for null.
uint32_t ImageOf(const zPicture* picture)
{
    return picture->GetSprite()->GetImage()->GetImageId();
}

// A side past the three columns 0 to 2 of a name row.
uint32_t FixedSide()
{
    return 7;
}

}  // namespace

TEST(SideTheme, TheInstalledSourceAnswersAndOutOfRangeSidesAnswerTheStartSide)
{
    const SideThemeSource old = SetSideThemeSource(nullptr);
    EXPECT_EQ(CurrentSideTheme(), 1u);
    SetSideThemeSource(&FixedSide);
    EXPECT_EQ(CurrentSideTheme(), 1u);
    // Setting a source returns the one it replaces, so this line checks that and puts the old
    // source back for later tests.
    EXPECT_EQ(SetSideThemeSource(old), &FixedSide);
}

using SideArtTest = ButtonTest;

TEST_F(SideArtTest, PicturesTakeTheSideCurrentWhenTheyAreBuilt)
{
    SetSide(1);
    std::unique_ptr<zPicture> first(CreateSidePicture(window, 0, kHistoryArt));
    EXPECT_EQ(ImageOf(first.get()), PictureResourceId("ghiswin"));
    SetSide(2);
    std::unique_ptr<zPicture> second(CreateSidePicture(window, 0, kHistoryArt));
    EXPECT_EQ(ImageOf(second.get()), PictureResourceId("rhiswin"));
    // The picture built under side 1 keeps its image after the switch to side 2: the side is read
    // once, at creation.
    EXPECT_EQ(ImageOf(first.get()), PictureResourceId("ghiswin"));

    const SideArt art("a", 1, kRed, "g", 2, kGreen, "r", 3, kBlue);
    // Unlike a built picture, one SideArt object answers for the side current at each call: side 0
    // gives id 1 and "a", side 2 gives id 3 and "r".
    for (uint32_t side : {0u, 1u, 2u}) {
        SetSide(side);
        EXPECT_EQ(art.Picture().GetId(), int16_t(side + 1));
        EXPECT_EQ(art.Picture().GetName()[0], "agr"[side]);
    }
    // The loop left side 2 current, hence the third colour.
    EXPECT_EQ(art.Color(), kBlue);
}

TEST_F(SideArtTest, ButtonsTakeTwoRowsAndAdvanceTheRowByOne)
{
    SetSide(0);
    int32_t row = 1;
    PushButton* button = CreateSidePictureButton(window, zRect(0, 0, 10, 10), row, kHistoryArt);
    // The row ends on the last one used, not on the next free one: 1 is the pressed picture, 2 the
    // up picture.
    EXPECT_EQ(row, 2);
    EXPECT_EQ(ImageOf(button->PressedPicture()), PictureResourceId("gcommdn"));
    EXPECT_EQ(ImageOf(button->UpPicture()), PictureResourceId("acommup"));
    EXPECT_TRUE(button->IsShown());
    SetSide(1);
    // The first call left the row at 2, so it goes back to 1 to name the same pair again.
    row = 1;
    SetSidePictures(button, row, kHistoryArt);
    EXPECT_EQ(row, 2);
    EXPECT_EQ(ImageOf(button->UpPicture()), PictureResourceId("gcommup"));
    EXPECT_NE(button->GreyPicture(), nullptr) << "the grey picture follows the new side";
}

// Tiles are laid in pairs, one from each end, until the two runs meet. They keep their full size,
// so a length that is no multiple of the tile gives an overlap inside, and an odd count gives the
// middle tile twice: 30 long with tiles of 10 gives 0, 20, 10, 10 from the start. The order of the
// list is checked too.
TEST(RepeatingPictureTiles, RunFromBothEndsInwards)
{
    struct Case {
        zRect area;
        zPoint tile;
        bool vertical;
        std::vector<zRect> tiles;
    };
    const Case cases[] = {
        // Exactly one tile long: the tile twice at the same place.
        {zRect(0, 0, 10, 4), zPoint(10, 4), false, {zRect(0, 0, 10, 4), zRect(0, 0, 10, 4)}},
        // One and a half tiles: two tiles overlapping in the middle.
        {zRect(0, 0, 15, 4), zPoint(10, 4), false, {zRect(0, 0, 10, 4), zRect(5, 0, 15, 4)}},
        // As tall as the tile: horizontal; one pixel taller: vertical.
        {zRect(2, 3, 32, 7), zPoint(10, 4), false,
         {zRect(2, 3, 12, 7), zRect(22, 3, 32, 7), zRect(12, 3, 22, 7), zRect(12, 3, 22, 7)}},
        {zRect(0, 0, 10, 5), zPoint(10, 4), true, {zRect(0, 0, 10, 4), zRect(0, 1, 10, 5)}},
        {zRect(0, 0, 10, 20), zPoint(10, 4), true,
         {zRect(0, 0, 10, 4), zRect(0, 16, 10, 20), zRect(0, 4, 10, 8), zRect(0, 12, 10, 16), zRect(0, 8, 10, 12),
          zRect(0, 8, 10, 12)}},
        // A tile of no size on the run's axis: nothing, and the run ends.
        {zRect(0, 0, 10, 20), zPoint(10, 0), true, {}},
        {zRect(0, 0, 30, 4), zPoint(0, 4), false, {}},
        {zRect(0, 0, 30, 4), zPoint(0, 0), true, {}},
    };
    for (const Case& c : cases) {
        // Starts as the opposite of the expected answer, so the check below proves that Tiles sets
        // it, even where it returns no tiles.
        bool vertical = !c.vertical;
        EXPECT_EQ(RepeatingPicture::Tiles(c.area, c.tile, vertical), c.tiles)
            << c.area.mLeft << "," << c.area.mTop << "," << c.area.mRight << "," << c.area.mBottom;
        EXPECT_EQ(vertical, c.vertical);
    }
}

TEST_F(SideArtTest, ATiledPictureFillsItsAreaPlainOrDimmed)
{
    std::unique_ptr<RepeatingPicture> bar(CreateSideRepeatingPicture(window, 3, kHistoryArt));
    EXPECT_EQ(bar->TileSize(), zPoint(5, 4));
    // 23 x 4 with tiles of 5 x 4: as tall as the tile, so the run is horizontal, and 23 is no
    // multiple of 5, so tiles must overlap to fill it.
    bar->SetRect(10, 10, 33, 14);
    EXPECT_EQ(bar->Rect(), zRect(10, 10, 33, 14));
    window->FillRect(kEmptyRect);
    window->Focus();
    bar->Draw(0);
    window->Unfocus();
    EXPECT_FALSE(bar->IsVertical());
    const GdiRgb magenta{255, 0, 255};
    const GdiPoint origin = WsClientToScreen(window->Handle(), {0, 0});
    // Every column is checked, as a gap could be a single pixel wide. The two checks after it look
    // just past the right and bottom edges, which are exclusive.
    for (int x = 10; x < 33; ++x) EXPECT_EQ(headless->ScreenColor(origin.x + x, origin.y + 12), magenta) << x;
    EXPECT_NE(headless->ScreenColor(origin.x + 33, origin.y + 12), magenta);
    EXPECT_NE(headless->ScreenColor(origin.x + 20, origin.y + 14), magenta);

    window->Focus();
    bar->Draw(1);
    window->Unfocus();
    EXPECT_TRUE(bar->IsDimmed());
    // The same column and row showed plain magenta after Draw(0).
    EXPECT_NE(headless->ScreenColor(origin.x + 20, origin.y + 12), magenta);
}
