#pragma once
// Plugs the dossier windows into the application: "Review Dossier..." (a chosen dossier file in the dossier
// window), "Active Dossiers..." (the assignment window on the current game's generals, for looking only), and the
// dossiers' own ways to their windows (showing a dossier, running the assignment window for a question).
void installDossierWindows();
void uninstallDossierWindows();
