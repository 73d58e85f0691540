// The history log's text as the journal's flushes write it: headers, unit blocks, the event sentences and the
// lines that wait for their place (retreat, surrender, support fire).
#include <gtest/gtest.h>

#include "HistoryFixture.h"

namespace {

// Slot 1 is named on both sides, so a line that mixed up the sides would show the wrong name. The
// "Class 0" in the expected blocks comes from the base fixture, which sets the picture of
// equipment row 0 to 0.
class HistoryWriters : public HistoryTest {
protected:
    void SetUp() override
    {
        // The base goes first: it clears the whole unit table, which would wipe names given
        // earlier.
        HistoryTest::SetUp();
        NameUnit(1, 0, "1st Panzer");
        NameUnit(2, 0, "2nd Infantry");
        NameUnit(1, 1, "Polish Cavalry");
        NameUnit(3, 1, "Krakow Army");
    }
    // The log's lines, the header lines left out.
    std::string Body()
    {
        const std::string text = LogText();
        // The search starts at the last header because every header itself opens with "\r\r".
        // After it, the first "\r\r" is the end of the header's last line plus the "\r" that opens
        // block 1; the +1 below keeps that opening "\r". With no block after the header, the whole
        // text comes back, headers included.
        const size_t header = text.rfind(" turns remaining\r");
        const size_t blockStart = text.find("\r\r", header == std::string::npos ? 0 : header);
        return blockStart == std::string::npos ? text : text.substr(blockStart + 1);
    }
};

TEST(HistoryText, TurnHeaderAndClamps)
{
    EXPECT_EQ(formatTurnHeader(1, "Poland", "AXIS", 12, 9, 1, 39, 0, 0),
              "\r\rTURN 1 Poland\rAXIS\r12 turns remaining\r     September 1, 1939\r     Fair\r     Dry\r");
    // Month 0 reads "Error", while weather 7 and ground 9 fall to the last names, Snowing and
    // Frozen. Month 200 below likewise ends at December.
    const std::string clamped = formatTurnHeader(3, "X", "ALLIES", 1, 0, 2, 40, 7, 9);
    EXPECT_NE(clamped.find("     Error 2, 1940\r     Snowing\r     Frozen\r"), std::string::npos) << clamped;
    EXPECT_NE(formatTurnHeader(1, "X", "AXIS", 1, 200, 1, 41, 0, 0).find("     December 1, 1941\r"), std::string::npos);
}

TEST_F(HistoryWriters, NewLogHoldsOnlyTheSignature)
{
    // Read straight from the file, since LogText() strips these 12 bytes.
    EXPECT_EQ(dir.Read(kHistoryTempName), "History File");
}

TEST_F(HistoryWriters, SideTurnsNumberTheTurns)
{
    // Two side turns make one numbered turn: counters 1 and 2 both read TURN 1, as AXIS and then
    // ALLIES, and 3 reads TURN 2.
    for (int i = 0; i < 3; ++i)
        NextSideTurn();
    const std::string text = LogText();
    const std::vector<std::string> expected = {"TURN 1 ", "\rAXIS\r", "TURN 1 ", "\rALLIES\r", "TURN 2 ", "\rAXIS\r"};
    size_t at = 0;
    for (const std::string& part : expected) {
        // Each search starts at the previous match, which proves the order. It cannot find the
        // same text twice because neighbouring parts differ.
        at = text.find(part, at);
        ASSERT_NE(at, std::string::npos) << part << " in " << text;
    }
}

TEST_F(HistoryWriters, BlocksFollowTheActingUnit)
{
    NextSideTurn();
    Move(1, 0);
    Move(1, 0, 3, 4);
    Move(2, 0);
    // Unit 1 acts again after unit 2, so it gets a new block, number 3, instead of going on in its
    // first one.
    Move(1, 0);
    // The other side's unit of the same slot is another unit.
    journal->PostUnitMove(UNIT_MOVE, 1, 1, 7, 7, 8, 8);
    EXPECT_EQ(Body(),
              "\r     Unit 1\r     Class 0\r     The 1st Panzer\r"
              "          moves from (1,2) to (2,2).\r"
              "          moves from (3,4) to (4,4).\r"
              "\r     Unit 2\r     Class 0\r     The 2nd Infantry\r"
              "          moves from (1,2) to (2,2).\r"
              "\r     Unit 3\r     Class 0\r     The 1st Panzer\r"
              "          moves from (1,2) to (2,2).\r"
              "\r     Unit 4\r     Class 0\r     The Polish Cavalry\r"
              "          moves from (7,7) to (8,8).\r");
    // A new header numbers the blocks from 1 again, even for the unit that acted last.
    NextSideTurn();
    journal->PostUnitMove(UNIT_MOVE, 1, 1, 7, 7, 8, 8);
    EXPECT_EQ(Body(), "\r     Unit 1\r     Class 0\r     The Polish Cavalry\r          moves from (7,7) to (8,8).\r");
}

TEST_F(HistoryWriters, EventSentences)
{
    NextSideTurn();
    // The deployed unit's hex comes from the record as posted.
    UnitRecord placed = {};
    placed.x = 12;
    placed.y = 7;
    journal->PostDeploy(DEPLOY, 0, 2, placed);
    journal->PostUnitAtHex(DISBAND, 0, 2, 4, 5);
    journal->PostCapture(CAPTURE, 0, 1, 12, 7, 1, "Airfield");
    // Only the case of the first letter differs from the call above, yet this name reads as a city
    // and its hex (13,7) is left out.
    journal->PostCapture(CAPTURE, 0, 1, 13, 7, 1, "airfield");
    journal->PostCombat(COMBAT, 2, 0, 1, 1, 3, 3);
    // The 1 before the strengths makes the acting unit the one that loses, as 0 makes it the
    // opponent; falling from 8 to 0 reads "is destroyed".
    journal->PostLosses(LOSSES, 0, 1, 1, 1, 8, 0);
    EXPECT_EQ(Body(),
              "\r     Unit 1\r     Class 0\r     The 2nd Infantry\r"
              "          deploys at (12,7).\r"
              "          disbands at (4,5).\r"
              "\r     Unit 2\r     Class 0\r     The 1st Panzer\r"
              "          captures the Airfield at (12,7).\r"
              "          captures the city of airfield.\r"
              "          is ambushed by the Polish Cavalry.\r"
              "          is destroyed by the Polish Cavalry.\r");
}

// An attack reads: the attack, the support fire it met, the losses; a retreat or surrender of the defender after
// the "reduces" line and before a "destroys" line.
TEST_F(HistoryWriters, WaitingLinesFindTheirPlace)
{
    NextSideTurn();
    // Posted before its combat, this line is held until the "attacks" line is written.
    journal->PostSupportFire(SUPPORT_FIRE, 5, 6, 4);
    journal->PostCombat(COMBAT, 0, 0, 1, 1, 3, 3);
    // Side 0 is the acting side; the slot names the opponent's unit, here the Polish Cavalry. The
    // line waits past the attacker's own loss, 10 to 9, and follows the defender's, 10 to 6.
    journal->PostUnitMove(RETREAT, 0, 1, 3, 3, 4, 3);
    journal->PostLosses(LOSSES, 0, 1, 1, 1, 10, 9);
    journal->PostLosses(LOSSES, 0, 1, 1, 0, 10, 6);
    // The surrender event carries no hex, so (9,8) has to stand in the unit table.
    unitTable[2 * 3 + 1].x = 9;
    unitTable[2 * 3 + 1].y = 8;
    journal->PostCombat(COMBAT, 3, 0, 2, 3, 9, 8);
    journal->PostUnitEvent(SURRENDER, 0, 3);
    journal->PostLosses(LOSSES, 0, 2, 3, 0, 4, 0);
    EXPECT_EQ(Body(),
              "\r     Unit 1\r     Class 0\r     The 1st Panzer\r"
              "          attacks the Polish Cavalry.\r"
              "          is hit by Defensive Artillery from (5,6).\r"
              "          is reduced from 10 to 9 by the Polish Cavalry.\r"
              "          reduces the Polish Cavalry from 10 to 6.\r"
              "          causes the Polish Cavalry to retreat from (3,3) to (4,3).\r"
              "\r     Unit 2\r     Class 0\r     The 2nd Infantry\r"
              "          attacks the Krakow Army.\r"
              "          causes the Krakow Army to surrender at (9,8).\r"
              "          destroys the Krakow Army.\r");
}

TEST_F(HistoryWriters, UnplacedLinesWaitForTheNextTurnOrCombat)
{
    NextSideTurn();
    journal->PostSupportFire(SUPPORT_FIRE, 1, 1, 8);
    journal->PostUnitMove(RETREAT, 0, 1, 3, 3, 4, 3);
    NextSideTurn();
    NextSideTurn();
    journal->PostCombat(COMBAT, 0, 0, 1, 1, 3, 3);
    const std::string text = LogText();
    // No losses follow, so the retreat is written before the next header: one "\r" ends its line
    // and two open the header. The support fire waits longer, across two side turns, for the
    // combat.
    const size_t retreat = text.find("to retreat from (3,3) to (4,3).\r\r\rTURN 1 ");
    EXPECT_NE(retreat, std::string::npos) << text;
    EXPECT_NE(text.find("attacks the Polish Cavalry.\r          is hit by Interceptors from (1,1).\r"),
              std::string::npos)
        << text;
}

// A player's name fills all 19 characters and the flag byte after it is not a terminator.
TEST_F(HistoryWriters, FullLengthNamesStopAtTheirField)
{
    UnitRecord& unit = unitTable[2 * 1 + 0];
    // Exactly 19 bytes are copied, with no terminator, so a reader looking for a zero byte would
    // run on into the flag and break the expected line.
    std::memcpy(unit.name, "Nineteen Characters", 19);
    unit.name[19] = 1;
    unit.nation = 'Z';
    NextSideTurn();
    Move(1, 0);
    EXPECT_NE(Body().find("     The Nineteen Characters\r"), std::string::npos);
}

TEST_F(HistoryWriters, NothingIsWrittenWhilePaused)
{
    NextSideTurn();
    // LogText() flushes first, so nothing posted earlier is still pending when logging goes off.
    const std::string before = LogText();
    log().SetLogging(false);
    EXPECT_EQ(log().LogMove(UnitMoveRecord{}), 5);
    EXPECT_EQ(log().WriteTurnHeader(TURN_START), 0);
    Move(1, 0);
    NextSideTurn();
    EXPECT_EQ(LogText(), before);
    // A bad mark while logging.
    log().SetLogging(true);
    // The mark is checked only while logging: a paused log returned 0 above, and 9 now returns 4.
    EXPECT_EQ(log().WriteTurnHeader(9), 4);
}

}   // namespace
