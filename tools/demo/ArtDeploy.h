// The demo art of the deployment window: its background in each art side's look ("a-deploy", "g-deploy",
// "r-deploy", 227 x 250, with a title strip and a plate under the upgrade button), the unit list's background
// ("a-demap", 206 x 205). The list's transport markers are the forces review's ("revtruck", "revhalf").
#pragma once

class ArtPack;

bool addDeploymentArt(ArtPack& pack);
