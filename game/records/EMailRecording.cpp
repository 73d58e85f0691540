// The recording side of the e-mail game: the turn's start (password, move file, header and game state), the
// journal's records as they are flushed, the turn's end (the move file packed, written, read back and compared)
// and the turn that has to be broken off.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgressBlock.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/EMailGameFile.h"
#include "game/windows/VerbatimText.h"

namespace {

const char* const kChoosePasswordText = "Please choose a password.";
const char* const kThanksText =
    "Thank you!\r\rThe Axis generals have been granted a little extra prestige for this game.";
const char* const kSpecialPassword = "Tobias Frenck";
constexpr uint32_t kSpecialBonus = 60000;
const char* const kEMailSavePrompt = "Save e-mail game move %u:";
const char* const kExtensionChangedText = "Extension changed to '.EML'.";
const char* const kCreatingText = "One moment please, creating your e-mail game file...";
const char* const kSavingIncompleteText = "One moment please.  Saving incomplete email turn...";
const char* const kRecordedText = "Move %u successfully recorded to file %s.";
const char* const kEMailWriteFailedText =
    "The e-mail game move could not be written to the file '%s'.\r\rPlease choose another file.";

// The move file's name with the extension "EML" when it has another one (a name without one is left alone).
void forceEMailExtension(zFile& file, bool tell)
{
    zFileExtension extension;
    extension.SetFromFileName(file.GetName());
    if (extension.IsEmpty() || extension.EqualsText("EML"))
        return;
    if (tell)
        showEMailNotice(kExtensionChangedText, 1, "OK");
    zString name(file.GetName());
    StripExtension(name);
    name.Append(verbatimText(".EML"));
    file.SetName(name, true);
}

void prepareForWrite()
{
    if (battlefieldPane != nullptr && battlefieldPane->GetSelectedUnit() != nullptr)
        battlefieldPane->Deselect();
    shellSeam().RedrawMainWindow();
}

}   // namespace

int32_t EMailGameFile::BeginRecording()
{
    const int side = currentSide & 1;
    if (!EMailPacking::HasPassword(mPasswords[side])) {
        char text[EMailPacking::kPasswordBytes + 1] = {};
        do {
            std::memset(text, 0, sizeof text);
            if (windowsSeam().RunTextInput(kChoosePasswordText, text, sizeof text,
                                           uint8_t(EMailPacking::kPasswordMaxLength),
                                           WindowsSeam::kPasswordText) != 0) {
                std::memset(text, 0, sizeof text);
                return 1;
            }
        } while (text[0] == 0);
        if (std::strcmp(text, kSpecialPassword) == 0) {
            showEMailNotice(kThanksText, 1, "Great!!");
            // Side 0's, whichever side chose it; never past the word's top.
            sidePrestige[0] = uint16_t(std::min<uint32_t>(uint32_t(sidePrestige[0]) + kSpecialBonus, 0xFFFF));
        }
        EMailPacking::ScramblePassword(text, mPasswords[side]);
        std::memset(text, 0, sizeof text);
    }

    // The file's byte holds the count: after move 255 the files keep that number rather than start again at 0.
    const uint8_t number = mMoveNumber < 255 ? uint8_t(mMoveNumber + 1) : uint8_t(255);
    mMoveFile.Set("qEML", "qGeN", "eml");
    char name[32];
    std::snprintf(name, sizeof name, "Move%u", unsigned(number));
    mMoveFile.SetName(verbatimText(name), true);
    char prompt[64];
    std::snprintf(prompt, sizeof prompt, kEMailSavePrompt, unsigned(number));
    if (!mMoveFile.GetFileSpec().ChooseFileToSave(verbatimText(prompt), mMoveFile.GetName()))
        return 1;
    // An existing file is replaced only once the new one is complete (when the turn ends).
    forceEMailExtension(mMoveFile, true);

    ShellSeam& shell = shellSeam();
    if (shell.HasGameSelection())
        shell.CloseGameSelection();
    ClearWork();
    mPackedOutput = 0;
    mWork.WriteTag(gEMailGameFileTag);
    mMoveNumber = number;
    GameFieldWriter out(mWork);
    out.Bytes(mPasswords, sizeof mPasswords);
    out.U8(mMoveNumber);
    sideIsComputer[0] = 0;
    sideIsComputer[1] = 0;
    mState = EMAIL_RECORDING;
    WriteGameState(true, false);
    shell.UpdateButtonBar(true);
    if (eMailGameHooks.showRecordingIndicator != nullptr)
        eMailGameHooks.showRecordingIndicator();
    return 0;
}

void EMailGameFile::WriteGameState(bool withPlayState, bool withoutMap)
{
    prepareForWrite();
    const bool wait = withPlayState && !withoutMap;
    if (wait)
        pushEMailWait(kCreatingText);
    try {
        writeGameStateBlock(mWork, BlockForm::EMail, !withoutMap);
        if (withPlayState)
            writeProgressBlock(mWork);
    } catch (...) {
        if (wait)
            popEMailWait();
        throw;
    }
    if (wait)
        popEMailWait();
}

