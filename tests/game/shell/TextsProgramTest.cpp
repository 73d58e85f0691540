// The texts a player reads while playing, through the whole program: the status pane's report as turns begin,
// units are moved and the next unit is called up, its help texts once a window closes, the game selection's help
// texts and the well its description stands in, the about box's version, the unit information window's movement
// line and the purchase window's slot names and data sheet, and the letters below the line in the small texts of
// the shop and the forces review; the one name the program gives itself in its titles, menus and records.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zList.h"
#include "framework/graphics/zText.h"
#include "framework/ui/zWindow.h"
#include "framework/ui/PushButton.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/HexGrid.h"
#include "game/model/MoveRange.h"
#include "game/model/UnitTable.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/ConfigurationWindow.h"
#include "game/shell/GameSelectionTexts.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/MainWindow.h"
#include "game/windows/EquipmentSlotButton.h"
#include "game/windows/ForcesReviewWindow.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/SlotList.h"
#include "game/windows/StatusPane.h"
#include "game/windows/UnitInfoWindow.h"
#include "platform/gdi/GdiFont.h"
#include "platform/ws/WsApi.h"
#include "platform/ws/WsHeadless.h"
#include "platform/ws/WsMenu.h"
#include "platform/ws/WsTypes.h"
#include "tests/game/shell/PlayFlowSteps.h"
#include "tests/support/ProgramDriver.h"
#include "tests/support/WholeLetters.h"
#include "tools/demo/ArtCanvas.h"

namespace {

// Control-bar buttons: Info Window and Purchase Units.
constexpr int32_t kInfoButtonIndex = 14;
constexpr int32_t kPurchaseButtonIndex = 19;

// What the status pane drew last, one text a line.
std::string statusTexts()
{
    std::string all;
    if (gStatusPane == nullptr) return all;
    for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts()) all += std::string(t.text.GetText()) + "\n";
    return all;
}

// The purchase window while it is the active window, else null.
PurchaseWindow* shownPurchaseWindow()
{
    auto* shop = dynamic_cast<PurchaseWindow*>(zWindow::ActiveWindow());
    return shop != nullptr && shop->IsShown() ? shop : nullptr;
}

// The screen point of a point of a window's client area.
void windowToScreen(const zWindow& window, int x, int y, int& screenX, int& screenY)
{
    const GdiPoint p = WsClientToScreen(window.Handle(), GdiPoint{x, y});
    screenX = p.x;
    screenY = p.y;
}

bool statusDrew(const std::string& text)
{
    return statusTexts().find(text + "\n") != std::string::npos;
}

class Texts : public PlayFlowSteps {
protected:
    static constexpr uint32_t kSeed = 1939;
    Texts() : PlayFlowSteps(kSeed) {}

    // Poland, against the computer, up to the player's first turn.
    void StartPoland(const std::string& prefix)
    {
        ASSERT_NO_FATAL_FAILURE(StartToGameSelection(prefix));
        ASSERT_NO_FATAL_FAILURE(ChooseScenarioOne(prefix));
        ASSERT_NO_FATAL_FAILURE(ConfirmPreferences(prefix, nullptr));
        ASSERT_NO_FATAL_FAILURE(PassStartScreens(prefix));
        ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
        ASSERT_TRUE(driver.RunUntilIdle());
    }

    // The screen point of a main-window point.
    void ScreenPoint(int x, int y, int& screenX, int& screenY)
    {
        ASSERT_TRUE(driver.ClientToScreen(kMainTitle, x, y, screenX, screenY)) << driver.WindowList();
    }

    // The hex under a main-window point.
    static zPoint HexAt(int x, int y)
    {
        zPoint hex(-1, -1);
        if (battlefieldPane == nullptr) return hex;
        const zRect& frame = battlefieldPane->FrameRect();
        if (!battlefieldPane->PixelToHex(hex, zPoint(x - frame.mLeft, y - frame.mTop))) hex.Set(-1, -1);
        return hex;
    }

