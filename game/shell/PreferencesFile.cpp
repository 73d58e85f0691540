/*
 * Keeps the settings and the player's record between runs as a fixed sequence of fields, and holds
 * the history-logging and music switches stored among them. LoadSoundSettings opens the file and
 * leaves it open; ReadSettings carries on from that position, so the two must run in that order on
 * the same object. Field reads and writes go through Step, which keeps the first error, and are
 * skipped once Ok is false. Write puts the fields out in the order the two readers take them.
 */
#include "game/shell/PreferencesFile.h"

#include <cstring>

#include "framework/base/Milliseconds.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zFileType.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/ui/zTimer.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/GameState.h"
#include "game/shell/FileFields.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/WindowPlacement.h"

HistoryLoggingSetHook gHistoryLoggingSetHook = nullptr;
HistoryLoggingQueryHook gHistoryLoggingQueryHook = nullptr;

namespace {
uint8_t sHistoryLogging = 1;
uint8_t sMusic = 1;   // the music switch while there is no music player

uint8_t flagByte(bool on) { return on ? 1 : 0; }
}  // namespace

void setHistoryLogging(bool on)
{
    sHistoryLogging = flagByte(on);
    if (gHistoryLoggingSetHook != nullptr) gHistoryLoggingSetHook(on);
}

bool isHistoryLoggingOn()
{
    // A hook's answer takes precedence; the byte counts only while no query hook is installed.
    if (gHistoryLoggingQueryHook != nullptr) return gHistoryLoggingQueryHook();
    return sHistoryLogging != 0;
}

PreferencesFile::PreferencesFile()
{
    SetTypeCode("qPRF");
    SetCreatorCode("qGeN");
    SetName(zString(kPreferencesFileName), true);
    SetReporting(false);
    GetFileSpec().SetReporting(false);
}

PreferencesFile::~PreferencesFile() = default;

void setMusicEnabled(bool on)
{
    // The byte is set even when there is a player, so the last choice made here still answers once
    // the player is gone.
    sMusic = flagByte(on);
    if (gMidiPlayer != nullptr) gMidiPlayer->SetEnabled(sMusic);
}

bool isMusicEnabled() { return gMidiPlayer != nullptr ? gMidiPlayer->IsEnabled() : sMusic != 0; }

void PreferencesFile::ApplyMusic(bool on) { setMusicEnabled(on); }

bool PreferencesFile::MusicOn() const { return isMusicEnabled(); }

// Assigns the result of Open directly to mStepError, which clears the error of an earlier pass;
// Step alone could not, since it keeps the first one.
void PreferencesFile::LoadSoundSettings()
{
    // Fields are read in their order, each checked on its own; bytes after the last field are not looked at.
    mStepError = Open(0);
    uint8_t value = 0;
    if (Ok()) {
        Step(readFileByte(*this, value));
        // A stored 140 is taken as 100. The setting changes only after a good read, so a failed
        // one leaves the current volume.
        if (Ok()) SetSoundVolume(value > kMaxVolume ? kMaxVolume : value);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) SetSoundMuted(value != 0);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) ApplyMusic(value != 0);
    }
}

