#pragma once
// The deployment record: the core units carried into a campaign's next scenario and waiting to be set down on the
// map; its saved section is laid out and checked by the play-state sections (PlayStateSections.h). The record
// outlives the deployment window (DeploymentWindow.h), which shows it and places its units.
#include <cstddef>
#include <cstdint>

class DeploymentWindow;
struct UnitRecord;

constexpr int32_t kDeploymentListSlots = 100;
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
    uint8_t shownWhenKept = 0;     // the game is kept before its start showed the window: it is kept as shown
};
extern DeploymentState deploymentState;
// Slot numbers (0-199) of side 0's units; the first deploymentState.count mean anything.
extern uint16_t deploymentWindowList[kDeploymentListSlots];

// The record of list entry `index`, null outside the counted entries.
UnitRecord* deploymentUnit(int32_t index);
// Whether the unit of a list entry waits to be deployed (its reserve byte is the waiting mark).
bool isWaitingForDeployment(int32_t index);
