// The open and save file dialogs: what they list, the ways of choosing and cancelling, folder navigation, the
// must-exist, overwrite and length checks, the request's own check, and the modal loop around them.
#include "platform/ws/WsControls.h"
#include "platform/ws/WsFileDialog.h"
#include "platform/ws/WsFolderListing.h"
#include "tests/platform/ws/WsFixture.h"
#include "platform/sys/SysPath.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace {

// Each test plays out a dialog that runs its own loop: input and probes are queued with a delay
// first, then Run blocks until the dialog closes, and the results are checked afterwards. The
// probes are lambdas that execute inside the loop, since the dialog's parts can be looked up only
// while it is up, and they copy what they see into the test's locals. Those locals are captured by
// reference, which works because Run returns before they go out of scope. The helpers reach the
// dialog through window messages and mouse input, as a user or another window would.
class WsFileDialogTest : public WsFixture {
protected:
    // The folders must exist before the files, because two of the names lie in "sub". The names
    // mix upper and lower case on purpose: "a.SAV" and "Alpha" beside "b.sav" and "beta" make a
    // case-sensitive match or sort show up as a wrong list.
    void SetUp() override {
        WsFixture::SetUp();
        std::filesystem::create_directories(mDir.File("sub"));
        std::filesystem::create_directories(mDir.File("Alpha"));
        std::filesystem::create_directories(mDir.File("beta"));
        for (const char* name : {"a.SAV", "b.sav", "c.his", "sub/d.sav", "sub/e.his"}) mDir.Write(name, "x");
    }

    // Ends in a slash, so that expected paths are made by plain concatenation and compare equal to
    // the folder the dialog reports.
    std::string Folder() const { return mDir.Path() + "/"; }

    // Leaves filterIndex and title at their defaults. The tests rely on both: the first filter
    // line is then in force, and message boxes carry the title "Open".
    WsFileDialogRequest OpenRequest() const {
        WsFileDialogRequest r;
        r.folder = Folder();
        r.filters = {{"Saved Game File (.sav)", "*.sav"}, {"History File (.his)", "*.his"}};
        r.defaultExtension = "sav";
        r.flags = WsFileDialogFlags::FileMustExist | WsFileDialogFlags::PathMustExist;
        return r;
    }
    // Has no FileMustExist, as a save may name a new file, but asks for the overwrite question.
    // The name given here is the one proposed in the name field.
    WsFileDialogRequest SaveRequest(const std::string& name) const {
        WsFileDialogRequest r;
        r.save = true;
        r.title = "Save Game";
        r.folder = Folder();
        r.fileName = name;
        r.filters = {{"*.sav", "*.sav"}};
        r.defaultExtension = "sav";
        r.flags = WsFileDialogFlags::PathMustExist | WsFileDialogFlags::OverwritePrompt;
        return r;
    }

    // Both outputs are filled with a marker first, so a cancelled dialog can be shown to have
    // written nothing. The request goes in by reference because the dialog writes the chosen
    // filter line back into it.
    bool Run(WsFileDialogRequest& r) {
        mPath = mFolder = "untouched";
        return WsRunFileDialog(r, mPath, mFolder);
    }

