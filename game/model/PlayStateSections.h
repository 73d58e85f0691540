// The sections of the play-state block that the windows above the engine own, in file order after the block's own
// fields: the three floating windows' placements (3 x 13 bytes: two zoom flags, two positions, two collapsed
// flags, the current slot), the main window's state (mode, 25 button states, then the battlefield pane's three
// bytes: a spare byte, gameStartFlag, placementActive), the new-equipment window's four words, the assigned-dossier
// block (a 16-bit count, then per reference three 100-byte texts, a 16-bit side and a path record) and the
// deployment state (100 slot words, count, closed flag, window flag).
//
// The null seams write each section with the values of a game that has none of these windows, and read it back with
// the same checks; a reader that stages a whole file checks the sections' framing with them before anything is
// committed.
#pragma once

#include <cstdint>

class GameFieldReader;
class zFile;

constexpr uint32_t kWindowPlacementsBytes = 3 * 13;
constexpr uint32_t kMainWindowStateBytes = 1 + 25 + 3;
constexpr uint32_t kNewEquipmentBytes = 4 * 2;
constexpr uint32_t kDeploymentStateBytes = 204;

// Each writes the section of a game without its window.
void writeDefaultWindowPlacements(zFile& file);
void writeDefaultMainWindowState(zFile& file);
void writeDefaultNewEquipmentCounters(zFile& file);
void writeEmptyDossierBlock(zFile& file);
void writeDefaultDeploymentState(zFile& file);

// Each reads one section and checks the values that index something or that its owner refuses (a placement slot
// 0-1, the window mode 0-2, button states 0-4, the battlefield pane's spare byte 0 and flags 0-1, months 0-12 and
// years 0-255, at most two dossier references with valid path records, a deployment count of at most 100 with each
// counted entry a slot, the deployment flags
// 0-1); a cut or refused section raises "exFileError". Nothing is kept, except that the main window's section returns
// gameStartFlag.
void checkWindowPlacements(GameFieldReader& in);
uint8_t checkMainWindowState(GameFieldReader& in);
void checkNewEquipmentCounters(GameFieldReader& in);
// The new-equipment window's section, read and checked as above, and handed back for its owner to take.
struct NewEquipmentCounters {
    int16_t month[2];   // per side, 0-12 (0: never looked)
    int16_t year[2];    // per side, since 1900, 0-255
};
NewEquipmentCounters readNewEquipmentCounters(GameFieldReader& in);
void checkDossierBlock(GameFieldReader& in);
void checkDeploymentState(GameFieldReader& in);
// The five in file order.
void checkPlayStateSections(GameFieldReader& in);
