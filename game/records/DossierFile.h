// DossierFile: a commander's dossier, a file of its own (extension "dsr", creator qGeN, type qLDS for an Allied
// general, qXDS for an Axis one) holding the general's name, a password, the date of creation, a log of results
// and ten counters.
//
// File layout (little-endian):
//   0          100  name, scrambled text field
//   100        100  password, scrambled text field
//   200        100  creation date and time, scrambled text field
//   300 + 100i 100  log line i (i = 0 .. n-1), scrambled text field
//   300 + 100n  40  the ten values (signed 32-bit) in index order
// A new dossier is 340 bytes. A scrambled text field holds at most 99 characters, a zero byte and random filler,
// every non-zero byte complemented (255 - b).
//
// A dossier reference (carried by saved games and e-mail game states): name, password and creation text as
// scrambled fields (100 bytes each), a 16-bit side word (1 Axis, 0 Allied), then the file's location as a path
// record (zFile::WritePath).
//
// Every dossier file is hostile input: it is read only when it is a regular file of a size that fits the header,
// whole lines and the values; the stored line count is clamped to the lines present; a text with no terminator
// within its field is cut at 99 characters; a side other than 0 or 1 is refused. Every write (a new dossier, an
// appended line) puts the whole file into a temporary file beside it and renames it over the old one, so a crash or
// a full disk never loses a dossier. Reporting is off: every file operation returns its error number (0 = success)
// and nothing is thrown.
//
// The password is never shown or logged: it is compared and stored, nothing more.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/zFile.h"
#include "framework/base/zString.h"

class zPath;

class DossierFile : public zFile {
public:
    // The ten values.
    enum Value : int32_t {
        kSide = 0,              // 0 Allied, 1 Axis
        kLogLineCount,          // log lines in the file (the low 16 bits count)
        kCampaignMajorWins,
        kCampaignMarginalWins,
        kCampaignLosses,
        kScenarioWins,
        kScenarioLosses,
        kRemoteWins,
        kRemoteLosses,
        kDutyTimeMs,            // time on active duty, milliseconds (saturates at INT32_MAX)
        kValueCount
    };

    static constexpr int32_t kTextFieldBytes = 100;
    static constexpr int32_t kMaxTextLength = kTextFieldBytes - 1;
    static constexpr int32_t kScrambleBufferBytes = 255;
    static constexpr int32_t kHeaderBytes = 3 * kTextFieldBytes;
    static constexpr int32_t kLineBytes = kTextFieldBytes;
    static constexpr int32_t kValuesBytes = kValueCount * 4;
    static constexpr int32_t kNewFileBytes = kHeaderBytes + kValuesBytes;   // 340
    // The most lines a dossier holds (the count is read back as a signed 16-bit number).
    static constexpr int32_t kMaxLogLines = 32767;
    static constexpr int32_t kMaxFileBytes = kNewFileBytes + kMaxLogLines * kLineBytes;
    // The text input dialogs take at most 19 characters.
    static constexpr uint8_t kInputLength = 19;

    DossierFile();
    ~DossierFile() override;
    DossierFile(const DossierFile&) = delete;
    DossierFile& operator=(const DossierFile&) = delete;

    // ---- creating, choosing, showing ----
    // Asks the side, the name and the password, then a file to save under, and writes a new 340-byte dossier
    // there. mFound is set when it was written; cancelling at any step writes nothing and leaves it clear.
    void CreateNew();
    // With the dialog the player picks a dossier file; without it the file this object names is used. Then the
    // three texts and the ten values are read; on success mFound is set and the type follows the side. A cancelled
    // dialog or a failed read leaves mFound as it was.
    void ChooseFile(bool withDialog);
    // Opens the dossier window on this dossier (dossierHooks.showWindow); with ownsDossier the window deletes the
    // dossier when it closes. Without a window an owned dossier is deleted at once.
    void ShowWindow(bool ownsDossier);
    // Credits a finished scenario: the result word, play kind and counter by the game's kind and the result
    // level, the time on duty since gDossierStartTime, and four log lines (five with an opponent). When the file
    // cannot be extended the player is told once; the counters still change in memory.
    void AddResult(bool won, const DossierFile* opponent);

    // ---- the file ----
    // Writes a new dossier file of no lines (the three texts and the values, the line count 0) through a temporary
    // file renamed over any file of that name.
    int32_t WriteHeader();
    // Reads and checks the three texts (the file must be a dossier file: regular, of a valid size).
    int32_t ReadHeader();
    // Reads and checks the ten values (the last 40 bytes) of the file, opening it unless the caller has; the line
    // count is clamped to the lines present. A side other than 0 or 1 is refused.
    int32_t ReadValues();
    // Adds one log line before the values and counts it (the whole file through a temporary file).
    int32_t AppendLogLine(const zString& line);
    // Adds the lines (as many as the log has room for) and the values in one write of the whole file; kErr_BadName
    // when not every line fitted.
    int32_t AppendLogLines(const zString* lines, int32_t count);
    // Opens the file for reading when it is a regular file of a valid dossier size (kErr_AlreadyOpen while open):
    // a path that names a folder, a device or a pipe by now is refused before anything is opened.
    int32_t OpenForReading();
    // Line n of a file the caller has opened for reading (OpenForReading); kErr_BadName for a line the file does not
    // hold (the values are never read as a line).
    int32_t ReadLogLine(zString& line, int32_t n);
    // The count of log lines (low 16 bits of the stored count, clamped to the lines present when read).
    int16_t GetLogLineCount() const;

