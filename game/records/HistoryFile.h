// HistoryFile: the one history log of the run (gHistoryFile, made and deleted by the event journal). The log is a
// text file: the signature "History File" (12 bytes, no terminator), then turn headers, unit blocks and event lines
// ended by single carriage returns (HistoryLogText.h). Type "qHIS", creator "qGeN", extension "his".
//
// A new game logs into the temporary log "GEN_TEMP.HIS" in the program's folder. Saving the game moves the log
// beside it (NAME.SAV gives NAME.HIS) and logging goes on there; saving under another name copies it to the new
// name and cuts the old one back to where its game was last saved. Leaving a game unsaved cuts the log back to its
// saved position.
//
// Crash safety: a log is never rewritten in place. A new log, a copy and a cut-back are written whole into a
// temporary file beside the target, flushed and renamed over it; only the appends of play go into the live file,
// and the readers stop at its end, so a log cut by a crash mid-line still reads. A file is never deleted while it
// is the log being written or read: files are compared by identity on disk, not by name.
//
// Errors: the first native error of any log file (creating, opening, writing, reading, copying, cutting) is
// latched as the history error code and switches logging off for good; nothing is thrown and play goes on. While
// the code is set no log file is touched.
//
// The writers (HistoryLogWriters.cpp) and readers (HistoryReaders.cpp) are members too: the open log's position is
// the readers' cursor.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/zString.h"
#include "game/model/TaggedGameFile.h"
#include "game/records/EventJournal.h"
#include "game/records/JournalRecords.h"

class zPath;

extern const zString historyFileTag;   // "History File"
inline constexpr const char* kHistoryTempName = "GEN_TEMP.HIS";

// The first native error of the log (0 = none).
int32_t historyErrorFlag();
void setHistoryErrorFlag(int32_t code);

// The writers' state: the turn and side of the last header, the last unit's slot and side, and the blocks written
// in this turn.
struct HistoryWriterState {
    uint16_t turn = 1;
    uint8_t side = 0;
    int16_t lastSlot = -1;
    int16_t lastSide = -1;
    int16_t blockCount = 0;
};

// The page the history window shows (kept by the readers).
struct HistoryPage {
    uint16_t turn = 1;
    int16_t unit = 0;         // -1: the turn has no unit block
    int16_t lastTurn = 0;
    uint16_t picture = 0;
    std::string title;        // at most 255 characters
};

// What ReadPage hands to the window.
struct HistoryPageText {
    uint16_t turn = 0;
    int16_t unit = 0;
    int16_t blockCount = 0;
    int16_t lastTurn = 0;
    uint16_t picture = 0;
    std::string title;   // at most 255 characters
    std::string text;    // at most 2047 characters
};

class HistoryFile : public TaggedGameFile, public JournalReceiver {
public:
    static constexpr int32_t kPaused = 1;
    static constexpr int32_t kLogging = 2;
    static constexpr int32_t kNothingFound = 6;
    static constexpr int32_t kMaxTitle = 255;
    static constexpr int32_t kMaxText = 2047;
    static constexpr int32_t kSignatureBytes = 12;

    HistoryFile();
    // Closes the log, then deletes the temporary log (unless it is the open one).
    ~HistoryFile() override;

    // ---- life of the log ----
    // Deletes "GEN_TEMP.HIS" in the program's folder, unless it is the file this log has open.
    void DeleteTemporaryFile();
    // A fresh temporary log; with `create` it is made at once holding the signature.
    void StartNewLog(bool create);
    // Closes the log (the pending events written first while logging) and deletes the temporary log.
    void Discard();
    int32_t CloseAndRestart(bool restart);
    // The player leaves the game: while the tactical map's flags are 2 the log is cut back to its saved position
    // and a new temporary log begins (the pending events then reach only the e-mail writer); the file is closed.
    // (Close itself stays the plain close of the file.)
    int32_t CloseLog();
    // True when the log exists under its name in its folder, else in the saved game's folder, else in the
    // program's folder; the folder stays where the last try left it.
    bool Locate(const zFile* savedGame);
    // Reopens the log whose path a loaded game stores. The path is followed only to a file that begins with the
    // signature; otherwise the player is asked to find the log, and giving up switches logging off.
    int32_t OpenForLoadedGame(const zPath& path, const zFile* savedGame);
    // True when both name one file on disk (by identity; by full path when either does not exist).
    static bool IsSameFile(zFile& a, zFile& b);
    // The game was given a name (first save, save as, emergency save): the log follows it.
    void SaveWithGame(const zFile& game);
    // The components of the full path SaveWithGame gives the log for that game (NAME.HIS beside NAME.SAV); false
    // when the path cannot be built.
    bool PathBesideGame(const zFile& game, zPath& path);
    int32_t SaveBesideGame(const zFile& game);
    int32_t SaveBesideGameFromFile(const zFile& game);
    // A named game saved again: the log's length becomes the saved position.
    void MarkSavePosition();

