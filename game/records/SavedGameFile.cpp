#include "game/records/SavedGameFile.h"

#include <strings.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/PlayStateSections.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnRules.h"
#include "game/records/GameFileImage.h"
#include "game/records/GameStateBlock.h"

const zString gSavedGameFileTag("SavedGameFile");
SavedGameFile* gSavedGame = nullptr;
SavedGameHooks savedGameHooks;

namespace {

constexpr int32_t kPathFieldBytes = 255;
// Far above any saved game (a full map with every layer stays well under a megabyte): a larger file is refused
// before it is read.
constexpr int32_t kMaxSavedGameBytes = 4 * 1024 * 1024;

const char* const kSavingText = "One moment please, carefully saving your game...";
const char* const kLoadingText = "One moment please, carefully loading your game...";
const char* const kExtensionRefusedText =
    "The only allowable extension for a saved game is '.SAV'. Please try again.";
const char* const kSaveChangesText = "Would you like to save changes to the current game?";
const char* const kSaveFailedText = "The game could not be saved to the file '%s'.\r\rPlease choose another file.";
// The name a game without a file of its own is offered under (with the saved game's extension as written, whatever
// case the file it was opened from had).
const char* const kDefaultName = "SaveGame.sav";

// Shows the wait message for as long as it lives.
class WaitMessage {
public:
    explicit WaitMessage(const char* text)
    {
        if (savedGameHooks.pushWaitMessage != nullptr)
            savedGameHooks.pushWaitMessage(text);
    }
    ~WaitMessage()
    {
        if (savedGameHooks.popWaitMessage != nullptr)
            savedGameHooks.popWaitMessage();
    }
    WaitMessage(const WaitMessage&) = delete;
    WaitMessage& operator=(const WaitMessage&) = delete;
};

// The hooks around a save: the game is prepared for it when this is made, and what follows a save is called when
// it goes, however the save ended.
class SaveHooksScope {
public:
    SaveHooksScope()
    {
        if (savedGameHooks.prepareForSave != nullptr)
            savedGameHooks.prepareForSave();
    }
    ~SaveHooksScope()
    {
        if (savedGameHooks.afterSave != nullptr)
            savedGameHooks.afterSave();
    }
    SaveHooksScope(const SaveHooksScope&) = delete;
    SaveHooksScope& operator=(const SaveHooksScope&) = delete;
};

bool isLogging()
{
    zPath path;
    return savedGameHooks.historyLogPath != nullptr && savedGameHooks.historyLogPath(path);
}

// The history path as the file stores it: at most 20 components of fewer than 255 characters each. A path that
// does not fit is stored as none, so that the game is saved all the same.
bool storablePath(const zPath& path)
{
    if (path.GetCount() <= 0 || path.GetCount() > zPath::kMaxComponents)
        return false;
    for (int32_t i = 0; i < path.GetCount(); ++i)
        if (path.GetComponent(i)->GetLength() >= kPathFieldBytes)
            return false;
    return true;
}

std::vector<uint8_t> readWholeFile(zFile& file)
{
    std::vector<uint8_t> bytes;
    readWholeGameFile(file, [&bytes](zFile& f) {
        int32_t size = 0;
        const int32_t error = f.GetSize(size);
        if (error != kErr_None)
            failGameFile(f, error);
        if (size < 0 || size > kMaxSavedGameBytes)
            failGameFile(f, kErr_BadName);
        bytes.resize(static_cast<size_t>(size));
        if (size > 0)
            GameFieldReader(f).Bytes(bytes.data(), bytes.size());
    });
    return bytes;
}

// The extension the player gave the chosen name: whatever follows its last dot, of any length ("x.lock" has "lock"),
// empty for a name without one.
std::string extensionTyped(const zString& name)
{
    const std::string text = name.GetText();
    const size_t dot = text.rfind('.');
    return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}

// True when the file is the emergency save in the program's folder, however its path is spelled: where it really lies
// (links followed), its name without regard to case, as the next start finds it.
bool isEmergencyFile(const zFile& file)
{
    zFile emergency;
    aimAtProgramFolderFile(emergency, kEmergencySaveName, true);
    std::string real, panic;
    if (!RealFilePath(file.GetNativeFile().GetFullPath(), real) ||
        !RealFilePath(emergency.GetNativeFile().GetFullPath(), panic))
        return false;
    if (strcasecmp(real.c_str(), panic.c_str()) == 0)
        return true;
    // The other names it is written under, beside it.
    const size_t realSlash = real.rfind('/');
    const size_t panicSlash = panic.rfind('/');
    return realSlash == panicSlash && real.compare(0, realSlash, panic, 0, panicSlash) == 0 &&
           emergencyOtherNameNumber(real.substr(realSlash + 1), ".sav") != 0;
}

// The engine's alert (the game's alert dialog once the windows are installed). Kinds: 0 notice, 1 question.
int32_t runAlert(const char* first, const char* second, const char* third, const char* text, int32_t kind,
                 int32_t buttons)
{
    return windowsSeam().RunAlert(first, second, third, text, kind, buttons, true, true);
}

// Runs a write of the game; a file that could not be written (disk full, a device fault, a folder that refuses it)
// is reported to the player and answers false, and the game goes on. Anything else passes on.
template <typename Work>
bool writeReported(const zFile& file, Work work)
{
    try {
        work();
        return true;
    } catch (const zException& failure) {
        if (!(failure == "exFileError"))
            throw;
    }
    char text[zString::kBufferSize + 96];
    std::snprintf(text, sizeof text, kSaveFailedText, file.GetName().GetText());
    runAlert("OK", "", "", text, 0, 1);
    return false;
}

}   // namespace

