/*
 * Keeps a general's dossier in memory and on disk: creates it, loads it, adds results to its log
 * and matches it with the reference a game file carries. Loading checks the file's kind and size
 * before opening it, gathers what it reads in locals and changes the members only once the reading
 * succeeded. New files and appended lines are built as one complete image in memory and handed to
 * WriteWholeDossier. The counters in mValues link the steps: ReadValues fills them, AddResult
 * changes them and AppendLogLines writes them back, so they must be loaded before a line is
 * appended.
 */
#include "game/records/DossierFile.h"
#include "game/records/DocumentRefusal.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <new>
#include <system_error>
#include <utility>

#include "framework/base/ByteOrder.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/Random.h"
#include "framework/base/zDateTime.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zFileType.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/PlayStateSections.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/DossierSlots.h"
#include "game/records/SavedGameFile.h"

DossierHooks dossierHooks;

const char* const kDossierUpdateFailedText = "Sorry, %s's dossier could not be updated.";

namespace {

constexpr const char* kDossierExtension = "dsr";

constexpr const char* kChooseSideText = "Please choose player side.";
constexpr const char* kNamePrompt = "Please Enter New General's Name:";
constexpr const char* kPasswordPrompt = "Please Enter Password:";
constexpr const char* kSavePrompt = "Please save your Dossier file:";
constexpr const char* kWriteFailedText =
    "The dossier could not be written to the file '%s'.\r\rPlease choose another file.";
constexpr const char* kCannotFindText = "Sorry, I can't find %s's dossier. Please try to locate it.";
constexpr const char* kLoadedText = "%s's dossier sucessfully loaded.";
constexpr const char* kWrongDossierText = "Sorry, this is not the the correct dossier.";
constexpr const char* kLogSeparator = "----------------";
constexpr const char* kIndent = "  ";

zFileType dossierFileType(bool allied)
{
    zFileType type;
    type.Set(allied ? "qLDS" : "qXDS", "qGeN", kDossierExtension);
    return type;
}

// Spells each value out byte by byte, lowest byte first, after SwapInt32. takeValues undoes the
// same steps in reverse order, so the two must change together or existing dossiers read back
// wrong.
void putValues(const int32_t values[DossierFile::kValueCount], uint8_t out[DossierFile::kValuesBytes])
{
    for (int32_t i = 0; i < DossierFile::kValueCount; ++i) {
        int32_t value = values[i];
        SwapInt32(&value);
        const auto word = static_cast<uint32_t>(value);
        for (int32_t b = 0; b < 4; ++b)
            out[4 * i + b] = static_cast<uint8_t>(word >> (8 * b));
    }
}

void takeValues(const uint8_t in[DossierFile::kValuesBytes], int32_t values[DossierFile::kValueCount])
{
    for (int32_t i = 0; i < DossierFile::kValueCount; ++i) {
        uint32_t word = 0;
        for (int32_t b = 0; b < 4; ++b)
            word |= static_cast<uint32_t>(in[4 * i + b]) << (8 * b);
        auto value = static_cast<int32_t>(word);
        SwapInt32(&value);
        values[i] = value;
    }
}

// The lines a dossier file of this size holds: -1 when the size is no dossier's.
int32_t linesForSize(int64_t size)
{
    // With 340 bytes for a file of no lines and 100 per line, 340 gives 0 and 540 gives 2, while
    // 390 falls between two line counts and gives -1. The upper bound keeps the result within
    // 32767 and limits how much ReadWholeDossier allocates.
    if (size < DossierFile::kNewFileBytes || size > DossierFile::kMaxFileBytes)
        return -1;
    if ((size - DossierFile::kNewFileBytes) % DossierFile::kLineBytes != 0)
        return -1;
    return static_cast<int32_t>((size - DossierFile::kNewFileBytes) / DossierFile::kLineBytes);
}

// The stored count (its low 16 bits, signed) kept within the lines present.
int32_t clampLineCount(int32_t stored, int32_t present)
{
    // A stored 0x10003 counts as 3. A stored 0xFFFF becomes -1 and is raised to 0, and a stored 9
    // in a file of 4 lines is lowered to 4.
    const auto low = static_cast<int16_t>(static_cast<uint32_t>(stored) & 0xFFFF);
    return std::clamp<int32_t>(low, 0, present);
}

// Checks the file on disk before it is opened: a regular file (never a folder, device or pipe) of a dossier's size.
int32_t checkDossierOnDisk(zFile& file, int32_t& lines)
{
    if (int32_t error = checkRegularFileOnDisk(file))
        return error;
    // The size is asked of the file system by path, so the framework's native path has to be
    // converted first. A path that cannot be converted is reported as a missing file.
    std::string posix;
    if (!ToPosixPath(file.GetNativeFile().GetFullPath(), posix))
        return kErr_FileNotFound;
    std::error_code error;
    const auto size = std::filesystem::file_size(posix, error);
    if (error)
        return kErr_BadName;
    lines = linesForSize(static_cast<int64_t>(size));
    return lines < 0 ? kErr_BadName : kErr_None;
}

// Reads exactly count bytes at the position.
int32_t readExactly(zFile& file, void* buffer, int32_t count)
{
    if (int32_t error = file.Read(buffer, 1, count))
        return error;
    // Read can succeed and still deliver fewer bytes. Callers use the buffer without looking at a
    // count, so a short read has to become an error here.
    return file.GetLastCount() == count ? kErr_None : kErr_EndOfFile;
}

int32_t writeExactly(zFile& file, const void* buffer, int32_t count)
{
    if (int32_t error = file.Write(buffer, 1, count))
        return error;
    // A short write also counts as a failure, which lets WriteWholeDossier abandon the file
    // instead of closing it half filled.
    return file.GetLastCount() == count ? kErr_None : kErr_BadName;
}

int32_t saturatingAdd(int32_t value, int64_t amount)
{
    // A negative counter, possible because ReadValues checks only the side and the line count,
    // starts again from 0: -5 plus 1 gives 1. The sum is made in 64 bits, so 2147483647 plus 1
    // stays at 2147483647 instead of overflowing.
    const int64_t sum = std::max<int64_t>(value, 0) + amount;
    return static_cast<int32_t>(std::min<int64_t>(sum, std::numeric_limits<int32_t>::max()));
}

// A copy of the text cut to what a text field holds (for texts that come from the player).
void cutToField(zString& text)
{
    // The caller's string itself is shortened. The text in memory then has the length that
    // ScrambleText stores, so a later comparison with the text read back from a file or reference
    // can match.
    if (text.GetLength() > DossierFile::kMaxTextLength)
        *text.CharAt(DossierFile::kMaxTextLength) = 0;
}

}   // namespace

