// The assigned-dossier slots: the block of references in game files, finding the dossiers again, remote generals,
// crediting both sides and the assignment questions.
#include <fstream>

#include "framework/base/ByteOrder.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zException.h"
#include "framework/base/zFileSpec.h"
#include "game/model/PlayStateSections.h"
#include "game/records/GameFileImage.h"
#include "tests/game/records/DossierFixture.h"

namespace {

// The block as a game file holds it, read back field by field.
struct Reference {
    // Kept unscrambled, so that tests can compare plain texts.
    std::string name, password, created;
    uint16_t side = 0;
    std::vector<std::string> path;
    // Size of the whole record; it varies, because the path is made of components of different
    // lengths.
    size_t bytes = 0;
};

// Reads a 16-bit value with the low byte first, so the bytes 0x2D 0x01 give 301.
uint16_t word(const std::vector<uint8_t>& b, size_t at) { return uint16_t(b[at] | (b[at + 1] << 8)); }

// Decodes the block without the game's own reader. A count word comes first; each reference then
// has three 100-byte texts, a side word, a component count and the path components, each with a
// length word in front.
std::vector<Reference> parseBlock(const std::vector<uint8_t>& b)
{
    std::vector<Reference> refs;
    const uint16_t count = word(b, 0);
    size_t at = 2;
    const std::string text(b.begin(), b.end());
    for (uint16_t i = 0; i < count; ++i) {
        Reference r;
        const size_t start = at;
        r.name = DossierImage::Text(text, at);
        r.password = DossierImage::Text(text, at + 100);
        r.created = DossierImage::Text(text, at + 200);
        r.side = word(b, at + 300);
        // Three texts and the side word take 300 + 2 bytes, so the path record starts here.
        at += 302;
        const uint16_t components = word(b, at);
        at += 2;
        for (uint16_t c = 0; c < components; ++c) {
            const uint16_t length = word(b, at);
            // The string is built up to the first zero byte, so a component has to carry its
            // terminator within its stored length.
            r.path.emplace_back(reinterpret_cast<const char*>(&b[at + 2]));
            at += 2 + length;
        }
        r.bytes = at - start;
        refs.push_back(r);
    }
    // Ending anywhere but at the last byte would mean that a length was misread or that extra
    // bytes were written.
    EXPECT_EQ(at, b.size());
    return refs;
}

class SlotTest : public DossierTest {
protected:
    void SetUp() override
    {
        DossierTest::SetUp();
        // Separate folders for games and dossiers keep the stored path distinct from the place
        // beside the game, so the two searches can be told apart.
        std::filesystem::create_directories(dir.File("games"));
        std::filesystem::create_directories(dir.File("dossiers"));
    }

