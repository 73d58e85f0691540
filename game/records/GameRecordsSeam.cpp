/*
 * Routes the engine's calls to the record keepers: events to the journal, history steps to
 * gHistoryFile, e-mail calls to mEMailGame and dossier calls to free functions. Install fills the
 * hook tables with plain functions, which carry no object and so find their targets through
 * globals at the time of the call. Uninstall clears these again, and the destructor runs it. A
 * call that finds its target missing falls back to the base class, a fixed answer or nothing.
 */
#include "game/records/GameRecordsSeam.h"

#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierSlots.h"
#include "game/records/GameStateBlock.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"

namespace {

// True needs a log that is switched on and open and a path with at least one component; path is
// not touched unless the first test has passed.
bool historyLogPath(zPath& path)
{
    if (gHistoryFile == nullptr || !gHistoryFile->IsLogging() || !gHistoryFile->IsOpen())
        return false;
    gHistoryFile->GetPathComponents(path);
    return path.GetCount() > 0;
}

void historySaveWithGame(SavedGameFile& game)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->SaveWithGame(game);
}

// False covers both a missing history file and a refusal by PathBesideGame.
bool historyPathBesideGame(const SavedGameFile& game, zPath& path)
{
    return gHistoryFile != nullptr && gHistoryFile->PathBesideGame(game, path);
}

void historyDiscard()
{
    if (gHistoryFile != nullptr)
        gHistoryFile->Discard();
}

// Hands over gSavedGame as it stands at the time of the call, not as it stood at Install.
void historyOpenForLoadedGame(const zPath& path)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->OpenForLoadedGame(path, gSavedGame);
}

void historyClose()
{
    if (gHistoryFile != nullptr)
        gHistoryFile->CloseLog();
}

void historyCloseAndRestart(bool restart)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->CloseAndRestart(restart);
}

// ---- e-mail game ----
bool openEMailGame(GameDocument& document) { return gEMailGame != nullptr && gEMailGame->Open(document) == 0; }
// No e-mail game counts as idle, in line with EMailIsRecording and EMailIsReplaying, which then
// answer false.
bool isEMailIdle() { return gEMailGame == nullptr || gEMailGame->IsIdle(); }
// ---- end of e-mail game ----

}   // namespace

// The body runs before the members are destroyed, so the hooks and globals are cleared while the
// objects behind them still exist.
GameRecordsSeam::~GameRecordsSeam() { Uninstall(); }

void GameRecordsSeam::Install()
{
    // A second Install keeps the journal it finds, whereas the e-mail game below is made anew each
    // time.
    if (!mJournal)
        mJournal = std::make_unique<EventJournal>();
    // ---- e-mail game ----
    // Each run starts with no e-mail game, whatever a run before it in this process left behind.
    mEMailGame = std::make_unique<EMailGameFile>();
    // The assignment above has destroyed any e-mail game this seam held before, so the global must
    // move to the new one before a hook uses it.
    gEMailGame = mEMailGame.get();
    // The journal gets the address of a member, so it must not outlive this seam; Uninstall
    // deletes it before mEMailReceiver goes.
    mJournal->SetEMailReceiver(&mEMailReceiver);
    gameDocumentHooks.openEMailGame = &openEMailGame;
    savedGameHooks.isEMailIdle = &isEMailIdle;
    // ---- end of e-mail game ----
    setRecordsSeam(this);
    savedGameHooks.historyLogPath = &historyLogPath;
    savedGameHooks.historySaveWithGame = &historySaveWithGame;
    savedGameHooks.historyPathBesideGame = &historyPathBesideGame;
    savedGameHooks.historyDiscard = &historyDiscard;
    savedGameHooks.historyOpenForLoadedGame = &historyOpenForLoadedGame;
    savedGameHooks.historyClose = &historyClose;
    savedGameHooks.historyCloseAndRestart = &historyCloseAndRestart;
}