// ---------------------------------------------------------------------------------------------------
DossierFile::DossierFile()
{
    SetReporting(false);
    // The values start as zeros, and side 0 is Allied, so the Allied type agrees with a fresh
    // object until a side is chosen or read.
    AssignFileType(dossierFileType(true));
}

DossierFile::~DossierFile() = default;

// Has to follow a change of mValues[kSide]; the file type is not derived from the side by itself.
void DossierFile::SetTypeFromSide() { SetFileType(dossierFileType(IsAllied())); }

int16_t DossierFile::GetLogLineCount() const
{
    // Goes through unsigned to take the low 16 bits and then reads them as signed. A raw 40000
    // would come out as -25536, which is why ReadValues clamps the count before storing it.
    return static_cast<int16_t>(static_cast<uint32_t>(mValues[kLogLineCount]) & 0xFFFF);
}

// ---- scrambling ----
void DossierFile::ScrambleText(const zString& text, uint8_t field[kTextFieldBytes])
{
    // Works in a buffer larger than the field. The text takes at most 99 bytes, so its terminator
    // lies at index 99 at the latest and is always among the 100 bytes copied out.
    uint8_t buffer[kScrambleBufferBytes] = {};
    const int32_t length = std::min<int32_t>(text.GetLength(), kMaxTextLength);
    std::memcpy(buffer, text.GetText(), static_cast<size_t>(length));
    buffer[length] = 0;
    for (int32_t i = length + 1; i < kScrambleBufferBytes; ++i)
        buffer[i] = static_cast<uint8_t>(RandomInt(250));
    // Zeros stay zeros, so the terminator can still be found in the scrambled field. A letter 'A'
    // (65) is stored as 190, and 255 - 190 gives 65 again.
    for (uint8_t& byte : buffer)
        if (byte != 0)
            byte = static_cast<uint8_t>(255 - byte);
    std::memcpy(field, buffer, kTextFieldBytes);
}