    // Both generals assigned, read from their files in the dossier folder.
    void AssignBoth()
    {
        assignDossierToSlot(Load(generalImage("Erwin", 1, "afrika"), "dossiers/erwin.dsr"));
        assignDossierToSlot(Load(generalImage("Monty", 0, "tea"), "dossiers/monty.dsr"));
        // A fatal failure here leaves this helper but not the test that called it.
        ASSERT_NE(gAxisDossier, nullptr);
        ASSERT_NE(gAlliedDossier, nullptr);
    }
    std::vector<uint8_t> WriteBlock()
    {
        GameFileImage image;
        EXPECT_NO_THROW(writeAssignedDossiers(image));
        return image.Bytes();
    }
    // Reads the block as the game file "games/game.sav" would.
    void ReadBlock(const std::vector<uint8_t>& bytes, bool acceptRemote)
    {
        GameFileImage image(bytes);
        // The image needs a location even though its bytes come from memory, because a dossier
        // that has moved is looked for in the game's folder.
        ASSERT_TRUE(aimGameFileAt(image, dir.File("games/game.sav")));
        readAssignedDossiers(image, acceptRemote);
        // The block sits among other data in a game file, so its reader has to consume exactly its
        // own bytes.
        EXPECT_TRUE(image.AtEnd());
    }
    // An empty slot gives a text that can be compared, so a missing general shows up as a failed
    // check and not as a null access.
    static std::string NameIn(const DossierFile* dossier) { return dossier ? dossier->GetName().GetText() : "(none)"; }
};

TEST_F(SlotTest, NoDossiersGiveTheCountAloneAndReadingThemEmptiesBothSlots)
{
    const std::vector<uint8_t> empty = WriteBlock();
    // A count word of 0 and nothing after it; with no dossier assigned there is still a block to
    // read.
    EXPECT_EQ(empty, (std::vector<uint8_t>{0, 0}));
    AssignBoth();
    // Both slots are full before this, so reading a count of 0 must clear them and not just leave
    // them alone.
    ReadBlock(empty, false);
    EXPECT_EQ(gAxisDossier, nullptr);
    EXPECT_EQ(gAlliedDossier, nullptr);
}

TEST_F(SlotTest, BothReferencesRoundTripWithTheAxisFirst)
{
    AssignBoth();
    const std::vector<uint8_t> block = WriteBlock();
    const std::vector<Reference> refs = parseBlock(block);
    ASSERT_EQ(refs.size(), 2u);
    EXPECT_EQ(refs[0].name, "Erwin");
    EXPECT_EQ(refs[0].password, "afrika");
    EXPECT_EQ(refs[0].side, 1);
    EXPECT_EQ(refs[0].path.back(), "erwin.dsr");
    EXPECT_EQ(refs[1].name, "Monty");
    EXPECT_EQ(refs[1].side, 0);
    EXPECT_EQ(refs[1].created, "Wednesday, April 10, 1996, 12:05 AM");

    // With the slots emptied, the generals found below can come only from the block and the files
    // it refers to.
    releaseAssignedDossiers();
    ReadBlock(block, false);
    EXPECT_EQ(NameIn(gAxisDossier), "Erwin");
    EXPECT_EQ(NameIn(gAlliedDossier), "Monty");
    EXPECT_FALSE(gAxisDossier->IsRemote());
    EXPECT_EQ(gAlliedDossier->GetType(), zTypeCode("qLDS"));
    // Both files are still at their stored paths, so the player is asked nothing.
    EXPECT_EQ(windows.texts, std::vector<std::string>{});
}

// The stored path first, then the game's folder, then the program's folder, then the player.
TEST_F(SlotTest, AMovedDossierIsFoundBesideTheGameOrTheProgramOrByThePlayer)
{
    AssignBoth();
    const std::vector<uint8_t> block = WriteBlock();
    const std::string erwin = dir.Read("dossiers/erwin.dsr");
    const std::string elsewhere = dir.File("elsewhere.dsr");
    // Removing the file at the stored path forces the search on to the later places; its bytes
    // were kept above to be put elsewhere.
    std::filesystem::remove(dir.File("dossiers/erwin.dsr"));
    const struct {
        const char* where;
        std::string path;
        bool dialogChoice;
        std::vector<std::string> texts;
    } cases[] = {
        {"beside the game", dir.File("games/erwin.dsr"), false, {}},
        {"in the program folder", ProgramFile("erwin.dsr"), false, {}},
        {"picked by the player", elsewhere, true,
         {"Sorry, I can't find Erwin's dossier. Please try to locate it.", "Erwin's dossier sucessfully loaded."}},
    };
    for (const auto& c : cases) {
        // All three places are cleared in every round. A copy left beside the game would be found
        // before the one in the program folder and make that case pass for the wrong reason.
        std::filesystem::remove(dir.File("games/erwin.dsr"));
        std::filesystem::remove(ProgramFile("erwin.dsr"));
        std::filesystem::remove(elsewhere);
        // The stream is a temporary and closes at the end of this statement, so the file is
        // complete before the block is read.
        std::ofstream(c.path, std::ios::binary) << erwin;
        windows.texts.clear();
        dialogs().ClearAnswers();
        if (c.dialogChoice)
            dialogs().PushChoice(c.path);
        ReadBlock(block, false);
        EXPECT_EQ(NameIn(gAxisDossier), "Erwin") << c.where;
        // Monty's file has not moved, so searching for Erwin must not disturb the second
        // reference.
        EXPECT_EQ(NameIn(gAlliedDossier), "Monty") << c.where;
        EXPECT_EQ(windows.texts, c.texts) << c.where;
    }
    // Nothing acceptable chosen: the side stays empty and reading goes on.
    std::filesystem::remove(elsewhere);
    windows.texts.clear();
    dialogs().PushCancel();
    ReadBlock(block, false);
    EXPECT_EQ(gAxisDossier, nullptr);
    EXPECT_EQ(NameIn(gAlliedDossier), "Monty");
}

// A file at the right path is accepted only if its name, password and creation text all match the
// reference. Each case changes one of the three; "AFRIKA" for "afrika" shows that case matters.
TEST_F(SlotTest, ADossierThatIsNotTheSameGeneralIsRefused)
{
    AssignBoth();
    const std::vector<uint8_t> block = WriteBlock();
    const struct {
        const char* what;
        DossierImage image;
    } cases[] = {
        {"other password", generalImage("Erwin", 1, "AFRIKA")},
        {"other general", generalImage("Erwin II", 1, "afrika")},
        {"other creation", [] {
             DossierImage i = generalImage("Erwin", 1, "afrika");
             i.created = "Thursday, April 11, 1996, 12:05 AM";
             return i;
         }()},
    };
    for (const auto& c : cases) {
        // The other general is written over the stored path, so the search succeeds and the
        // refusal comes from the comparison.
        dir.Write("dossiers/erwin.dsr", c.image.Bytes());
        windows.texts.clear();
        ReadBlock(block, false);
        EXPECT_EQ(gAxisDossier, nullptr) << c.what;
        EXPECT_EQ(NameIn(gAlliedDossier), "Monty") << c.what;
        // One message and no request to locate the file: a mismatch leaves the slot empty and
        // reading goes on with the next reference.
        EXPECT_EQ(windows.texts, std::vector<std::string>{"Sorry, this is not the the correct dossier."}) << c.what;
    }
}

// In an e-mail game state the general of the side not to move is the other player's: taken from the reference
// alone, written back with its stored path, never credited, but named as the opponent.
TEST_F(SlotTest, TheOtherPlayersGeneralIsTakenAsARemoteCopy)
{
    AssignBoth();
    const std::vector<uint8_t> block = WriteBlock();
    // The Axis reference is written first, so index 1 is the Allied general.
    const Reference allied = parseBlock(block)[1];
    const std::string montyFile = dir.Read("dossiers/monty.dsr");
    currentSide = 0;   // the Axis moves: the Allied general is the other player's
    ReadBlock(block, true);
    ASSERT_NE(gAlliedDossier, nullptr);
    EXPECT_TRUE(gAlliedDossier->IsRemote());
    // A remote general counts as found although his details come from the block and no file was
    // read for him.
    EXPECT_TRUE(gAlliedDossier->IsFound());
    EXPECT_EQ(std::string(gAlliedDossier->GetPassword().GetText()), "tea");
    ASSERT_NE(gAxisDossier, nullptr);
    EXPECT_FALSE(gAxisDossier->IsRemote());

    // Written back with the same location even though no file was opened.
    std::filesystem::rename(dir.File("dossiers/monty.dsr"), dir.File("monty.moved"));
    const std::vector<Reference> again = parseBlock(WriteBlock());
    ASSERT_EQ(again.size(), 2u);
    // The path has to survive the round trip, because on the other player's machine it is the way
    // back to the real file.
    EXPECT_EQ(again[1].path, allied.path);
    EXPECT_EQ(again[1].name, "Monty");
    // The file returns to its place before crediting. Otherwise it could stay unchanged merely
    // because it was missing.
    std::filesystem::rename(dir.File("monty.moved"), dir.File("dossiers/monty.dsr"));

    resultLevel = kResultDecisiveWin;
    recordResultInDossiers();
    EXPECT_TRUE(dir.Read("dossiers/monty.dsr") == montyFile);
    const DossierImage erwin = DossierImage::Parse(dir.Read("dossiers/erwin.dsr"));
    ASSERT_EQ(erwin.lines.size(), 5u);
    EXPECT_EQ(erwin.lines[1], "  Opponent: Monty");

    // The same block read as a saved game installs no remote general; with the file gone the player is asked.
    std::filesystem::remove(dir.File("dossiers/monty.dsr"));
    windows.texts.clear();
    dialogs().PushCancel();
    ReadBlock(block, false);
    EXPECT_EQ(gAlliedDossier, nullptr);
    EXPECT_EQ(windows.texts,
              std::vector<std::string>{"Sorry, I can't find Monty's dossier. Please try to locate it."});
    // With the Allied side to move the Allied general is local again.
    currentSide = 1;
    // Monty's file is gone and he is local now, so the search reaches the dialog and needs an
    // answer.
    dialogs().PushCancel();
    ReadBlock(block, true);
    EXPECT_EQ(gAlliedDossier, nullptr);
    ASSERT_NE(gAxisDossier, nullptr);
    // The roles follow the side to move: Erwin, local with side 0 to move, is the remote general
    // with side 1.
    EXPECT_TRUE(gAxisDossier->IsRemote());
}

TEST_F(SlotTest, ADamagedBlockIsRefusedAndLeavesNoDossier)
{
    AssignBoth();
    const std::vector<uint8_t> good = WriteBlock();
    const size_t pathAt = 2 + 302;   // the first reference's path record
    // Overwrites bytes in a copy of the good block and keeps its length, so those cases differ
    // from it in a single word.
    auto with = [&](size_t at, std::vector<uint8_t> bytes) {
        std::vector<uint8_t> b = good;
        std::copy(bytes.begin(), bytes.end(), b.begin() + static_cast<std::ptrdiff_t>(at));
        return b;
    };
    // Keeps the 304 bytes before the path record and then builds a path of its own. All 301 bytes
    // of the component are present, so its length is wrong without the data being cut short.
    std::vector<uint8_t> longComponent(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(pathAt));
    longComponent.insert(longComponent.end(), {1, 0, 0x2D, 0x01});   // one component of 301 bytes
    longComponent.insert(longComponent.end(), 301, 'a');
    // Two slots make 3 the first count out of range. Cutting at 150 falls inside the first
    // password, which occupies bytes 102 to 201, and the side word of the first reference is at 2
    // + 300.
    const struct {
        const char* what;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"count 3", with(0, {3, 0})},
        {"count 0xFFFF", with(0, {0xFF, 0xFF})},
        {"cut in a text", std::vector<uint8_t>(good.begin(), good.begin() + 150)},
        {"cut in the path", std::vector<uint8_t>(good.begin(), good.end() - 3)},
        {"side word 2", with(2 + 300, {2, 0})},
        {"21 components", with(pathAt, {21, 0})},
        {"a component of length 0", with(pathAt + 2, {0, 0})},
        {"a component longer than a text", longComponent},
    };
    // The check a staged game file passes reads the block as its owner does: it takes the good block whole and
    // refuses every damaged one.
    GameFileImage whole(good);
    GameFieldReader wholeIn(whole);
    EXPECT_NO_THROW(checkDossierBlock(wholeIn));
    EXPECT_TRUE(whole.AtEnd());
    for (const auto& c : cases) {
        // The check and the real reader each get a fresh image, because reading moves an image's
        // position.
        GameFileImage checked(c.bytes);
        GameFieldReader in(checked);
        EXPECT_THROW(checkDossierBlock(in), zException) << c.what << " (check)";

        // The slots are filled again before every case, so finding them empty shows that the
        // refused read cleared them.
        AssignBoth();
        GameFileImage image(c.bytes);
        ASSERT_TRUE(aimGameFileAt(image, dir.File("games/game.sav")));
        EXPECT_THROW(readAssignedDossiers(image, false), zException) << c.what;
        // The block cut near its end damages just the second reference, yet the Axis general from
        // the intact first one is not kept either.
        EXPECT_EQ(gAxisDossier, nullptr) << c.what;
        EXPECT_EQ(gAlliedDossier, nullptr) << c.what;
        // Damage is reported by the exception alone; the player is not asked to find a dossier for
        // a block that will be refused.
        EXPECT_EQ(windows.texts, std::vector<std::string>{}) << c.what;
    }
}

