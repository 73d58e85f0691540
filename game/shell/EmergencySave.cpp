#include "game/shell/EmergencySave.h"

#include <strings.h>

#include <algorithm>
#include <string>
#include <vector>

#include "framework/base/zException.h"
#include "game/model/Movement.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameWindowFactory.h"

namespace {

// Far above any saved game; the game's own reading refuses what is too large for it.
constexpr size_t kMostFoundBytes = 16 * 1024 * 1024;
// How many "Panic-N" names may be passed over, and how many names the game may be put under in one write.
constexpr int kMostAside = 9999;
constexpr int kMostOtherNames = 20;

constexpr char kLogExtension[] = ".HIS";

bool sameNoCase(const std::string& a, const std::string& b)
{
    return strcasecmp(a.c_str(), b.c_str()) == 0;
}

bool takenNoCase(const std::vector<std::string>& names, const std::string& name)
{
    return std::any_of(names.begin(), names.end(), [&name](const std::string& n) { return sameNoCase(n, name); });
}

// Under the game's own name ("Panic.Sav"), in any letter case.
bool isOwnName(const std::string& name)
{
    return sameNoCase(name, kPanicFileName);
}

// A name the emergency save may stand under: its own, or one of the others ("Panic-Game-N.sav").
bool isSaveName(const std::string& name)
{
    return isOwnName(name) || emergencyOtherNameNumber(name, ".sav") != 0;
}

// A name its log may stand under: "Panic.HIS", or beside one of the others ("Panic-Game-N.HIS").
bool isLogName(const std::string& name)
{
    return sameNoCase(name, std::string("Panic") + kLogExtension) || emergencyOtherNameNumber(name, kLogExtension) != 0;
}

// The log's name beside a game of that name ("panic.SAV" gives "panic.HIS").
std::string logNameBeside(const std::string& game)
{
    const size_t dot = game.rfind('.');
    return (dot == std::string::npos ? game : game.substr(0, dot)) + kLogExtension;
}

std::string movedAsideName(int number, bool log)
{
    return "Panic-" + std::to_string(number) + (log ? kLogExtension : ".sav");
}

}  // namespace

bool EmergencySave::HoldFolder()
{
    if (mFolder.IsOpen()) return true;
    zFile probe;
    aimAtProgramFolderFile(probe, kPanicFileName, true);
    return mFolder.OpenFolderOf(probe) == kErr_None;
}

void EmergencySave::Forget(Held& held)
{
    held.file.Close();
    held = Held();
}

bool EmergencySave::Find()
{
    Forget(mSave);
    Forget(mLog);
    mWritten = false;
    mWrittenName.clear();
    mWrittenFile.Close();
    mKept = false;
    mFolder.Close();
    std::vector<std::string> names;
    if (!HoldFolder() || mFolder.List(names) != kErr_None) return false;
    // The game written under another name when its own was taken is the later one: the highest number first, then
    // the game's own name as spelled, then its other spellings.
    std::vector<std::string> order;
    for (const std::string& name : names)
        if (emergencyOtherNameNumber(name, ".sav") != 0) order.push_back(name);
    std::sort(order.begin(), order.end(), [](const std::string& a, const std::string& b) {
        return emergencyOtherNameNumber(a, ".sav") > emergencyOtherNameNumber(b, ".sav");
    });
    if (std::find(names.begin(), names.end(), kPanicFileName) != names.end()) order.push_back(kPanicFileName);
    for (const std::string& name : names)
        if (isOwnName(name) && name != kPanicFileName) order.push_back(name);
    for (const std::string& name : order) {
        if (mFolder.OpenFile(name, mSave.file) != kErr_None) continue;
        if (mSave.file.Identity(mSave.identity) != 0) continue;
        mSave.found = true;
        mSave.name = name;
        break;
    }
    if (!mSave.found) return false;
    // Its log stands beside it; a log with no game beside it is someone else's.
    const std::string log = logNameBeside(mSave.name);
    std::vector<std::string> logs;
    if (std::find(names.begin(), names.end(), log) != names.end()) logs.push_back(log);
    for (const std::string& name : names)
        if (sameNoCase(name, log) && name != log) logs.push_back(name);
    for (const std::string& name : logs) {
        if (mFolder.OpenFile(name, mLog.file) != kErr_None || mLog.file.Identity(mLog.identity) != 0) continue;
        mLog.found = true;
        mLog.name = name;
        break;
    }
    return true;
}

int32_t EmergencySave::ReadFound(std::vector<uint8_t>& bytes) const
{
    bytes.clear();
    if (!mSave.found) return kErr_FileNotFound;
    return SystemErrorToFileError(mSave.file.ReadAll(bytes, kMostFoundBytes));
}

bool EmergencySave::IsOwnSave(const zHeldEntry& entry) const
{
    if (entry.kind != zHeldEntryKind::File) return false;
    zFileIdentity written;
    return (mSave.found && entry.identity.SameFile(mSave.identity)) ||
           (mWrittenFile.IsOpen() && mWrittenFile.Identity(written) == 0 && entry.identity.SameFile(written));
}

