// The e-mail game object on a demo scenario: a recorded turn opened on the other side (the starting tables, the
// records in order), the password question, a turn in progress saved and continued into the same file, move files
// that are never deleted before their replacement is written, a write that fails, and hostile files refused before
// anything of the game changes.
#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "framework/base/FileDialogs.h"
#include "framework/base/zException.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EngineFlags.h"
#include "game/model/SideTables.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameRecordsSeam.h"
#include "game/records/HistoryFile.h"
#include "game/records/JournalRecords.h"
#include "platform/sys/SysPath.h"
#include "tests/game/records/SavedGameFixture.h"

namespace {

constexpr char kCancel[] = "<cancel>";

// Alerts answered as AlertWindows does, except that the dossier offer of a first turn is declined (these games
// run without the windows); text inputs answered from a list (kCancel cancels; an empty list cancels).
class EMailWindows : public AlertWindows {
public:
    std::deque<std::string> inputs;
    std::vector<std::string> prompts;

    int32_t RunAlert(const char* first, const char* second, const char* third, const char* text, int32_t picture,
                     int32_t buttonCount, bool enterDefault, bool escapeCancel) override
    {
        if (std::string(text) == "General, would you like to assign a dossier to this game?") {
            texts.emplace_back(text);
            return 0;
        }
        return AlertWindows::RunAlert(first, second, third, text, picture, buttonCount, enterDefault, escapeCancel);
    }

    int32_t RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter) override
    {
        prompts.emplace_back(prompt);
        EXPECT_EQ(filter, WindowsSeam::kPasswordText) << "every prompt of an e-mail game asks for a password";
        if (inputs.empty()) return 1;
        const std::string answer = inputs.front();
        inputs.pop_front();
        if (answer == kCancel) return 1;
        const size_t n = std::min<size_t>({answer.size(), maxLength, capacity - 1});
        std::memcpy(text, answer.data(), n);
        text[n] = 0;
        return 0;
    }
};