int32_t EMailGameFile::WriteRecord(uint8_t kind, const std::vector<uint8_t>& record)
{
    if (!IsRecording())
        return 5;
    std::vector<uint8_t> bytes;
    const int32_t result = EMailMoveWriter::WriteEvent(bytes, kind, record, shellSeam().GetCombatOutcome());
    if (result != 0)
        return result;
    GameFieldWriter(mWork).Bytes(bytes.data(), bytes.size());
    return 0;
}

int32_t EMailGameFile::RecordTurnMark(uint8_t mark)
{
    if (!IsRecording())
        return 5;
    if (mark != TURN_START && mark != TURN_END && mark != FLUSH_MARK)
        return 4;
    GameFieldWriter(mWork).U8(mark);
    if (mark != TURN_END)
        return 0;
    mState = EMAIL_IDLE;
    std::string written;
    const bool packed = PackIntoMoveFile(written);
    ClearWork();
    if (eMailGameHooks.stopPlaybackDisplay != nullptr)
        eMailGameHooks.stopPlaybackDisplay();
    if (packed) {
        char text[zString::kBufferSize + 80];
        std::snprintf(text, sizeof text, kRecordedText, unsigned(mMoveNumber), written.c_str());
        showEMailNotice(text, 1, "Great!");
    }
    return 0;
}

bool EMailGameFile::WritePacked(zFile& target)
{
    const std::vector<uint8_t>& work = mWork.Bytes();
    const std::vector<uint8_t> packed = EMailPacking::PackFile(work);
    try {
        if (target.IsOpen())
            target.Close();
        // Written beside the target and renamed over it once complete: the old file stays until then.
        writeWholeGameFile(target, [&packed](zFile& file) { GameFieldWriter(file).Bytes(packed.data(), packed.size()); });
    } catch (const zException& failure) {
        if (failure == exNilPtr)
            throw;
        return false;
    }
    // The file now stands whole under its name (it was flushed before it replaced the old one). A check that reads
    // it back can only find it changed since; one that cannot read it at all learns nothing new.
    std::vector<uint8_t> back;
    bool sameSize = true;
    try {
        readWholeGameFile(target, [&back, &packed, &sameSize](zFile& file) {
            int32_t size = 0;
            if (file.GetSize(size) != kErr_None)
                failGameFile(file, kErr_BadName);
            if (size < 0 || size_t(size) != packed.size()) {
                sameSize = false;
                return;
            }
            back.resize(size_t(size));
            if (size > 0)
                GameFieldReader(file).Bytes(back.data(), back.size());
        });
    } catch (const zException& failure) {
        if (failure == exNilPtr)
            throw;
        return true;
    }
    if (!sameSize || back != packed)
        return false;
    std::vector<uint8_t> unpacked;
    return EMailPacking::UnpackFile(back, unpacked) == EMailPacking::Damage::kOk && unpacked == work;
}

bool EMailGameFile::PackIntoMoveFile(std::string& writtenName)
{
    zFile* target = mPackedOutput != 0 ? static_cast<zFile*>(&mSource) : static_cast<zFile*>(&mMoveFile);
    mPackedOutput = 0;
    for (;;) {
        if (WritePacked(*target)) {
            writtenName = target->GetName().GetText();
            return true;
        }
        char text[zString::kBufferSize + 120];
        std::snprintf(text, sizeof text, kEMailWriteFailedText, target->GetName().GetText());
        showEMailNotice(text, 1, "OK");
        char prompt[64];
        std::snprintf(prompt, sizeof prompt, kEMailSavePrompt, unsigned(mMoveNumber));
        target = &mMoveFile;
        if (!mMoveFile.GetFileSpec().ChooseFileToSave(verbatimText(prompt), mMoveFile.GetName()))
            return false;
        forceEMailExtension(mMoveFile, true);
    }
}

int32_t EMailGameFile::SaveIncompleteTurn()
{
    ShellSeam& shell = shellSeam();
    bool written = true;
    if (IsRecording()) {
        shell.RedrawMainWindow();
        pushEMailWait(kSavingIncompleteText);
        try {
            // The journal's pending events are recorded first (their flush comes back here while recording).
            if (EventJournal* journal = getEventJournal())
                journal->FlushPending();
            GameFieldWriter out(mWork);
            out.U8(END_OF_MOVES);
            WriteGameState(false, false);
            mWork.SetPosition(mWork.Bytes().size());
            out.U8(END_OF_MOVES);
            out.U8(END_OF_MOVES);
            mState = EMAIL_IDLE;
            std::string writtenName;
            written = PackIntoMoveFile(writtenName);
        } catch (...) {
            popEMailWait();
            Reset();
            throw;
        }
        // The recording display ends as at a sent turn: the indicator goes and the comment button is released.
        if (eMailGameHooks.stopPlaybackDisplay != nullptr)
            eMailGameHooks.stopPlaybackDisplay();
        popEMailWait();
    } else if (IsReplaying()) {
        shell.RemoveEmailIndicator();
        statusPaneDisplayFlag = 0;
    }
    mState = EMAIL_IDLE;
    Reset();
    return written ? 0 : 1;
}
