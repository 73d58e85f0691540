#include "game/records/EMailGameFile.h"
#include "game/records/DossierSlots.h"
#include "game/records/SavedGameFile.h"

#include <cstring>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EngineFlags.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/PlayStateSections.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnRules.h"
#include "game/windows/ScreenWait.h"
#include "game/windows/StatusPane.h"

const zString gEMailGameFileTag("EMailGameFile");
EMailGameFile* gEMailGame = nullptr;
EMailGameHooks eMailGameHooks;

namespace {

// Far above any move file (a full map with every unit packs to well under a megabyte): a larger one is refused
// before it is read.
constexpr int32_t kMaxPackedBytes = 8 * 1024 * 1024;

const char* const kEMailLoadingText = "One moment please, carefully loading your email game...";
const char* const kEnterPasswordText = "Please enter your password:";
const char* const kWrongPasswordText = "That password is incorrect!";
const char* const kContinueTurnText =
    "You have opened an email file containing a turn in progress.  Do you wish to continue playing the turn?";

// The wait message (the application's, through the saved game's steps) for as long as it lives.
class EMailWaitMessage {
public:
    explicit EMailWaitMessage(const char* text) { pushEMailWait(text); }
    ~EMailWaitMessage() { popEMailWait(); }
    EMailWaitMessage(const EMailWaitMessage&) = delete;
    EMailWaitMessage& operator=(const EMailWaitMessage&) = delete;
};

// The game state block of the working file at its position, read and checked; "exFileError" when it is refused.
void readStateBlock(GameFileImage& image, GameStateBlock& block)
{
    readGameStateBlock(image, block, BlockForm::EMail, MapLayout::Current(), true);
}

EMailMoveBounds boundsOf(const GameStateBlock& block)
{
    EMailMoveBounds bounds;
    bounds.width = block.map.width;
    bounds.height = block.map.height;
    return bounds;
}

// Reads the move records from the image's position up to the record that ends them (tag 2 for a finished turn,
// tag 21 for a turn in progress), each checked; refuses the file at the first that fails, or at the other end tag.
// Answers the position of the end tag.
size_t checkMoveRecords(GameFileImage& image, const EMailMoveBounds& bounds, bool inProgress)
{
    const std::vector<uint8_t>& bytes = image.Bytes();
    size_t position = image.Position();
    const uint8_t endTag = inProgress ? END_OF_MOVES : uint8_t(TURN_END);
    for (;;) {
        const size_t start = position;
        EMailMove move;
        if (readEMailMove(bytes.data(), bytes.size(), position, bounds, move) != EMailReadResult::kRead)
            failGameFile(image, kErr_BadName);
        if (move.kind == endTag)
            return start;
        if (move.kind == TURN_END || move.kind == END_OF_MOVES)
            failGameFile(image, kErr_BadName);
    }
}

void commitDerivedState()
{
    updateGroundState();
    updateSideEquipmentAvailability(0);
    updateSideEquipmentAvailability(1);
    buildSpecialHexList();
}

void redrawBattlefield()
{
    if (battlefieldPane != nullptr)
        battlefieldPane->Redraw(kEmptyRect);
}

}   // namespace

void pushEMailWait(const char* text)
{
    if (savedGameHooks.pushWaitMessage != nullptr)
        savedGameHooks.pushWaitMessage(text);
}

void popEMailWait()
{
    if (savedGameHooks.popWaitMessage != nullptr)
        savedGameHooks.popWaitMessage();
}

int32_t showEMailNotice(const char* text, int32_t buttons, const char* first, const char* second, const char* third)
{
    return windowsSeam().RunAlert(first, second, third, text, 0, buttons, true, true);
}

std::unique_ptr<StagedEMailGame> stageEMailGame(std::vector<uint8_t> bytes, const zString& name)
{
    auto staged = std::make_unique<StagedEMailGame>();
    GameFileImage image(std::move(bytes));
    image.SetName(name, true);
    const std::vector<uint8_t>& data = image.Bytes();
    // The header and two bytes of a game at least; the last two bytes tell a turn in progress.
    if (data.size() < kEMailHeaderBytes)
        failGameFile(image, kErr_EndOfFile);
    staged->inProgress = data[data.size() - 1] == END_OF_MOVES && data[data.size() - 2] == END_OF_MOVES;
    image.ExpectTag(gEMailGameFileTag);
    GameFieldReader in(image);
    in.Bytes(staged->passwords, sizeof staged->passwords);
    staged->moveNumber = in.U8();
    readStateBlock(image, *staged->block);
    staged->playStateOffset = image.Position();
    readProgressFields(image);
    checkPlayStateSections(in);
    staged->firstMovePosition = image.Position();
    // The scenario the block names must have its record: the play-state block would refuse it only after the game
    // changed.
    ScenarioRecord record;
    if (!findScenarioRecord(scenarioNameOf(staged->block->scenario), record))
        ThrowException(exTrue);
    staged->endOfMovesPosition = checkMoveRecords(image, boundsOf(*staged->block), staged->inProgress);
    if (staged->inProgress) {
        image.SetPosition(staged->endOfMovesPosition + 1);
        staged->interrupted = std::make_unique<GameStateBlock>();
        readStateBlock(image, *staged->interrupted);
        // The two end tags follow (bytes a resumed turn left between them are never read).
        if (image.Position() + 2 > data.size())
            failGameFile(image, kErr_EndOfFile);
    }
    staged->bytes = image.Bytes();
    return staged;
}

