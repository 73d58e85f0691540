// The move records of e-mail move files: the bytes each writer lays down, the combat writer's effect on the
// combat outcome, and the reader that takes a record from another player's file only when every field is one the
// game holds.
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/TempDir.h"
#include "framework/base/zFile.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EquipmentTable.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailMoveRecords.h"
#include "game/records/EventJournal.h"
#include "tests/game/records/RecordBytes.h"

namespace {

using Result = EMailReadResult;

// Runs one journal record through WriteEvent with a fresh outcome, so the combat writer's changes
// never carry over to the next record. The check is an EXPECT because a function that returns a
// value cannot use ASSERT; after a failure the caller still gets whatever was written.
Bytes written(uint8_t kind, const Bytes& record)
{
    Bytes out;
    CombatOutcome outcome;
    EXPECT_EQ(EMailMoveWriter::WriteEvent(out, kind, record, outcome), 0);
    return out;
}

// The e-mail record of the event `post` gives the journal, as the journal packs it in the game.
template <class Post>
Bytes posted(Post post)
{
    EventJournal journal;
    EXPECT_EQ(post(journal), 0);
    // Calling back() on an empty container is undefined, so a post that left nothing pending gives
    // empty bytes and the caller's comparison fails instead.
    if (journal.Pending().empty())
        return {};
    const JournalEvent& event = journal.Pending().back();
    return written(event.kind, event.record);
}

// Twelve bytes: kind, side, then slot and both hexes as 16-bit numbers, low byte first. The
// journal and the writer are expected to take fields out of range, such as side 2, as they come;
// refusing them is left to the reader.
Bytes moveRecord(uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY)
{
    return posted([&](EventJournal& j) { return j.PostUnitMove(UNIT_MOVE, side, slot, fromX, fromY, toX, toY); });
}

// Each group of fields gets its own run of numbers, so a shifted or swapped field shows up in the
// bytes: values 100 to 105, row masks from 0x7F00, and cells of three times their index, up to 104
// * 3 = 312.
CombatEventRecord combat(uint8_t side, uint16_t attacker, uint16_t other, uint16_t x, uint16_t y)
{
    CombatEventRecord r;
    r.mode = 2;
    r.side = side;
    r.attackerSlot = attacker;
    r.otherSlot = other;
    r.x = x;
    r.y = y;
    r.valueMask = 0x2D;
    for (int i = 0; i < CombatEventRecord::kValues; ++i)
        r.values[i] = uint16_t(100 + i);
    for (int i = 0; i < CombatEventRecord::kRows; ++i)
        r.rowMasks[i] = uint16_t(0x7F00 + i);
    for (int i = 0; i < CombatEventRecord::kRows * CombatEventRecord::kColumns; ++i)
        r.table[i] = uint16_t(i * 3);
    return r;
}
// Packs the record directly instead of posting it to a journal, so the tests choose every field
// themselves, including the mode and the masks.
Bytes combatRecord(uint8_t side, uint16_t attacker, uint16_t other, uint16_t x, uint16_t y)
{
    return written(COMBAT, packRecord(combat(side, attacker, other, x, y)));
}

// The equipment rows a bought unit names, filled in the equipment table for the test's time (a placed unit must name
// rows the equipment file holds, with room for its fuel and ammunition).
class BoughtUnitRows {
public:
    // The initializer copies both rows before the body overwrites them; the destructor depends on
    // that order to put the real rows back. The table is global, so the object must stay alive for
    // as long as deploy records are being read.
    BoughtUnitRows() : mSaved{equipmentTable[kOwnRow], equipmentTable[kTransportRow]}
    {
        fill(equipmentTable[kOwnRow], "Panzer IV");
        fill(equipmentTable[kTransportRow], "Opel Blitz");
    }
    ~BoughtUnitRows()
    {
        equipmentTable[kOwnRow] = mSaved[0];
        equipmentTable[kTransportRow] = mSaved[1];
    }
    // A copy would hold the same saved rows and write them back a second time when destroyed,
    // possibly while the original is still in use.
    BoughtUnitRows(const BoughtUnitRows&) = delete;
    BoughtUnitRows& operator=(const BoughtUnitRows&) = delete;