void DossierFile::UnscrambleText(const uint8_t field[kTextFieldBytes], zString& text)
{
    // The zero fill ends the text when the field holds no zero: at most indexes 0 to 98 are
    // written, so plain[99] remains the terminator.
    char plain[kTextFieldBytes] = {};
    for (int32_t i = 0; i < kMaxTextLength; ++i) {
        const uint8_t byte = field[i];
        if (byte == 0)
            break;
        plain[i] = static_cast<char>(255 - byte);
    }
    text.AssignText(plain);
}

int32_t DossierFile::WriteText(const zString& text)
{
    uint8_t field[kTextFieldBytes];
    ScrambleText(text, field);
    return writeExactly(*this, field, kTextFieldBytes);
}

int32_t DossierFile::ReadText(zString& text)
{
    // The whole field is read even when the text in it is short, which leaves the file position at
    // the start of the next field. ReadHeader and ReadLogLine rely on that.
    uint8_t field[kTextFieldBytes];
    if (int32_t error = readExactly(*this, field, kTextFieldBytes))
        return error;
    UnscrambleText(field, text);
    return kErr_None;
}

// ---- whole-file reading and writing ----
int32_t DossierFile::OpenForReading()
{
    if (IsOpen())
        return kErr_AlreadyOpen;
    int32_t lines = 0;
    // The line count is not needed here; the call matters for its refusal of anything but a
    // regular file of a valid size. ReadWholeDossier and ReadValues measure the size again once
    // the file is open.
    if (int32_t error = checkDossierOnDisk(*this, lines))
        return error;
    return Open(0);
}

int32_t DossierFile::ReadWholeDossier(std::string& bytes)
{
    if (int32_t error = OpenForReading())
        return error;
    int32_t size = 0;
    int32_t error = GetSize(size);
    if (error == kErr_None && linesForSize(size) < 0)
        error = kErr_BadName;   // changed since it was looked at
    if (error == kErr_None) {
        bytes.assign(static_cast<size_t>(size), '\0');
        error = readExactly(*this, bytes.data(), size);
    }
    // The file is closed after a failed read too, and the read error takes precedence over a close
    // error because it came first.
    const int32_t closeError = Close();
    return error != kErr_None ? error : closeError;
}

int32_t DossierFile::WriteWholeDossier(const std::string& bytes)
{
    if (IsOpen())
        return kErr_AlreadyOpen;
    if (int32_t error = Open(1))
        return error;
    const int32_t error = writeExactly(*this, bytes.data(), static_cast<int32_t>(bytes.size()));
    if (error != kErr_None) {
        // Takes the place of Close after a failed write, so that incomplete contents do not end up
        // in the dossier's place. After a full write the result of Close counts as well: the
        // dossier is not saved until it succeeds.
        AbandonWrite();
        return error;
    }
    return Close();
}

int32_t DossierFile::WriteHeader()
{
    // The count in memory is reset before the write, so it stays 0 even if the write fails. The
    // other values go out as they stand.
    mValues[kLogLineCount] = 0;
    std::string bytes(static_cast<size_t>(kNewFileBytes), '\0');
    auto* out = reinterpret_cast<uint8_t*>(bytes.data());
    ScrambleText(mGeneralName, out);
    ScrambleText(mPassword, out + kTextFieldBytes);
    ScrambleText(mCreated, out + 2 * kTextFieldBytes);
    putValues(mValues, out + kHeaderBytes);
    return WriteWholeDossier(bytes);
}

int32_t DossierFile::ReadHeader()
{
    if (int32_t error = OpenForReading())
        return error;
    // The three fields follow each other from the start of the file, so their order here is the
    // file's order. They are held in locals until the file is closed, so a failure halfway leaves
    // the members untouched.
    zString texts[3];
    int32_t error = kErr_None;
    for (zString& text : texts)
        if (error == kErr_None)
            error = ReadText(text);
    const int32_t closeError = Close();
    if (error == kErr_None)
        error = closeError;
    if (error == kErr_None) {
        mGeneralName = texts[0];
        mPassword = texts[1];
        mCreated = texts[2];
    }
    return error;
}

