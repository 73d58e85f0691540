// The demo art of the status pane beside the map, in "Art.dat": its tiled
// backdrop in each art side's look ("altrept" light khaki, "getrept" dark
// brown under the side's pale text, "rutrept" light slate), the three side
// emblems ("ge-logo", "al-logo", "ru-logo", 18 x 18), the experience pictures
// of each emblem's row ("gmedal01".."gmedal06", "amedal01".."amedal06",
// "rmedal01".."rmedal06", 9 x 12: one to five fifths of a medal, then the
// whole medal) and the two transport icons ("LghtTrck", "HvyTrck", 20 x 10).
#pragma once

class ArtPack;

// False when the pack refuses a picture (the reason in the pack's error).
bool addStatusPaneArt(ArtPack& pack);
