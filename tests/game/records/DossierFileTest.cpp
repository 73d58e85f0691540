// The dossier file: creating a general, the scrambled text fields, crediting results, reading hostile files and
// surviving failed writes.
#include <climits>
#include <sys/stat.h>

#include "framework/base/Milliseconds.h"
#include "tests/game/records/DossierFixture.h"
#include "tests/support/FileSizeLimit.h"

namespace {

// Runs DossierFile against files in a temporary folder and checks both the object and the bytes it
// leaves on disk. Creation tests queue the side answer, the prompt inputs and the save dialog's
// choice before calling CreateNew, which consumes them in order. Many other tests build an image
// by hand, load it, act on it and parse the file again without DossierFile's own reader. Time and
// random draws come from replaceable sources, so dates, durations and filler can be checked
// exactly; the text here is the fixture's local time 0:05 written as 12:05 AM.
const std::string kCreated = "Wednesday, April 10, 1996, 12:05 AM";

// Stands for the lowest possible draw, which the filler test needs because a zero byte is treated
// specially.
int32_t zeroRandom() { return 0; }
int32_t topRandom() { return kRandomMax; }

}   // namespace

// ---- creating a general ----

TEST_F(DossierTest, CreatingAGeneralWritesA340ByteDossier)
{
    windows.answers = {1};   // Axis
    // Three confirmed inputs serve two questions: the empty name is rejected and consumes one, so
    // the third is the password.
    windows.inputs = {{true, ""}, {true, "Erwin Rommelson"}, {true, ""}};
    dialogs().PushChoice(dir.File("Erwin Ro.dsr"));
    DossierFile dossier;
    dossier.CreateNew();

    EXPECT_TRUE(dossier.IsFound());
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Please choose player side."});
    // An empty name is asked for again; an empty password is taken. The name starts as the player's.
    EXPECT_EQ(windows.prompts, (std::vector<std::string>{"Please Enter New General's Name:",
                                                         "Please Enter New General's Name:",
                                                         "Please Enter Password:"}));
    // The second name prompt starts empty, not with "Pat" again: the player's name is offered
    // once, at the first prompt.
    EXPECT_EQ(windows.startTexts, (std::vector<std::string>{"Pat", "", ""}));
    EXPECT_EQ(dialogs().GetLastRequest().title, zString("Please save your Dossier file:"));
    // The proposal is the first eight characters of the name plus the extension: "Erwin Rommelson"
    // gives "Erwin Ro" and ".dsr".
    EXPECT_EQ(dialogs().GetLastRequest().proposedName, zString("Erwin Ro.dsr"));

    const std::string bytes = dir.Read("Erwin Ro.dsr");
    // Three text fields of 100 bytes and 40 bytes of values make 340. This must be an ASSERT,
    // since Parse finds the values by counting 40 bytes back from the end and would compute a bad
    // offset on a shorter file.
    ASSERT_EQ(bytes.size(), 340u);
    const DossierImage image = DossierImage::Parse(bytes);
    EXPECT_EQ(image.name, "Erwin Rommelson");
    EXPECT_EQ(image.password, "");
    EXPECT_EQ(image.created, kCreated);
    EXPECT_TRUE(image.lines.empty());
    // The side is the one value a new dossier sets; every counter, the line count and the duty
    // time start at 0.
    for (int32_t i = 0; i < DossierFile::kValueCount; ++i)
        EXPECT_EQ(image.values[i], i == DossierFile::kSide ? 1 : 0) << i;
    EXPECT_EQ(dossier.GetType(), zTypeCode("qXDS"));
    EXPECT_FALSE(dossier.IsAllied());
}

