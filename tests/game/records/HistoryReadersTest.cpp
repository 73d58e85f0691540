// The history log's readers on logs the writers made and on logs made by hand: pages, block counts, the step-back
// positions, the caps, and logs that are cut or hold the markers' characters in names.
#include <algorithm>
#include <fstream>

#include <gtest/gtest.h>

#include "HistoryFixture.h"

namespace {

class HistoryReaders : public HistoryTest {
protected:
    // Reopens the log (flushed) as a loaded game's log.
    void Reopen() { ReopenAs(kHistoryTempName); }
    void ReopenAs(const std::string& name)
    {
        journal->FlushPending();
        log().CloseAndRestart(false);
        log().OpenForLoadedGame(PathOf(name), nullptr);
        ASSERT_TRUE(log().IsOpen()) << alerts.texts.size();
    }
    // Replaces the log by the given text after the signature, and reopens it.
    void UseLog(const std::string& text)
    {
        log().CloseAndRestart(false);
        dir.Write("hand.his", "History File" + text);
        ReopenAs("hand.his");
    }
    HistoryPageText Page()
    {
        HistoryPageText page;
        EXPECT_EQ(log().ReadPage(page), 0);
        return page;
    }
    // One turn of the given units' moves (slot numbers of side 0).
    void PlayTurn(const std::vector<uint16_t>& slots)
    {
        NextSideTurn();
        for (uint16_t slot : slots)
            Move(slot, 0, slot, slot);
    }
};

const std::string kPolandHeader =
    "\r\rTURN 1 Poland\rAXIS\r12 turns remaining\r     September 1, 1939\r     Fair\r     Dry\r";

std::string unitBlock(int number, int picture, const char* name, const std::string& lines)
{
    return formatUnitBlock(number, picture, name) + lines;
}

TEST_F(HistoryReaders, SignatureOnlyLogHasNoTurn)
{
    Reopen();
    EXPECT_EQ(log().ReadLastTurn(), HistoryFile::kNothingFound);
}

TEST_F(HistoryReaders, PageOfABlock)
{
    UseLog(kPolandHeader + unitBlock(1, 42, "1st Panzer", "          moves from (1,2) to (2,2).\r") +
           unitBlock(2, 7, "2nd Infantry", "          moves from (3,3) to (4,4).\r"));
    ASSERT_EQ(log().ReadLastTurn(), 0);
    const HistoryPageText page = Page();
    EXPECT_EQ(page.turn, 1);
    EXPECT_EQ(page.unit, 1);
    EXPECT_EQ(page.picture, 42);
    EXPECT_EQ(page.blockCount, 2);
    EXPECT_EQ(page.lastTurn, 1);
    EXPECT_EQ(page.title, "Poland\rAXIS\rSeptember 1, 1939\rFair(Dry)\r");
    EXPECT_EQ(page.text, "     The 1st Panzer\r          moves from (1,2) to (2,2).");
    ASSERT_EQ(log().ReadNextUnit(), 0);
    EXPECT_EQ(Page().text, "     The 2nd Infantry\r          moves from (3,3) to (4,4).\r");
}

TEST_F(HistoryReaders, TurnWithoutBlocks)
{
    UseLog(kPolandHeader + kPolandHeader);
    ASSERT_EQ(log().ReadLastTurn(), 0);
    EXPECT_EQ(log().Page().unit, -1);
    EXPECT_EQ(log().Page().picture, 0);
    HistoryPageText page;
    EXPECT_EQ(log().ReadPage(page), HistoryFile::kNothingFound);
    EXPECT_EQ(page.blockCount, 0);
}

// Three turns of three, two and one blocks, all short (a block is about 70 bytes): every step lands on the next
// block or turn, and stops at the ends.
TEST_F(HistoryReaders, StepsThroughBlocksAndTurns)
{
    NameUnit(1, 0, "A");
    NameUnit(2, 0, "B");
    NameUnit(3, 0, "C");
    PlayTurn({1, 2, 3});
    PlayTurn({2, 1});
    PlayTurn({3});
    Reopen();
    ASSERT_EQ(log().ReadLastTurn(), 0);
    HistoryPageText page = Page();
    EXPECT_EQ(page.turn, 2);
    EXPECT_EQ(page.blockCount, 1);
    EXPECT_EQ(log().ReadNextUnit(), HistoryFile::kNothingFound);
    EXPECT_EQ(log().ReadPreviousUnit(), HistoryFile::kNothingFound);
    EXPECT_EQ(log().ReadNextTurn(), HistoryFile::kNothingFound);
    ASSERT_EQ(log().ReadPreviousTurn(), 0);
    page = Page();
    EXPECT_EQ(page.turn, 1);
    EXPECT_NE(page.title.find("ALLIES"), std::string::npos);
    EXPECT_EQ(page.blockCount, 2);
    ASSERT_EQ(log().ReadPreviousTurn(), 0);
    page = Page();
    EXPECT_EQ(page.blockCount, 3);
    EXPECT_EQ(page.text.substr(0, 10), "     The A");
    // A step that finds nothing leaves the page and the position as they were (the window reads no page then).
    EXPECT_EQ(log().ReadPreviousTurn(), HistoryFile::kNothingFound);
    EXPECT_EQ(log().Page().unit, 1);
    // Forward through the blocks, then back without skipping one.
    const char* names[] = {"A", "B", "C"};
    for (int i = 1; i < 3; ++i) {
        ASSERT_EQ(log().ReadNextUnit(), 0);
        page = Page();
        EXPECT_EQ(page.unit, i + 1);
        EXPECT_EQ(page.text.substr(9, 1), names[i]);
    }
    EXPECT_EQ(log().ReadNextUnit(), HistoryFile::kNothingFound);
    EXPECT_EQ(log().Page().unit, 3);
    for (int i = 1; i >= 0; --i) {
        ASSERT_EQ(log().ReadPreviousUnit(), 0);
        page = Page();
        EXPECT_EQ(page.unit, i + 1);
        EXPECT_EQ(page.text.substr(9, 1), names[i]);
        EXPECT_EQ(page.blockCount, 3);
    }
    EXPECT_EQ(log().ReadPreviousUnit(), HistoryFile::kNothingFound);
    // And forward to the turn after.
    ASSERT_EQ(log().ReadNextTurn(), 0);
    EXPECT_EQ(Page().blockCount, 2);
}

TEST_F(HistoryReaders, TextIsCutAt2047Characters)
{
    std::string lines;
    while (lines.size() < 3000)
        lines += "          moves from (10,20) to (11,20).\r";
    UseLog(kPolandHeader + unitBlock(1, 3, "Long", lines));
    ASSERT_EQ(log().ReadLastTurn(), 0);
    const HistoryPageText page = Page();
    EXPECT_EQ(page.text.size(), 2047u);
    // The position is back on the block, so the window can step on from it.
    EXPECT_EQ(log().ReadNextUnit(), HistoryFile::kNothingFound);
}

// Names that hold the markers' characters are not blocks or turns.
TEST_F(HistoryReaders, MarkerCharactersInNamesAreNotMarkers)
{
    UseLog(kPolandHeader + unitBlock(1, 3, "Odd  Unit", "          attacks the  Unit  Un.\r") +
           unitBlock(2, 4, "Next", "          moves from (1,1) to (2,2).\r"));
    ASSERT_EQ(log().ReadLastTurn(), 0);
    EXPECT_EQ(Page().blockCount, 2);
    ASSERT_EQ(log().ReadNextUnit(), 0);
    EXPECT_EQ(log().Page().unit, 2);
    EXPECT_EQ(log().Page().picture, 4);
    Page();
    ASSERT_EQ(log().ReadPreviousUnit(), 0);
    EXPECT_EQ(log().Page().unit, 1);
}

// A marker is found wherever it stands, across the scan's block boundaries, in both directions; the match is the
// one nearest the position.
TEST_F(HistoryReaders, MarkersAreFoundAcrossScanBlocks)
{
    std::string text;
    std::vector<int32_t> headers;
    for (int turn = 1; text.size() < 20000; ++turn) {
        headers.push_back(static_cast<int32_t>(12 + text.size()));
        text += formatTurnHeader(turn, "Poland", "AXIS", 3, 9, 1, 39, 0, 0);
        text += std::string(static_cast<size_t>(37 * turn % 331), 'x') + "\r";
    }
    UseLog(text);
    for (size_t i = 0; i + 1 < headers.size(); ++i) {
        // Forward from just before a header, backward from just after it.
        log().Seek(headers[i] - 1, 1);
        EXPECT_EQ(log().FindMarker(kTurnMarker, HistoryFile::Direction::Forward), headers[i]);
        log().Seek(headers[i + 1], 1);
        EXPECT_EQ(log().FindMarker(kTurnMarker, HistoryFile::Direction::Backward), headers[i]);
        // From the marker itself: the next one, never itself.
        log().Seek(headers[i], 1);
        EXPECT_EQ(log().FindMarker(kTurnMarker, HistoryFile::Direction::Forward), headers[i + 1]);
    }
    // Without a match the position stays.
    log().Seek(headers[0], 1);
    EXPECT_EQ(log().FindMarker(kTurnMarker, HistoryFile::Direction::Backward), -1);
    EXPECT_EQ(log().GetPosition(), headers[0]);
}

// A log cut anywhere (a crash mid-line) still reads: every reader ends.
TEST_F(HistoryReaders, CutLogsReadToTheirEnd)
{
    const std::string whole = kPolandHeader + unitBlock(1, 42, "1st Panzer", "          moves from (1,2) to (2,2).\r") +
                              kPolandHeader + unitBlock(1, 7, "B", "          moves from (3,3) to (4,4).\r");
    for (size_t cut = 1; cut < whole.size(); cut += 3) {
        UseLog(whole.substr(0, cut));
        HistoryPageText page;
        if (log().ReadLastTurn() == 0) {
            log().ReadPage(page);
            log().ReadPreviousTurn();
            log().ReadPage(page);
            log().ReadNextUnit();
            log().ReadPreviousUnit();
            log().ReadNextTurn();
            log().ReadPage(page);
        }
        EXPECT_LE(page.text.size(), 2047u);
    }
}

// A reopened log goes on where it ended: the next event opens a block numbered after the turn's last.
TEST_F(HistoryReaders, ReopenedLogContinuesItsLastTurn)
{
    NameUnit(1, 0, "A");
    NameUnit(2, 0, "B");
    PlayTurn({1, 2});
    Reopen();
    EXPECT_EQ(log().WriterState().blockCount, 2);
    Move(1, 0);
    journal->FlushPending();
    EXPECT_NE(dir.Read(kHistoryTempName).find("\r     Unit 3\r     Class 0\r     The A\r"), std::string::npos);
}

}   // namespace
