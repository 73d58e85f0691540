/*
 * Checks folders as file specs hold them, the link between a file and the spec it owns, and the
 * open and save dialogs that set both. FileSpecTest works on real folders below the program's
 * folder, while FileDialogTest swaps the dialog service for a scripted one whose answers are
 * queued before a dialog runs. Most changes to an owned spec pass on to the file's full path, and
 * a dialog's choice also sets the file's name. Failures surface as error codes or exceptions,
 * depending on who reports them, and must leave path and name unchanged.
 */
#include "framework/base/FileDialogs.h"
#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "tests/framework/base/FileTestSupport.h"

#include <filesystem>
#include <string>
#include <vector>

class FileSpecTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base goes first because the lines below already write into mHome.
        ProgramFolderTest::SetUp();
        std::filesystem::create_directories(mHome.Path() + "/Data/Scenario");
        mHome.Write("Data/notes", "a plain file");
    }
};

class FileDialogTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        // The service is installed by address, so it has to be taken out again before mDialogs is
        // destroyed with the fixture. mPrevious holds what TearDown puts back.
        mPrevious = SetFileDialogService(&mDialogs);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse order: the service first, then the base.
        SetFileDialogService(mPrevious);
        ProgramFolderTest::TearDown();
    }
    zScriptedFileDialogs mDialogs;
    zFileDialogService* mPrevious = nullptr;
};

TEST_F(FileSpecTest, StandardFoldersAreTheProgramsFolderAndItsDriveRoot)
{
    const std::string home = HomeText();
    // Expected paths are formed by appending names directly to home, so it must already end in a
    // backslash.
    ASSERT_EQ(home.back(), '\\');
    EXPECT_EQ(GetProgramFolder().GetText(), home);

    zFileSpec folder;
    EXPECT_EQ(folder.GetPath().GetText(), home);
    // Selector 0 is the drive root, while 1 and 2 both lead to the program's folder. After 0, the
    // number 7 reports no error and the path is still the root. The native peer's buffer is
    // compared too, since it holds its own copy of the path.
    EXPECT_EQ(folder.SetStandard(0), kErr_None);
    EXPECT_STREQ(folder.GetPath().GetText(), "C:\\");
    EXPECT_STREQ(folder.GetNativeSpec()->PathBuffer(), "C:\\");
    EXPECT_EQ(folder.SetStandard(7), kErr_None);
    EXPECT_STREQ(folder.GetPath().GetText(), "C:\\");
    folder.SetStandard(1);
    EXPECT_EQ(folder.GetPath().GetText(), home);
    zFileSpec root(0);
    root.SetStandard(2);
    EXPECT_EQ(root.GetPath().GetText(), home);
}

TEST_F(FileSpecTest, DescendEntersOnlyFoldersThatExist)
{
    const std::string home = HomeText();
    zFileSpec folder;
    EXPECT_EQ(folder.Descend(zString("DATA")), kErr_None);   // found without regard to case
    // The path keeps the spelling that was passed, not the one on disk. The trailing backslash of
    // "Scenario\" below is not doubled.
    EXPECT_EQ(folder.GetPath().GetText(), home + "DATA\\");
    EXPECT_EQ(folder.Descend(zString("Scenario\\")), kErr_None);
    EXPECT_EQ(folder.GetPath().GetText(), home + "DATA\\Scenario\\");

    zFileSpec quiet(zString("Data"));
    // With reporting on, the first failure would throw, as the end of this test shows. Switched
    // off, each row can check the returned code, the unchanged path and the peer's last error.
    quiet.SetReporting(false);
    struct Case {
        const char* name;
        int32_t error;
    } cases[] = {{"Missing", kErr_FileNotFound},
                 {"Missing\\Below", kErr_FileNotFound},
                 {"notes", kErr_FileNotFound},   // a plain file is no folder
                 {"", kErr_FileNotFound}};
    for (const Case& c : cases) {
        // The name is passed as an argument to "%s" because this zString constructor takes a
        // format.
        EXPECT_EQ(quiet.Descend(zString("%s", c.name)), c.error) << c.name;
        EXPECT_EQ(quiet.GetPath().GetText(), home + "Data\\") << c.name;
        EXPECT_EQ(quiet.GetNativeSpec()->LastError(), c.error) << c.name;
    }
    // No such folder exists, yet the answer is a bad name and not a missing file: the length is
    // refused first.
    EXPECT_EQ(quiet.Descend(zString("%s", std::string(250, 'x').c_str())), kErr_BadName);

    zFileSpec reporting;
    // A fresh spec reports its errors, so the same failure arrives as exErrHandler, and the folder
    // still does not move.
    EXPECT_EQ(raisedBy([&] { reporting.Descend(zString("Missing")); }).name, "exErrHandler");
    EXPECT_EQ(reporting.GetPath().GetText(), home);
}

