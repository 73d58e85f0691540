// The event journal: its posts and their packed records, the flush marks and the receivers' order, undo, and a
// receiver that fails part way through a batch.
#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "HistoryFixture.h"
#include "game/model/CombatOutcome.h"
#include "game/records/JournalRecords.h"

namespace {

// Both receivers write into one list: "e3" is the e-mail writer given kind 3, "h3" the history formatter.
class RecordingReceiver : public JournalReceiver {
public:
    RecordingReceiver(char tag, std::vector<std::string>& calls) : mTag(tag), mCalls(calls) {}
    void ReceiveEvent(uint8_t kind, const std::vector<uint8_t>& record) override
    {
        mCalls.push_back(std::string(1, mTag) + std::to_string(kind));
        records.push_back(record);
        if (failOn == kind)
            throw std::runtime_error("receiver failed");
    }
    std::vector<std::vector<uint8_t>> records;
    int failOn = -1;

private:
    char mTag;
    std::vector<std::string>& mCalls;
};

class JournalTest : public HistoryTest {
protected:
    void SetUp() override
    {
        HistoryTest::SetUp();
        journal->SetEMailReceiver(&email);
        journal->SetHistoryReceiver(&history);
    }
    std::vector<std::string> calls;
    RecordingReceiver email{'e', calls};
    RecordingReceiver history{'h', calls};
};

using Calls = std::vector<std::string>;

TEST_F(JournalTest, MarksAndTheOrderOfTheReceivers)
{
    // A turn end on an empty journal goes to both, e-mail first.
    EXPECT_EQ(journal->Flush(TURN_END), 0);
    EXPECT_EQ(calls, (Calls{"e2", "h2"}));
    // A turn start goes to the history at once (its header is the turn's as it starts) and waits for the next
    // flush to reach the e-mail writer, once.
    calls.clear();
    EXPECT_EQ(journal->Flush(TURN_START), 0);
    EXPECT_EQ(calls, (Calls{"h1"}));
    EXPECT_EQ(journal->Pending().size(), 1u);
    EXPECT_EQ(journal->Flush(FLUSH_MARK), 0);
    EXPECT_EQ(calls, (Calls{"h1", "e1", "e3", "h3"}));
    // Other marks are refused and change nothing; nothing pending calls no receiver.
    calls.clear();
    Move(1, 0);
    EXPECT_EQ(journal->Flush(0), kJournalWrongKind);
    EXPECT_EQ(journal->Flush(4), kJournalWrongKind);
    EXPECT_EQ(journal->Pending().size(), 1u);
    journal->Flush(FLUSH_MARK);
    calls.clear();
    EXPECT_EQ(journal->FlushPending(), 0);
    EXPECT_TRUE(calls.empty());
}

// Every kind reaches the receivers its table gives it, in the order posted.
TEST_F(JournalTest, EachKindReachesItsReceivers)
{
    const uint8_t unit[49] = {};
    journal->PostUnitMove(UNIT_MOVE, 0, 1, 1, 1, 2, 2);
    journal->PostCombat(COMBAT, 0, 0, 1, 2, 3, 4);
    journal->PostDeploy(DEPLOY, 0, 5, unit);
    journal->PostSupportFire(SUPPORT_FIRE, 3, 4, 4);
    journal->PostComment(COMMENT, "hello");
    journal->PostUnitAtHex(DISBAND, 0, 1, 2, 3);
    journal->PostUnitAtHex(MOUNT, 0, 1, 2, 3);
    journal->PostUnitAtHex(EMBARK, 0, 1, 2, 3);
    journal->PostDisembark(DISEMBARK, 0, 1, 2, 3, 1234, 1234);
    journal->PostUnitMove(RETREAT, 0, 2, 3, 4, 5, 6);
    journal->PostUnitEvent(SURRENDER, 0, 2);
    journal->PostCapture(CAPTURE, 0, 1, 3, 4, 1, "Warsaw");
    journal->PostLosses(LOSSES, 0, 1, 2, 0, 10, 6);
    journal->PostReplacements(REPLACEMENTS, 0, 1, 1);
    journal->PostUnitEvent(RESUPPLY, 0, 1);
    journal->PostUpgrade(UPGRADE, 0, 1, 20, 30);
    journal->Append(7, {});
    journal->Flush(FLUSH_MARK);
    EXPECT_EQ(calls, (Calls{"e4", "h4", "e5", "h5", "e6", "h6", "h8", "e9", "e10", "h10", "e11", "e12", "e13",
                            "h14", "h15", "h16", "h17", "e18", "e19", "e20", "e3", "h3"}));
    EXPECT_TRUE(journal->IsEmpty());
}

TEST_F(JournalTest, PostsRefuseKindsTheyDoNotTake)
{
    const uint8_t unit[49] = {};
    EXPECT_EQ(journal->PostCombat(UNIT_MOVE, 0, 0, 1, 2, 3, 4), kJournalWrongKind);
    EXPECT_EQ(journal->PostUnitMove(COMBAT, 0, 1, 1, 1, 2, 2), kJournalWrongKind);
    EXPECT_EQ(journal->PostDeploy(UPGRADE, 0, 1, unit), kJournalWrongKind);
    EXPECT_EQ(journal->PostUpgrade(DEPLOY, 0, 1, 2, 3), kJournalWrongKind);
    EXPECT_EQ(journal->PostUnitAtHex(DISEMBARK, 0, 1, 2, 3), kJournalWrongKind);
    EXPECT_EQ(journal->PostDisembark(EMBARK, 0, 1, 2, 3, 4, 5), kJournalWrongKind);
    EXPECT_EQ(journal->PostComment(CAPTURE, "x"), kJournalWrongKind);
    EXPECT_EQ(journal->PostSupportFire(COMBAT, 1, 2, 3), kJournalWrongKind);
    EXPECT_EQ(journal->PostUnitEvent(RETREAT, 0, 1), kJournalWrongKind);
    EXPECT_EQ(journal->PostCapture(LOSSES, 0, 1, 2, 3, 1, "x"), kJournalWrongKind);
    EXPECT_EQ(journal->PostLosses(CAPTURE, 0, 1, 2, 0, 1, 1), kJournalWrongKind);
    EXPECT_TRUE(journal->IsEmpty());
}

// The packed records are the sizes the e-mail move file stores, and hold their fields little-endian in order.
TEST_F(JournalTest, RecordsArePackedByteForByte)
{
    const uint8_t unit[49] = {};
    struct Case {
        uint8_t kind;
        size_t bytes;
    };
    journal->PostUnitMove(UNIT_MOVE, 1, 0x0102, 3, 4, 5, 0x0607);
    journal->PostCombat(COMBAT, 2, 1, 7, 8, 9, 10);
    journal->PostDeploy(DEPLOY, 0, 5, unit);
    journal->PostSupportFire(SUPPORT_FIRE, 3, 4, 8);
    journal->PostComment(COMMENT, "hello");
    journal->PostUnitAtHex(DISBAND, 0, 1, 2, 3);
    journal->PostDisembark(DISEMBARK, 0, 1, 2, 3, 1234, 1234);
    journal->PostUnitMove(RETREAT, 0, 2, 3, 4, 5, 6);
    journal->PostUnitEvent(SURRENDER, 0, 2);
    journal->PostCapture(CAPTURE, 0, 1, 3, 4, 1, "Warsaw");
    journal->PostLosses(LOSSES, 0, 1, 2, 0, 10, 6);
    journal->PostReplacements(REPLACEMENTS, 0, 1, 1);
    journal->PostUnitEvent(RESUPPLY, 0, 1);
    journal->PostUpgrade(UPGRADE, 0, 1, 20, 30);
    const Case cases[] = {{UNIT_MOVE, 11}, {COMBAT, 247},   {DEPLOY, 52},   {SUPPORT_FIRE, 14}, {COMMENT, 256},
                          {DISBAND, 7},    {DISEMBARK, 11}, {RETREAT, 19},  {SURRENDER, 11},    {CAPTURE, 212},
                          {LOSSES, 8},     {REPLACEMENTS, 4}, {RESUPPLY, 3}, {UPGRADE, 7}};
    ASSERT_EQ(journal->Pending().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(journal->Pending()[i].kind, cases[i].kind);
        EXPECT_EQ(journal->Pending()[i].record.size(), cases[i].bytes) << int(cases[i].kind);
    }
    EXPECT_EQ(journal->Pending()[0].record, (std::vector<uint8_t>{1, 2, 1, 3, 0, 4, 0, 5, 0, 7, 6}));
    // Support fire: two zero bytes, then the point and the kind as 32-bit values.
    EXPECT_EQ(journal->Pending()[3].record,
              (std::vector<uint8_t>{0, 0, 3, 0, 0, 0, 4, 0, 0, 0, 8, 0, 0, 0}));
}

TEST_F(JournalTest, TextsAreTerminatedAndZeroFilled)
{
    // A 19-character place name comes back as exactly those characters; a longer one is cut at 199.
    journal->PostCapture(CAPTURE, 0, 1, 3, 4, 1, "Nineteen characters");
    const std::string longName(250, 'x');
    journal->PostCapture(CAPTURE, 0, 1, 3, 4, 1, longName.c_str());
    char comment[300];
    std::memset(comment, 'q', sizeof comment);
    std::strcpy(comment, "short");
    journal->PostComment(COMMENT, comment);
    const auto first = unpackRecord<CaptureEventRecord>(journal->Pending()[0].record);
    EXPECT_STREQ(first.name, "Nineteen characters");
    const auto second = unpackRecord<CaptureEventRecord>(journal->Pending()[1].record);
    EXPECT_EQ(std::string(second.name), std::string(199, 'x'));
    const std::vector<uint8_t>& text = journal->Pending()[2].record;
    EXPECT_EQ(std::string(text.begin(), text.begin() + 5), "short");
    for (size_t i = 5; i < text.size(); ++i)
        ASSERT_EQ(text[i], 0) << i;
}

// The combat record holds the outcome as it was when posted, not as a later attack leaves it.
TEST_F(JournalTest, CombatCopiesTheOutcomeWhenPosted)
{
    CombatOutcome& outcome = shellSeam().GetCombatOutcome();
    outcome.Reset();
    outcome.SetValue(0, 77);
    outcome.SetCurrentRow(2);
    outcome.SetTableValue(3, 55);
    journal->PostCombat(COMBAT, 0, 0, 1, 2, 3, 4);
    outcome.Reset();
    journal->Flush(FLUSH_MARK);
    const auto record = unpackRecord<CombatEventRecord>(email.records.at(0));
    EXPECT_EQ(record.values[0], 77);
    EXPECT_EQ(record.table[2 * CombatEventRecord::kColumns + 3], 55);
}

TEST_F(JournalTest, UndoDropsTheNewestEventButNeverATurnMark)
{
    EXPECT_EQ(journal->DropLastEvent(), kJournalEmpty);
    EXPECT_EQ(journal->RemoveLast(), kJournalNoEvent);
    journal->Flush(TURN_START);
    Move(1, 0, 1, 1);
    Move(2, 0, 5, 5);
    EXPECT_EQ(journal->DropLastEvent(), 0);
    ASSERT_EQ(journal->Pending().size(), 2u);
    EXPECT_EQ(unpackRecord<UnitMoveRecord>(journal->Pending()[1].record).slot, 1);
    EXPECT_EQ(journal->DropLastEvent(), 0);
    // The turn's start stays: the turn header, logged when the turn started, still reaches the e-mail writer.
    EXPECT_EQ(journal->DropLastEvent(), kJournalEmpty);
    journal->Flush(TURN_END);
    EXPECT_EQ(calls, (Calls{"h1", "e1", "e2", "h2"}));
}

// A receiver that fails does not keep the other receivers from the batch, the batch is gone afterwards (no event
// is handed over twice), and the failure reaches the caller once.
TEST_F(JournalTest, AFailingReceiverLosesOnlyItsOwnEvent)
{
    email.failOn = UNIT_MOVE;
    Move(1, 0);
    Move(2, 0);
    EXPECT_THROW(journal->Flush(FLUSH_MARK), std::runtime_error);
    EXPECT_TRUE(journal->IsEmpty());
    EXPECT_EQ(calls, (Calls{"e4", "h4", "e4", "h4", "e3", "h3"}));
    calls.clear();
    email.failOn = -1;
    journal->Flush(FLUSH_MARK);
    EXPECT_EQ(calls, (Calls{"e3", "h3"}));
}

}   // namespace