std::vector<uint8_t> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeFile(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

bool fileExists(const std::string& path) { return std::ifstream(path).good(); }

std::vector<uint8_t> unpacked(const std::vector<uint8_t>& packed)
{
    std::vector<uint8_t> bytes;
    EXPECT_EQ(EMailPacking::UnpackFile(packed, bytes), EMailPacking::Damage::kOk);
    return bytes;
}

// A present unit of side 0 and a hex of the map beside it.
UnitMoveRecord someMove()
{
    UnitMoveRecord move;
    for (uint16_t slot = 0; slot < kUnitSlots; ++slot) {
        const UnitRecord* unit = unitRecordOf(slot, 0);
        if (unit != nullptr && unit->strength != 0 && unit->x < mapWidth && unit->y <= mapHeight) {
            move.side = 0;
            move.slot = slot;
            move.fromX = unit->x;
            move.fromY = unit->y;
            move.toX = uint16_t(unit->x + 1);
            move.toY = unit->y;
            return move;
        }
    }
    ADD_FAILURE() << "no unit of side 0 on the map";
    return move;
}

std::vector<uint8_t> commentRecord(const char* text)
{
    CommentEventRecord comment;
    std::strncpy(comment.text, text, sizeof comment.text - 1);
    return packRecord(comment);
}

class EMailGameTest : public SavedGameTest {
protected:
    void SetUp() override
    {
        SavedGameTest::SetUp();
        setWindowsSeam(&mail);
        GetScriptedFileDialogs().ClearAnswers();
        ASSERT_NO_FATAL_FAILURE(LoadScenario(1));
        currentSide = 0;
    }
    void TearDown() override
    {
        eMailGameHooks = EMailGameHooks{};
        GetScriptedFileDialogs().ClearAnswers();
        SavedGameTest::TearDown();
    }

    // Counts the times the recording or playback display is stopped (the comment button released).
    static int displayStops;
    static void CountDisplayStop() { ++displayStops; }

    // Starts recording the side to move's turn into the file `name` of the temporary folder.
    void Begin(EMailGameFile& game, const std::string& name, const char* password = "alpha")
    {
        if (password != nullptr) mail.inputs.push_back(password);
        GetScriptedFileDialogs().PushChoice(dir.File(name));
        ASSERT_EQ(game.BeginRecording(), 0);
        ASSERT_TRUE(game.IsRecording());
    }

    // Records a turn of one move and a comment; answers the move recorded.
    UnitMoveRecord RecordTurn(EMailGameFile& game, const std::string& name, const char* password = "alpha")
    {
        Begin(game, name, password);
        const UnitMoveRecord move = someMove();
        EXPECT_EQ(game.RecordTurnMark(TURN_START), 0);
        EXPECT_EQ(game.WriteRecord(UNIT_MOVE, packRecord(move)), 0);
        EXPECT_EQ(game.WriteRecord(COMMENT, commentRecord("Your move, Herr General.")), 0);
        EXPECT_EQ(game.RecordTurnMark(TURN_END), 0);
        EXPECT_TRUE(game.IsIdle());
        return move;
    }

    int32_t Open(EMailGameFile& game, const std::string& name)
    {
        GameDocument document;
        EXPECT_TRUE(aimGameFileAt(document, dir.File(name)));
        return game.Open(document);
    }

    // The kinds the replay hands out until the end of the turn.
    static std::vector<int> Replay(EMailGameFile& game, std::vector<EMailMove>* moves = nullptr)
    {
        std::vector<int> kinds;
        for (int i = 0; i < 64; ++i) {
            EMailMove move;
            if (game.ReadNextMove(move) != 0) break;
            kinds.push_back(move.kind);
            if (moves != nullptr) moves->push_back(move);
            if (move.kind == TURN_END) break;
        }
        return kinds;
    }

    // Tables the other program changes before it opens the file.
    static void DisturbTables()
    {
        sidePrestige[0] = 1;
        unitTable[0].x = 3;
        turnsRemaining = 1;
    }

    EMailWindows mail;
};

int EMailGameTest::displayStops = 0;

TEST_F(EMailGameTest, RecordedTurnOpensWithTheTablesItBeganWithAndReplaysItsRecords)
{
    EMailGameFile sender;
    Begin(sender, "Move1.eml");
    const TableSnapshot atStart = takeTables();
    const UnitMoveRecord move = someMove();
    ASSERT_EQ(sender.RecordTurnMark(TURN_START), 0);
    ASSERT_EQ(sender.WriteRecord(UNIT_MOVE, packRecord(move)), 0);
    ASSERT_EQ(sender.WriteRecord(COMMENT, commentRecord("Your move.")), 0);
    ASSERT_EQ(sender.RecordTurnMark(TURN_END), 0);
    ASSERT_FALSE(mail.texts.empty());
    EXPECT_EQ(mail.texts.back(), "Move 1 successfully recorded to file Move1.eml.");
    EXPECT_EQ(mail.prompts, std::vector<std::string>{"Please choose a password."});
    EXPECT_EQ(GetScriptedFileDialogs().GetLastRequest().title.GetText(), std::string("Save e-mail game move 1:"));
    EXPECT_EQ(GetScriptedFileDialogs().GetLastRequest().proposedName.GetText(), std::string("Move1.eml"));
    // Outside a recording nothing is written.
    EXPECT_EQ(sender.WriteRecord(UNIT_MOVE, packRecord(move)), 5);
    EXPECT_EQ(sender.RecordTurnMark(FLUSH_MARK), 5);

    const std::vector<uint8_t> work = unpacked(readFile(dir.File("Move1.eml")));
    ASSERT_GE(work.size(), kEMailHeaderBytes);
    EXPECT_EQ(std::string(work.begin(), work.begin() + 13), "EMailGameFile");
    EXPECT_EQ(work[53], 1);   // the move number
    EXPECT_EQ(work.back(), TURN_END);

    DisturbTables();
    mail.prompts.clear();
    EMailGameFile receiver;
    ASSERT_EQ(Open(receiver, "Move1.eml"), 0);
    EXPECT_TRUE(receiver.IsReplaying());
    // Side 1 has no password yet: the first move file is opened without a question.
    EXPECT_TRUE(mail.prompts.empty());
    EXPECT_EQ(differingTables(atStart, takeTables()), std::vector<std::string>{});
    EXPECT_EQ(receiver.MoveNumber(), 1);
    EXPECT_NE(statusPaneDisplayFlag, 0);

    std::vector<EMailMove> moves;
    EXPECT_EQ(Replay(receiver, &moves), (std::vector<int>{TURN_START, UNIT_MOVE, COMMENT, TURN_END}));
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[1].slot, move.slot);
    EXPECT_EQ(moves[1].x, move.toX);
    EXPECT_EQ(moves[1].y, move.toY);
    EXPECT_STREQ(moves[2].comment, "Your move.");

    // The replay starts again from the stored state.
    unitTable[move.slot].x = move.toX;
    ASSERT_EQ(receiver.RewindReplay(), 0);
    EXPECT_EQ(differingTables(atStart, takeTables()), std::vector<std::string>{});
    EXPECT_EQ(Replay(receiver).size(), 4u);
    receiver.Finish();
    EXPECT_TRUE(receiver.IsFinished());
    EXPECT_EQ(statusPaneDisplayFlag, 0);
    EMailMove none;
    EXPECT_EQ(receiver.ReadNextMove(none), 5);
}