TEST_F(FileSpecTest, TheOwningFileFollowsEveryChangeButSetFromPath)
{
    const std::string home = HomeText();
    mHome.Write("Data/Scenario/game101", "scenario");
    zFile file(zString("game101"));
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "game101");
    // GetFileSpec gives access to the file's own spec, so each Descend is at once visible in the
    // file's full path.
    file.GetFileSpec().Descend(zString("Data"));
    file.GetFileSpec().Descend(zString("Scenario"));
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "Data\\Scenario\\game101");
    EXPECT_TRUE(file.Exists());

    zFileSpec data(zString("Data"));
    // The file takes over the folder of data and keeps its own name, giving Data\game101.
    file.SetFileSpec(data);
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "Data\\game101");
    file.GetFileSpec().Refresh();
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "Data\\game101");

    // The probe only serves to build a path object. Its file need not exist, because the last
    // component, the name "x", is left out by the loop's i + 1 bound.
    zFile probe(zString("x"));
    probe.GetFileSpec().Descend(zString("Data"));
    probe.GetFileSpec().Descend(zString("Scenario"));
    zPath components(probe);
    zPath folders;   // the folders only
    for (int32_t i = 0; i + 1 < components.GetCount(); ++i)
        folders.Append(*components.GetComponent(i));

    file.GetFileSpec().SetFromPath(folders);
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), home + "Data\\Scenario\\");
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "Data\\game101");   // not told
    // The scenario was written only to Data\Scenario, so a successful open shows that the new
    // folder was used and not the old full path.
    ASSERT_EQ(file.Open(0), kErr_None);   // the open builds the path afresh
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), home + "Data\\Scenario\\game101");
    file.Close();
}

TEST_F(FileSpecTest, CopiesTakeThePathAndThePeersState)
{
    zFileSpec data(zString("Data"));
    // A value unlike the default makes it visible that the copy takes the peer's dialog state
    // along with the path.
    data.GetNativeSpec()->DialogState().proposedName.AssignText("kept.sav");
    zFileSpec copy(data);
    EXPECT_STREQ(copy.GetPath().GetText(), data.GetPath().GetText());
    EXPECT_STREQ(copy.GetNativeSpec()->PathBuffer(), data.GetPath().GetText());
    EXPECT_STREQ(copy.GetNativeSpec()->DialogState().proposedName.GetText(), "kept.sav");
    zFileSpec other;
    other = copy;
    EXPECT_STREQ(other.GetPath().GetText(), data.GetPath().GetText());
    // Assigning an object to itself must not lose its path.
    other.Assign(other);
    EXPECT_STREQ(other.GetPath().GetText(), data.GetPath().GetText());
}

