// The calls the engine makes into the subsystems above it: the map view, the
// application shell, the game windows, the records, one step of the event
// loop and the sound effects. Each group is a class whose operations do nothing and answer neutral
// values: that base class is the null implementation, in force until the real
// subsystem installs its own (and in headless tests). The tests' seams library
// (tests/seams) has implementations that log every call in order.
//
// The current implementation of a group is never null: install one with the
// set...Seam function; installing null restores the null implementation. The
// caller keeps ownership of what it installs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "game/model/PendingRequest.h"

class zFile;
class CombatOutcome;
struct UnitRecord;

struct SeamPoint {
    int16_t x;
    int16_t y;
};

// ---- map view and the battlefield pane ----
class MapViewSeam {
public:
    virtual ~MapViewSeam() = default;

    // Drawing and the visible window.
    virtual void DrawHex(uint16_t x, uint16_t y) {}
    virtual uint8_t HexEdgeFlags(uint16_t x, uint16_t y) { return 0; }
    virtual bool IsNearEdge(uint16_t x, uint16_t y) { return false; }
    virtual SeamPoint OriginPoint() { return {0, 0}; }      // first visible column and row
    virtual SeamPoint OffsetPoint() { return {0, 0}; }      // visible column and row counts
    virtual void ComputeVisibleHexCounts() {}
    virtual void GetViewPixelSize(int32_t& width, int32_t& height) { width = 0; height = 0; }
    virtual void SelectDefaultViewGeometry() {}
    virtual void RefreshMapView() {}
    virtual void RefreshDisplay() {}
    // Centres the view on the hex where a unit acts. False where the player looking on while the other side's orders
    // are carried out (a replay, the computer's watched turn) does not see what happens there: the view is left
    // alone, and the caller redraws what it must without it.
    virtual bool ScrollIntoView(uint16_t x, uint16_t y) { return true; }
    virtual void SetSpecialHexOwner(uint16_t x, uint16_t y, uint8_t owner, uint8_t flag) {}
    virtual void SetGroundState(uint8_t ground) {}

    // Overlay buffers of the earlier screen layout.
    virtual uint8_t AttachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer) { return 255; }
    virtual void OverlayViewScreenRect(uint8_t view) {}
    virtual void DetachOverlayView(uint8_t view) {}
    virtual void SetOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view) {}
    virtual void ShowOverlayBuffer(uint8_t index) {}
    virtual void DiscardOverlay(uint8_t index) {}
    // The legacy view rectangle and the column and row steps of the view
    // geometry; false when there is none.
    virtual bool LegacyViewGeometry(int16_t& left, int16_t& top, int16_t& right, int16_t& bottom,
                                    int16_t& columnStep, int16_t& rowStep) { return false; }

    // Combat display.
    virtual void MarkCombatHex(uint8_t show, uint8_t marker) {}
    virtual void StartCombatAnimation(uint16_t x, uint16_t y, uint8_t kind, uint8_t step) {}
    virtual void StopCombatAnimation(uint16_t x, uint16_t y, uint8_t kind) {}
    virtual void LoadCombatAnimations(uint32_t backdrop1, uint32_t backdrop2) {}
    virtual void PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing) {}
    virtual void ReleaseCombatAnimations() {}
};

// ---- application shell and campaign flow ----
class ShellSeam {
public:
    virtual ~ShellSeam() = default;

    // The application's one combat outcome record. The null shell keeps one of its own.
    virtual CombatOutcome& GetCombatOutcome();

    // Main window.
    virtual void PrepareBattlefield(bool flag) {}
    virtual void UpdateMenus() {}
    virtual void UpdateButtonBar(bool flag) {}
    virtual void RestoreButtons() {}
    // A game just opened whose side to move is the computer's: that turn is ended as it stands.
    virtual void EndComputersUnfinishedTurn() {}
    // The saved game's sections of the windows; the null shell writes and reads those of a game without them
    // (game/model/PlayStateSections.h).
    virtual void WriteMainWindowState(zFile& file);
    virtual void ReadMainWindowState(zFile& file);
    virtual void SetComputerTurnMode(bool on) {}
    virtual int32_t GetViewMode() { return 0; }              // 0 play, 1 review, 2 deployment
    virtual void EnterBattlefieldReview() {}
    virtual void ShowMainWindow(bool show) {}
    virtual void DispatchCommand(uint32_t command, int32_t value) {}