TEST_F(DossierTest, AShortNameIsProposedWholeAndAnAlliedGeneralIsTypedQLDS)
{
    windows.answers = {0};
    windows.inputs = {{true, "Ike"}, {true, "secret"}};
    dialogs().PushChoice(dir.File("Ike.dsr"));
    DossierFile dossier;
    dossier.CreateNew();
    ASSERT_TRUE(dossier.IsFound());
    // A name under eight characters is neither padded nor cut.
    EXPECT_EQ(dialogs().GetLastRequest().proposedName, zString("Ike.dsr"));
    EXPECT_EQ(dossier.GetType(), zTypeCode("qLDS"));
    const DossierImage image = DossierImage::Parse(dir.Read("Ike.dsr"));
    EXPECT_EQ(image.password, "secret");
    EXPECT_EQ(image.values[DossierFile::kSide], 0);
}

// Walks through the four points where the player can back out, in the order CreateNew reaches
// them. The inputs for the steps before the cancelled one are confirmed, so each case stops
// exactly where its label says.
TEST_F(DossierTest, CancellingAnyStepOfCreationWritesNothing)
{
    const struct {
        const char* step;
        std::deque<int32_t> answers;
        // A cancelled input still carries a typed text, which the scripted prompt copies into the
        // buffer. CreateNew therefore has to go by the prompt's return value and not by whether
        // the buffer holds something.
        std::deque<DossierWindows::Input> inputs;
        bool dialogChoice;
    } cases[] = {
        {"side", {2}, {}, false},
        {"name", {0}, {{false, "Ike"}}, false},
        {"password", {0}, {{true, "Ike"}, {false, "pw"}}, false},
        {"save dialog", {0}, {{true, "Ike"}, {true, "pw"}}, false},
    };
    for (const auto& c : cases) {
        windows.answers = c.answers;
        windows.inputs = c.inputs;
        // Cases that stop before the save dialog leave their cancel in the queue, so it is emptied
        // to give every case exactly one.
        dialogs().ClearAnswers();
        dialogs().PushCancel();
        DossierFile dossier;
        dossier.CreateNew();
        EXPECT_FALSE(dossier.IsFound()) << c.step;
        // An empty folder also rules out a partial or temporary file left behind by the abandoned
        // creation.
        EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << c.step;
    }
}

// A new general saved over an existing dossier replaces it only once his file is complete.
TEST_F(DossierTest, ANewGeneralOverAnExistingDossierLeavesItWholeWhenTheWriteFails)
{
    const std::string old = generalImage("Old Guard", 0).Bytes();
    dir.Write("guard.dsr", old);
    // The limits stop the write at its first byte, after the first 100-byte field and one byte
    // short of the full 340.
    for (rlim_t limit : {rlim_t(0), rlim_t(100), rlim_t(339)}) {
        windows.answers = {1};
        windows.inputs = {{true, "New Guard"}, {true, "x"}};
        dialogs().PushChoice(dir.File("guard.dsr"));
        DossierFile dossier;
        {
            // The inner block keeps the limit to the creation alone; the checks and the next
            // round's work run without it.
            FileSizeLimit full(limit);
            dossier.CreateNew();
        }
        EXPECT_FALSE(dossier.IsFound()) << limit;
        EXPECT_TRUE(dir.Read("guard.dsr") == old) << limit;
        // Counting the folder's entries shows that a failed write leaves no unfinished file beside
        // the old dossier.
        size_t files = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            ++files;
        EXPECT_EQ(files, 1u) << limit;
    }
    // The same answers without a limit must succeed, which shows that the failures above came from
    // the limit and not from the script.
    windows.answers = {1};
    windows.inputs = {{true, "New Guard"}, {true, "x"}};
    dialogs().PushChoice(dir.File("guard.dsr"));
    DossierFile dossier;
    dossier.CreateNew();
    EXPECT_TRUE(dossier.IsFound());
    EXPECT_EQ(DossierImage::Parse(dir.Read("guard.dsr")).name, "New Guard");
    EXPECT_EQ(dir.Read("guard.dsr").size(), 340u);
}

// ---- scrambled text fields ----