bool EmergencySave::IsLiveLog(const zFileIdentity& identity) const
{
    zFileIdentity live;
    return gHistoryFile != nullptr && gHistoryFile->IsLogging() && gHistoryFile->GetIdentity(live) == kErr_None &&
           live.SameFile(identity);
}

bool EmergencySave::IsOwnLog(const zHeldEntry& entry) const
{
    if (entry.kind != zHeldEntryKind::File) return false;
    return (mLog.found && entry.identity.SameFile(mLog.identity)) || IsLiveLog(entry.identity) ||
           (gHistoryFile != nullptr && gHistoryFile->WroteWhole(entry.identity));
}

bool EmergencySave::MoveAside(const std::string& name, bool log, int& number, std::vector<std::string>& names)
{
    for (int tries = 0; tries < kMostAside; ++tries) {
        if (number == 0) {
            number = 1;
            while (number <= kMostAside &&
                   (takenNoCase(names, movedAsideName(number, false)) || takenNoCase(names, movedAsideName(number, true))))
                ++number;
            if (number > kMostAside) return false;
        }
        const std::string to = movedAsideName(number, log);
        if (takenNoCase(names, to)) {
            number = 0;
            continue;
        }
        switch (mFolder.RenameNoReplace(name, to)) {
        case zHeldFolder::Rename::kDone:
            names.push_back(to);
            mMovedAside += (mMovedAside.empty() ? "'" : ", '") + name + "' to '" + to + "'";
            return true;
        case zHeldFolder::Rename::kNameTaken:
            // Taken meanwhile: that number is passed over.
            names.push_back(to);
            number = 0;
            break;
        case zHeldFolder::Rename::kFailed:
        case zHeldFolder::Rename::kUnsupported:
            return false;
        }
    }
    return false;
}

bool EmergencySave::ClearTheWay()
{
    std::vector<std::string> names;
    if (!HoldFolder() || mFolder.List(names) != kErr_None) return false;
    const std::vector<std::string> listed = names;
    int number = 0;
    // The game's names first, then the log's, so that a pair moved together keeps one number.
    for (const bool log : {false, true}) {
        for (const std::string& name : listed) {
            if (log ? !isLogName(name) : !isSaveName(name)) continue;
            zHeldEntry entry;
            if (mFolder.LookAt(name, entry) != kErr_None) return false;
            if (entry.kind == zHeldEntryKind::None) continue;
            if (log ? IsOwnLog(entry) : IsOwnSave(entry)) continue;
            if (!MoveAside(name, log, number, names)) return false;
        }
    }
    return true;
}

std::string EmergencySave::TargetName() const
{
    if (mSave.found && isOwnName(mSave.name) && mFolder.Names(mSave.name, mSave.file)) return mSave.name;
    if (mWritten && isOwnName(mWrittenName) && mFolder.Names(mWrittenName, mWrittenFile)) return mWrittenName;
    return kPanicFileName;
}

void EmergencySave::ReleaseFoundLog()
{
    if (!mLog.found || IsLiveLog(mLog.identity)) return;
    mFolder.RemoveIfStill(mLog.name, mLog.identity);
    Forget(mLog);
}

bool EmergencySave::Place(SavedGameFile& game, const std::vector<uint8_t>& bytes)
{
    if (!HoldFolder()) ThrowException(exFalse);
    const std::string name = game.GetName().GetText();
    std::string temp;
    if (mFolder.WriteNewFile(name, bytes, temp) != kErr_None) ThrowException(exFalse);
    zHeldEntry written;
    mFolder.LookAt(temp, written);
    zHeldEntry there;
    if (mFolder.LookAt(name, there) != kErr_None) {
        mFolder.RemoveIfStill(temp, written.identity);
        ThrowException(exFalse);
    }
    bool placed = false;
    if (there.kind == zHeldEntryKind::None) {
        const zHeldFolder::Rename renamed = mFolder.RenameNoReplace(temp, name);
        if (renamed == zHeldFolder::Rename::kFailed) {
            mFolder.RemoveIfStill(temp, written.identity);
            ThrowException(exFalse);
        }
        placed = renamed == zHeldFolder::Rename::kDone;
    } else if (IsOwnSave(there)) {
        // This run's own emergency save gives way at once: the name never stands empty, and a write that fails
        // leaves it whole.
        const zHeldFolder::Rename swapped = mFolder.Exchange(temp, name);
        if (swapped == zHeldFolder::Rename::kDone) {
            zHeldEntry old;
            mFolder.LookAt(temp, old);
            if (IsOwnSave(old)) {
                mFolder.RemoveIfStill(temp, old.identity);
                placed = true;
            } else {
                // Someone else's was put there meanwhile: it goes back where it stood.
                mFolder.Exchange(temp, name);
            }
        } else if (swapped == zHeldFolder::Rename::kFailed) {
            mFolder.RemoveIfStill(temp, written.identity);
            ThrowException(exFalse);
        } else if (mFolder.RemoveIfStill(name, there.identity)) {
            const zHeldFolder::Rename renamed = mFolder.RenameNoReplace(temp, name);
            if (renamed == zHeldFolder::Rename::kFailed) {
                mFolder.RemoveIfStill(temp, written.identity);
                ThrowException(exFalse);
            }
            placed = renamed == zHeldFolder::Rename::kDone;
        }
    }
    if (placed) {
        mWrittenName = name;
        mFolder.OpenFile(name, mWrittenFile);
        mOtherNames = 0;
        return true;
    }
    mFolder.RemoveIfStill(temp, written.identity);
    // Someone else's stands under the name: the game goes under another, free for it and its log.
    std::vector<std::string> names;
    if (++mOtherNames > kMostOtherNames || mFolder.List(names) != kErr_None) {
        mOtherNames = 0;
        ThrowException(exFalse);
    }
    for (int number = 1; number <= kMostAside; ++number) {
        const std::string other = kEmergencyOtherNameStem + std::to_string(number);
        if (takenNoCase(names, other + ".sav") || takenNoCase(names, other + kLogExtension)) continue;
        game.AimAtEmergencyFile((other + ".sav").c_str());
        return false;
    }
    mOtherNames = 0;
    ThrowException(exFalse);
}

