// The window file dialog service: a folder's open and save dialogs run as windows of the window system and their
// choice reaches the folder and its file.
#include "tests/framework/ui/UiFixture.h"

#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zFileType.h"
#include "framework/ui/DialogObserver.h"
#include "framework/ui/WindowFileDialogs.h"
#include "platform/gdi/GdiSystemPalette.h"
#include "platform/sys/SysPath.h"
#include "platform/ws/WsControls.h"
#include "platform/ws/WsFileDialog.h"
#include "tests/support/Artefacts.h"
#include "tests/support/TempDir.h"

#include <filesystem>

namespace {

class WindowFileDialogsTest : public UiTest {
protected:
    // The temporary folder becomes the program's folder, which is where a dialog starts before any
    // choice has been made. The base SetUp goes first because it starts the window system and the
    // application that the dialogs run in.
    void SetUp() override
    {
        UiTest::SetUp();
        mOldProgramFolder = sysProgramFolder();
        sysSetProgramFolder(mHome.Path());
        std::filesystem::create_directories(mHome.File("Saves/Old"));
        // The endings differ in case, and one file is of the second type, so that the tests can
        // see how names are matched and listed. Turn0.sav lies one folder deeper for the choice
        // that moves to another folder.
        for (const char* name : {"Saves/Turn1.SAV", "Saves/turn2.sav", "Saves/Battle.his", "Saves/Old/Turn0.sav"})
            mHome.Write(name, "x");
        // The service is only lent: mDialogs is a member and goes with the fixture, so TearDown
        // has to put the previous service back.
        mPrevious = SetFileDialogService(&mDialogs);
        mSav.Set("qSAV", "qGeN", "sav");
        mHis.Set("qHIS", "qGeN", "his");
    }
    void TearDown() override
    {
        SetFileDialogService(mPrevious);
        sysSetProgramFolder(mOldProgramFolder);
        UiTest::TearDown();
    }

    std::string Home() const { return mHome.Path() + "/"; }
    std::string SystemForm(const std::string& posix) const
    {
        std::string text;
        // EXPECT is used because the ASSERT macros return without a value and so do not compile in
        // a function that returns a string.
        EXPECT_TRUE(ToSystemPath(posix, text));
        return text;
    }
    // From inside the dialog's loop.
    static void ClickLine(WsFileDialogPart part, const std::string& text, int clicks = 1)
    {
        const WsHandle list = WsFileDialogPartOf(part);
        // The answer is the line's index, or a negative number when no line has this text. The
        // ASSERT that follows leaves only this helper, not the test that called it.
        const intptr_t index = WsSendMessage(list, WsListMsg::FindExact, 0, reinterpret_cast<intptr_t>(text.c_str()));
        ASSERT_GE(index, 0) << text;
        GdiRect r;
        WsSendMessage(list, WsListMsg::GetItemRect, uintptr_t(index), reinterpret_cast<intptr_t>(&r));
        // The line's rectangle is in the list's client coordinates, but mouse input takes screen
        // coordinates. The point is 5 in from the left and halfway down: a line with top 16 and
        // height 16 is hit at y = 24 of the list.
        const GdiPoint p = WsClientToScreen(list, {int(r.left + 5), int(r.top + r.Height() / 2)});
        WsInputMouseMove(p.x, p.y);
        // Two presses at the same point with nothing between them count as a double click, which
        // opens a folder or chooses a file; a single one only selects the line.
        for (int i = 0; i < clicks; ++i) {
            WsInputMouseButton(0, true);
            WsInputMouseButton(0, false);
        }
    }
    // A dialog call returns only once the dialog has closed, so its keys must be scheduled before
    // the call. The time counts from the moment of scheduling, not from when the dialog appears.
    void Key(uint8_t key, uint32_t afterMs)
    {
        headless->KeyDown(key, afterMs);
        headless->KeyUp(key, afterMs);
    }

