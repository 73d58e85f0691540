/*
 * Runs the life of the history log on disk: starting it, finding it again, moving it beside a
 * saved game, cutting it back and closing it. StartNewLog, OpenForLoadedGame and the two
 * SaveBesideGame methods decide where the log lives, while CopyFileWhole and OpenAtEnd do the file
 * work for them. They share mState (are events being logged), mTemporary (is it still the
 * temporary log) and mSavedPosition (its length at the last save, or -1). Errors of the log and
 * its helper files meet in HandleError, and later steps stop once its code is set. Pending journal
 * events must be flushed before the file closes or logging pauses, or they miss the log.
 */
#include "game/records/HistoryFile.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "framework/base/FileDialogs.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/windows/VerbatimText.h"

const zString historyFileTag("History File");
HistoryFile* gHistoryFile = nullptr;

namespace {

// Kept outside the class, so the code outlives any one HistoryFile and an error met before a new
// log object is made still blocks that object.
int32_t sHistoryError = 0;
HistoryWindowOpener sWindowOpener = nullptr;

const char* const kLogMissingText = "The history file for this game cannot be found.  Please try to find it...";
const char* const kNoLogText = "Because there is no history file, logging will be turned off.";
const char* const kLogFailedText =
    "Sorry, history logging encountered an unexpected error, and has been turned off. This will not affect game "
    "play (See 'read me' file for help).";

// The POSIX path of a file's full path; empty when it has none.
std::string posixPathOf(zFile& file)
{
    std::string posix;
    const char* full = file.GetNativeFile().GetFullPath();
    if (full == nullptr || full[0] == 0 || !ToPosixPath(full, posix))
        return std::string();
    return posix;
}

}   // namespace

int32_t historyErrorFlag() { return sHistoryError; }
// Sets the code directly, without HandleError's switch to paused. Storing 0 lifts the block on
// file work but does not resume logging; that takes a call to SetLogging(true).
void setHistoryErrorFlag(int32_t code) { sHistoryError = code; }
void setHistoryWindowOpener(HistoryWindowOpener opener) { sWindowOpener = opener; }

// A file of the log's family (a copy's source or target, the temporary log): its errors go to the log's latch.
class HistoryHelperFile : public zFile {
public:
    // The owner is held by reference and must outlive the helper, which holds here because helpers
    // are locals of the owner's own methods.
    explicit HistoryHelperFile(HistoryFile& owner) : mOwner(owner)
    {
        GetFileSpec().SetReporting(false);
        SetReporting(true);
    }
    int32_t HandleError(int32_t code) override { return mOwner.HandleError(code); }

private:
    HistoryFile& mOwner;
};

HistoryFile::HistoryFile()
{
    Set("qHIS", "qGeN", "his");
    mSideWords[0] = verbatimText("AXIS");
    mSideWords[1] = verbatimText("ALLIES");
    SetReporting(true);
    GetFileSpec().SetReporting(false);
}

HistoryFile::~HistoryFile()
{
    // This closes without flushing the journal. The close comes before the deletion because
    // DeleteTemporaryFile spares the temporary log while it is open.
    if (IsOpen())
        zFile::Close();
    DeleteTemporaryFile();
}

bool HistoryFile::Usable() const { return mState == kLogging && sHistoryError == 0; }

// The code is stored before SetLogging(false) runs, so SuspendLogging sees it and skips the flush;
// otherwise a failing log would be written to again. Later errors leave the first code in place.
int32_t HistoryFile::HandleError(int32_t code)
{
    if (sHistoryError == 0 && code != 0) {
        sHistoryError = code;
        SetLogging(false);
    }
    return zErrHandler::kActionKeep;
}

void HistoryFile::FlushJournal()
{
    if (EventJournal* journal = getEventJournal())
        journal->FlushPending();
}

void HistoryFile::ResetWriter()
{
    mWriter = HistoryWriterState{};
    mPage = HistoryPage{};
    mRetreatPending = mSurrenderPending = mSupportFirePending = 0;
    mPendingRetreat.clear();
    mPendingSurrender.clear();
    mPendingSupportFire.clear();
    mSideWords[0] = verbatimText("AXIS");
    mSideWords[1] = verbatimText("ALLIES");
}