// The player asked is the receiver (side 0 gets side 1's move file); letters count, a carriage return does not;
// Cancel leaves everything as it was.
TEST_F(EMailGameTest, OpeningAsksTheReceiversPasswordUntilItMatches)
{
    EMailGameFile sender;
    RecordTurn(sender, "Move1.eml", "alpha");
    currentSide = 1;
    RecordTurn(sender, "Move2.eml", "Bravo");
    currentSide = 0;

    struct Case {
        std::vector<std::string> typed;
        int32_t result;
        size_t wrongNotices;
    };
    const Case cases[] = {
        {{"alpha"}, 0, 0},
        {{"Alpha", "ALPHA", "alpha"}, 0, 2},
        {{"alpha\r"}, 0, 0},
        {{"Bravo", kCancel}, 1, 1},
        {{kCancel}, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.front());
        DisturbTables();
        const TableSnapshot before = takeTables();
        mail.texts.clear();
        mail.prompts.clear();
        mail.inputs.assign(c.typed.begin(), c.typed.end());
        EMailGameFile receiver;
        EXPECT_EQ(Open(receiver, "Move2.eml"), c.result);
        EXPECT_EQ(mail.prompts.size(), c.typed.size());
        for (const std::string& prompt : mail.prompts) EXPECT_EQ(prompt, "Please enter your password:");
        EXPECT_EQ(size_t(std::count(mail.texts.begin(), mail.texts.end(), "That password is incorrect!")),
                  c.wrongNotices);
        if (c.result == 0) {
            EXPECT_TRUE(receiver.IsReplaying());
            EXPECT_EQ(currentSide & 1, 1);
        } else {
            EXPECT_TRUE(receiver.IsIdle());
            EXPECT_TRUE(receiver.WorkingBytes().empty());
            EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
        }
        // No password is ever shown.
        for (const std::string& text : mail.texts) EXPECT_EQ(text.find("alpha"), std::string::npos) << text;
    }
}

