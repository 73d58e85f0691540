// Menus chosen through the window system, as a player does: a press on the bar's strip and a release on an item,
// or Alt with the underlined letters. The choice reaches a registered handler (or the application's "quit"), and
// the window's command state table is pushed into the menus before they open.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/zMainMenuBar.h"
#include "framework/ui/zMenuBar.h"
#include "platform/ws/WsMenu.h"
#include "platform/ws/WsMenuRec.h"
#include "platform/ws/WsState.h"
#include "tests/support/ScreenArtefact.h"

// A window with the main window's menus whose End Turn is served by a handler and enabled by a flag.
class TurnWindow : public zWindow {
public:
    explicit TurnWindow(const zRect& frame) : zWindow(frame) {}
    void BuildMenus() override
    {
        zWindow::BuildMenus();
        MenuBar()->AddMenuFromMain("edit");
        MenuBar()->AddMenuFromMain("game");
        MenuBar()->AddMenuFromMain("wind");
        CommandStates().Build(MenuBar());
        Register(zCommandBinding("endt", kCommandModeKeep), this, &TurnWindow::EndTurn);
    }
    bool UpdateMenus() override
    {
        ++menuUpdates;
        CommandStates().SetEnabled("endt", endTurnAllowed);
        return zWindow::UpdateMenus();
    }
    void EndTurn() { ++endTurns; }

    bool endTurnAllowed = false;
    int endTurns = 0;
    int menuUpdates = 0;
};

class MenuInputTest : public UiTest {
protected:
    TurnWindow* OpenTurnWindow()
    {
        auto* window = new TurnWindow(zRect(60, 40, 560, 400));
        window->Open();
        window->Show();
        StepFor(20);
        return window;
    }
    // The screen point in the middle of a title of the window's bar.
    static GdiPoint TitlePoint(zWindow* window, int index)
    {
        const GdiRect cell = WsMenuTitleRects(WsRecord(window->Handle())).at(size_t(index));
        const GdiRect outer = WsGetWindowRect(window->Handle());
        return {outer.left + int(cell.left + cell.right) / 2, outer.top + int(cell.top + cell.bottom) / 2};
    }
    // The middle of item i of the open pop-up.
    static GdiPoint ItemPoint(int i)
    {
        for (WsHandle h : WsTopLevelWindows()) {
            WsOpenMenuInfo info;
            if (WsIsVisible(h) && WsMenuOpenPopupInfo(h, info) && size_t(i) < info.items.size()) {
                const GdiRect r = info.items[size_t(i)];
                return {int(r.left + r.right) / 2, int(r.top + r.bottom) / 2};
            }
        }
        ADD_FAILURE() << "no open pop-up with an item " << i;
        return {0, 0};
    }
    // Alt with a letter, then plain keys, a stroke every 10 ms from `at`.
    void AltThen(uint8_t letter, std::initializer_list<uint8_t> keys, uint32_t at = 10)
    {
        headless->KeyDown(WsKey::Alt, at++);
        headless->KeyDown(letter, at++);
        headless->KeyUp(letter, at++);
        headless->KeyUp(WsKey::Alt, at++);
        for (uint8_t key : keys) {
            at += 10;
            headless->KeyDown(key, at++);
            headless->KeyUp(key, at++);
        }
    }
};