    // The lines of one of the dialog's lists.
    static std::vector<std::string> Lines(WsFileDialogPart part) {
        // Looked up afresh on each call, because the handle belongs to the dialog now running and
        // is 0 when there is none.
        const WsHandle list = WsFileDialogPartOf(part);
        std::vector<std::string> lines;
        const int n = int(WsSendMessage(list, WsListMsg::GetCount, 0, 0));
        for (int i = 0; i < n; ++i) {
            std::string line;
            // The message's last parameter carries the address of a std::string that the list
            // fills, so no buffer length has to be passed.
            WsSendMessage(list, WsListMsg::GetText, uintptr_t(i), reinterpret_cast<intptr_t>(&line));
            lines.push_back(line);
        }
        return lines;
    }
    // Presses and releases the left button at a point of a window's client area (from inside the dialog's loop).
    static void ClickAt(WsHandle window, GdiPoint client) {
        const GdiPoint p = WsClientToScreen(window, client);
        // The button calls take no position, so the pointer has to be moved first; the press lands
        // wherever the last move left it. Input works in screen coordinates, hence the conversion
        // above.
        WsInputMouseMove(p.x, p.y);
        WsInputMouseButton(0, true);
        WsInputMouseButton(0, false);
    }
    // Finds the line by its whole text and clicks the middle of its rectangle, so tests don't
    // depend on line positions. The assertion only leaves this helper: the test goes on without
    // the click and usually fails later as well.
    static void ClickLine(WsFileDialogPart part, const std::string& text) {
        const WsHandle list = WsFileDialogPartOf(part);
        const intptr_t index = WsSendMessage(list, WsListMsg::FindExact, 0, reinterpret_cast<intptr_t>(text.c_str()));
        ASSERT_GE(index, 0) << text;
        GdiRect r;
        WsSendMessage(list, WsListMsg::GetItemRect, uintptr_t(index), reinterpret_cast<intptr_t>(&r));
        ClickAt(list, {int(r.left + r.Width() / 2), int(r.top + r.Height() / 2)});
    }
    static void ClickButton(WsFileDialogPart part) {
        const WsHandle button = WsFileDialogPartOf(part);
        // A client rectangle starts at 0,0, so half of right and bottom is the button's centre.
        const GdiRect c = WsGetClientRect(button);
        ClickAt(button, {int(c.right / 2), int(c.bottom / 2)});
    }
    static std::string NameField() {
        // Zeroed, so the result is an empty string if the message writes nothing. The size is
        // passed along with the buffer as the limit for the copy.
        char text[512] = {};
        WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::GetText, sizeof text,
                      reinterpret_cast<intptr_t>(text));
        return text;
    }
    // Queues the press and the release for the same moment instead of sending them, so it is
    // called before Run. Keys go to whichever part has the focus when their time comes.
    void Key(uint8_t key, uint32_t afterMs) {
        hl->KeyDown(key, afterMs);
        hl->KeyUp(key, afterMs);
    }

    TempDir mDir;
    std::string mPath, mFolder;
};

TEST_F(WsFileDialogTest, ListsShowSubFoldersAndTheFilterLinesFilesWithoutRegardToCase) {
    // Each pattern list is tried as the chosen filter line. "?.s*" takes one character, a dot and
    // an s in either case, so it finds a.SAV and b.sav but not c.his; a semicolon joins
    // alternatives.
    struct Case {
        std::string patterns;
        std::vector<std::string> files;
    } cases[] = {
        {"*.sav", {"a.SAV", "b.sav"}},
        {"*.HIS", {"c.his"}},
        {"*.sav;*.his", {"a.SAV", "b.sav", "c.his"}},
        {"*.*", {"a.SAV", "b.sav", "c.his"}},
        {"?.s*", {"a.SAV", "b.sav"}},
        {"*.dsr", {}},
    };
    for (const Case& c : cases) {
        WsFileDialogRequest r = OpenRequest();
        r.filters = {{"one", "*.eml"}, {"two", c.patterns}};
        // The index counts from 1, so 2 means the line "two". Were it taken as 0-based or ignored,
        // the "*.eml" line could apply instead, which matches none of the files here.
        r.filterIndex = 2;
        std::vector<std::string> folders, files;
        hl->At(10, [&] {
            folders = Lines(WsFileDialogPart::FolderList);
            files = Lines(WsFileDialogPart::FileList);
        });
        // Closes the dialog after the probe at 10 has read the lists. Without a closing event the
        // loop would run out of scripted input and throw.
        Key(WsKey::Escape, 20);
        EXPECT_FALSE(Run(r));
        EXPECT_EQ(files, c.files) << c.patterns;
        // The folder list doesn't depend on the pattern: it is the same even for "*.dsr", which
        // leaves the file list empty. ".." comes first and the rest follow without regard to case.
        EXPECT_EQ(folders, (std::vector<std::string>{"..", "Alpha", "beta", "sub"})) << c.patterns;
    }
}

TEST_F(WsFileDialogTest, ChoosingAnotherFilterLineListsItsFiles) {
    WsFileDialogRequest r = OpenRequest();
    std::vector<std::string> before, after;
    // Reads the list before clicking, in the same step, so "before" still shows the first filter
    // line. The new list is read in a later step, once the click has been handled.
    hl->At(10, [&] {
        before = Lines(WsFileDialogPart::FileList);
        ClickLine(WsFileDialogPart::TypeList, "History File (.his)");
    });
    hl->At(20, [&] { after = Lines(WsFileDialogPart::FileList); });
    hl->At(30, [&] { ClickLine(WsFileDialogPart::FileList, "c.his"); });
    hl->At(40, [&] { ClickButton(WsFileDialogPart::OkButton); });
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(before, (std::vector<std::string>{"a.SAV", "b.sav"}));
    EXPECT_EQ(after, (std::vector<std::string>{"c.his"}));
    EXPECT_EQ(mPath, Folder() + "c.his");
    EXPECT_EQ(r.filterIndex, 2) << "the chosen line comes back";
}

