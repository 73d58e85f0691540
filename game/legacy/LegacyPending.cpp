// Placeholders while the front end's pieces are written; each goes when its piece lands.
#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/legacy/LegacyScreens.h"
#include "game/legacy/LegacyStartMenus.h"
#include "game/legacy/LegacyUnitList.h"
#include "game/legacy/LegacyUnitOrders.h"

// unit orders, start menus
uint8_t runUnitOrders(uint8_t slot) { return slot; }
int32_t runCampaignStartMenu() { return 0; }
uint8_t runScenarioMenu() { return 255; }
void runCustomDifficultyScreen() {}