bool HistoryFile::IsSameFile(zFile& a, zFile& b)
{
    const std::string first = posixPathOf(a);
    const std::string second = posixPathOf(b);
    if (first.empty() || second.empty())
        return false;
    // The error_code overload reports a missing file through error instead of throwing, which lets
    // the path comparison below take over. That comparison is purely textual: "/a/b/../c" and
    // "/a/c" count as equal without a look at the disk.
    std::error_code error;
    const bool same = std::filesystem::equivalent(first, second, error);
    if (!error)
        return same;
    // Either is missing: the same file only when both name the same place.
    return std::filesystem::path(first).lexically_normal() == std::filesystem::path(second).lexically_normal();
}

void HistoryFile::DeleteTemporaryFile()
{
    // A plain zFile with reporting off: a failed deletion is not passed to HandleError and so does
    // not switch logging off.
    zFile temp;
    temp.SetReporting(false);
    temp.GetFileSpec().SetReporting(false);
    temp.GetFileSpec().SetStandard(2);
    temp.SetName(verbatimText(kHistoryTempName), true);
    if (!temp.Exists())
        return;
    // Never the log this object writes or reads (a loaded game may name the temporary log itself).
    if (IsSameFile(temp, *this) && (IsOpen() || mTemporary == 0))
        return;
    temp.Delete();
}

bool HistoryFile::CreateSignatureFile(zFile& target)
{
    HistoryHelperFile file(*this);
    file.Assign(target);
    if (file.Open(1) != kErr_None || sHistoryError != 0) {
        file.AbandonWrite();
        return false;
    }
    file.Write(historyFileTag.GetText(), historyFileTag.GetLength(), 1);
    if (sHistoryError != 0) {
        file.AbandonWrite();
        return false;
    }
    file.Close();
    if (sHistoryError == 0)
        NoteWrittenWhole(target);
    return sHistoryError == 0;
}

void HistoryFile::NoteWrittenWhole(const zFile& target)
{
    // Called after the target is closed, so that the identity is that of the finished file. If it
    // cannot be read, nothing is noted and WroteWhole will not recognise the file.
    zFileIdentity identity;
    if (target.GetIdentity(identity) == kErr_None)
        mWrittenWhole.push_back(identity);
}

bool HistoryFile::WroteWhole(const zFileIdentity& identity) const
{
    return std::any_of(mWrittenWhole.begin(), mWrittenWhole.end(),
                       [&identity](const zFileIdentity& written) { return written == identity; });
}

// Source and target may be the same file, as in a cut-back: the target is written apart and takes
// its place only at Close. Returns false if an error was latched before or during the copy.
bool HistoryFile::CopyFileWhole(zFile& source, zFile& target, int32_t length)
{
    if (sHistoryError != 0)
        return false;
    HistoryHelperFile from(*this);
    from.Assign(source);
    HistoryHelperFile to(*this);
    to.Assign(target);
    // The no-replace rule covers only a copy whose target is the log itself. The cut-back of the
    // old log in SaveBesideGameFromFile targets another object and has to replace its file.
    to.SetNeverReplace(mCopyNeverReplaces && &target == this);
    if (from.Open(0) != kErr_None || sHistoryError != 0)
        return false;
    int32_t size = 0;
    from.GetSize(size);
    // The length is capped at the file's size. For a file of 5000 bytes, a length of 3200 copies
    // 3200, 9000 copies 5000 and -1 copies 5000.
    int32_t left = length < 0 ? size : std::min(length, size);
    if (sHistoryError == 0 && to.Open(1) == kErr_None && sHistoryError == 0) {
        std::unique_ptr<char[]> buffer(new char[zFile::kCopyChunk]);
        while (left > 0 && sHistoryError == 0) {
            const int32_t chunk = std::min(left, zFile::kCopyChunk);
            from.Read(buffer.get(), 1, chunk);
            // A short read without an error means the source ended early. It is latched as an
            // end-of-file error so that the partial copy is abandoned below.
            if (sHistoryError != 0 || from.GetLastCount() != chunk) {
                if (sHistoryError == 0)
                    HandleError(kErr_EndOfFile);
                break;
            }
            to.Write(buffer.get(), 1, chunk);
            left -= chunk;
        }
        // A copy that failed never replaces the target.
        if (sHistoryError != 0) {
            to.AbandonWrite();
        } else {
            to.Close();
            if (sHistoryError == 0)
                NoteWrittenWhole(target);
        }
    }
    if (from.IsOpen())
        from.zFile::Close();
    return sHistoryError == 0;
}

