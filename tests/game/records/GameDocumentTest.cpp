// The game document opens a file by its extension or type code (scenario, saved game, e-mail file, in that
// order), and its open dialog opens the chosen file at once or, while the game selection window is up, once it
// has closed.
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include <gtest/gtest.h>

#include "SavedGameFixture.h"
#include "framework/base/FileDialogs.h"
#include "framework/base/zException.h"
#include "game/records/EMailGameFile.h"
#include "game/records/EMailPacking.h"
#include "game/records/GameDocument.h"
#include "tests/support/FileFaults.h"

namespace {

// Stands in for the shell. The tests set selectionOpen to put the selection window up, and a close
// both lowers that flag and is counted, so a test can tell that a close was asked for even when no
// window was up.
class SelectionShell : public ShellSeam {
public:
    bool selectionOpen = false;
    int closed = 0;
    bool HasGameSelection() override { return selectionOpen; }
    void CloseGameSelection() override
    {
        ++closed;
        selectionOpen = false;
    }
};

// Holds the address last given to takeEMail. It is only compared, never followed, because the
// document may be gone by then; TearDown clears it.
GameDocument* eMailDocument = nullptr;
// Returning true tells the document that the file was handled. The file itself is never read here.
bool takeEMail(GameDocument& document)
{
    eMailDocument = &document;
    return true;
}

class Documents : public SavedGameTest {
protected:
    // The order matters: the snapshot is taken while scenario 9 is still loaded, and scenario 3
    // then replaces it. An open that works therefore shows as tables equal to nine, and a refused
    // one as tables unchanged.
    void SetUp() override
    {
        SavedGameTest::SetUp();
        setShellSeam(&shell);
        // With no service set, the dialogs take the answers the tests push; leftovers of an
        // earlier test are dropped first.
        SetFileDialogService(nullptr);
        GetScriptedFileDialogs().ClearAnswers();
        gSavedGame = &saved;
        // Scenario 9 saved; scenario 3 running.
        LoadScenario(9);
        sideTurnCounter = 4;
        SaveAs("nine.sav");
        nine = takeTables();
        LoadScenario(3);
    }
    // The globals point into this fixture or at hooks a test has set, so they are reset here
    // before the members they refer to are destroyed.
    void TearDown() override
    {
        gSavedGame = nullptr;
        gameDocumentHooks = GameDocumentHooks{};
        eMailDocument = nullptr;
        SavedGameTest::TearDown();
    }
    // A document of the named file in the temporary folder, with the type code given (none when empty).
    GameDocument Document(const std::string& name, const char* typeCode = "")
    {
        GameDocument document{zFile()};
        // Aiming must succeed even for a file that does not exist: several tests name files they
        // never write, and a missing file is refused only by the open.
        EXPECT_TRUE(aimGameFileAt(document, dir.File(name)));
        if (*typeCode != 0)
            document.SetFileType(zFileType("", zTypeCode(typeCode), zCreatorCode("qGeN")));
        return document;
    }

