// Menus: the main menu built from the program's menu resource (titles, tags, items, ids, codes), window bars that
// share its pop-ups, the window's style and strip following its menus, menu commands and their dispatch, the
// application's menu slots and the failures of a missing or damaged resource.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "FullMenuWindow.h"
#include "UiFixture.h"
#include "framework/base/DebugOutput.h"
#include "framework/base/ProgramResourceFormat.h"
#include "framework/base/ResourceFileWriter.h"
#include "framework/base/zException.h"
#include "framework/ui/zApplicationMenuBar.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/zMainMenuBar.h"
#include "framework/ui/zMenuBar.h"
#include "platform/ws/WsMenu.h"
#include "tests/support/TempDir.h"

namespace {

struct Entry {
    const char* text;   // shown (without the '#' and the code); null for a separator
    const char* code;
};

// The main menu as the program shows it: items in order take ids 100 to 148.
const std::vector<std::pair<const char*, std::vector<Entry>>> kMainMenu = {
    {"&File",
     {{"&New Game...", "new "}, {"&Open Game...", "open"}, {nullptr, nullptr}, {"&Save Game...", "save"},
      {"Save Game &As...", "sava"}, {nullptr, nullptr}, {"Create Dossier...", "doss"}, {"Review Dossier...", "odos"},
      {"Active Dossiers...", "actd"}, {nullptr, nullptr}, {"About O&rrindel...", "abou"}, {"Org Table...", "conf"},
      {nullptr, nullptr}, {"E&xit", "quit"}}},
    {"&Edit",
     {{"C&ut", "cut "}, {"C&opy", "copy"}, {"&Paste", "past"}, {"&Delete", "cler"}, {nullptr, nullptr},
      {"&Undo Move", "undo"}, {nullptr, nullptr}, {"&Settings", "mprf"}}},
    {"&Game",
     {{"&End Turn", "endt"}, {nullptr, nullptr}, {"&Finish AI Now", "fini"}, {nullptr, nullptr}, {"Pa&use", "paus"},
      {"&Resume", "resu"}, {nullptr, nullptr}, {"&Preferences", "pref"}, {nullptr, nullptr},
      {"&Autoscroll", "auto"}, {"&Slow Combat Messages", "slow"}}},
    {"&Window",
     {{"&Reconnaissance", "reco"}, {"&Information", "info"}, {"&Strategy Map", "map "}, {"&Forces Review", "forc"},
      {"&Casualties", "casu"}, {"&Deploy Units", "depl"}, {"Purchase &Units", "purc"}, {nullptr, nullptr},
      {"&History", "hist"}, {"In&telligence", "inte"}, {nullptr, nullptr}, {"Show Command &Panels", "shfl"},
      {"Hide C&ommand Panels", "hdfl"}, {"Tile Command Pane&ls", "rlfl"}, {nullptr, nullptr},
      {"&Maximize Game &Windows", "zoom"}}},
};
const char* const kTags[] = {"file", "edit", "game", "wind"};

std::string NativeText(WsMenu menu, int position)
{
    char buffer[256] = {};
    WsGetMenuString(menu, position, buffer, int(sizeof buffer));
    return buffer;
}

// A window without menus.
class BareWindow : public zWindow {
public:
    explicit BareWindow(const zRect& frame) : zWindow(frame) {}
    void BuildMenus() override {}
};

// Handlers that write their name into a shared log.
struct MenuHitRecorder {
    std::vector<std::string>* log;
    std::string name;
    void Hit(uint32_t) { log->push_back(name); }
};

std::string CodeText(uint32_t code)
{
    std::string text;
    for (int i = 0; i < 4; ++i) text += char((code >> (8 * i)) & 0xFF);
    return text;
}

}  // namespace

using MenuTest = UiTest;

