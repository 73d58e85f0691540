// The dossiers assigned to the current game: one slot per side, each owning its dossier, and the start of the
// current game's time on duty. Crediting both generals at the end of a scenario, the assigned-dossier block of
// saved games and e-mail game states, and the two questions that lead into the assignment window.
//
// Assigned-dossier block: a 16-bit count (0-2), then the Axis reference when an Axis dossier is assigned, then the
// Allied reference (DossierFile.h). Side numbers: a dossier counts 0 Allied, 1 Axis; the game tables count side 0
// Axis, 1 Allied.
#pragma once

#include <cstdint>

class DossierFile;
class zFile;

extern DossierFile* gAlliedDossier;   // owned; null when none
extern DossierFile* gAxisDossier;     // owned; null when none
extern uint32_t gDossierStartTime;    // GetMilliseconds when the assignment was last accepted or the game was read
                                      // from a file; 0 until then

// Puts the dossier into its side's slot (IsAllied chooses); the dossier held there before is deleted once the slot
// holds the new one.
void assignDossierToSlot(DossierFile* dossier);
// Empties the side's slot and deletes the dossier it held.
void releaseAssignedDossier(bool allied);
// Releases the Axis, then the Allied dossier.
void releaseAssignedDossiers();
void stampDossierStartTime();

// The result level read as the Axis side's result (won unless the level is 2): the Axis dossier is credited with
// it, the Allied one with the opposite, each naming the other general as the opponent. A remote dossier is never
// written.
void recordResultInDossiers();

// Writes the block (as the assigned-dossier section describes it, PlayStateSections.h); a failed write raises
// "exFileError".
void writeAssignedDossiers(zFile& file);
// Empties both slots, then reads the block and installs exactly the dossiers it references that are found and
// verified (accepting the other player's general as a remote copy when acceptRemote). A count above 2, or a
// reference that cannot be read, raises "exFileError" and leaves both slots empty: the rest of the game file cannot
// be found. Otherwise 0, with the time on duty counted from now (only time played in this run counts).
int32_t readAssignedDossiers(zFile& file, bool acceptRemote);

// The question before a new game: releases the assigned dossiers, asks "General, would you like to assign a
// dossier to this game?" (No/Yes/Cancel) and on Yes runs the assignment window (mode 1 for an e-mail game, else 0)
// until it closes. A cancelled window leaves both slots empty; an accepted one stamps the start time. True when the
// player cancelled (the game is not started).
bool askToAssignDossiers(bool eMailStart);
// The question when an e-mail game is opened at its first turn (No/Yes); Yes runs the window in mode 2.
void askToAssignDossierForEmailGame();
