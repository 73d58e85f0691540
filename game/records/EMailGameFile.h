// EMailGameFile: the one object that holds a game played by e-mail: the working file into which the local turn is
// recorded or into which a received move file is unpacked, the move file that is sent, the received document (the
// output again when a turn in progress is continued), the two players' scrambled passwords and the move number. Its
// state tells the rest of the game whether a turn is being recorded, a received turn replayed, or neither.
//
// The working file (unpacked layout, little-endian):
//   "EMailGameFile" (13), side 0's scrambled password (20), side 1's (20), the move number (1),
//   the game state block (e-mail form, with the map) as the turn began, the play-state block,
//   the move records (a tag byte and the tag's fields), ended by tag 2 for a finished turn, or for a turn in
//   progress by: 21, the game state block (e-mail form, with the map, no play state) as it was interrupted, 21, 21.
//
// The working file lives in memory: it can never be the move file or the received file, however they are named,
// and nothing of it is left on disk. A move file is written beside its target and renamed over it once complete
// (the old file stays until then) and is reported as recorded only after it has been read back and found equal.
//
// A received file comes from another person: it is unpacked, read and checked whole (the header, both game state
// blocks, the play-state sections, every move record up to the end mark) and the password asked before anything of
// the running game changes. A file that fails any check is refused with a notice and changes nothing.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/model/EngineSeams.h"
#include "game/model/TaggedGameFile.h"
#include "game/records/EMailMoveRecords.h"
#include "game/records/EMailPacking.h"
#include "game/records/EventJournal.h"
#include "game/records/GameDocument.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateBlock.h"

enum EMailState : int32_t {
    EMAIL_IDLE = 1,
    EMAIL_RECORDING = 2,
    EMAIL_REPLAYING = 3,
    EMAIL_FINISHED = 4,
};

extern const zString gEMailGameFileTag;   // "EMailGameFile"

constexpr size_t kEMailPasswordBytes = EMailPacking::kPasswordBytes;
constexpr size_t kEMailHeaderBytes = 13 + 2 * kEMailPasswordBytes + 1;

// The main window's parts of the e-mail game, set by the shell; unset, nothing is shown.
struct EMailGameHooks {
    void (*showRecordingIndicator)() = nullptr;
    void (*showPlaybackIndicator)() = nullptr;
    // The playback display ends: the indicator goes and the comment button is released.
    void (*stopPlaybackDisplay)() = nullptr;
};
extern EMailGameHooks eMailGameHooks;

// A received file read and checked whole, not yet taken into the game.
struct StagedEMailGame {
    std::vector<uint8_t> bytes;   // unpacked
    uint8_t passwords[2][kEMailPasswordBytes] = {};
    uint8_t moveNumber = 0;
    bool inProgress = false;
    std::unique_ptr<GameStateBlock> block = std::make_unique<GameStateBlock>();
    size_t playStateOffset = 0;
    size_t firstMovePosition = 0;
    // A turn in progress: where its tag 21 stands and the state it was interrupted in.
    size_t endOfMovesPosition = 0;
    std::unique_ptr<GameStateBlock> interrupted;
};

// Reads and checks an unpacked working file (see above) without changing the game: "exTrue" for a wrong signature,
// "exFileError" for anything else the file gets wrong, reported under `name` (the file the player opened).
// `inProgress` comes from its last two bytes.
std::unique_ptr<StagedEMailGame> stageEMailGame(std::vector<uint8_t> bytes, const zString& name = zString("_temp.eml"));

class EMailGameFile {
public:
    EMailGameFile();
    ~EMailGameFile();
    EMailGameFile(const EMailGameFile&) = delete;
    EMailGameFile& operator=(const EMailGameFile&) = delete;

    // Clears the working file, the move file and the received document, the packed-output flag, both passwords,
    // the move number and the first-move position; state idle.
    void Reset();

