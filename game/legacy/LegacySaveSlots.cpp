/*
 * Runs the screens that pick a save slot and fills in the chosen record of legacySaveSlots.
 * chooseSaveSlot is the way in for loading and saveToSlot for saving; both leave the slot number
 * in chosenSaveSlot, or 13 when none was picked. Saving by mail goes through runMailSlotMenu,
 * which also puts into the slot the password that loading asks for later. Only records in memory
 * change here; no file is read or written.
 */
#include "game/legacy/LegacySaveSlots.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "game/legacy/LegacyDialogMenus.h"
#include "game/legacy/LegacyInput.h"
#include "game/legacy/LegacyMenuBar.h"
#include "game/model/EnginePlatform.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"

PlayerRecord legacySaveSlots[kLegacySaveSlots] = {};
uint8_t chosenSaveSlot = 13;

namespace {

constexpr uint8_t kExitEntry = 12;
// Not the same as the exit entry: the menus return 12 for leaving, while chosenSaveSlot says 13
// for no slot.
constexpr uint8_t kNoChosenSlot = 13;
constexpr uint8_t kFirstMailSlot = 10;
constexpr int32_t kNameLength = 13;
constexpr int32_t kDescriptionLength = 159;
constexpr int32_t kPasswordLength = 15;

// Menu ids of the slot screen's thirteen entries.
constexpr int32_t kSlotIds[kLegacyMenuEntries] = {46, 47, 48, 49, 50, 55, 56, 57, 58, 59, 60, 61, 39};

// A stored text field read up to its width: never past the field, whatever it holds.
void copyField(char* out, size_t outSize, const void* field, size_t width)
{
    const char* text = static_cast<const char*>(field);
    // outSize must be at least 1, or the subtraction wraps round. A field filled to its full width
    // has no terminator, so callers give a buffer one byte larger.
    const size_t length = std::min<size_t>(strnlen(text, width), outSize - 1);
    std::memcpy(out, text, length);
    out[length] = 0;
}

// The two boxes of the slot screen: the entry's name above, its description below.
void showSlot(uint8_t slot, bool withDescription)
{
    char name[sizeof legacySaveSlots[0].name + 1];
    copyField(name, sizeof name, legacySaveSlots[slot].name, sizeof legacySaveSlots[slot].name);
    showEngineMessage(0, 0, 0, 1, "%s", name);
    if (!withDescription) return;
    char description[sizeof legacySaveSlots[0].description + 1];
    copyField(description, sizeof description, legacySaveSlots[slot].description,
              sizeof legacySaveSlots[slot].description);
    showEngineMessage(0, 0, 0, 2, "%s", description);
}

// Letters a-z to upper case; everything else as typed.
void toUpperLetters(char* text)
{
    for (; *text != 0; ++text)
        if (*text >= 'a' && *text <= 'z') *text = char(*text - 'a' + 'A');
}

// A password typed in the bottom box after the prompt, turned to upper case. Never shown.
void readPassword(const char* prompt, char (&password)[kPasswordLength + 1])
{
    showEngineMessage(0, 0, 0, 2, "%s", prompt);
    // The result is not looked at: when the input ends early, what was typed so far is the
    // password.
    legacyPromptText(password, kPasswordLength);
    toUpperLetters(password);
}

bool passwordMatches(const PlayerRecord& slot)
{
    char typed[kPasswordLength + 1];
    readPassword("What is your password?", typed);
    char stored[sizeof slot.password + 1];
    copyField(stored, sizeof stored, slot.password, sizeof slot.password);
    // Passwords are turned to upper case when chosen and when asked for, so "Rome" matches "ROME".
    return std::strcmp(typed, stored) == 0;
}

// The slot's description: the game date, and the hour when a day has several turns.
void describeGameDate(char* out, size_t size)
{
    int written = std::snprintf(out, size, "%s %u 19%u", monthName(gameMonth), unsigned(gameDay), unsigned(gameYear));
    // snprintf returns the length it wanted, so a cut date leaves no room and the hour is skipped.
    // The test for 0 also guards the division below.
    if (turnsPerDay != 0 && written >= 0 && size_t(written) < size) {
        // The day starts at 8 and a turn lasts at least 2 hours. With 4 turns a day a turn is 12 /
        // 4 = 3 hours, so counter 2 gives 14:00; with 10 turns the quotient 1 is raised to 2.
        const unsigned hour = unsigned(dayTurnCounter) * std::max(2u, 12u / turnsPerDay) + 8u;
        std::snprintf(out + written, size - size_t(written), "  %u:00 ", hour);
    }
}

}  // namespace

