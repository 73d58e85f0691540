// SavedGameFile: the one object that writes the current game into a saved-game file and reads it back (type qSAV,
// creator qGeN, extension "sav"; default name "SaveGame"). The application makes it at start-up and keeps it in
// gSavedGame for the whole run.
//
// Three flags: named (the game has a file of its own, so Save writes without asking), loaded (the game came from a
// saved game) and modified (the game changed since it was last saved or loaded). The flags change only after a
// write or a read succeeded.
//
// Every write goes to a temporary file beside the target that replaces it only once complete, so a failure at any
// point leaves the previous file whole. Reading is staged: the whole file is read and checked before any table of
// the running game changes; a bad file raises "exFileError" (a wrong signature "exTrue") and leaves the game as it
// was.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/base/zFileSpec.h"
#include "game/model/TaggedGameFile.h"
#include "game/records/GameStateBlock.h"

extern const zString gSavedGameFileTag;   // "SavedGameFile"
// The emergency save's file in the program's folder (found again without regard to case).
inline constexpr const char* kEmergencySaveName = "Panic.Sav";
// The names the emergency save is written under when its own is taken by a file of someone else's: "Panic-Game-N.sav"
// (N from 1), its log "Panic-Game-N.HIS".
inline constexpr char kEmergencyOtherNameStem[] = "Panic-Game-";
// N when the name (any letter case) is "Panic-Game-N" followed by `extension` (".sav", ".his"); 0 otherwise.
int emergencyOtherNameNumber(const std::string& name, const char* extension);

// Aims the file at the one of that name in the program's folder (the emergency save, its log); `quiet`: nothing about
// it is reported (a file missing there is no error).
void aimAtProgramFolderFile(zFile& file, const char* name, bool quiet);

class SavedGameFile;

// Steps of saving and loading that belong to the windows, the history log and the e-mail game above the records.
// Each runs when set; unset, the step does what a program without that part would (nothing, logging off, no
// e-mail game in progress, the engine's alert through the windows seam).
struct SavedGameHooks {
    // Before a write: drop the battlefield selection and redraw the visible main window.
    void (*prepareForSave)() = nullptr;
    // After a write, written or not: what the player had before it comes back (the selection).
    void (*afterSave)() = nullptr;
    void (*pushWaitMessage)(const char* text) = nullptr;
    void (*popWaitMessage)() = nullptr;
    // While the floating windows are hidden for a save-as.
    void (*hideFloatingWindows)() = nullptr;
    void (*showFloatingWindows)() = nullptr;
    // The history log: true with the components of its full path while logging is on.
    bool (*historyLogPath)(zPath& path) = nullptr;
    // Saves the log beside the game under the game's name.
    void (*historySaveWithGame)(SavedGameFile& game) = nullptr;
    // Where historySaveWithGame will put the log (the components of its full path); false when unknown.
    bool (*historyPathBesideGame)(const SavedGameFile& game, zPath& path) = nullptr;
    // Closes the current log and deletes the temporary one.
    void (*historyDiscard)() = nullptr;
    // Reopens the log a loaded game names (its owner checks that the file is a history log).
    void (*historyOpenForLoadedGame)(const zPath& path) = nullptr;
    void (*historyClose)() = nullptr;
    void (*historyCloseAndRestart)(bool restart) = nullptr;
    // No e-mail game in progress.
    bool (*isEMailIdle)() = nullptr;
    // The hex at the top left of the player's view of the map (false while no map is shown), and the view put back
    // there when a saved game has been read.
    bool (*viewOrigin)(uint16_t& column, uint16_t& row) = nullptr;
    void (*restoreView)(uint16_t column, uint16_t row) = nullptr;
    // The status line's weather forecast for the loaded date.
    void (*forecastWeather)() = nullptr;
};
extern SavedGameHooks savedGameHooks;

// A saved game read and checked whole, not yet taken into the game.
struct StagedSavedGame {
    zPath historyPath;
    uint8_t turnCounter = 0;
    std::unique_ptr<GameStateBlock> block = std::make_unique<GameStateBlock>();
    std::vector<uint8_t> bytes;   // the whole file
    size_t playStateOffset = 0;   // where the play-state block begins
};

class SavedGameFile : public TaggedGameFile {
public:
    SavedGameFile();
    // A saved game that is the other file (name, folder and type), after the reset.
    explicit SavedGameFile(const zFile& other);
    ~SavedGameFile() override = default;

