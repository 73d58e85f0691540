#pragma once
// Plugs the dossiers into the application: the "Create Dossier..." command, dossier documents, the question before
// a new game and its assignment window, the release of the assigned dossiers at the end, and the player's name as a
// new general's first name.
void installDossiers();
void uninstallDossiers();
