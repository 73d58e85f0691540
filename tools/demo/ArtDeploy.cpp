/*
 * Paints the deployment window's pictures in memory and hands them to an art pack. One drawing
 * routine serves the three backgrounds, with a table row supplying the pack name and colours,
 * while the unit list's background has fixed colours. The first refusal ends the run with false.
 */
#include "tools/demo/ArtDeploy.h"

#include <string>

#include "tools/demo/ArtPack.h"
#include "tools/demo/ArtPalette.h"

namespace {

struct DeployLook {
    const char* name;
    // RGB triples, which artColor turns into the canvas's one-byte colours.
    uint8_t ground[3], strip[3], light[3], shadow[3], text[3];
};

const DeployLook kDeployLooks[3] = {
    {"a-deploy", {52, 66, 40}, {70, 80, 50}, {150, 150, 100}, {26, 32, 18}, {191, 159, 59}},
    {"g-deploy", {86, 30, 16}, {104, 54, 32}, {210, 160, 100}, {44, 14, 8}, {191, 159, 59}},
    {"r-deploy", {46, 54, 64}, {64, 72, 84}, {150, 160, 176}, {20, 24, 33}, {171, 187, 187}},
};

constexpr int32_t kDeployWidth = 227, kDeployHeight = 250;

ArtCanvas deployBackground(const DeployLook& l)
{
    ArtCanvas c(kDeployWidth, kDeployHeight, artColor(l.ground));
    c.FrameRect(0, 0, kDeployWidth, kDeployHeight, artColor(l.light));
    c.FillRect(1, 1, kDeployWidth - 1, 12, artColor(l.strip));
    c.SmallText(24, 4, "UNIT DEPLOYMENT", artColor(l.text));
    // The list's well and the plate under the upgrade button.
    c.FrameRect(0, 12, 226, 219, artColor(l.shadow));
    // With a height of 250 the plate runs from y 221 to 249, just below the list well's edge at
    // 219.
    c.FillRect(30, kDeployHeight - 29, 130, kDeployHeight - 1, artColor(l.strip));
    c.FrameRect(30, kDeployHeight - 29, 130, kDeployHeight - 1, artColor(l.shadow));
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
    // Pictures added before a refusal are not withdrawn here.
    for (const DeployLook& look : kDeployLooks)
        if (!pack.Add(look.name, deployBackground(look), false)) return false;
    // The transport markers ("revtruck", "revhalf") are the forces review's, which the list shares.
    return pack.Add("a-demap", listBackground(), false);
}