bool HistoryFile::OpenAtEnd()
{
    if (sHistoryError != 0)
        return false;
    if (IsOpen())
        zFile::Close();
    // The result of Open is not used; success is judged from the latched code and IsOpen, since
    // HandleError receives the failure.
    Open(2);
    return sHistoryError == 0 && IsOpen();
}

bool HistoryFile::BeginsWithSignature(zFile& file)
{
    // The probe is separate from the log and does not report, so a missing or foreign file gives a
    // plain false and leaves the error code alone.
    zFile probe;
    probe.SetReporting(false);
    probe.GetFileSpec().SetReporting(false);
    probe.Assign(file);
    if (checkRegularFileOnDisk(probe) != kErr_None || probe.Open(0) != kErr_None)
        return false;
    char bytes[kSignatureBytes] = {};
    const bool read = probe.Read(bytes, 1, kSignatureBytes) == kErr_None && probe.GetLastCount() == kSignatureBytes;
    probe.Close();
    return read && std::memcmp(bytes, historyFileTag.GetText(), kSignatureBytes) == 0;
}

// The saved position becomes the signature's length when the file is created, and otherwise -1,
// meaning there is nothing to cut back to. The state follows mLoggingOn, so a log started while
// logging is off stays paused.
void HistoryFile::StartNewLog(bool create)
{
    Discard();
    SetName(verbatimText(kHistoryTempName), true);
    GetFileSpec().SetStandard(2);
    mTemporary = 1;
    if (create) {
        if (sHistoryError == 0 && CreateSignatureFile(*this) && OpenAtEnd())
            mSavedPosition = GetLength();
        else
            mSavedPosition = -1;
    } else {
        mSavedPosition = -1;
    }
    ResetWriter();
    mState = mLoggingOn != 0 && sHistoryError == 0 ? kLogging : kPaused;
}

void HistoryFile::Discard()
{
    // CloseAndRestart(true) leads through StartNewLog back into this method. The recursion ends
    // there because the file is closed by then.
    if (IsOpen())
        CloseAndRestart(true);
    DeleteTemporaryFile();
}

int32_t HistoryFile::CloseAndRestart(bool restart)
{
    if (IsOpen()) {
        if (mState == kLogging)
            FlushJournal();
        if (IsOpen())
            zFile::Close();
    }
    if (restart) {
        mState = kPaused;
        StartNewLog(false);
    }
    return 0;
}

int32_t HistoryFile::CloseLog()
{
    if (mapFileFlags == kMapFlagsCutHistoryLog) {
        if (IsOpen())
            zFile::Close();
        // With -1 no saved part exists, so nothing is copied. After an error the file is left as
        // it stands.
        if (mSavedPosition != -1 && sHistoryError == 0)
            CopyFileWhole(*this, *this, mSavedPosition);
        // The events still held are the game that is being left: they reach only the e-mail writer.
        const int32_t state = mState;
        mState = kPaused;
        FlushJournal();
        mState = state;
        StartNewLog(false);
    }
    if (IsOpen())
        zFile::Close();
    return 0;
}

bool HistoryFile::Locate(const zFile* savedGame)
{
    // Only a regular file counts: a folder, device or pipe of the log's name is passed over unopened.
    const auto found = [this] { return checkRegularFileOnDisk(*this) == kErr_None && Exists(); };
    if (found())
        return true;
    if (savedGame != nullptr) {
        SetFileSpec(savedGame->GetFileSpec());
        if (found())
            return true;
    }
    GetFileSpec().SetStandard(2);
    return found();
}