// An error from LoadSoundSettings is still in mStepError here, so a file that could not be opened
// skips all the reads and ends in the defaults.
void PreferencesFile::ReadSettings(zWindow* mainWindow, zWindow* backdrop)
{
    uint8_t value = 0;
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) showHexsides = flagByte(value != 0);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) animationOption = flagByte(value != 0);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) setHistoryLogging(value != 0);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) {
            mBackdropShown = flagByte(value != 0);
            if (value == 0 && backdrop != nullptr) backdrop->Hide();
        }
    }
    if (Ok()) {
        if (mainWindow != nullptr) {
            Step(ReadMainWindowPlacement(*this, *mainWindow, false, true));
        } else {
            // Read into a local array first, so that a failure on the third word does not leave
            // mMainPlacement half changed.
            uint16_t placement[4] = {};
            for (uint16_t& word : placement)
                if (Ok()) Step(readFileWord(*this, word));
            if (Ok()) std::memcpy(mMainPlacement, placement, sizeof placement);
        }
    }
    if (Ok()) Step(readFileLong(*this, gTotalPlayTime));
    for (uint32_t* counter : {&gCampaignDecisiveWins, &gCampaignMarginalWins, &gScenarioWins, &gCampaignLosses,
                              &gScenarioLosses})
        if (Ok()) Step(readFileLong(*this, *counter));
    if (Ok()) {
        // The extra byte ends the text when a name fills all 255 bytes of the field and has no
        // zero of its own.
        char name[kNameFieldSize + 1] = {};
        Step(readFileBytes(*this, name, kNameFieldSize));
        name[kNameFieldSize] = 0;
        if (Ok()) gPlayerName.AssignText(name);
    }
    if (Ok()) {
        Step(readFileByte(*this, value));
        if (Ok()) gEdgeScrollEnabled = flagByte(value != 0);
    }
    if (IsOpen()) Close();
    if (!Ok()) {
        Delete();
        ApplyDefaults();
    }
}

// The play time, counters, name, mute flag and backdrop switch are not touched, so values read
// before a failure remain.
void PreferencesFile::ApplyDefaults()
{
    showHexsides = 1;
    animationOption = 0;
    SetSoundVolume(GetSoundVolume());
    setHistoryLogging(true);
    gEdgeScrollEnabled = 1;
    ApplyMusic(true);
}

void PreferencesFile::Write(zWindow* mainWindow, zWindow* backdrop)
{
    mStepError = Open(1);
    gTotalPlayTime = overallPlayTime();
    const uint8_t volume = GetSoundVolume();
    // The array order is the file layout: index 0 to 6 is the field's offset. With 8 bytes of
    // placement, 24 of counters, 255 of name and 1 of autoscroll this makes the 295 bytes.
    const uint8_t bytes[7] = {
        volume > kMaxVolume ? kMaxVolume : volume,
        flagByte(IsSoundMuted()),
        flagByte(MusicOn()),
        showHexsides,
        animationOption,
        flagByte(isHistoryLoggingOn()),
        backdrop != nullptr ? flagByte(backdrop->IsVisible()) : mBackdropShown,
    };
    for (uint8_t byte : bytes)
        if (Ok()) Step(writeFileByte(*this, byte));
    if (Ok()) {
        if (mainWindow != nullptr) {
            Step(WriteMainWindowPlacement(*this, *mainWindow, false, true));
        } else {
            for (uint16_t word : mMainPlacement)
                if (Ok()) Step(writeFileWord(*this, word));
        }
    }
    for (uint32_t counter : {gTotalPlayTime, gCampaignDecisiveWins, gCampaignMarginalWins, gScenarioWins,
                             gCampaignLosses, gScenarioLosses})
        if (Ok()) Step(writeFileLong(*this, counter));
    if (Ok()) {
        // Zero-filled, so a 10-character name is followed by 245 zero bytes; a name of 255 or more
        // fills the field and leaves no terminator.
        char name[kNameFieldSize] = {};
        const size_t length = std::strlen(gPlayerName.GetText());
        std::memcpy(name, gPlayerName.GetText(), length < size_t(kNameFieldSize) ? length : size_t(kNameFieldSize));
        Step(writeFileBytes(*this, name, kNameFieldSize));
    }
    if (Ok()) Step(writeFileByte(*this, gEdgeScrollEnabled));
    // Nothing to finish when the file did not open; mStepError already holds the reason.
    if (!IsOpen()) return;
    // Closing completes the write, so its own error counts as well; after an earlier error the
    // unfinished output is dropped instead.
    if (Ok())
        Step(Close());
    else
        AbandonWrite();
}
