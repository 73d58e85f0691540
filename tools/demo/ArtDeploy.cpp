#include "tools/demo/ArtDeploy.h"

#include <string>

#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

namespace {

struct Look {
    const char* name;
    uint8_t ground[3], strip[3], light[3], shadow[3], text[3];
};

const Look kLooks[3] = {
    {"a-deploy", {52, 66, 40}, {70, 80, 50}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}},
    {"g-deploy", {86, 30, 16}, {104, 54, 32}, {210, 160, 100}, {44, 14, 8}, {191, 159, 59}},
    {"r-deploy", {46, 54, 64}, {64, 72, 84}, {150, 160, 176}, {20, 24, 33}, {171, 187, 187}},
};

constexpr int32_t kWidth = 227, kHeight = 250;

uint8_t paint(const uint8_t (&c)[3]) { return artColor(c[0], c[1], c[2]); }

ArtCanvas background(const Look& l)
{
    ArtCanvas c(kWidth, kHeight, paint(l.ground));
    c.FrameRect(0, 0, kWidth, kHeight, paint(l.light));
    c.FillRect(1, 1, kWidth - 1, 12, paint(l.strip));
    c.SmallText(24, 4, "UNIT DEPLOYMENT", paint(l.text));
    // The list's well and the plate under the upgrade button.
    c.FrameRect(0, 12, 226, 219, paint(l.shadow));
    c.FillRect(30, kHeight - 29, 130, kHeight - 1, paint(l.strip));
    c.FrameRect(30, kHeight - 29, 130, kHeight - 1, paint(l.shadow));
    return c;
}

ArtCanvas listBackground()
{
    ArtCanvas c(206, 205, artColor(200, 192, 160));
    c.FrameRect(0, 0, 206, 205, artColor(120, 112, 90));
    return c;
}

}  // namespace

bool addDeploymentArt(ArtPack& pack)
{
    for (const Look& look : kLooks)
        if (!pack.Add(look.name, background(look), false)) return false;
    // The transport markers ("revtruck", "revhalf") are the forces review's, which the list shares.
    return pack.Add("a-demap", listBackground(), false);
}