    // A unit of the player's in full view, and its main-window point; false when there is none.
    static bool UnitInView(uint16_t& slot, int& x, int& y)
    {
        for (int s : unitsOnMap(0)) {
            const UnitRecord* unit = unitRecordOf(uint16_t(s), 0);
            if (hexPoint(unit->x, unit->y, x, y) && x > 120 && x < 680 && y > 100 && y < 500) {
                slot = uint16_t(s);
                return true;
            }
        }
        return false;
    }

    // A point of the map in the middle of the battlefield, off every unit.
    static void FreeMapPoint(int& x, int& y)
    {
        const zRect& frame = battlefieldPane->FrameRect();
        for (y = frame.mTop + 60; y < frame.mBottom - 60; y += 20)
            for (x = frame.mLeft + 60; x < frame.mRight - 60; x += 20) {
                const zPoint hex = HexAt(x, y);
                if (hex.mX >= 0 && !hexOccupied(uint16_t(hex.mX), uint16_t(hex.mY))) return;
            }
        ADD_FAILURE() << "no free hex in view";
    }
};

// A unit that has moved, with the pointer resting on its new hex: the fuel cost shown is a real one, never a
// 16-bit wrap below zero.
TEST_F(Texts, FuelCostAfterAMoveIsNeverWrapped)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-fuel"));
    // The tank at the front moves two hexes on; the pointer stays on its new hex and moves a little there.
    driver.Click(362, 272);
    ASSERT_TRUE(driver.RunUntilIdle());
    const UnitRecord* unit = unitRecordOf(selectedUnitSlot, 0);
    ASSERT_NE(unit, nullptr) << "no unit selected";
    const uint16_t fromX = unit->x, fromY = unit->y;
    driver.Click(410, 252);
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_TRUE(unit->x != fromX || unit->y != fromY) << "the unit did not move";
    driver.MovePointer(412, 253);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-fuel-after-move").empty());
    const std::string texts = statusTexts();
    const size_t at = texts.find("Fuel Cost: ");
    ASSERT_NE(at, std::string::npos) << texts;
    const int cost = std::atoi(texts.c_str() + at + 11);
    EXPECT_GE(cost, 0) << texts;
    EXPECT_LE(cost, 255) << "a wrapped value:\n" << texts;
}

// The names the small texts used to cut fit their fields: the status pane writes the whole equipment name of the
// unit under the pointer, and the medals beside it move along behind a long one.
TEST_F(Texts, EquipmentNamesFitTheStatusPane)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-names"));
    // The armoured car across the border.
    driver.MovePointer(410, 203);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-names-armoured-car").empty());
    const std::string name = "wz.34 Arm Car";
    const StatusPane::DrawnText* drawn = nullptr;
    for (const StatusPane::DrawnText& t : gStatusPane->DrawnTexts())
        if (name == t.text.GetText()) drawn = &t;
    ASSERT_NE(drawn, nullptr) << statusTexts();
    GdiFontRequest request;
    request.height = -10;
    request.weight = 500;
    const std::unique_ptr<GdiFont> font = GdiFont::Create(request);
    ASSERT_TRUE(font);
    EXPECT_GE(drawn->frame.mRight - drawn->frame.mLeft, font->TextWidth(name.data(), name.size()))
        << "the name is cut";
}

