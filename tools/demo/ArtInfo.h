// The demo art of the unit information window and the recon window, in "Art.dat": the information window's
// backgrounds ("ainfowin.bmp", "ginfowin.bmp", "rinfowin.bmp", 131 x 240, in the ground colour its texts are drawn
// on; its close button shares the paged about window's "a/g/rinfoup" and "...dn" pictures); the recon window's backgrounds ("alrecwin",
// "gerecwin", "rurecwin", 70 x 68), its nine compass buttons in both states (16 x 16, an arrow pointing the
// button's way, a dot in the centre) and its close button ("..rccldn", "..rcclup", 11 x 7).
#pragma once

class ArtPack;

bool addInfoWindowArt(ArtPack& pack);