    SelectionShell shell;
    SavedGameFile saved;
    TableSnapshot nine;
};

// In the second case the extension says saved game and the type code says e-mail; the saved game
// is asked about first, so it wins. In the third the document is named without the extension that
// the file on disk has, and the type code alone marks it as a saved game.
TEST_F(Documents, SavedGamesByExtensionOrTypeCodeFirstMatchWins)
{
    dir.Write("upper.SAV", dir.Read("nine.sav"));
    dir.Write("typed.sav", dir.Read("nine.sav"));
    const struct {
        const char* name;
        const char* type;
    } cases[] = {{"nine.sav", ""}, {"upper.SAV", "qEML"}, {"typed", "qSAV"}};
    for (const auto& c : cases) {
        // Without this reload the tables would still equal nine from the round before, and a round
        // that opened nothing would pass.
        LoadScenario(3);
        // Neither outcome is 7, so the 1 expected below must have been written by this open.
        documentOpened = 7;
        GameDocument document = Document(c.name, c.type);
        document.OpenFile(0);
        EXPECT_EQ(documentOpened, 1) << c.name;
        EXPECT_EQ(differingTables(nine, takeTables()), std::vector<std::string>{}) << c.name;
        EXPECT_TRUE(saved.IsLoaded()) << c.name;
        EXPECT_FALSE(saved.IsUnnamed()) << c.name;
    }
}

TEST_F(Documents, ScenarioByExtensionInAnyCase)
{
    GameDocument document{zFile()};
    ASSERT_TRUE(aimGameFileAt(document, std::string(ORRINDEL_DEMO_DIR) + "/Shared/Scenario/GAME005.SCN"));
    document.OpenFile(0);
    EXPECT_EQ(documentOpened, 1);
    EXPECT_EQ(scenarioFileNumber, 5);
    // selectionOpen is false here, so opening a scenario asks for the close without depending on a
    // window being up.
    EXPECT_EQ(shell.closed, 1);
}

TEST_F(Documents, OtherFilesAndUnhandledEMailFilesOpenNothing)
{
    std::ifstream seed(std::string(ORRINDEL_SOURCE_DIR) + "/fuzz/corpus/records_email_game/finished-turn.bin",
                       std::ios::binary);
    const std::vector<uint8_t> turn((std::istreambuf_iterator<char>(seed)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(turn.empty());
    const std::vector<uint8_t> packed = EMailPacking::PackFile(turn);
    dir.Write("turn.eml", std::string(packed.begin(), packed.end()));
    const TableSnapshot running = takeTables();
    dir.Write("notes.txt", "SavedGameFile");
    for (const char* name : {"notes.txt", "turn.eml"}) {
        // Starts at 1 so that the 0 must come from the refusal. The move file is a proper pack,
        // but with no hook set there is nobody to take it.
        documentOpened = 1;
        Document(name).OpenFile(0);
        EXPECT_EQ(documentOpened, 0) << name;
    }
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});

    gameDocumentHooks.openEMailGame = takeEMail;
    GameDocument document = Document("turn.eml");
    document.OpenFile(0);
    EXPECT_EQ(documentOpened, 1);
    // The hook gets the caller's own document, not a copy, and its type has been filled in from
    // the extension, as none was given.
    EXPECT_EQ(eMailDocument, &document);
    EXPECT_EQ(document.GetType(), zTypeCode("qEML"));
}

// A file the game cannot use is refused with one box that names it and says in plain words what is wrong: nothing
// is raised, the document counts as not opened, the running game is as it was and the e-mail game stays idle.
TEST_F(Documents, FilesTheGameCannotUseAreRefusedWithWhatIsWrong)
{
    EMailGameFile eMail;
    // The hooks' lambdas capture nothing and reach the test's objects through these statics.
    // Statics outlive a test, hence the clearing before use and the reset of reader at the end.
    static EMailGameFile* reader = nullptr;
    static std::vector<std::string> boxes;
    reader = &eMail;
    boxes.clear();
    gameDocumentHooks.openEMailGame = [](GameDocument& document) { return reader->Open(document) == 0; };
    documentRefusalHooks.showBox = [](const char* text) { boxes.push_back(text); };
    const std::string nineBytes = dir.Read("nine.sav");
    dir.Write("cut.sav", nineBytes.substr(0, nineBytes.size() / 2));
    // The explicit length keeps the zero bytes, which would otherwise end the string at once. Read
    // little-endian they give a block length of 0x10000000, far above the 100 a block may have.
    dir.Write("cut.eml", std::string("\0\0\0\x10", 4));
    // This one unpacks without damage, as two blocks of 1, 50, 'x', so it is refused for what it
    // holds and not for its packing.
    const std::vector<uint8_t> other = EMailPacking::PackFile(std::vector<uint8_t>(100, 'x'));
    dir.Write("other.eml", std::string(other.begin(), other.end()));
    dir.Write("notes.txt", nineBytes);
    dir.Write("locked.sav", nineBytes);
    dir.Write("game300.scn", "x");
    std::filesystem::create_directory(dir.File("folder.sav"));
    const std::string damaged = " cannot be opened. It is damaged or not a ";
    const struct {
        const char* name;
        std::string box;
    } cases[] = {
        {"cut.sav", "'cut.sav'" + damaged + "saved game of this game."},
        {"cut.eml", "'cut.eml'" + damaged + "move file of this game."},
        {"other.eml", "'other.eml'" + damaged + "move file of this game."},
        {"game300.scn", "'game300.scn'" + damaged + "scenario of this game."},
        {"notes.txt", "'notes.txt' cannot be opened. It is not a saved game or an e-mail move file of this game."},
        {"gone.eml", "'gone.eml' could not be found. It may have been moved or deleted."},
        {"folder.sav", "'folder.sav' cannot be opened. It is a folder, not a file."},
        {"locked.sav", "'locked.sav' could not be read. You may not be allowed to read it, or the disk may be at "
                       "fault."},
    };
    const TableSnapshot running = takeTables();
    // locked.sav is a whole saved game; only this injected read error makes it fail. The count
    // checked after the loop proves that the error was really met.
    ReadFaultScope unreadable("locked.sav", EACCES);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        documentOpened = 1;
        boxes.clear();
        std::string raised;
        // An exception is turned into text so that the case fails with its message and the
        // remaining cases still run.
        try {
            Document(c.name).OpenFile(0);
        } catch (const zException& e) {
            raised = e.GetText();
        }
        EXPECT_EQ(raised, "");
        EXPECT_EQ(documentOpened, 0);
        // Stops the test here on a wrong count, since the lines below index the first box.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].find("Sorry, "), 0u) << boxes[0];
        EXPECT_NE(boxes[0].find(c.box), std::string::npos) << boxes[0];
        EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});
        EXPECT_TRUE(eMail.IsIdle());
        EXPECT_FALSE(saved.IsLoaded());
    }
    EXPECT_GT(unreadable.Failed(), 0u);
    // TearDown resets gameDocumentHooks but not these, so the test puts them back itself.
    documentRefusalHooks = DocumentRefusalHooks{};
    reader = nullptr;
}

