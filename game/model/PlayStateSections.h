// The sections of the play-state block that the windows above the engine own, in file order after the block's own
// fields. The table in PlayStateSections.cpp is their one description: each section's owner (whose seam writes it
// and takes it back), the section of a game without that owner, and the layout and checks every reading of it
// passes. Writing, checking and committing all walk it:
//    1 the three floating windows' placements (3 x 13 bytes: two zoom flags, two positions, two collapsed flags,
//      the current slot 0-1)
//    2 the main window's state (the mode 0-3, 25 button states 0-4, then the battlefield pane's three bytes: a
//      spare byte, always 0, gameStartFlag 0-1 and placementActive 0-1)
//    3 the new-equipment window's four words (the months 0-12 of sides 0 and 1, then the years since 1900, 0-255)
//    4 the assigned-dossier block (a 16-bit count 0-2, then per reference three 100-byte texts, a 16-bit side 0-1
//      and a path record)
//    5 the deployment state (100 slot words, each counted one a slot of the unit table; a count of at most 100;
//      the closed flag and the window flag, 0-1), taken back once the battlefield is prepared for the loaded game
//
// Each section's layout and checks are written once, below: its owner reads it through them and takes the checked
// value (a struct per section), and writes its state through the same description. A cut or refused section
// raises "exFileError". A reader that stages a whole file checks the sections with the table before anything is
// committed; the null seams write each section with the values of a game that has none of these windows and read
// it back with the same checks.
#pragma once

#include <cstdint>
#include <span>

class GameFieldReader;
class GameFieldWriter;
class zFile;
class zPath;

constexpr uint32_t kWindowPlacementsBytes = 3 * 13;
constexpr uint32_t kMainWindowStateBytes = 1 + 25 + 3;
constexpr uint32_t kNewEquipmentBytes = 4 * 2;
constexpr uint32_t kDeploymentStateBytes = 204;
constexpr uint16_t kMaxDossierReferences = 2;

// When a section goes back to its owner while a game is read: with the others, or once the battlefield has been
// prepared for the loaded game (the deployment state).
enum class PlayStatePhase { WithTheOthers, AfterTheBattlefield };

// What the commit of the sections is given and hands back.
struct PlayStateCommit {
    bool eMail = false;      // an e-mail game's sections (its dossier references may be the other player's)
    bool inReview = false;   // set: the main window came back in its review mode
};

// One section: its owner's write and read through the seams, a game without the owner, and the checks. Every
// section is built by the one constructor, which takes all its steps.
struct PlayStateSection {
    using Write = void (*)(zFile& file);
    using Commit = void (*)(zFile& file, PlayStateCommit& commit);
    using Check = void (*)(GameFieldReader& in);
    PlayStateSection(const char* name, Write write, Commit commit, Write writeDefault, Check check,
                     PlayStatePhase phase)
        : name(name), write(write), commit(commit), writeDefault(writeDefault), check(check), phase(phase)
    {
    }

    const char* name;
    Write write;
    Commit commit;
    Write writeDefault;
    Check check;
    PlayStatePhase phase;
};

// The sections in file order.
std::span<const PlayStateSection> playStateSections();

// Each owner writes its section (through its seam), in file order.
void writePlayStateSections(zFile& file);
// Reads and checks every section; nothing is kept.
void checkPlayStateSections(GameFieldReader& in);
// Gives each section of the phase back to its owner (through its seam), in file order: the file stands at the
// phase's first section.
void commitPlayStateSections(zFile& file, PlayStateCommit& commit, PlayStatePhase phase);

// The rows' own steps, also the null seams': each writes the section of a game without its owner or reads and
// checks one section.
void writeDefaultWindowPlacements(zFile& file);
void writeDefaultMainWindowState(zFile& file);
void writeDefaultNewEquipmentCounters(zFile& file);
void writeEmptyDossierBlock(zFile& file);
void writeDefaultDeploymentState(zFile& file);
void checkWindowPlacements(GameFieldReader& in);
void checkMainWindowState(GameFieldReader& in);
void checkNewEquipmentCounters(GameFieldReader& in);
void checkDossierBlock(GameFieldReader& in);
void checkDeploymentState(GameFieldReader& in);

// The assigned-dossier block as its owner writes and reads it: the count of references (at most two), then each
// reference (the three scrambled 100-byte texts, the side 0-1 and the path record). A failed write raises
// "exFileError" as a cut or refused read does.
struct DossierReference {
    uint8_t texts[3][100];   // the general's name, password and creation text, scrambled
    uint16_t side;
};
void writeDossierReferenceCount(GameFieldWriter& out, uint16_t count);
void writeDossierReference(GameFieldWriter& out, const DossierReference& reference, const zPath& path);
uint16_t readDossierReferenceCount(GameFieldReader& in);
void readDossierReference(GameFieldReader& in, DossierReference& reference, zPath& path);

// The new-equipment window's section, read and checked as above, and handed back for its owner to take; its owner
// writes it through the same description.
struct NewEquipmentCounters {
    int16_t month[2] = {};   // per side, 0-12 (0: never looked)
    int16_t year[2] = {};    // per side, since 1900, 0-255
};
NewEquipmentCounters readNewEquipmentCounters(GameFieldReader& in);
void writeNewEquipmentCounters(GameFieldWriter& out, const NewEquipmentCounters& counters);

// The main window's section, read and checked as above, and handed back for its owner to take; its owner writes
// it through the same description.
struct BattlefieldPaneState {
    uint8_t gameStartFlag = 0;     // 0-1
    uint8_t placementActive = 0;   // 0-1: a unit was being placed
};
// The main window's mode byte of a game kept on its campaign's way to the next scenario, before the way was chosen
// (isCampaignStepUnderWay): the window is hidden, and the game read takes the step again. Only emergency saves
// carry it; the other values are the window's own modes (play, review, deployment).
constexpr uint8_t kCampaignStepMode = 3;
struct MainWindowState {
    uint8_t mode = 0;              // 0-3
    uint8_t buttons[25] = {};      // each 0-4
    BattlefieldPaneState battlefield;
};
MainWindowState readMainWindowState(GameFieldReader& in);
void writeMainWindowState(GameFieldWriter& out, const MainWindowState& state);

// One floating window's placement record in the first section: both slots' zoomed flags, then their positions
// (left and top, 16-bit), both collapsed flags and the current slot (0-1). The owner takes the flags as they are
// and keeps only positions that lie on a display.
struct WindowPlacementRecord {
    uint8_t zoomed[2] = {};
    uint16_t position[2][2] = {};   // per slot: left, top
    uint8_t collapsed[2] = {};
    uint8_t current = 0;            // 0-1
};
WindowPlacementRecord readWindowPlacement(GameFieldReader& in);
void writeWindowPlacement(GameFieldWriter& out, const WindowPlacementRecord& record);

// The deployment section as read and checked above, handed to its owner and written from the owner's state: the
// list's 100 slot words whatever the count, the count (at most 100, each counted entry a slot of the unit table),
// the closed flag and the window flag (0-1).
constexpr uint16_t kDeploymentListWords = 100;
struct DeploymentSection {
    uint16_t list[kDeploymentListWords] = {};
    uint16_t count = 0;
    uint8_t closed = 0;
    uint8_t windowShown = 0;
};
DeploymentSection readDeploymentState(GameFieldReader& in);
void writeDeploymentState(GameFieldWriter& out, const DeploymentSection& section);
