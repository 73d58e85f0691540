#include "game/shell/EmergencySave.h"

#include <string>
#include <vector>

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

// Calls `visit(spelling, file, identity)` for each file the program folder holds under `name` in any letter case
// (the name itself finds only one of them), `file` aimed at it, until `visit` returns false. A file gone meanwhile
// is passed over. False when the folder could not be listed or a file in it could not be looked at.
template <typename Visit>
bool forEachSpelling(const char* name, Visit visit)
{
    zFile named;
    aimAtProgramFolderFile(named, name, true);
    std::vector<std::string> spellings;
    if (named.GetSpellingsOnDisk(spellings) != kErr_None) return false;
    for (const std::string& spelling : spellings) {
        zFile file;
        aimAtProgramFolderFile(file, spelling.c_str(), true);
        zFileIdentity identity;
        const int32_t error = file.GetIdentity(identity);
        if (error == kErr_FileNotFound) continue;
        if (error != kErr_None) return false;
        if (!visit(spelling, file, identity)) break;
    }
    return true;
}

}  // namespace

bool EmergencySave::MoveAside(const std::string& spelling, bool log, const zFileIdentity& identity, int& number)
{
    zFile file;
    aimAtProgramFolderFile(file, spelling.c_str(), true);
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
        if (file.MoveIfStill(identity, target)) {
            mMovedAside += (mMovedAside.empty() ? "'" : ", '") + spelling + "' to '" + to + "'";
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
        // A file of someone else's under the name, in any letter case, is moved aside; the run's own stays.
        bool moved = true;
        const bool looked = forEachSpelling(name, [&](const std::string& spelling, zFile&, const zFileIdentity& identity) {
            if (log ? IsOwnLog(identity) : IsOwnSave(identity)) return true;
            moved = MoveAside(spelling, log, identity, number);
            return moved;
        });
        if (!looked || !moved) return false;
    }
    return true;
}

std::string EmergencySave::NameOnDisk(bool log) const
{
    std::string onDisk;
    forEachSpelling(log ? kPanicHistoryName : kPanicFileName,
                    [&](const std::string& spelling, zFile&, const zFileIdentity& identity) {
                        if (!(log ? IsOwnLog(identity) : IsOwnSave(identity))) return true;
                        onDisk = spelling;
                        return false;
                    });
    return onDisk;
}

void EmergencySave::DeleteFound()
{
    if (mWritten || mKept || !mSave.found) return;
    // The file found is deleted under whichever spelling holds it now (another one may stand under the name itself).
    const auto deleteOwn = [this](const char* name, bool log) {
        bool deleted = false;
        forEachSpelling(name, [&](const std::string&, zFile& file, const zFileIdentity& identity) {
            if (!(log ? IsOwnLog(identity) : IsOwnSave(identity))) return true;
            deleted = file.DeleteIfStill(identity);
            return false;
        });
        return deleted;
    };
    const bool deleted = deleteOwn(kPanicFileName, false);
    mSave = Found();
    // The log goes with the game it was kept for.
    if (deleted && mLog.found) deleteOwn(kPanicHistoryName, true);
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