TEST_F(SlotTest, TheWinnersLogNamesTheLoserAndViceVersa)
{
    const struct {
        // The level describes the Axis side's result, and the Allied general gets the opposite
        // word.
        uint32_t level;
        const char* axisWord;
        const char* alliedWord;
    } cases[] = {
        {kResultDecisiveWin, "VICTORY", "LOSS"},
        {kResultScenarioWin, "VICTORY", "LOSS"},
        {kResultLoss, "LOSS", "VICTORY"},
    };
    for (const auto& c : cases) {
        // Rewrites both files from new images, so each round's log holds one result and the lines
        // can be compared as a whole.
        AssignBoth();
        resultLevel = c.level;
        recordResultInDossiers();
        const DossierImage erwin = DossierImage::Parse(dir.Read("dossiers/erwin.dsr"));
        const DossierImage monty = DossierImage::Parse(dir.Read("dossiers/monty.dsr"));
        const std::string at = std::string(" at ") + currentScenarioName() + " (Scenario Play)";
        EXPECT_EQ(erwin.lines, (std::vector<std::string>{c.axisWord + at, "  Opponent: Monty", "  Ending Gix  Gix: 700",
                                                         "  Turn Count: 13", "----------------"}))
            << c.level;
        EXPECT_EQ(monty.lines, (std::vector<std::string>{c.alliedWord + at, "  Opponent: Erwin",
                                                         "  Ending Gix  Gix: 1234", "  Turn Count: 13",
                                                         "----------------"}))
            << c.level;
        releaseAssignedDossiers();
    }
    // One general alone has no opponent line.
    assignDossierToSlot(Load(generalImage("Solo", 0), "solo.dsr"));
    // With the other slot empty, the result takes four lines instead of five.
    recordResultInDossiers();
    EXPECT_EQ(DossierImage::Parse(dir.Read("solo.dsr")).lines.size(), 4u);
}