    // Window placements of the floating windows.
    virtual void WriteWindowPlacements(zFile& file);
    virtual void ReadWindowPlacements(zFile& file);
    virtual void CaptureWindowPlacements(uint8_t slot) {}
    virtual void SelectWindowPlacementSlot(uint8_t slot) {}

    // Screens and sound.
    virtual void StartScreenSequence(const uint8_t* codes) {}  // ended by 0
    virtual void RunScreenSequence() {}
    virtual void PlayScenarioStartSequence() {}
    virtual bool SelectMovie(int32_t number) { return false; }
    virtual void CloseGameSelection() {}
    virtual bool HasGameSelection() { return false; }
    virtual void SelectMusicTrack(int32_t track) {}
    virtual void StopMusic() {}
    virtual void StartMusic() {}
    virtual void ShowGameSelection() {}
    // The game selection again with the list and the entry the player had picked when it last closed.
    virtual void ShowGameSelectionAsLeft() { ShowGameSelection(); }
    // Dispatches through the application's command table (DispatchCommand
    // goes through the main window's).
    virtual void DispatchApplicationCommand(uint32_t command, int32_t value) {}

    // Campaign flow and failures.
    virtual void EvaluateScenarioEnd() {}
    virtual void CampaignPath() {}
    virtual void PanicSave(bool quit) {}
    virtual void ReportOutOfMemory() {}

    // ---- the turn cycle's windows ----
    // The main window's pending request; the null shell has none and keeps none.
    virtual PendingRequest GetPendingRequest() { return PendingRequest::kNone; }
    virtual void SetPendingRequest(PendingRequest request) {}
    // The next-turn screens; a failure raised inside reaches the caller.
    virtual void PlayTurnSequence() {}
    // The new-equipment window, shown and waited for; false when it cannot be created.
    virtual bool RunNewEquipmentWindow() { return true; }
    // The main window and everything in it redrawn.
    virtual void RedrawMainWindow() {}

    // ---- the e-mail controls of the main window ----
    // A control-bar button by number, greyed or usable again.
    virtual void DisableMainButton(int32_t button) {}
    virtual void EnableMainButton(int32_t button) {}
    // The turn buttons of the control bar usable or not.
    virtual void EnableTurnButtons(bool on) {}
    virtual void RemoveEmailIndicator() {}
    // The main window's new-game command (the game selection opens).
    virtual void CmdNewGame(bool ask) {}

    // ---- purchase placement (the purchase window) ----
    // The main window's deployment mode: only the save, recon, info and strategic map buttons stay usable (and
    // "Deploy Units" too unless `flag` is set). Leaving it returns to play with the turn's buttons.
    virtual void EnterDeploymentMode(bool flag) {}
    virtual void LeaveDeploymentMode() {}
};

// ---- game windows ----
class WindowsSeam {
public:
    virtual ~WindowsSeam() = default;

    // The modal alert: button labels, text, picture kind, button count, Enter
    // takes the first button, Escape the last. Returns the chosen button's
    // index. The null windows answer as Escape would (the last button).
    virtual int32_t RunAlert(const char* first, const char* second, const char* third, const char* text,
                             int32_t pictureKind, int32_t buttonCount, bool enterDefault, bool escapeCancel)
    {
        return buttonCount > 0 ? buttonCount - 1 : 0;
    }

    // Status line.
    virtual void ShowStatusLines(const char* first, int32_t duration, const char* second, const char* third) {}
    virtual void ShowStatusTwoLines(const char* first, const char* second) {}
    virtual void ClearStatusLines() {}

    // Deployment window.
    virtual void DeploymentReset() {}
    virtual void DeploymentPrepareUnit(uint16_t slot) {}
    virtual bool DeploymentHasUndeployed() { return false; }
    virtual void DeploymentOpen() {}
    virtual void DeploymentClose() {}
    // The null windows write and read the sections of a game without these windows (PlayStateSections.h).
    virtual void DeploymentWriteState(zFile& file);
    virtual void DeploymentReadState(zFile& file);
    // The load that read the deployment piece is over (its wait message gone): a window read as up opens.
    virtual void DeploymentLoaded() {}

    // New-equipment counters in saved games.
    virtual void NewEquipmentWriteCounters(zFile& file);
    virtual void NewEquipmentReadCounters(zFile& file);

