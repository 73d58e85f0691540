// The demo art of the service record window and the e-mail comment window, in "Art.dat":
//  - "alsys", "gesys", "rusys": the service record's background, 340 x 430, one per art side: a drag strip along
//    the top, a parchment sheet (30, 50)-(332, 358) the listing is written on in black, the button row at y 393;
//  - "syspatch": a 140 x 13 piece of the same parchment, put under a clock's value before it is written again;
//  - "comment", "gcomment", "rcomment": the comment window's background, 353 x 172, with the recess of the text
//    field at (24, 26)-(329, 120) and room for the buttons at (62, 134) and (206, 134).
#pragma once

class ArtPack;

bool addRecordWindowArt(ArtPack& pack);