EMailGameFile::EMailGameFile()
{
    mWork.SetName(zString("_temp.eml"), true);
    Reset();
}

EMailGameFile::~EMailGameFile() = default;

void EMailGameFile::ClearWork()
{
    mWork.AssignBytes({});
}

void EMailGameFile::Reset()
{
    ClearWork();
    if (mMoveFile.IsOpen())
        mMoveFile.Close();
    mMoveFile.Set("qEML", "qGeN", "eml");
    if (mSource.IsOpen())
        mSource.Close();
    mPackedOutput = 0;
    std::memset(mPasswords, 0, sizeof mPasswords);
    mMoveNumber = 0;
    mFirstMovePosition = 0;
    mState = EMAIL_IDLE;
}

bool EMailGameFile::AskPassword(int side)
{
    const uint8_t* stored = mPasswords[side & 1];
    char text[EMailPacking::kPasswordBytes + 1] = {};
    // The first comparison is made with the empty text: a player without a password is not asked.
    while (!EMailPacking::PasswordMatchesText(stored, text)) {
        std::memset(text, 0, sizeof text);
        if (windowsSeam().RunTextInput(kEnterPasswordText, text, sizeof text,
                                       uint8_t(EMailPacking::kPasswordMaxLength), WindowsSeam::kPasswordText) != 0) {
            std::memset(text, 0, sizeof text);
            return false;
        }
        if (!EMailPacking::PasswordMatchesText(stored, text))
            showEMailNotice(kWrongPasswordText, 1, "OK");
    }
    std::memset(text, 0, sizeof text);
    return true;
}

int32_t EMailGameFile::Open(GameDocument& document)
{
    RecordsSeam& records = recordsSeam();
    ShellSeam& shell = shellSeam();

    // Everything is read and checked before anything of the game changes (the history's logging switch
    // included: a refused file leaves it as the player set it).
    std::unique_ptr<StagedEMailGame> staged;
    try {
        std::vector<uint8_t> packed;
        readWholeGameFile(document, [&packed](zFile& f) {
            int32_t size = 0;
            const int32_t error = f.GetSize(size);
            if (error != kErr_None)
                failGameFile(f, error);
            if (size < 0 || size > kMaxPackedBytes)
                failGameFile(f, kErr_BadName);
            packed.resize(size_t(size));
            if (size > 0)
                GameFieldReader(f).Bytes(packed.data(), packed.size());
        });
        std::vector<uint8_t> bytes;
        if (EMailPacking::UnpackFile(packed, bytes) != EMailPacking::Damage::kOk)
            failGameFile(document, kErr_BadName);
        EMailWaitMessage wait(kEMailLoadingText);
        // A fault found in the unpacked bytes is the fault of the file the player opened, and named so.
        staged = stageEMailGame(std::move(bytes), document.GetName());
    } catch (...) {
        // The file's own failure goes on ("exTrue" for a wrong signature or a scenario without its record,
        // "exFileError" for the rest), with nothing of it kept here and the game as it was.
        Reset();
        throw;
    }
    records.HistorySetLogging(false);

    // The password: the receiver's own for a move file (the side to move is the sender), the player's who was
    // playing it for a turn in progress. Asked only when side 1 has one or the turn is in progress.
    std::memcpy(mPasswords, staged->passwords, sizeof mPasswords);
    const uint8_t sideToMove = staged->block->currentSide & 1;
    const int checkedSide = (sideToMove ^ (staged->inProgress ? 1 : 0)) == 0 ? 1 : 0;
    if (EMailPacking::HasPassword(mPasswords[1]) || staged->inProgress) {
        if (!AskPassword(checkedSide)) {
            eventLoopSeam().ProcessEvent();
            Reset();
            shell.ShowMainWindow(false);
            shell.ShowGameSelection();
            return 1;
        }
    }
    if (staged->inProgress) {
        for (int i = 0; i < 15; ++i)
            eventLoopSeam().ProcessEvent();
        if (showEMailNotice(kContinueTurnText, 2, "Continue", "Cancel") != 0) {
            Reset();
            shell.ShowMainWindow(false);
            shell.ShowGameSelection();
            return 1;
        }
    }

    Commit(*staged);
    if (staged->inProgress) {
        mSource.AssignDocument(document);
        mPackedOutput = 1;
        ResumeRecording();
        return 0;
    }
    const int32_t turn = int32_t(totalTurns) - int32_t(turnsRemaining) + 1;
    if (turn == 1 && (currentSide & 1) == 0)
        askToAssignDossierForEmailGame();
    scenarioStartPending = 0;
    shell.PlayTurnSequence();
    statusPaneDisplayFlag = 1;
    if (eMailGameHooks.showPlaybackIndicator != nullptr)
        eMailGameHooks.showPlaybackIndicator();
    shell.UpdateButtonBar(false);
    shell.EnableTurnButtons(false);
    return 0;
}