TEST_F(DossierTest, ScrambledFieldsReadBackAndCutLongTexts)
{
    const struct {
        std::string text;
        // Differs from the input where the text is too long for the field or holds a byte that is
        // stored as zero.
        std::string readBack;
    } cases[] = {
        {"", ""},
        {"Rommel", "Rommel"},
        {std::string(99, 'a'), std::string(99, 'a')},
        {std::string(150, 'b'), std::string(99, 'b')},   // cut so that the terminator fits
        {"ab\xFF" "cd", "ab"},                              // 255 is stored as 0 and ends the text
        {"\x01\x7F\x80\xFE", "\x01\x7F\x80\xFE"},
    };
    for (const auto& c : cases) {
        zString text;
        text.AssignText(c.text.c_str());
        // Fields have a fixed width of 100 bytes, which leaves room for 99 characters and the
        // terminator.
        uint8_t field[100];
        DossierFile::ScrambleText(text, field);
        // The characters are complemented and the terminator follows them.
        const size_t stored = std::min<size_t>(c.text.size(), 99);
        // For example 'R' is 82 and is stored as 173. Byte 255 becomes 0, so "ab\xFF" "cd" is
        // stored as 158, 157, 0 and more, and reading stops after "ab" although the later bytes
        // are there.
        for (size_t i = 0; i < stored; ++i)
            EXPECT_EQ(field[i], 255 - uint8_t(c.text[i])) << c.text.size() << " at " << i;
        if (stored < 100) {
            EXPECT_EQ(field[stored], 0) << c.text.size();
        }
        zString back;
        DossierFile::UnscrambleText(field, back);
        EXPECT_EQ(std::string(back.GetText()), c.readBack) << c.text.size();
    }
}

// The bytes after the terminator are filled from the random source and must not influence the text
// read back. The two fixed sources then pin the filler for the lowest and the highest draw.
TEST_F(DossierTest, FillerIsRandomAndAZeroDrawStaysZero)
{
    zString text;
    text.AssignText("Patton");
    uint8_t first[100], second[100];
    DossierFile::ScrambleText(text, first);
    DossierFile::ScrambleText(text, second);
    // "Patton" takes six bytes and its terminator one, so the filler starts at index 7 and is 93
    // bytes long.
    EXPECT_NE(std::memcmp(first + 7, second + 7, 93), 0);
    zString a, b;
    DossierFile::UnscrambleText(first, a);
    DossierFile::UnscrambleText(second, b);
    EXPECT_TRUE(a == b);

    // The former source is kept and put back below, because the random source is shared by all
    // code that draws numbers and would otherwise stay fixed for later tests.
    const RandomSource previous = SetRandomSource(&zeroRandom);
    DossierFile::ScrambleText(text, first);
    SetRandomSource(&topRandom);
    DossierFile::ScrambleText(text, second);
    SetRandomSource(previous);
    for (int i = 7; i < 100; ++i) {
        EXPECT_EQ(first[i], 0) << i;
        // The highest draw gives a filler byte of 250, stored complemented as 5. A zero draw is
        // stored as 0 and not complemented to 255.
        EXPECT_EQ(second[i], 255 - 250) << i;
    }
}

TEST_F(DossierTest, AFieldWithNoTerminatorIsCutAt99Characters)
{
    uint8_t field[100];
    // Every byte is 255 - 122 = 133, so there is no zero anywhere in the field and the reader has
    // to stop by count.
    std::memset(field, 255 - 'z', sizeof field);
    zString text;
    DossierFile::UnscrambleText(field, text);
    EXPECT_EQ(std::string(text.GetText()), std::string(99, 'z'));
}

// ---- crediting results ----