// A turn broken off is written as a turn in progress; opened again, its player's password and the question to
// continue come first, then the turn goes on in the state it was left in and ends in the same file, which then
// replays the old records and the new ones.
TEST_F(EMailGameTest, TurnInProgressContinuesIntoTheFileItCameFrom)
{
    EMailGameFile player;
    Begin(player, "Move1.eml");
    const TableSnapshot atStart = takeTables();
    const UnitMoveRecord first = someMove();
    ASSERT_EQ(player.RecordTurnMark(TURN_START), 0);
    ASSERT_EQ(player.WriteRecord(UNIT_MOVE, packRecord(first)), 0);
    unitTable[first.slot].x = first.toX;   // the move as the game made it
    const TableSnapshot interrupted = takeTables();
    // Saving it stops the recording display as a sent turn does.
    displayStops = 0;
    eMailGameHooks.stopPlaybackDisplay = &CountDisplayStop;
    ASSERT_EQ(player.SaveIncompleteTurn(), 0);
    EXPECT_EQ(displayStops, 1);
    EXPECT_TRUE(player.IsIdle());
    const std::vector<uint8_t> saved = unpacked(readFile(dir.File("Move1.eml")));
    ASSERT_GE(saved.size(), 2u);
    EXPECT_EQ(saved[saved.size() - 1], END_OF_MOVES);
    EXPECT_EQ(saved[saved.size() - 2], END_OF_MOVES);

    // Declined: nothing changes.
    DisturbTables();
    const TableSnapshot disturbed = takeTables();
    mail.inputs = {"alpha"};
    mail.answers = {1};
    EMailGameFile declined;
    EXPECT_EQ(Open(declined, "Move1.eml"), 1);
    EXPECT_TRUE(declined.IsIdle());
    EXPECT_EQ(differingTables(disturbed, takeTables()), std::vector<std::string>{});
    ASSERT_FALSE(mail.texts.empty());
    EXPECT_EQ(mail.texts.back(),
              "You have opened an email file containing a turn in progress.  Do you wish to continue playing the "
              "turn?");

    mail.inputs = {"alpha"};
    mail.answers = {0};
    EMailGameFile resumed;
    ASSERT_EQ(Open(resumed, "Move1.eml"), 0);
    EXPECT_TRUE(resumed.IsRecording());
    EXPECT_TRUE(resumed.HasPackedOutput());
    EXPECT_EQ(differingTables(interrupted, takeTables()), std::vector<std::string>{});
    UnitMoveRecord second = first;
    second.fromX = first.toX;
    second.toX = first.toX;
    second.toY = uint16_t(first.toY + 1);
    ASSERT_EQ(resumed.WriteRecord(UNIT_MOVE, packRecord(second)), 0);
    ASSERT_EQ(resumed.RecordTurnMark(TURN_END), 0);
    EXPECT_EQ(mail.texts.back(), "Move 1 successfully recorded to file Move1.eml.");

    DisturbTables();
    EMailGameFile receiver;
    ASSERT_EQ(Open(receiver, "Move1.eml"), 0);
    EXPECT_EQ(differingTables(atStart, takeTables()), std::vector<std::string>{});
    std::vector<EMailMove> moves;
    EXPECT_EQ(Replay(receiver, &moves), (std::vector<int>{TURN_START, UNIT_MOVE, UNIT_MOVE, TURN_END}));
    ASSERT_EQ(moves.size(), 4u);
    EXPECT_EQ(moves[2].y, second.toY);
    // A replay broken off only loses its indicator: the comment button was never the player's.
    displayStops = 0;
    ASSERT_TRUE(receiver.IsReplaying());
    ASSERT_EQ(receiver.SaveIncompleteTurn(), 0);
    EXPECT_EQ(displayStops, 0);
    EXPECT_TRUE(receiver.IsIdle());
}

// The chosen move file is replaced only by the complete new one; another extension becomes ".EML" and leaves the
// file of that name alone.
TEST_F(EMailGameTest, ExistingFilesStayUntilTheNewMoveFileIsWritten)
{
    writeFile(dir.File("Move1.eml"), {'o', 'l', 'd'});
    writeFile(dir.File("orders.txt"), {'k', 'e', 'e', 'p'});
    EMailGameFile game;
    Begin(game, "Move1.eml");
    EXPECT_EQ(readFile(dir.File("Move1.eml")), (std::vector<uint8_t>{'o', 'l', 'd'}));
    ASSERT_EQ(game.RecordTurnMark(TURN_END), 0);
    EXPECT_EQ(unpacked(readFile(dir.File("Move1.eml"))).back(), TURN_END);

    currentSide = 1;
    mail.texts.clear();
    Begin(game, "orders.txt", "bravo");
    EXPECT_EQ(mail.texts, std::vector<std::string>{"Extension changed to '.EML'."});
    ASSERT_EQ(game.RecordTurnMark(TURN_END), 0);
    EXPECT_EQ(readFile(dir.File("orders.txt")), (std::vector<uint8_t>{'k', 'e', 'e', 'p'}));
    EXPECT_TRUE(fileExists(dir.File("orders.EML")));
    EXPECT_EQ(mail.texts.back(), "Move 2 successfully recorded to file orders.EML.");
}