std::vector<int32_t> gWindowModes;
bool gWindowCancels = false;
// Belongs to the test until the scripted window assigns it; from then on the slot holds it.
DossierFile* gWindowAssigns = nullptr;

// Plays the assignment window: it notes the mode it was called with, assigns the prepared dossier
// if there is one, and returns true when the player cancels.
bool scriptedAssignmentWindow(int32_t mode)
{
    gWindowModes.push_back(mode);
    if (gWindowAssigns != nullptr)
        assignDossierToSlot(gWindowAssigns);
    // Cleared after the hand-over, so that the test's later delete cannot free a dossier that a
    // slot still holds.
    gWindowAssigns = nullptr;
    return gWindowCancels;
}

TEST_F(SlotTest, TheQuestionBeforeANewGame)
{
    dossierHooks.runAssignmentWindow = &scriptedAssignmentWindow;
    const struct {
        const char* what;
        bool eMail;
        // The answer 0 is no, 1 is yes and 2 is cancel; the window opens for 1 alone.
        int32_t answer;
        bool windowCancels;
        bool cancelled;
        // The window's calls in order: mode 0 for an ordinary game, mode 1 for an e-mail game, and
        // an empty list when it must not open.
        std::vector<int32_t> modes;
        bool kept;
    } cases[] = {
        {"no", false, 0, false, false, {}, false},
        {"cancel", false, 2, false, true, {}, false},
        {"yes, accepted", false, 1, false, false, {0}, true},
        {"yes, e-mail, accepted", true, 1, false, false, {1}, true},
        {"yes, window cancelled", false, 1, true, true, {0}, false},
    };
    for (const auto& c : cases) {
        AssignBoth();   // released by the question
        gWindowModes.clear();
        gWindowCancels = c.windowCancels;
        gWindowAssigns = Load(generalImage("Patton", 0), "patton.dsr");
        gDossierStartTime = 0;
        // Moves the clock on, so that a stamped start time differs from the 0 set above.
        PassMilliseconds(100);
        windows.texts.clear();
        windows.answers = {c.answer};
        // The result is true when the new game should not go ahead, whether the question or the
        // window was cancelled.
        EXPECT_EQ(askToAssignDossiers(c.eMail), c.cancelled) << c.what;
        EXPECT_EQ(windows.texts,
                  std::vector<std::string>{"General, would you like to assign a dossier to this game?"});
        EXPECT_EQ(gWindowModes, c.modes) << c.what;
        EXPECT_EQ(gAxisDossier, nullptr) << c.what;
        // In the last case the window assigns Patton and then reports a cancel, so the assignment
        // has to be undone.
        EXPECT_EQ(NameIn(gAlliedDossier), c.kept ? "Patton" : "(none)") << c.what;
        EXPECT_EQ(gDossierStartTime, c.kept ? GetMilliseconds() : 0u) << c.what;
        // Frees the prepared dossier in the cases where the window did not run; in the others the
        // pointer is already null and the delete does nothing.
        delete gWindowAssigns;
        gWindowAssigns = nullptr;
        releaseAssignedDossiers();
    }
}

