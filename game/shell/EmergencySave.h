#pragma once
// The emergency save ("Panic.Sav" in the program folder) and its history log ("Panic.his"): the writer, and the one
// owner that decides when they go.
//
// The owner knows the files by their identity on disk (device, inode, size, last modification), taken when it finds
// them at the start of the run or when this run writes them, and deletes only such a file, and only while it is
// still that file. Anything else under those names (a file copied there while the game runs, one saved there by
// another program or through a link, one written over the file found) belongs to someone else and stays; when this
// run must write the emergency save, such a file is first moved aside, whole, under a name of its own.
#include <string>

#include "framework/base/zFile.h"

class EmergencySave {
public:
    // Looks in the program folder: the emergency save there, and its log, are the files this run found. Nothing is
    // written by this run yet, and nothing kept. True when there is an emergency save.
    bool Find();
    bool WasFound() const { return mSave.found; }

    // This run has written the emergency save (its log with it when there is one): those files stay for the next
    // start, and the one found, which they replaced, is no longer this run's to delete.
    void NoteWritten();
    bool WasWritten() const { return mWritten; }

    // Before this run writes the emergency save: each file under its name or its log's, in any letter case, that is
    // neither a file this run found at its start (the log: nor one its history log wrote) nor one it wrote belongs
    // to someone else. It is moved aside as it is, the game to "Panic-N.sav" and the log to "Panic-N.HIS", N the
    // first number free for both names (a pair moved together keeps one number). False when such a file could not
    // be moved: nothing may then be written there. MovedAside tells what was moved, for the end line ("'panic.SAV'
    // to 'Panic-1.sav'"), empty when nothing was.
    bool ClearTheWay();
    const std::string& MovedAside() const { return mMovedAside; }

    // The name under which the folder holds this run's emergency save (`log`: its history log) as the folder spells
    // it: the file found at the start or the one this run wrote, known by the file, whatever else stands under the
    // name in another letter case. Empty when the folder holds neither.
    std::string NameOnDisk(bool log) const;

    // While kept (offered and not yet answered, its game being opened, or refused when opened), the end of the run
    // leaves the file found as it is.
    void Keep(bool keep) { mKept = keep; }
    bool IsKept() const { return mKept; }

    // The end of the run (and a failed emergency save): unless this run wrote an emergency save or keeps the one it
    // found, deletes that one and its log, each only while it is still the same file. Quietly: a file gone or one
    // that cannot be removed is passed over. The log is known by its device and inode alone, as the game opened from
    // the emergency save goes on writing it, or by being a file its history log rewrote there (as a cut-back does).
    void DeleteFound();

private:
    struct Found {
        bool found = false;
        zFileIdentity identity;
    };
    static Found Look(const char* name);
    // Whether the file of that identity under the game's (or the log's) name is this run's own.
    bool IsOwnSave(const zFileIdentity& identity) const;
    bool IsOwnLog(const zFileIdentity& identity) const;
    // Moves the file of that identity under `spelling` (a spelling of the game's or the log's name in the folder) to
    // "Panic-N" with the game's or the log's extension; `number` is N, chosen on the first move (0 until then). False
    // when it could not be moved.
    bool MoveAside(const std::string& spelling, bool log, const zFileIdentity& identity, int& number);

    Found mSave;
    Found mLog;
    bool mWritten = false;
    bool mKept = false;
    std::string mMovedAside;
};

// Writes the game in progress as the emergency save: gSavedGame aimed at the emergency file in the program folder,
// written with its emergency save (the history log beside it when logging), then marked named. False, or the
// writer's exception, when nothing was written; the writer replaces the file only once the game is complete.
// The caller tells the owner (EmergencySave::NoteWritten).
bool WritePanicSave();
