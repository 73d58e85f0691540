// Command tables (the mode rules, the pass-on to the application, handlers that change the table while it is
// walked), key tables and command state tables.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FullMenuWindow.h"
#include "UiFixture.h"
#include "framework/base/DebugOutput.h"
#include "framework/ui/zCommandStateTable.h"
#include "framework/ui/zCommandTable.h"
#include "framework/ui/zKeyTable.h"
#include "framework/ui/zMainMenuBar.h"
#include "framework/ui/zMenuBar.h"
#include "platform/ws/WsMenu.h"

// Handlers that write their name and argument into a shared log.
struct CommandRecorder {
    CommandRecorder() = default;
    CommandRecorder(std::vector<std::string>* log, std::string name) : log(log), name(std::move(name)) {}
    std::vector<std::string>* log = nullptr;
    std::string name;
    std::function<void(uint32_t)> also;
    void Hit(uint32_t argument)
    {
        std::string entry = name;
        if (argument != 0) entry.append(":").append(std::to_string(argument));
        log->push_back(entry);
        if (also) also(argument);
    }
};

namespace {

zCommandBinding Bind(const char* code, int16_t mode = kCommandModeContinue)
{
    return zCommandBinding(code, mode);
}

}  // namespace

class CommandTableTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        appHandler = CommandRecorder{&log, "app"};
        app->Register(Bind("test"), &appHandler, &CommandRecorder::Hit);
    }
    std::vector<std::string> log;
    CommandRecorder appHandler;
};

