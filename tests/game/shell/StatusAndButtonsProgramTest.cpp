// What the status pane and the control bar show a player, through the whole program: the pane keeps the selected
// unit (or the weather) whatever the pointer rests on, a unit's new name shows at once, and no unit button is lit
// while nothing is selected, at the start of an e-mail game or of a game opened from a file.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/GameEnums.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/UnitTable.h"
#include "game/records/EMailGameFile.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindow.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/windows/ForcesReviewWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/UnitInfoWindow.h"
#include "game/windows/TextInputDialog.h"
#include "framework/ui/zEditPane.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"

namespace status_and_buttons {

constexpr char kRenamePrompt[] = "Set Selected Unit's Name:";
constexpr int32_t kUnitButtons[] = {kUndoButton,  kMountButton,  kEmbarkButton,       kDisbandButton,
                                    kEliteButton, kSupplyButton, kReplacementsButton, kNameButton};

// What the status pane drew last, one text a line.
std::string statusTexts()
{
    std::string all;
    if (gStatusPane == nullptr) return all;
    for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) all += std::string(t.text.GetText()) + "\n";
    return all;
}

bool statusDrew(const std::string& text)
{
    return statusTexts().find(text + "\n") != std::string::npos;
}

std::string unitName(const UnitRecord& unit)
{
    return std::string(unit.name, strnlen(unit.name, sizeof unit.name - 1));
}

// The unit buttons lit now, named.
std::string litUnitButtons()
{
    std::string lit;
    for (int32_t b : kUnitButtons)
        if (gMainWindow != nullptr && gMainWindow->ControlBar().IsButtonEnabled(b)) lit += std::string(kControlBarHelp[b]) + "; ";
    return lit;
}

class StatusAndButtons : public PlayFlowSteps {
protected:
    StatusAndButtons() : PlayFlowSteps(1939) {}
    explicit StatusAndButtons(const ProgramDriver::Options& options) : PlayFlowSteps(options) {}

    // A unit of the player's in full view, clicked; answers it (null when there is none).
    const UnitRecord* SelectAUnit()
    {
        for (int s : unitsOnMap(0)) {
            const UnitRecord* unit = unitRecordOf(uint16_t(s), 0);
            int x = 0, y = 0, sx = 0, sy = 0;
            if (!hexPoint(unit->x, unit->y, x, y) || x < 150 || x > 650 || y < 120 || y > 480) continue;
            if (!driver.ClientToScreen(kMainTitle, x, y, sx, sy)) continue;
            driver.Click(sx, sy);
            if (!driver.RunUntilIdle()) return nullptr;
            return battlefieldPane->GetSelectedUnit() == unit ? unit : nullptr;
        }
        return nullptr;
    }