TEST_F(MenuTest, TheMainMenuHoldsEveryEntryWithItsIdCodeAndText)
{
    ASSERT_NE(gMainMenuBar, nullptr);
    ASSERT_EQ(gMainMenuBar->MenuCount(), 4);
    uint32_t id = kFirstMenuItemId;
    for (int m = 1; m <= 4; ++m) {
        const zMenu* menu = gMainMenuBar->MenuAt(int16_t(m));
        ASSERT_NE(menu, nullptr);
        const auto& [title, entries] = kMainMenu[size_t(m - 1)];
        EXPECT_STREQ(menu->Title().GetText(), title);
        EXPECT_EQ(menu->Tag().CodeOf(), MakeCodeWord(kTags[m - 1]));
        EXPECT_EQ(menu->Position(), m);
        EXPECT_EQ(menu->Owner(), gMainMenuBar);
        ASSERT_EQ(menu->ItemCount(), int16_t(entries.size())) << title;
        for (int p = 1; p <= menu->ItemCount(); ++p, ++id) {
            const Entry& e = entries[size_t(p - 1)];
            const zMenuItem* item = menu->ItemAtPosition(int16_t(p));
            SCOPED_TRACE(std::string(title) + " item " + std::to_string(p));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->Id(), id);
            EXPECT_EQ(item->Position(), p);
            EXPECT_EQ(item->Menu(), menu);
            if (e.text == nullptr) {
                // A separator uses up an id but keeps its native id and has no code.
                EXPECT_NE(WsGetMenuState(menu->NativeHandle(), p - 1) & WsMenuFlag::Separator, 0u);
                EXPECT_EQ(WsGetMenuItemId(menu->NativeHandle(), p - 1), 0u);
                EXPECT_TRUE(item->Code().IsEmpty());
                EXPECT_EQ(gMenuCommandCodes[id - kFirstMenuItemId], 0u);
                continue;
            }
            EXPECT_EQ(CodeText(item->Code().CodeOf()), e.code);
            EXPECT_EQ(gMenuCommandCodes[id - kFirstMenuItemId], MakeCodeWord(e.code));
            EXPECT_EQ(WsGetMenuItemId(menu->NativeHandle(), p - 1), id);
            EXPECT_EQ(NativeText(menu->NativeHandle(), p - 1), e.text);
            zString text;
            item->GetText(text);
            EXPECT_STREQ(text.GetText(), e.text);
            const bool grey = std::strcmp(e.code, "cut ") == 0 || std::strcmp(e.code, "copy") == 0 ||
                              std::strcmp(e.code, "past") == 0 || std::strcmp(e.code, "cler") == 0;
            EXPECT_EQ((WsGetMenuState(menu->NativeHandle(), p - 1) & WsMenuFlag::Grayed) != 0, grey);
        }
    }
    EXPECT_EQ(id, 149u);
    EXPECT_EQ(gNextMenuItemId, 149u);
    EXPECT_EQ(gMainMenuBar->FindByTag(MenuCode("appl")), nullptr);
    EXPECT_EQ(gMainMenuBar->MenuAt(0), nullptr);
    EXPECT_EQ(gMainMenuBar->MenuAt(5), nullptr);
    EXPECT_EQ(gMainMenuBar->FindByTag(MenuCode("game")), gMainMenuBar->MenuAt(3));
    EXPECT_EQ(gMainMenuBar->FindItem(MenuCode("endt"))->Id(), 122u);
}

