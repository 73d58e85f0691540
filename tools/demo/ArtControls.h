// The demo art of the controls, in "Art.dat": every button picture of the
// windows in its looks (up, pressed, greyed) and art sides, labelled in the
// system's font (Liberation Sans through the text layer); the roll-up buttons;
// the scroll bar's arrows, thumbs, patches and track tiles; the wait box; and
// the dial with its minus and plus buttons.
//
// Side looks: side 0 olive and khaki, side 1 brown and ochre, side 2 grey-blue.
// A picture whose name is the same on all three sides is drawn once in a
// neutral sand look that suits the dark labels its windows draw on it.
//
// Sizes the windows lay out by: control-bar buttons 36 x 23; the shop and
// review windows' text buttons 91 x 23 (the deployment window's upgrade button
// 89 x 23); equipment slot buttons a 72 x 44 base with a 19 x 44 status panel;
// the player choice buttons 28 x 28; the dial 107 x 75 with 32 x 22 minus and
// plus buttons; the history window's page buttons 18 x 20; roll-up buttons
// 11 x 7; scroll-bar arrows 18 x 18, thumbs and patches 18 x 24 (24 x 18
// across), track tiles 18 x 8 (8 x 18 across); the wait box 218 x 108 with its
// text box at (18, 25)-(200, 83); the preferences window's background 330 x
// 448 with 12 x 12 check boxes and 89 x 23 answers; the settings window's
// backgrounds 230 x 300 (one per side) with 11 x 11 toggles, 89 x 22 answers,
// a 106 x 82 volume gauge and 37 x 22 volume buttons.
#pragma once

class ArtPack;

// Adds the pictures to the pack. False when a label font cannot be made or the
// pack refuses a picture (the reason in the pack's error).
bool addControlArt(ArtPack& pack);