    // ---- the one-line text prompt ----
    // Characters the prompt's field takes: any, or those of a unit's name (backspace and space to 'z'); or any,
    // masked as they are typed (a password: the field draws each character as '*').
    enum TextFilter : int32_t { kAnyText = 0, kUnitNameText = 1, kPasswordText = 2 };
    // Asks for one line: `text` (capacity bytes, terminated) is the field's first text and receives what was
    // typed, at most maxLength characters, terminated. 0 when confirmed, 1 when cancelled. The null windows
    // cancel and leave the text as it was.
    virtual int32_t RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter)
    {
        return 1;
    }

    // ---- the e-mail comment window ----
    // Shows `text` (capacity bytes, terminated), editable or read-only; an edited text comes back terminated.
    // 0 when the player confirmed. The null windows cancel.
    virtual int32_t RunEmailComment(char* text, size_t capacity, bool editable) { return 1; }
};

// One record of a replayed e-mail turn, as the move file holds it: the event kind and the fields the kinds use
// (which ones each kind fills is the move file's business). Every field comes from another player's file.
struct EMailMove {
    static constexpr int kOutcomeValues = 6;
    static constexpr int kOutcomeRows = 7;
    static constexpr int kOutcomeColumns = 15;
    static constexpr int kUnitBytes = 49;
    static constexpr int kCommentBytes = 256;

    uint8_t kind = 0;
    uint8_t variant = 0;        // combat
    uint8_t side = 0;
    uint16_t slot = 0;          // the unit, or the attacker
    uint16_t defender = 0;      // combat
    uint16_t x = 0;             // destination or combat hex
    uint16_t y = 0;
    uint16_t scatterFirst = 0;  // disembark
    uint16_t scatterSecond = 0;
    uint8_t elite = 0;          // replacements
    uint16_t equipment = 0;     // upgrade: the new rows
    uint16_t transport = 0;
    uint16_t outcomeValues[kOutcomeValues] = {};
    uint16_t outcomeTable[kOutcomeRows][kOutcomeColumns] = {};
    uint8_t unit[kUnitBytes] = {};        // a bought unit's record, packed
    char comment[kCommentBytes] = {};     // not necessarily terminated
};

// ---- records: event journal, e-mail game, history log, dossiers ----
// Every post returns 0 when posted; a kind the operation does not take
// returns kJournalWrongKind and posts nothing. The null journal posts nothing
// and answers as the real one would.
class RecordsSeam {
public:
    virtual ~RecordsSeam() = default;

