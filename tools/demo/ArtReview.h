// The demo art of the forces review and casualties windows, in "Art.dat":
//   alreview, gereview, rureview   the review window's background per art side (640 x 456): its title, the ten
//                                  entry places and the two detail panels' frames
//   alfrcpa1, alfrcpa2             the blank patches over the unit sheets (294 x 232) and the history (275 x 91)
//   bigbutup, bigbutdn             an entry's base, up and pressed (67 x 53)
//   revtruck, revhalf              the wheeled and the other transport marks (12 x 8)
//   a-mapru                        the battle marker of the other art sides (11 x 8)
//   acaswin, gcaswin, rcaswin      the casualties window's background per art side (448 x 441): the title plate,
//                                  the class names of the 18 rows and the two column headings of each group,
//                                  printed where the window writes its counts (x 130 and 185, 338 and 393, rows
//                                  30 pixels apart from y 132)
#pragma once

class ArtPack;

bool addReviewArt(ArtPack& pack);
