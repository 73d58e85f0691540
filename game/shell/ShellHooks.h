#pragma once
// The windows and services the application reaches that other parts of the game provide: the main window, the
// game selection window, the about, configuration and dossier windows, the e-mail game. Each of them installs its
// entries once it exists; until then an entry is null and the application acts as if the window or service were
// not there (no main window, no game selection, nothing recording).
#include <cstdint>

#include "game/model/PendingRequest.h"

class zFile;
class zWindow;

struct ShellHooks {
    // ---- the main window ----
    void (*createMainWindow)() = nullptr;           // CreateMainWindow ("exNilPtr" when it cannot be made)
    zWindow* (*mainWindow)() = nullptr;             // the main window, or null
    bool (*askToCloseGame)() = nullptr;             // the close-game question; false when the player cancelled
    void (*setPendingRequest)(PendingRequest request) = nullptr;
    void (*openGameFromMainWindow)() = nullptr;     // the main window's open command with 1
    void (*closeHistoryFile)() = nullptr;           // the history log closed (the game is being closed)

    // ---- the game selection window ----
    void (*openGameSelection)() = nullptr;          // builds it (hidden)
    zWindow* (*gameSelection)() = nullptr;          // the window, or null
    void (*gameSelectionOpenAction)() = nullptr;    // its open action on gGameDocument
    // The dossier question before a new game (eMail 1 for an e-mail game); false when the player cancelled.
    // Null: no dossier is assigned and the game goes on.
    bool (*askToAssignDossiers)(int32_t eMail) = nullptr;

    // ---- the application's commands ----
    void (*openAbout)() = nullptr;                  // "abou"
    void (*openConfiguration)() = nullptr;          // "conf"
    void (*createDossier)() = nullptr;              // "doss"
    void (*reviewDossier)() = nullptr;              // "odos"
    void (*openActiveDossiers)() = nullptr;         // "actd"
    void (*openDossierDocument)(zFile& file) = nullptr;   // a dossier named at start or handed over later
    void (*releaseAssignedDossiers)() = nullptr;

    // ---- the main window's commands ----
    bool (*isHistoryAvailable)() = nullptr;         // the history log can be shown ("hist"); null: logging is on
    void (*markHistorySavePosition)() = nullptr;    // the log notes that the game was saved into its own file

    // ---- the e-mail game ----
    // Writes the recorded part of the turn to its e-mail file: false when it could not be written (the player
    // gave up choosing another file).
    bool (*saveIncompleteEMailTurn)() = nullptr;
};

// The one set of hooks (all null at start).
ShellHooks& shellHooks();
// Every hook back to null (tests).
void resetShellHooks();

// Whether the main window exists and is shown.
bool MainWindowVisible();
