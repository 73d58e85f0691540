#pragma once
// The deployment record: the core units carried into a campaign's next scenario and waiting to be set down on the
// map, and its piece of a saved game. The record outlives the deployment window (DeploymentWindow.h), which shows
// it and places its units.
#include <cstddef>
#include <cstdint>

class DeploymentWindow;
struct UnitRecord;

constexpr int32_t kDeploymentListSlots = 100;
constexpr size_t kDeploymentPieceBytes = 204;
// The side whose units are deployed: the list holds that side's slots.
constexpr uint8_t kDeploymentSide = 0;

struct DeploymentState {
    uint16_t count = 0;            // entries of deploymentWindowList in use
    int16_t selection = -1;        // the entry chosen for placement, -1 none
    uint8_t closed = 0;            // 1 once the player ended the deployment
    uint8_t promptShown[2] = {};   // per side: the first prompt was shown (never reset during a run)
    DeploymentWindow* window = nullptr;
    uint8_t continuePending = 0;   // a loaded game greets the player with the continue prompt
    uint8_t openWhenLoaded = 0;    // a loaded game had the window up: it opens once the load is over
};
extern DeploymentState deploymentState;
// Slot numbers (0-199) of side 0's units; the first deploymentState.count mean anything.
extern uint16_t deploymentWindowList[kDeploymentListSlots];

// The saved piece (204 bytes, little-endian, no filler): the 100 list words whatever the count, the count, the
// closed flag and the window flag.
struct DeploymentPiece {
    uint16_t list[kDeploymentListSlots] = {};
    uint16_t count = 0;
    uint8_t closed = 0;
    uint8_t windowShown = 0;
};
void encodeDeploymentPiece(const DeploymentPiece& piece, uint8_t out[kDeploymentPieceBytes]);
// False (and `out` untouched) for a piece another game could not have written: a count past the list, a counted
// entry that is no slot, a flag that is neither 0 nor 1.
bool decodeDeploymentPiece(const uint8_t* bytes, size_t size, DeploymentPiece& out);

// The record of list entry `index`, null outside the counted entries.
UnitRecord* deploymentUnit(int32_t index);
// Whether the unit of a list entry waits to be deployed (its reserve byte is the waiting mark).
bool isWaitingForDeployment(int32_t index);