    // One scrambled field at the current file position.
    int32_t WriteText(const zString& text);
    int32_t ReadText(zString& text);
    // The transformation itself: the text cut at 99 characters, its terminator, random filler, every non-zero byte
    // complemented; `field` receives the first 100 bytes.
    static void ScrambleText(const zString& text, uint8_t field[kTextFieldBytes]);
    // Back: every non-zero byte complemented; the text ends at the first zero (at 99 characters when none).
    static void UnscrambleText(const uint8_t field[kTextFieldBytes], zString& text);

    // ---- game references ----
    // Writes this dossier's reference as the assigned-dossier section describes it (PlayStateSections.h); a failed
    // write raises "exFileError".
    void WriteReference(zFile& game);
    // Reads one reference from the game file, finds and checks the dossier it names (asking the player to locate
    // it when needed) and installs it in its side's slot. With acceptRemote, a reference whose side word equals
    // sideToMove is taken as the other player's general without any file access. The reference is read and
    // checked as the assigned-dossier section describes it (PlayStateSections.h): a cut or refused one raises
    // "exFileError", since the rest of the game file cannot be found after it.
    void FindAndVerify(zFile& game, bool acceptRemote, int32_t sideToMove);

    // ---- state ----
    // The general's name (the file's own name is zFile::GetName).
    const zString& GetName() const { return mGeneralName; }
    const zString& GetPassword() const { return mPassword; }
    const zString& GetCreated() const { return mCreated; }
    bool IsAllied() const { return mValues[kSide] == 0; }
    bool IsFound() const { return mFound != 0; }
    bool IsRemote() const { return mRemote != 0; }
    int32_t GetValue(int32_t index) const { return index >= 0 && index < kValueCount ? mValues[index] : 0; }
    // For a remote dossier, the location stored in its reference; null otherwise.
    const zPath* GetRemotePath() const { return mRemotePath.get(); }

    // The log lines a reader may ask for in the file as it is on disk: the stored count clamped to
    // 0 .. (size - 340) / 100; 0 when the file is not a dossier file.
    int32_t ReadableLineCount();

private:
    // The file's bytes when it is a regular file of a valid dossier size; the error number otherwise.
    int32_t ReadWholeDossier(std::string& bytes);
    // Replaces the file with these bytes (temporary file renamed over it).
    int32_t WriteWholeDossier(const std::string& bytes);
    void SetTypeFromSide();

    uint8_t mFound = 0;
    uint8_t mRemote = 0;
    std::unique_ptr<zPath> mRemotePath;
    zString mGeneralName;
    zString mPassword;
    zString mCreated;
    int32_t mValues[kValueCount] = {};
};

// What the dossiers need from the windows and the shell above the records; each unset entry does what a program
// without that part would.
struct DossierHooks {
    // Opens the dossier window on the dossier; with ownsDossier the window deletes it when it closes. Unset: an
    // owned dossier is deleted at once.
    void (*showWindow)(DossierFile* dossier, bool ownsDossier) = nullptr;
    // The player's name, the first text of a new general's name. Unset: empty.
    const char* (*playerName)() = nullptr;
    // Runs the assignment window in a mode (0-3) until it closes; true when it was cancelled. Unset: the
    // assignment window itself (runDossierAssignmentWindow).
    bool (*runAssignmentWindow)(int32_t mode) = nullptr;
    // While a dossier file is chosen: hides the main window's floating windows when the main window is visible
    // (true when it hid them), and shows them again. Unset: nothing is hidden.
    bool (*hideFloatingWindows)() = nullptr;
    void (*restoreFloatingWindows)() = nullptr;
};
extern DossierHooks dossierHooks;

// A new dossier on which `load` has run (CreateNew, ChooseFile): the dossier when it was found, the caller's to
// own; null (the dossier deleted) when it was not. When `load` throws, the dossier is deleted and the exception
// goes on.
template <class Load>
DossierFile* loadNewDossier(Load&& load)
{
    std::unique_ptr<DossierFile> dossier(MakeOrThrow<DossierFile>());
    load(*dossier);
    return dossier->IsFound() ? dossier.release() : nullptr;
}

// "Review Dossier...": the player picks a dossier file; a found one is shown in a window that owns it.
void reviewChosenDossier();

// The dossier's one-button notice ("Ok").
void showDossierMessage(const zString& text);

// The notice shown once when a result could not be added to a dossier's file ("%s" is the general's name).
extern const char* const kDossierUpdateFailedText;