TEST_F(MenuInputTest, ExitChosenWithTheMouseInAnyWindowEndsTheRun)
{
    auto* plain = new zWindow(zRect(600, 40, 780, 300));   // File alone
    plain->Open();
    plain->Show();
    StepFor(20);
    const GdiPoint file = TitlePoint(plain, 0);
    headless->MoveMouse(file.x, file.y, 10);
    headless->Press(0, 20);
    headless->At(30, [] {
        const GdiPoint exit = ItemPoint(13);
        WsInputMouseMove(exit.x, exit.y);
    });
    headless->Release(0, 40);
    StepFor(100);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(MenuInputTest, TheStatePushedBeforeTheMenusOpenDecidesWhetherEndTurnCanBeChosen)
{
    TurnWindow* window = OpenTurnWindow();
    const zMenuItem* endTurn = gMainMenuBar->FindItem(MenuCode("endt"));
    // Not allowed: the push greys End Turn and choosing it by its letter does nothing.
    AltThen('G', {'E', WsKey::Escape, WsKey::Escape});
    StepFor(150);
    EXPECT_EQ(window->menuUpdates, 1);
    EXPECT_NE(WsGetMenuState(endTurn->Menu()->NativeHandle(), 0) & WsMenuFlag::Grayed, 0u);
    EXPECT_EQ(window->endTurns, 0);

    // Allowed: the same keys choose it, and the command reaches the window's handler (kept there).
    window->endTurnAllowed = true;
    AltThen('G', {'E'});
    StepFor(100);
    EXPECT_EQ(window->menuUpdates, 2);
    EXPECT_EQ(window->endTurns, 1);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);

    // With the mouse: the Game title, then the item.
    const GdiPoint game = TitlePoint(window, 2);
    headless->MoveMouse(game.x, game.y, 10);
    headless->Press(0, 20);
    headless->At(30, [] {
        const GdiPoint item = ItemPoint(0);
        WsInputMouseMove(item.x, item.y);
    });
    headless->Release(0, 40);
    StepFor(100);
    EXPECT_EQ(window->endTurns, 2);
}

TEST_F(MenuInputTest, GreyCutCannotBeChosenAndExitByKeysQuits)
{
    // A window that keeps no command states: its items show the resource's states.
    struct MenusWindow : zWindow {
        using zWindow::zWindow;
        void BuildMenus() override
        {
            zWindow::BuildMenus();
            MenuBar()->AddMenuFromMain("edit");
        }
    };
    auto* window = new MenusWindow(zRect(60, 40, 560, 400));
    window->Open();
    window->Show();
    StepFor(20);
    std::vector<uint32_t> commands;
    struct Spy {
        std::vector<uint32_t>* commands;
        uint32_t code;
        void Hit() { commands->push_back(code); }
    };
    Spy cut{&commands, MakeCodeWord("cut ")}, undo{&commands, MakeCodeWord("undo")};
    window->Register(zCommandBinding("cut "), &cut, &Spy::Hit);
    window->Register(zCommandBinding("undo"), &undo, &Spy::Hit);

    // Released on the grey Cut: nothing is chosen and the menu stays open until a press outside.
    const GdiPoint edit = TitlePoint(window, 1);
    headless->MoveMouse(edit.x, edit.y, 10);
    headless->Press(0, 20);
    headless->At(30, [] {
        const GdiPoint item = ItemPoint(0);
        WsInputMouseMove(item.x, item.y);
    });
    headless->Release(0, 40);
    headless->Click(790, 590, 0, 60);
    StepFor(100);
    EXPECT_TRUE(commands.empty());
    // Undo is enabled: its letter chooses it.
    AltThen('E', {'U'});
    StepFor(100);
    EXPECT_EQ(commands, std::vector<uint32_t>{MakeCodeWord("undo")});
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);

    // Alt+F, then x: Exit.
    AltThen('F', {'X'});
    StepFor(100);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
}

TEST_F(MenuInputTest, TheMainMenuIsDrawnOpenInAWindow)
{
    TurnWindow* window = OpenTurnWindow();
    window->endTurnAllowed = true;
    bool saved = false;
    int popups = 0;
    AltThen('G', {WsKey::Down});
    headless->At(80, [&] {
        for (WsHandle h : WsTopLevelWindows()) {
            WsOpenMenuInfo info;
            if (WsIsVisible(h) && WsMenuOpenPopupInfo(h, info)) {
                ++popups;
                EXPECT_EQ(info.items.size(), 11u);
            }
        }
        saved = !saveScreenArtefact("main-menu-open").empty();
    });
    headless->KeyDown(WsKey::Escape, 100);
    headless->KeyDown(WsKey::Escape, 110);
    StepFor(200);
    EXPECT_EQ(popups, 1);
    EXPECT_TRUE(saved);
}