    // A pane of the program clicked in its middle.
    void ClickPane(zPane* pane)
    {
        ASSERT_NE(pane, nullptr);
        const zRect frame = pane->GetFrame();
        const GdiPoint p =
            WsClientToScreen(pane->NativePeer()->Handle(), {int(frame.Width() / 2), int(frame.Height() / 2)});
        driver.Click(p.x, p.y);
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The screen point of a hex's centre, away from the map's edges; false when the hex is not so in view.
    bool HexOnScreen(uint16_t x, uint16_t y, int& screenX, int& screenY)
    {
        int px = 0, py = 0;
        if (!hexPoint(x, y, px, py)) return false;
        const zRect& frame = battlefieldPane->FrameRect();
        constexpr int kMargin = 25;
        if (px < frame.mLeft + kMargin || px >= frame.mRight - kMargin || py < frame.mTop + kMargin ||
            py >= frame.mBottom - kMargin)
            return false;
        return driver.ClientToScreen(kMainTitle, px, py, screenX, screenY);
    }

    // The hex under a point of the screen, (-1, -1) off the map.
    static zPoint HexUnder(int screenX, int screenY)
    {
        zPoint hex(-1, -1);
        const GdiPoint p = WsScreenToClient(battlefieldPane->NativePeer()->Handle(), {screenX, screenY});
        const zRect& frame = battlefieldPane->FrameRect();
        if (p.x < 0 || p.y < 0 || p.x >= int(frame.Width()) || p.y >= int(frame.Height()) ||
            !battlefieldPane->PixelToHex(hex, zPoint(p.x, p.y)))
            hex.Set(-1, -1);
        return hex;
    }
};

// The Gebirgsjager beside the Polish airfield of Deblin moves onto it and is let go there with the right button, the
// pointer resting on the hex: the airfield changes hands as the unit's orders end, and the status line says so at
// once ("Axis Hex", with the Axis transports of the airfield), not only once the pointer has left the hex.
TEST_F(StatusAndButtons, TheHexUnderThePointerShowsItsNewOwnerAsSoonAsItChangesHands)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-capture"));
    constexpr uint16_t kAirfieldX = 9, kAirfieldY = 10;
    ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, SUPPLY_LAYER), 1u) << "an airfield";
    ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 1u) << "held by the Allies";
    int fromX = 0, fromY = 0, toX = 0, toY = 0;
    ASSERT_TRUE(HexOnScreen(kAirfieldX - 1, kAirfieldY, fromX, fromY));
    ASSERT_TRUE(HexOnScreen(kAirfieldX, kAirfieldY, toX, toY));
    driver.Click(fromX, fromY);
    ASSERT_TRUE(driver.RunUntilIdle());
    const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
    ASSERT_NE(unit, nullptr);
    driver.Click(toX, toY);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(unit->x == kAirfieldX && unit->y == kAirfieldY) << "the unit did not reach the airfield";
    EXPECT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 1u) << "taken before the unit's orders ended";

    driver.RightClick(toX, toY);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
    ASSERT_EQ(getMapData(kAirfieldX, kAirfieldY, OWNER_LAYER), 0u) << "the airfield was not taken";
    EXPECT_FALSE(driver.Screenshot("status-capture-let-go").empty());
    EXPECT_EQ(HexUnder(toX, toY), zPoint(kAirfieldX, kAirfieldY));
    EXPECT_TRUE(statusDrew("Axis Hex")) << statusTexts();
    EXPECT_FALSE(statusDrew("Allied Hex")) << statusTexts();
    EXPECT_TRUE(statusDrew("Air Transports: " + std::to_string(airTransports[0]))) << statusTexts();
}

// A unit selected, then Info, Recon and Map clicked (the pointer resting on each button after its click), then the
// unit renamed: the pane shows the unit throughout, by its new name as soon as the name is given.
TEST_F(StatusAndButtons, TheStatusPaneKeepsTheSelectedUnit)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-unit"));
    const UnitRecord* unit = SelectAUnit();
    ASSERT_NE(unit, nullptr);
    const std::string name = unitName(*unit);
    EXPECT_TRUE(statusDrew(name)) << statusTexts();

    for (int32_t button : {kInfoButton, kReconButton, kStrategyMapButton}) {
        SCOPED_TRACE(kControlBarHelp[button]);
        ASSERT_NO_FATAL_FAILURE(ClickButton(button));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(battlefieldPane->GetSelectedUnit(), unit);
        EXPECT_TRUE(statusDrew(name)) << "the pane after the click:\n" << statusTexts();
    }
    EXPECT_FALSE(driver.Screenshot("status-unit-after-map-button").empty());

    // Name Unit: the new name on the pane at once, the pointer where the dialog left it.
    driver.Answer(kRenamePrompt, "Iron Fist");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kNameButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(unitName(*unit), "Iron Fist");
    EXPECT_TRUE(statusDrew("Iron Fist")) << statusTexts();
    EXPECT_FALSE(statusDrew(name)) << statusTexts();
    EXPECT_FALSE(driver.Screenshot("status-unit-renamed").empty());

}