    static constexpr int kOwnRow = 41, kTransportRow = 7;

private:
    static void fill(EquipmentRecord& row, const char* name)
    {
        // Clearing the row first also zeroes the last byte of the name, which strncpy leaves alone
        // here, so even a name that is too long stays terminated.
        row = EquipmentRecord{};
        std::strncpy(row.name, name, sizeof(row.name) - 1);
        // These limits leave room for the fuel of 40 and the ammunition of 6 that boughtUnit
        // carries.
        row.maxFuel = 60;
        row.maxAmmo = 8;
    }
    EquipmentRecord mSaved[2];
};

// A unit whose fields all pass the reader while BoughtUnitRows is alive. Its equipment 41 and
// transport 7 repeat kOwnRow and kTransportRow as plain numbers, so the two places must change
// together. Its hex (4, 5) lies within the 20, 15 bounds used below.
UnitRecord boughtUnit()
{
    UnitRecord unit{};
    std::strcpy(unit.name, "Panzer IV");
    unit.nation = 3;
    unit.equipment = 41;
    unit.transport = 7;
    unit.x = 4;
    unit.y = 5;
    unit.strength = 10;
    unit.fuel = 40;
    unit.ammo = 6;
    unit.kills = 2;
    return unit;
}
Bytes deployRecord(uint8_t side, uint16_t slot, const UnitRecord& unit)
{
    return posted([&](EventJournal& j) { return j.PostDeploy(DEPLOY, side, slot, unit); });
}

// One helper serves disband, mount and embark, whose records share a layout of eight bytes: kind,
// side, slot, column and row.
Bytes atHexRecord(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y)
{
    return posted([&](EventJournal& j) { return j.PostUnitAtHex(kind, side, slot, x, y); });
}

// The last two numbers are either both 1234, for a unit landed in place, or two draws of 0 to 255;
// the reader refuses a mixture.
Bytes disembarkRecord(uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint16_t first, uint16_t second)
{
    return posted([&](EventJournal& j) { return j.PostDisembark(DISEMBARK, side, slot, x, y, first, second); });
}

Bytes replacementsRecord(uint8_t side, uint16_t slot, uint8_t elite)
{
    return posted([&](EventJournal& j) { return j.PostReplacements(REPLACEMENTS, side, slot, elite); });
}

Bytes resupplyRecord(uint8_t side, uint16_t slot)
{
    return posted([&](EventJournal& j) { return j.PostUnitEvent(RESUPPLY, side, slot); });
}

Bytes upgradeRecord(uint8_t side, uint16_t slot, uint16_t equipment, uint16_t transport)
{
    return posted([&](EventJournal& j) { return j.PostUpgrade(UPGRADE, side, slot, equipment, transport); });
}

// A comment record of the text as it stands, up to the whole field: the writer terminates a full field.
Bytes writtenComment(const char* text)
{
    CommentEventRecord r;
    // strnlen stops at the field's size, so a text of 256 characters fills the field with no
    // terminator and leaves it to the writer to add one.
    std::memcpy(r.text, text, strnlen(text, sizeof r.text));
    return written(COMMENT, packRecord(r));
}

// ---- writing ----
TEST(EMailMoveRecords, WritersLayTheFieldsDownInOrder)
{
    struct Case {
        const char* what;
        Bytes record;
        Bytes expected;
    };
    // Numbers above 255 reveal the byte order: slot 0x0102 comes out as 2, 1, slot 300 as 44, 1
    // and equipment 449 as 0xC1, 1.
    const Case cases[] = {
        {"move", moveRecord(1, 0x0102, 3, 4, 0x0506, 7), {4, 1, 2, 1, 3, 0, 4, 0, 6, 5, 7, 0}},
        {"disband", atHexRecord(DISBAND, 0, 199, 10, 11), {10, 0, 199, 0, 10, 0, 11, 0}},
        {"mount", atHexRecord(MOUNT, 1, 2, 0, 51), {11, 1, 2, 0, 0, 0, 51, 0}},
        {"embark", atHexRecord(EMBARK, 0, 3, 68, 1), {12, 0, 3, 0, 68, 0, 1, 0}},
        {"disembark", disembarkRecord(1, 5, 2, 3, 1234, 1234), {13, 1, 5, 0, 2, 0, 3, 0, 0xD2, 4, 0xD2, 4}},
        {"replacements", replacementsRecord(1, 300, 1), {18, 1, 44, 1, 1}},
        {"resupply", resupplyRecord(0, 7), {19, 0, 7, 0}},
        {"upgrade", upgradeRecord(1, 2, 449, 0x0102), {20, 1, 2, 0, 0xC1, 1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.record, c.expected);
        // emailPayloadSize leaves out the kind byte, hence the added 1: a move is 1 + 11 = 12
        // bytes. The reader and writer can only stay in step while this size matches what is
        // written.
        EXPECT_EQ(int32_t(c.record.size()), 1 + emailPayloadSize(c.record[0]));
    }

    // Combat: mode, side, the two slots, the hex, the mask, 6 values, 7 row masks and the 105 cells.
    const Bytes attack = combatRecord(1, 3, 255, 9, 10);
    // The slices below would run outside a shorter vector, so a wrong size has to end the test
    // here.
    ASSERT_EQ(attack.size(), 248u);
    // The mask takes a single byte, at offset 11, so the 16-bit values start at offset 12.
    EXPECT_EQ(Bytes(attack.begin(), attack.begin() + 14), (Bytes{5, 2, 1, 3, 0, 255, 0, 9, 0, 10, 0, 0x2D, 100, 0}));
    // Value 5 starts at 12 + 5 * 2 = 22, and the row masks follow at 24.
    EXPECT_EQ(attack[22], 105);                                  // the last value
    EXPECT_EQ(Bytes(attack.begin() + 24, attack.begin() + 26), (Bytes{0x00, 0x7F}));   // the first row mask
    // Seven row masks take 14 bytes, so the cells start at 24 + 14 = 38; cells 0 and 1 hold 0 and
    // 3.
    EXPECT_EQ(Bytes(attack.begin() + 38, attack.begin() + 42), (Bytes{0, 0, 3, 0}));    // the first cells
    EXPECT_EQ(Bytes(attack.end() - 2, attack.end()), (Bytes{0x38, 0x01}));              // cell 104: 312

    // Deploy: side, slot and the unit's 49 bytes.
    const UnitRecord unit = boughtUnit();
    const Bytes deploy = deployRecord(1, 81, unit);
    uint8_t packed[kUnitRecordBytes];
    packUnitRecord(unit, packed);
    // The expected unit bytes come from packUnitRecord itself, so this checks the four bytes in
    // front and that the unit follows whole, not the unit's own layout.
    EXPECT_EQ(deploy, (Bytes{6, 1, 81, 0} + Bytes(packed, packed + kUnitRecordBytes)));

    // Comment: the text, zeros after it; a text filling the field goes out terminated.
    const Bytes hello = writtenComment("hello");
    EXPECT_EQ(hello, (Bytes{9, 'h', 'e', 'l', 'l', 'o'} + Bytes(251, 0)));
    const std::string full(256, 'x');
    const Bytes cut = writtenComment(full.c_str());
    // The kind byte and the 256 bytes of text. The writer gives up the last character for the
    // terminator, so 255 of the 256 characters survive.
    ASSERT_EQ(cut.size(), 257u);
    EXPECT_EQ(cut[255], 'x');
    EXPECT_EQ(cut[256], 0);
}

TEST(EMailMoveRecords, MarksAloneAndKindsAMoveFileNeverHolds)
{
    // An empty turn: its start and end marks only.
    Bytes turn;
    CombatOutcome outcome;
    EXPECT_EQ(EMailMoveWriter::WriteEvent(turn, TURN_START, {}, outcome), 0);
    EXPECT_EQ(EMailMoveWriter::WriteEvent(turn, TURN_END, {}, outcome), 0);
    EXPECT_EQ(turn, (Bytes{1, 2}));

    // The history's kinds, unknown kinds and records of the wrong size are refused and write nothing.
    for (uint8_t kind : {0, 7, 8, 14, 15, 16, 17, 22, 255}) {
        // The 9 already in the buffer shows that a refusal neither adds to nor clears what earlier
        // records wrote. Eleven bytes is the right size for a unit move, so it is the kind that
        // gets these refused.
        Bytes out{9};
        EXPECT_EQ(EMailMoveWriter::WriteEvent(out, kind, Bytes(11, 0), outcome), kJournalWrongKind) << int(kind);
        EXPECT_EQ(out, Bytes{9});
    }
    Bytes out;
    // One byte too few for a move, which needs 11, and on the next line one too many for a combat,
    // which needs 247.
    EXPECT_EQ(EMailMoveWriter::WriteEvent(out, UNIT_MOVE, Bytes(10, 0), outcome), kJournalWrongKind);
    EXPECT_EQ(EMailMoveWriter::WriteEvent(out, COMBAT, Bytes(248, 0), outcome), kJournalWrongKind);
    EXPECT_TRUE(out.empty());
}

TEST(EMailMoveRecords, TheCombatWriterResetsTheOutcomeAndLoadsItsMasks)
{
    CombatOutcome outcome;
    // The outcome is dirtied first, otherwise the reset could not be seen. The current row is
    // chosen before the table value, because SetTableValue takes no row and the 5 is meant to land
    // in row 2.
    outcome.SetRecording(1);
    outcome.SetValue(0, 77);
    outcome.SetCurrentRow(2);
    outcome.SetTableValue(3, 5);
    const CombatEventRecord record = combat(0, 1, 2, 3, 4);
    Bytes out;
    EMailMoveWriter::WriteCombatRecord(out, record, outcome);

    EXPECT_EQ(outcome.IsRecording(), 0);
    // The reset leaves zeros here and in the cell below although the record holds 100 for value 0
    // and 99 for cell 2 * 15 + 3 = 33. Only the masks are loaded from the record into the outcome.
    EXPECT_EQ(outcome.GetValue(0), 0);
    EXPECT_EQ(outcome.TableValueAt(2, 3), 0);
    EXPECT_EQ(outcome.CurrentRow(), CombatOutcome::kNoRow);
    EXPECT_EQ(outcome.ValueMask(), record.valueMask);
    for (int row = 0; row < CombatOutcome::kRows; ++row)
        EXPECT_EQ(outcome.RowMask(uint32_t(row)), record.rowMasks[row]);
    // The record itself carries the values and cells as the journal took them.
    EXPECT_EQ(out, (Bytes{COMBAT} + packRecord(record)));
}

// ---- reading ----
TEST(EMailMoveRecords, ATurnReadsBackRecordByRecord)
{
    // Must outlive the reading loop, since the deploy record names both of these rows.
    const BoughtUnitRows rows;
    const Bytes turn = Bytes{TURN_START} + moveRecord(0, 12, 3, 4, 5, 6) + combatRecord(0, 12, 140, 5, 7) +
                       deployRecord(0, 81, boughtUnit()) + writtenComment("Your move.") +
                       atHexRecord(MOUNT, 0, 12, 5, 6) + disembarkRecord(0, 13, 8, 9, 2, 3) +
                       replacementsRecord(0, 12, 1) + resupplyRecord(0, 14) + upgradeRecord(0, 15, 449, 0) +
                       Bytes{FLUSH_MARK, TURN_END};
    // The bounds are the last column and row, not counts, so column 20 and row 15 are still on the
    // map.
    const EMailMoveBounds bounds = {20, 15};
    size_t at = 0;
    std::vector<EMailMove> moves;
    EMailMove move;
    Result result;
    // The reader moves `at` past each record it takes. Any other result ends the loop, so the
    // checks after it must tell a clean end from a record that was refused or cut.
    while ((result = readEMailMove(turn.data(), turn.size(), at, bounds, move)) == Result::kRead)
        moves.push_back(move);
    EXPECT_EQ(result, Result::kEnd);
    EXPECT_EQ(at, turn.size());
    // The checks below index into the list, so a wrong count stops the test. The marks count as
    // moves too: nine records and three marks make 12.
    ASSERT_EQ(moves.size(), 12u);

    std::vector<int> kinds;
    for (const EMailMove& m : moves)
        kinds.push_back(m.kind);
    EXPECT_EQ(kinds, (std::vector<int>{1, 4, 5, 6, 9, 11, 13, 18, 19, 20, 3, 2}));

    EXPECT_EQ(moves[1].slot, 12);
    EXPECT_EQ(moves[1].x, 5);   // the destination
    EXPECT_EQ(moves[1].y, 6);
    const EMailMove& fight = moves[2];
    EXPECT_EQ(fight.variant, 2);
    EXPECT_EQ(fight.defender, 140);
    EXPECT_EQ(fight.x, 5);
    EXPECT_EQ(fight.y, 7);
    EXPECT_EQ(fight.outcomeValues[5], 105);
    // Cells run row by row, 15 to a row, so row 1, column 0 is cell 15 and holds 15 * 3 = 45.
    EXPECT_EQ(fight.outcomeTable[1][0], 45);    // cell 15
    EXPECT_EQ(fight.outcomeTable[6][14], 312);  // cell 104
    UnitRecord unit{};
    // The move carries the unit still packed, so it has to be unpacked before its fields can be
    // read.
    unpackUnitRecord(moves[3].unit, unit);
    EXPECT_STREQ(unit.name, "Panzer IV");
    EXPECT_EQ(unit.equipment, 41);
    EXPECT_EQ(moves[3].slot, 81);
    EXPECT_STREQ(moves[4].comment, "Your move.");
    EXPECT_EQ(moves[6].scatterFirst, 2);
    EXPECT_EQ(moves[6].scatterSecond, 3);
    EXPECT_EQ(moves[7].elite, 1);
    EXPECT_EQ(moves[8].slot, 14);
    EXPECT_EQ(moves[9].equipment, 449);
}

TEST(EMailMoveRecords, FieldsOutsideTheGameAreRefused)
{
    const BoughtUnitRows rows;
    struct Case {
        const char* what;
        Bytes record;
        EMailMoveBounds bounds;
        Result expected;
    };
    const EMailMoveBounds small = {20, 15};   // a loaded map of 21 x 16 hexes
    // The map's own size is not enough of a limit: the storage ends at column 68 and row 51, and
    // the reader must hold to whichever limit is smaller.
    const EMailMoveBounds huge = {300, 300};  // a map section that claims more than the storage
    UnitRecord unit = boughtUnit();
    // Each case changes its own copy of the unit, so one bad field cannot spill into the next case
    // and each refusal has a single cause.
    auto deployWith = [&unit](void (*change)(UnitRecord&)) {
        UnitRecord changed = unit;
        change(changed);
        return deployRecord(0, 90, changed);
    };
    // Many cases sit right at a limit: slot 199 passes and 200 does not. Other slot 255 stands for
    // a hex without a unit and passes although 200 fails. Attacker slot 256 would become 0 if cut
    // to a byte, so it shows that the whole number is checked. A deployed unit may be at 255, 255,
    // off the map, but not with only one of the two at 255.
    const Case cases[] = {
        {"move, sound", moveRecord(1, 199, 0, 0, 20, 15), small, Result::kRead},
        {"move, side 2", moveRecord(2, 1, 0, 0, 1, 1), small, Result::kInvalid},
        {"move, slot 200", moveRecord(0, 200, 0, 0, 1, 1), small, Result::kInvalid},
        {"move, to a column past the map", moveRecord(0, 1, 0, 0, 21, 1), small, Result::kInvalid},
        {"move, from a row past the map", moveRecord(0, 1, 0, 16, 1, 1), small, Result::kInvalid},
        {"move, within the storage", moveRecord(0, 1, 68, 51, 0, 0), huge, Result::kRead},
        {"move, past the storage's columns", moveRecord(0, 1, 0, 0, 69, 0), huge, Result::kInvalid},
        {"move, past the storage's rows", moveRecord(0, 1, 0, 52, 0, 0), huge, Result::kInvalid},
        {"combat on a hex without unit", combatRecord(1, 3, 255, 20, 15), small, Result::kRead},
        {"combat, other slot 200", combatRecord(1, 3, 200, 2, 2), small, Result::kInvalid},
        {"combat, attacker slot 256", combatRecord(1, 256, 2, 2, 2), small, Result::kInvalid},
        {"combat, side 255", combatRecord(255, 3, 2, 2, 2), small, Result::kInvalid},
        {"combat, hex past the map", combatRecord(1, 3, 2, 2, 16), small, Result::kInvalid},
        {"deploy, sound", deployRecord(1, 199, unit), small, Result::kRead},
        {"deploy, slot 200", deployRecord(1, 200, unit), small, Result::kInvalid},
        {"deploy, side 2", deployRecord(2, 5, unit), small, Result::kInvalid},
        {"deploy, custom-name flag", deployWith([](UnitRecord& u) { u.name[19] = 1; }), small, Result::kRead},
        {"deploy, name flag 2", deployWith([](UnitRecord& u) { u.name[19] = 2; }), small, Result::kInvalid},
        {"deploy, nation 25", deployWith([](UnitRecord& u) { u.nation = 25; }), small, Result::kInvalid},
        {"deploy, no nation", deployWith([](UnitRecord& u) { u.nation = 0; }), small, Result::kInvalid},
        {"deploy, equipment row 450", deployWith([](UnitRecord& u) { u.equipment = 450; }), small, Result::kInvalid},
        {"deploy, no equipment", deployWith([](UnitRecord& u) { u.equipment = 0; }), small, Result::kInvalid},
        {"deploy, transport row 450", deployWith([](UnitRecord& u) { u.transport = 450; }), small, Result::kInvalid},
        {"deploy, carrier row 999", deployWith([](UnitRecord& u) { u.carrier = 999; }), small, Result::kInvalid},
        {"deploy, column past the map", deployWith([](UnitRecord& u) { u.x = 21; }), small, Result::kInvalid},
        {"deploy, off the map", deployWith([](UnitRecord& u) { u.x = u.y = 255; }), small, Result::kRead},
        {"deploy, half off the map", deployWith([](UnitRecord& u) { u.x = 255; }), small, Result::kInvalid},
        {"deploy, no strength left and a column past the map",
         deployWith([](UnitRecord& u) { u.strength = 0; u.reserveStrength = 0; u.x = 47; }), small, Result::kInvalid},
        {"deploy, mode 3", deployWith([](UnitRecord& u) { u.mode = 3; }), small, Result::kInvalid},
        {"deploy, level 6", deployWith([](UnitRecord& u) { u.experienceLevel = 6; }), small, Result::kInvalid},
        {"disband, hex past the map", atHexRecord(DISBAND, 0, 1, 21, 0), small, Result::kInvalid},
        {"mount, side 2", atHexRecord(MOUNT, 2, 1, 1, 1), small, Result::kInvalid},
        {"embark, slot 200", atHexRecord(EMBARK, 0, 200, 1, 1), small, Result::kInvalid},
        {"disembark, landed in place", disembarkRecord(0, 1, 2, 2, 1234, 1234), small, Result::kRead},
        {"disembark, drawn", disembarkRecord(0, 1, 2, 2, 255, 0), small, Result::kRead},
        {"disembark, half in place", disembarkRecord(0, 1, 2, 2, 1234, 5), small, Result::kInvalid},
        {"disembark, a draw past a byte", disembarkRecord(0, 1, 2, 2, 256, 0), small, Result::kInvalid},
        {"disembark, hex past the map", disembarkRecord(0, 1, 2, 16, 1234, 1234), small, Result::kInvalid},
        {"replacements, side 2", replacementsRecord(2, 1, 0), small, Result::kInvalid},
        {"resupply, slot 200", resupplyRecord(0, 200), small, Result::kInvalid},
        {"upgrade, equipment row 450", upgradeRecord(0, 1, 450, 0), small, Result::kInvalid},
        {"upgrade, transport row 450", upgradeRecord(0, 1, 1, 450), small, Result::kInvalid},
        {"upgrade, slot 200", upgradeRecord(0, 200, 1, 0), small, Result::kInvalid},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EMailMove move;
        size_t at = 0;
        EXPECT_EQ(readEMailMove(c.record.data(), c.record.size(), at, c.bounds, move), c.expected);
        // This lets a caller skip a bad record and go on with the next one, unlike a cut record or
        // an unknown tag, which leave the position where it was.
        EXPECT_EQ(at, c.record.size());   // a refused record is still passed over whole
    }
}

TEST(EMailMoveRecords, CutRecordsAndUnknownTagsStopTheReading)
{
    const EMailMoveBounds bounds;
    // The deploy record needs no BoughtUnitRows here, because a cut record must be reported as
    // short whatever its fields say.
    const Bytes records[] = {moveRecord(0, 1, 1, 1, 2, 2), combatRecord(0, 1, 2, 3, 4),
                             deployRecord(0, 90, boughtUnit()), writtenComment("hi"),
                             atHexRecord(DISBAND, 0, 1, 1, 1), disembarkRecord(0, 1, 1, 1, 1234, 1234),
                             replacementsRecord(0, 1, 0), resupplyRecord(0, 1), upgradeRecord(0, 1, 2, 0)};
    for (const Bytes& record : records) {
        SCOPED_TRACE(int(record[0]));
        // The two extremes: the tag alone, and a record lacking just its last byte.
        for (size_t keep : {size_t(1), record.size() - 1}) {
            EMailMove move;
            size_t at = 0;
            EXPECT_EQ(readEMailMove(record.data(), keep, at, bounds, move), Result::kShort);
            // The position stays at the tag, so no part of a cut record counts as read.
            EXPECT_EQ(at, 0u);
        }
    }
    for (uint8_t tag : {0, 7, 8, 14, 15, 16, 17, 22, 255}) {
        // The 300 zeros are more than the longest record's payload, the comment's 256 bytes, so
        // the result cannot be put down to missing data.
        const Bytes data = Bytes{tag} + Bytes(300, 0);
        EMailMove move;
        size_t at = 0;
        EXPECT_EQ(readEMailMove(data.data(), data.size(), at, bounds, move), Result::kUnknownTag) << int(tag);
        // An unknown tag gives no length to pass over, so the reader stays on it and reading
        // cannot go on from there.
        EXPECT_EQ(at, 0u);
    }
}

TEST(EMailMoveRecords, AnUnterminatedCommentIsCut)
{
    // Built by hand, because the writer would have terminated the text. The reader has to do so
    // itself: the last of the 256 characters gives way to the zero, which leaves 255.
    const Bytes data = Bytes{COMMENT} + Bytes(256, 'w');
    EMailMove move;
    size_t at = 0;
    ASSERT_EQ(readEMailMove(data.data(), data.size(), at, EMailMoveBounds{}, move), Result::kRead);
    EXPECT_EQ(std::string(move.comment), std::string(255, 'w'));
}

TEST(EMailMoveRecords, RecordsReadFromAFile)
{
    TempDir dir;
    const Bytes records = Bytes{TURN_START} + moveRecord(1, 7, 1, 1, 2, 2) + Bytes{TURN_END};
    // Writes the bytes to a file and reads it until a result other than kRead, which is kept as
    // the last entry. This form of the reader takes no position; it goes on from where the file
    // stands. The limit of ten results keeps a reader that never ends from hanging the test.
    auto read = [&dir](const Bytes& bytes) {
        dir.Write("moves", std::string(bytes.begin(), bytes.end()));
        zFile file;
        EXPECT_TRUE(aimGameFileAt(file, dir.File("moves")));
        EXPECT_EQ(file.Open(0), kErr_None);
        std::vector<Result> results;
        EMailMove move;
        Result result;
        do {
            result = readEMailMove(file, EMailMoveBounds{}, move);
            results.push_back(result);
        } while (result == Result::kRead && results.size() < 10);
        // Closed before returning, since the next call writes the same file again.
        file.Close();
        return results;
    };
    EXPECT_EQ(read(records), (std::vector<Result>{Result::kRead, Result::kRead, Result::kRead, Result::kEnd}));
    // A file cut inside its last record.
    const Bytes cut(records.begin(), records.end() - 3);
    // Of the 14 bytes, 11 are left: the start mark and 10 of the move's 12 bytes. The mark still
    // reads, then the move comes up short.
    EXPECT_EQ(read(cut), (std::vector<Result>{Result::kRead, Result::kShort}));
}

}   // namespace
