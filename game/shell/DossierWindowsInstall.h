#pragma once
// Plugs the dossier windows into the application: "Review Dossier..." (a chosen dossier file in the dossier
// window), "Active Dossiers..." (the assignment window on the current game's generals, for looking only), and the
// dossier window as the way a dossier shows itself. (The questions before a game run the assignment window
// themselves.)
void installDossierWindows();
void uninstallDossierWindows();