TEST_F(DossierTest, AResultAppendsItsLinesAndCountsIt)
{
    // Load hands over a heap object. It is not assigned to a slot here, so this test deletes both
    // dossiers at its end.
    DossierFile* dossier = Load(generalImage("Monty", 0), "monty.dsr");
    ASSERT_NE(dossier, nullptr);
    DossierFile* opponent = Load(generalImage("Erwin", 1), "erwin.dsr");
    ASSERT_NE(opponent, nullptr);
    // Duty time is the difference between now and this start, so moving the start back five
    // seconds stands for five seconds of play.
    gDossierStartTime = GetMilliseconds() - 5000;

    dossier->AddResult(true, nullptr);
    std::string bytes = dir.Read("monty.dsr");
    // Four lines of 100 bytes go between the header and the values: 340 + 400 = 740.
    EXPECT_EQ(bytes.size(), 740u);
    DossierImage image = DossierImage::Parse(bytes);
    const std::string scenario = currentScenarioName();
    // An Allied dossier reports the prestige of game side 1, here 1234. The turn count is 20 - 8 +
    // 1 = 13, total turns less those remaining, counting the current one.
    EXPECT_EQ(image.lines, (std::vector<std::string>{"VICTORY at " + scenario + " (Scenario Play)",
                                                     "  Ending Gix  Gix: 1234", "  Turn Count: 13",
                                                     "----------------"}));
    EXPECT_EQ(image.values[DossierFile::kLogLineCount], 4);
    EXPECT_EQ(image.values[DossierFile::kScenarioWins], 1);
    EXPECT_EQ(image.values[DossierFile::kDutyTimeMs], 5000);
    EXPECT_EQ(image.name, "Monty");   // the header stays

    // An Axis dossier's prestige is game side 0's; an opponent adds his line.
    opponent->AddResult(false, dossier);
    image = DossierImage::Parse(dir.Read("erwin.dsr"));
    EXPECT_EQ(image.lines, (std::vector<std::string>{"LOSS at " + scenario + " (Scenario Play)",
                                                     "  Opponent: Monty", "  Ending Gix  Gix: 700",
                                                     "  Turn Count: 13", "----------------"}));
    // Naming an opponent adds one line, so this result takes five where the one without an
    // opponent took four.
    EXPECT_EQ(image.values[DossierFile::kLogLineCount], 5);
    EXPECT_EQ(image.values[DossierFile::kScenarioLosses], 1);

    // Lines go on after the earlier ones; the reader finds them by number.
    dossier->AddResult(false, opponent);
    bytes = dir.Read("monty.dsr");
    EXPECT_EQ(bytes.size(), 740u + 500u);
    // ReadLogLine works on an open file, so Open and Close enclose the reads; both report success
    // as 0.
    ASSERT_EQ(dossier->Open(0), 0);
    zString line;
    EXPECT_EQ(dossier->ReadLogLine(line, 4), 0);
    EXPECT_EQ(std::string(line.GetText()), "LOSS at " + scenario + " (Scenario Play)");
    EXPECT_EQ(dossier->ReadLogLine(line, 0), 0);
    EXPECT_EQ(std::string(line.GetText()), "VICTORY at " + scenario + " (Scenario Play)");
    EXPECT_NE(dossier->ReadLogLine(line, 9), 0);    // the values are not a line
    EXPECT_NE(dossier->ReadLogLine(line, -1), 0);
    dossier->Close();
    EXPECT_EQ(windows.texts, std::vector<std::string>{});
    delete dossier;
    delete opponent;
}