SavedGameFile::SavedGameFile() { Reset(); }

SavedGameFile::SavedGameFile(const zFile& other)
{
    Reset();
    AssignFile(other);
}

void SavedGameFile::Reset()
{
    if (IsOpen())
        Close();
    SetNeverReplace(false);
    Set("qSAV", "qGeN", "sav");
    // The game has no file of its own: its first save offers the usual name in the folder last used, never the name
    // of the game before it (Enter would write over that game).
    SetName(zString(kDefaultName), true);
    mNamed = mLoaded = mModified = 0;
    NotifyChanged();
}

void SavedGameFile::SetModified()
{
    mModified = 1;
    NotifyChanged();
}

void SavedGameFile::ClearModified()
{
    mModified = 0;
    NotifyChanged();
}

void SavedGameFile::SetNamed(bool named)
{
    mNamed = named ? 1 : 0;
    NotifyChanged();
}

void SavedGameFile::AssignFile(const zFile& other)
{
    Assign(other);
    SetNeverReplace(false);
}

void SavedGameFile::BeginNewGame()
{
    mLoaded = mModified = 0;
    NotifyChanged();
}

bool SavedGameFile::WasLoaded()
{
    mModified = 0;
    NotifyChanged();
    return mLoaded != 0;
}

bool SavedGameFile::Save()
{
    if (mNamed != 0) {
        NotifyChanged();
        if (writeReported(*this, [this] { Write(); })) {
            // The file holds the game as it is now.
            mModified = 0;
            return true;
        }
        // The game's own file refused it: another one is asked for, as for a game without a file.
    }
    // The file chosen in the dialog is taken only once the game is written under it.
    const zFile previous(*this);
    for (;;) {
        if (!GetFileSpec().ChooseFileToSave(zString("Save Game:"), GetName())) {
            Assign(previous);
            return false;
        }
        const std::string extension = extensionTyped(GetName());
        if (!extension.empty() && strcasecmp(extension.c_str(), "SAV") != 0) {
            Assign(previous);
            runAlert("Ok", "", "", kExtensionRefusedText, 0, 1);
            return false;
        }
        if (writeReported(*this, [this] { WriteFollowedByLog(); }))
            break;
        Assign(previous);
    }
    mNamed = 1;
    mModified = 0;
    NotifyChanged();
    return true;
}

bool SavedGameFile::SaveAs()
{
    const uint8_t named = mNamed;
    if (savedGameHooks.hideFloatingWindows != nullptr)
        savedGameHooks.hideFloatingWindows();
    mNamed = 0;
    bool saved = false;
    try {
        saved = Save();
    } catch (...) {
        mNamed = named;
        if (savedGameHooks.showFloatingWindows != nullptr)
            savedGameHooks.showFloatingWindows();
        throw;
    }
    if (!saved)
        mNamed = named;
    if (savedGameHooks.showFloatingWindows != nullptr)
        savedGameHooks.showFloatingWindows();
    return saved;
}