void EMailGameFile::Commit(const StagedEMailGame& staged)
{
    ShellSeam& shell = shellSeam();
    mState = EMAIL_REPLAYING;
    if (shell.HasGameSelection())
        shell.CloseGameSelection();
    {
        EMailWaitMessage wait(kEMailLoadingText);
        commitGameStateBlock(*staged.block, BlockForm::EMail);
        commitDerivedState();
    }
    std::memcpy(mPasswords, staged.passwords, sizeof mPasswords);
    mMoveNumber = staged.moveNumber;
    mWork.AssignBytes(staged.bytes);
    mWork.SetPosition(staged.playStateOffset);
    readProgressBlock(mWork, 1);
    windowsSeam().DeploymentLoaded();
    mFirstMovePosition = staged.firstMovePosition;
    mWork.SetPosition(mFirstMovePosition);
}

void EMailGameFile::Finish()
{
    ClearWork();
    mState = EMAIL_FINISHED;
    shellSeam().RemoveEmailIndicator();
    statusPaneDisplayFlag = 0;
}

// ---- replay ----
int32_t EMailGameFile::ReadNextMove(EMailMove& move)
{
    if (!IsReplaying())
        return 5;
    const std::vector<uint8_t>& bytes = mWork.Bytes();
    size_t position = mWork.Position();
    EMailMove read;
    if (readEMailMove(bytes.data(), bytes.size(), position, EMailMoveBounds::Current(), read) ==
        EMailReadResult::kRead) {
        mWork.SetPosition(position);
        if (read.kind == COMBAT)
            shellSeam().GetCombatOutcome().Reset();
        move = read;
        return 0;
    }
    // Nothing of the record is used: the replay stops, the working file is dropped and the game is idle. The
    // replay's caller tells the player.
    mState = EMAIL_IDLE;
    ClearWork();
    move = EMailMove();
    return 2;
}

int32_t EMailGameFile::RewindReplay()
{
    recordsSeam().HistorySetLogging(false);
    auto block = std::make_unique<GameStateBlock>();
    try {
        mWork.SetPosition(0);
        mWork.ExpectTag(gEMailGameFileTag);
        GameFieldReader in(mWork);
        in.Bytes(mPasswords, sizeof mPasswords);
        mMoveNumber = in.U8();
        mState = EMAIL_REPLAYING;
        readStateBlock(mWork, *block);
    } catch (const zException& failure) {
        if (failure == exNilPtr)
            throw;
        return 2;
    }
    commitGameStateBlock(*block, BlockForm::EMail);
    commitDerivedState();
    shellSeam().GetCombatOutcome().Reset();
    mWork.SetPosition(mFirstMovePosition);
    redrawBattlefield();
    return 0;
}

int32_t EMailGameFile::ResumeRecording()
{
    mState = EMAIL_REPLAYING;
    uint8_t kind = 0;
    do {
        EMailMove move;
        if (ReadNextMove(move) != 0)
            return 2;
        kind = move.kind;
    } while (kind != END_OF_MOVES);
    mState = EMAIL_IDLE;
    const size_t endOfMoves = mWork.Position() - 1;
    mState = EMAIL_RECORDING;
    ShellSeam& shell = shellSeam();
    shell.UpdateButtonBar(true);
    auto block = std::make_unique<GameStateBlock>();
    readStateBlock(mWork, *block);   // checked when the file was opened
    commitGameStateBlock(*block, BlockForm::EMail);
    commitDerivedState();
    redrawBattlefield();
    // The new records overwrite the interrupted end from its tag 21 on; the file ends with the last of them.
    mWork.SetPosition(endOfMoves);
    mWork.CutAtPosition();
    statusPaneDisplayFlag = 0;
    if (gStatusPane != nullptr)
        gStatusPane->ForecastWeather();
    if (eMailGameHooks.showRecordingIndicator != nullptr)
        eMailGameHooks.showRecordingIndicator();
    return 0;
}

void EMailJournalReceiver::ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record)
{
    if (gEMailGame == nullptr)
        return;
    if (kind == TURN_START || kind == TURN_END || kind == FLUSH_MARK)
        gEMailGame->RecordTurnMark(kind);
    else
        gEMailGame->WriteRecord(kind, record);
}