// Unlike the question before a new game, this one leaves the assigned generals in place and
// returns nothing, so the window's cancel result has no effect.
TEST_F(SlotTest, TheQuestionForAnEMailGameKeepsItsDossiersAndCannotBeCancelled)
{
    dossierHooks.runAssignmentWindow = &scriptedAssignmentWindow;
    gWindowCancels = true;   // whatever the window says
    for (int32_t answer : {0, 1}) {
        AssignBoth();
        gWindowModes.clear();
        gDossierStartTime = 0;
        PassMilliseconds(100);
        windows.answers = {answer};
        askToAssignDossierForEmailGame();
        // Mode 2 tells the window that it was opened for this question and not for a new game.
        EXPECT_EQ(gWindowModes, answer == 1 ? std::vector<int32_t>{2} : std::vector<int32_t>{});
        EXPECT_EQ(NameIn(gAxisDossier), "Erwin");
        EXPECT_EQ(NameIn(gAlliedDossier), "Monty");
        // Answering yes stamps the start time even though the window reports a cancel; answering
        // no leaves it at 0.
        EXPECT_EQ(gDossierStartTime, answer == 1 ? GetMilliseconds() : 0u);
    }
    // The flag is a global and must not carry over into other tests that open the scripted window.
    gWindowCancels = false;
}

}   // namespace