TEST_F(FileDialogTest, AChosenFileBecomesTheOwningFilesNameAndFolder)
{
    std::filesystem::create_directories(mHome.Path() + "/Games");
    mHome.Write("Games/Campaign1.EML", "x");
    zFile file;
    zFileType dossier, history;
    dossier.Set("qLDS", "qGeN", "dsr");
    history.Set("qHIS", "qGeN", "his");
    zFileTypeList types(dossier);
    types.Add(history);

    // Answers are queued first and used up by the next dialog. A cancel returns false and leaves
    // the full path alone, yet the request can still be examined.
    mDialogs.PushCancel();
    std::string before = file.GetNativeFile().GetFullPath();
    EXPECT_FALSE(file.GetFileSpec().ChooseFileToOpen(types));
    EXPECT_EQ(file.GetNativeFile().GetFullPath(), before);
    const zFileDialogRequest& shown = mDialogs.GetLastRequest();
    EXPECT_FALSE(shown.save);
    // Filters follow the order of the type list, and the first type also supplies the default
    // extension.
    ASSERT_EQ(shown.filterCount, 2);
    EXPECT_STREQ(shown.filters[0].description.GetText(), "Dossier File (.dsr)");
    EXPECT_STREQ(shown.filters[0].pattern.GetText(), "*.dsr");
    EXPECT_STREQ(shown.filters[1].description.GetText(), "History File (.his)");
    EXPECT_EQ(shown.filterIndex, 1);
    EXPECT_STREQ(shown.defaultExtension.GetText(), "dsr");
    EXPECT_EQ(shown.flags, zNativeFileSpec::kOpenFlags);

    mDialogs.PushChoice(mHome.Path() + "/Games/Campaign1.EML");   // a POSIX path is taken too
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToOpen(types));
    const std::string folder = HomeText() + "Games\\";
    // The name keeps its capitals, and the extension is held without its dot.
    EXPECT_STREQ(file.GetName().GetText(), "Campaign1.EML");
    EXPECT_STREQ(file.GetExtension().GetText(), "EML");
    EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), folder);
    EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), folder + "Campaign1.EML");
    ASSERT_EQ(file.Open(0), kErr_None);
    file.Close();

    // The next dialog of the same folder starts where the last one ended.
    mDialogs.PushCancel();
    file.GetFileSpec().ChooseFileToSave(zString("Save Game"), zString("Turn3.SAV"));
    const zFileDialogRequest& save = mDialogs.GetLastRequest();
    EXPECT_TRUE(save.save);
    EXPECT_STREQ(save.title.GetText(), "Save Game");
    EXPECT_EQ(save.folder.GetText(), folder);
    EXPECT_STREQ(save.proposedName.GetText(), "Turn3.SAV");
    // The extension comes from the proposed name, "Turn3.SAV", and gives the single filter
    // "*.SAV". That pattern serves as its description as well.
    EXPECT_STREQ(save.defaultExtension.GetText(), "SAV");
    ASSERT_EQ(save.filterCount, 1);
    EXPECT_STREQ(save.filters[0].pattern.GetText(), "*.SAV");
    EXPECT_STREQ(save.filters[0].description.GetText(), "*.SAV");
    EXPECT_EQ(save.flags, zNativeFileSpec::kSaveFlags);
}

// The save dialog's check is asked about each scripted choice, in the system's form, as the real dialog asks before
// it closes: a refused choice is passed over for the next answer (a cancel cancels, none left answers false) and
// the file keeps its name. The check is the one dialog's: the next dialog runs without it.
TEST_F(FileDialogTest, TheSaveDialogsCheckPassesOverTheChoicesItRefuses)
{
    const std::string home = HomeText();
    std::vector<std::string> checked;
    // True accepts a choice and false refuses it. Recording the argument shows which choices were
    // asked about, and in what form: the first one is pushed as a POSIX path and arrives as a
    // system path.
    const zFileDialogCheck notKept = [&](const std::string& fullPath) {
        checked.push_back(fullPath);
        return fullPath.find("kept") == std::string::npos;
    };
    zFile file(zString("old.sav"));
    mDialogs.PushChoice(mHome.Path() + "/kept.sav");
    mDialogs.PushChoice("C:\\tmp\\mine.sav");
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("old.sav"), notKept));
    EXPECT_EQ(checked, (std::vector<std::string>{home + "kept.sav", "C:\\tmp\\mine.sav"}));
    EXPECT_STREQ(file.GetName().GetText(), "mine.sav");
    // Refusing kept.sav and moving on to mine.sav happens within a single run of the dialog.
    EXPECT_EQ(mDialogs.GetRunCount(), 1) << "one dialog";

    // Refused with nothing left; refused and then Cancel.
    for (bool thenCancel : {false, true}) {
        checked.clear();
        mDialogs.PushChoice("C:\\tmp\\kept.sav");
        if (thenCancel) mDialogs.PushCancel();
        EXPECT_FALSE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("mine.sav"), notKept)) << thenCancel;
        // Only the refused path was checked: a cancel carries no choice to ask about.
        EXPECT_EQ(checked.size(), 1u) << thenCancel;
        EXPECT_STREQ(file.GetName().GetText(), "mine.sav") << thenCancel;
    }
    // The same name that was refused above now passes, because no check is given with this call.
    mDialogs.PushChoice("C:\\tmp\\kept.sav");
    checked.clear();
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("mine.sav")));
    EXPECT_STREQ(file.GetName().GetText(), "kept.sav");
    EXPECT_TRUE(checked.empty()) << "the check outlived its dialog";
}