TEST_F(MenuTest, ItemsPastTheCommandTableGetNoEntryAndATrace)
{
    // Two pop-ups of 150 coded items take the ids from 149 on: 149 to 355 are recorded, 356 to 448 are not.
    DebugOutputCapture trace;
    std::vector<WsMenu> popups;
    std::vector<zMenu*> menus;
    for (int k = 0; k < 2; ++k) {
        const WsMenu popup = WsCreateMenu();
        for (int i = 0; i < 150; ++i) WsAppendMenu(popup, WsMenuFlag::Enabled, 0, "Item#abcdef");
        popups.push_back(popup);
        menus.push_back(new zMenu(popup, nullptr));
    }
    EXPECT_EQ(gNextMenuItemId, 449u);
    EXPECT_EQ(gMenuCommandCodes[355 - kFirstMenuItemId], MakeCodeWord("abcd"));   // at most four characters
    EXPECT_EQ(menus[1]->ItemAtPosition(150)->Id(), 448u);
    EXPECT_EQ(CodeText(menus[1]->ItemAtPosition(150)->Code().CodeOf()), "abcd");
    EXPECT_EQ(NativeText(popups[1], 149), "Item");
    size_t traces = 0;
    for (size_t at = trace.Text().find("no command entry"); at != std::string::npos;
         at = trace.Text().find("no command entry", at + 1))
        ++traces;
    EXPECT_EQ(traces, 93u);
    // An item without a '#' keeps its text and has no code.
    const WsMenu plain = WsCreateMenu();
    WsAppendMenu(plain, WsMenuFlag::Enabled, 0, "Plain text");
    gNextMenuItemId = 200;
    zMenu plainMenu(plain, nullptr);
    EXPECT_TRUE(plainMenu.ItemAtPosition(1)->Code().IsEmpty());
    EXPECT_EQ(NativeText(plain, 0), "Plain text");
    EXPECT_EQ(gMenuCommandCodes[100], 0u);
    for (zMenu* menu : menus) delete menu;
    for (WsMenu popup : popups) WsDestroyMenu(popup);
    WsDestroyMenu(plain);
}

TEST_F(MenuTest, WindowBarsShareTheMainBarsPopupsAndTheirStates)
{
    auto* a = new FullMenuWindow(zRect(0, 0, 400, 300));
    auto* b = new FullMenuWindow(zRect(400, 0, 800, 300));
    a->Open();
    b->Open();
    ASSERT_EQ(a->MenuBar()->MenuCount(), 4);
    EXPECT_EQ(a->MenuBar()->MenuAt(3), gMainMenuBar->MenuAt(3));   // the same objects, not copies
    const WsMenu barA = WsGetMenu(a->Handle());
    const WsMenu barB = WsGetMenu(b->Handle());
    ASSERT_NE(barA, 0u);
    ASSERT_NE(barB, barA);
    ASSERT_EQ(WsGetMenuItemCount(barB), 4);
    EXPECT_EQ(NativeText(barB, 2), "&Game");
    const WsMenu gameInB = WsGetSubMenu(barB, 2);
    EXPECT_EQ(gameInB, gMainMenuBar->MenuAt(3)->NativeHandle());

    // End Turn greyed through one window's bar is grey in the other's.
    a->MenuBar()->SetItemEnabled(MenuCode("endt"), false);
    EXPECT_NE(WsGetMenuState(gameInB, 0) & WsMenuFlag::Grayed, 0u);
    a->MenuBar()->SetItemEnabled(MenuCode("endt"), true);
    EXPECT_EQ(WsGetMenuState(gameInB, 0) & WsMenuFlag::Grayed, 0u);
    b->MenuBar()->SetItemChecked(MenuCode("auto"), true);
    EXPECT_NE(WsGetMenuState(WsGetSubMenu(barA, 2), 9) & WsMenuFlag::Checked, 0u);
    b->MenuBar()->UncheckItem(MenuCode("auto"));
    EXPECT_EQ(WsGetMenuState(WsGetSubMenu(barA, 2), 9) & WsMenuFlag::Checked, 0u);

    // A code no item carries changes nothing and leaves a trace.
    DebugOutputCapture trace;
    a->MenuBar()->SetItemEnabled(MenuCode("xyzw"), false);
    a->MenuBar()->DisableItem(MenuCode("xyzw"));
    EXPECT_EQ(trace.Text(), "Warning tag not found xyzw\nWarning tag not found xyzw\n");

    // Taking one window's bar off, or deleting the window, leaves the shared pop-ups to everyone else.
    a->MenuBar()->Remove();
    EXPECT_EQ(WsGetMenu(a->Handle()), 0u);
    a->MenuBar()->Remove();
    delete a;
    EXPECT_TRUE(WsIsMenu(gameInB));
    EXPECT_EQ(WsGetMenuItemCount(gameInB), 11);
    EXPECT_EQ(WsGetMenu(b->Handle()), barB);
    b->MenuBar()->SetItemEnabled(MenuCode("endt"), false);
    EXPECT_NE(WsGetMenuState(gameInB, 0) & WsMenuFlag::Grayed, 0u);
}

