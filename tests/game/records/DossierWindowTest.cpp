// The dossier window: a scenario's result recorded in two assigned generals' files and read back in their windows
// (kept as a screenshot), the record's layout, the duty clock, a log list that never reads past the lines the file
// holds, and who deletes the dossier.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <climits>
#include <filesystem>
#include <tuple>

#include "DossierWindowsFixture.h"

#include "framework/base/Milliseconds.h"
#include "game/records/DossierRecordPane.h"
#include "game/records/DossierSlots.h"

namespace {

// Drives real dossier windows through the fixture's scripted dialogs and clicks, then checks what
// they drew, which log rows they list and whether their dossier survives closing. Most tests write
// a dossier file from an image, load it and pass it to Show, which steps the clock so the window
// draws before Drawn or Rows reads it. The first test instead goes the whole way, from assignment
// through recording to review. The window under test sits in one shared pointer that TearDown
// deletes, so a test that closes or deletes that window itself must set the pointer to null.
class DossierWindowTest : public DossierWindowsTest {
protected:
    void SetUp() override
    {
        DossierWindowsTest::SetUp();
        setScenarioResult();
    }
    void TearDown() override
    {
        // The window goes before the base class releases the assigned dossiers, since it may still
        // show one of them. Deleting null does nothing, so a test that has already closed its
        // window passes through here unharmed.
        delete window;
        window = nullptr;
        DossierWindowsTest::TearDown();
    }
    // With owns true the dossier goes with the window, and the caller must not delete it. The
    // previous pointer is overwritten, so a test that calls this repeatedly deletes the old window
    // first.
    DossierWindow* Show(DossierFile* dossier, bool owns)
    {
        window = new DossierWindow(dossier, owns);
        UseArtPalette(window);
        StepFor(50);
        return window;
    }
    // A value is found as the text drawn straight after its label, and the first match wins.
    // Labels repeat between columns: "   Wins:" finds the Scenario column before the Remote one,
    // and "   Losses:" finds the Campaign column, which is drawn first. A label that is missing or
    // drawn last gives the "(no ...)" text, so a failed comparison names it.
    std::string Drawn(const std::string& label) const
    {
        const auto& texts = window->DrawnTexts();
        for (size_t i = 0; i + 1 < texts.size(); ++i)
            if (texts[i].text == label)
                return texts[i + 1].text;
        return "(no " + label + ")";
    }
    std::vector<std::string> Rows() const
    {
        std::vector<std::string> rows;
        for (int32_t i = 0; i < window->RecordPane()->RowCount(); ++i)
            rows.emplace_back(window->RecordPane()->GetLogLine(i).GetText());
        return rows;
    }