// The keyboard as a desktop gives it: a key's character comes as text of its own after the key.
class StatusAndButtonsOnADesktop : public StatusAndButtons {
protected:
    StatusAndButtonsOnADesktop() : StatusAndButtons(DesktopKeyboard()) {}
    static ProgramDriver::Options DesktopKeyboard()
    {
        ProgramDriver::Options options = Seeded(1939);
        options.desktopKeyboard = true;
        return options;
    }
};

// Name Unit by its shortcut letter: the dialog opens with the unit's name in its field, the letter that opened it
// (its text arriving once the field has the keyboard) not typed after the name.
TEST_F(StatusAndButtonsOnADesktop, TheNameDialogOpenedByItsLetterTakesNotTheLetter)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-name-key"));
    const UnitRecord* unit = SelectAUnit();
    ASSERT_NE(unit, nullptr);
    const std::string name = unitName(*unit);

    driver.Answer(kRenamePrompt, "Iron Fist");
    driver.Key('J');
    // What the field holds while the dialog is up, until the scripted answer is typed over it.
    std::vector<std::string> fields;
    bool shotTaken = false;
    ASSERT_TRUE(driver.RunUntil([&] {
        auto* dialog = dynamic_cast<TextInputDialog*>(zWindow::ActiveWindow());
        if (dialog == nullptr || dialog->EditPane() == nullptr) return !fields.empty();
        const std::string field = dialog->EditPane()->Text().GetText();
        if (fields.empty() || fields.back() != field) fields.push_back(field);
        if (!shotTaken) shotTaken = !driver.Screenshot("status-name-by-key").empty();
        return false;
    }, 10000, "the unit's name dialog opened and answered"));
    ASSERT_FALSE(fields.empty());
    EXPECT_EQ(fields.front(), name);
    for (const std::string& field : fields)
        EXPECT_NE(field, name + "j") << "the letter that opened the name dialog was typed into its field";
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(unitName(*unit), "Iron Fist");
}

// Forces Review > Go To Unit: the window closes over the map, which scrolls to the unit; the pane shows the unit,
// and the hex it reports is the one under the pointer now, not the one the pointer crossed before the window.
TEST_F(StatusAndButtons, GoToUnitReportsTheUnitAndTheHexUnderThePointer)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-goto"));
    ForcesReviewWindow* review = OpenForcesReview();
    ASSERT_NE(review, nullptr);
    ReviewUnitButton* entry = review->Entry(7);
    ASSERT_NE(entry, nullptr);
    const UnitRecord* unit = entry->GetUnit();
    ASSERT_NE(unit, nullptr);
    ASSERT_NO_FATAL_FAILURE(ClickPane(entry));
    PushButton* go = review->GoToButton();
    const zRect frame = go->GetFrame();
    const GdiPoint at = WsClientToScreen(go->NativePeer()->Handle(), {int(frame.Width() / 2), int(frame.Height() / 2)});
    driver.Click(at.x, at.y);
    ASSERT_TRUE(driver.RunUntil([] { return dynamic_cast<ForcesReviewWindow*>(zWindow::ActiveWindow()) == nullptr; },
                                ProgramDriver::kDefaultLimitMs, "the forces review closed"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("status-goto-unit").empty());
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), unit);
    EXPECT_TRUE(statusDrew(unitName(*unit))) << statusTexts();
    const zPoint under = HexUnder(at.x, at.y);
    ASSERT_GE(under.mX, 0) << "the Go To Unit button lies over the map";
    // The pane follows the pointer once it has rested there a moment.
    EXPECT_TRUE(driver.RunUntil([&] { return gStatusPane->CursorInMap() && gStatusPane->CursorHex() == under; }, 2000,
                                "the status pane on the hex under the pointer"));
}

