#pragma once
// The game-window factory and the emergency save.
//
// Running out of memory while a game window is made or a question is asked is not fatal: the player is told
// ("Unexpectedly ran out of memory." in a box titled "Orrindel Fatal Error:"), the game in progress is saved to
// "Panic.Sav" in the program folder (or, in an e-mail game that is recording, to its e-mail file), and the program
// quits; the next start offers the emergency save. Only an exNilPtr failure is handled so; every other exception
// passes on unchanged.
#include <cstdint>
#include <functional>

#include "game/records/SavedGameFile.h"

class AlertDialog;
class zString;
class zWindow;

enum GameWindowKind : int32_t {
    kPurchaseWindowKind = 0,
    kDeploymentWindowKind = 1,   // opened by itself; the factory returns no window
    kOptionsWindowKind = 2,
    kPreferencesWindowKind = 3,
    kCasualtiesWindowKind = 4,
    kForcesReviewWindowKind = 5,
    kHistoryWindowKind = 6,
    kNewEquipmentWindowKind = 7,
};
inline constexpr int32_t kGameWindowKinds = 8;

// The emergency save's file names in the program folder (found without regard to case).
inline constexpr const char* kPanicFileName = kEmergencySaveName;
inline constexpr char kPanicHistoryName[] = "Panic.his";

// Makes a new window of a kind (its owner is the caller). Each window's code registers its creator; a kind with
// no creator (or outside 0-7) is a window that cannot be made. Null clears the entry.
using GameWindowCreator = zWindow* (*)();
void RegisterGameWindowCreator(int32_t kind, GameWindowCreator creator);
// Whether a window of the kind can be asked for: its creator (kind 1: its opener) is registered. Callers that
// offer a window some builds lack ask first, so that a missing window is not taken for a lack of memory.
bool HasGameWindowCreator(int32_t kind);
// Kind 1's opener (the deployment window opens itself).
using DeploymentWindowOpener = void (*)();
void SetDeploymentWindowOpener(DeploymentWindowOpener opener);

// The window of the kind, made inside the out-of-memory guard: null for kind 1, and null after an out-of-memory
// failure (reported, and with `saveOnFailure` followed by the emergency save and a quit).
zWindow* CreateGameWindow(int32_t kind, bool saveOnFailure);

// The out-of-memory guard around `work`: an exNilPtr failure is reported (ReportOutOfMemory), followed by
// PanicSave(true) when `saveOnFailure`; the answer is then false. Any other exception passes on.
bool RunGuarded(bool saveOnFailure, const std::function<void()>& work);

// "Orrindel Fatal Error:" / "Unexpectedly ran out of memory." in the application's error box.
void ReportOutOfMemory();

// The emergency save: hides the main window; in an e-mail game that is recording, flushes the journal's pending
// events and saves the incomplete turn; otherwise writes the game as "Panic.Sav" (and "Panic.his" when history
// logging is on). The player is told either way ("Orrindel Notification", or "Orrindel Error" / "Sorry, but saving
// your game failed." when the save failed, in which case the emergency save found at the start of the run is not
// left behind either, unless this run wrote one or keeps it: EmergencySave::DeleteFound). With `quit` the run ends
// at once afterwards.
void PanicSave(bool quit);

// True once an emergency save was written during this run (the application then keeps it at exit).
bool WasPanicSaveWritten();
// An emergency save was written during this run by another way than PanicSave (the end on a signal).
void NotePanicSaveWritten();
// Before any write of the emergency save: an entry of someone else's under its names is moved aside
// (EmergencySave::ClearTheWay). One that cannot be stays as it is; the write then puts the game under a name of its
// own ("Panic-Game-N.sav"), never over it.
void ClearWayForPanicSave();

// The alert the main window's questions use: each question makes a new one with GetSharedAlert and closes it
// afterwards.
extern AlertDialog* gSharedAlert;
// A new alert dialog into gSharedAlert, made inside the guard with the emergency save: null after an
// out-of-memory failure.
AlertDialog* GetSharedAlert();
// Runs gSharedAlert (AlertDialog::Run's arguments) inside the guard with the emergency save; the chosen button's
// index, or kNoSharedAlertAnswer when there is no dialog or it ran out of memory (no caller's button matches it).
inline constexpr int32_t kNoSharedAlertAnswer = -1;
int32_t RunSharedAlert(const zString& text, int32_t kind, uint8_t count, uint8_t keys, uint8_t letters);

// For tests: the guarded allocation after `successes` more succeed fails as allocation fails (exNilPtr); a
// negative count switches it off.
void InjectAllocationFailure(int32_t successes);
// One guarded allocation: raises exNilPtr when an injected failure is due.
void CheckGuardedAllocation();