// Each case sets the game's state, credits one result to a fresh dossier and checks the headline
// together with the counter it raises.
TEST_F(DossierTest, TheResultWordPlayKindAndCounterFollowTheGame)
{
    const struct {
        bool campaign;
        bool eMail;
        // In a campaign a win at level 0 or 3 is major and at 1 or 2 marginal. Outside a campaign,
        // and for a loss, the level does not change the word.
        uint32_t level;
        bool won;
        const char* word;
        const char* kind;
        int32_t counter;
    } cases[] = {
        {true, false, 0, true, "MAJOR VICTORY", "(Campaign Play)", DossierFile::kCampaignMajorWins},
        {true, false, 3, true, "MAJOR VICTORY", "(Campaign Play)", DossierFile::kCampaignMajorWins},
        {true, false, 1, true, "MARGINAL VICTORY", "(Campaign Play)", DossierFile::kCampaignMarginalWins},
        {true, false, 2, true, "MARGINAL VICTORY", "(Campaign Play)", DossierFile::kCampaignMarginalWins},
        {true, true, 0, false, "LOSS", "(Campaign Play)", DossierFile::kCampaignLosses},
        {false, false, 3, true, "VICTORY", "(Scenario Play)", DossierFile::kScenarioWins},
        {false, true, 3, true, "VICTORY", "(Remote Play)", DossierFile::kRemoteWins},
        {false, false, 2, false, "LOSS", "(Scenario Play)", DossierFile::kScenarioLosses},
        {false, true, 2, false, "LOSS", "(Remote Play)", DossierFile::kRemoteLosses},
    };
    // Static, so that the lambda below can read it without a capture. The fixture resets the hooks
    // after the test.
    static bool eMailIdle = true;
    savedGameHooks.isEMailIdle = [] { return eMailIdle; };
    int n = 0;
    for (const auto& c : cases) {
        campaignGame = c.campaign ? 1 : 0;
        // E-mail play counts as remote when the e-mail state is not idle, but a campaign takes
        // precedence over it.
        eMailIdle = !c.eMail;
        resultLevel = c.level;
        // Every case gets a file of its own. The counter has already moved on when the messages
        // print it, so a failure marked 3 belongs to 2.dsr.
        std::string name = std::to_string(n++);
        name += ".dsr";
        DossierFile* dossier = Load(generalImage("G", 0), name);
        ASSERT_NE(dossier, nullptr);
        dossier->AddResult(c.won, nullptr);
        const DossierImage image = DossierImage::Parse(dir.Read(name));
        ASSERT_FALSE(image.lines.empty());
        EXPECT_EQ(image.lines[0], std::string(c.word) + " at " + currentScenarioName() + " " + c.kind) << n;
        // Checks the whole range of counters, so that raising a second one along with the right
        // one is caught as well.
        for (int32_t i = DossierFile::kCampaignMajorWins; i <= DossierFile::kRemoteLosses; ++i)
            EXPECT_EQ(image.values[i], i == c.counter ? 1 : 0) << n << " value " << i;
        delete dossier;
    }
}

// Adding elapsed time to a stored value near INT_MAX must stop at INT_MAX: 2147483637 + 1000 would
// not fit in 32 signed bits.
TEST_F(DossierTest, TimeOnDutySaturatesInsteadOfWrapping)
{
    const struct {
        int32_t stored;
        uint32_t elapsed;
        int32_t expected;
    } cases[] = {
        {INT_MAX - 10, 1000, INT_MAX},
        {INT_MAX, 0xFFFFFFFFu, INT_MAX},
        {-500, 200, 200},   // a damaged negative time counts from 0
        {100, 50, 150},
    };
    for (const auto& c : cases) {
        DossierImage image = generalImage("Bradley", 0);
        image.values[DossierFile::kDutyTimeMs] = c.stored;
        DossierFile* dossier = Load(image, "b.dsr");
        ASSERT_NE(dossier, nullptr);
        // The subtraction is unsigned and may wrap below zero; taking the difference again when
        // the result is credited gives back the same elapsed time.
        gDossierStartTime = GetMilliseconds() - c.elapsed;
        dossier->AddResult(true, nullptr);
        // The value in memory and the one in the file are compared separately, because both have
        // to hold the limited time.
        EXPECT_EQ(dossier->GetValue(DossierFile::kDutyTimeMs), c.expected) << c.stored;
        EXPECT_EQ(DossierImage::Parse(dir.Read("b.dsr")).values[DossierFile::kDutyTimeMs], c.expected) << c.stored;
        delete dossier;
    }
}