void EmergencySave::NoteWritten()
{
    mWritten = true;
    // The game found at the start is taken over by the one written (swapped out already when it stood under the
    // same name); its log too, unless the history log goes on writing it.
    if (mSave.found) {
        zHeldEntry entry;
        if (mFolder.LookAt(mSave.name, entry) == kErr_None && entry.kind == zHeldEntryKind::File &&
            entry.identity == mSave.identity)
            mFolder.RemoveIfStill(mSave.name, mSave.identity);
    }
    ReleaseFoundLog();
    Forget(mSave);
    Forget(mLog);
}

std::string EmergencySave::NameOnDisk(bool log) const
{
    std::string game;
    if (mWritten && mWrittenFile.IsOpen() && mFolder.Names(mWrittenName, mWrittenFile))
        game = mWrittenName;
    else if (mSave.found && mFolder.Names(mSave.name, mSave.file))
        game = mSave.name;
    if (!log || game.empty()) return game;
    const std::string beside = logNameBeside(game);
    std::vector<std::string> names;
    if (mFolder.List(names) != kErr_None) return std::string();
    for (const std::string& name : names) {
        if (!sameNoCase(name, beside)) continue;
        zHeldEntry entry;
        if (mFolder.LookAt(name, entry) == kErr_None && IsOwnLog(entry)) return name;
    }
    return std::string();
}

void EmergencySave::DeleteFound()
{
    if (mWritten || mKept || !mSave.found) return;
    // Only the very file found, not written over where it stands either.
    zHeldEntry entry;
    const bool deleted = mFolder.LookAt(mSave.name, entry) == kErr_None && entry.kind == zHeldEntryKind::File &&
                         entry.identity == mSave.identity && mFolder.RemoveIfStill(mSave.name, mSave.identity);
    // The log goes with the game it was kept for: the file found, which the game opened from it may have written on
    // in, or rewritten whole under its name (as a cut-back does).
    std::vector<std::string> names;
    if (deleted && mLog.found && mFolder.List(names) == kErr_None) {
        for (const std::string& name : names) {
            zHeldEntry entry;
            if (sameNoCase(name, mLog.name) && mFolder.LookAt(name, entry) == kErr_None && IsOwnLog(entry))
                mFolder.RemoveIfStill(name, entry.identity);
        }
    }
    Forget(mSave);
    Forget(mLog);
}

namespace {

EmergencySave* emergencyOwner()
{
    return gApplication != nullptr ? &gApplication->GetEmergencySave() : nullptr;
}

}  // namespace

bool WritePanicSave()
{
    if (gSavedGame == nullptr) return false;
    // A unit caught between two hexes of its move (the end could not wait for it) is kept where it started.
    const MoveSetAside setAside;
    EmergencySave* owner = emergencyOwner();
    if (owner == nullptr) {
        gSavedGame->AimAtEmergencyFile();
        if (!gSavedGame->PanicSave()) return false;
    } else {
        gSavedGame->AimAtEmergencyFile(owner->TargetName().c_str());
        owner->ReleaseFoundLog();
        if (!gSavedGame->PanicSave([owner](SavedGameFile& game, const std::vector<uint8_t>& bytes) {
                return owner->Place(game, bytes);
            }))
            return false;
    }
    gSavedGame->SetNamed(true);
    return true;
}

bool KeepOpeningGameAsPanicSave()
{
    if (gSavedGame == nullptr) return false;
    EmergencySave* owner = emergencyOwner();
    if (owner == nullptr) return false;
    return gSavedGame->KeepOpeningAsEmergencySave([owner](SavedGameFile& game, const std::vector<uint8_t>& bytes) {
        return owner->Place(game, bytes);
    });
}