    DossierWindow* window = nullptr;
};

TEST_F(DossierWindowTest, AScenarioResultIsReadBackInTheWindowsOfBothGenerals)
{
    // Both generals assigned through the assignment window.
    auto* assignment = new DossierAssignmentWindow(DossierAssignmentWindow::kModeGame);
    UseArtPalette(assignment);
    // Only the first entry names std::tuple; the second pair of braces takes its type from it. The
    // file choice, the alert's answer and the password are queued before the click, because the
    // click is what uses them up.
    for (const auto& [name, side, file] : {std::tuple{"Bradley", 0, "bradley.dsr"}, {"Rommel", 1, "rommel.dsr"}}) {
        dialogs().PushChoice(Write(generalImage(name, side, "pw"), file));
        windows.answers.push_back(0);
        windows.inputs.push_back({true, "pw"});
        ClickButton(assignment, DossierAssignmentWindow::kAssign);
    }
    ClickButton(assignment, DossierAssignmentWindow::kOk);
    ASSERT_EQ(NameIn(gAlliedDossier), "Bradley");
    ASSERT_EQ(NameIn(gAxisDossier), "Rommel");
    stampDossierStartTime();

    // 1 day, 2 hours, 3 minutes and 4 seconds later the Axis side wins.
    PassMilliseconds(((26 * 60 + 3) * 60 + 4) * 1000);
    // The time passed is (26 * 60 + 3) * 60 + 4 = 93784 seconds, counted from the stamp above, so
    // the stamp has to come before the wait and this call after it.
    recordResultInDossiers();
    const std::string scenario = currentScenarioName();

    // Rommel's file, chosen with "Review" in the assignment window opened by "Active Dossiers...".
    auto* review = new DossierAssignmentWindow(DossierAssignmentWindow::kModeReview);
    UseArtPalette(review);
    dialogs().PushChoice(dir.File("rommel.dsr"));
    ClickButton(review, DossierAssignmentWindow::kReview);
    DossierWindow* shown = ShownDossierWindow();
    ASSERT_NE(shown, nullptr);
    // Handing the window to the fixture lets Drawn and Rows read it, and TearDown deletes it if a
    // later assertion ends the test early.
    window = shown;
    UseArtPalette(window);
    StepFor(50);
    EXPECT_NE(window->Dossier(), gAxisDossier) << "a dossier of its own, read from the file";
    EXPECT_EQ(Drawn("General:"), "Rommel");
    EXPECT_EQ(Drawn("   Wins:"), "1") << "the scenario win";
    EXPECT_EQ(Drawn("   Losses:"), "0");
    EXPECT_EQ(Drawn("   Decisive Wins:"), "0");
    // Index 5 is the duty time: the general's label and name, the creation label and date, and the
    // duty label come before it.
    EXPECT_EQ(window->DrawnTexts()[5].text, "   001 : 02 : 03 : 04");
    EXPECT_EQ(Rows(), (std::vector<std::string>{"VICTORY at " + scenario + " (Scenario Play)", "  Opponent: Bradley",
                                                "  Ending Gix  Gix: 700", "  Turn Count: 13", "----------------"}));
    EXPECT_FALSE(SaveScreen("dossier-window").empty());
    ClickAt(window, 8, 8);   // the close box: the window and the dossier it owns go
    // The click has already deleted the window, so keeping the pointer would make TearDown delete
    // it a second time.
    window = nullptr;
    EXPECT_EQ(ShownDossierWindow(), nullptr);
    EXPECT_EQ(NameIn(gAxisDossier), "Rommel") << "the assigned general is another object";

    // Bradley's, by a double-click on his slot: the assigned dossier itself, as it is in memory.
    const zRect slot = review->AlliedSlotRect();
    StepFor(1500);
    // Both clicks land on the same point inside the slot with no extra wait between them, so that
    // they count as a double-click.
    ClickAt(review, slot.mLeft + 20, slot.mTop + 20);
    ClickAt(review, slot.mLeft + 20, slot.mTop + 20);
    shown = ShownDossierWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Dossier(), gAlliedDossier);
    // The same result reads as a loss here, because side 1 won and this is side 0's file; the
    // opponent's name is swapped likewise.
    EXPECT_EQ(shown->RecordPane()->GetLogLine(0), ("LOSS at " + scenario + " (Scenario Play)").c_str());
    EXPECT_EQ(shown->RecordPane()->GetLogLine(1), "  Opponent: Rommel");
    ClickAt(shown, 8, 8);
    EXPECT_EQ(NameIn(gAlliedDossier), "Bradley");
    EXPECT_FALSE(gAlliedDossier->IsOpen()) << "the list closed the file it had open";
    review->OkClicked();
    StepFor(100);
}

