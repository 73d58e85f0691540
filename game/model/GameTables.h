// The whole engine state at once.
#pragma once

// Puts every game table, map layer, view variable and shared flag back to the
// values they hold before the first scenario (units and equipment empty).
// The installed seams are left as they are.
void resetGameTables();