// A move file that cannot be written is never reported as recorded: the player is told and chooses another file.
TEST_F(EMailGameTest, FailedWriteIsReportedAndAnotherFileIsAskedFor)
{
    EMailGameFile game;
    Begin(game, "missing/Move1.eml");
    GetScriptedFileDialogs().PushChoice(dir.File("Move1.eml"));
    ASSERT_EQ(game.RecordTurnMark(TURN_END), 0);
    ASSERT_GE(mail.texts.size(), 2u);
    EXPECT_NE(mail.texts[mail.texts.size() - 2].find("could not be written"), std::string::npos);
    EXPECT_EQ(mail.texts.back(), "Move 1 successfully recorded to file Move1.eml.");
    EXPECT_EQ(unpacked(readFile(dir.File("Move1.eml"))).back(), TURN_END);

    // Given up: nothing is reported as recorded.
    currentSide = 1;
    Begin(game, "missing/Move2.eml", "bravo");
    mail.texts.clear();
    ASSERT_EQ(game.RecordTurnMark(TURN_END), 0);
    ASSERT_EQ(mail.texts.size(), 1u);
    EXPECT_NE(mail.texts[0].find("could not be written"), std::string::npos);
}

// The password question repeats until something is typed; Cancel gives up the recording.
TEST_F(EMailGameTest, PasswordIsAskedUntilOneIsChosen)
{
    EMailGameFile game;
    mail.inputs = {"", "", kCancel};
    EXPECT_EQ(game.BeginRecording(), 1);
    EXPECT_EQ(mail.prompts, std::vector<std::string>(3, "Please choose a password."));
    EXPECT_TRUE(game.IsIdle());
    mail.inputs = {"", "x"};
    GetScriptedFileDialogs().PushChoice(dir.File("Move1.eml"));
    EXPECT_EQ(game.BeginRecording(), 0);
    EXPECT_NE(game.Password(0)[0], 0);
}

// The special password adds 60000 to side 0's prestige, whichever side chooses it, and never wraps.
TEST_F(EMailGameTest, SpecialPasswordBonusSaturates)
{
    struct Case {
        uint8_t side;
        uint16_t before, after;
    };
    for (const Case c : {Case{0, 100, 60100}, Case{0, 10000, 65535}, Case{1, 5535, 65535}, Case{1, 0, 60000}}) {
        SCOPED_TRACE(c.before);
        currentSide = c.side;
        sidePrestige[0] = c.before;
        sidePrestige[1] = 7;
        mail.texts.clear();
        EMailGameFile game;
        Begin(game, "Move1.eml", "Tobias Frenck");
        EXPECT_EQ(sidePrestige[0], c.after);
        EXPECT_EQ(sidePrestige[1], 7);
        ASSERT_FALSE(mail.texts.empty());
        EXPECT_NE(mail.texts[0].find("Thank you"), std::string::npos);
    }
    // Any other text, or the same in other letters, gives nothing.
    sidePrestige[0] = 100;
    EMailGameFile other;
    Begin(other, "Move1.eml", "tobias frenck");
    EXPECT_EQ(sidePrestige[0], 100);
}

// A side with a password is not asked again; the move number counts on past 127 (the file's byte is unsigned) and
// holds at 255, the most the byte carries.
TEST_F(EMailGameTest, NextRecordingKeepsThePasswordAndCountsTheMoveNumberUnsigned)
{
    EMailGameFile sender;
    RecordTurn(sender, "Move1.eml");
    const std::vector<uint8_t> sent = unpacked(readFile(dir.File("Move1.eml")));

    const struct {
        uint8_t received;
        int next;
    } cases[] = {{130, 131}, {254, 255}, {255, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.received));
        std::vector<uint8_t> work = sent;
        work[53] = c.received;
        writeFile(dir.File("received.eml"), EMailPacking::PackFile(work));

        EMailGameFile game;
        ASSERT_EQ(Open(game, "received.eml"), 0);
        EXPECT_EQ(game.MoveNumber(), c.received);
        game.Finish();
        currentSide = 0;
        mail.prompts.clear();
        const std::string next = std::to_string(c.next);
        Begin(game, "next.eml", nullptr);
        EXPECT_TRUE(mail.prompts.empty());
        EXPECT_EQ(GetScriptedFileDialogs().GetLastRequest().title.GetText(), "Save e-mail game move " + next + ":");
        EXPECT_EQ(GetScriptedFileDialogs().GetLastRequest().proposedName.GetText(), "Move" + next + ".eml");
        EXPECT_EQ(game.MoveNumber(), c.next);
        ASSERT_EQ(game.RecordTurnMark(TURN_END), 0);
        EXPECT_EQ(unpacked(readFile(dir.File("next.eml")))[53], c.next);
    }
}

