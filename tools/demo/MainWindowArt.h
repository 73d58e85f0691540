// The demo art of the main window ("Art.dat"), in three side looks (side 0
// olive and khaki, side 1 brown and ochre, side 2 grey-blue):
//   alresizw geresizw ruresizw   the grow box, 18 x 18, in the corner where
//                                the battlefield's scroll bars meet
//   alresize geresize ruresize   a spare grow box, 18 x 18
//   altplcap getplcap rutplcap   the top-left cap, 89 x 57
//   altprcap getprcap rutprcap   the top-right cap, 89 x 57
//   alrped gerped rurped         the bottom-right pedestal, 42 x 64
//   allped gelped rulped         the bottom-left pedestal, 45 x 64
//   allrept gelrept rulrept      the left edge tile, 45 x 16
//   alrrept gerrept rurrept      the right edge tile, 42 x 16
//   alfoot gefoot rufoot         the footer tile, 16 x 4
//   arecpch grecpch rrecpch      the e-mail indicator's back patch, 36 x 36
//   aRecOn aPlyOn                the recording and playback lights, 36 x 36
#pragma once

class ArtPack;

bool addMainWindowArt(ArtPack& pack);
