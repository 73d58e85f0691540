#pragma once
// Plugs the records into the application: the engine's records seam (the event journal and the history log), the
// saved game's history steps, the preferences' logging switch and the history window (game window kind 6).
void installGameRecords();
// Takes them out again and deletes the journal with its history log.
void uninstallGameRecords();