void aimAtProgramFolderFile(zFile& file, const char* name, bool quiet)
{
    if (quiet) {
        file.SetReporting(false);
        file.GetFileSpec().SetReporting(false);
    }
    file.GetFileSpec().SetStandard(2);
    zString text;
    text.AssignText(name);
    file.SetName(text, true);
}

void SavedGameFile::AimAtEmergencyFile(const char* name)
{
    if (IsOpen())
        Close();
    aimAtProgramFolderFile(*this, name, false);
    SetNeverReplace(true);
}

bool SavedGameFile::KeepOpeningAsEmergencySave(const EmergencyPlacer& place)
{
    if (mOpeningBytes == nullptr)
        return false;
    const std::vector<uint8_t> bytes = *mOpeningBytes;
    SavedGameFile target;
    target.AimAtEmergencyFile();
    while (!place(target, bytes)) {
    }
    return true;
}

bool SavedGameFile::PanicSave()
{
    return PanicSave([](SavedGameFile& game, const std::vector<uint8_t>& bytes) {
        game.SetNeverReplace(false);
        writeWholeGameFile(game, [&bytes](zFile& file) { GameFieldWriter(file).Bytes(bytes.data(), bytes.size()); });
        return true;
    });
}

int emergencyOtherNameNumber(const std::string& name, const char* extension)
{
    const size_t stem = std::strlen(kEmergencyOtherNameStem);
    const size_t tail = std::strlen(extension);
    if (name.size() <= stem + tail || strncasecmp(name.c_str(), kEmergencyOtherNameStem, stem) != 0 ||
        strcasecmp(name.c_str() + name.size() - tail, extension) != 0)
        return 0;
    const std::string digits = name.substr(stem, name.size() - stem - tail);
    if (digits.empty() || digits.size() > 6 || digits[0] == '0' ||
        digits.find_first_not_of("0123456789") != std::string::npos)
        return 0;
    return std::stoi(digits);
}

bool SavedGameFile::PanicSave(const EmergencyPlacer& place)
{
    const SaveHooksScope saveHooks;
    WaitMessage wait(kSavingText);
    // Once kept, the game's own file is saved over as any other (File > Save after the emergency save).
    struct NeverReplaceWhileKept {
        SavedGameFile& game;
        ~NeverReplaceWhileKept() { game.SetNeverReplace(false); }
    } neverReplace{*this};
    const bool follow = savedGameHooks.historySaveWithGame != nullptr && isLogging();
    bool followed = false;
    for (;;) {
        // The game names its log where it is about to go, beside the name it is written under.
        zPath ahead;
        if (follow && !followed && savedGameHooks.historyPathBesideGame != nullptr &&
            savedGameHooks.historyPathBesideGame(*this, ahead)) {
            mLogPathAhead = &ahead;
        } else if (follow && !followed) {
            // Where the log goes is not known beforehand: it moves first, so that the game names it where it is.
            savedGameHooks.historySaveWithGame(*this);
            followed = true;
        }
        std::vector<uint8_t> bytes;
        try {
            bytes = BuildImage();
        } catch (...) {
            mLogPathAhead = nullptr;
            throw;
        }
        mLogPathAhead = nullptr;
        if (IsOpen())
            Close();
        if (place(*this, bytes))
            break;
    }
    if (follow && !followed) {
        savedGameHooks.historySaveWithGame(*this);
        // A log that could not follow (its name taken meanwhile, a write that failed) is not named by the game kept:
        // the game is put in place again without it.
        if (!isLogging()) {
            const std::vector<uint8_t> bytes = BuildImage();
            while (!place(*this, bytes)) {
            }
        }
    }
    return true;
}

// A game saved under a new name takes its log along (NAME.HIS beside NAME.SAV). The log moves only once the game
// is written, so a write that fails leaves no log of the new name behind and logging goes on where it was; the
// game stores the place the log is about to have.
void SavedGameFile::WriteFollowedByLog()
{
    zPath ahead;
    const bool follow = savedGameHooks.historySaveWithGame != nullptr && isLogging();
    if (follow && savedGameHooks.historyPathBesideGame != nullptr &&
        savedGameHooks.historyPathBesideGame(*this, ahead))
        mLogPathAhead = &ahead;
    else if (follow)
        // Where the log goes is not known beforehand: it moves first, so that the game names it where it is.
        savedGameHooks.historySaveWithGame(*this);
    try {
        Write();
    } catch (...) {
        mLogPathAhead = nullptr;
        throw;
    }
    if (mLogPathAhead != nullptr) {
        mLogPathAhead = nullptr;
        savedGameHooks.historySaveWithGame(*this);
    }
}