TEST_F(WsFileDialogTest, AFileIsChosenByClickAndOkByDoubleClickOrByItsTypedName) {
    // Click on a file, then OK: the name field follows the selection.
    {
        WsFileDialogRequest r = OpenRequest();
        std::string field;
        hl->At(10, [&] { ClickLine(WsFileDialogPart::FileList, "b.sav"); });
        hl->At(20, [&] {
            field = NameField();
            ClickButton(WsFileDialogPart::OkButton);
        });
        ASSERT_TRUE(Run(r));
        EXPECT_EQ(field, "b.sav");
        EXPECT_EQ(mPath, Folder() + "b.sav");
        EXPECT_EQ(mFolder, Folder());
    }
    // Two clicks within the double-click time choose; two clicks further apart only select.
    {
        WsFileDialogRequest r = OpenRequest();
        hl->At(10, [&] { ClickLine(WsFileDialogPart::FileList, "b.sav"); });
        // The clicks fall at 10, 610 and 810. The 600 between the first two is too long for a
        // double click, while the 200 between the last two, on the same line, makes one. No OK is
        // scripted, so only that double click can make Run answer true.
        hl->At(10 + 600, [&] { ClickLine(WsFileDialogPart::FileList, "a.SAV"); });
        hl->At(10 + 600 + 200, [&] { ClickLine(WsFileDialogPart::FileList, "a.SAV"); });
        ASSERT_TRUE(Run(r));
        EXPECT_EQ(mPath, Folder() + "a.SAV");
    }
    // A typed name without an extension gets the default one, and finds the file whatever its case.
    struct Typed {
        // What is typed and what comes back, relative to the start folder. "A" becomes "A.sav",
        // which finds a.SAV, and the answer has the spelling on disk rather than the typed one.
        // Backslashes work as separators, and "sub/../b.sav" comes back without the detour.
        std::string text;
        std::string chosen;
    } typed[] = {
        {"b", "b.sav"},
        {"A", "a.SAV"},
        {"C.HIS", "c.his"},
        {"sub/D", "sub/d.sav"},
        {"SUB\\e.his", "sub/e.his"},
        {"sub/../b.sav", "b.sav"},
    };
    for (const Typed& t : typed) {
        WsFileDialogRequest r = OpenRequest();
        // Nothing sets the focus first, so this also relies on the dialog opening with the
        // keyboard in the name field.
        hl->Type(t.text, 10);
        Key(WsKey::Return, 20);
        ASSERT_TRUE(Run(r)) << t.text;
        EXPECT_EQ(mPath, Folder() + t.chosen) << t.text;
    }
    // An absolute path, POSIX or of the system's form.
    std::string systemForm;
    ASSERT_TRUE(sysToSystemPath(Folder() + "sub/d.sav", systemForm));
    for (const std::string& path : {Folder() + "sub/d.sav", systemForm}) {
        WsFileDialogRequest r = OpenRequest();
        // Starting elsewhere shows that the typed absolute path alone decides the result. The
        // folder that comes back is then the file's own, not the one the dialog began in.
        r.folder = "/";
        hl->At(5, [&] { WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::SetText, 0,
                                      reinterpret_cast<intptr_t>(path.c_str())); });
        Key(WsKey::Return, 10);
        ASSERT_TRUE(Run(r)) << path;
        EXPECT_EQ(mPath, Folder() + "sub/d.sav");
        EXPECT_EQ(mFolder, Folder() + "sub/");
    }
}

TEST_F(WsFileDialogTest, CancelAndEscapeAnswerFalseAndLeaveTheOutputs) {
    for (int way = 0; way < 3; ++way) {
        WsFileDialogRequest r = OpenRequest();
        // A file is selected before each way of cancelling, so the dialog has a valid choice at
        // hand and an accidental OK would answer true.
        hl->At(10, [&] { ClickLine(WsFileDialogPart::FileList, "b.sav"); });
        if (way == 0) hl->At(20, [&] { ClickButton(WsFileDialogPart::CancelButton); });
        if (way == 1) Key(WsKey::Escape, 20);
        if (way == 2) {   // backwards from the file list: the folders, Cancel; Enter there
            // Shift is held from 20 to 23, around both Tabs, so each steps backwards. Enter must
            // then press the focused Cancel button; if it went to OK as the default, b.sav would
            // be chosen and Run would answer true.
            hl->KeyDown(WsKey::Shift, 20);
            Key(WsKey::Tab, 21);
            Key(WsKey::Tab, 22);
            hl->KeyUp(WsKey::Shift, 23);
            Key(WsKey::Return, 24);
        }
        EXPECT_FALSE(Run(r)) << way;
        EXPECT_EQ(mPath, "untouched");
        EXPECT_EQ(mFolder, "untouched");
        EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "gone";
    }
}