void HistoryFile::AfterReopen()
{
    mWriter = HistoryWriterState{};
    mPage = HistoryPage{};
    // A result of 0 means a last turn was found, and the writer carries on from it. A page unit of
    // -1 is a turn header without unit blocks, so the count starts at 0. Otherwise the defaults
    // stay: turn 1, no blocks.
    if (ReadLastTurn() == 0) {
        HistoryPageText page;
        ReadPage(page);
        mWriter.turn = mPage.turn;
        mWriter.blockCount = page.unit < 0 ? 0 : page.blockCount;
    }
    mWriter.lastSlot = -1;
    mWriter.lastSide = -1;
}

int32_t HistoryFile::OpenForLoadedGame(const zPath& path, const zFile* savedGame)
{
    if (IsOpen())
        zFile::Close();
    // Reporting is off only while the stored path is applied, so a path that cannot be used leads
    // to the question below instead of a latched error. The former setting is then restored.
    const bool reporting = SetReporting(false);
    const bool aimed = SetFromPath(path) == kErr_None;
    SetReporting(reporting);
    bool found = aimed && Locate(savedGame) && BeginsWithSignature(*this);
    if (!found) {
        const int32_t answer =
            windowsSeam().RunAlert("OK", "Cancel", "", kLogMissingText, 1, 2, true, true);
        if (answer == 0) {
            zFileTypeList types;
            zFileType type;
            type.Set("qHIS", "qGeN", "his");
            types.Add(type);
            found = GetFileSpec().ChooseFileToOpen(types) && BeginsWithSignature(*this);
        }
        if (!found) {
            windowsSeam().RunAlert("OK", "", "", kNoLogText, 0, 1, true, true);
            mState = kPaused;
            // Must precede StartNewLog, which reads mLoggingOn: the new log is created with its
            // signature but stays paused.
            SetLogging(false);
            StartNewLog(true);
            return 0;
        }
    }
    if (OpenAtEnd()) {
        SetLogging(true);
        mTemporary = 0;
        AfterReopen();
        if (sHistoryError == 0)
            mSavedPosition = GetLength();
    }
    return 0;
}

namespace {

void aimBesideGame(zFile& file, const zFile& game)
{
    file.SetFileSpec(game.GetFileSpec());
    file.SetExtension("HIS");
    file.SetName(game.GetName(), false);
}

}   // namespace

void HistoryFile::AimBesideGame(const zFile& game) { aimBesideGame(*this, game); }

bool HistoryFile::PathBesideGame(const zFile& game, zPath& path)
{
    // Works on a copy, so the log keeps its present name and folder.
    zFile beside;
    beside.SetReporting(false);
    beside.GetFileSpec().SetReporting(false);
    beside.Assign(*this);
    aimBesideGame(beside, game);
    beside.GetNativeFile().RebuildPath();
    beside.GetPathComponents(path);
    return path.GetCount() > 0;
}

void HistoryFile::SaveWithGame(const zFile& game)
{
    // A paused log does not follow the game; it stays where it is and its saved position does not
    // change.
    if (mState == kPaused)
        return;
    // A game that must replace nothing (the emergency save) has its log copied beside it the same way.
    mCopyNeverReplaces = game.NeverReplaces();
    if (mTemporary != 0)
        SaveBesideGame(game);
    else
        SaveBesideGameFromFile(game);
    mCopyNeverReplaces = false;
}

int32_t HistoryFile::SaveBesideGame(const zFile& game)
{
    if (mTemporary == 0 || mState == kPaused)
        return 0;
    mTemporary = 0;
    if (IsOpen())
        CloseAndRestart(false);
    if (sHistoryError == 0) {
        HistoryHelperFile old(*this);
        // The old location is taken before AimBesideGame changes this object's own, or the source
        // of the copy would be lost.
        old.Assign(*this);
        AimBesideGame(game);
        if (sHistoryError == 0) {
            bool copied = true;
            if (IsSameFile(old, *this))
                OpenAtEnd();
            else if ((copied = CopyFileWhole(old, *this, -1)))
                OpenAtEnd();
            // A failed copy keeps the temporary log as it was.
            if (copied && sHistoryError == 0)
                DeleteTemporaryFile();
        }
    } else {
        // The log failed before it could move (its last events did not reach it): it is still the temporary log,
        // which the end of the run deletes.
        mTemporary = 1;
    }
    if (sHistoryError == 0)
        mSavedPosition = GetLength();
    return 0;
}

