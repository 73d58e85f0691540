// The demo art of the purchase window: its background in each art side's look ("alprmain", "geprmain",
// "rprmain", 624 x 448), the approval and refusal marks (112 x 27), the blank patches that cover the data sheets,
// the slot names and the total (118 x 415, 196 x 10, 62 x 17), the flag button's two looks (27 x 20) and the
// class buttons' state lamps (20 x 24). The background prints the labels of the numbers the window writes.
// Also the new-equipment window's background per art side ("aEquip", "gEquip", "rEquip", 212 x 346).
// The upgrade window's background ("alupmain", "geupmain", "ruupmain", 500 x 448) shares the marks and patches.
#pragma once

class ArtPack;

bool addShopArt(ArtPack& pack);