    virtual int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY,
                                 uint16_t toX, uint16_t toY);
    virtual int32_t PostCombat(uint8_t kind, uint8_t zero, uint8_t side, uint16_t attackerSlot,
                               uint16_t defenderSlot, uint16_t x, uint16_t y);
    virtual int32_t PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                               uint8_t role, uint8_t before, uint8_t after);
    virtual int32_t PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls);
    virtual int32_t PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot);
    virtual int32_t PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint8_t flag,
                                const char* name);
    virtual void FlushJournal(uint8_t mark) {}

    virtual void EMailReset() {}
    virtual int32_t EMailBeginRecording() { return 0; }
    virtual bool EMailIsRecording() { return false; }
    virtual bool EMailIsReplaying() { return false; }
    // An e-mail game is under way while its file is anything but idle: a turn recorded or replayed, or one sent
    // or replayed to its end (finished) until the next turn's recording begins.
    bool EMailGameUnderWay() { return EMailIsRecording() || EMailIsReplaying() || EMailIsFinished(); }

    virtual void HistoryStartNewLog(bool create) {}
    virtual void HistorySetLogging(bool on) {}
    virtual void SetHistoryErrorFlag(bool flag) {}
    // A game begins: it has no file of its own until the player saves it, so that its first save asks for a
    // name and the file of the game before it is never written over.
    virtual void ForgetSavedGameFile() {}

    virtual void RecordResultInDossiers() {}
    // The null records write an empty assigned-dossier block and read one, dropping its references.
    virtual void WriteAssignedDossiers(zFile& file);
    virtual void ReadAssignedDossiers(zFile& file, bool acceptRemote);

    // The kind checks of the posts, shared by every implementation.
    static bool TakesUnitMove(uint8_t kind);
    static bool TakesCombat(uint8_t kind);
    static bool TakesLosses(uint8_t kind);
    static bool TakesSupportFire(uint8_t kind);
    static bool TakesUnitEvent(uint8_t kind);
    static bool TakesCapture(uint8_t kind);

    // ---- the e-mail turn's hand-over ----
    // The local turn has been recorded for the other player: the e-mail game is finished until the player
    // records the next one.
    virtual void EMailSetFinished() {}
    virtual bool EMailIsFinished() { return false; }

    // ---- the disembark of a transported unit ----
    // Kind 13: the side, the unit's slot, the hex where it leaves its transport and the two scatter words of its
    // landing (1234, 1234 when it landed in place).
    virtual int32_t PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y,
                                  uint16_t scatterFirst, uint16_t scatterSecond);

    // ---- the unit commands' posts ----
    // Replacements (the record is built for whatever kind is given).
    virtual int32_t PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite);
    // Disband, mount and embark: the unit and its hex.
    virtual int32_t PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y);
    // Removes the newest pending event (an undone move); kJournalEmpty when there was none. The null journal
    // holds none.
    virtual int32_t DropLastEvent();
    static bool TakesUnitAtHex(uint8_t kind);
    static bool TakesDisembark(uint8_t kind);

    // ---- the e-mail replay ----
    // The next record of the replayed turn; false when none can be read or no replay runs (the null records).
    virtual bool EMailReadNextMove(EMailMove& move) { return false; }
    // The replayed turn starts again from the state stored at its beginning.
    virtual void EMailRewindReplay() {}
    // The replay ends (finished).
    virtual void EMailFinish() {}
    // Kind 9: a comment for the other player.
    virtual int32_t PostComment(uint8_t kind, const char* text) { return 0; }

    // ---- the purchase placement's post ----
    // Kind 6: a bought unit placed on the map, its side, slot and whole record.
    virtual int32_t PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit);
    static bool TakesDeploy(uint8_t kind);

    // ---- the upgrade's post ----
    // Kind 20: a unit's new equipment and organic transport rows (0 none), its side and slot.
    virtual int32_t PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport);
    static bool TakesUpgrade(uint8_t kind);
};

// ---- one step of the event loop, the quiet wait and one-shot timers ----
class EventLoopSeam {
public:
    using TimerProcedure = void (*)();

    virtual ~EventLoopSeam() = default;
    // One message and the idle work. The null loop has no messages: it fires
    // the one-shot timers started before this step, then lets a millisecond pass.
    virtual void ProcessEvent();
    // Waits quietly, at most `remaining` milliseconds, without pumping (the
    // null loop sleeps; on a virtual clock it moves the clock on instead).
    virtual void WaitIdle(uint32_t remaining);
    // Calls the procedure once on a later timer tick, never from inside this
    // call. False when no timer can be made. The null loop fires it in a later
    // ProcessEvent.
    virtual bool StartOneShotTimer(TimerProcedure procedure);
    // True once the program is quitting (the player closed the game on the
    // way out): nothing more of a turn is to begin. The null loop never quits.
    virtual bool RunEnding() { return false; }
    // One-shot timers started and not yet fired (null loop).
    size_t PendingTimers() const { return mPendingTimers.size(); }

protected:
    // Fires the timers pending when it is called; those they start wait for the next call.
    void FirePendingTimers();

private:
    std::vector<TimerProcedure> mPendingTimers;
};

// ---- sound effects ----
class SoundSeam {
public:
    virtual ~SoundSeam() = default;
    // One effect: scheme 1 numbered (combat clips), 0 named (moves, buttons).
    // The null player plays nothing.
    virtual void PlaySound(uint16_t number, uint16_t scheme) {}
};

// Plays an effect through the sound seam; nothing while finishing quickly.
// The third argument is ignored.
void playSound(uint16_t number, uint16_t scheme, int32_t unused = 0);
// playSound in the numbered scheme.
void playNumberedSound(uint16_t number);

MapViewSeam& mapViewSeam();
ShellSeam& shellSeam();
WindowsSeam& windowsSeam();
RecordsSeam& recordsSeam();
EventLoopSeam& eventLoopSeam();
SoundSeam& soundSeam();

void setMapViewSeam(MapViewSeam* seam);
void setShellSeam(ShellSeam* seam);
void setWindowsSeam(WindowsSeam* seam);
void setRecordsSeam(RecordsSeam* seam);
void setEventLoopSeam(EventLoopSeam* seam);
void setSoundSeam(SoundSeam* seam);
// Restores every null implementation.
void resetEngineSeams();