// The status texts follow what the player does: a control-bar help text goes once the window its button opened
// closes, a new turn reports the hex under a pointer that has not moved, and after "next unit" scrolled the map
// the hex shown is the one now under the pointer.
TEST_F(Texts, StatusTextsDoNotGoStale)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-status"));

    // Purchase Units: the help text shows while the pointer rests on the button, and is gone once the purchase
    // window closed and the pointer went on to the map.
    ASSERT_NE(gMainWindow, nullptr);
    const zRect& buy = gMainWindow->ControlBar().Button(kPurchaseButtonIndex)->FrameRect();
    int buyX = 0, buyY = 0;
    ASSERT_NO_FATAL_FAILURE(ScreenPoint((buy.mLeft + buy.mRight) / 2, (buy.mTop + buy.mBottom) / 2, buyX, buyY));
    driver.MovePointer(buyX, buyY);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(std::string(gStatusMessage.GetText()), "Purchase Units");
    driver.Click(buyX, buyY);
    ASSERT_TRUE(driver.RunUntil([] { return shownPurchaseWindow() != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the purchase window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    const zRect cancel(495, 408, 586, 431);
    int cancelX = 0, cancelY = 0;
    windowToScreen(*shownPurchaseWindow(), (cancel.mLeft + cancel.mRight) / 2, (cancel.mTop + cancel.mBottom) / 2,
                   cancelX, cancelY);
    EXPECT_EQ(std::string(gStatusMessage.GetText()), "") << "the help text stays over the purchase window";
    driver.Click(cancelX, cancelY);
    ASSERT_TRUE(driver.RunUntil([] { return shownPurchaseWindow() == nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the purchase window to close"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(std::string(gStatusMessage.GetText()), "") << "the help text stays after the purchase window closed";
    EXPECT_FALSE(driver.Screenshot("texts-status-after-purchase").empty());
    int mapX = 0, mapY = 0;
    FreeMapPoint(mapX, mapY);
    int screenX = 0, screenY = 0;
    ASSERT_NO_FATAL_FAILURE(ScreenPoint(mapX, mapY, screenX, screenY));
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntilIdle());

    // Next unit: the map scrolls to it; the pointer stays where it was, so the hex reported is the one now under it.
    ASSERT_NO_FATAL_FAILURE(ScreenPoint(mapX, mapY, screenX, screenY));
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntilIdle());
    for (int i = 0; i < 4; ++i) {
        driver.Type("n");
        ASSERT_TRUE(driver.RunUntilIdle());
        ASSERT_NE(gStatusPane, nullptr);
        const zPoint under = HexAt(mapX, mapY);
        EXPECT_EQ(gStatusPane->CursorHex().mX, under.mX) << "after next unit " << i + 1;
        EXPECT_EQ(gStatusPane->CursorHex().mY, under.mY) << "after next unit " << i + 1;
    }
    EXPECT_FALSE(driver.Screenshot("texts-status-next-unit").empty());

    // The turn ends; while the computer plays and its turn screen shows, the player puts the pointer on the map
    // and leaves it there. The new turn reports that hex, not "Inaccessible Hex".
    ASSERT_NO_FATAL_FAILURE(EndTurn());
    ASSERT_TRUE(driver.RunUntil([] { return screenShown() == kScreenTurn && currentSide == 0; },
                                ProgramDriver::kDefaultLimitMs * 5, "the turn screen after the computer's turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntilIdle());
    driver.Key(WsKey::Return);
    ASSERT_TRUE(RunUntilPlayersTurn(0, 2, "the player's second turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-status-new-turn").empty());
    const zPoint under = HexAt(mapX, mapY);
    ASSERT_GE(under.mX, 0);
    EXPECT_EQ(gStatusPane->CursorHex().mX, under.mX);
    EXPECT_EQ(gStatusPane->CursorHex().mY, under.mY);
    EXPECT_FALSE(statusDrew("Inaccessible Hex")) << statusTexts();
    const std::string place = std::string(",") + std::to_string(under.mY) + ")";
    EXPECT_NE(statusTexts().find(place), std::string::npos) << "the hex's line:\n" << statusTexts();
}

// The game selection's help text goes when the pointer leaves its button straight out of the window.
TEST_F(Texts, GameSelectionHelpGoesWhenThePointerLeavesTheWindow)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-selection"));
    ASSERT_NE(gGameSelectionWindow, nullptr);
    const std::string description = gGameSelectionWindow->DescriptionText()->GetText();
    const zRect& start = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kStartButton];
    int x = 0, y = 0;
    ASSERT_TRUE(driver.ClientToScreen(kSelectionTitle, (start.mLeft + start.mRight) / 2, start.mBottom - 3, x, y));
    driver.MovePointer(x, y);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_EQ(std::string(gGameSelectionWindow->DescriptionText()->GetText()),
              "Start play using this campaign.");
    // Straight down, out of the window.
    int belowX = 0, belowY = 0;
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (w.title == kSelectionTitle) belowY = w.bottom + 5;
    belowX = x;
    ASSERT_GT(belowY, y);
    driver.MovePointer(belowX, belowY);
    // The window looks at the pointer at its next tick.
    EXPECT_TRUE(driver.RunUntil([&] { return std::string(gGameSelectionWindow->DescriptionText()->GetText()) == description; },
                                1000, "the selected entry's texts back"))
        << gGameSelectionWindow->DescriptionText()->GetText();
    EXPECT_FALSE(driver.Screenshot("texts-selection-help-gone").empty());
}

// The unit information window's movement line is the mode's name alone, right-justified without a blank.
TEST_F(Texts, UnitInformationMovementLineHasNoTrailingBlank)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-info"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kInfoButtonIndex));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NE(gUnitInfoWindow, nullptr);
    ASSERT_TRUE(gUnitInfoWindow->IsShown());
    uint16_t slot = 0;
    int x = 0, y = 0;
    ASSERT_TRUE(UnitInView(slot, x, y));
    int screenX = 0, screenY = 0;
    ASSERT_NO_FATAL_FAILURE(ScreenPoint(x, y, screenX, screenY));
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntil([] { return std::string(gUnitInfoWindow->Label(6)->GetText()) != " " &&
                                            std::string(gUnitInfoWindow->Label(6)->GetText()) != ""; },
                                ProgramDriver::kDefaultLimitMs, "the unit information window to show the unit"));
    const std::string mode = gUnitInfoWindow->Label(6)->GetText();
    const EquipmentRecord& e = equipmentRow(unitRecordOf(slot, 0)->equipment);
    const char* const names[] = {"Tracked", "Half Tracked", "Wheeled", "Leg", "Towed", "Air", "Naval", "All Terrain"};
    ASSERT_LT(e.moveMode, std::size(names));
    EXPECT_EQ(mode, names[e.moveMode]);
    EXPECT_FALSE(driver.Screenshot("texts-info-movement").empty());
}

// The unit information window with the pointer gone from every unit: the values and the labels that name the unit
// go, and the window keeps every line's own label, "Close Def:" as before a unit was shown.
TEST_F(Texts, UnitInformationWithoutAUnitKeepsItsLabels)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-info-none"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kInfoButtonIndex));
    ASSERT_TRUE(driver.RunUntilIdle());
    ASSERT_NE(gUnitInfoWindow, nullptr);
    std::vector<std::string> before;
    for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line)
        before.emplace_back(gUnitInfoWindow->Label(line)->GetText());
    EXPECT_EQ(before[17], "Close Def:");

    uint16_t slot = 0;
    int x = 0, y = 0, screenX = 0, screenY = 0;
    ASSERT_TRUE(UnitInView(slot, x, y));
    ASSERT_NO_FATAL_FAILURE(ScreenPoint(x, y, screenX, screenY));
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntil([] { return gUnitInfoWindow->ShownUnit() != nullptr &&
                                            !gUnitInfoWindow->NeedsRefresh(); },
                                ProgramDriver::kDefaultLimitMs, "the unit shown"));

    ASSERT_NO_FATAL_FAILURE(FreeMapPoint(x, y));
    ASSERT_NO_FATAL_FAILURE(ScreenPoint(x, y, screenX, screenY));
    driver.MovePointer(screenX, screenY);
    ASSERT_TRUE(driver.RunUntil([] { return gUnitInfoWindow->ShownUnit() == nullptr &&
                                            !gUnitInfoWindow->NeedsRefresh(); },
                                ProgramDriver::kDefaultLimitMs, "the window emptied"));
    for (int32_t line = 0; line < UnitInfoWindow::kLineCount; ++line) {
        EXPECT_EQ(std::string(gUnitInfoWindow->Value(line)->GetText()), "") << "value of line " << line;
        const std::string label = gUnitInfoWindow->Label(line)->GetText();
        if (line == 0 || line == 1 || line == 6)
            EXPECT_EQ(label, "") << "label of line " << line;
        else
            EXPECT_EQ(label, before[size_t(line)]) << "label of line " << line;
    }
    // A full paint (the window uncovered) draws the same lines.
    ASSERT_TRUE(driver.RunUntil([] {
        gUnitInfoWindow->InvalidateRect(kEmptyRect);
        return true;
    }, 1000, "the window repainted"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-info-none").empty());
}

// The purchase window writes each slot's name wholly inside the strip under the slot: no row of it is hidden under
// the button above or drawn on the frame between them.
TEST_F(Texts, PurchaseSlotNamesFitTheirStrips)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-purchase"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kPurchaseButtonIndex));
    ASSERT_TRUE(driver.RunUntil([] { return shownPurchaseWindow() != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the purchase window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-purchase-window").empty());

    // The strips under the four rows of equipment slots.
    const zRect strips[] = {zRect(144, 71, 340, 81), zRect(144, 127, 340, 137), zRect(144, 183, 340, 193),
                            zRect(144, 239, 340, 249)};
    GdiFontRequest request;
    request.height = -9;
    request.weight = 700;
    const std::unique_ptr<GdiFont> font = GdiFont::Create(request);
    ASSERT_TRUE(font);
    const zColor ink = purchaseWindowArt.Color();
    const PurchaseWindow* shop = shownPurchaseWindow();
    ASSERT_NE(shop, nullptr);
    int names = 0;
    for (int16_t i = 0; i < SlotList::kMaxButtons; ++i) {
        const EquipmentSlotButton* button = shop->EquipmentList().Button(i);
        if (button == nullptr || !button->HasItem()) continue;
        const zRect& frame = button->FrameRect();
        const zRect* strip = nullptr;
        for (const zRect& s : strips)
            if (std::abs(s.mTop - frame.mBottom) <= 2) strip = &s;
        ASSERT_NE(strip, nullptr) << "button " << i;
        const std::string name = equipmentRow(button->GetItem()).name;
        // The height the name's ink takes: from the highest glyph top to the lowest glyph bottom.
        int top = -1000, bottom = 1000;
        for (unsigned char c : name) {
            const GdiGlyph& g = font->Glyph(c);
            if (g.height == 0) continue;
            top = std::max(top, g.top);
            bottom = std::min(bottom, g.top - g.height);
        }
        // Rows of the name's columns, from three above the strip to its bottom, that hold its colour (as near as the
        // screen's palette comes to it).
        int firstRow = -1, lastRow = -1;
        for (int y = strip->mTop - 3; y < strip->mBottom; ++y)
            for (int x = frame.mLeft; x < frame.mRight; ++x) {
                int sx = 0, sy = 0;
                windowToScreen(*shop, x, y, sx, sy);
                const GdiRgb c = driver.Display().ScreenColor(sx, sy);
                const int off = std::max({std::abs(c.r - ink.GetRed()), std::abs(c.g - ink.GetGreen()),
                                          std::abs(c.b - ink.GetBlue())});
                if (off > 40) continue;
                if (firstRow < 0) firstRow = y;
                lastRow = y;
            }
        SCOPED_TRACE(name);
        ASSERT_GE(firstRow, 0) << "no name drawn";
        EXPECT_GE(firstRow, strip->mTop) << "drawn above its strip";
        EXPECT_EQ(lastRow - firstRow + 1, top - bottom) << "rows of the name are hidden";
        ++names;
    }
    EXPECT_GT(names, 0);
}

// A word in a window's area (window coordinates) shows whole (tests/support/WholeLetters.h).
void expectWholeWordIn(const zWindow& window, const zRect& area, const std::string& word, int weight,
                       const zColor& colour)
{
    int left = 0, top = 0, right = 0, bottom = 0;
    windowToScreen(window, area.mLeft, area.mTop, left, top);
    windowToScreen(window, area.mRight, area.mBottom, right, bottom);
    expectWholeWord(GdiRect(left, top, right, bottom), word, weight,
                    GdiRgb(uint8_t(colour.GetRed()), uint8_t(colour.GetGreen()), uint8_t(colour.GetBlue())));
}

// The purchase window's data sheet: the movement mode of the foot soldiers it opens on reads "Leg", not "Leq".
TEST_F(Texts, PurchaseSheetShowsTheDescenders)
{
    ASSERT_NO_FATAL_FAILURE(StartPoland("texts-descenders"));
    ASSERT_NO_FATAL_FAILURE(ClickButton(kPurchaseButtonIndex));
    ASSERT_TRUE(driver.RunUntil([] { return shownPurchaseWindow() != nullptr; }, ProgramDriver::kDefaultLimitMs,
                                "the purchase window"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-descenders-purchase").empty());
    const PurchaseWindow* shop = shownPurchaseWindow();
    ASSERT_NE(shop, nullptr);
    const PurchaseEntry* chosen = shop->EquipmentList().ChosenEntry();
    ASSERT_NE(chosen, nullptr);
    const std::string mode = moveModeNames[equipmentRow(chosen->row).moveMode];
    ASSERT_EQ(mode.compare(0, 3, "Leg"), 0) << "the shop opens on foot soldiers";
    // The labels (bold) in the sheet's panel.
    expectWholeWordIn(*shop, zRect(343, 25, 461, 440), "Leg", 700, purchaseWindowArt.Color());
}

// The forces review's history of a core unit in a campaign: "Battle History:" (bold) and the month of its
// commission (plain), in black.
TEST_F(Texts, ForcesReviewHistoryShowsTheDescenders)
{
    // The 1939 campaign (a history is kept in campaigns only), to Poland's first turn.
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-history"));
    driver.Key(WsKey::Return);
    ASSERT_NO_FATAL_FAILURE(ConfirmPreferences("texts-history", nullptr));
    ASSERT_NO_FATAL_FAILURE(PassScreen(kScreenBriefing, "the briefing", "texts-history-05-briefing"));
    ASSERT_NO_FATAL_FAILURE(PassStartScreens("texts-history"));
    ASSERT_TRUE(RunUntilPlayersTurn(0, 1, "the player's first turn"));
    ASSERT_TRUE(driver.RunUntilIdle());
    ForcesReviewWindow* review = OpenForcesReview();
    ASSERT_NE(review, nullptr);
    // The window opens on the first unit; its history shows once it is chosen (another unit first).
    for (int32_t i : {1, 0}) {
        ReviewUnitButton* entry = review->Entry(i);
        ASSERT_NE(entry, nullptr);
        const zRect frame = entry->GetFrame();
        const GdiPoint at =
            WsClientToScreen(entry->NativePeer()->Handle(), {int(frame.Width() / 2), int(frame.Height() / 2)});
        driver.Click(at.x, at.y);
        ASSERT_TRUE(driver.RunUntilIdle());
    }
    EXPECT_FALSE(driver.Screenshot("texts-history-review").empty());
    const zRect window(0, 0, review->FrameRect().Width(), review->FrameRect().Height());
    expectWholeWordIn(*review, window, "History:", 700, zColor(0, 0, 0));
    expectWholeWordIn(*review, window, "September", 400, zColor(0, 0, 0));
}

// The scenario's description in the game selection ("1 September 1939. ... drive for the Vistula ...") shows every
// word space: on each line of it as drawn, the runs of at least three blank columns between ink are exactly the
// spaces between its words (before, the space after an "r" closed up to two columns, as narrow as the gap between
// two letters).
TEST_F(Texts, EveryWordSpaceOfTheScenarioDescriptionShows)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-spaces"));
    const zRect& toggle = GameSelectionWindow::kCommandFrames[GameSelectionWindow::kToggleButton];
    driver.ClickIn(kSelectionTitle, (toggle.mLeft + toggle.mRight) / 2, (toggle.mTop + toggle.mBottom) / 2);
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-spaces-poland").empty());

    const zRect& frame = GameSelectionWindow::kDescriptionFrame;
    int left = 0, top = 0, right = 0, bottom = 0;
    ASSERT_TRUE(driver.ClientToScreen(kSelectionTitle, frame.mLeft, frame.mTop, left, top));
    ASSERT_TRUE(driver.ClientToScreen(kSelectionTitle, frame.mRight, frame.mBottom, right, bottom));
    const GdiRgb ground = WsScreenPixelColor(right - 2, bottom - 2);
    GdiFontRequest request;
    request.height = -10;
    request.weight = 500;
    const std::unique_ptr<GdiFont> font = GdiFont::Create(request);
    ASSERT_TRUE(font);
    const int lineHeight = font->Metrics().height;

    int wideGaps = 0, lines = 0;
    for (int lineTop = top; lineTop + lineHeight <= bottom; lineTop += lineHeight) {
        std::vector<bool> ink(size_t(right - left), false);
        bool any = false;
        for (int y = lineTop; y < lineTop + lineHeight; ++y)
            for (int x = left; x < right; ++x)
                if (WsScreenPixelColor(x, y) != ground) ink[size_t(x - left)] = any = true;
        if (!any) continue;
        ++lines;
        int blank = -1;   // blank columns since the last ink (-1 before the first)
        for (bool column : ink) {
            if (column) {
                if (blank >= 3) ++wideGaps;
                blank = 0;
            } else if (blank >= 0) {
                ++blank;
            }
        }
    }
    const std::string text = gGameSelectionWindow->DescriptionText()->GetText();
    ASSERT_EQ(text.compare(0, 17, "1 September 1939."), 0) << text;
    const int spaces = int(std::count(text.begin(), text.end(), ' '));
    ASSERT_GT(lines, 1);
    // Each line break takes the place of one space.
    EXPECT_EQ(wideGaps, spaces - (lines - 1)) << lines << " lines of " << text;
}

// The game selection's description stands off the edges of the well it is written in: its first letter is a few
// pixels right of the well's left edge and below its top, not against them.
TEST_F(Texts, GameSelectionDescriptionStandsOffItsWellsEdges)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-selection-well"));
    ASSERT_NE(gGameSelectionWindow, nullptr);
    EXPECT_FALSE(driver.Screenshot("texts-selection-well").empty());
    const zRect& frame = GameSelectionWindow::kDescriptionFrame;
    int originX = 0, originY = 0;
    ASSERT_TRUE(driver.ClientToScreen(kSelectionTitle, 0, 0, originX, originY));
    const auto at = [&](int x, int y) { return WsScreenPixelColor(originX + x, originY + y); };
    const GdiRgb well = at(frame.mLeft + 2, frame.mBottom - 1);   // below the text's last line
    // The description's colour as near as the window's palette comes to it.
    const auto isInk = [](const GdiRgb& c) { return std::abs(c.r - 191) + std::abs(c.g - 183) + std::abs(c.b - 75) < 48; };
    // The well's inner left edge along its last row, and its inner top along a column right of the text.
    int wellLeft = frame.mLeft + 2;
    while (wellLeft > frame.mLeft - 12 && at(wellLeft - 1, frame.mBottom - 1) == well) --wellLeft;
    int wellTop = frame.mTop + 2;
    while (wellTop > frame.mTop - 12 && at(frame.mRight - 2, wellTop - 1) == well) --wellTop;
    int inkLeft = frame.mRight, inkTop = frame.mBottom;
    for (int y = wellTop; y < frame.mBottom; ++y)
        for (int x = wellLeft; x < frame.mRight; ++x)
            if (isInk(at(x, y))) {
                inkLeft = std::min(inkLeft, x);
                inkTop = std::min(inkTop, y);
            }
    ASSERT_LT(inkLeft, frame.mRight) << "no description on the screen";
    EXPECT_GE(inkLeft - wellLeft, 3) << "the description starts " << inkLeft - wellLeft << " pixel(s) from the well's edge";
    EXPECT_GE(inkTop - wellTop, 3) << "the description starts " << inkTop - wellTop << " pixel(s) below the well's top";
}

// The about box's last page gives the program's version, the one the title screen and the Org Table show.
TEST_F(Texts, AboutBoxLastPageShowsTheProgramsVersion)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-about"));
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key('R');
    AboutWindow* box = nullptr;
    ASSERT_TRUE(driver.RunUntil([&] {
        zListIterator it(&gWindowList);
        zWindow* w = nullptr;
        while (it.Next(w) != nullptr)
            if (auto* about = dynamic_cast<AboutWindow*>(w); about != nullptr && about->IsAboutBox() && about->IsVisible())
                box = about;
        return box != nullptr;
    }, 5000, "the about box"));
    ASSERT_TRUE(driver.RunUntilIdle());
    // The previous page of the first is the last.
    const GdiRect r = WsGetWindowRect(box->Handle());
    const zRect& previous = box->GetButton(1)->FrameRect();
    driver.Click(r.left + (previous.mLeft + previous.mRight) / 2, r.top + (previous.mTop + previous.mBottom) / 2);
    ASSERT_TRUE(driver.RunUntil([&] { return box->PageIndex() == AboutWindow::kAboutBoxPages - 1; }, 5000, "the last page"));
    ASSERT_TRUE(driver.RunUntilIdle());
    EXPECT_FALSE(driver.Screenshot("texts-about-last-page").empty());

    // The page's title strip, letter by letter in the art's block font: the light pixels right of the close button
    // are exactly those of "VERSION <the program's version>".
    ArtCanvas expected(r.right - r.left, 16);
    expected.TextCentred((r.right - r.left) / 2, 4, "VERSION " + std::string(gVersionText), 1);
    int wrong = 0, inkPixels = 0;
    for (int y = 1; y < 15; ++y)
        for (int x = 20; x < r.right - r.left - 1; ++x) {
            const GdiRgb c = WsScreenPixelColor(r.left + x, r.top + y);
            const bool light = c.r + c.g + c.b > 450;
            const bool inked = expected.At(x, y) == 1;
            inkPixels += inked ? 1 : 0;
            wrong += light != inked ? 1 : 0;
        }
    EXPECT_GT(inkPixels, 50);
    EXPECT_EQ(wrong, 0) << "the last page's title is not \"VERSION " << gVersionText << "\"";
}

}  // namespace

namespace {

// Every text of a menu and of the pop-ups under it.
void collectMenuTexts(WsMenu menu, std::vector<std::string>& texts)
{
    for (int i = 0; i < WsGetMenuItemCount(menu); ++i) {
        char text[256] = {};
        if (WsGetMenuString(menu, i, text, int(sizeof text)) > 0) texts.push_back(text);
        if (const WsMenu sub = WsGetSubMenu(menu, i); sub != 0) collectMenuTexts(sub, texts);
    }
}

// The game names itself one way: the main window's title, the File menu's about item and the Org Table's
// heading all say Orrindel, as the title screen and the desktop's window do.
TEST_F(Texts, TheProgramNamesItselfTheSameEverywhere)
{
    ASSERT_NO_FATAL_FAILURE(StartToGameSelection("texts-name"));
    ASSERT_NE(gMainWindow, nullptr);
    EXPECT_STREQ(gMainWindow->Title().GetText(), "Orrindel");
    std::vector<std::string> items;
    for (const ProgramDriver::WindowInfo& w : driver.Windows())
        if (const WsMenu bar = WsGetMenu(w.handle); bar != 0) collectMenuTexts(bar, items);
    EXPECT_NE(std::find(items.begin(), items.end(), "About O&rrindel..."), items.end());
    for (const std::string& item : items) EXPECT_EQ(item.find("Quorvane"), std::string::npos) << item;

    // File, then up from the first item: past "Exit" to "Org Table...".
    driver.Key('F', ProgramDriver::kAlt);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Up);
    driver.Key(WsKey::Return);
    std::string heading;
    ASSERT_TRUE(driver.RunUntil(
        [&] {
            zListIterator it(&gWindowList);
            zWindow* w = nullptr;
            while (it.Next(w) != nullptr)
                if (auto* table = dynamic_cast<ConfigurationWindow*>(w);
                    table != nullptr && table->IsVisible() && !table->DrawnTexts().empty())
                    heading = table->DrawnTexts().front().text;
            return !heading.empty();
        },
        ProgramDriver::kDefaultLimitMs, "the Org Table"));
    EXPECT_EQ(heading, "Orrindel Configuration:");
}

}  // namespace