// The guard installed for every save dialog is asked first, and only when it lets a choice pass is the dialog's own
// check asked; the open dialog asks neither. A proposed name without an extension of three letters ("y.",
// "x.lock") proposes the file's own type: the dialog appends, offers and lists that.
TEST_F(FileDialogTest, EverySaveDialogAsksTheGuardFirstAndKeepsItsFilesType)
{
    // The prefixes "guard" and "check" in one shared list record the order of the calls, not just
    // that they happened.
    std::vector<std::string> asked;
    // The guard stays installed until it is replaced, and this one refers to the local list, so
    // the last line must restore the previous guard before that list goes away.
    const zFileDialogCheck previous = SetSaveDialogGuard([&](const std::string& fullPath) {
        asked.push_back("guard " + fullPath);
        return fullPath.find("own") == std::string::npos;
    });
    const zFileDialogCheck check = [&](const std::string& fullPath) {
        asked.push_back("check " + fullPath);
        return true;
    };
    zFile file(zString("old.sav"));
    mDialogs.PushChoice("C:\\tmp\\own.sav");
    mDialogs.PushChoice("C:\\tmp\\mine.sav");
    EXPECT_TRUE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("y."), check));
    // The guard refuses own.sav, so the dialog's own check never sees it. For mine.sav both are
    // asked, the guard first.
    EXPECT_EQ(asked, (std::vector<std::string>{"guard C:\\tmp\\own.sav", "guard C:\\tmp\\mine.sav",
                                               "check C:\\tmp\\mine.sav"}));
    const zFileDialogRequest& shown = mDialogs.GetLastRequest();
    // "y." has nothing after its dot, so "sav" comes from the file's name, old.sav.
    EXPECT_STREQ(shown.defaultExtension.GetText(), "sav");
    ASSERT_EQ(shown.filterCount, 1);
    EXPECT_STREQ(shown.filters[0].pattern.GetText(), "*.sav");

    asked.clear();
    mDialogs.PushChoice("C:\\tmp\\own.sav");
    // The only scripted choice is refused and none is left, so the dialog answers false.
    EXPECT_FALSE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("x.lock")));
    EXPECT_EQ(asked, (std::vector<std::string>{"guard C:\\tmp\\own.sav"}));
    EXPECT_STREQ(mDialogs.GetLastRequest().filters[0].pattern.GetText(), "*.sav");

    asked.clear();
    mDialogs.PushChoice("C:\\tmp\\own.sav");
    // The name own.sav would be refused by the guard, so accepting it here with an empty list
    // shows that opening does not ask.
    EXPECT_TRUE(file.GetFileSpec().ChooseFileToOpen(zFileTypeList(file)));
    EXPECT_TRUE(asked.empty());
    SetSaveDialogGuard(previous);
}

TEST_F(FileDialogTest, SaveTakesANewNameAndAFreeFolderHasNoFileToSet)
{
    zFile file(zString("old.sav"));
    mDialogs.PushChoice("C:\\tmp\\new game.sav");
    ASSERT_TRUE(file.GetFileSpec().ChooseFileToSave(zString("Save"), zString("old.sav")));
    EXPECT_STREQ(file.GetName().GetText(), "new game.sav");
    EXPECT_STREQ(file.GetFileSpec().GetPath().GetText(), "C:\\tmp\\");

    zFileSpec free;
    mDialogs.PushChoice("C:\\tmp\\x.his");
    // This spec belongs to no file, so it takes the folder of the choice and the name x.his is
    // dropped.
    EXPECT_TRUE(free.ChooseFileToOpen(zFileTypeList()));
    EXPECT_STREQ(free.GetPath().GetText(), "C:\\tmp\\");

    mDialogs.PushChoice("no folder at all");
    // A choice without a folder part is refused, and the earlier folder stays.
    EXPECT_FALSE(free.ChooseFileToOpen(zFileTypeList()));
    EXPECT_STREQ(free.GetPath().GetText(), "C:\\tmp\\");
    EXPECT_FALSE(free.ChooseFileToOpen(zFileTypeList()));   // nothing scripted: cancel
}