TEST_F(WsFileDialogTest, FoldersOpenByDoubleClickEnterOrTypedNameAndDotDotGoesBack) {
    WsFileDialogRequest r = OpenRequest();
    std::vector<std::string> seen;
    std::vector<std::string> subFiles;
    // Double click "sub".
    hl->At(10, [&] { ClickLine(WsFileDialogPart::FolderList, "sub"); });
    // Comes 90 after the first click, which is close enough for a double click.
    hl->At(100, [&] { ClickLine(WsFileDialogPart::FolderList, "sub"); });
    hl->At(200, [&] {
        seen.push_back(WsFileDialogFolder());
        subFiles = Lines(WsFileDialogPart::FileList);
        ClickLine(WsFileDialogPart::FolderList, "..");   // selected, then Enter (the list has the focus)
    });
    Key(WsKey::Return, 210);
    // Back in the first folder, "sub" is selected: Down selects "sub"'s successor... Up goes to "beta".
    hl->At(300, [&] {
        seen.push_back(WsFileDialogFolder());
        const WsHandle list = WsFileDialogPartOf(WsFileDialogPart::FolderList);
        std::string selected;
        WsSendMessage(list, WsListMsg::GetText, WsSendMessage(list, WsListMsg::GetCurSel, 0, 0),
                      reinterpret_cast<intptr_t>(&selected));
        seen.push_back(selected);
    });
    // The list reads "..", "Alpha", "beta", "sub". Going back left "sub" selected, so one Up
    // reaches "beta" and Enter opens it.
    Key(WsKey::Up, 310);
    Key(WsKey::Return, 320);
    hl->At(400, [&] { seen.push_back(WsFileDialogFolder()); });
    // A typed folder name and Enter open it and empty the name field; "..\" climbs.
    hl->At(410, [&] { WsSetFocus(WsFileDialogPartOf(WsFileDialogPart::NameField)); });
    // Typed while the dialog shows "beta": it climbs one level, then enters "sub", whose name is
    // matched without regard to case and reported as it stands on disk.
    hl->Type("..\\SUB", 420);
    Key(WsKey::Return, 430);
    hl->At(500, [&] {
        seen.push_back(WsFileDialogFolder());
        seen.push_back(NameField());
    });
    Key(WsKey::Escape, 510);
    EXPECT_FALSE(Run(r));
    // In order: the folder after the double click, the one after "..", the line selected there,
    // the one after Up and Enter, the one after the typed name, and the name field left empty.
    EXPECT_EQ(seen, (std::vector<std::string>{Folder() + "sub/", Folder(), "sub", Folder() + "beta/",
                                              Folder() + "sub/", ""}));
    // "sub" also holds e.his, but the filter line "*.sav" stays in force when the folder changes.
    EXPECT_EQ(subFiles, (std::vector<std::string>{"d.sav"}));
}

TEST_F(WsFileDialogTest, ATypedPatternFiltersTheFilesUntilAFilterLineIsChosen) {
    WsFileDialogRequest r = OpenRequest();
    std::vector<std::vector<std::string>> seen;
    // A name with wildcards is not looked up as a file: Enter keeps the dialog open and relists
    // the files by that pattern.
    hl->Type("*.HIS", 10);
    Key(WsKey::Return, 20);
    hl->At(30, [&] { seen.push_back(Lines(WsFileDialogPart::FileList)); });
    // A pattern may have a folder in front. This one opens "sub" and lists everything in it, so
    // both files appear where the filter line alone would show d.sav.
    hl->At(40, [&] { WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::SetText, 0,
                                   reinterpret_cast<intptr_t>("sub/*")); });
    Key(WsKey::Return, 50);
    hl->At(60, [&] {
        seen.push_back(Lines(WsFileDialogPart::FileList));
        // Choosing a line replaces the typed pattern but leaves the folder, so the last list is
        // d.sav from "sub". The line was already the current one, so choosing it again must count
        // too.
        ClickLine(WsFileDialogPart::TypeList, "Saved Game File (.sav)");
    });
    hl->At(70, [&] { seen.push_back(Lines(WsFileDialogPart::FileList)); });
    Key(WsKey::Escape, 80);
    EXPECT_FALSE(Run(r));
    EXPECT_EQ(seen, (std::vector<std::vector<std::string>>{{"c.his"}, {"d.sav", "e.his"}, {"d.sav"}}));
}

