#pragma once
// Plugs the game's windows into the application: each window's code offers an install routine that registers its
// creators with the game-window factory, fills its entries of the shell hooks and answers its part of the engine's
// calls. The application runs them all once, before its framework start-up.
void installGameWindows();