int32_t DossierFile::ReadValues()
{
    // A file the caller has opened stays open, but its position is moved to the end of the values.
    // A file opened here is closed again on success and on failure.
    const bool wasOpen = IsOpen();
    if (!wasOpen) {
        if (int32_t error = OpenForReading())
            return error;
    }
    int32_t size = 0;
    int32_t error = GetSize(size);
    const int32_t lines = error == kErr_None ? linesForSize(size) : -1;
    if (error == kErr_None && lines < 0)
        error = kErr_BadName;
    uint8_t raw[kValuesBytes];
    // The values have no fixed offset, since the log lies before them. In a file of 540 bytes they
    // start at 500, after the header and two lines.
    if (error == kErr_None)
        error = Seek(size - kValuesBytes, 1);
    if (error == kErr_None)
        error = readExactly(*this, raw, kValuesBytes);
    if (!wasOpen) {
        const int32_t closeError = Close();
        if (error == kErr_None)
            error = closeError;
    }
    if (error != kErr_None)
        return error;
    // Side and line count are checked in a local array, so a refused file leaves mValues as it
    // was.
    int32_t values[kValueCount];
    takeValues(raw, values);
    if (values[kSide] != 0 && values[kSide] != 1)
        return kErr_BadName;
    values[kLogLineCount] = clampLineCount(values[kLogLineCount], lines);
    std::copy(values, values + kValueCount, mValues);
    return kErr_None;
}

int32_t DossierFile::AppendLogLine(const zString& line)
{
    return AppendLogLines(&line, 1);
}

// Takes the old image, cuts off the values, adds the lines and puts the values back at the end.
// The values come from mValues and not from the old image: that is how changed counters reach the
// disk, and why an object whose values were not loaded must not append.
int32_t DossierFile::AppendLogLines(const zString* lines, int32_t count)
{
    std::string bytes;
    if (int32_t error = ReadWholeDossier(bytes))
        return error;
    // The number of lines comes from the file's size, not from the stored count, so a stored count
    // that was too low is corrected by the next append.
    const int32_t present = linesForSize(static_cast<int64_t>(bytes.size()));
    // With 32765 lines present and 4 to add, 2 are written and kErr_BadName is returned although
    // the file has changed. With no room, or a count of 0 or less, nothing is written and the
    // counters are not saved either.
    const int32_t fitting = std::max(0, std::min(count, kMaxLogLines - present));
    if (fitting == 0)
        return kErr_BadName;
    // For a file of 540 bytes and 4 new lines the image shrinks to 500, grows to 900 and ends at
    // 940, with a stored count of 6.
    bytes.resize(bytes.size() - kValuesBytes);
    uint8_t field[kLineBytes];
    for (int32_t i = 0; i < fitting; ++i) {
        ScrambleText(lines[i], field);
        bytes.append(reinterpret_cast<const char*>(field), sizeof field);
    }
    int32_t values[kValueCount];
    std::copy(mValues, mValues + kValueCount, values);
    values[kLogLineCount] = present + fitting;
    uint8_t tail[kValuesBytes];
    putValues(values, tail);
    bytes.append(reinterpret_cast<const char*>(tail), sizeof tail);
    if (int32_t error = WriteWholeDossier(bytes))
        return error;
    // Set only after the write succeeded, so that memory does not count lines the file lacks.
    mValues[kLogLineCount] = present + fitting;
    return fitting == count ? kErr_None : kErr_BadName;
}

int32_t DossierFile::ReadLogLine(zString& line, int32_t n)
{
    if (!IsOpen())
        return kErr_NotOpen;
    int32_t size = 0;
    if (int32_t error = GetSize(size))
        return error;
    const int32_t lines = linesForSize(size);
    if (lines < 0 || n < 0 || n >= lines)
        return kErr_BadName;
    const int32_t position = kHeaderBytes + n * kLineBytes;
    uint32_t current = 0;
    if (GetPosition(current) != kErr_None || current != static_cast<uint32_t>(position))
        if (int32_t error = Seek(position, 1))
            return error;
    return ReadText(line);
}

