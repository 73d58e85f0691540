// Placeholders while the front end's pieces are written; each goes when its piece lands.
#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/legacy/LegacyUnitList.h"
#include "game/legacy/LegacyUnitOrders.h"

// menu bar, command loop, dialog menus, save slots
int32_t runCommandLoop() { return 1; }
int32_t readMapChoice(uint8_t, uint8_t, bool) { return -1; }
void buildMenuPage() {}
void chooseSaveSlot() {}
void saveToSlot(bool) {}
// unit orders, start menus
uint8_t runUnitOrders(uint8_t slot) { return slot; }
int32_t runCampaignStartMenu() { return 0; }
uint8_t runScenarioMenu() { return 255; }
void runCustomDifficultyScreen() {}
PlayerRecord legacySaveSlots[kLegacySaveSlots] = {};
uint8_t chosenSaveSlot = 13;