TEST_F(MenuTest, TheWindowsStyleAndStripFollowItsMenus)
{
    const int strip = WsGetMetric(WsMetric::MenuHeight);
    ASSERT_GT(strip, 0);
    // Framed windows of one frame, with and without menus: the strip comes out of the client area.
    auto* withMenus = new zWindow(zRect(0, 0, 300, 200));
    auto* without = new BareWindow(zRect(0, 0, 300, 200));
    withMenus->Open();
    without->Open();
    EXPECT_EQ(withMenus->MenuBar()->MenuCount(), 1);
    EXPECT_EQ(without->MenuBar()->MenuCount(), 0);
    EXPECT_EQ(withMenus->PlatformStyle(), 0x02CF0000u);
    EXPECT_EQ(without->PlatformStyle(), 0x02CF0000u);
    EXPECT_EQ(WsGetClientRect(without->Handle()).Height() - WsGetClientRect(withMenus->Handle()).Height(), strip);
    // The pane's size is the client area's.
    EXPECT_EQ(withMenus->GetSize().mY, WsGetClientRect(withMenus->Handle()).Height());
    withMenus->SetContentSize(400, 300);
    EXPECT_EQ(WsGetClientRect(withMenus->Handle()).Height(), 300);

    // A pop-up window is unframed unless its bar holds a menu.
    auto* popup = new zWindow(zRect(0, 0, 100, 100));
    popup->SetPopUp(zTriState(1));
    popup->Open();
    EXPECT_EQ(popup->PlatformStyle(), 0x02CF0000u);
    auto* barePopup = new BareWindow(zRect(0, 0, 100, 100));
    barePopup->SetPopUp(zTriState(1));
    barePopup->Open();
    EXPECT_EQ(barePopup->PlatformStyle(), 0x82000000u);
    EXPECT_EQ(WsGetClientRect(barePopup->Handle()).Height(), 100);   // an empty bar takes no strip
    EXPECT_EQ(barePopup->GetSize(), zPoint(100, 100));
}

TEST_F(MenuTest, MenuCommandsDispatchTheirCodeOnTheWindowsTable)
{
    auto* window = new FullMenuWindow(zRect(0, 0, 400, 300));
    window->Open();
    std::vector<std::string> log;
    std::vector<MenuHitRecorder> recorders;
    recorders.reserve(60);
    for (uint32_t id = 100; id <= 148; ++id) {
        const uint32_t code = gMenuCommandCodes[id - kFirstMenuItemId];
        if (code == 0 || code == MakeCodeWord("quit")) continue;
        recorders.push_back(MenuHitRecorder{&log, CodeText(code)});
        zCommandCode c;
        c.InitFromNumber(code);
        window->Register(zCommandBinding(c, kCommandModeKeep), &recorders.back(), &MenuHitRecorder::Hit);
    }
    const WsHandle handle = window->Handle();
    struct Case {
        uintptr_t wParam;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {99, {}}, {356, {}}, {0, {}}, {0xFFFF, {}},
        {100, {"new "}}, {148, {"zoom"}}, {122, {"endt"}},
        {102, {}},                           // a separator's id: code 0, which nobody handles
        {(7u << 16) | 135, {"map "}},        // only the low word is the id
    };
    for (const Case& c : cases) {
        log.clear();
        WsSendMessage(handle, WsMsg::Command, c.wParam, 0);
        EXPECT_EQ(log, c.expected) << c.wParam;
    }
    // Exit: no window handles "quit"; the application's handler ends the run.
    log.clear();
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateBuilt);
    WsSendMessage(handle, WsMsg::Command, 113, 0);
    EXPECT_EQ(app->GetRunState(), zApplication::kRunStateQuitting);
    EXPECT_TRUE(log.empty());

    // The bar sends by code on its table. A menu sends through its owning bar, the main bar, which has no table:
    // it answers the item's code and nothing is dispatched.
    log.clear();
    window->MenuBar()->SendCommand(MenuCode("info"));
    EXPECT_EQ(window->MenuBar()->MenuAt(4)->InvokeItem(3), MakeCodeWord("map "));
    EXPECT_EQ(window->MenuBar()->MenuAt(4)->InvokeItem(30), 0u);
    EXPECT_EQ(log, (std::vector<std::string>{"info"}));
}