int32_t DossierFile::ReadableLineCount()
{
    // The size is fresh from the open file or the disk, but the count is the one in memory, so the
    // values must have been read before the answer means anything.
    int32_t size = 0;
    int32_t lines = -1;
    if (IsOpen()) {
        if (GetSize(size) == kErr_None)
            lines = linesForSize(size);
    } else if (checkDossierOnDisk(*this, lines) != kErr_None) {
        lines = -1;
    }
    return lines < 0 ? 0 : std::clamp<int32_t>(GetLogLineCount(), 0, lines);
}

// ---- creating, choosing, showing ----
void DossierFile::CreateNew()
{
    // Cleared first, so each early return below reports that no dossier was made. The side and the
    // texts entered up to then do remain in the object.
    mFound = 0;
    WindowsSeam& windows = windowsSeam();
    // The button's number serves directly as the kSide value: 0 for Allied, 1 for Axis. Changing
    // the order of the buttons would change the side that is stored.
    const int32_t side = windows.RunAlert("Allied", "Axis", "Cancel", kChooseSideText, 1, 3, true, true);
    if (side != 0 && side != 1)
        return;
    mValues[kSide] = side;
    SetFileType(dossierFileType(side == 0));

    char text[zString::kBufferSize + 1] = {};
    const char* player = dossierHooks.playerName != nullptr ? dossierHooks.playerName() : nullptr;
    // strncpy adds no terminator when the name has 19 characters or more; the zero-filled buffer
    // supplies it.
    if (player != nullptr)
        std::strncpy(text, player, kInputLength);
    for (;;) {
        if (windows.RunTextInput(kNamePrompt, text, sizeof text, kInputLength, WindowsSeam::kAnyText) != 0)
            return;
        // An empty name brings the prompt up again, so only cancelling leaves the loop without a
        // name.
        if (text[0] != 0)
            break;
    }
    mGeneralName.AssignText(text);
    cutToField(mGeneralName);

    char password[zString::kBufferSize + 1] = {};
    if (windows.RunTextInput(kPasswordPrompt, password, sizeof password, kInputLength, WindowsSeam::kPasswordText) != 0) {
        // The typed password is wiped from the local buffer on this exit as well as after it was
        // copied to mPassword.
        std::memset(password, 0, sizeof password);
        return;
    }
    mPassword.AssignText(password);
    cutToField(mPassword);
    std::memset(password, 0, sizeof password);

    // The creation text is part of the dossier's identity: FindAndVerify compares it along with
    // the name and password, so two dossiers that share both can still be told apart.
    zDateTime now;
    now.SetToNow();
    now.Format(mCreated);
    cutToField(mCreated);

    zString proposed;
    proposed.AssignText(mGeneralName.GetText());
    // The proposed file name keeps 8 characters before the extension is added: "Commander" gives
    // "Commande". The general's name itself is not shortened.
    if (proposed.GetLength() > 8)
        *proposed.CharAt(8) = 0;
    zFileExtension(kDossierExtension).AppendTo(proposed);
    // A file that cannot be written is reported and another one asked for, until one is written or the player
    // cancels.
    for (;;) {
        if (!GetFileSpec().ChooseFileToSave(zString(kSavePrompt), proposed))
            return;
        if (WriteHeader() == kErr_None) {
            mFound = 1;
            return;
        }
        char notice[zString::kBufferSize + 96];
        // The file's name (GetName is the general's).
        std::snprintf(notice, sizeof notice, kWriteFailedText, zFile::GetName().GetText());
        windows.RunAlert("OK", "", "", notice, 0, 1, true, true);
        // The next round proposes the name that just failed, so the player can alter it instead of
        // starting over.
        proposed = zFile::GetName();
    }
}