    TempDir mHome;
    std::string mOldProgramFolder;
    // Remembers the folder of the last choice. Each test has a fixture of its own, so none starts
    // with a folder remembered from another test.
    zWindowFileDialogs mDialogs;
    zFileDialogService* mPrevious = nullptr;
    zFileType mSav, mHis;
};

TEST_F(WindowFileDialogsTest, AChosenFileBecomesTheOwningFilesNamePathAndExtension)
{
    zFile file;
    // The order counts: the type given first, sav, supplies the extension for a name typed without
    // one.
    zFileTypeList types(mSav);
    types.Add(mHis);
    // The open dialog starts in the program's folder; double clicks open "Saves" and choose "Turn1.SAV".
    std::string startedIn;
    headless->At(10, [&] {
        startedIn = WsFileDialogFolder();
        ClickLine(WsFileDialogPart::FolderList, "Saves", 2);
    });
    // This has to come after the step at 10, since "Turn1.SAV" is in the file list only once
    // "Saves" has been opened.
    headless->At(20, [&] { ClickLine(WsFileDialogPart::FileList, "Turn1.SAV", 2); });
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToOpen(types));
    EXPECT_EQ(startedIn, Home());
    const std::string saves = SystemForm(Home() + "Saves/");
    EXPECT_STREQ(file.GetName().GetText(), "Turn1.SAV");
    EXPECT_STREQ(file.GetExtension().GetText(), "SAV");
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), saves + "Turn1.SAV");
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), saves);
    EXPECT_EQ(mDialogs.LastFolder(), Home() + "Saves/");
    // Opening the file shows that the choice reached the path the file really uses, not just the
    // names it reports.
    ASSERT_EQ(file.Open(0), kErr_None);
    file.Close();

    // Cancel changes nothing; the next open dialog starts where the last choice was made.
    headless->At(10, [&] {
        startedIn = WsFileDialogFolder();
        // One click selects the file without choosing it, so Escape has a selection to discard and
        // the file must still be Turn1.SAV afterwards.
        ClickLine(WsFileDialogPart::FileList, "turn2.sav");
    });
    Key(WsKey::Escape, 20);
    EXPECT_FALSE(file.GetFileSpec().ChooseFileToOpen(types));
    EXPECT_EQ(startedIn, Home() + "Saves/");
    EXPECT_STREQ(file.GetName().GetText(), "Turn1.SAV");
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), saves + "Turn1.SAV");
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), saves);

    // A choice in another folder moves the file's folder there; a typed name gets the first type's extension.
    headless->Type("Old/TURN0", 10);
    Key(WsKey::Return, 20);
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToOpen(types));
    // The typed "TURN0" gains ".sav" and matches the file on disk, whose spelling "Turn0.sav" is
    // the one handed back. The path typed was relative to "Saves", where this dialog started.
    EXPECT_STREQ(file.GetName().GetText(), "Turn0.sav");
    EXPECT_STREQ(file.GetExtension().GetText(), "sav");
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), SystemForm(Home() + "Saves/Old/"));
}

TEST_F(WindowFileDialogsTest, TheSaveDialogProposesTheNameInTheFoldersOwnFolder)
{
    // Before any choice: a folder that does not exist (any more) gives way to the program's folder.
    std::string startedIn, title, name;
    zFileSpec gone;
    // The folder can be set although it does not exist; it is the dialog that has to cope with
    // that when it opens.
    ASSERT_TRUE(gone.GetNativeSpec()->SetFolder((SystemForm(Home()) + "Gone\\").c_str()));
    headless->At(10, [&] { startedIn = WsFileDialogFolder(); });
    Key(WsKey::Escape, 20);
    EXPECT_FALSE(gone.ChooseFileToSave(zString("Save Game"), zString("x.sav")));
    EXPECT_EQ(startedIn, Home());

    zFile file;
    // Moves the file's folder from the program's folder down to "Saves", so the start checked
    // below can only come from the file's own folder, as nothing has been chosen yet.
    ASSERT_EQ(file.GetFileSpec().Descend(zString("Saves")), kErr_None);
    headless->At(10, [&] {
        startedIn = WsFileDialogFolder();
        title = WsGetText(WsFileDialogPartOf(WsFileDialogPart::Window));
        char text[64] = {};
        // The size passed limits what is copied into the buffer. The title and the name must be
        // read here, while the dialog's windows still exist.
        WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::GetText, sizeof text,
                      reinterpret_cast<intptr_t>(text));
        name = text;
    });
    // Return accepts the proposed name as it stands. Turn3.SAV is not among the files SetUp wrote,
    // so there is nothing to ask about replacing.
    Key(WsKey::Return, 20);
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToSave(zString("Save Game"), zString("Turn3.SAV")));
    EXPECT_EQ(startedIn, Home() + "Saves/");
    EXPECT_EQ(title, "Save Game");
    EXPECT_EQ(name, "Turn3.SAV");
    EXPECT_STREQ(file.GetName().GetText(), "Turn3.SAV");
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), SystemForm(Home() + "Saves/") + "Turn3.SAV");
    EXPECT_TRUE(headless->MessageBoxes().empty()) << "a new file asks nothing";

    // Once a file is chosen, every dialog starts where it was chosen, whatever its own folder: this one's is the
    // program's folder.
    zFile other;
    headless->At(10, [&] { startedIn = WsFileDialogFolder(); });
    Key(WsKey::Escape, 20);
    EXPECT_FALSE(other.GetFileSpec().ChooseFileToSave(zString("Save Game"), zString("x.sav")));
    EXPECT_EQ(startedIn, Home() + "Saves/");
}

