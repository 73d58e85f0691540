#pragma once
// The emergency save ("Panic.Sav" in the per-user folder) and its history log ("Panic.HIS"): the writer, and the one
// owner that decides what becomes of them.
//
// The owner holds the folder open from the start of the run, and the emergency save it found there (and the log
// beside it) open as well: it reads the game to resume through the file it holds, and deletes only that very file,
// relative to the folder it holds and only while the name still stands for it. Anything else under those names (a
// file, a folder or a link, in any letter case, copied there while the game runs or while the offer waits) belongs to
// someone else and is never written over: when this run must write the emergency save, each such entry is first
// moved aside, whole, to "Panic-N.sav" / "Panic-N.HIS" (N free: no entry of any kind under either name). The game is
// written under a temporary name and renamed only where nothing stands; when the name is taken meanwhile, it goes to
// "Panic-Game-N.sav" instead, which the next start prefers. A log with no emergency save beside it is not the game's.
#include <string>
#include <vector>

#include "framework/base/zFile.h"

class SavedGameFile;

class EmergencySave {
public:
    // Holds the per-user folder and looks in it: the emergency save there (the highest "Panic-Game-N.sav", else
    // "Panic.Sav" in any letter case, the name as spelled first), and the log beside it, are held as the files this
    // run found. Nothing is written by this run yet, and nothing kept. True when there is an emergency save.
    bool Find();
    bool WasFound() const { return mSave.found; }
    // The name of the emergency save found, as the folder spells it.
    const std::string& FoundName() const { return mSave.name; }
    // The game found, read through the file held (whatever stands under its name now). A file error number.
    int32_t ReadFound(std::vector<uint8_t>& bytes) const;

    // This run has written the emergency save (its log with it when there is one): those files stay for the next
    // start; the one found, which they take the place of, goes (unless it is where the log goes on being written).
    void NoteWritten();
    bool WasWritten() const { return mWritten; }

    // Before this run writes the emergency save (or leaves the one found for the next start): each entry under its
    // names or its log's, in any letter case, and under "Panic-Game-N.sav" / ".HIS", that is neither a file this run
    // found at its start (the log: nor the one its history log writes) nor one it wrote belongs to someone else and
    // is moved aside as it is, the game's names to "Panic-N.sav", the log's to "Panic-N.HIS", N the first number
    // free for both names (a pair moved together keeps one number, a number taken is passed over). The log found,
    // no longer written, goes as well, so that the game's own can take its place. False when such an entry could not
    // be moved: nothing may then be written there. MovedAside tells what was moved, for the end line ("'panic.SAV'
    // to 'Panic-1.sav'"), empty when nothing was.
    bool ClearTheWay();
    const std::string& MovedAside() const { return mMovedAside; }

    // The name the emergency save is written under: the spelling of the one found when it stands under the game's
    // own name, else "Panic.Sav".
    std::string TargetName() const;
    // Before the game is written: the log found with the emergency save, when it is not the one the history log
    // goes on writing, goes (the game's own log takes its place, and the game found goes once the new one stands).
    void ReleaseFoundLog();

    // Puts the bytes of the game in place under the name `game` is aimed at (SavedGameFile::EmergencyPlacer): written
    // whole under a temporary name, then renamed where nothing stands, or swapped at once with this run's own
    // emergency save there. When someone else's entry stands there, `game` is aimed at the next free
    // "Panic-Game-N.sav" and false is answered; raises "exFalse" when the game cannot be put anywhere.
    bool Place(SavedGameFile& game, const std::vector<uint8_t>& bytes);

    // The name under which the folder holds this run's emergency save (`log`: its history log) as the folder spells
    // it: the file this run wrote, or the one found at the start, known by the file. Empty when there is neither.
    std::string NameOnDisk(bool log) const;

    // While kept (offered and not yet answered, its game being opened, or refused when opened), the end of the run
    // leaves the file found as it is.
    void Keep(bool keep) { mKept = keep; }
    bool IsKept() const { return mKept; }

    // The end of the run (and a failed emergency save): unless this run wrote an emergency save or keeps the one it
    // found, deletes that one and its log, each only while the name still stands for the file held (the game: not
    // written over where it stands either). Quietly: a file gone or one that cannot be removed is passed over.
    void DeleteFound();

private:
    struct Held {
        bool found = false;
        std::string name;          // as the folder spells it
        zHeldFile file;
        zFileIdentity identity;    // as it was found
    };
    bool HoldFolder();
    bool IsOwnSave(const zHeldEntry& entry) const;
    bool IsOwnLog(const zHeldEntry& entry) const;
    bool IsLiveLog(const zFileIdentity& identity) const;
    // Moves the entry under `name` to "Panic-N" with the game's or the log's extension; `number` is N, chosen on the
    // first move (0 until then). False when it could not be moved.
    // `names`: the folder's entries, to which the names found taken are added.
    bool MoveAside(const std::string& name, bool log, int& number, std::vector<std::string>& names);
    void Forget(Held& held);

    zHeldFolder mFolder;
    Held mSave;
    Held mLog;
    bool mWritten = false;
    std::string mWrittenName;
    zHeldFile mWrittenFile;
    int mOtherNames = 0;   // the names tried in place of the game's own in this write
    bool mKept = false;
    std::string mMovedAside;
};

// Writes the game in progress as the emergency save: gSavedGame aimed at the emergency file in the program folder,
// put in place by the application's owner (EmergencySave::Place; the history log beside it when logging), then
// marked named. False, or an exception, when nothing was written. The caller tells the owner
// (EmergencySave::NoteWritten).
bool WritePanicSave();
// While a saved game is being opened (SavedGameFile::IsBeingOpened), keeps its file as the emergency save, put in
// place as WritePanicSave puts the game; false when no game is being opened, an exception when it cannot be kept.
bool KeepOpeningGameAsPanicSave();
