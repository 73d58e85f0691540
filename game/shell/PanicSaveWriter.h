#pragma once
// Writes the game in progress as the emergency save: gSavedGame aimed at the emergency file in the program folder,
// written with its emergency save (the history log beside it when logging), then marked named. False, or the
// writer's exception, when nothing was written; the writer replaces the file only once the game is complete.
bool WritePanicSave();
// The emergency save and its history log removed from the program folder, quietly (a file that is not there or
// cannot be removed is passed over).
void DeleteEmergencySave();