void GameRecordsSeam::Uninstall()
{
    // A different seam put in force since Install is left in place.
    if (&recordsSeam() == this)
        setRecordsSeam(nullptr);
    // Install sets the seven history hooks together, so the first one answers for them all.
    if (savedGameHooks.historyLogPath == &historyLogPath) {
        savedGameHooks.historyLogPath = nullptr;
        savedGameHooks.historySaveWithGame = nullptr;
        savedGameHooks.historyPathBesideGame = nullptr;
        savedGameHooks.historyDiscard = nullptr;
        savedGameHooks.historyOpenForLoadedGame = nullptr;
        savedGameHooks.historyClose = nullptr;
        savedGameHooks.historyCloseAndRestart = nullptr;
    }
    // ---- e-mail game ----
    if (gameDocumentHooks.openEMailGame == &openEMailGame)
        gameDocumentHooks.openEMailGame = nullptr;
    if (savedGameHooks.isEMailIdle == &isEMailIdle)
        savedGameHooks.isEMailIdle = nullptr;
    // Compared before the reset below, while mEMailGame still holds its address; a global that
    // points to another e-mail game is kept.
    if (gEMailGame == mEMailGame.get())
        gEMailGame = nullptr;
    mEMailGame.reset();
    // ---- end of e-mail game ----
    mJournal.reset();
}

// Without a journal the base class gives the answer. The qualified call bypasses virtual dispatch,
// which would otherwise lead straight back here. The other posts do the same, except
// PostReplacements and PostComment, which answer 0.
int32_t GameRecordsSeam::PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY,
                                      uint16_t toX, uint16_t toY)
{
    return mJournal ? mJournal->PostUnitMove(kind, side, slot, fromX, fromY, toX, toY)
                    : RecordsSeam::PostUnitMove(kind, side, slot, fromX, fromY, toX, toY);
}

int32_t GameRecordsSeam::PostCombat(uint8_t kind, uint8_t mode, uint8_t side, uint16_t attackerSlot,
                                    uint16_t defenderSlot, uint16_t x, uint16_t y)
{
    return mJournal ? mJournal->PostCombat(kind, mode, side, attackerSlot, defenderSlot, x, y)
                    : RecordsSeam::PostCombat(kind, mode, side, attackerSlot, defenderSlot, x, y);
}

int32_t GameRecordsSeam::PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                                    uint8_t role, uint8_t before, uint8_t after)
{
    return mJournal ? mJournal->PostLosses(kind, side, attackerSlot, defenderSlot, role, before, after)
                    : RecordsSeam::PostLosses(kind, side, attackerSlot, defenderSlot, role, before, after);
}

int32_t GameRecordsSeam::PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls)
{
    // The journal gets cls as a signed value, so 0xFFFFFFFF is passed as -1; the base class gets
    // it unchanged.
    return mJournal ? mJournal->PostSupportFire(kind, x, y, static_cast<int32_t>(cls))
                    : RecordsSeam::PostSupportFire(kind, x, y, cls);
}

int32_t GameRecordsSeam::PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot)
{
    return mJournal ? mJournal->PostUnitEvent(kind, side, slot) : RecordsSeam::PostUnitEvent(kind, side, slot);
}

int32_t GameRecordsSeam::PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y,
                                     uint8_t flag, const char* name)
{
    return mJournal ? mJournal->PostCapture(kind, side, slot, x, y, flag, name)
                    : RecordsSeam::PostCapture(kind, side, slot, x, y, flag, name);
}

void GameRecordsSeam::FlushJournal(uint8_t mark)
{
    if (mJournal)
        mJournal->Flush(mark);
}

// The two steps are independent: held events are dropped even when there is no history file to
// start a log in.
void GameRecordsSeam::HistoryStartNewLog(bool create)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->StartNewLog(create);
    // A game begins (started or read): events still held belong to the game left, and must reach neither its log
    // nor its move file.
    if (mJournal)
        mJournal->DropPending();
}

void GameRecordsSeam::HistorySetLogging(bool on)
{
    if (gHistoryFile != nullptr)
        gHistoryFile->SetLogging(on);
}

void GameRecordsSeam::SetHistoryErrorFlag(bool flag) { setHistoryErrorFlag(flag ? 1 : 0); }