// Tells what it saw and answers by input: the name typed into the field it was told of, then a click on a button.
class AnsweringObserver : public zDialogObserver {
public:
    AnsweringObserver(WsHeadless* headless, std::string name, std::string button)
        : mHeadless(headless), mName(std::move(name)), mButton(std::move(button))
    {
    }
    // Called while the dialog is up, this only schedules input and returns; the dialog's own loop
    // then receives it. Typing begins at 30 and the click waits until 400, so the name is in the
    // field before the button acts. If no label matches, no click is scheduled and the dialog
    // stays open. The click goes to the button's centre: edges at 100 and 180 give x = 140.
    void DialogShown(const zDialogInfo& info) override
    {
        seen.push_back(info);
        mHeadless->Type(mName, 30);
        for (const zDialogButtonInfo& b : info.buttons)
            if (b.label == mButton) mHeadless->Click((b.screenRect.mLeft + b.screenRect.mRight) / 2,
                                                     (b.screenRect.mTop + b.screenRect.mBottom) / 2, 0, 400);
    }
    // Holds copies, so a test can look at what was told after the dialog has closed.
    std::vector<zDialogInfo> seen;

private:
    WsHeadless* mHeadless;
    std::string mName, mButton;
};

TEST_F(WindowFileDialogsTest, TheDialogObserverIsToldOfTheShownDialogAndAnswersItByInput)
{
    zFile file;
    zFileTypeList types(mSav);
    {
        AnsweringObserver observer(headless, "Saves/turn2", "Open");
        SetDialogObserver(&observer);
        // The result is kept instead of asserted at once, because a failing ASSERT would leave the
        // block with the observer still registered after its end.
        const bool chosen = file.GetFileSpec().ChooseFileToOpen(types);
        SetDialogObserver(nullptr);
        ASSERT_TRUE(chosen);
        EXPECT_STREQ(file.GetName().GetText(), "turn2.sav");
        ASSERT_EQ(observer.seen.size(), 1u);
        const zDialogInfo& info = observer.seen[0];
        EXPECT_EQ(info.kind, "file");
        EXPECT_EQ(info.text, "Open");
        ASSERT_EQ(info.buttons.size(), 2u);
        EXPECT_EQ(info.buttons[0].label, "Open");
        EXPECT_EQ(info.buttons[1].label, "Cancel");
        // Asking for a part of a closed dialog gives an empty rectangle, whereas the rectangles in
        // the recorded info still hold the values from when it was shown.
        const GdiRect name = WsGetWindowRect(WsFileDialogPartOf(WsFileDialogPart::NameField));
        EXPECT_EQ(name, GdiRect()) << "the dialog is gone";
        EXPECT_GT(info.editScreenRect.Width(), 0u);
        EXPECT_EQ(info.window, nullptr);
    }
    {
        AnsweringObserver observer(headless, "ignored", "Cancel");
        SetDialogObserver(&observer);
        // The name is typed here too, but the click on Cancel must win: the call answers false.
        EXPECT_FALSE(file.GetFileSpec().ChooseFileToSave(zString("Save Game"), zString("x.sav")));
        SetDialogObserver(nullptr);
        ASSERT_EQ(observer.seen.size(), 1u);
        EXPECT_EQ(observer.seen[0].text, "Save Game");
        EXPECT_EQ(observer.seen[0].buttons[0].label, "Save");
    }
    // Without an observer nothing is told and the dialog runs as before.
    Key(WsKey::Escape, 20);
    // With no observer to answer, the Escape scheduled beforehand is what closes the dialog and
    // lets this call return.
    EXPECT_FALSE(file.GetFileSpec().ChooseFileToOpen(types));
}