TEST_F(WsFileDialogTest, MissingFilesAndFoldersAreReportedAndTheDialogStays) {
    // The message names a missing file with the default extension added, "nothere" as
    // "nothere.sav". For a missing folder it repeats the typed path with its own separators.
    struct Case {
        std::string typed;
        std::string message;
    } cases[] = {
        {"nothere", "nothere.sav\nFile not found.\nPlease verify the correct file name was given."},
        {"nofolder/x.sav", "nofolder/x.sav\nPath does not exist.\nPlease verify the correct path was given."},
        {"Q:\\x.sav", "Q:\\x.sav\nPath does not exist.\nPlease verify the correct path was given."},
    };
    for (const Case& c : cases) {
        // The recorded boxes pile up over the rounds of the loop, so each round compares with the
        // count it started from.
        const size_t boxes = hl->MessageBoxes().size();
        WsFileDialogRequest r = OpenRequest();
        // The answer has to be queued before Run, because the box appears inside the dialog's loop
        // while this code is blocked.
        hl->ScriptMessageBoxAnswer(WsBox::AnswerOk);
        hl->Type(c.typed, 10);
        Key(WsKey::Return, 20);
        bool stayed = false;
        hl->At(30, [&] {
            stayed = WsFileDialogPartOf(WsFileDialogPart::Window) != 0;
            ClickLine(WsFileDialogPart::FileList, "b.sav");
        });
        hl->At(40, [&] { ClickButton(WsFileDialogPart::OkButton); });
        ASSERT_TRUE(Run(r)) << c.typed;
        EXPECT_TRUE(stayed);
        EXPECT_EQ(mPath, Folder() + "b.sav") << "still usable after the message";
        ASSERT_EQ(hl->MessageBoxes().size(), boxes + 1) << c.typed;
        EXPECT_EQ(hl->MessageBoxes().back().text, c.message);
        EXPECT_EQ(hl->MessageBoxes().back().title, "Open");
        // Only the low four bits, which tell the buttons, are compared; other flags of the box
        // don't matter here.
        EXPECT_EQ(hl->MessageBoxes().back().flags & 0x0F, WsBox::Ok);
    }
    // Without the must-exist flags, a new name in an existing folder is chosen.
    WsFileDialogRequest r = OpenRequest();
    // Clears PathMustExist along with FileMustExist. The default extension is still added, so
    // "new" comes back as "new.sav".
    r.flags = 0;
    hl->Type("new", 10);
    Key(WsKey::Return, 20);
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(mPath, Folder() + "new.sav");
}

TEST_F(WsFileDialogTest, SavingOverAnExistingFileAsksFirst) {
    WsFileDialogRequest r = SaveRequest("b.sav");
    std::string proposed;
    hl->At(5, [&] { proposed = NameField(); });
    // Answers are used in the order they are queued: No goes to the box raised by the Return at
    // 10, Yes to the one raised by the Return at 30. After the No the name is still in the field,
    // so the second Return asks about the same file.
    hl->ScriptMessageBoxAnswer(WsBox::AnswerNo);
    Key(WsKey::Return, 10);
    bool stayed = false;
    hl->At(20, [&] { stayed = WsFileDialogPartOf(WsFileDialogPart::Window) != 0; });
    hl->ScriptMessageBoxAnswer(WsBox::AnswerYes);
    Key(WsKey::Return, 30);
    ASSERT_TRUE(Run(r));
    EXPECT_EQ(proposed, "b.sav");
    EXPECT_TRUE(stayed) << "No keeps the dialog";
    EXPECT_EQ(mPath, Folder() + "b.sav");
    ASSERT_EQ(hl->MessageBoxes().size(), 2u);
    EXPECT_EQ(hl->MessageBoxes()[0].text, "b.sav already exists.\nDo you want to replace it?");
    EXPECT_EQ(hl->MessageBoxes()[0].title, "Save Game");
    EXPECT_EQ(hl->MessageBoxes()[0].flags & 0x0F, WsBox::YesNo);

    // A new name asks nothing; typing replaces the proposed name, which starts selected.
    WsFileDialogRequest fresh = SaveRequest("b.sav");
    // If the proposed name were not selected, the typed text would be added to it instead of
    // replacing it, and the path below would differ.
    hl->Type("Turn4", 10);
    Key(WsKey::Return, 20);
    ASSERT_TRUE(Run(fresh));
    EXPECT_EQ(mPath, Folder() + "Turn4.sav");
    EXPECT_EQ(hl->MessageBoxes().size(), 2u);
    EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "no dialog left";
}

