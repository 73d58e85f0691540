// Bytes that the application shell, the map view and the game windows set and
// the engine reads (or the reverse). They live here so that engine code can
// read them without reaching up into those subsystems.
#pragma once

#include <cstdint>

// ---- application shell: the computer's turn ----
extern uint8_t computerMoving;        // 1 while the computer opponent plays its turn
extern uint8_t finishQuickly;         // set by "fini", cleared when a side's turn starts
extern uint8_t slowCombat;            // toggled by "slow": every combat pause lasts three times as long

bool isComputerMoving();
bool isFinishQuickly();
// Sets or clears computerMoving and tells the main window (computer-turn mode).
void setComputerMoving(bool on);
void clearFinishQuickly();

// ---- a unit's action under way ----
// A move drawn hex by hex, a combat shown volley by volley with its retreat: actions that let the message loop
// run part-way, with the game's tables between two states the rules know. While one is under way nothing may
// keep the game (an end from outside lets it finish first). Nested actions count once each.
class ActionUnderWay {
public:
    ActionUnderWay();
    ~ActionUnderWay();
    ActionUnderWay(const ActionUnderWay&) = delete;
    ActionUnderWay& operator=(const ActionUnderWay&) = delete;
};
bool isActionUnderWay();

// ---- map view ----
extern uint16_t selectedUnitSlot;     // selected slot of the side to move, 0xFFFF none
extern uint8_t unitHasAttacked;       // the selected or acting unit has attacked in this action
extern uint8_t suppressUnitDrawing;   // while set the map draws no units
extern uint8_t viewAirLevel;          // 1 the map shows the air level, 0 the surface
extern uint8_t showHexMarks;          // the map draws the hex marks of gmMap

struct HiddenUnitMarker {
    uint8_t side;                     // 2 = none
    uint8_t slot;
};
extern HiddenUnitMarker hiddenUnitMarker;

// ---- game windows ----
extern uint8_t deploymentMode;        // a unit of the deployment list is being placed
extern uint8_t purchaseState;         // 2 while the purchase window exists
extern uint8_t statusPaneDisplayFlag;

void resetEngineFlags();