TEST_F(WindowFileDialogsTest, AChosenPathTooLongForTheFolderIsTheFilesErrorAndChangesNothing)
{
    // A folder path of 256 characters in the system's form: the dialog takes "a.s" in it (a full path of 259, its
    // limit), but a folder holds at most 255.
    std::string deep = Home();
    // Adds folder names until the system's form is 256 characters long. With a start of 40, 216
    // are needed, and the steps take 101, 101 and 14. Each step adds a name of take - 1 letters
    // and one separator.
    for (size_t needed = 256 - SystemForm(deep).size(); needed > 0;) {
        size_t take = std::min<size_t>(needed, 101);   // a name and its separator
        // A single character left over would be a separator with an empty name before it. With 102
        // needed, the step takes 100 instead of 101 and leaves 2, enough for a one-letter name.
        if (needed - take == 1) --take;                // never leave a single character over
        deep += std::string(take - 1, 'd') + "/";
        needed -= take;
    }
    // The loop counts on each added character lengthening the system's form by exactly one; this
    // confirms it before the test relies on the length.
    ASSERT_EQ(SystemForm(deep).size(), 256u);
    // The folder really exists, so its length is the only thing left to refuse.
    std::filesystem::create_directories(deep);
    zFile file(zString("kept.sav"));
    const std::string before = file.GetNativeFile().GetFullPath();
    const std::string path = deep + "a.s";
    headless->At(10, [&] {
        // The whole path is put into the field in one message, so it is complete when Return
        // arrives at 20.
        WsSendMessage(WsFileDialogPartOf(WsFileDialogPart::NameField), WsMsg::SetText, 0,
                      reinterpret_cast<intptr_t>(path.c_str()));
    });
    Key(WsKey::Return, 20);
    try {
        // This must throw instead of answering false, which is the answer for a cancelled dialog.
        // The FAIL below is reached only when nothing was thrown.
        file.GetFileSpec().ChooseFileToSave(zString("Save Game"), zString("kept.sav"));
        FAIL() << "the path must be refused";
    } catch (const zException& e) {
        EXPECT_TRUE(e == "exFileError");
        EXPECT_EQ(e.GetCode(), kErr_BadName);
    }
    // The refused choice must leave no half-made change: the name, the full path and the folder
    // are each compared with their state before the dialog.
    EXPECT_STREQ(file.GetName().GetText(), "kept.sav");
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), before);
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), SystemForm(Home()));
}

TEST_F(WindowFileDialogsTest, ScreenshotOfTheOpenDialogOverDemoFiles)
{
    const std::string scenarios = std::string(ORRINDEL_DEMO_DIR) + "/Shared/Scenario/";
    ASSERT_TRUE(std::filesystem::is_directory(scenarios)) << scenarios;
    std::filesystem::create_directories(mHome.File("Games/Campaign"));
    struct Copy {
        const char* from;
        const char* to;
    } copies[] = {
        {"game001.scn", "Games/game001.scn"}, {"game002.scn", "Games/Kursk Turn 4.SAV"},
        {"game003.scn", "Games/normandy.sav"}, {"game004.scn", "Games/Normandy.his"},
        {"game005.scn", "Games/Bulge 1944.sav"}, {"game006.scn", "Games/bulge.HIS"},
    };
    // The contents do not matter to the dialog's list, so scenario files are copied under names
    // that look like saved games. The names mix upper and lower case and both types, to test the
    // filter and the sorting.
    for (const Copy& c : copies) std::filesystem::copy_file(scenarios + c.from, mHome.File(c.to));

    auto* owner = new CountingWindow(zRect(40, 30, 760, 570));
    owner->Open();
    owner->Show();
    // Gives the window time to be drawn, so that it is in the picture behind the dialog.
    StepFor(50);

    zFile file;
    zFileTypeList types(mSav);
    types.Add(mHis);
    std::vector<std::string> files;
    std::string shot;
    headless->Type("games", 10);   // the open dialog starts in the program's folder
    Key(WsKey::Return, 20);
    // The times form a chain: Return at 20 enters "Games", the click at 30 selects a file in it,
    // the list and the picture are taken at 100, and Escape closes the dialog at 110.
    headless->At(30, [&] { ClickLine(WsFileDialogPart::FileList, "normandy.sav"); });
    headless->At(100, [&] {
        const WsHandle list = WsFileDialogPartOf(WsFileDialogPart::FileList);
        for (int i = 0; i < WsSendMessage(list, WsListMsg::GetCount, 0, 0); ++i) {
            std::string line;
            // The list's GetText fills a std::string through the pointer, unlike the window
            // message GetText used above, which writes into a character buffer of a given size.
            WsSendMessage(list, WsListMsg::GetText, uintptr_t(i), reinterpret_cast<intptr_t>(&line));
            files.push_back(line);
        }
        shot = SaveScreen("open-dialog");
    });
    Key(WsKey::Escape, 110);
    EXPECT_FALSE(file.GetFileSpec().ChooseFileToOpen(types));
    // Only files of the first type are listed, so both "his" files are absent, while "SAV" counts
    // as "sav". The order ignores case: "normandy.sav" comes last because of its letter, not
    // because it is small.
    EXPECT_EQ(files, (std::vector<std::string>{"Bulge 1944.sav", "Kursk Turn 4.SAV", "normandy.sav"}));
    EXPECT_FALSE(shot.empty()) << "the picture was written";
}

}  // namespace