uint8_t runSaveSlotMenu(bool load)
{
    const uint8_t slots = load ? kLegacySaveSlots : kFirstMailSlot;
    LegacyMenuEntry entries[kLegacyMenuEntries];
    char captions[kLegacyMenuEntries][sizeof legacySaveSlots[0].name + 1];
    for (uint8_t e = 0; e < kLegacyMenuEntries; ++e) {
        const bool isSlot = e < kExitEntry;
        if (isSlot)
            copyField(captions[e], sizeof captions[e], legacySaveSlots[e].name, sizeof legacySaveSlots[e].name);
        else
            std::strcpy(captions[e], "EXIT");
        // Saving offers slots 0-9, as the mail slots have their own menu. Loading offers the mail
        // slots too, but only slots whose control is 1, which saveToSlot sets.
        const bool choosable = !isSlot || (e < slots && (!load || legacySaveSlots[e].control == 1));
        entries[e] = LegacyMenuEntry{captions[e], kSlotIds[e], {-1, -1}, choosable};
    }
    const int32_t page = legacyMenuBar.page;
    legacyMenuBar.page = kLegacyDialogPage;
    fillLegacyMenuBar(entries, kLegacyMenuEntries, -1);
    drawMenuBar();
    showMenuTitle(load ? "LOAD" : "SAVE", "GAME");
    // An entry that cannot be chosen is passed over; Escape (no entry), or a source with nothing more to give, is
    // "EXIT".
    uint16_t choice = kExitEntry;
    for (;;) {
        const uint16_t answer = legacyInput().WaitMenuChoice();
        if (answer == 0xFFFF) break;
        if (answer < kLegacyMenuEntries && legacyMenuBar.enabled[answer] != 0) {
            choice = answer;
            break;
        }
        if (!legacyInput().HasInput()) break;
    }
    // Only the page number is put back. The bar still holds the slot names until a page is filled
    // again.
    legacyMenuBar.page = page;
    if (choice >= kExitEntry) return kExitEntry;
    const uint8_t slot = uint8_t(choice);
    showSlot(slot, true);
    // Only mail slots ask for a password, and only on loading. A wrong one ends as "EXIT" does.
    if (load && slot >= kFirstMailSlot && legacySaveSlots[slot].noPassword == 0 &&
        !passwordMatches(legacySaveSlots[slot]))
        return kExitEntry;
    return slot;
}

void chooseSaveSlot()
{
    chosenSaveSlot = kNoChosenSlot;
    const uint8_t slot = runSaveSlotMenu(true);
    if (slot < kExitEntry) chosenSaveSlot = slot;
}

uint8_t runMailSlotMenu()
{
    char captions[2][sizeof legacySaveSlots[0].name + 1];
    LegacyMenuEntry entries[2];
    for (uint8_t e = 0; e < 2; ++e) {
        const PlayerRecord& slot = legacySaveSlots[kFirstMailSlot + e];
        copyField(captions[e], sizeof captions[e], slot.name, sizeof slot.name);
        entries[e] = LegacyMenuEntry{captions[e], kSlotIds[kFirstMailSlot + e], {-1, -1}, true};
    }
    const uint16_t choice = runDialogMenu(entries, 2, -1, "SAVE", "PBM", true);
    if (choice > 1) return kExitEntry;   // only when the source ran out of input
    const uint8_t slotNumber = uint8_t(kFirstMailSlot + choice);
    PlayerRecord& slot = legacySaveSlots[slotNumber];
    showSlot(slotNumber, true);

    const uint8_t side = currentSide & 1;
    const uint8_t other = side ^ 1;
    // A side picks its password at its first save by mail; it is kept in legacySaveInfo for the
    // other side's later saves.
    if (firstTurnPending[side] != 0) {
        char password[kPasswordLength + 1];
        readPassword("Choose your password...", password);
        std::memset(legacySaveInfo[side], 0, sizeof legacySaveInfo[side]);
        std::memcpy(legacySaveInfo[side], password, std::strlen(password));
    }
    // The slot is for the other side to open, so it carries that side's password. While that
    // side's first turn is pending it has not chosen one, and the slot is marked as needing none.
    slot.noPassword = firstTurnPending[other] != 0 ? 1 : 0;
    std::memset(slot.password, 0, sizeof slot.password);
    if (slot.noPassword == 0) {
        const size_t length = strnlen(reinterpret_cast<const char*>(legacySaveInfo[other]), kPasswordLength);
        std::memcpy(slot.password, legacySaveInfo[other], length);
    }
    return slotNumber;
}

void saveToSlot(bool playByMail)
{
    chosenSaveSlot = kNoChosenSlot;
    const uint8_t slotNumber = playByMail ? runMailSlotMenu() : runSaveSlotMenu(false);
    if (slotNumber >= kLegacySaveSlots) return;
    chosenSaveSlot = slotNumber;
    PlayerRecord& slot = legacySaveSlots[slotNumber];

    char description[kDescriptionLength + 1] = {};
    describeGameDate(description, sizeof description);
    showEngineMessage(0, 0, 0, 2, "%s", description);
    char name[kNameLength + 1];
    copyField(name, sizeof name, slot.name, sizeof slot.name);
    // Both texts are edited from a starting value: the slot's old name and the game date. If the
    // input runs out, the slot is still filled with the text as it stands.
    legacyEditTextLine(name, kNameLength);
    legacyEditTextLine(description, kDescriptionLength);

    // Clearing first removes the tail of a longer old name. The terminator is not copied, which is
    // enough because copyField reads these fields by width.
    std::memset(slot.name, 0, sizeof slot.name);
    std::memcpy(slot.name, name, std::strlen(name));
    std::memset(slot.description, 0, sizeof slot.description);
    std::memcpy(slot.description, description, std::strlen(description));
    slot.control = 1;
}