// Files from another player that fail a check are refused with the file's own failure before anything of the game
// changes: "exTrue" where the signature or the scenario is wrong, "exFileError" for the rest.
TEST_F(EMailGameTest, DamagedFilesAreRefusedAndChangeNothing)
{
    EMailGameFile sender;
    RecordTurn(sender, "Move1.eml");
    const std::vector<uint8_t> packed = readFile(dir.File("Move1.eml"));
    const std::vector<uint8_t> good = unpacked(packed);
    const size_t firstMove = stageEMailGame(good)->firstMovePosition;
    ASSERT_EQ(good[firstMove], TURN_START);
    ASSERT_EQ(good[firstMove + 1], UNIT_MOVE);
    // The header (54), player record (196), scenario (1), "SetFile" (7), a spare byte and five 20-byte names come
    // before the map's width.
    const size_t scenarioByte = kEMailHeaderBytes + 196;
    const size_t mapWidth = scenarioByte + 1 + 7 + 1 + 100;

    struct Case {
        const char* what;
        std::vector<uint8_t> file;   // packed
        const char* failure = "exFileError";
    };
    auto repacked = [&](auto change) {
        std::vector<uint8_t> bytes = good;
        change(bytes);
        return EMailPacking::PackFile(bytes);
    };
    const Case cases[] = {
        {"empty", {}},
        {"shorter than a header", repacked([](std::vector<uint8_t>& b) { b.resize(kEMailHeaderBytes - 1); })},
        {"cut packed block", std::vector<uint8_t>(packed.begin(), packed.end() - 7)},
        {"bad packed length", [&] { auto p = packed; p[3] = 0x80; return p; }()},
        {"signature", repacked([](std::vector<uint8_t>& b) { b[0] = 'e'; }), "exTrue"},
        {"map wider than the game holds", repacked([&](std::vector<uint8_t>& b) { b[mapWidth] = 200; })},
        {"scenario without its record", repacked([&](std::vector<uint8_t>& b) { b[scenarioByte] = 250; }), "exTrue"},
        {"record of side 7", repacked([&](std::vector<uint8_t>& b) { b[firstMove + 2] = 7; })},
        {"unknown tag", repacked([&](std::vector<uint8_t>& b) { b[firstMove + 1] = 7; })},
        {"no end mark", repacked([](std::vector<uint8_t>& b) { b.pop_back(); })},
        {"cut record", repacked([&](std::vector<uint8_t>& b) { b.resize(firstMove + 5); })},
        {"turn end after a turn in progress's mark",
         repacked([&](std::vector<uint8_t>& b) { b.back() = END_OF_MOVES; b.push_back(TURN_END); })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFile(dir.File("bad.eml"), c.file);
        // A receiver that was replaying another file: the refusal resets it.
        EMailGameFile receiver;
        ASSERT_EQ(Open(receiver, "Move1.eml"), 0);
        ASSERT_TRUE(receiver.IsReplaying());
        DisturbTables();
        const TableSnapshot before = takeTables();
        statusPaneDisplayFlag = 0;
        mail.texts.clear();
        mail.prompts.clear();
        std::string raised;
        try {
            Open(receiver, "bad.eml");
        } catch (const zException& e) {
            raised = e.GetText();
        }
        EXPECT_EQ(raised, c.failure);
        EXPECT_TRUE(receiver.IsIdle());
        EXPECT_TRUE(receiver.WorkingBytes().empty());
        EXPECT_EQ(receiver.MoveNumber(), 0);
        EXPECT_TRUE(mail.prompts.empty());
        EXPECT_TRUE(mail.texts.empty()) << "the failure is the system's to show";
        EXPECT_EQ(differingTables(before, takeTables()), std::vector<std::string>{});
        EXPECT_EQ(statusPaneDisplayFlag, 0);
    }
    // The good file still opens, and so does one whose end mark is followed by bytes a continued turn left behind
    // (ending 21, 2): its replay ends at the mark.
    for (const std::vector<uint8_t>& file : {packed, repacked([](std::vector<uint8_t>& b) {
                                                 b.insert(b.end(), {END_OF_MOVES, 7, END_OF_MOVES, TURN_END});
                                             })}) {
        writeFile(dir.File("good.eml"), file);
        EMailGameFile receiver;
        ASSERT_EQ(Open(receiver, "good.eml"), 0);
        EXPECT_EQ(Replay(receiver), (std::vector<int>{TURN_START, UNIT_MOVE, COMMENT, TURN_END}));
    }
}

// With the records in force: the journal's flushes write the recorded turn, the turn's end mark sends it, and the
// game document opens an e-mail file by its extension in any case; a damaged one raises the file's failure and a
// file of another kind is not taken.
TEST_F(EMailGameTest, JournalRecordsTheTurnAndTheDocumentOpensTheFile)
{
    const std::string program = sysProgramFolder();
    sysSetProgramFolder(dir.Path());
    setHistoryErrorFlag(0);
    GameRecordsSeam records;
    records.Install();
    ASSERT_NE(gEMailGame, nullptr);
    RecordsSeam& seam = recordsSeam();
    const UnitMoveRecord move = someMove();

    seam.FlushJournal(TURN_START);   // the side's turn began before the recording
    mail.inputs = {"alpha"};
    GetScriptedFileDialogs().PushChoice(dir.File("MOVE1.EML"));
    ASSERT_EQ(seam.EMailBeginRecording(), 0);
    EXPECT_TRUE(seam.EMailIsRecording());
    seam.PostUnitMove(UNIT_MOVE, 0, move.slot, move.fromX, move.fromY, move.toX, move.toY);
    seam.PostComment(COMMENT, "Guten Tag");
    seam.FlushJournal(FLUSH_MARK);
    seam.FlushJournal(TURN_END);
    EXPECT_FALSE(seam.EMailIsRecording());
    EXPECT_EQ(mail.texts.back(), "Move 1 successfully recorded to file MOVE1.EML.");
    seam.EMailSetFinished();
    EXPECT_TRUE(seam.EMailIsFinished());

    writeFile(dir.File("bad.eml"), {1, 2, 3});
    writeFile(dir.File("notes.txt"), readFile(dir.File("MOVE1.EML")));
    // Neither a damaged move file nor a good one under another kind's name is opened; both are refused without
    // raising anything.
    for (const char* other : {"bad.eml", "notes.txt"}) {
        SCOPED_TRACE(other);
        GameDocument document;
        ASSERT_TRUE(aimGameFileAt(document, dir.File(other)));
        std::string raised;
        try {
            document.OpenFile();
        } catch (const zException& e) {
            raised = e.GetText();
        }
        EXPECT_EQ(raised, "");
        EXPECT_EQ(documentOpened, 0);
        EXPECT_FALSE(seam.EMailIsReplaying());
    }

    GameDocument document;
    ASSERT_TRUE(aimGameFileAt(document, dir.File("MOVE1.EML")));
    document.OpenFile();
    EXPECT_EQ(documentOpened, 1);
    ASSERT_TRUE(seam.EMailIsReplaying());
    std::vector<int> kinds;
    EMailMove next;
    while (kinds.size() < 10 && seam.EMailReadNextMove(next)) {
        kinds.push_back(next.kind);
        if (next.kind == TURN_END) break;
    }
    EXPECT_EQ(kinds, (std::vector<int>{TURN_START, UNIT_MOVE, COMMENT, FLUSH_MARK, TURN_END}));
    seam.EMailFinish();
    EXPECT_TRUE(seam.EMailIsFinished());
    seam.EMailReset();
    EXPECT_FALSE(seam.EMailIsFinished());
    // A program run made again in this process starts with no e-mail game, whatever the run before left.
    seam.EMailSetFinished();
    records.Install();
    ASSERT_NE(gEMailGame, nullptr);
    EXPECT_TRUE(gEMailGame->IsIdle());

    records.Uninstall();
    EXPECT_EQ(gEMailGame, nullptr);
    EXPECT_EQ(gameDocumentHooks.openEMailGame, nullptr);
    sysSetProgramFolder(program);
}

}  // namespace