void DossierFile::ChooseFile(bool withDialog)
{
    // Hides the floating windows when constructed and restores them when destroyed, which covers
    // each way out of the function. They are restored only if the hook reported hiding them, so
    // windows that were not showing are not brought up.
    struct FloatingHidden {
        bool hidden = dossierHooks.hideFloatingWindows != nullptr && dossierHooks.hideFloatingWindows();
        ~FloatingHidden()
        {
            if (hidden && dossierHooks.restoreFloatingWindows != nullptr)
                dossierHooks.restoreFloatingWindows();
        }
    } floating;

    if (withDialog) {
        zFileTypeList types;
        types.Add(dossierFileType(true));
        if (!GetFileSpec().ChooseFileToOpen(types))
            return;
    }
    // Both parts are read before either is taken.
    const zString name = mGeneralName;
    const zString password = mPassword;
    const zString created = mCreated;
    int32_t values[kValueCount];
    std::copy(mValues, mValues + kValueCount, values);
    if (ReadHeader() == kErr_None && ReadValues() == kErr_None) {
        mFound = 1;
        SetTypeFromSide();
        SetName(zString(zFile::GetName()), true);
        return;
    }
    // ReadHeader may already have replaced the three texts when ReadValues fails. Putting
    // everything back keeps the object from mixing one file's texts with another's counters.
    mGeneralName = name;
    mPassword = password;
    mCreated = created;
    std::copy(values, values + kValueCount, mValues);
    // A file the player chose is refused aloud; the quiet look-ups of a game's dossiers say nothing.
    if (withDialog)
        refuseUnusableDocument(*this, kDossierKind);
}

void DossierFile::ShowWindow(bool ownsDossier)
{
    if (dossierHooks.showWindow != nullptr) {
        dossierHooks.showWindow(this, ownsDossier);
        return;
    }
    // The object is gone after this, so a caller that passes ownership must have allocated it with
    // new and must not use it again. reviewChosenDossier hands over its dossier in just this way.
    if (ownsDossier)
        delete this;
}

void reviewChosenDossier()
{
    if (DossierFile* dossier = loadNewDossier([](DossierFile& chosen) { chosen.ChooseFile(true); }))
        dossier->ShowWindow(true);
}

void DossierFile::AddResult(bool won, const DossierFile* opponent)
{
    const bool campaign = isCampaignGame();
    // An unset hook counts as no e-mail game. The campaign test comes first below, both for the
    // label and for the counter, so a campaign game is never booked as remote play.
    const bool eMail = savedGameHooks.isEMailIdle != nullptr && !savedGameHooks.isEMailIdle();
    const char* word = won ? "VICTORY" : "LOSS";
    const char* kind = campaign ? "(Campaign Play)" : eMail ? "(Remote Play)" : "(Scenario Play)";
    int32_t counter = 0;
    if (campaign) {
        if (!won) {
            counter = kCampaignLosses;
        } else if (resultLevel == kResultMarginalWin || resultLevel == kResultLoss) {
            // A level-2 win is the Allied side's credit for the Axis side's campaign loss: a marginal victory.
            word = "MARGINAL VICTORY";
            counter = kCampaignMarginalWins;
        } else {
            word = "MAJOR VICTORY";
            counter = kCampaignMajorWins;
        }
    } else if (eMail) {
        counter = won ? kRemoteWins : kRemoteLosses;
    } else {
        counter = won ? kScenarioWins : kScenarioLosses;
    }
    // The counters must change before AppendLogLines is called, since it writes mValues. If that
    // call fails they stay changed in memory and go out with the next append that succeeds.
    mValues[counter] = saturatingAdd(mValues[counter], 1);
    // The unsigned 32-bit difference stays right when the millisecond count wraps: a start of
    // 4294967000 and a present 704 give 1000.
    const uint32_t elapsed = GetMilliseconds() - gDossierStartTime;
    mValues[kDutyTimeMs] = saturatingAdd(mValues[kDutyTimeMs], elapsed);

    // This table is indexed the other way round from kSide: Allied is 1 here and Axis 0.
    const int32_t prestige = sidePrestige[IsAllied() ? 1 : 0];
    // The current turn is counted as played: 20 turns in total with 5 remaining give 16.
    const auto turns = static_cast<int16_t>(static_cast<int32_t>(totalTurns) - turnsRemaining + 1);
    // Five is the largest record: result, opponent, prestige, turn count and separator. Another
    // line needs a larger array.
    zString lines[5];
    int32_t count = 0;
    lines[count++].Format("%s at %s %s", word, currentScenarioName(), kind);
    if (opponent != nullptr)
        lines[count++].Format("%sOpponent: %s", kIndent, opponent->GetName().GetText());
    lines[count++].Format("%sEnding Gix  Gix: %d", kIndent, prestige);
    lines[count++].Format("%sTurn Count: %d", kIndent, static_cast<int32_t>(turns));
    lines[count++].AssignText(kLogSeparator);
    // The record and the counters go into the file in one write, so that a failure leaves the file as it was. A log
    // too full for the whole record takes the lines that fit: a record with a gap would mislead more than a short one.
    if (AppendLogLines(lines, count) != kErr_None) {
        zString notice;
        notice.Format(kDossierUpdateFailedText, mGeneralName.GetText());
        showDossierMessage(notice);
    }
}