TEST_F(CommandTableTest, ModesDecideTheWalkAndThePassOn)
{
    struct Case {
        const char* what;
        std::vector<int16_t> modes;   // one handler per mode, registered in this order
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"nobody handles it: the application does", {}, {"app"}},
        {"two continuing handlers in order, then the application once", {4, 4}, {"h0", "h1", "app"}},
        {"keep then continue: both run, passed on", {2, 4}, {"h0", "h1", "app"}},
        {"continue then keep: both run, kept", {4, 2}, {"h0", "h1"}},
        {"stop: later handlers skipped, still passed on", {3, 4}, {"h0", "app"}},
        {"keep then stop: the stop passes it on", {2, 3, 4}, {"h0", "h1", "app"}},
        {"an unknown mode acts as continue", {7, 2}, {"h0", "h1"}},
        {"an unknown mode after keep passes it on", {2, 0}, {"h0", "h1", "app"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.clear();
        zCommandTable table;
        std::vector<CommandRecorder> handlers;
        handlers.reserve(c.modes.size());
        for (size_t i = 0; i < c.modes.size(); ++i) {
            handlers.push_back(CommandRecorder{&log, std::string("h").append(std::to_string(i))});
            table.Register(Bind("test", c.modes[i]), &handlers.back(), &CommandRecorder::Hit);
        }
        // Handlers of other codes are skipped; the dispatched binding's own mode plays no part.
        CommandRecorder other{&log, "other"};
        table.Register(Bind("othr"), &other, &CommandRecorder::Hit);
        table.Dispatch(Bind("test", kCommandModeKeep), 0);
        EXPECT_EQ(log, c.expected);
    }
}

TEST_F(CommandTableTest, TheApplicationsOwnTableNeverDispatchesTwice)
{
    app->Dispatch(Bind("test"), 5);
    EXPECT_EQ(log, (std::vector<std::string>{"app:5"}));
    log.clear();
    // A code nobody registered is dropped.
    zCommandTable table;
    table.Dispatch(Bind("none"), 0);
    app->Dispatch(Bind("none"), 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(CommandTableTest, RegisterFindAndUnregisterMatchCodeAndTarget)
{
    zCommandTable table;
    CommandRecorder a{&log, "a"}, b{&log, "b"};
    EXPECT_EQ(table.FindNode(MenuCode("test"), &a), nullptr);
    table.Register(Bind("test", kCommandModeStop), &a, &CommandRecorder::Hit);
    table.Register(Bind("test"), &a, &CommandRecorder::Hit);   // no duplicate test: both run... unless the first stops
    table.Register(Bind("test"), &b, &CommandRecorder::Hit);
    ASSERT_NE(table.Find(MenuCode("test"), &a), nullptr);
    EXPECT_EQ(table.Find(MenuCode("test"), &a)->Mode(), kCommandModeStop);
    EXPECT_EQ(table.Find(MenuCode("quit"), &a), nullptr);

    table.Unregister(MenuCode("test"), &log);   // the right code, another target: nothing goes
    table.Unregister(MenuCode("othr"), &a);     // another code: nothing goes
    EXPECT_EQ(table.CommandCount(), 3u);
    table.Unregister(MenuCode("test"), &a);     // the first of a's two entries
    EXPECT_EQ(table.Find(MenuCode("test"), &a)->Mode(), kCommandModeContinue);
    table.Dispatch(Bind("test"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "app"}));
    table.Clear();
    EXPECT_EQ(table.CommandCount(), 0u);
}

TEST_F(CommandTableTest, HandlersMayDispatchAgainAndUnregisterWhileTheTableIsWalked)
{
    zCommandTable table;
    CommandRecorder first{&log, "first"}, second{&log, "second"}, third{&log, "third"}, inner{&log, "inner"};
    // The first handler sends another command on the same table (a nested walk), unregisters the second handler
    // and itself; the outer walk goes on with the third, and the removed entries are swept afterwards.
    first.also = [&](uint32_t) {
        table.Dispatch(Bind("innr", kCommandModeContinue), 0);
        table.Unregister(MenuCode("test"), &second);
        table.Unregister(MenuCode("test"), &first);
    };
    inner.also = [&](uint32_t) { table.Dispatch(Bind("deep"), 0); };
    table.Register(Bind("test"), &first, &CommandRecorder::Hit);
    table.Register(Bind("innr", kCommandModeKeep), &inner, &CommandRecorder::Hit);
    table.Register(Bind("test"), &second, &CommandRecorder::Hit);
    table.Register(Bind("test"), &third, &CommandRecorder::Hit);
    table.Dispatch(Bind("test"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"first", "inner", "third", "app"}));
    EXPECT_EQ(table.CommandCount(), 2u);
    log.clear();
    table.Dispatch(Bind("test"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"third", "app"}));
}

// A handler's failure leaves the walk: the table is walked, changed and destroyed afterwards as if the failed
// dispatch had ended normally (its record of the walk must not outlive the dispatch's frame).
TEST_F(CommandTableTest, AFailingHandlerLeavesTheTableUsable)
{
    auto table = std::make_unique<zCommandTable>();
    CommandRecorder failing{&log, "failing"}, other{&log, "other"};
    failing.also = [&](uint32_t) {
        table->Unregister(MenuCode("test"), &failing);
        throw 7;
    };
    table->Register(Bind("test"), &failing, &CommandRecorder::Hit);
    table->Register(Bind("test"), &other, &CommandRecorder::Hit);
    EXPECT_THROW(table->Dispatch(Bind("test"), 0), int);
    EXPECT_EQ(log, (std::vector<std::string>{"failing"}));
    log.clear();
    table->Dispatch(Bind("test"), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"other", "app"}));
    EXPECT_EQ(table->CommandCount(), 1u);
    table->Clear();
    EXPECT_EQ(table->CommandCount(), 0u);
    table.reset();
}

TEST_F(CommandTableTest, AWindowDeletedByItsOwnHandlerEndsTheWalk)
{
    auto* window = new zWindow(zRect(10, 10, 300, 200));
    window->Open();
    CommandRecorder closer{&log, "closer"}, after{&log, "after"};
    closer.also = [&](uint32_t) { delete window; };
    window->Register(Bind("test"), &closer, &CommandRecorder::Hit);
    window->Register(Bind("test"), &after, &CommandRecorder::Hit);
    window->Dispatch(Bind("test"), 0);
    // The handlers after it are gone with the window; the command still reaches the application.
    EXPECT_EQ(log, (std::vector<std::string>{"closer", "app"}));
}

