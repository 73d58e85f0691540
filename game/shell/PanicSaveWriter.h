#pragma once
// Writes the game in progress as the emergency save in the program folder: the game under `name` and, when
// history logging is on, the history log beside it under `historyName`. The saved game is left named (the next
// save writes the same file). False, or an exception, when the game could not be written.
bool WritePanicSave(const char* name, const char* historyName);