TEST_F(MenuTest, TheApplicationsBarHoldsFileAndFollowsShowAndHide)
{
    zApplicationMenuBar* bar = app->GetApplicationMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->MenuCount(), 1);
    EXPECT_EQ(bar->MenuAt(1), gMainMenuBar->FindByTag(MenuCode("file")));
    EXPECT_EQ(bar->CommandTable(), static_cast<zCommandTable*>(app));
    EXPECT_TRUE(bar->IsActive());
    EXPECT_TRUE(app->IsMenuBarShown());
    EXPECT_TRUE(bar->MenuAt(1)->IsEnabled());
    app->HideMenuBar();
    EXPECT_FALSE(bar->IsActive());
    EXPECT_FALSE(app->IsMenuBarShown());
    EXPECT_FALSE(bar->MenuAt(1)->IsEnabled());
    // A window's bar that becomes active hides the application's bar; deactivated, it shows it again.
    auto* window = new zWindow(zRect(0, 0, 300, 200));
    window->Open();
    app->ShowMenuBar();
    window->MenuBar()->Activate();
    EXPECT_FALSE(app->IsMenuBarShown());
    window->MenuBar()->Deactivate();
    EXPECT_TRUE(app->IsMenuBarShown());

    // "quit" is the application's; EnableQuitCommand acts only while no window is active.
    ASSERT_NE(app->Find(MenuCode("quit"), static_cast<zApplication*>(app)), nullptr);
    gMainMenuBar->SetItemEnabled(MenuCode("quit"), false);
    gActiveWindow = window;
    app->EnableQuitCommand();
    EXPECT_NE(WsGetMenuState(gMainMenuBar->MenuAt(1)->NativeHandle(), 13) & WsMenuFlag::Grayed, 0u);
    gActiveWindow = nullptr;
    app->EnableQuitCommand();
    EXPECT_EQ(WsGetMenuState(gMainMenuBar->MenuAt(1)->NativeHandle(), 13) & WsMenuFlag::Grayed, 0u);
    // A second main bar is never made.
    zMainMenuBar* main = gMainMenuBar;
    app->CreateMainMenuBar();
    EXPECT_EQ(gMainMenuBar, main);
}

TEST_F(MenuTest, WindowsGoBeforeTheMenuBarsWhenTheApplicationEnds)
{
    struct Watcher : FullMenuWindow {
        explicit Watcher(bool* sawMenus) : FullMenuWindow(zRect(0, 0, 300, 200)), sawMenus(sawMenus) {}
        ~Watcher() override
        {
            // The shared menus are still there while windows go.
            *sawMenus = gMainMenuBar != nullptr && MenuBar()->MenuAt(2) == gMainMenuBar->MenuAt(2);
            MenuBar()->SetItemEnabled(MenuCode("undo"), false);
        }
        bool* sawMenus;
    };
    bool sawMenus = false;
    (new Watcher(&sawMenus))->Open();
    delete app;
    app = nullptr;
    EXPECT_TRUE(sawMenus);
    EXPECT_EQ(gMainMenuBar, nullptr);
    StartProgramResources();
    app = new zApplication();
    app->Start();
}