    bool IsIdle() const { return mState == EMAIL_IDLE; }
    bool IsRecording() const { return mState == EMAIL_RECORDING; }
    bool IsReplaying() const { return mState == EMAIL_REPLAYING; }
    bool IsFinished() const { return mState == EMAIL_FINISHED; }
    void SetFinished() { mState = EMAIL_FINISHED; }
    bool HasPackedOutput() const { return mPackedOutput != 0; }
    uint8_t MoveNumber() const { return mMoveNumber; }
    const uint8_t* Password(int side) const { return mPasswords[side & 1]; }

    // Opens a received move file: 0 when its replay (or the continued turn) is set up, 1 when the player cancels a
    // question. A file that cannot be read or fails a check raises the file's own failure ("exTrue" for a wrong
    // signature or a scenario without its record, "exFileError" for the rest) after Reset; either way the game is
    // as it was.
    int32_t Open(GameDocument& document);
    // The replay is over: the working file is dropped, state finished, the indicator and the replay flag cleared.
    void Finish();

    // ---- recording ----
    // Asks for the side's password (when it has none) and the move file, then writes the header and the game
    // state: 0 when recording, 1 when the player cancelled.
    int32_t BeginRecording();
    // Marks 1 and 3 write their tag; mark 2 ends the turn and writes the move file. 5 when not recording, 4 for
    // another mark.
    int32_t RecordTurnMark(uint8_t mark);
    // A journal event of a kind the move file holds (tags 4-6, 9-13, 18-20): its tag and its packed record. 5 when
    // not recording; 4 for a kind the move file does not hold or a record of the wrong size.
    int32_t WriteRecord(uint8_t kind, const std::vector<uint8_t>& record);
    // Ends an e-mail turn that cannot be finished: a recorded turn is written as a turn in progress, a replay is
    // abandoned; then Reset. 0, or 1 when the recorded turn could not be written (the player gave up choosing
    // another file).
    int32_t SaveIncompleteTurn();
    // Continues the turn in progress of the opened file from the state it was interrupted in: 0, or 2 when its
    // records cannot be read.
    int32_t ResumeRecording();

    // ---- replay ----
    // The next record of the replay: 0 with the record, 5 when not replaying, 2 for a record the file cannot give
    // (the replay stops: state idle).
    int32_t ReadNextMove(EMailMove& move);
    // Starts the replay of the same file again from the state stored at its beginning: 0, or 2.
    int32_t RewindReplay();

    // The working file as it stands.
    const std::vector<uint8_t>& WorkingBytes() const { return mWork.Bytes(); }

private:
    void WriteGameState(bool withPlayState, bool withoutMap);
    // Packs the working file into the move file (or the received document with the packed-output flag), reads it
    // back and compares; asks for another file while that fails. False when the player gave up.
    bool PackIntoMoveFile(std::string& writtenName);
    bool WritePacked(zFile& target);
    void ClearWork();
    void Commit(const StagedEMailGame& staged);
    bool AskPassword(int side);

    GameFileImage mWork;
    TaggedGameFile mMoveFile;
    GameDocument mSource;
    uint8_t mPackedOutput = 0;
    EMailState mState = EMAIL_IDLE;
    size_t mFirstMovePosition = 0;
    uint8_t mPasswords[2][kEMailPasswordBytes] = {};
    uint8_t mMoveNumber = 0;
};

// The e-mail side of the event journal: every flushed event goes to the e-mail game, which writes it while it
// records.
class EMailJournalReceiver : public JournalReceiver {
public:
    void ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record) override;
};

// The one e-mail game of the run (made with the records), or null.
extern EMailGameFile* gEMailGame;

// The application's wait message, pushed and popped in pairs (nothing without the application).
void pushEMailWait(const char* text);
void popEMailWait();

// The alert of the e-mail game: text, button count and three labels; the chosen button's index.
int32_t showEMailNotice(const char* text, int32_t buttons, const char* first, const char* second = "",
                        const char* third = "");
