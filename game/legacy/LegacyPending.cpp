// Placeholders while the front end's pieces are written; each goes when its piece lands.
#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/LegacyUnitList.h"

// menu bar, command loop, dialog menus, save slots
int32_t runCommandLoop() { return 1; }
int32_t readMapChoice(uint8_t, uint8_t, bool) { return -1; }
void buildMenuPage() {}
void chooseSaveSlot() {}
void saveToSlot(bool) {}
// purchase, upgrade, unit list
bool runPurchaseScreen() { return false; }
void runUpgradeScreen(uint8_t) {}
bool runUnitListScreen() { return false; }
PlayerRecord legacySaveSlots[kLegacySaveSlots] = {};
uint8_t chosenSaveSlot = 13;
