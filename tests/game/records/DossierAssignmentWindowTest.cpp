// The dossier assignment window driven by clicks and keys: assigning an existing dossier with the right, a wrong or
// a cancelled password, new generals, sides that are not available, what each mode drops and disables, relieving,
// the slot double-click and the two flags the questions read. The window with a general assigned is kept as a
// screenshot.
#include <gtest/gtest.h>

#include "DossierWindowsFixture.h"

#include "game/records/DossierSlots.h"

namespace {

using Window = DossierAssignmentWindow;

class AssignmentTest : public DossierWindowsTest {
protected:
    void TearDown() override
    {
        delete window;
        window = nullptr;
        DossierWindowsTest::TearDown();
    }
    Window* Open(int32_t mode)
    {
        window = new Window(mode);
        UseArtPalette(window);
        StepFor(50);
        return window;
    }
    // The general installed in his side's slot as the other player's, as an e-mail game's reference brings him in
    // (the slot owns the copy read from the reference); the dossier given is deleted.
    void InstallAsRemote(DossierFile* dossier)
    {
        const int32_t sideToMove = dossier->IsAllied() ? 0 : 1;
        zFile game;
        ASSERT_TRUE(aimGameFileAt(game, dir.File("ref.bin")));
        ASSERT_EQ(game.Open(1), 0);
        ASSERT_NO_THROW(dossier->WriteReference(game));
        game.Close();
        delete dossier;
        auto* copy = new DossierFile();
        ASSERT_EQ(game.Open(0), 0);
        ASSERT_NO_THROW(copy->FindAndVerify(game, true, sideToMove));
        game.Close();
        ASSERT_TRUE(copy->IsRemote());
    }
    // "Assign" with the file chooser answered by the file and the question by the answer.
    void AssignFile(const std::string& path, int32_t questionAnswer, bool confirmed, const std::string& password)
    {
        dialogs().PushChoice(path);
        windows.answers.push_back(questionAnswer);
        windows.inputs.push_back({confirmed, password});
        ClickButton(window, Window::kAssign);
    }

    // Closing hides the window and deletes it on the next timer tick: true when it is gone, and the test lets go
    // of it.
    bool Closed()
    {
        StepFor(100);
        zListIterator it(&gWindowList);
        zWindow* each = nullptr;
        while (it.Next(each) != nullptr)
            if (each == window)
                return false;
        window = nullptr;
        return true;
    }