bool SavedGameFile::AskToSaveChanges()
{
    if (mModified != 0) {
        const int32_t answer = runAlert("Yes", "No", "Cancel", kSaveChangesText, 1, 3);
        if (answer == 2)
            return false;
        // A save that failed was reported; the game stays as it is, as if the player had cancelled.
        if (answer == 0 && !Save())
            return false;
        if (answer != 0 && savedGameHooks.historyClose != nullptr)
            savedGameHooks.historyClose();
        mModified = 0;
        NotifyChanged();
    }
    const bool idle = savedGameHooks.isEMailIdle == nullptr || savedGameHooks.isEMailIdle();
    if (idle && savedGameHooks.historyCloseAndRestart != nullptr)
        savedGameHooks.historyCloseAndRestart(true);
    Reset();
    return true;
}

bool SavedGameFile::Open()
{
    // From the file read until its notices are answered (the review's, the deployment's) the game is being opened:
    // an end then keeps it as the file holds it.
    std::unique_ptr<StagedSavedGame> staged;
    struct Opening {
        const std::vector<uint8_t>*& bytes;
        bool taken = false;
        ~Opening()
        {
            bytes = nullptr;
            endOpeningGame(taken);
        }
    } opening{mOpeningBytes};
    {
        WaitMessage wait(kLoadingText);
        staged = Stage();
        mOpeningBytes = &staged->bytes;
        beginOpeningGame();
        shellSeam().CloseGameSelection();
        recordsSeam().SetHistoryErrorFlag(false);
        recordsSeam().HistoryStartNewLog(false);
        Commit(*staged);
        opening.taken = true;
        mLoaded = 1;
        mNamed = 1;
        mModified = 0;
        NotifyChanged();
    }
    // Windows that ask the player something come up only once the wait message is gone.
    windowsSeam().DeploymentLoaded();
    return true;
}

bool SavedGameFile::OpenFrom(const zFile& file, const std::vector<uint8_t>* bytes)
{
    const zString name(file.GetName());
    // A file that is refused does not become the running game's: its Save still writes where it did.
    const zFile previous(*this);
    AssignFile(file);
    SetFileType(zFileType("sav", zTypeCode("qSAV"), zCreatorCode("qGeN")));
    SetName(name, true);
    mReadAhead = bytes;
    try {
        Open();
    } catch (...) {
        mReadAhead = nullptr;
        AssignFile(previous);
        throw;
    }
    mReadAhead = nullptr;
    // A game opened from the emergency save has no file of its own: its next save asks for one (see Save).
    if (isEmergencyFile(*this)) {
        SetName(zString(kDefaultName), true);
        SetNamed(false);
    }
    // A game kept while the computer moved goes on from the end of that turn.
    shellSeam().EndComputersUnfinishedTurn();
    return true;
}

std::vector<uint8_t> SavedGameFile::BuildImage()
{
    GameFileImage image;
    image.SetName(GetName(), true);
    GameFieldWriter out(image);
    image.WriteTag(gSavedGameFileTag);
    zPath path;
    bool logged = false;
    if (mLogPathAhead != nullptr) {
        path = *mLogPathAhead;
        logged = true;
    } else {
        logged = savedGameHooks.historyLogPath != nullptr && savedGameHooks.historyLogPath(path);
    }
    if (logged && storablePath(path)) {
        out.U8(static_cast<uint8_t>(path.GetCount()));
        for (int32_t i = 0; i < path.GetCount(); ++i)
            out.Text(path.GetComponent(i)->GetText(), kPathFieldBytes);
    } else {
        out.U8(0);
    }
    out.U8(static_cast<uint8_t>(sideTurnCounter & 0xFF));
    // The game's tables, and where the player's view of the map stands.
    const auto block = std::make_unique<GameStateBlock>(GameStateBlock::FromTables());
    if (savedGameHooks.viewOrigin != nullptr)
        block->hasView = savedGameHooks.viewOrigin(block->viewColumn, block->viewRow);
    writeGameStateBlock(image, *block, BlockForm::SavedGame);
    writeProgressBlock(image);
    return image.Bytes();
}