// The whole log is copied before the old one is cut. If a game was saved at 3200 bytes and its log
// has grown to 5000, the new name gets all 5000, the old log shrinks to 3200, and the saved
// position becomes 5000.
int32_t HistoryFile::SaveBesideGameFromFile(const zFile& game)
{
    if (mTemporary != 0)
        return 0;
    if (IsOpen())
        CloseAndRestart(false);
    if (sHistoryError == 0) {
        HistoryHelperFile old(*this);
        old.Assign(*this);
        AimBesideGame(game);
        if (sHistoryError == 0) {
            if (IsSameFile(old, *this)) {
                OpenAtEnd();
            } else if (CopyFileWhole(old, *this, -1)) {
                OpenAtEnd();
                // The old game keeps a log that ends where that game was last saved.
                if (mSavedPosition >= 0 && sHistoryError == 0)
                    CopyFileWhole(old, old, mSavedPosition);
            }
        }
        DeleteTemporaryFile();
    }
    if (sHistoryError == 0)
        mSavedPosition = GetLength();
    return 0;
}

void HistoryFile::MarkSavePosition()
{
    if (mState != kLogging)
        return;
    // Flushed before measuring, so that events held at the time of the save count as saved and
    // survive a later cut-back. If the flush fails, the earlier position stays.
    FlushJournal();
    if (sHistoryError == 0)
        mSavedPosition = GetLength();
}

void HistoryFile::SetLogging(bool on)
{
    mLoggingOn = on ? 1 : 0;
    if (on) {
        if (sHistoryError == 0)
            ResumeLogging();
        else
            mLoggingOn = 0;
    } else {
        SuspendLogging();
    }
}

void HistoryFile::ResumeLogging()
{
    if (mState != kPaused || sHistoryError != 0)
        return;
    // The state changes before the flush, because events flushed while paused do not reach the
    // log. SuspendLogging flushes first and pauses afterwards for the same reason.
    mState = kLogging;
    if (IsOpen())
        FlushJournal();
}

void HistoryFile::SuspendLogging()
{
    if (mState != kLogging)
        return;
    if (sHistoryError == 0 && IsOpen())
        FlushJournal();
    mState = kPaused;
}

int32_t HistoryFile::GetPosition()
{
    uint32_t position = 0;
    if (!IsOpen() || zFile::GetPosition(position) != kErr_None)
        return 0;
    return static_cast<int32_t>(position);
}

// Gives 0 both for an empty log and when the file is closed or its size cannot be read, so 0 alone
// does not prove the log is empty.
int32_t HistoryFile::GetLength()
{
    int32_t size = 0;
    if (!IsOpen() || zFile::GetSize(size) != kErr_None)
        return 0;
    return size;
}

void HistoryFile::SeekToEndIfAway()
{
    // The readers move the same position that appends use. If both queries fail they both give 0,
    // and no seek is tried.
    if (IsOpen() && GetPosition() != GetLength())
        Seek(0, 0);
}

bool isHistoryAvailable()
{
    RecordsSeam& records = recordsSeam();
    const bool idle = !records.EMailIsRecording() && !records.EMailIsReplaying() && !records.EMailIsFinished();
    // A latched error keeps the command enabled although logging is off, so that showHistoryWindow
    // can tell the player why.
    return idle && gHistoryFile != nullptr && (gHistoryFile->IsLoggingOn() || historyErrorFlag() != 0);
}

void showHistoryWindow()
{
    if (gHistoryFile == nullptr)
        return;
    // With logging off and no error, neither branch applies and nothing is shown.
    if (gHistoryFile->IsLoggingOn() && historyErrorFlag() == 0) {
        if (sWindowOpener != nullptr)
            sWindowOpener();
    } else if (historyErrorFlag() != 0) {
        windowsSeam().RunAlert("OK", "", "", kLogFailedText, 1, 1, true, true);
    }
}