// The request's check is asked about the file OK names, before the dialog would ask to replace it: a refused name
// keeps the dialog up with no box of its own, the name field with the keyboard and its text selected for another
// name; an accepted one goes on as without a check. While the check runs the dialog has stepped aside (out of the
// topmost band, refusing input), and it is back afterwards.
TEST_F(WsFileDialogTest, TheRequestsCheckIsAskedBeforeReplacingAndARefusedNameKeepsTheDialog) {
    std::vector<std::string> checked;
    // Starts true and is and-ed on each call, so one check made while the dialog was still enabled
    // or topmost leaves it false for good.
    bool asideWhileChecked = true;
    size_t boxesWhileChecked = 0;
    WsFileDialogRequest r = SaveRequest("b.sav");
    r.accept = [&](const std::string& path) {
        checked.push_back(path);
        const WsHandle dialog = WsFileDialogPartOf(WsFileDialogPart::Window);
        asideWhileChecked = asideWhileChecked && !WsIsEnabled(dialog) && !WsIsTopmost(dialog);
        // Overwritten on each call, so it holds the number of boxes seen by the latest check. Zero
        // while the replace question was later recorded proves the order.
        boxesWhileChecked = hl->MessageBoxes().size();
        // Refuses just b.sav. The callback is copied into the later requests, and as it captures
        // by reference, all of them report into the same locals.
        return path != Folder() + "b.sav";
    };
    Key(WsKey::Return, 10);   // the proposed b.sav, which exists
    bool stayed = false, fieldFocused = false, dialogBack = false;
    std::string field;
    hl->At(20, [&] {
        const WsHandle dialog = WsFileDialogPartOf(WsFileDialogPart::Window);
        stayed = dialog != 0;
        dialogBack = WsIsEnabled(dialog) && WsIsTopmost(dialog);
        fieldFocused = WsGetFocus() == WsFileDialogPartOf(WsFileDialogPart::NameField);
        field = NameField();
    });
    hl->Type("Turn4", 30);    // over the selected name
    Key(WsKey::Return, 40);
    ASSERT_TRUE(Run(r));
    // Two entries, one for each Return: the check gets the full path with the extension already
    // added, and it is asked again for the second name.
    EXPECT_EQ(checked, (std::vector<std::string>{Folder() + "b.sav", Folder() + "Turn4.sav"}));
    EXPECT_TRUE(stayed) << "the refused name closed the dialog";
    EXPECT_TRUE(asideWhileChecked);
    EXPECT_TRUE(dialogBack);
    EXPECT_TRUE(fieldFocused);
    EXPECT_EQ(field, "b.sav");
    EXPECT_EQ(mPath, Folder() + "Turn4.sav");
    // The text after the stream operator is evaluated only when the expectation fails, so reading
    // the first box is not reached while the list is empty.
    EXPECT_TRUE(hl->MessageBoxes().empty()) << "a box for the refused name: " << hl->MessageBoxes()[0].text;

    // Accepted, an existing file is asked about after the check, as without one; Escape after a refusal cancels.
    checked.clear();
    WsFileDialogRequest accepted = SaveRequest("a.SAV");
    accepted.accept = r.accept;
    hl->ScriptMessageBoxAnswer(WsBox::AnswerYes);
    Key(WsKey::Return, 10);
    ASSERT_TRUE(Run(accepted));
    EXPECT_EQ(checked, (std::vector<std::string>{Folder() + "a.SAV"}));
    EXPECT_EQ(boxesWhileChecked, 0u) << "the box came before the check";
    ASSERT_EQ(hl->MessageBoxes().size(), 1u);
    EXPECT_EQ(hl->MessageBoxes()[0].text, "a.SAV already exists.\nDo you want to replace it?");
    EXPECT_EQ(mPath, Folder() + "a.SAV");

    WsFileDialogRequest cancelled = SaveRequest("b.sav");
    cancelled.accept = r.accept;
    Key(WsKey::Return, 10);
    Key(WsKey::Escape, 20);
    EXPECT_FALSE(Run(cancelled));
    EXPECT_EQ(mPath, "untouched");
    // Still the one box from the accepted save: neither the refusal nor the Escape raised another.
    EXPECT_EQ(hl->MessageBoxes().size(), 1u);
    EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u) << "no dialog left";
}