TEST_F(FileDialogTest, AChosenPathThatDoesNotFitIsABadNameAndChangesNothing)
{
    struct Case {
        std::string chosen;
        bool fits;
    } cases[] = {
        {"C:\\tmp\\" + std::string(252, 'n'), true},                 // a full path of 259
        {"C:\\tmp\\" + std::string(253, 'n'), false},                // 260
        {"C:\\" + std::string(252, 'f') + "\\a.s", false},           // 259, but a folder of 256
        {"/tmp/back\\slash.sav", false},                             // a name the system's form cannot carry
    };
    for (const Case& c : cases) {
        zFile file(zString("kept.sav"));
        const std::string path = file.GetNativeFile().GetFullPath();
        const std::string folder = file.GetFileSpec().GetPath().GetText();
        // Each choice is pushed twice because two dialogs run: one for a spec owned by a file, one
        // for a spec on its own. They report the same failure differently.
        mDialogs.PushChoice(c.chosen);
        const Raised owned = raisedBy([&] { file.GetFileSpec().ChooseFileToOpen(zFileTypeList()); });
        zFileSpec free;
        mDialogs.PushChoice(c.chosen);
        const Raised alone = raisedBy([&] { free.ChooseFileToOpen(zFileTypeList()); });
        if (c.fits) {
            EXPECT_EQ(owned.name, "");
            EXPECT_EQ(std::string(file.GetNativeFile().GetFullPath()), c.chosen);
            continue;
        }
        EXPECT_EQ(owned.name, "exFileError") << c.chosen;
        // The owning file raises exFileError with the code inside. A free spec raises
        // exErrHandler, so its code has to be read from GetError.
        EXPECT_EQ(owned.code, kErr_BadName) << c.chosen;
        EXPECT_STREQ(file.GetName().GetText(), "kept.sav");
        EXPECT_EQ(file.GetNativeFile().GetFullPath(), path);
        EXPECT_EQ(file.GetFileSpec().GetPath().GetText(), folder);
        EXPECT_EQ(alone.name, "exErrHandler") << "the folder's own reporting";
        EXPECT_EQ(free.GetError(), kErr_BadName);
        // A new spec starts in the program's folder, as the file did, so the same text serves for
        // both.
        EXPECT_EQ(free.GetPath().GetText(), folder);
    }
}

TEST_F(FileDialogTest, ASaveProposalThatDoesNotFitShowsNoDialog)
{
    zFileSpec folder;
    // The folder has 3 + 240 + 1 = 244 characters, so a name of 16 gives 260 and one of 15 gives
    // 259. SetFolder on the peer is used because Descend enters only folders that exist.
    const std::string deep = "C:\\" + std::string(240, 'f') + "\\";
    ASSERT_TRUE(folder.GetNativeSpec()->SetFolder(deep.c_str()));
    const int32_t runs = mDialogs.GetRunCount();
    EXPECT_FALSE(folder.ChooseFileToSave(zString("Save"), zString("%s", std::string(16, 'n').c_str())));   // 260
    EXPECT_EQ(mDialogs.GetRunCount(), runs);
    // The cancel is pushed only now, since the refused proposal returned before running a dialog.
    // Both calls answer false, so the run count is what tells them apart.
    mDialogs.PushCancel();
    EXPECT_FALSE(folder.ChooseFileToSave(zString("Save"), zString("%s", std::string(15, 'n').c_str())));   // 259
    EXPECT_EQ(mDialogs.GetRunCount(), runs + 1);
}
