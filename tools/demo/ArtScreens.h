// The demo art of the screens: the title ("splash.dat": "splash"), the loading
// animation ("frames.dat": " g01" to " g20") and the named pictures of
// "Art.dat" that the first screens and the map show: the briefing and campaign
// maps ("almap", "bigmap"), the scenario maps ("mp01" to "mp38"), the turn
// screen's eight weather pictures, the four result pictures, the movie frame
// ("flickwin") with its Repeat and Next buttons, the backdrop's "wallpaper" and
// the map's hex marker ("cupr").
#pragma once

#include "tools/demo/ArtCanvas.h"

#include <string>
#include <vector>

class ArtPack;

inline constexpr int32_t kArtScreenWidth = 640, kArtScreenHeight = 480;
inline constexpr int32_t kArtLoadingFrames = 20;
inline constexpr int32_t kArtScenarioMaps = 38;

// Name of loading frame i (1-20): " g01" ... " g20".
std::string artLoadingFrameName(int32_t frame);
// The weather pictures of the turn screen, each with the place and colour of the turn screen's lines on it (its
// caption record): the sky 0 clear, 1 overcast, 2 rain; the ground 0 dry, 1 mud, 2 snow.
struct ArtWeatherPicture {
    const char* name;
    int32_t sky, ground;
    uint8_t ink[3];
    int32_t captionX, captionY;
};
const std::vector<ArtWeatherPicture>& artWeatherPictures();

ArtCanvas drawSplash();
ArtCanvas drawLoadingFrame(int32_t frame);

bool addTitleArt(ArtPack& pack);
bool addLoadingArt(ArtPack& pack);
bool addScreenArt(ArtPack& pack);
// The game selection window's background, caption, campaign frame and campaign pictures; the about box's pages;
// the paged about window's pages and buttons in each side's look.
bool addSelectionAndAboutArt(ArtPack& pack);