TEST_F(WsFileDialogTest, APathLongerThanTheSystemsLimitIsRefused) {
    std::string systemFolder;
    ASSERT_TRUE(sysToSystemPath(Folder(), systemFolder));
    // The limit applies to the path in the system's form, which may differ in length from the
    // POSIX one, so the room is worked out from the converted folder.
    const size_t room = kWsMaxPathLength - systemFolder.size();   // the longest name that fits
    // The extension takes 4 characters. If the room were 60, 56 letters plus ".sav" would fill it
    // exactly and pass, while 57 would be one too many.
    struct Case {
        std::string typed;
        bool refused;
    } cases[] = {
        {std::string(room - 4, 'n') + ".sav", false},
        {std::string(room - 3, 'n') + ".sav", true},
        {std::string(300, 'n'), true},
    };
    for (const Case& c : cases) {
        const size_t boxes = hl->MessageBoxes().size();
        WsFileDialogRequest r = SaveRequest("");
        hl->ScriptMessageBoxAnswer(WsBox::AnswerOk);
        hl->At(5, [&] { WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::SetText, 0,
                                      reinterpret_cast<intptr_t>(c.typed.c_str())); });
        Key(WsKey::Return, 10);
        // A refused name leaves the dialog open, so a second key is needed to end the loop; an
        // accepted one has already closed it.
        if (c.refused) Key(WsKey::Escape, 20);
        EXPECT_EQ(Run(r), !c.refused) << c.typed.size();
        if (c.refused) {
            ASSERT_EQ(hl->MessageBoxes().size(), boxes + 1);
            EXPECT_EQ(hl->MessageBoxes().back().text, "The file name is too long.");
        } else {
            // Swaps the POSIX folder's length for that of the system's form, which gives the
            // length the limit is measured against. Equality shows that the longest permitted path
            // was really the one tried.
            EXPECT_EQ(mPath.size() - Folder().size() + systemFolder.size(), kWsMaxPathLength);
        }
    }
}

TEST_F(WsFileDialogTest, TheDialogIsModalOverItsDisabledOwnerAndTimersGoOn) {
    const WsHandle owner = Open({100, 100, 700, 500}, 3);
    const WsHandle other = Open({0, 0, 50, 50}, 4);
    // Makes the owner active beforehand, so that its being active after the dialog closes is a
    // meaningful result.
    WsSetActiveWindow(owner);
    Drain();
    int ticks = 0;
    T(other).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        ++ticks;
        return 0;
    };
    // Runs on a window that is neither the dialog nor its owner. With a period of 10 and the
    // dialog closed at 200, about 20 ticks are possible; asking for 15 leaves some slack.
    WsSetTimer(other, 1, 10);
    WsFileDialogRequest r = OpenRequest();
    r.owner = owner;
    bool ownerDisabled = false;
    GdiRect dialog{};
    hl->At(50, [&] {
        // Has to be read while the dialog is up, since the owner is enabled again by the time Run
        // returns.
        ownerDisabled = !WsIsEnabled(owner);
        dialog = WsGetWindowRect(WsFileDialogPartOf(WsFileDialogPart::Window));
        // This window is not the owner, yet the press must not reach it either: it gets no button
        // message, and the single beep is the only effect.
        ClickAt(other, {10, 10});
    });
    Key(WsKey::Escape, 200);
    EXPECT_FALSE(Run(r));
    EXPECT_TRUE(ownerDisabled);
    EXPECT_TRUE(WsIsEnabled(owner)) << "enabled again";
    EXPECT_EQ(WsGetActiveWindow(), owner);
    EXPECT_EQ(T(other).Count(WsMsg::LButtonDown), 0);
    EXPECT_EQ(hl->BeepCount(), 1) << "the refused press beeps";
    EXPECT_GE(ticks, 15);
    // The sum of two opposite edges is twice the centre, so 800 across means a centre at 400
    // without dividing. The tolerance of 1 allows for an odd size that cannot be halved evenly.
    EXPECT_NEAR(dialog.left + dialog.right, 100 + 700, 1) << "centred over the owner";
    EXPECT_NEAR(dialog.top + dialog.bottom, 100 + 500, 1);
}

TEST_F(WsFileDialogTest, ANestedWaitWithNothingScriptedFailsAndLeavesNoDialog) {
    const WsHandle owner = Open({100, 100, 300, 300}, 3);
    WsFileDialogRequest r = OpenRequest();
    r.owner = owner;
    // No input is queued, so the dialog's loop has nothing to wait for and throws. The checks
    // after it show that the exception's way out also destroys the window and enables the owner,
    // not just the normal close.
    EXPECT_THROW(Run(r), WsWouldBlock);
    EXPECT_EQ(WsFindWindow(WsFileDialogClass, ""), 0u);
    EXPECT_TRUE(WsIsEnabled(owner));
    EXPECT_EQ(WsFileDialogPartOf(WsFileDialogPart::Window), 0u);
}