TEST_F(DossierWindowTest, TheRecordStandsInTwoColumnsThatDoNotDrift)
{
    // The seven counts all differ and none is zero, so a value drawn in another's place cannot
    // pass unnoticed.
    DossierImage image = generalImage("Patton", 0);
    image.values[DossierFile::kCampaignMajorWins] = 3;
    image.values[DossierFile::kCampaignMarginalWins] = 2;
    image.values[DossierFile::kCampaignLosses] = 1;
    image.values[DossierFile::kScenarioWins] = 7;
    image.values[DossierFile::kScenarioLosses] = 6;
    image.values[DossierFile::kRemoteWins] = 5;
    image.values[DossierFile::kRemoteLosses] = 4;
    Show(Load(image, "patton.dsr"), true);
    const int32_t third = window->GetFrame().Width() / 3;
    struct Line {
        std::string text;
        int32_t left, top;
    };
    // The entries stand in drawing order, because they are compared by index. Count values start
    // 80 to the right of their labels (30 and 110, third + 15 and third + 95), and lines are 12
    // apart, the same as the text height checked below.
    const std::vector<Line> expected = {
        {"General:", 75, 40},
        {"Patton", 125, 40},
        {"Created:", 75, 52},
        {"Wednesday, April 10, 1996, 12:05 AM", 125, 52},
        {"Time on Active Duty:", 2 * third, 40},
        {"   000 : 00 : 00 : 00", 2 * third + 50, 52},
        {"Campaign Play:", 30, 70},
        {"   Decisive Wins:", 30, 82},
        {"3", 110, 82},
        {"   Marginal Wins:", 30, 94},
        {"2", 110, 94},
        {"   Losses:", 30, 106},
        {"1", 110, 106},
        {"Scenario Play:", third + 15, 70},
        {"   Wins:", third + 15, 82},
        {"7", third + 95, 82},
        {"   Losses:", third + 15, 94},
        {"6", third + 95, 94},
        {"Remote Play:", 2 * third, 70},
        {"   Wins:", 2 * third, 82},
        {"5", 2 * third + 80, 82},
        {"   Losses:", 2 * third, 94},
        {"4", 2 * third + 80, 94},
    };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass == 0 ? "first drawing" : "drawn again");
        const auto& drawn = window->DrawnTexts();
        ASSERT_EQ(drawn.size(), expected.size());
        for (size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(drawn[i].text, expected[i].text);
            EXPECT_EQ(drawn[i].frame.mLeft, expected[i].left) << expected[i].text;
            EXPECT_EQ(drawn[i].frame.mTop, expected[i].top) << expected[i].text;
            EXPECT_EQ(drawn[i].frame.Height(), 12) << expected[i].text;
        }
        // The second pass compares a fresh drawing with the same list: a position that moved, or
        // texts added to the old ones instead of replacing them, would fail. The step gives the
        // redraw time to happen.
        window->Redraw(kEmptyRect);
        StepFor(50);
    }
    EXPECT_TRUE(Rows().empty()) << "no results yet";
}