// A result that cannot be written is told once; the file stays as it was and the record changes in memory.
TEST_F(DossierTest, AResultThatCannotBeWrittenIsToldOnceAndLosesNoDossier)
{
    DossierImage image = generalImage("Clark", 0);
    image.lines = {"VICTORY at Somewhere (Scenario Play)"};
    image.values[DossierFile::kLogLineCount] = 1;
    DossierFile* dossier = Load(image, "clark.dsr");
    ASSERT_NE(dossier, nullptr);
    const std::string old = dir.Read("clark.dsr");
    // The old file is 340 + 100 = 440 bytes, so the last limit is 539: room for all the old
    // content, but one byte short of a single added line.
    for (rlim_t limit : {rlim_t(0), rlim_t(300), rlim_t(old.size() + 99)}) {
        windows.texts.clear();
        {
            FileSizeLimit full(limit);
            dossier->AddResult(true, nullptr);
        }
        EXPECT_TRUE(dir.Read("clark.dsr") == old) << limit;
        // The result consists of several lines, yet the player sees one message for the whole
        // failed update.
        EXPECT_EQ(windows.texts, std::vector<std::string>{"Sorry, Clark's dossier could not be updated."}) << limit;
    }
    // Three failed attempts have raised the counter in memory to 3, while the line count stays at
    // 1 because no line reached the file.
    EXPECT_EQ(dossier->GetValue(DossierFile::kScenarioWins), 3);
    EXPECT_EQ(dossier->GetLogLineCount(), 1);
    // A missing file is told the same way.
    std::filesystem::remove(dir.File("clark.dsr"));
    windows.texts.clear();
    dossier->AddResult(true, nullptr);
    EXPECT_EQ(windows.texts.size(), 1u);
    // Crediting must not create a new file in place of the missing one, as it would lack the
    // general's earlier log.
    EXPECT_FALSE(std::filesystem::exists(dir.File("clark.dsr")));
    delete dossier;
}

// ---- hostile files ----

TEST_F(DossierTest, FilesThatAreNoDossiersAreNotFound)
{
    // Exactly 340 valid bytes, so each length case below fails for its length and nothing else.
    const std::string good = generalImage("Good", 0).Bytes();
    DossierImage badSide = generalImage("Side", 0);
    // Sides are 0 and 1, which makes 2 the first value out of range; the length of this file is
    // right.
    badSide.values[DossierFile::kSide] = 2;
    const struct {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"short by one", good.substr(0, 339)},
        {"a byte over", good + "x"},
        {"half a line over", good + std::string(50, 'x')},
        {"side 2", badSide.Bytes()},
    };
    for (const auto& c : cases) {
        dir.Write("bad.dsr", c.bytes);
        DossierFile dossier;
        Aim(dossier, dir.File("bad.dsr"));
        dossier.ChooseFile(false);
        EXPECT_FALSE(dossier.IsFound()) << c.what;
        // The name stays empty too, so a refused file leaves no half-read general behind.
        EXPECT_TRUE(dossier.GetName().IsEmpty()) << c.what;
    }
    // A folder, a pipe, a file larger than any dossier, a missing file.
    std::filesystem::create_directory(dir.File("folder.dsr"));
    // Opening a pipe for reading normally waits for a writer, and none exists here, so code that
    // simply opened the path would hang the test.
    ASSERT_EQ(mkfifo(dir.File("pipe.dsr").c_str(), 0600), 0);
    dir.Write("huge.dsr", "");
    // The file grows to one line past the limit without its bytes being written. The added part
    // reads as zeros, so its side value is a valid 0 and cannot be the reason for the refusal.
    std::filesystem::resize_file(dir.File("huge.dsr"), DossierFile::kMaxFileBytes + DossierFile::kLineBytes);
    for (const char* name : {"folder.dsr", "pipe.dsr", "huge.dsr", "missing.dsr"}) {
        DossierFile dossier;
        Aim(dossier, dir.File(name));
        dossier.ChooseFile(false);
        EXPECT_FALSE(dossier.IsFound()) << name;
    }
}