// The saved game belongs neither to this seam nor to Install, so it may be absent whatever state
// the seam is in.
void GameRecordsSeam::ForgetSavedGameFile()
{
    if (gSavedGame != nullptr)
        gSavedGame->Reset();
}

int32_t GameRecordsSeam::PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y,
                                       uint16_t scatterFirst, uint16_t scatterSecond)
{
    return mJournal ? mJournal->PostDisembark(kind, side, slot, x, y, scatterFirst, scatterSecond)
                    : RecordsSeam::PostDisembark(kind, side, slot, x, y, scatterFirst, scatterSecond);
}

int32_t GameRecordsSeam::PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite)
{
    return mJournal ? mJournal->PostReplacements(kind, side, slot, elite) : 0;
}

int32_t GameRecordsSeam::PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y)
{
    return mJournal ? mJournal->PostUnitAtHex(kind, side, slot, x, y)
                    : RecordsSeam::PostUnitAtHex(kind, side, slot, x, y);
}

int32_t GameRecordsSeam::PostDeploy(uint8_t kind, uint8_t side, uint16_t slot, const UnitRecord& unit)
{
    return mJournal ? mJournal->PostDeploy(kind, side, slot, unit) : RecordsSeam::PostDeploy(kind, side, slot, unit);
}

int32_t GameRecordsSeam::PostUpgrade(uint8_t kind, uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport)
{
    return mJournal ? mJournal->PostUpgrade(kind, side, slot, equipment, transport)
                    : RecordsSeam::PostUpgrade(kind, side, slot, equipment, transport);
}

// With no journal there is no event to take back, which is answered by kJournalEmpty and not by 0.
int32_t GameRecordsSeam::DropLastEvent() { return mJournal ? mJournal->DropLastEvent() : kJournalEmpty; }

int32_t GameRecordsSeam::PostComment(uint8_t kind, const char* text)
{
    return mJournal ? mJournal->PostComment(kind, text) : 0;
}

// ---- e-mail game ----
void GameRecordsSeam::EMailReset()
{
    if (mEMailGame)
        mEMailGame->Reset();
}

// The answer without an e-mail game is 1, not 0, because 0 is what counts as success for Open and
// ReadNextMove here.
int32_t GameRecordsSeam::EMailBeginRecording() { return mEMailGame ? mEMailGame->BeginRecording() : 1; }
bool GameRecordsSeam::EMailIsRecording() { return mEMailGame && mEMailGame->IsRecording(); }
bool GameRecordsSeam::EMailIsReplaying() { return mEMailGame && mEMailGame->IsReplaying(); }
bool GameRecordsSeam::EMailIsFinished() { return mEMailGame && mEMailGame->IsFinished(); }

void GameRecordsSeam::EMailSetFinished()
{
    if (mEMailGame)
        mEMailGame->SetFinished();
}

// Turns the result code into a yes or no: any code but 0 becomes false, as does a missing e-mail
// game, so the caller cannot tell the cases apart. Without an e-mail game, move is left as it was.
bool GameRecordsSeam::EMailReadNextMove(EMailMove& move) { return mEMailGame && mEMailGame->ReadNextMove(move) == 0; }

void GameRecordsSeam::EMailRewindReplay()
{
    if (mEMailGame)
        mEMailGame->RewindReplay();
}

void GameRecordsSeam::EMailFinish()
{
    if (mEMailGame)
        mEMailGame->Finish();
}
// ---- end of e-mail game ----

// ---- dossiers ----
void GameRecordsSeam::RecordResultInDossiers() { recordResultInDossiers(); }

// The dossier calls use no member of the seam, so they depend on neither Install nor the journal.
void GameRecordsSeam::WriteAssignedDossiers(zFile& file) { writeAssignedDossiers(file); }

// The free function differs from the method only in its lower-case first letter, so this is no
// recursion.
void GameRecordsSeam::ReadAssignedDossiers(zFile& file, bool acceptRemote) { readAssignedDossiers(file, acceptRemote); }