bool SavedGameFile::Write()
{
    const SaveHooksScope saveHooks;
    WaitMessage wait(kSavingText);
    // The whole file is built first, then written at once beside the target and renamed over it.
    const std::vector<uint8_t> bytes = BuildImage();
    if (IsOpen())
        Close();
    writeWholeGameFile(*this, [&bytes](zFile& file) { GameFieldWriter(file).Bytes(bytes.data(), bytes.size()); });
    return true;
}

std::unique_ptr<StagedSavedGame> SavedGameFile::Stage()
{
    auto staged = std::make_unique<StagedSavedGame>();
    if (IsOpen())
        Close();
    if (mReadAhead != nullptr) {
        if (mReadAhead->size() > static_cast<size_t>(kMaxSavedGameBytes))
            failGameFile(*this, kErr_BadName);
        staged->bytes = *mReadAhead;
    } else {
        staged->bytes = readWholeFile(*this);
    }
    GameFileImage image(staged->bytes);
    image.SetName(GetName(), true);
    image.ExpectTag(gSavedGameFileTag);
    GameFieldReader in(image);
    const uint8_t components = in.U8();
    // A path of more components than a path holds is refused as the path itself would refuse it.
    if (components > zPath::kMaxComponents)
        ThrowException(exTrue);
    for (uint8_t i = 0; i < components; ++i) {
        char text[kPathFieldBytes + 1];
        in.Text(text, kPathFieldBytes, true);
        in.Require(text[0] != 0);
        zString component;
        component.AssignText(text);
        staged->historyPath.Append(component);
    }
    staged->turnCounter = in.U8();
    readGameStateBlock(image, *staged->block, BlockForm::SavedGame, MapLayout::Current());
    staged->playStateOffset = image.Position();
    const ProgressFields progress = readProgressFields(image);
    checkPlayStateSections(in);
    if (!image.AtEnd())
        failGameFile(*this, kErr_BadName);
    // The battlefield's scenario must have its record; the play-state block would refuse it only after the game
    // changed.
    ScenarioRecord record;
    if (!findScenarioRecord(scenarioNameOf(battlefieldScenarioNumber(staged->block->scenario, progress)), record))
        ThrowException(exTrue);
    return staged;
}

void SavedGameFile::Commit(const StagedSavedGame& staged)
{
    if (savedGameHooks.historyDiscard != nullptr)
        savedGameHooks.historyDiscard();
    if (staged.historyPath.GetCount() > 0) {
        recordsSeam().HistorySetLogging(true);
        if (savedGameHooks.historyOpenForLoadedGame != nullptr)
            savedGameHooks.historyOpenForLoadedGame(staged.historyPath);
    } else {
        recordsSeam().HistorySetLogging(false);
    }
    // The counter comes back whole from its stored low byte; 0 counts as the first side turn.
    sideTurnCounter = staged.turnCounter != 0 ? staged.turnCounter : 1;
    commitGameStateBlock(*staged.block, BlockForm::SavedGame);
    updateSideEquipmentAvailability(0);
    updateSideEquipmentAvailability(1);
    buildSpecialHexList();
    updateGroundState();
    if (savedGameHooks.forecastWeather != nullptr)
        savedGameHooks.forecastWeather();
    shellSeam().UpdateButtonBar(false);
    GameFileImage image(staged.bytes);
    // The image stands for this file in its folder: references to files beside the game are looked for there.
    image.SetFileSpec(GetFileSpec());
    image.SetName(GetName(), true);
    image.SetPosition(staged.playStateOffset);
    readProgressBlock(image, 0);
    // The battlefield prepared for the loaded game starts at the map's corner: the view saved comes back.
    if (staged.block->hasView && savedGameHooks.restoreView != nullptr)
        savedGameHooks.restoreView(staged.block->viewColumn, staged.block->viewRow);
}

bool SavedGameFile::Read()
{
    {
        WaitMessage wait(kLoadingText);
        const std::unique_ptr<StagedSavedGame> staged = Stage();
        Commit(*staged);
    }
    windowsSeam().DeploymentLoaded();
    return true;
}