TEST_F(WsFileDialogTest, AMissingStartFolderGivesWayToTheNearestOneAbove) {
    WsFileDialogRequest r = OpenRequest();
    // Neither of the two last folders exists, so the dialog has to climb two levels, not one, to
    // reach a folder it can show.
    r.folder = Folder() + "gone/deeper/";
    std::string shown;
    hl->At(5, [&] { shown = WsFileDialogFolder(); });
    Key(WsKey::Escape, 10);
    EXPECT_FALSE(Run(r));
    EXPECT_EQ(shown, Folder());
}

TEST_F(WsFileDialogTest, NamesWithNumbersAreListedInTheNumbersOrder) {
    for (const char* name : {"Move10.eml", "move2.EML", "Move1.eml", "Move9b.eml", "Move9a.eml", "Move02.eml"})
        mDir.Write(name, "x");
    WsFileDialogRequest r = OpenRequest();
    r.filters = {{"Email File (.eml)", "*.eml"}};
    std::vector<std::string> files;
    hl->At(10, [&] { files = Lines(WsFileDialogPart::FileList); });
    Key(WsKey::Escape, 20);
    EXPECT_FALSE(Run(r));
    // "Move02" and "move2" have equal numbers and differ only in case otherwise, so the characters
    // decide and '0' comes before '2'. Both 9s precede 10, which a comparison character by
    // character would put first.
    EXPECT_EQ(files, (std::vector<std::string>{"Move1.eml", "Move02.eml", "move2.EML", "Move9a.eml", "Move9b.eml",
                                               "Move10.eml"}));
}

TEST(WsFolderListingTest, DigitRunsCompareByTheirNumbers) {
    // In "a2b" and "a10a" the number settles the order before the later letters are looked at. The
    // long pair has 20 and 21 digits, so runs cannot be converted to an integer for comparing.
    struct Case {
        const char* less;
        const char* more;
    } cases[] = {
        {"Move2.eml", "Move10.eml"},
        {"a9", "a10"},
        {"a10b", "a10c"},
        {"a2b", "a10a"},
        {"x99999999999999999999", "x100000000000000000000"},   // beyond any integer type
        {"t007", "t8"},
        {"t007", "t7"},          // equal numbers: by the characters as they stand
        {"A1", "a1"},            // equal without regard to case: by the bytes
        {"turn", "turn1"},
        {"1x", "x"},             // a digit before a letter, as the characters stand
        {"b.sav", "C.sav"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(WsNameLess(c.less, c.more)) << c.less << " before " << c.more;
        // Tested in both directions because sorting needs a strict order: two different names must
        // never each come before the other, and a name must not come before itself.
        EXPECT_FALSE(WsNameLess(c.more, c.less)) << c.more << " after " << c.less;
    }
    EXPECT_FALSE(WsNameLess("Move2", "Move2"));
}

TEST(WsFolderListingTest, NamesAreShownInTheEightBitSetWhenItHoldsThem) {
    // Two UTF-8 bytes become one byte of the eight-bit set; the call further down turns the same
    // letter back into two.
    EXPECT_EQ(WsDiskNameToText("caf\xC3\xA9.sav"), "caf\xE9.sav");
    EXPECT_EQ(WsDiskNameToText("\xE2\x82\xAC"), "\x80") << "the euro sign";
    EXPECT_EQ(WsDiskNameToText("\xE6\x97\xA5.sav"), "\xE6\x97\xA5.sav") << "no such character: kept";
    // Here the byte E9 would have to begin a longer UTF-8 sequence, but a dot follows, so the name
    // is not valid UTF-8 and passes through unchanged.
    EXPECT_EQ(WsDiskNameToText("bad\xE9.sav"), "bad\xE9.sav") << "not UTF-8: kept";
    EXPECT_EQ(WsTextToDiskName("caf\xE9"), "caf\xC3\xA9");
    EXPECT_TRUE(WsMatchesPatterns("CAF\xC9.SAV", "*.sav"));
    EXPECT_TRUE(WsMatchesPatterns("*y.sav", "*.sav")) << "a star in the pattern stays a wildcard over a star in the name";
    EXPECT_FALSE(WsMatchesPatterns("a.sav", "")) << "an empty list matches nothing";
    // The literals are split because a hex escape takes in as many hex digits as follow, and 'a'
    // and 'b' are hex digits. Written in one piece, the escape would swallow the letter.
    EXPECT_TRUE(WsNameLess("\xC9" "a", "\xE9" "b"));
    // By bytes a capital B comes before a small a, so this holds only if case is ignored first;
    // bytes decide only between names that are then equal.
    EXPECT_TRUE(WsNameLess("a", "B"));
    EXPECT_TRUE(WsNameLess("B", "b")) << "equal without regard to case: by bytes";
}

}  // namespace
