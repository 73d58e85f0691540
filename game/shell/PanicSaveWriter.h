#pragma once
// Writes the game in progress as the emergency save: gSavedGame aimed at `name` in the program folder, marked
// named, written with its emergency save (the history log beside it when logging). False, or the writer's
// exception, when nothing was written; the writer replaces the file only once the game is complete.
bool WritePanicSave(const char* name);