    // ---- logging switch ----
    void SetLogging(bool on);
    void ResumeLogging();
    void SuspendLogging();
    bool IsLogging() const { return mState == kLogging; }
    bool IsLoggingOn() const { return mLoggingOn != 0; }
    bool IsTemporary() const { return mTemporary != 0; }
    int32_t State() const { return mState; }
    int32_t SavedPosition() const { return mSavedPosition; }
    // True when the file of that identity is one this log wrote whole during the run (a new log, a copy beside a
    // game, a cut-back), not written since: the log's own file, whatever name it stands under.
    bool WroteWhole(const zFileIdentity& identity) const;

    // Latches the first error and switches logging off; never throws (answers "keep").
    int32_t HandleError(int32_t code) override;
    int32_t GetPosition();
    int32_t GetLength();
    void SeekToEndIfAway();

    // ---- writers (the journal's history formatters) ----
    void ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record) override;
    int32_t WriteText(const std::string& text);
    int32_t WriteTurnHeader(uint8_t mark);
    void WriteUnitHeader(uint16_t slot, uint8_t side);
    int32_t LogMove(const UnitMoveRecord& r);
    int32_t LogCombat(const CombatEventRecord& r);
    int32_t LogDeploy(const DeployEventRecord& r);
    int32_t LogSupportFire(const SupportFireEventRecord& r);
    int32_t LogDisband(const UnitAtHexRecord& r);
    int32_t LogRetreat(const RetreatEventRecord& r);
    int32_t LogSurrender(const SurrenderEventRecord& r);
    int32_t LogCapture(const CaptureEventRecord& r);
    int32_t LogLosses(const LossesEventRecord& r);
    const HistoryWriterState& WriterState() const { return mWriter; }

    // ---- readers (the history window's pages) ----
    int32_t ReadLastTurn();
    int32_t ReadNextTurn();
    int32_t ReadPreviousTurn();
    int32_t ReadNextUnit();
    int32_t ReadPreviousUnit();
    int32_t ReadPage(HistoryPageText& page);
    const HistoryPage& Page() const { return mPage; }
    int16_t CountUnitBlocks();
    int16_t LastTurnNumber();
    // The position of the nearest marker ("\r\rTU" a turn header, "  Un" a unit block) after (forward) or before
    // the position, which it then becomes; -1 and the position unchanged when there is none.
    enum class Direction { Forward, Backward };
    int32_t FindMarker(const char* marker, Direction direction);

    // Parsers at the position (public for the window's tests and the fuzz target).
    uint16_t ParseTurnHeader(std::string& title);
    int16_t ParseUnitBlock(uint16_t& picture);

private:
    friend class HistoryHelperFile;

    bool Usable() const;   // logging and no error
    void ResetWriter();
    void FlushJournal();
    // Makes the file at `target` hold exactly the signature (temporary file, flushed, renamed).
    bool CreateSignatureFile(zFile& target);
    // Writes the first `length` bytes of `source` (or all when negative) into `target` through a temporary file.
    bool CopyFileWhole(zFile& source, zFile& target, int32_t length);
    // Notes the file just written whole at `target` (see WroteWhole).
    void NoteWrittenWhole(const zFile& target);
    // Aims this file at NAME.HIS beside the game.
    void AimBesideGame(const zFile& game);
    // Opens the log at its end; false on an error.
    bool OpenAtEnd();
    bool BeginsWithSignature(zFile& file);
    void AfterReopen();
    int32_t Rewrite(const std::string& text);
    std::string UnitName(uint16_t slot, uint8_t side) const;
    void WritePendingRetreatAndSurrender();

    // Reading at the position: one byte, or -1 at the end or on an error.
    int ReadByte();
    bool SeekTo(int32_t position);
    // Reads characters up to and including the next carriage return (or the end), at most 256 kept.
    std::string ReadLine(bool keepReturn);
    bool Skip(int32_t count);
    int32_t FindPattern(const char* pattern, int32_t length, int32_t markerOffset, Direction direction);
    void ParseTurnAndBlock();

    uint8_t mTemporary = 0;
    int32_t mState = kPaused;
    HistoryWriterState mWriter;
    HistoryPage mPage;
    std::string mPendingRetreat;
    uint8_t mRetreatPending = 0;
    std::string mPendingSurrender;
    uint8_t mSurrenderPending = 0;
    std::string mPendingSupportFire;
    uint8_t mSupportFirePending = 0;
    zString mSideWords[2];
    int32_t mSavedPosition = -1;
    std::vector<zFileIdentity> mWrittenWhole;   // the files written whole (see WroteWhole)
    bool mCopyNeverReplaces = false;            // the log follows a game that must replace nothing
    uint8_t mLoggingOn = 0;
};

// The one history log of the run, or null.
extern HistoryFile* gHistoryFile;

// The "hist" command is enabled: no e-mail game runs and logging is on or failed.
bool isHistoryAvailable();
// The "hist" command: the history window while logging works, the error message after a failure.
void showHistoryWindow();
// How showHistoryWindow makes the window (the application's game-window factory); unset, nothing opens.
using HistoryWindowOpener = void (*)();
void setHistoryWindowOpener(HistoryWindowOpener opener);

// The picture number of the equipment the unit uses in its present mode (indexes clamped).
uint16_t unitPictureOf(uint16_t slot, uint8_t side);