TEST_F(DossierWindowTest, TheDutyClockShowsDaysHoursMinutesAndSeconds)
{
    // Part seconds are dropped, so 999 ms still shows zero. INT32_MAX is 2147483 whole seconds: 24
    // days leave 73883, 20 hours leave 1883, and that is 31 minutes and 23 seconds.
    const struct {
        int32_t ms;
        const char* shown;
    } cases[] = {
        {0, "   000 : 00 : 00 : 00"},
        {999, "   000 : 00 : 00 : 00"},
        {((26 * 60 + 3) * 60 + 4) * 1000, "   001 : 02 : 03 : 04"},
        {INT32_MAX, "   024 : 20 : 31 : 23"},
        {-5000, "   000 : 00 : 00 : 00"},   // a count that wrapped shows nothing on duty
        {INT32_MIN, "   000 : 00 : 00 : 00"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DossierWindow::FormatDutyTime(c.ms), c.shown) << c.ms;
}

TEST_F(DossierWindowTest, TheListNeverReadsPastTheLinesTheFileHolds)
{
    // The count as the dossier read it, then the file as it is while the window is open.
    const struct {
        const char* what;
        int32_t lines;
        int32_t linesOnOpen;
        // The rows expected are the smaller of the two counts: 5 read and 2 in the file give 2,
        // while 1 read and 4 in the file give 1.
        size_t rows;
    } cases[] = {
        {"as many rows as lines", 3, 3, 3},
        {"the file lost lines after it was read", 5, 2, 2},
        {"the file gained lines after it was read", 1, 4, 1},
        {"no lines", 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DossierImage image = generalImage("Ike", 0);
        for (int32_t i = 0; i < c.lines; ++i)
            image.lines.push_back("line " + std::to_string(i));
        image.values[DossierFile::kLogLineCount] = c.lines;
        DossierFile* dossier = Load(image, "ike.dsr");
        ASSERT_EQ(dossier->GetLogLineCount(), c.lines);
        // Shrinking cuts the last lines off; growing adds empty ones, which the loop below fills
        // so that each line still carries its own index.
        image.lines.resize(size_t(c.linesOnOpen));
        for (int32_t i = c.lines; i < c.linesOnOpen; ++i)
            image.lines[size_t(i)] = "line " + std::to_string(i);
        image.values[DossierFile::kLogLineCount] = c.linesOnOpen;
        // Writing to the same path after Load changes the file but not the count the dossier
        // already holds, which is the mismatch under test.
        Write(image, "ike.dsr");

        Show(dossier, true);
        const std::vector<std::string> rows = Rows();
        ASSERT_EQ(rows.size(), c.rows);
        for (size_t i = 0; i < rows.size(); ++i)
            EXPECT_EQ(rows[i], "line " + std::to_string(i));
        EXPECT_EQ(window->RecordPane()->GetLogLine(int32_t(c.rows)), "") << "past the rows";
        EXPECT_EQ(window->RecordPane()->GetLogLine(-1), "");
        delete window;
        window = nullptr;
    }

    // A file that is gone shows the record and an empty list.
    DossierFile* dossier = Load(generalImage("Ike", 0), "gone.dsr");
    std::filesystem::remove(dir.File("gone.dsr"));
    Show(dossier, true);
    EXPECT_EQ(Drawn("General:"), "Ike");
    EXPECT_TRUE(Rows().empty());
    delete window;
    window = nullptr;

    // A pipe put where the file was, after the dossier was read, is never opened (opening it would wait for a
    // writer that never comes): the record shows and the list stays empty.
    DossierImage piped = generalImage("Ike", 0);
    piped.lines = {"line 0", "line 1"};
    piped.values[DossierFile::kLogLineCount] = 2;
    dossier = Load(piped, "piped.dsr");
    ASSERT_EQ(dossier->GetLogLineCount(), 2);
    std::filesystem::remove(dir.File("piped.dsr"));
    ASSERT_EQ(mkfifo(dir.File("piped.dsr").c_str(), 0600), 0);
    Show(dossier, true);
    EXPECT_EQ(Drawn("General:"), "Ike");
    EXPECT_TRUE(Rows().empty());
    // The window is still open and owns the dossier, so the pointer is valid here; TearDown
    // deletes both.
    EXPECT_FALSE(dossier->IsOpen());
}

// A dossier that counts its own deletion.
class CountedDossier : public DossierFile {
public:
    explicit CountedDossier(int* deleted) : mDeleted(deleted) {}
    // The base destructor is virtual, so the count rises even when the window deletes the object
    // through a DossierFile pointer.
    ~CountedDossier() override { ++*mDeleted; }

private:
    // Not owned: the counter must outlive the dossier, so the test declares it first.
    int* mDeleted;
};

TEST_F(DossierWindowTest, TheWindowDeletesOnlyADossierItOwns)
{
    Write(generalImage("Ike", 0), "ike.dsr");
    for (bool owns : {true, false}) {
        SCOPED_TRACE(owns ? "owned" : "not owned");
        int deleted = 0;
        // The fixture's Load creates a plain DossierFile, so its steps are repeated here for the
        // counting type.
        auto* dossier = new CountedDossier(&deleted);
        ASSERT_TRUE(aimGameFileAt(*dossier, dir.File("ike.dsr")));
        dossier->ChooseFile(false);
        ASSERT_TRUE(dossier->IsFound());
        showDossierWindow(dossier, owns);
        DossierWindow* shown = ShownDossierWindow();
        ASSERT_NE(shown, nullptr);
        EXPECT_TRUE(dossier->IsOpen()) << "open while the list shows it";
        ClickAt(shown, 8, 8);
        StepFor(100);
        EXPECT_EQ(ShownDossierWindow(), nullptr);
        EXPECT_EQ(deleted, owns ? 1 : 0);
        // Only a dossier the window did not own may be touched now; the owned one is already gone,
        // and deleting this one falls to the test.
        if (!owns) {
            EXPECT_FALSE(dossier->IsOpen());
            delete dossier;
        }
    }
}

}  // namespace
