#include "game/shell/EmergencySave.h"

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

// Every spelling under which the program folder holds `name` (its letter cases), each a name of the folder's own.
bool spellingsInProgramFolder(const char* name, std::vector<std::string>& spellings)
{
    zFile file;
    aimAtProgramFolderFile(file, name, true);
    return file.GetSpellingsOnDisk(spellings) == kErr_None;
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
        // Each file the folder holds under the name, in every letter case (the name itself finds only one of them,
        // the run's own file first when it is spelled as the name is): a file of someone else's is moved aside, the
        // run's own stays where it is.
        std::vector<std::string> spellings;
        if (!spellingsInProgramFolder(name, spellings)) return false;
        for (const std::string& spelling : spellings) {
            zFile file;
            aimAtProgramFolderFile(file, spelling.c_str(), true);
            zFileIdentity identity;
            const int32_t error = file.GetIdentity(identity);
            if (error == kErr_FileNotFound) continue;
            if (error != kErr_None) return false;
            if (log ? IsOwnLog(identity) : IsOwnSave(identity)) continue;
            if (!MoveAside(spelling, log, identity, number)) return false;
        }
    }
    return true;
}

void EmergencySave::DeleteFound()
{
    if (mWritten || mKept || !mSave.found) return;
    // The file found is deleted under whichever spelling holds it now (another one may stand under the name itself).
    const auto deleteOwn = [this](const char* name, bool log) {
        std::vector<std::string> spellings;
        if (!spellingsInProgramFolder(name, spellings)) return false;
        for (const std::string& spelling : spellings) {
            zFile file;
            aimAtProgramFolderFile(file, spelling.c_str(), true);
            zFileIdentity now;
            if (file.GetIdentity(now) != kErr_None || !(log ? IsOwnLog(now) : IsOwnSave(now))) continue;
            return file.DeleteIfStill(now);
        }
        return false;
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