// ---- game references ----
void DossierFile::WriteReference(zFile& game)
{
    DossierReference reference;
    const zString* texts[3] = {&mGeneralName, &mPassword, &mCreated};
    for (int i = 0; i < 3; ++i)
        ScrambleText(*texts[i], reference.texts[i]);
    // The reference carries 1 for any non-zero side, so the reader sees one of two values.
    reference.side = mValues[kSide] != 0 ? 1 : 0;
    GameFieldWriter out(game);
    // A remote dossier was taken from a reference without opening a file, so the path that came
    // with it is written back unchanged. Otherwise the path is made from this object's own
    // location.
    if (mRemote != 0 && mRemotePath != nullptr) {
        writeDossierReference(out, reference, *mRemotePath);
    } else {
        const std::unique_ptr<zPath> path(NewPathComponents());
        writeDossierReference(out, reference, *path);
    }
}

void DossierFile::FindAndVerify(zFile& game, bool acceptRemote, int32_t sideToMove)
{
    // The reference is read whole and checked before anything is looked for.
    static_assert(sizeof DossierReference{}.texts[0] == kTextFieldBytes, "a reference's texts are the file's");
    DossierReference reference;
    std::unique_ptr<zPath> path(new (std::nothrow) zPath());
    if (!path)
        ThrowException(exNilPtr);
    GameFieldReader in(game);
    readDossierReference(in, reference, *path);
    zString texts[3];
    for (int i = 0; i < 3; ++i)
        UnscrambleText(reference.texts[i], texts[i]);
    const uint16_t side = reference.side;

    // Only the texts, the side and the path are taken over; the counters are left alone because
    // the reference carries none. The path is kept so that WriteReference can pass it on later.
    if (acceptRemote && side == sideToMove) {
        mGeneralName = texts[0];
        mPassword = texts[1];
        mCreated = texts[2];
        mValues[kSide] = side;
        mFound = 1;
        mRemote = 1;
        mRemotePath = std::move(path);
        SetTypeFromSide();
        assignDossierToSlot(this);
        return;
    }

    // The last path component is the file's name. It is copied here because the later attempts
    // need it after path has been released.
    const zString fileName = path->GetCount() > 0 ? *path->GetComponent(path->GetCount() - 1) : zString();
    if (AssignPath(*path) == kErr_None)
        ChooseFile(false);
    path.reset();
    // The second attempt looks for the same file name beside the game file, which finds a dossier
    // that was moved together with its game. These attempts test mFound, which ChooseFile sets but
    // does not clear, so they count on an object that starts out not found.
    if (!IsFound() && !fileName.IsEmpty()) {
        SetFileSpec(game.GetFileSpec());
        SetName(fileName, true);
        ChooseFile(false);
    }
    if (!IsFound() && !fileName.IsEmpty()) {
        SetFileSpec(zFileSpec(2));
        SetName(fileName, true);
        ChooseFile(false);
    }
    // Remembers that the player had to help, so the success message appears only then; a dossier
    // found quietly is installed without a word.
    bool located = false;
    if (!IsFound()) {
        zString text;
        text.Format(kCannotFindText, texts[0].GetText());
        showDossierMessage(text);
        located = true;
        ChooseFile(true);
    }
    if (IsFound()) {
        // Being readable is not enough, as a different dossier may bear the same file name. All
        // three texts must equal those of the reference; on a mismatch mFound is cleared, which
        // keeps the dossier out of the slot below.
        if (mGeneralName == texts[0] && mPassword == texts[1] && mCreated == texts[2]) {
            if (located) {
                zString text;
                text.Format(kLoadedText, texts[0].GetText());
                showDossierMessage(text);
            }
        } else {
            showDossierMessage(zString(kWrongDossierText));
            mFound = 0;
        }
    }
    if (IsFound())
        assignDossierToSlot(this);
}

void showDossierMessage(const zString& text)
{
    windowsSeam().RunAlert("Ok", "", "", text.GetText(), 0, 1, true, true);
}