// None of these files is written: the answer rests on name and type code alone. A scenario is not
// counted, although OpenFile opens one.
TEST_F(Documents, IsGameFileType)
{
    EXPECT_TRUE(IsGameFileType(Document("a.SAV")));
    EXPECT_TRUE(IsGameFileType(Document("a.eml")));
    EXPECT_TRUE(IsGameFileType(Document("a", "qEML")));
    EXPECT_FALSE(IsGameFileType(Document("a.scn")));
    EXPECT_FALSE(IsGameFileType(Document("a.dsr", "qXDS")));
}

TEST_F(Documents, OpenDialogListsSavedGamesAndEMailFiles)
{
    GameDocument document;
    ASSERT_EQ(document.GetTypeList().GetCount(), 2);
    EXPECT_EQ(document.GetTypeList().GetAt(0).GetType(), zTypeCode("qSAV"));
    EXPECT_EQ(document.GetTypeList().GetAt(1).GetType(), zTypeCode("qEML"));

    GetScriptedFileDialogs().PushCancel();
    EXPECT_FALSE(document.ChooseAndOpen());

    // No selection window is up, so the tables have already changed when the call returns.
    GetScriptedFileDialogs().PushChoice(dir.File("nine.sav"));
    EXPECT_TRUE(document.ChooseAndOpen());
    EXPECT_EQ(documentOpened, 1);
    EXPECT_EQ(differingTables(nine, takeTables()), std::vector<std::string>{});
}

TEST_F(Documents, ChosenWhileTheSelectionIsUpOpensOnceItHasClosed)
{
    const TableSnapshot running = takeTables();
    // The chooser need not outlive the open.
    auto document = std::make_unique<GameDocument>();
    shell.selectionOpen = true;
    documentOpened = 0;
    GetScriptedFileDialogs().PushChoice(dir.File("nine.sav"));
    EXPECT_TRUE(document->ChooseAndOpen());
    // Destroyed before the event loop runs, so the waiting open cannot rely on the document that
    // chose the file.
    document.reset();
    EXPECT_EQ(shell.closed, 1);
    EXPECT_EQ(documentOpened, 0);
    EXPECT_EQ(differingTables(running, takeTables()), std::vector<std::string>{});
    // The close was asked for at once, but the file is opened only by this one event; until then
    // the running game stays untouched.
    eventLoopSeam().ProcessEvent();
    EXPECT_EQ(documentOpened, 1);
    EXPECT_EQ(differingTables(nine, takeTables()), std::vector<std::string>{});
}

}   // namespace