// An e-mail game's first turn starts with nothing selected and no unit button lit; selecting a unit lights its
// buttons by its own rules (nothing to undo before it moves).
TEST_F(StatusAndButtons, AnEMailGameStartsWithNoUnitButtonLit)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("buttons-email"));
    ASSERT_NO_FATAL_FAILURE(startEMailGameFromSelection(driver, driver.ProgramFolder() + "/Move1.EML", false));
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
    EXPECT_EQ(litUnitButtons(), "");
    EXPECT_FALSE(driver.Screenshot("buttons-email-start").empty());
    // The weather and the turn, although the pointer is not over the map.
    EXPECT_NE(statusTexts().find("Turn: 1 of"), std::string::npos) << statusTexts();

    ASSERT_NE(SelectAUnit(), nullptr);
    EXPECT_FALSE(gMainWindow->ControlBar().IsButtonEnabled(kUndoButton));
    EXPECT_TRUE(gMainWindow->ControlBar().IsButtonEnabled(kDisbandButton));

    // A comment written: the window lets the unit go, and the pane shows the weather and the turn again.
    driver.Answer("", "Mind the river.");
    ASSERT_NO_FATAL_FAILURE(ClickButton(kCommentButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
    EXPECT_NE(statusTexts().find("Turn: 1 of"), std::string::npos) << statusTexts();
    EXPECT_EQ(litUnitButtons(), "");
}

// A game saved in its first turn and opened in the next run: nothing selected, no unit button lit, the report on
// the pane.
TEST_F(StatusAndButtons, AGameOpenedFromItsFileStartsWithNoUnitButtonLit)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("buttons-open"));
    const std::string file = driver.ProgramFolder() + "/Turn1.sav";
    driver.Answer(kSaveTitle, file);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Close();   // just saved: no question
    ASSERT_TRUE(driver.RunUntilExit());

    ProgramDriver again(NextRun(driver, 1940));
    ASSERT_TRUE(PassTitleToGameSelection(again));
    again.Answer("", file);
    const zRect& open = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kOpenButton];
    again.ClickIn(kSelectionTitle, (open.mLeft + open.mRight) / 2, (open.mTop + open.mBottom) / 2);
    ASSERT_TRUE(again.RunUntil([] { return playersTurn(0, 1); }, ProgramDriver::kDefaultLimitMs * 5,
                               "the opened game's turn"));
    ASSERT_TRUE(again.RunUntilIdle());
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
    EXPECT_EQ(litUnitButtons(), "");
    EXPECT_NE(statusTexts().find("Turn: 1 of"), std::string::npos) << statusTexts();
    EXPECT_FALSE(again.Screenshot("buttons-open-resumed").empty());
    again.Close();   // just opened: no question
    ASSERT_TRUE(again.RunUntilExit());
}

}  // namespace status_and_buttons

namespace status_and_buttons {

// A game saved, a unit chosen, then File > Open Game of the saved game: the game read has nothing selected, so the
// pane shows no unit (neither the unit of the game left nor its moves left), but the weather and the turn.
TEST_F(StatusAndButtons, OpenGameDropsTheUnitOfTheGameLeftFromThePane)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-open"));
    const std::string file = driver.ProgramFolder() + "/Turn1.sav";
    driver.Answer(kSaveTitle, file);
    ASSERT_NO_FATAL_FAILURE(ClickButton(kSaveButton));
    ASSERT_TRUE(driver.RunUntilIdle());
    const UnitRecord* unit = SelectAUnit();
    ASSERT_NE(unit, nullptr);
    const std::string name = unitName(*unit);
    ASSERT_TRUE(statusDrew(name)) << statusTexts();

    driver.Answer(kCloseQuestion, "No");
    driver.Answer("", file);
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('O');
    ASSERT_TRUE(driver.RunUntil([] { return gSavedGame != nullptr && gSavedGame->IsLoaded() && playersTurn(0, 1); },
                                ProgramDriver::kDefaultLimitMs * 5, "the game opened"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("status-open-game-read").empty());
    ASSERT_EQ(battlefieldPane->GetSelectedUnit(), nullptr);
    EXPECT_EQ(gStatusPane->ShownUnit(), nullptr);
    EXPECT_FALSE(statusDrew(name)) << statusTexts();
    EXPECT_EQ(statusTexts().find("Moves Left"), std::string::npos) << statusTexts();
    EXPECT_NE(statusTexts().find("Turn: 1 of"), std::string::npos) << statusTexts();

    // The pointer, left where the file was chosen, goes on from the map to the control bar: no hex stays.
    const zRect& bar = gMainWindow->ControlBar().Button(kSaveButton)->FrameRect();
    int sx = 0, sy = 0;
    ASSERT_TRUE(driver.ClientToScreen(kMainTitle, (bar.mLeft + bar.mRight) / 2, (bar.mTop + bar.mBottom) / 2, sx, sy));
    driver.MovePointer(sx, sy);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(gStatusPane->CursorInMap());
    EXPECT_EQ(statusTexts().find("Hex\n"), std::string::npos) << statusTexts();
    driver.Close();   // just opened: no question
    ASSERT_TRUE(driver.RunUntilExit());
}

}  // namespace status_and_buttons

