// The demo art of the dossier windows, in "Art.dat":
//   doswin                 the assignment window's background (434 x 280): its title strip and the plates under
//                          the two slots and the button row
//   dosal2, dosal1         the Allied command slot (384 x 95), drawn at (25, 25); the window writes the general's
//                          name on its lower half (from y 62 of the picture)
//   dosax2, dosax1         the Axis command slot, the same size, drawn at (25, 130)
//   aldoswin, gedoswin     the dossier window's background for an Allied and an Axis dossier (470 x 356): the
//                          paper the record is written on (from y 30) and the well of the log list
//                          (24, 143)-(398, 336) with its scroll bar's place (408, 138)-(426, 343)
//   dosclu, doscld         the dossier window's close box, up and pressed (14 x 12), Allied
//   gedosclu, gedoscld     the same, Axis
#pragma once

class ArtPack;

bool addDossierArt(ArtPack& pack);
