#include "game/shell/EmergencySave.h"

#include "framework/base/zFileSpec.h"
#include "framework/base/zString.h"
#include "game/model/Movement.h"
#include "game/records/HistoryFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/GameWindowFactory.h"

EmergencySave::Found EmergencySave::Look(const char* name)
{
    zFile file;
    aimAtProgramFolderFile(file, name, true);
    Found found;
    found.found = file.GetIdentity(found.identity) == kErr_None;
    return found;
}

bool EmergencySave::Find()
{
    mSave = Look(kPanicFileName);
    mLog = Look(kPanicHistoryName);
    mWritten = false;
    mKept = false;
    return mSave.found;
}

void EmergencySave::NoteWritten()
{
    mWritten = true;
    mSave = Look(kPanicFileName);
    mLog = Look(kPanicHistoryName);
}

bool EmergencySave::IsOwnSave(const zFileIdentity& identity) const
{
    return mSave.found && identity == mSave.identity;
}

bool EmergencySave::IsOwnLog(const zFileIdentity& identity) const
{
    return (mLog.found && identity.SameFile(mLog.identity)) ||
           (gHistoryFile != nullptr && gHistoryFile->WroteWhole(identity));
}

namespace {

constexpr int kMostAside = 9999;
// The most files one name may find in turn (its spellings in other letter cases).
constexpr int kMostNames = 16;

std::string movedAsideName(int number, bool log)
{
    return "Panic-" + std::to_string(number) + (log ? ".HIS" : ".sav");
}

bool freeInProgramFolder(const std::string& name)
{
    zFile file;
    aimAtProgramFolderFile(file, name.c_str(), true);
    zFileIdentity identity;
    return file.GetIdentity(identity) == kErr_FileNotFound;
}

// The name the file aimed at has in its folder (spelled as the folder spells it; a link's own name).
std::string nameOnDisk(const zFile& file)
{
    std::string posix;
    if (!ToPosixPath(file.GetNativeFile().GetFullPath(), posix)) return file.GetName().GetText();
    return posix.substr(posix.rfind('/') + 1);
}

}  // namespace

bool EmergencySave::MoveAside(const char* name, const zFileIdentity& identity, int& number)
{
    zFile file;
    aimAtProgramFolderFile(file, name, true);
    const bool log = name == kPanicHistoryName;
    for (int tries = 0; tries < 2; ++tries) {
        if (number == 0) {
            number = 1;
            while (number <= kMostAside &&
                   (!freeInProgramFolder(movedAsideName(number, false)) ||
                    !freeInProgramFolder(movedAsideName(number, true))))
                ++number;
            if (number > kMostAside) return false;
        }
        const std::string to = movedAsideName(number, log);
        zFile target;
        aimAtProgramFolderFile(target, to.c_str(), true);
        const std::string from = nameOnDisk(file);
        if (file.MoveIfStill(identity, target)) {
            mMovedAside += (mMovedAside.empty() ? "'" : ", '") + from + "' to '" + to + "'";
            return true;
        }
        // The name chosen was taken meanwhile: another one, once.
        number = 0;
    }
    return false;
}

bool EmergencySave::ClearTheWay()
{
    int number = 0;
    for (const char* name : {kPanicFileName, kPanicHistoryName}) {
        const bool log = name == kPanicHistoryName;
        // Each file the name finds in turn (the folder may hold it in more than one letter case): a file of someone
        // else's is moved aside, and the name finds the next one; the run's own file ends the look.
        for (int files = 0;; ++files) {
            if (files == kMostNames) return false;
            zFile file;
            aimAtProgramFolderFile(file, name, true);
            zFileIdentity identity;
            const int32_t error = file.GetIdentity(identity);
            if (error == kErr_FileNotFound) break;
            if (error != kErr_None) return false;
            if (log ? IsOwnLog(identity) : IsOwnSave(identity)) break;
            if (!MoveAside(name, identity, number)) return false;
        }
    }
    return true;
}

void EmergencySave::DeleteFound()
{
    if (mWritten || mKept || !mSave.found) return;
    zFile save;
    aimAtProgramFolderFile(save, kPanicFileName, true);
    const bool deleted = save.DeleteIfStill(mSave.identity);
    mSave = Found();
    // The log goes with the game it was kept for.
    if (!deleted || !mLog.found) return;
    zFile log;
    aimAtProgramFolderFile(log, kPanicHistoryName, true);
    zFileIdentity now;
    if (log.GetIdentity(now) == kErr_None && IsOwnLog(now)) {
        mLog.identity = now;
        log.DeleteIfStill(now);
    }
    mLog = Found();
}

bool WritePanicSave()
{
    if (gSavedGame == nullptr) return false;
    // A unit caught between two hexes of its move (the end could not wait for it) is kept where it started.
    const MoveSetAside setAside;
    gSavedGame->AimAtEmergencyFile();
    if (!gSavedGame->PanicSave()) return false;
    gSavedGame->SetNamed(true);
    return true;
}