namespace status_and_buttons {

// The command panels hidden, the pointer rested on the map where the unit information window stood; then the panels
// shown again and tiled, the window coming back under the pointer: the pointer is off the map, on that window, and
// the pane keeps no hex; with the panels hidden again the map is under the pointer and its hex is reported.
TEST_F(StatusAndButtons, PanelsComingUnderThePointerTakeTheHexFromThePane)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-tile"));
    for (int32_t button : {kInfoButton, kReconButton}) {
        ASSERT_NO_FATAL_FAILURE(ClickButton(button));
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    ProgramDriver::WindowInfo info;
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (gUnitInfoWindow != nullptr && w.handle == gUnitInfoWindow->NativePeer()->Handle()) info = w;
    ASSERT_TRUE(info.visible) << driver.WindowList();
    const int x = (info.left + info.right) / 2, y = (info.top + info.bottom) / 2;
    ASSERT_GE(HexUnder(x, y).mX, 0) << "the information window stands over the map";

    const auto panels = [&](char letter) {
        driver.Key('W', ProgramDriver::kAlt);
        driver.Key(uint8_t(letter));
    };
    panels('O');   // Hide Command Panels
    driver.MovePointer(x, y);
    ASSERT_TRUE(driver.RunUntil([] { return gStatusPane->CursorInMap(); }, 3000, "the pointer on the map"));
    const zPoint hex = HexUnder(x, y);
    ASSERT_TRUE(driver.RunUntil([&] { return gStatusPane->CursorHex() == hex; }, 3000, "the hex under the pointer"));
    const std::string where = "(" + std::to_string(hex.mX) + "," + std::to_string(hex.mY) + ")";
    ASSERT_NE(statusTexts().find(where), std::string::npos) << statusTexts();

    for (char letter : {'P', 'L'}) {   // Show, then Tile Command Panels
        SCOPED_TRACE(letter);
        panels(letter);
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_TRUE(gUnitInfoWindow->IsVisible());
        EXPECT_TRUE(driver.RunUntil([] { return !gStatusPane->CursorInMap(); }, 2000, "the pointer off the map"));
        EXPECT_EQ(statusTexts().find(where), std::string::npos) << where << " in:\n" << statusTexts();
    }
    EXPECT_FALSE(driver.Screenshot("status-tile-pointer-on-a-panel").empty());
    panels('O');
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(driver.RunUntil([] { return gStatusPane->CursorInMap(); }, 2000, "the pointer on the map again"));
    EXPECT_NE(statusTexts().find(where), std::string::npos) << where << " in:\n" << statusTexts();
}

// A unit that has fought still chosen, the turn ended while the computer's moves are watched: from then until the
// player's next turn, while the side to move is the computer's, neither Terrain nor Next Unit is lit (letting go of
// the chosen unit as the computer's turn begins lit them, and the end of the computer's turn gave them back lit),
// and Next Unit's key then chooses none of the computer's units; in the player's next turn both light again.
TEST_F(StatusAndButtons, TerrainAndNextUnitStayDarkThroughTheComputersTurn)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-computer-turn"));
    ASSERT_TRUE(driver.RunUntil([] {
        showMovesOption = 1;   // watch the computer
        return true;
    }, 1000, "the computer watched"));
    ASSERT_NE(SelectAUnit(), nullptr);
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    std::vector<std::string> lit;
    bool pressed = false;
    const UnitRecord* chosenByKey = nullptr;
    for (int step = 0; step < 8 && !playersTurn(0, 2); ++step) {
        ASSERT_TRUE(driver.RunUntil([&] {
            if ((currentSide & 1) == 1) {
                const MainControlBar& bar = gMainWindow->ControlBar();
                for (int32_t button : {kTerrainButton, kNextUnitButton})
                    if (bar.IsButtonEnabled(button)) {
                        const std::string seen = std::string(kControlBarHelp[button]) + " lit: " + turnText();
                        if (lit.empty() || lit.back() != seen) lit.push_back(seen);
                    }
                if (pressed && battlefieldPane->GetSelectedUnit() != nullptr)
                    chosenByKey = battlefieldPane->GetSelectedUnit();
            }
            // Next Unit's key while the computer moves, once.
            return playersTurn(0, 2) || screenShown() != 0 || (!pressed && computerMoving != 0 && mainWindowShown());
        }, ProgramDriver::kDefaultLimitMs * 5, "the player's next turn"));
        if (!pressed && computerMoving != 0 && screenShown() == 0) {
            pressed = true;
            driver.Key('n');
            continue;
        }
        if (screenShown() != 0) {
            driver.Key(WsKey::Return);
            ASSERT_TRUE(driver.RunUntil([] { return screenShown() == 0; }, 20000, "the screen passed"));
        }
    }
    ASSERT_TRUE(playersTurn(0, 2)) << turnText();
    EXPECT_TRUE(pressed);
    EXPECT_EQ(lit, std::vector<std::string>{});
    EXPECT_EQ(chosenByKey, nullptr) << "Next Unit's key chose one of the computer's units";
    // The player's own turn: both light again, nothing being chosen.
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_TRUE(gMainWindow->ControlBar().IsButtonEnabled(kTerrainButton));
    EXPECT_TRUE(gMainWindow->ControlBar().IsButtonEnabled(kNextUnitButton));
}