TEST_F(CommandTableTest, TheArtSideBroadcastReachesEveryRegisteredWindowUntilItGoes)
{
    struct ThemedWindow : zWindow {
        ThemedWindow(std::vector<std::string>* log, std::string name)
            : zWindow(zRect(0, 0, 200, 100)), log(log), name(std::move(name))
        {
            gTheApplication->Register(zCommandBinding("Arrt"), this, &ThemedWindow::ArtSide);
        }
        ~ThemedWindow() override { gTheApplication->Unregister(MenuCode("Arrt"), this); }
        void ArtSide(uint32_t side) { log->push_back(std::string(name).append(":").append(std::to_string(side))); }
        std::vector<std::string>* log;
        std::string name;
    };
    auto* a = new ThemedWindow(&log, "a");
    auto* b = new ThemedWindow(&log, "b");
    auto* c = new ThemedWindow(&log, "c");
    delete b;
    app->Dispatch(zCommandBinding("Arrt"), 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a:2", "c:2"}));
    // A window destroyed while the broadcast runs (by an earlier handler) is not called.
    log.clear();
    CommandRecorder killer{&log, "killer"};
    killer.also = [&](uint32_t) { delete c; };
    app->Unregister(MenuCode("Arrt"), a);
    app->Unregister(MenuCode("Arrt"), c);
    app->Register(zCommandBinding("Arrt"), &killer, &CommandRecorder::Hit);
    app->Register(zCommandBinding("Arrt"), a, &ThemedWindow::ArtSide);
    app->Register(zCommandBinding("Arrt"), c, &ThemedWindow::ArtSide);
    app->Dispatch(zCommandBinding("Arrt"), 1);
    EXPECT_EQ(log, (std::vector<std::string>{"killer:1", "a:1"}));
}

TEST_F(CommandTableTest, KeysMatchExactModifiersAndFoldOnlyLetters)
{
    auto* keys = zKeyTable::Create(5);
    CommandRecorder n{&log, "n"}, ctrlR{&log, "ctrl-r"}, tab{&log, "tab"}, bracket{&log, "["}, slash{&log, "/"};
    EXPECT_TRUE(keys->Add('n', &n, &CommandRecorder::Hit, 0));
    EXPECT_TRUE(keys->Add('r', &ctrlR, &CommandRecorder::Hit, 2));
    EXPECT_TRUE(keys->Add(9, &tab, &CommandRecorder::Hit, 0));
    EXPECT_TRUE(keys->Add('[', &bracket, &CommandRecorder::Hit, 0));
    EXPECT_TRUE(keys->Add(191, &slash, &CommandRecorder::Hit, 0));
    struct Case {
        uint32_t key;
        uint8_t modifiers;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {'N', 0, {"n"}},
        {'n', 0, {"n"}},
        {'N', 1, {}},             // Shift held: the entry wants no modifier at all
        {'R', 2, {"ctrl-r"}},
        {'R', 0, {}},
        {'R', 3, {}},             // Ctrl and Shift
        {'R', 2 | 4, {}},         // Ctrl and Alt
        {0, 0, {}},
        {9, 0, {"tab"}},
        {'{', 0, {}},             // '[' + 32: only letters fold
        {191, 0, {"/"}},
        {191 + 256, 0, {}},       // not a key byte
    };
    for (const Case& c : cases) {
        log.clear();
        gKeyModifiers = c.modifiers;
        keys->Dispatch(c.key);
        EXPECT_EQ(log, c.expected) << "key " << c.key << " modifiers " << int(c.modifiers);
    }
    gKeyModifiers = 0;
    // Every matching entry fires, in order; past the capacity an entry is refused with a trace.
    DebugOutputCapture trace;
    CommandRecorder second{&log, "second n"};
    EXPECT_FALSE(keys->Add('n', &second, &CommandRecorder::Hit, 0));
    EXPECT_NE(trace.Text().find("full"), std::string::npos);
    EXPECT_EQ(keys->Count(), 5);
    delete keys;
    zKeyTable twice(2);
    twice.Add('q', &n, &CommandRecorder::Hit, 0);
    twice.Add('Q', &second, &CommandRecorder::Hit, 0);
    log.clear();
    twice.Dispatch('Q');
    EXPECT_EQ(log, (std::vector<std::string>{"n", "second n"}));
    zKeyTable none(-3);
    EXPECT_EQ(none.Capacity(), 0);
    EXPECT_FALSE(none.Add('a', &n, &CommandRecorder::Hit, 0));
}

namespace {

uint32_t StateOf(const char* code)
{
    const zMenuItem* item = gMainMenuBar->FindItem(MenuCode(code));
    return WsGetMenuState(item->Menu()->NativeHandle(), item->Position() - 1);
}

}  // namespace

TEST_F(CommandTableTest, TheStateTableTakesEveryItemAndPushesEnabledAndCheckedStates)
{
    auto* window = new FullMenuWindow(zRect(0, 0, 400, 300));
    zCommandStateTable& states = window->CommandStates();
    // Before Build nothing is there to set.
    states.SetEnabled("endt", true);
    EXPECT_EQ(states.Count(), 0u);
    states.PushToMenuBar();
    window->Open();
    ASSERT_EQ(window->MenuBar()->MenuCount(), 4);

    states.Build(window->MenuBar());
    // One record per item, separators included, in bar order.
    ASSERT_EQ(states.Count(), 49u);
    EXPECT_TRUE(states.RecordAt(0)->code == MenuCode("new "));
    EXPECT_TRUE(states.RecordAt(2)->code.IsEmpty());
    EXPECT_TRUE(states.RecordAt(22)->code == MenuCode("endt"));
    EXPECT_TRUE(states.RecordAt(48)->code == MenuCode("zoom"));
    EXPECT_EQ(states.RecordAt(49), nullptr);

    // A push with nothing enabled greys and unchecks every coded item.
    const zMenuItem* autoscroll = gMainMenuBar->FindItem(MenuCode("auto"));
    WsCheckMenuItem(autoscroll->Menu()->NativeHandle(), autoscroll->Position() - 1, true);
    states.PushToMenuBar();
    for (uint32_t i = 0; i < states.Count(); ++i) {
        const zCommandState* record = states.RecordAt(i);
        if (record->code.IsEmpty()) continue;
        const zMenuItem* item = gMainMenuBar->FindItem(record->code);
        const uint32_t state = WsGetMenuState(item->Menu()->NativeHandle(), item->Position() - 1);
        EXPECT_EQ(state & (WsMenuFlag::Grayed | WsMenuFlag::Checked), WsMenuFlag::Grayed) << i;
    }
    // Enabling sets the first record of the code; the push enables just that item.
    states.SetEnabled("endt", true);
    states.SetEnabled("nope", true);
    states.PushToMenuBar();
    EXPECT_EQ(StateOf("endt") & WsMenuFlag::Grayed, 0u);
    EXPECT_NE(StateOf("fini") & WsMenuFlag::Grayed, 0u);
    states.SetEnabled("endt", false);
    states.PushToMenuBar();
    EXPECT_NE(StateOf("endt") & WsMenuFlag::Grayed, 0u);

    // A bar without menus leaves the table empty.
    zMenuBar empty(window);
    empty.Load(kEmptyMediaRef, false);
    states.Build(&empty);
    EXPECT_EQ(states.Count(), 0u);
}