// The count in the file cannot be relied on, so it is held between 0 and the number of lines the
// file's length allows. A stored count below that number is kept as it is.
TEST_F(DossierTest, TheStoredLineCountIsClampedToTheLinesPresent)
{
    const struct {
        int32_t stored;
        size_t lines;
        int16_t count;
    } cases[] = {
        {5000, 1, 1},
        {-3, 2, 0},
        {0x10002, 3, 2},   // only the low 16 bits count
        {2, 0, 0},
        {1, 2, 1},
    };
    for (const auto& c : cases) {
        DossierImage image = generalImage("Count", 1);
        image.lines.assign(c.lines, "line");
        image.values[DossierFile::kLogLineCount] = c.stored;
        DossierFile* dossier = Load(image, "count.dsr");
        ASSERT_NE(dossier, nullptr);
        EXPECT_EQ(dossier->GetLogLineCount(), c.count) << c.stored;
        // The count the log shows and the count that can be read must agree, or a caller looping
        // over one would ask for lines that fail.
        EXPECT_EQ(dossier->ReadableLineCount(), c.count) << c.stored;
        // An appended line follows the lines present and counts them.
        ASSERT_EQ(dossier->AppendLogLine(zString("next")), 0);
        const DossierImage after = DossierImage::Parse(dir.Read("count.dsr"));
        // Appending repairs the stored count: -3 with two lines present becomes 3, and 1 with two
        // lines also becomes 3.
        EXPECT_EQ(after.values[DossierFile::kLogLineCount], int32_t(c.lines + 1)) << c.stored;
        EXPECT_EQ(after.lines.back(), "next");
        delete dossier;
    }
}

TEST_F(DossierTest, AHundredCharacterNameReadsAs99)
{
    // A name of 100 characters fills its field with no terminator, and the password field follows
    // directly after it.
    DossierImage image = generalImage(std::string(100, 'N'), 0);
    DossierFile* dossier = Load(image, "long.dsr");
    ASSERT_NE(dossier, nullptr);
    EXPECT_EQ(std::string(dossier->GetName().GetText()), std::string(99, 'N'));
    delete dossier;
}

namespace {
// Counters at namespace scope, because the hooks below are lambdas without captures. Tests that
// use them must reset them first.
int gHides = 0, gRestores = 0;
bool gMainVisible = true;
}   // namespace

// While the player chooses, the main window's floating windows are out of the way when it is visible.
TEST_F(DossierTest, ChoosingInTheDialogFiltersDossiersAndKeepsTheFormerGeneralOnCancel)
{
    gHides = gRestores = 0;
    gMainVisible = true;
    dossierHooks.hideFloatingWindows = [] {
        ++gHides;
        // The hide hook's result tells ChooseFile whether anything was hidden, and so whether it
        // has to restore.
        return gMainVisible;
    };
    dossierHooks.restoreFloatingWindows = [] { ++gRestores; };
    dir.Write("ike.dsr", generalImage("Ike", 0).Bytes());
    DossierFile dossier;
    dialogs().PushCancel();
    dossier.ChooseFile(true);
    EXPECT_FALSE(dossier.IsFound());
    EXPECT_EQ(dialogs().GetLastRequest().filterCount, 1);
    EXPECT_EQ(dialogs().GetLastRequest().filters[0].pattern, zString("*.dsr"));
    dialogs().PushChoice(dir.File("ike.dsr"));
    dossier.ChooseFile(true);
    EXPECT_TRUE(dossier.IsFound());
    EXPECT_EQ(std::string(dossier.GetName().GetText()), "Ike");
    EXPECT_EQ(std::string(dossier.GetPassword().GetText()), "pw");
    EXPECT_EQ(std::string(dossier.GetCreated().GetText()), kCreated);
    // Both dialogs count, the cancelled one included, so cancelling must not skip the restore.
    EXPECT_EQ(gHides, 2);
    EXPECT_EQ(gRestores, 2);
    gMainVisible = false;   // nothing hidden, nothing restored
    // Without the dialog the hide hook is still called, but it now returns false, so the restore
    // count stays at 2.
    dossier.ChooseFile(false);
    EXPECT_EQ(gHides, 3);
    EXPECT_EQ(gRestores, 2);
}
