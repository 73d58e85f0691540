// The rules behind buying and upgrading units: the purchase lists a nation
// offers, which units may take an organic transport, the slot a bought unit
// goes into, and whether the side to move can pay.
#pragma once

#include <cstdint>

struct UnitRecord;

constexpr int kPurchaseGroups = 11;
constexpr int kPurchaseEntries = 30;
constexpr int kTransportChoices = 5;
constexpr uint8_t kNoPurchaseGroup = 12;
constexpr uint8_t kNoPurchaseItem = 255;
constexpr uint8_t kLegacyListLines = 11;

struct PurchaseEntry {
    uint16_t row;     // 0 ends a group
    uint16_t price;
};

extern PurchaseEntry purchaseTable[kPurchaseGroups][kPurchaseEntries];
extern PurchaseEntry transportChoices[kTransportChoices];   // filled by the purchase screens
extern uint16_t purchasePrice;   // the price the last affordability test compared
extern uint16_t pendingCredit;   // the legacy screen's credit towards a purchase

// The price of a row: prestigeMultiple x 12 while the purchase window exists, else x 10.
uint16_t purchasePriceOf(uint16_t row);
// Rebuilds the table for nation 1-24; 0 (or any other number) only clears it.
void buildPurchaseLists(uint32_t nation);
// Leg or Towed equipment may take an organic transport, except rows 120 and 275.
bool canBeTransported(uint32_t item, uint32_t group);
// The slot for a unit of the nation: from the low (first free core) and high
// (first free auxiliary) bytes of freeSlots; 255 = none.
uint8_t sideOfPurchaseSlot(uint16_t freeSlots, uint32_t nation);
// Free slots of the side to move: counts (core, auxiliary, all) and the first
// free one of each kind (255 = none).
void countFreeSlots(uint8_t counts[3], uint8_t firsts[3]);
bool canAffordPurchase(uint32_t item, uint32_t transportItem, uint32_t group);
bool canAffordUpgrade(uint32_t item, uint32_t transportItem, uint32_t group, uint16_t currentRow,
                      uint16_t currentTransportRow);
// ---- a purchase recorded in another player's turn ----
// The price a bought unit was paid with: its equipment and its organic transport at the list price
// (prestigeMultiple x 12 each); computed wide.
uint32_t recordedPurchasePrice(const UnitRecord& unit);
// Whether a recorded purchase may be applied to the game: the side to move, a free slot within the side's
// limits, a buyable equipment row with an organic transport it may take (or none), one of the side's nations, a
// hex on the map, the values a bought unit starts with, and prestige for its price. Changes nothing.
bool isSoundPurchaseRecord(uint8_t side, uint16_t slot, const UnitRecord& unit);

// 6 for no entry, 7 when the entry costs more than the prestige at hand, else 8.
uint8_t purchaseEntryColour(uint32_t item, uint32_t group);

// List scrolling of the legacy purchase screen.
void countTransportChoices(uint8_t& first, uint8_t& count);
uint8_t countPurchaseEntries(uint8_t& first, uint8_t& end, uint32_t group);
uint8_t clampListScroll(uint8_t& first, uint8_t count);

// Drawing routines and hooks of the legacy purchase screen. They hand their
// pictures to the engine's region hook, which draws nothing in this system.
void drawPurchaseListEntry(uint8_t upper, uint32_t item, uint32_t group, uint8_t highlight, uint8_t show);
void drawPurchaseSideButton(uint8_t pressed, uint32_t item, uint8_t show);
void drawPurchaseCloseButton(uint32_t item, uint8_t show);
void drawPurchaseHeader(uint8_t active, uint32_t group, uint32_t entry, uint8_t upgrade, uint8_t show);
void drawPurchaseGroupButton(uint32_t group, uint8_t chosen, uint32_t item, uint8_t show);
void purchaseScreenStub();
void drawBoxStub();
void drawFrameStub();
void clearScreenStub();
void highlightStub();
void underlineStub();
void purchaseSpareStub();
int32_t purchaseValueStub(int32_t value);
int32_t purchaseTextStub(int32_t value);
int32_t purchaseLineStub(int32_t value);
int32_t drawButtonStub(int32_t value);
int32_t unitScreenValueStub(int32_t value);
int32_t menuValueStub(int32_t value);
int32_t menuCharStub(int32_t value);
