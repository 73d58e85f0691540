// The game-progress block of saved games. Its own 21 bytes, little-endian:
//   0 resultLevel (u8), 1 sideTheme (u8), 2 gameKind (u8), 3 its copy (u8), 4 scenarioStartCount (u16),
//   6 alternateLayout (u8), 7 computerMoving (u8), 8 progressSpare (u8), 9 finishQuickly (u8),
//   10 lastScenarioNumber (u16), 12 startedAsEMail (u8), 13 campaign elapsed ms (u32),
//   17 scenario elapsed ms (u32);
// then the owners' sections (the floating windows' placements, the main window's state, the new-equipment
// counters, the assigned dossiers and the deployment state), described in PlayStateSections.h.
#pragma once

#include <cstdint>

class zFile;

constexpr uint32_t kProgressFieldBytes = 21;

// The block's own fields as stored.
struct ProgressFields {
    uint8_t resultLevel = 0;
    uint8_t sideTheme = 1;
    uint8_t gameKind = 0;
    uint8_t gameKindCopy = 0;
    uint16_t scenarioStartCount = 0;
    uint8_t alternateLayout = 0;
    uint8_t computerMoving = 0;
    uint8_t progressSpare = 0;
    uint8_t finishQuickly = 0;
    uint16_t lastScenarioNumber = 0;
    uint8_t startedAsEMail = 0;
    uint32_t campaignElapsed = 0;
    uint32_t scenarioElapsed = 0;
};

// The fields of the running game, the elapsed times measured at `now`.
ProgressFields captureProgressFields(uint32_t now);
void writeProgressFields(zFile& file, const ProgressFields& fields);
// Reads the 21 bytes and checks them: result level 0-3, art side 0-2, both campaign starts 0-4, layout slot
// 0-1, the flags 0-1 and the previous scenario 0-255. A short or refused block raises "exFileError".
ProgressFields readProgressFields(zFile& file);

// The scenario whose battlefield a game holds, from the campaign state its tables keep (scenarioFileNumber) and
// its progress fields: the state itself, except once a campaign has ended with the scenario just played (the state
// is one of the campaign's end states, the battlefield kept for its review): then the scenario played last.
uint16_t battlefieldScenarioNumber(uint8_t campaignState, const ProgressFields& fields);

// Writes the block: the fields of the running game, then the owners' sections.
void writeProgressBlock(zFile& file);

// Reads the block of a saved game (eMail 0) or an e-mail game's state (eMail 1). The fields are read and
// checked, the owners' sections read, and the scenario's record looked up under the battlefield's scenario (see
// battlefieldScenarioNumber) before any of the block's fields change: a short or refused block raises
// "exFileError" and a scenario without its record "exTrue", and both leave the block's fields as they were.
// On success the start times become now minus the elapsed times, computerMoving and finishQuickly are cleared
// whatever the file holds (a game saved during the computer's turn must not come back refusing input), a
// changed art side is announced with "Arrt", the battlefield and the button bar are prepared, the deployment
// state is read and a game saved in the battlefield review returns to it.
void readProgressBlock(zFile& file, int32_t eMail);