TEST_F(MenuTest, AMissingOrDamagedMenuResourceFailsTheStart)
{
    delete app;
    app = nullptr;
    TempDir dir;
    auto startWith = [&](const std::string& path) {
        SetProgramResourcePath(path);
        auto* application = new zApplication();
        std::string raised;
        try {
            application->Start();
        } catch (const zException& e) {
            raised = e.GetText();
        }
        delete application;
        return raised;
    };
    EXPECT_EQ(startWith(dir.File("missing.dat")), "exNilPtr");
    EXPECT_EQ(gMainMenuBar, nullptr);

    // A menu template the window system refuses, and a resource file that is no resource file.
    std::vector<uint8_t> data;
    ASSERT_TRUE(EncodeMenuTemplateChunk("MainMenu", "POPUP \"&File#file\"\n    ITEM \"x\" 0\n", data));
    ResourceFileWriter writer;
    ASSERT_TRUE(writer.AddChunk(kResourceMenuTemplate, 128, data));
    ASSERT_EQ(writer.Write(dir.File("unbalanced.dat")), 0);
    EXPECT_EQ(startWith(dir.File("unbalanced.dat")), "exNilPtr");
    dir.Write("garbage.dat", "not a resource file at all");
    EXPECT_EQ(startWith(dir.File("garbage.dat")), "exNilPtr");

    // Templates the window system takes but the main bar cannot scan.
    struct Case {
        const char* what;
        const char* text;
        const char* raised;
    };
    const Case cases[] = {
        {"a top-level entry without text", "POPUP \"\"\n    ITEM \"E&xit#quit\" 0\nEND\n", "exFalse"},
        {"a top-level entry that is no pop-up", "ITEM \"E&xit#quit\" 0\n", "exTrue"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(EncodeMenuTemplateChunk("MainMenu", c.text, data));
        ResourceFileWriter w;
        ASSERT_TRUE(w.AddChunk(kResourceMenuTemplate, 128, data));
        ASSERT_EQ(w.Write(dir.File("case.dat")), 0);
        std::string error;
        ASSERT_NE(WsLoadMenuTemplate(c.text, &error), 0u) << c.what << ": " << error;
        EXPECT_EQ(startWith(dir.File("case.dat")), c.raised) << c.what;
        EXPECT_EQ(gMainMenuBar, nullptr) << c.what;
    }

    // The menu is found by name without regard to case, whatever its number.
    ASSERT_TRUE(EncodeMenuTemplateChunk("mainmenu", "POPUP \"&File#file\"\n    ITEM \"E&xit#quit\" 0\nEND\n", data));
    ResourceFileWriter small;
    ASSERT_TRUE(small.AddChunk(kResourceMenuTemplate, 7, data));
    ASSERT_EQ(small.Write(dir.File("small.dat")), 0);
    StartProgramResources();
    SetProgramResourcePath(dir.File("small.dat"));
    app = new zApplication();
    app->Start();
    ASSERT_NE(gMainMenuBar, nullptr);
    EXPECT_EQ(gMainMenuBar->MenuCount(), 1);
    EXPECT_EQ(gMainMenuBar->FindItem(MenuCode("quit"))->Id(), 100u);
}

TEST_F(MenuTest, NativeFailuresRaiseTheirCodes)
{
    const WsMenu popup = WsCreateMenu();
    WsAppendMenu(popup, WsMenuFlag::Enabled, 0, "One#one ");
    auto* menu = new zMenu(popup, nullptr);
    zMenuItem* item = menu->ItemAtPosition(1);
    ASSERT_NE(item, nullptr);
    item->Disable();
    EXPECT_NE(WsGetMenuState(popup, 0) & WsMenuFlag::Grayed, 0u);
    item->Check();
    EXPECT_NE(WsGetMenuState(popup, 0) & WsMenuFlag::Checked, 0u);
    // The pop-up gone: every item call is refused by the window system.
    WsDestroyMenu(popup);
    auto raised = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const zException& e) {
            return std::string(e.GetText());
        }
        return std::string();
    };
    EXPECT_EQ(raised([&] { item->Enable(); }), "exTrue");
    EXPECT_EQ(raised([&] { item->Disable(); }), "exTrue");
    EXPECT_EQ(raised([&] { item->Check(); }), "exTrue");
    EXPECT_EQ(raised([&] { item->Uncheck(); }), "exTrue");
    EXPECT_EQ(raised([&] { menu->BuildItems(); }), "exTrue");
    EXPECT_EQ(raised([&] { zMenu none(0, nullptr); }), "exTrue");
    delete menu;

    // The operations this system does not build trace and answer 0.
    DebugOutputCapture trace;
    EXPECT_EQ(gMainMenuBar->IsItemChecked(MenuCode("auto")), 0);
    EXPECT_EQ(gMainMenuBar->MenuAt(1)->ItemAt(1), 0);
    EXPECT_EQ(trace.Text(), "unimplemented methodunimplemented method");
}