    Window* window = nullptr;
};

TEST_F(AssignmentTest, AssigningAnExistingDossierChecksThePasswordOnlyWhenConfirmed)
{
    const struct {
        const char* what;
        bool confirmed;
        const char* typed;
        bool assigned;
        std::vector<std::string> notices;
    } cases[] = {
        {"right password", true, "Sesame", true, {}},
        {"wrong password", true, "sesame", false, {"Incorrect password. Unable to make assigment."}},
        {"right password, cancelled", false, "Sesame", false, {}},
        {"empty answer, cancelled", false, "", false, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Open(Window::kModeGame);
        ASSERT_EQ(window->AlliedCaption(), "Vacant");
        windows.texts.clear();
        windows.prompts.clear();
        windows.startTexts.clear();
        AssignFile(Write(generalImage("Bradley", 0, "Sesame"), "bradley.dsr"), 0, c.confirmed, c.typed);

        std::vector<std::string> expected{"Assign Allied General Bradley?"};
        expected.insert(expected.end(), c.notices.begin(), c.notices.end());
        EXPECT_EQ(windows.texts, expected);
        EXPECT_EQ(windows.prompts, std::vector<std::string>{"Please Enter Dossier Password:"});
        EXPECT_EQ(windows.startTexts, std::vector<std::string>{""}) << "the field starts empty";
        EXPECT_EQ(NameIn(gAlliedDossier), c.assigned ? "Bradley" : "(none)");
        EXPECT_EQ(gAxisDossier, nullptr);
        EXPECT_EQ(window->AlliedCaption(), c.assigned ? "General Bradley" : "Vacant");
        EXPECT_TRUE(isDossierAssignmentOpen());
        delete window;
        window = nullptr;
        releaseAssignedDossiers();
    }
}

TEST_F(AssignmentTest, AnAssignedGeneralIsShownAtOnceAndOkClosesTheWindow)
{
    Open(Window::kModeGame);
    AssignFile(Write(generalImage("Rommel", 1, ""), "rommel.dsr"), 0, true, "");
    ASSERT_EQ(NameIn(gAxisDossier), "Rommel") << "an empty password matches an empty answer";
    EXPECT_EQ(window->AxisCaption(), "General Rommel");
    EXPECT_FALSE(SaveScreen("dossier-assignment-window").empty());

    ClickButton(window, Window::kOk);
    EXPECT_FALSE(isDossierAssignmentOpen());
    EXPECT_FALSE(wasDossierAssignmentCancelled());
    EXPECT_TRUE(Closed());
    EXPECT_EQ(NameIn(gAxisDossier), "Rommel") << "OK keeps the assignment";
}

TEST_F(AssignmentTest, DeclinedOrUnavailableDossiersAreDeletedAndTheSlotKeepsItsGeneral)
{
    sideIsComputer[1] = 1;   // the computer plays the Allies
    Open(Window::kModeGame);
    EXPECT_EQ(window->AlliedCaption(), "Unavailable");
    EXPECT_EQ(window->AxisCaption(), "Vacant");

    // Allied: unavailable, refused before any question.
    windows.texts.clear();
    dialogs().PushChoice(Write(generalImage("Monty", 0), "monty.dsr"));
    ClickButton(window, Window::kAssign);
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Sorry, but the Allied assigment is unavailable."});
    EXPECT_TRUE(windows.prompts.empty()) << "no password asked";
    EXPECT_EQ(gAlliedDossier, nullptr);

    // Axis: assigned, then a second general declined at the question, then a third replaces the first.
    AssignFile(Write(generalImage("Guderian", 1), "guderian.dsr"), 0, true, "pw");
    ASSERT_EQ(NameIn(gAxisDossier), "Guderian");
    windows.texts.clear();
    dialogs().PushChoice(Write(generalImage("Model", 1), "model.dsr"));
    windows.answers.push_back(1);
    ClickButton(window, Window::kAssign);
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Assign Axis General Model?"});
    EXPECT_EQ(NameIn(gAxisDossier), "Guderian");
    AssignFile(Write(generalImage("Manstein", 1), "manstein.dsr"), 0, true, "pw");
    EXPECT_EQ(NameIn(gAxisDossier), "Manstein");

    // A cancelled file chooser asks nothing.
    windows.texts.clear();
    dialogs().PushCancel();
    ClickButton(window, Window::kAssign);
    EXPECT_TRUE(windows.texts.empty());
    EXPECT_EQ(NameIn(gAxisDossier), "Manstein");
}

TEST_F(AssignmentTest, ANewGeneralIsCreatedOnDiskAndThenAssignedOrRefused)
{
    sideIsComputer[0] = 1;   // the computer plays the Axis
    Open(Window::kModeGame);
    const struct {
        int32_t side;
        const char* name;
        bool assigned;
    } cases[] = {{0, "Clark", true}, {1, "Kesselring", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        windows.texts.clear();
        // Side, name, password, the file to save, the question, the password again.
        windows.answers = {c.side, 0};
        windows.inputs = {{true, c.name}, {true, "x1"}, {true, "x1"}};
        const std::string file = dir.File(std::string(c.name).substr(0, 8) + ".dsr");
        dialogs().PushChoice(file);
        ClickButton(window, Window::kNew);
        EXPECT_TRUE(std::filesystem::exists(file)) << "written before the side is looked at";
        if (c.assigned) {
            EXPECT_EQ(NameIn(gAlliedDossier), c.name);
        } else {
            EXPECT_EQ(windows.texts.back(), "Sorry, but the Axis assigment is unavailable.");
            EXPECT_EQ(gAxisDossier, nullptr);
        }
    }
}

TEST_F(AssignmentTest, EachModeDropsDisablesAndOffersWhatItShould)
{
    const struct {
        int32_t mode;
        bool axisComputer;
        bool alliedAvailable, axisAvailable;
        bool keepsLocalAllied, keepsRemoteAllied, keepsLocalAxis, keepsRemoteAxis;
        std::vector<int32_t> disabled;
    } cases[] = {
        {Window::kModeGame, false, true, true, true, false, true, false, {}},
        {Window::kModeGame, true, true, false, true, false, false, false, {}},
        {Window::kModeNewEMail, false, true, false, true, false, false, false, {}},
        {Window::kModeEMailFirstTurn, false, false, true, true, true, true, false, {Window::kCancel}},
        {Window::kModeReview, false, false, false, true, true, true, true,
         {Window::kNew, Window::kAssign, Window::kClear, Window::kCancel}},
    };
    for (const auto& c : cases) {
        for (bool remote : {false, true}) {
            SCOPED_TRACE(testing::Message() << "mode " << c.mode << (remote ? " remote" : " local"));
            sideIsComputer[0] = c.axisComputer ? 1 : 0;
            DossierFile* allied = Load(generalImage("Ike", 0), "ike.dsr");
            DossierFile* axis = Load(generalImage("Erwin", 1), "erwin.dsr");
            if (remote) {
                // Taken from an e-mail reference: the other player's general.
                for (DossierFile* d : {allied, axis})
                    ASSERT_NO_FATAL_FAILURE(InstallAsRemote(d));
            } else {
                assignDossierToSlot(allied);
                assignDossierToSlot(axis);
            }
            ASSERT_NE(gAlliedDossier, nullptr);
            ASSERT_NE(gAxisDossier, nullptr);
            Open(c.mode);
            EXPECT_EQ(window->IsAlliedAvailable(), c.alliedAvailable);
            EXPECT_EQ(window->IsAxisAvailable(), c.axisAvailable);
            EXPECT_EQ(gAlliedDossier != nullptr, remote ? c.keepsRemoteAllied : c.keepsLocalAllied);
            EXPECT_EQ(gAxisDossier != nullptr, remote ? c.keepsRemoteAxis : c.keepsLocalAxis);
            for (int32_t i = 0; i < Window::kButtonCount; ++i) {
                const bool disabled = std::find(c.disabled.begin(), c.disabled.end(), i) != c.disabled.end();
                EXPECT_EQ(window->Button(i)->State() == PushButton::kStateDisabled, disabled) << "button " << i;
            }
            delete window;
            window = nullptr;
            releaseAssignedDossiers();
        }
    }
}

TEST_F(AssignmentTest, KeysChooseTheEnabledButtonsOnly)
{
    // Mode 2: Escape chooses nothing, a letter chooses its button, Enter is "OK".
    Open(Window::kModeEMailFirstTurn);
    PressKey(27);
    EXPECT_TRUE(isDossierAssignmentOpen());
    EXPECT_TRUE(window->IsVisible());
    windows.answers = {2};
    PressKey('C');
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Relieve which General of Command?"}) << "\"Clear\"";
    windows.texts.clear();
    dialogs().PushChoice(Write(generalImage("Erwin", 1), "erwin.dsr"));
    windows.answers = {1};
    PressKey('a');
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Assign Axis General Erwin?"}) << "\"Assign\"";
    PressKey(13);
    EXPECT_FALSE(isDossierAssignmentOpen());
    EXPECT_FALSE(wasDossierAssignmentCancelled());
    EXPECT_TRUE(Closed());

    // Mode 3: only "Review" and "OK"; letters of disabled buttons do nothing.
    Open(Window::kModeReview);
    windows.texts.clear();
    for (uint8_t key : {uint8_t('N'), uint8_t('A'), uint8_t('C'), uint8_t(27)})
        PressKey(key);
    ClickButton(window, Window::kClear);
    EXPECT_TRUE(windows.texts.empty());
    EXPECT_TRUE(window->IsVisible());
    dialogs().PushChoice(Write(generalImage("Ike", 0), "ike.dsr"));
    PressKey('R');
    DossierWindow* shown = ShownDossierWindow();
    ASSERT_NE(shown, nullptr) << "\"Review\" shows the chosen dossier";
    EXPECT_EQ(NameIn(shown->Dossier()), "Ike");
    ClickAt(shown, 8, 8);   // its close box
    EXPECT_EQ(ShownDossierWindow(), nullptr);
    EXPECT_EQ(gAlliedDossier, nullptr) << "reviewing assigns nothing";

    // Mode 0: Escape is "Cancel".
    delete window;
    window = nullptr;
    Open(Window::kModeGame);
    PressKey(27);
    EXPECT_FALSE(isDossierAssignmentOpen());
    EXPECT_TRUE(wasDossierAssignmentCancelled());
    EXPECT_TRUE(Closed());
}

TEST_F(AssignmentTest, RelievingDeletesALocalGeneralAndRefusesARemoteOne)
{
    assignDossierToSlot(Load(generalImage("Erwin", 1), "erwin.dsr"));
    // An Allied general from the other player's e-mail reference (the window keeps him in mode 2).
    ASSERT_NO_FATAL_FAILURE(InstallAsRemote(Load(generalImage("Ike", 0), "ike.dsr")));
    ASSERT_TRUE(gAlliedDossier != nullptr && gAlliedDossier->IsRemote());
    Open(Window::kModeEMailFirstTurn);
    const struct {
        int32_t answer;
        std::string notice;
        const char* allied;
        const char* axis;
    } steps[] = {
        {2, "", "Ike", "Erwin"},
        {0, "Sorry, can't relieve a remote general of command.", "Ike", "Erwin"},
        {1, "", "Ike", "(none)"},
        {1, "", "Ike", "(none)"},   // an empty side: nothing to do
    };
    for (const auto& s : steps) {
        windows.texts.clear();
        windows.answers = {s.answer};
        ClickButton(window, Window::kClear);
        std::vector<std::string> expected{"Relieve which General of Command?"};
        if (!s.notice.empty())
            expected.push_back(s.notice);
        EXPECT_EQ(windows.texts, expected) << "answer " << s.answer;
        EXPECT_EQ(NameIn(gAlliedDossier), s.allied);
        EXPECT_EQ(NameIn(gAxisDossier), s.axis);
    }
    EXPECT_EQ(window->AxisCaption(), "Vacant");
}

TEST_F(AssignmentTest, ASecondClickOnASlotWithinASecondActs)
{
    Open(Window::kModeGame);
    const zRect axis = window->AxisSlotRect();
    const int x = (axis.mLeft + axis.mRight) / 2, y = (axis.mTop + axis.mBottom) / 2;
    const std::string notice = "This dossier is availible for Axis assignment.";

    ClickAt(window, x, y);
    EXPECT_TRUE(windows.texts.empty()) << "a single click does nothing";
    ClickAt(window, x, y);   // 450 ms later
    EXPECT_EQ(windows.texts, std::vector<std::string>{notice});
    ClickAt(window, x, y);   // 900 ms after the first: still within its second
    EXPECT_EQ(windows.texts.size(), 2u);
    StepFor(1000);
    ClickAt(window, x, y);   // the second has run out: this click starts a new one
    EXPECT_EQ(windows.texts.size(), 2u);
    ClickAt(window, axis.mLeft, axis.mBottom);   // edges count
    EXPECT_EQ(windows.texts.size(), 3u);
    ClickAt(window, 5, 5);   // outside both slots
    EXPECT_EQ(windows.texts.size(), 3u);

    // A double click on an assigned general shows his dossier without handing it over.
    assignDossierToSlot(Load(generalImage("Ike", 0), "ike.dsr"));
    const zRect allied = window->AlliedSlotRect();
    StepFor(1500);
    ClickAt(window, allied.mLeft + 10, allied.mTop + 10);
    EXPECT_EQ(ShownDossierWindow(), nullptr);
    ClickAt(window, allied.mLeft + 10, allied.mTop + 10);
    DossierWindow* shown = ShownDossierWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Dossier(), gAlliedDossier);
    ClickButton(window, Window::kOk);   // the dossier window is modal: the click does not reach the window
    EXPECT_TRUE(isDossierAssignmentOpen());
    ClickAt(shown, 8, 8);
    StepFor(100);
    EXPECT_EQ(NameIn(gAlliedDossier), "Ike") << "the window did not own it";
}

TEST_F(AssignmentTest, TheSlotMessagesOfEachMode)
{
    const struct {
        int32_t mode;
        bool allied;
        const char* message;
    } cases[] = {
        {Window::kModeGame, true, "This dossier is availible for Allied assignment."},
        {Window::kModeNewEMail, false, "Can't assign a Axis dossier to your email opponent."},
        {Window::kModeEMailFirstTurn, true, "Can't assign a Allied dossier to your email opponent."},
        {Window::kModeReview, true, "No Allied Dossier to view."},
        {Window::kModeReview, false, "No Axis Dossier to view."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        Open(c.mode);
        windows.texts.clear();
        const zRect slot = c.allied ? window->AlliedSlotRect() : window->AxisSlotRect();
        ClickAt(window, slot.mLeft + 5, slot.mTop + 5);
        ClickAt(window, slot.mLeft + 5, slot.mTop + 5);
        EXPECT_EQ(windows.texts, std::vector<std::string>{c.message});
        delete window;
        window = nullptr;
        resetDossierSlotClicks();
    }
    sideIsComputer[1] = 1;
    Open(Window::kModeGame);
    windows.texts.clear();
    const zRect slot = window->AlliedSlotRect();
    ClickAt(window, slot.mLeft + 5, slot.mTop + 5);
    ClickAt(window, slot.mLeft + 5, slot.mTop + 5);
    EXPECT_EQ(windows.texts, std::vector<std::string>{"Can't assign a Allied dossier to a computer opponent."});
}

}  // namespace

namespace {

// The assignment window on the screen, if any.
DossierAssignmentWindow* shownAssignmentWindow() { return shownWindowOf<DossierAssignmentWindow>(); }

TEST_F(DossierWindowsTest, RunningTheWindowWaitsForOkOrCancel)
{
    const struct {
        int32_t mode;
        std::vector<uint8_t> keys;   // pressed in turn while the window runs
        bool cancelled;
        size_t keysUsed;
    } cases[] = {
        {DossierAssignmentWindow::kModeGame, {27}, true, 1},
        {DossierAssignmentWindow::kModeGame, {13}, false, 1},
        {DossierAssignmentWindow::kModeNewEMail, {27}, true, 1},
        {DossierAssignmentWindow::kModeEMailFirstTurn, {27, 27, 13}, false, 3},   // it cannot be cancelled
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode);
        size_t used = 0;
        uint32_t at = 300;
        for (uint8_t key : c.keys) {
            headless->At(at, [this, key, &used] {
                ASSERT_NE(shownAssignmentWindow(), nullptr) << "the window runs";
                ++used;
                headless->KeyDown(key, 0);
                headless->KeyUp(key, 60);
            });
            at += 400;
        }
        EXPECT_EQ(runDossierAssignmentWindow(c.mode), c.cancelled);
        EXPECT_EQ(used, c.keysUsed);
        EXPECT_FALSE(isDossierAssignmentOpen());
        StepFor(100);
        EXPECT_EQ(shownAssignmentWindow(), nullptr);
    }
}

}  // namespace