// The weather turned off in play (Game > Preferences, Weather unticked, OK) under a cloudy sky: at once the sky and the
// ground in force are clear and dry for the rules, and the status line, the pointer still, says so ("Today: Clear
// (Dry)"), not the overcast of before; ticked again, the sky the turns rolled comes back.
TEST_F(StatusAndButtons, WeatherTurnedOffInPlayClearsTheSkyAtOnce)
{
    ASSERT_NO_FATAL_FAILURE(StartPolandToTheFirstTurn("status-weather"));
    ASSERT_TRUE(driver.RunUntil([] {
        // A cloudy day whatever the first roll gave.
        rolledSky = currentSky = SKY_OVERCAST;
        gStatusPane->NewTurn();
        return true;
    }, 1000, "a cloudy sky"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(statusTexts().find("Current: Overcast") != std::string::npos) << statusTexts();

    for (const bool weather : {false, true}) {
        SCOPED_TRACE(weather ? "weather ticked again" : "weather unticked");
        ASSERT_NO_FATAL_FAILURE(ToggleWeatherInPreferences(driver));
        ASSERT_TRUE(driver.RunUntilIdle());
        EXPECT_EQ(weatherOption, weather ? 1 : 0);
        EXPECT_EQ(currentSky, uint32_t(weather ? SKY_OVERCAST : SKY_CLEAR));
        if (!weather) {
            EXPECT_EQ(currentGround, GROUND_DRY);
            EXPECT_TRUE(statusDrew("Today: Clear (Dry)")) << statusTexts();
            EXPECT_EQ(statusTexts().find("Overcast"), std::string::npos) << statusTexts();
        } else {
            EXPECT_NE(statusTexts().find("Current: Overcast"), std::string::npos) << statusTexts();
        }
    }
    EXPECT_FALSE(driver.Screenshot("status-weather-ticked-again").empty());
}

}  // namespace status_and_buttons

