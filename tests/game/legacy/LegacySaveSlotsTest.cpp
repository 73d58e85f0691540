/*
 * Plays scripted menu choices and typed text into saveToSlot and chooseSaveSlot, then checks the
 * global slot records, the stored passwords, the menu bar and the messages shown. A save asks for
 * the slot, then for a password on a side's first play-by-mail save, then for the name and the
 * description, so each script must supply its input in that order. The result of a choice is read
 * from chosenSaveSlot, where 13 means that no slot was chosen. All this state is global, and the
 * fixture sets it anew before each test.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "game/legacy/LegacyMenuBar.h"
#include "game/legacy/LegacySaveSlots.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "tests/game/legacy/LegacyScript.h"

namespace {

// A field filled to its whole width has no terminating zero, so the length is found with strnlen
// and never exceeds the width.
std::string text(const char* field, size_t width) { return std::string(field, strnlen(field, width)); }
std::string text(const uint8_t* field, size_t width) { return text(reinterpret_cast<const char*>(field), width); }

class LegacySaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Zeroed records have control 0, which marks a slot as empty: it cannot be chosen for
        // loading.
        std::memset(legacySaveSlots, 0, sizeof legacySaveSlots);
        std::memset(legacySaveInfo, 0, sizeof legacySaveInfo);
        chosenSaveSlot = 13;
        currentSide = 0;
        // While a side's flag is set, its play-by-mail save asks for a new password.
        firstTurnPending[0] = firstTurnPending[1] = 1;
        gameMonth = 3;
        gameDay = 14;
        gameYear = 41;
        turnsPerDay = 0;
        dayTurnCounter = 0;
    }
};

TEST_F(LegacySaveSlotsTest, AGameSavedToASlotIsLoadedFromItAndTheLivePlayerRecordsStayApart)
{
    PlayerRecord live[2];
    // A fixed non-zero pattern, so that a save or load that cleared or replaced the live records
    // would show in the memcmp below.
    std::memset(playerRecords, 0x5A, sizeof playerRecords);
    std::memcpy(live, playerRecords, sizeof live);
    {
        // The block ends this script before the next one is created.
        LegacyScript script;
        // Slot 1; the name typed; the date description kept with Enter.
        script.Menu({1}).Type("Kursk").Type("", true);
        saveToSlot(false);
        // Everything scripted was read; input left over would mean that a prompt was not asked.
        EXPECT_FALSE(script.HasInput());
    }
    EXPECT_EQ(chosenSaveSlot, 1);
    EXPECT_EQ(legacySaveSlots[1].control, 1);
    EXPECT_EQ(text(legacySaveSlots[1].name, 14), "Kursk");
    EXPECT_EQ(text(legacySaveSlots[1].description, 160), "March 14 1941");
    EXPECT_EQ(std::memcmp(live, playerRecords, sizeof live), 0);

    LegacyScript script;
    // Slot 0 is empty and passed over; slot 1 loads; then Escape leaves without a slot.
    script.Menu({0, 1, 0xFFFF});
    chooseSaveSlot();
    EXPECT_EQ(chosenSaveSlot, 1);
    // This call reads the remaining 0xFFFF. The slot goes back to 13 and does not stay at the 1 of
    // the earlier choice.
    chooseSaveSlot();
    EXPECT_EQ(chosenSaveSlot, 13);
}

TEST_F(LegacySaveSlotsTest, TheDescriptionStartsWithTheDateAndTheHourWhenADayHasSeveralTurns)
{
    struct Case {
        uint8_t turnsPerDay, turnOfDay;
        const char* description;
    };
    // The hour is 8 plus the turn times 12 / turnsPerDay. With 2 turns, turn 1 gives 8 + 6 = 14;
    // with 4, turn 2 gives 8 + 2 * 3 = 14; with 12, one hour a turn is raised to two, so turn 3
    // gives 8 + 3 * 2 = 14.
    const Case cases[] = {
        {0, 0, "March 14 1941"},
        {2, 0, "March 14 1941  8:00 "},
        {2, 1, "March 14 1941  14:00 "},
        {4, 2, "March 14 1941  14:00 "},   // 12 / 4 = 3 hours a turn
        {12, 3, "March 14 1941  14:00 "},  // never less than 2 hours a turn
    };
    for (const Case& c : cases) {
        turnsPerDay = c.turnsPerDay;
        dayTurnCounter = c.turnOfDay;
        LegacyScript script;
        // The same slot is saved five times. Its description is built anew from the date each
        // time, while the typed "n" is added to the name already there.
        script.Menu({9}).Type("n").Type("", true);
        saveToSlot(false);
        EXPECT_EQ(text(legacySaveSlots[9].description, 160), c.description);
    }
    // The player edits the description after the date.
    LegacyScript script;
    turnsPerDay = 0;
    // The name is kept as it is, and " attack" goes after the prepared date; the space before it
    // is part of the typed text.
    script.Menu({9}).Type("", true).Type(" attack");
    saveToSlot(false);
    EXPECT_EQ(text(legacySaveSlots[9].name, 14), "nnnnn");   // each save edits the name the slot had
    EXPECT_EQ(text(legacySaveSlots[9].description, 160), "March 14 1941 attack");
}

TEST_F(LegacySaveSlotsTest, PlayByMailSlotsAreNotOfferedForOrdinarySavesAndEmptySlotsNotForLoading)
{
    LegacyScript script;
    // 10 and 11 are disabled in an ordinary save and passed over within the same call; 12 is the
    // EXIT entry, which leaves without a slot.
    script.Menu({10, 11, 12});
    saveToSlot(false);
    EXPECT_EQ(chosenSaveSlot, 13);
    EXPECT_EQ(legacyMenuBar.enabled[10], 0);
    EXPECT_EQ(legacyMenuBar.enabled[11], 0);
    EXPECT_EQ(legacyMenuBar.enabled[9], 1);
    EXPECT_STREQ(legacyMenuBar.captions[12], "EXIT");
    EXPECT_EQ(legacyMenuBar.ids[5], 55);
    // Leaving through EXIT has written to none of the slots.
    for (const PlayerRecord& slot : legacySaveSlots) EXPECT_EQ(slot.control, 0);

    // Loading: a used play-by-mail slot without a password can be chosen, the empty ones cannot.
    legacySaveSlots[10].control = 1;
    legacySaveSlots[10].noPassword = 1;
    script.Menu({3, 11, 10});
    chooseSaveSlot();
    EXPECT_EQ(chosenSaveSlot, 10);
    // Slots 0 to 9 are still empty here, so the load menu disables them, although an ordinary save
    // offers them.
    for (int e = 0; e < 10; ++e) EXPECT_EQ(legacyMenuBar.enabled[e], 0) << e;
}

TEST_F(LegacySaveSlotsTest, PlayByMailPasswordsAreAskedOnASidesFirstSaveAndCheckedWithoutRegardToCase)
{
    // Lives for the whole test, so the check at the end covers the lines of all the saves and
    // loads below.
    LegacyMessages messages;
    {
        // Side 0's first mail save: its password is asked; side 1 has none yet, so the slot needs none.
        LegacyScript script;
        // In a play-by-mail save menu entry 0 stands for slot 10 and entry 1 for slot 11. The
        // typed texts are the password, the name and the description, in that order.
        script.Menu({0}).Type("secret1").Type("Axis").Type("", true);
        saveToSlot(true);
        EXPECT_FALSE(script.HasInput());
    }
    EXPECT_EQ(chosenSaveSlot, 10);
    // The password is kept in upper case, so the stored form does not depend on how it was typed.
    EXPECT_EQ(text(legacySaveInfo[0], 20), "SECRET1");
    EXPECT_EQ(legacySaveSlots[10].noPassword, 1);
    EXPECT_EQ(text(legacySaveSlots[10].name, 14), "Axis");
    EXPECT_TRUE(messages.Shown("Choose your password..."));
    // The test ends side 0's first turn by hand; with the flag at 0 its next save goes straight to
    // the name.
    firstTurnPending[0] = 0;

    {
        // Side 1's first mail save: its own password, and side 0's goes into the slot for side 0 to give.
        currentSide = 1;
        LegacyScript script;
        script.Menu({1}).Type("Bravo-9").Type("Allies").Type("", true);
        saveToSlot(true);
    }
    EXPECT_EQ(chosenSaveSlot, 11);
    EXPECT_EQ(text(legacySaveInfo[1], 20), "BRAVO-9");
    EXPECT_EQ(legacySaveSlots[11].noPassword, 0);
    // The slot carries the password of the side that did not save it, since that is the one asked
    // for on loading.
    EXPECT_EQ(text(legacySaveSlots[11].password, 20), "SECRET1");
    firstTurnPending[1] = 0;

    struct Load {
        const char* typed;
        uint8_t slot;
    };
    // Only case is ignored. The whole text has to match: "secret" is too short and "secret1!" too
    // long, and both leave the choice at 13.
    const Load loads[] = {{"secret1", 11}, {"SECRET1", 11}, {"sEcReT1", 11}, {"secret2", 13}, {"secret", 13},
                          {"secret1!", 13}};
    for (const Load& load : loads) {
        LegacyScript script;
        script.Menu({11}).Type(load.typed);
        chooseSaveSlot();
        EXPECT_EQ(chosenSaveSlot, load.slot) << load.typed;
    }

    {
        // Side 0's second mail save asks no password: the typed keys name the slot.
        currentSide = 0;
        LegacyScript script;
        script.Menu({0}).Type("Again").Type("", true);
        saveToSlot(true);
        EXPECT_FALSE(script.HasInput());
    }
    EXPECT_EQ(text(legacySaveInfo[0], 20), "SECRET1");
    EXPECT_EQ(text(legacySaveSlots[10].name, 14), "AxisAgain");
    // On side 0's first save this was 1, because side 1 had no password yet. Now it has one, so
    // the slot needs it.
    EXPECT_EQ(legacySaveSlots[10].noPassword, 0);
    EXPECT_EQ(text(legacySaveSlots[10].password, 20), "BRAVO-9");

    // The passwords never reach the screen.
    for (const std::string& line : messages.lines) {
        EXPECT_EQ(line.find("SECRET"), std::string::npos) << line;
        EXPECT_EQ(line.find("BRAVO"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
    }
}

TEST_F(LegacySaveSlotsTest, SlotTextsFilledToTheirWholeWidthAreReadWithinTheirFields)
{
    std::memset(legacySaveSlots[2].name, 'N', sizeof legacySaveSlots[2].name);
    std::memset(legacySaveSlots[2].description, 'D', sizeof legacySaveSlots[2].description);
    // 21 bytes from noPassword on: one for the flag itself and 20 for the password, which counts
    // on the password following directly. The non-zero flag lets the slot load without a question.
    std::memset(&legacySaveSlots[2].noPassword, 'X', 21);
    legacySaveSlots[2].control = 1;
    LegacyMessages messages;
    LegacyScript script;
    script.Menu({2});
    chooseSaveSlot();
    EXPECT_EQ(chosenSaveSlot, 2);
    // The 19 does not shorten a name of 14 letters; a caption longer than 14 would mean that
    // reading ran past the name field.
    EXPECT_EQ(std::string(legacyMenuBar.captions[2]), std::string(14, 'N').substr(0, 19));
    EXPECT_TRUE(messages.Shown(std::string(160, 'D')));
}

}  // namespace