    // Closes the file when open, sets type qSAV, creator qGeN and extension "sav", takes the default name back (the
    // folder stays) and clears the three flags.
    void Reset();
    void SetModified();
    // The game is as it was last saved or opened (a question that marked it changed only to be asked was answered
    // without leaving the game).
    void ClearModified();
    void SetNamed(bool named);
    bool IsUnnamed() const { return mNamed == 0; }
    bool IsModified() const { return mModified != 0; }
    bool IsLoaded() const { return mLoaded != 0; }
    // Takes the other file's name, folder and type.
    void AssignFile(const zFile& other);
    // A battle starts: clears loaded and modified.
    void BeginNewGame();
    // Returns loaded and clears modified.
    bool WasLoaded();

    // Writes the game, asking for a file first while unnamed. False when nothing was written (the player
    // cancelled or chose a name whose extension is not "sav"). A write that fails is reported to the player, who
    // is asked for another file; the flags, the name and the previous file stay as they were until one is written.
    // The emergency save's file (in the program's folder, its name in any case) is refused by the dialog's OK,
    // before it asks whether to replace a file, and the dialog stays for another name.
    bool Save();
    // Save under a new name: named is cleared for the question and restored when nothing was saved (or the
    // write failed).
    bool SaveAs();
    // Aims the file at `name` in the program's folder (the emergency save's, or another one it is written under),
    // where nothing is ever replaced (zFile::SetNeverReplace) until Reset or another file is assigned. Nothing is
    // created; the caller marks the game named once it is written.
    void AimAtEmergencyFile(const char* name = kEmergencySaveName);
    // Puts the bytes of a game in place as the emergency save, under the name `game` is aimed at: true when they
    // stand there; false when that name was taken meanwhile and `game` was aimed at another one (the bytes are then
    // built again for it); raises the file's error when they cannot be put anywhere.
    using EmergencyPlacer = std::function<bool(SavedGameFile& game, const std::vector<uint8_t>& bytes)>;
    // While Open reads a game (a notice it shows up, the game not yet taken whole), keeps the file it is read from
    // as the emergency save, whole, through `place`; false when no game is being opened.
    bool KeepOpeningAsEmergencySave(const EmergencyPlacer& place);
    // True while Open reads a game (what KeepOpeningAsEmergencySave would keep).
    bool IsBeingOpened() const { return mOpeningBytes != nullptr; }
    // The emergency save, whatever the flags say: the game put in place through `place`, then, when logging, its
    // history log beside it under the name it took (where nothing is replaced either).
    bool PanicSave(const EmergencyPlacer& place);
    // The same with the game written under its name as any save writes it (no owner of the emergency save to ask).
    bool PanicSave();
    // Asks "Would you like to save changes to the current game?" while modified; false when the player cancels.
    bool AskToSaveChanges();
    // Reads the game from this file, then marks it loaded and named and not modified. Returns true; a bad file
    // raises and leaves the running game as it was.
    bool Open();
    // Opens another file as this game's own: takes its name, folder and type (completed as a saved game's), then
    // Open. Every way of opening a saved game goes through here, so that Save then writes to the opened file; a game
    // opened from the emergency save is left without a file (the default name in its folder), so that Save asks.
    // `bytes`, where given, are the file's contents as already read (from a file held open): the game is taken
    // from them, not read again under the file's name.
    bool OpenFrom(const zFile& file, const std::vector<uint8_t>* bytes = nullptr);

    // The whole file, written and read.
    bool Write();
    bool Read();

    // The bytes of the current game as Write puts them in the file.
    std::vector<uint8_t> BuildImage();
    // Reads and checks the whole file without changing the game; the parts of Read.
    std::unique_ptr<StagedSavedGame> Stage();
    void Commit(const StagedSavedGame& staged);

    // Called after every change of the flags; does nothing.
    virtual void NotifyChanged() {}

    using zFile::Open;
    using zFile::Read;
    using zFile::Write;

private:
    // Writes the game, then lets the log follow it beside the game while logging; see Save.
    void WriteFollowedByLog();

    // While set, the log path the game stores in place of the log's present one.
    const zPath* mLogPathAhead = nullptr;
    // While set, the contents Stage takes in place of reading the file.
    const std::vector<uint8_t>* mReadAhead = nullptr;
    // The bytes of the file Open is reading, while it reads them.
    const std::vector<uint8_t>* mOpeningBytes = nullptr;
    uint8_t mNamed = 0;
    uint8_t mLoaded = 0;
    uint8_t mModified = 0;
};

// The one saved game of the running program (made by the application), or null.
extern SavedGameFile* gSavedGame;
