// Menus: menu objects and their failure answers, shared pop-ups, templates, the bar's strip in the frame, and
// menus used by mouse and by keys while they are tracked.
#include "platform/gdi/GdiFont.h"
#include "platform/ws/WsMenu.h"
#include "platform/ws/WsMenuRec.h"
#include "tests/platform/ws/WsFixture.h"
#include "tests/support/Artefacts.h"

#include <fstream>
#include <sstream>

namespace {

// The path starts from the source directory, so the working directory does not matter. If the file
// cannot be opened the result is an empty text, which loads as an empty bar and fails the count of
// four titles.
std::string ReadMainMenuTemplate() {
    std::ifstream in(std::string(ORRINDEL_SOURCE_DIR) + "/fuzz/corpus/ws_menu_template/main-menu.txt",
                     std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string MenuString(WsMenu menu, int position) {
    char buffer[300];
    // The answer is the length without the terminator, and 0 for an item that is missing or has no
    // text, so both of those give an empty string. The buffer has room for the longest text a
    // template may hold, 255 bytes.
    const int n = WsGetMenuString(menu, position, buffer, int(sizeof buffer));
    return std::string(buffer, size_t(n));
}

// A bar with File (New, Open, separator, Exit), Edit (Cut grey, Copy, separator, Settings checked) and Game (End
// Turn, Options > (Sound, Music grey)).
constexpr const char* kBarTemplate = R"(POPUP "&File"
    ITEM "&New" 100
    ITEM "&Open" 101
    SEPARATOR
    ITEM "E&xit" 113
END
POPUP "&Edit"
    ITEM "C&ut" 114 GRAYED
    ITEM "C&opy" 115
    SEPARATOR
    ITEM "&Settings" 121 CHECKED
END
POPUP "&Game"
    ITEM "&End Turn" 122
    POPUP "&Options"
        ITEM "&Sound" 200
        ITEM "&Music" 201 GRAYED
    END
END
)";

class WsMenuTest : public WsFixture {
protected:
    // A framed window with the bar of kBarTemplate.
    WsHandle OpenWithBar() {
        const WsHandle w = Open({100, 80, 500, 380}, 3, 0, WsStyle::OverlappedWindow);
        mBar = WsLoadMenuTemplate(kBarTemplate);
        EXPECT_NE(mBar, 0u);
        EXPECT_TRUE(WsSetMenu(w, mBar));
        Drain();
        // Cleared after Drain, so counts in the tests start from an idle window with its bar
        // already in place.
        T(w).log.clear();
        return w;
    }

    // The screen point in the middle of a title of the window's bar.
    GdiPoint TitlePoint(WsHandle w, int index) {
        const WsWindowRec* rec = WsRecord(w);
        // Title rectangles are relative to the window's outer corner, not to the client area,
        // which is why the window rectangle is added below. at() throws for a title that does not
        // exist.
        const GdiRect cell = WsMenuTitleRects(rec).at(size_t(index));
        const GdiRect outer = WsGetWindowRect(w);
        return {outer.left + int(cell.left + cell.right) / 2, outer.top + int(cell.top + cell.bottom) / 2};
    }

    // Open pop-up windows, the first one dropped first.
    std::vector<WsHandle> Popups() {
        std::vector<WsHandle> out;
        // The list runs from the top window down and a submenu lies above the pop-up that opened
        // it. Inserting at the front turns this round, so index 0 is the menu dropped from the bar
        // and index 1 its submenu.
        for (WsHandle h : WsTopLevelWindows())
            if (WsGetClassName(h) == "WsMenuPopup" && WsIsVisible(h)) out.insert(out.begin(), h);
        return out;
    }

    WsOpenMenuInfo Info(size_t level) {
        WsOpenMenuInfo info;
        const std::vector<WsHandle> popups = Popups();
        // With no pop-up at that level the default info is returned, which ItemPoint reports as a
        // missing item.
        if (level < popups.size()) WsMenuOpenPopupInfo(popups[level], info);
        return info;
    }

    // The middle of item i of the open pop-up at a level.
    GdiPoint ItemPoint(size_t level, int i) {
        const WsOpenMenuInfo info = Info(level);
        // The cast turns a negative index into a huge one, so one comparison covers both ends. The
        // helper returns a value, so it records a failure and gives a harmless point where ASSERT
        // could not be used.
        if (size_t(i) >= info.items.size()) {
            ADD_FAILURE() << "no item " << i << " open at level " << level;
            return {0, 0};
        }
        const GdiRect r = info.items[size_t(i)];
        return {int(r.left + r.right) / 2, int(r.top + r.bottom) / 2};
    }

    // Moves the pointer at a virtual time, to a point computed then (pop-ups exist only while tracked).
    void MoveAt(uint32_t ms, std::function<GdiPoint()> where) {
        // The point is worked out inside the callback. Computing it when the test schedules the
        // move would find no pop-up, since nothing has been run by then. The function is copied
        // into the lambda because the caller's object is gone when it runs.
        hl->At(ms, [where] {
            const GdiPoint p = where();
            WsInputMouseMove(p.x, p.y);
        });
    }

    // A key pressed and released, optionally with Alt held, starting at a virtual time.
    struct Stroke {
        uint8_t key;
        bool alt = false;
    };
    // Events are 1 ms apart, with 10 ms between strokes. From 10, a plain key goes down at 10 and
    // up at 11, and the next stroke starts at 22; with Alt the four events take 10 to 13 and the
    // next starts at 24. Callers that sample state in between rely on these times. The time is
    // taken by value, so the caller's own counter does not advance.
    void Strokes(std::initializer_list<Stroke> strokes, uint32_t at = 10) {
        for (const Stroke& s : strokes) {
            if (s.alt) hl->KeyDown(WsKey::Alt, at++);
            hl->KeyDown(s.key, at++);
            hl->KeyUp(s.key, at++);
            if (s.alt) hl->KeyUp(WsKey::Alt, at++);
            at += 10;
        }
    }

    // The ids of the Command messages the window received, in order of arrival, since the log was
    // last cleared.
    std::vector<uintptr_t> Commands(WsHandle w) {
        std::vector<uintptr_t> out;
        for (const TestWindow::Entry& e : T(w).log)
            if (e.message == WsMsg::Command) out.push_back(e.wParam);
        return out;
    }

    // The bar of the window opened last. Destroying that window destroys the bar too, so the
    // handle is stale until the next OpenWithBar.
    WsMenu mBar = 0;
};

// ---- menu objects ----

TEST_F(WsMenuTest, ItemCallsAnswerWhatTheItemsHoldAndRefuseWhatIsMissing) {
    const WsMenu m = WsCreateMenu();
    const WsMenu sub = WsCreateMenu();
    ASSERT_TRUE(WsAppendMenu(m, WsMenuFlag::Enabled, 100, "&New Game..."));
    ASSERT_TRUE(WsAppendMenu(m, WsMenuFlag::Separator, 0, nullptr));
    // Grey items carry both bits throughout these tests: one for the look and one for refusing to
    // be chosen.
    ASSERT_TRUE(WsAppendMenu(m, WsMenuFlag::Grayed | WsMenuFlag::Disabled, 114, "C&ut"));
    ASSERT_TRUE(WsAppendMenu(m, WsMenuFlag::Popup, sub, "&More"));
    EXPECT_EQ(WsGetMenuItemCount(m), 4);
    EXPECT_EQ(WsGetMenuItemId(m, 0), 100u);
    EXPECT_EQ(WsGetMenuItemId(m, 1), 0u) << "a separator keeps id 0";
    // All bits set stands for "no id" here, and the same value answers for a missing item further
    // down, so a caller has to tell the two apart with WsGetSubMenu.
    EXPECT_EQ(WsGetMenuItemId(m, 3), 0xFFFFFFFFu) << "a pop-up has no id";
    EXPECT_EQ(WsGetSubMenu(m, 3), sub);
    EXPECT_EQ(WsGetSubMenu(m, 0), 0u);
    EXPECT_EQ(WsGetMenuState(m, 1), WsMenuFlag::Separator);
    EXPECT_EQ(WsGetMenuState(m, 2), WsMenuFlag::Grayed | WsMenuFlag::Disabled);
    EXPECT_EQ(WsGetMenuState(m, 3), WsMenuFlag::Popup);
    EXPECT_EQ(MenuString(m, 0), "&New Game...");
    EXPECT_EQ(MenuString(m, 1), "") << "a separator has no text";

    // Texts are cut to the buffer, with the terminator.
    char small[5] = "xxxx";
    // The size counts the terminator: 5 bytes hold "&New" and the zero, and the answer is 4.
    EXPECT_EQ(WsGetMenuString(m, 0, small, 5), 4);
    EXPECT_STREQ(small, "&New");
    // With no room at all nothing can be written, not even the terminator.
    EXPECT_EQ(WsGetMenuString(m, 0, small, 0), 0);

    // Enabling and checking answer the previous state.
    EXPECT_EQ(WsEnableMenuItem(m, 2, WsMenuFlag::Enabled), int(WsMenuFlag::Grayed | WsMenuFlag::Disabled));
    // Puts the grey state back, and the answer 0 shows that the call before had cleared it. The
    // check after WsModifyMenu needs the item grey again.
    EXPECT_EQ(WsEnableMenuItem(m, 2, WsMenuFlag::Grayed | WsMenuFlag::Disabled), 0);
    EXPECT_EQ(WsCheckMenuItem(m, 0, true), 0);
    EXPECT_EQ(WsCheckMenuItem(m, 0, true), int(WsMenuFlag::Checked));
    EXPECT_EQ(WsGetMenuState(m, 0), WsMenuFlag::Checked);
    EXPECT_EQ(WsCheckMenuItem(m, 0, false), int(WsMenuFlag::Checked));

    // Modify replaces id and text; the states stay, state bits given are added.
    EXPECT_TRUE(WsModifyMenu(m, 2, WsMenuFlag::Enabled, 250, "Renamed"));
    EXPECT_EQ(WsGetMenuItemId(m, 2), 250u);
    EXPECT_EQ(MenuString(m, 2), "Renamed");
    EXPECT_EQ(WsGetMenuState(m, 2), WsMenuFlag::Grayed | WsMenuFlag::Disabled);
    EXPECT_TRUE(WsModifyMenu(m, 0, WsMenuFlag::Checked, 100, "&New Game..."));
    EXPECT_EQ(WsGetMenuState(m, 0), WsMenuFlag::Checked);
    // Turning the checked item into a separator drops the mark, the exception to states being
    // kept.
    EXPECT_TRUE(WsModifyMenu(m, 0, WsMenuFlag::Separator, 0, nullptr));
    EXPECT_EQ(WsGetMenuState(m, 0), WsMenuFlag::Separator) << "a separator has no check mark";
    EXPECT_TRUE(WsModifyMenu(m, 0, WsMenuFlag::Enabled, 100, "&New Game..."));

    // Missing items and handles.
    const WsMenu gone = WsCreateMenu();
    ASSERT_TRUE(WsDestroyMenu(gone));
    // The menu has positions 0 to 3, so 4 is the first one past the end. The others are a negative
    // position, a destroyed menu and the zero handle; all four must give the same answers.
    for (const auto& [menu, position] : std::vector<std::pair<WsMenu, int>>{{m, 4}, {m, -1}, {gone, 0}, {0, 0}}) {
        SCOPED_TRACE(testing::Message() << menu << "/" << position);
        EXPECT_EQ(WsGetMenuState(menu, position), 0xFFFFFFFFu);
        EXPECT_EQ(WsGetMenuItemId(menu, position), 0xFFFFFFFFu);
        EXPECT_EQ(WsGetSubMenu(menu, position), 0u);
        EXPECT_EQ(WsGetMenuString(menu, position, small, 5), 0);
        // -1 has to differ from 0, which is the valid answer for an item that was enabled before
        // the call.
        EXPECT_EQ(WsEnableMenuItem(menu, position, WsMenuFlag::Grayed), -1);
        EXPECT_EQ(WsCheckMenuItem(menu, position, true), -1);
        EXPECT_FALSE(WsModifyMenu(menu, position, 0, 1, "x"));
    }
    EXPECT_EQ(WsGetMenuItemCount(gone), -1);
    EXPECT_FALSE(WsIsMenu(gone));
    // Destroying twice is refused, not repeated.
    EXPECT_FALSE(WsDestroyMenu(gone));
    EXPECT_FALSE(WsAppendMenu(gone, 0, 1, "x"));
    EXPECT_NE(WsCreateMenu(), gone) << "handles are never given again";

    // A pop-up must be a menu, and may not open the menu it goes into (at any depth).
    EXPECT_FALSE(WsAppendMenu(m, WsMenuFlag::Popup, gone, "gone"));
    // A menu that could be reached from itself would send a walk through its submenus round for
    // ever. The second case is the indirect one: m already opens sub, so putting m into sub would
    // close a ring of two.
    EXPECT_FALSE(WsAppendMenu(m, WsMenuFlag::Popup, m, "itself"));
    EXPECT_FALSE(WsAppendMenu(sub, WsMenuFlag::Popup, m, "its holder"));
    EXPECT_FALSE(WsModifyMenu(m, 0, WsMenuFlag::Popup, m, "itself"));
    // Refused calls left the menu with its four items.
    EXPECT_EQ(WsGetMenuItemCount(m), 4);
}

TEST_F(WsMenuTest, SharedPopUpsOutliveOneBarAndShowOneState) {
    const WsMenu main = WsLoadMenuTemplate(kBarTemplate);
    const WsMenu file = WsGetSubMenu(main, 0);
    // Both bars refer to the File menu of the first one and do not get copies, so it now has three
    // holders.
    const WsMenu barA = WsCreateMenu(), barB = WsCreateMenu();
    ASSERT_TRUE(WsAppendMenu(barA, WsMenuFlag::Popup, file, "&File"));
    ASSERT_TRUE(WsAppendMenu(barB, WsMenuFlag::Popup, file, "&File"));

    // A state set through one bar is the state the other shows.
    EXPECT_EQ(WsEnableMenuItem(WsGetSubMenu(barA, 0), 1, WsMenuFlag::Grayed | WsMenuFlag::Disabled), 0);
    EXPECT_EQ(WsGetMenuState(WsGetSubMenu(barB, 0), 1), WsMenuFlag::Grayed | WsMenuFlag::Disabled);

    ASSERT_TRUE(WsDestroyMenu(barA));
    EXPECT_TRUE(WsIsMenu(file)) << "the main bar and bar B still hold it";
    ASSERT_TRUE(WsDestroyMenu(main));
    EXPECT_TRUE(WsIsMenu(file)) << "bar B still holds it";
    EXPECT_FALSE(WsIsMenu(WsGetSubMenu(main, 1))) << "Edit had only the main bar";
    EXPECT_EQ(WsGetSubMenu(barB, 0), file);
    // Nobody calls WsDestroyMenu on File itself. Its holders go one by one, from three to none,
    // and the last one takes it along.
    ASSERT_TRUE(WsDestroyMenu(barB));
    EXPECT_FALSE(WsIsMenu(file)) << "held only, it goes with its last holder";

    // A pop-up destroyed while held stays until its holder goes.
    const WsMenu popup = WsCreateMenu(), bar = WsCreateMenu();
    ASSERT_TRUE(WsAppendMenu(bar, WsMenuFlag::Popup, popup, "P"));
    // The call succeeds although the menu stays usable: the destruction is put off until the last
    // hold is released.
    EXPECT_TRUE(WsDestroyMenu(popup));
    EXPECT_TRUE(WsIsMenu(popup));
    // Replacing the item releases the hold.
    ASSERT_TRUE(WsModifyMenu(bar, 0, WsMenuFlag::Enabled, 5, "Plain"));
    EXPECT_FALSE(WsIsMenu(popup));

    // A window's bar goes with the window; the pop-ups it shares do not.
    const WsMenu shared = WsCreateMenu();
    const WsMenu keeper = WsCreateMenu(), windowBar = WsCreateMenu();
    ASSERT_TRUE(WsAppendMenu(shared, 0, 1, "Item"));
    // The keeper is what saves the shared pop-up. Without this second holder it would go together
    // with the window's bar.
    ASSERT_TRUE(WsAppendMenu(keeper, WsMenuFlag::Popup, shared, "S"));
    ASSERT_TRUE(WsAppendMenu(windowBar, WsMenuFlag::Popup, shared, "S"));
    const WsHandle w = Open({0, 0, 300, 200}, 1, 0, WsStyle::OverlappedWindow);
    // From here the window is responsible for the bar; the test destroys only the window.
    ASSERT_TRUE(WsSetMenu(w, windowBar));
    ASSERT_TRUE(WsDestroyWindow(w));
    EXPECT_FALSE(WsIsMenu(windowBar));
    EXPECT_TRUE(WsIsMenu(shared));
    EXPECT_EQ(WsGetMenuItemCount(shared), 1);
}

// ---- templates ----

TEST_F(WsMenuTest, TheMainMenuTemplateGivesFourPopUpsOfFortyNineEntries) {
    std::string error;
    const WsMenu main = WsLoadMenuTemplate(ReadMainMenuTemplate(), &error);
    ASSERT_NE(main, 0u) << error;
    ASSERT_EQ(WsGetMenuItemCount(main), 4);
    // The part from the '#' on belongs to the text. Within quotes the character does not start a
    // comment, and the loader hands it on unchanged.
    const char* titles[] = {"&File#file", "&Edit#edit", "&Game#game", "&Window#wind"};
    const int counts[] = {14, 8, 11, 16};
    int total = 0;
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(MenuString(main, i), titles[i]);
        EXPECT_EQ(WsGetMenuItemCount(WsGetSubMenu(main, i)), counts[i]) << titles[i];
        total += counts[i];
    }
    EXPECT_EQ(total, 49);
    const WsMenu file = WsGetSubMenu(main, 0), edit = WsGetSubMenu(main, 1), window = WsGetSubMenu(main, 3);
    EXPECT_EQ(MenuString(file, 0), "&New Game...#new ") << "the blank before the end stays";
    EXPECT_EQ(WsGetMenuItemId(file, 0), 100u);
    EXPECT_EQ(WsGetMenuState(file, 2), WsMenuFlag::Separator);
    EXPECT_EQ(MenuString(file, 13), "E&xit#quit");
    EXPECT_EQ(WsGetMenuState(edit, 0), WsMenuFlag::Grayed | WsMenuFlag::Disabled) << "Cut is grey";
    EXPECT_EQ(WsGetMenuState(edit, 5), 0u) << "Undo Move is not";
    // The last position of the last menu, so entries that were lost or added on the way would show
    // up here.
    EXPECT_EQ(MenuString(window, 15), "&Maximize Game &Windows#zoom");
    EXPECT_EQ(WsGetMenuItemId(window, 15), 148u);
}

TEST_F(WsMenuTest, TemplateSyntaxEscapesAndOptions) {
    std::string error;
    const WsMenu m = WsLoadMenuTemplate("# comment\r\n\r\n  POPUP \"A \\\"q\\\" \\\\\"\r\n"
                                        "\tITEM \"x\" 65535 CHECKED GRAYED\r\n"
                                        "   # indented comment\n"
                                        "\tITEM \"\" 0   \n"
                                        "END\n"
                                        "ITEM \"Top\" 7",
                                        &error);
    ASSERT_NE(m, 0u) << error;
    ASSERT_EQ(WsGetMenuItemCount(m), 2);
    EXPECT_EQ(MenuString(m, 0), "A \"q\" \\");
    const WsMenu a = WsGetSubMenu(m, 0);
    EXPECT_EQ(WsGetMenuItemId(a, 0), 65535u);
    // The keyword GRAYED sets two flags, the same pair that the item calls use.
    EXPECT_EQ(WsGetMenuState(a, 0), WsMenuFlag::Checked | WsMenuFlag::Grayed | WsMenuFlag::Disabled);
    EXPECT_EQ(WsGetMenuItemId(a, 1), 0u);
    EXPECT_EQ(WsGetMenuItemId(m, 1), 7u) << "a command on the bar itself";
    // 0 and not -1: the result is a real menu without items, unlike the zero handle a refused text
    // gives.
    EXPECT_EQ(WsGetMenuItemCount(WsLoadMenuTemplate("")), 0) << "an empty text is an empty bar";
}

TEST_F(WsMenuTest, MalformedTemplatesAreRefusedWholeAndLimitsHold) {
    auto repeat = [](const std::string& line, int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += line;
        return s;
    };
    // nested(2) gives two POPUP lines, one ITEM and two END lines. The innermost menu has an item,
    // so depth is the only thing that varies.
    auto nested = [](int depth) {
        std::string s;
        for (int i = 0; i < depth; ++i) s += "POPUP \"p\"\n";
        s += "ITEM \"x\" 1\n";
        for (int i = 0; i < depth; ++i) s += "END\n";
        return s;
    };
    const std::string text255(255, 'a');
    struct Case {
        const char* what;
        // A std::string and not a C string, because the case with a NUL byte must keep what
        // follows the zero.
        std::string text;
        bool ok;
    } cases[] = {
        {"unbalanced END", "END\n", false},
        {"POPUP without END", "POPUP \"A\"\nITEM \"x\" 1\n", false},
        {"unknown keyword", "MENUITEM \"x\" 1\n", false},
        {"lower-case keyword", "item \"x\" 1\n", false},
        {"unknown option", "ITEM \"x\" 1 BOLD\n", false},
        {"option twice", "ITEM \"x\" 1 GRAYED GRAYED\n", false},
        {"trailing garbage after END", "POPUP \"A\"\nEND x\n", false},
        {"trailing garbage after the text", "POPUP \"A\" 3\nEND\n", false},
        {"text glued to the id", "ITEM \"x\"1\n", false},
        {"id missing", "ITEM \"x\"\n", false},
        {"id negative", "ITEM \"x\" -1\n", false},
        {"id too big", "ITEM \"x\" 65536\n", false},
        {"id with letters", "ITEM \"x\" 12a\n", false},
        {"quote not closed", "ITEM \"x 1\n", false},
        {"unknown escape", "ITEM \"a\\n\" 1\n", false},
        {"control byte in text", std::string("ITEM \"a\x01\" 1\n"), false},
        {"NUL byte", std::string("ITEM \"a\" 1\n") + std::string(1, '\0') + "\n", false},
        {"lone CR inside a line", "ITEM \"a\"\r 1\n", false},
        {"text of 255 bytes", "ITEM \"" + text255 + "\" 1\n", true},
        {"text of 256 bytes", "ITEM \"" + text255 + "b\" 1\n", false},
        {"256 items in a menu", repeat("SEPARATOR\n", 256), true},
        {"257 items in a menu", repeat("SEPARATOR\n", 257), false},
        {"depth 4", nested(4), true},
        {"depth 5", nested(5), false},
        {"64 KiB of text", repeat("#\n", 32768), true},
        {"more than 64 KiB", repeat("#\n", 32768) + "\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Handles are given in sequence, so this one marks the position before the load. If the
        // next handle after a refusal is exactly one higher, the loader created nothing, not even
        // a menu it cleaned up again.
        const WsMenu before = WsCreateMenu();
        std::string error;
        const WsMenu m = WsLoadMenuTemplate(c.text, &error);
        if (c.ok) {
            EXPECT_NE(m, 0u) << error;
            EXPECT_TRUE(error.empty());
            continue;
        }
        EXPECT_EQ(m, 0u);
        // A refusal has to give a reason along with the zero handle.
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(WsCreateMenu(), before + 1) << "no menu was made for a refused text";
    }
}

// ---- the strip in the frame ----

TEST_F(WsMenuTest, TheBarTakesAStripUnderTheCaptionAndTheClientAreaFollows) {
    const WsHandle w = Open({100, 80, 500, 380}, 3, 0, WsStyle::OverlappedWindow);
    Drain();
    const GdiRect plain = WsGetInsets(w);
    const GdiRect client = WsGetClientRect(w);
    const int strip = WsGetMetric(WsMetric::MenuHeight);
    ASSERT_GT(strip, 0);

    // An empty bar takes no strip and changes nothing.
    const WsMenu bar = WsCreateMenu();
    T(w).log.clear();
    ASSERT_TRUE(WsSetMenu(w, bar));
    EXPECT_EQ(WsGetMenu(w), bar);
    EXPECT_EQ(WsGetInsets(w).top, plain.top);
    // The frame did not change, so the window is not told about a new size.
    EXPECT_EQ(T(w).Count(WsMsg::Size), 0);

    // Items, then WsDrawMenuBar: the strip appears and the client area loses its height.
    ASSERT_TRUE(WsAppendMenu(bar, WsMenuFlag::Popup, WsCreateMenu(), "&File"));
    // Adding an item to a menu does not touch the windows that show it. The frame is measured
    // again in this call, which is why the size message is counted after it.
    WsDrawMenuBar(w);
    EXPECT_EQ(WsGetInsets(w).top, plain.top + strip);
    EXPECT_EQ(WsGetClientRect(w).bottom, client.bottom - strip);
    ASSERT_EQ(T(w).Count(WsMsg::Size), 1);
    EXPECT_EQ(WsParamY(T(w).Last(WsMsg::Size)->lParam), int(client.bottom) - strip);
    EXPECT_EQ(WsParamX(T(w).Last(WsMsg::Size)->lParam), int(client.right));

    // Hit test: the strip answers Menu, the caption above it and the client below stay what they were.
    const GdiRect outer = WsGetWindowRect(w);
    auto hit = [&](int x, int y) { return int(WsSendMessage(w, WsMsg::NcHitTest, 0, WsMakePointParam(x, y))); };
    // Without a bar the client area began here, so this is the first row of the strip. The
    // window's top is 80.
    const int stripTop = outer.top + plain.top;
    // First and last row of the strip, then a point in the caption and the first row below the
    // strip. An error of one pixel at either end shows.
    EXPECT_EQ(hit(outer.left + 50, stripTop), WsHit::Menu);
    EXPECT_EQ(hit(outer.left + 50, stripTop + strip - 1), WsHit::Menu);
    EXPECT_EQ(hit(outer.left + 50, stripTop - 5), WsHit::Caption);
    EXPECT_EQ(hit(outer.left + 50, stripTop + strip), WsHit::Client);
    EXPECT_EQ(WsClientToScreen(w, {0, 0}).y, stripTop + strip);

    // Taking the bar away gives the height back.
    ASSERT_TRUE(WsSetMenu(w, 0));
    EXPECT_EQ(WsGetInsets(w).top, plain.top);
    EXPECT_EQ(WsGetClientRect(w).bottom, client.bottom);
    // The second of two: one when the strip came, one now that it went.
    EXPECT_EQ(T(w).Count(WsMsg::Size), 2);
    // A point that answered Menu a moment ago is client area again.
    EXPECT_EQ(hit(outer.left + 50, stripTop + 2), WsHit::Client);
    EXPECT_EQ(hit(outer.left + 50, stripTop - 2), WsHit::Caption);

    // Children have no bar; bars must be menus.
    const WsHandle child = Open({0, 0, 50, 50}, 2, w);
    EXPECT_FALSE(WsSetMenu(child, bar));
    EXPECT_FALSE(WsSetMenu(w, 0xDEAD));
    EXPECT_EQ(WsGetMenu(w), 0u);
}

// ---- by mouse ----

TEST_F(WsMenuTest, APressOnATitleOpensItsMenuAfterInitMenu) {
    const WsHandle w = OpenWithBar();
    // A start value no count can give, so a handler that was not called fails the check for 0.
    int popupsAtInit = -1;
    uintptr_t initBar = 0;
    T(w).handlers[WsMsg::InitMenu] = [&](WsHandle, uintptr_t wParam, intptr_t) {
        popupsAtInit = int(Popups().size());
        initBar = wParam;
        return 0;
    };
    WsOpenMenuInfo seen;
    const GdiPoint edit = TitlePoint(w, 1);
    hl->MoveMouse(edit.x, edit.y, 10);
    hl->Press(0, 20);
    hl->Release(0, 30);
    // Sampled in the middle of the run, because the pop-up is gone by the time RunFor returns and
    // the checks are made.
    hl->At(40, [&] { WsMenuOpenPopupInfo(Popups().empty() ? 0 : Popups()[0], seen); });
    hl->KeyDown(WsKey::Escape, 50);
    hl->KeyDown(WsKey::Escape, 60);
    hl->RunFor(100);
    // The window gets its chance to update the items before they are laid out and shown. Sent
    // later, its changes would miss the pop-up on the screen.
    EXPECT_EQ(popupsAtInit, 0) << "InitMenu is sent before anything opens";
    EXPECT_EQ(initBar, mBar);
    EXPECT_EQ(T(w).Count(WsMsg::InitMenu), 1);
    EXPECT_EQ(seen.menu, WsGetSubMenu(mBar, 1)) << "released on its title, the menu stays open";
    EXPECT_EQ(seen.hot, -1) << "opened by mouse, nothing is highlighted";
    ASSERT_EQ(seen.items.size(), 4u);
    const GdiRect title = WsMenuTitleRects(WsRecord(w))[1].Offset(WsGetWindowRect(w).left, WsGetWindowRect(w).top);
    // The rows start 2 pixels inside the pop-up, so its left edge lines up with that of the title.
    EXPECT_EQ(seen.items[0].left - 2, title.left) << "dropped under its title";
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(WsGetCapture(), 0u);
    EXPECT_TRUE(Commands(w).empty());
}

TEST_F(WsMenuTest, ReleasingOnAnItemChoosesItOnlyWhenItCanBeChosen) {
    struct Case {
        const char* what;
        int title, item;      // item -1: released outside everything
        bool chosen;
        uintptr_t id;
    } cases[] = {
        {"enabled item", 0, 0, true, 100},
        {"item after a separator", 0, 3, true, 113},
        {"grey item", 1, 0, false, 0},
        {"separator", 1, 2, false, 0},
        {"checked item", 1, 3, true, 121},
        {"outside", 0, -1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WsHandle w = OpenWithBar();
        // Starts as true, so the later check also fails if the handler did not run at all.
        bool popupsAtCommand = true;
        T(w).handlers[WsMsg::Command] = [&](WsHandle, uintptr_t, intptr_t) {
            popupsAtCommand = !Popups().empty();
            return 0;
        };
        const GdiPoint title = TitlePoint(w, c.title);
        // One gesture: press on the title, move with the button held, release on the item. The
        // move has to be worked out at its time because the press opens the pop-up.
        hl->MoveMouse(title.x, title.y, 10);
        hl->Press(0, 20);
        if (c.item >= 0)
            MoveAt(30, [this, c] { return ItemPoint(0, c.item); });
        else
            hl->MoveMouse(790, 590, 30);
        hl->Release(0, 40);
        // A release on a grey item or a separator leaves the menu open. The click far from the
        // window and its pop-up then closes it, so the next case starts with nothing open.
        if (!c.chosen && c.item >= 0) hl->Click(790, 590, 0, 60);   // still open: a press outside closes
        hl->RunFor(100);
        if (c.chosen) {
            ASSERT_EQ(Commands(w).size(), 1u);
            EXPECT_EQ(Commands(w)[0], c.id);
            // Zero marks a command that came from a menu.
            EXPECT_EQ(T(w).Last(WsMsg::Command)->lParam, 0);
            EXPECT_FALSE(popupsAtCommand) << "the command is posted, taken after the menus closed";
        } else {
            EXPECT_TRUE(Commands(w).empty());
        }
        EXPECT_TRUE(Popups().empty());
        // The sum is 0 only if both counts are. The menus take the whole gesture, including the
        // click that closes them, which lands outside this window.
        EXPECT_EQ(T(w).Count(WsMsg::LButtonDown) + T(w).Count(WsMsg::LButtonUp), 0)
            << "the presses and releases were the menu's";
        // Takes the bar along, and the handler with its references to this round's variables is
        // not called again.
        WsDestroyWindow(w);
    }
}

TEST_F(WsMenuTest, TrackingAcrossTheBarSwitchesPopUpsAndOpensSubmenus) {
    const WsHandle w = OpenWithBar();
    std::vector<WsMenu> dropped;
    // Called 5 ms after a move, when the pop-up for the title under the pointer should have
    // replaced the one before. The button stays down from 20 to 70, so this is one continuous
    // drag.
    auto record = [&] { dropped.push_back(Info(0).menu); };
    const GdiPoint file = TitlePoint(w, 0), edit = TitlePoint(w, 1), game = TitlePoint(w, 2);
    hl->MoveMouse(file.x, file.y, 10);
    hl->Press(0, 20);
    hl->At(25, record);
    hl->MoveMouse(edit.x, edit.y, 30);
    hl->At(35, record);
    hl->MoveMouse(game.x, game.y, 40);
    hl->At(45, record);
    MoveAt(50, [this] { return ItemPoint(0, 1); });   // Options: its submenu opens
    WsOpenMenuInfo sub;
    hl->At(55, [&] { sub = Info(1); });
    // The pointer goes from the row that opened the submenu into the submenu, which must stay open
    // for the release to choose Sound, id 200.
    MoveAt(60, [this] { return ItemPoint(1, 0); });   // Sound
    hl->Release(0, 70);
    hl->RunFor(100);
    ASSERT_EQ(dropped.size(), 3u);
    EXPECT_EQ(dropped[0], WsGetSubMenu(mBar, 0));
    EXPECT_EQ(dropped[1], WsGetSubMenu(mBar, 1));
    EXPECT_EQ(dropped[2], WsGetSubMenu(mBar, 2));
    EXPECT_EQ(sub.menu, WsGetSubMenu(WsGetSubMenu(mBar, 2), 1));
    EXPECT_EQ(Commands(w), std::vector<uintptr_t>{200});
    EXPECT_EQ(T(w).Count(WsMsg::InitMenu), 1) << "once per tracking";
}

TEST_F(WsMenuTest, APressOnTheOpenTitleClosesAndAPressOutsideClosesAndActs) {
    const WsHandle w = OpenWithBar();
    const WsHandle other = Open({600, 400, 700, 500}, 5);
    // Opening the other window activated it. The bar's window has to be active again, or the last
    // click would not change the activation.
    WsSetActiveWindow(w);
    Drain();
    T(other).log.clear();
    const GdiPoint file = TitlePoint(w, 0);
    hl->Click(file.x, file.y, 0, 10);                  // opens
    hl->Click(file.x, file.y, 0, 20);                  // closes
    hl->Click(file.x, file.y, 0, 30);                  // opens again
    hl->Click(650, 450, 0, 40);                        // a press on another window: closes, then is that window's
    hl->RunFor(100);
    EXPECT_TRUE(Popups().empty());
    EXPECT_TRUE(Commands(w).empty());
    // The clicks at 10 and 30 start tracking; the one at 20 ends it and sends nothing.
    EXPECT_EQ(T(w).Count(WsMsg::InitMenu), 2);
    EXPECT_EQ(T(w).Count(WsMsg::LButtonDown), 0) << "the presses on the titles were the menu's";
    EXPECT_EQ(T(other).Count(WsMsg::LButtonDown), 1) << "the click outside is not lost";
    EXPECT_EQ(T(other).Count(WsMsg::LButtonUp), 1);
    ASSERT_NE(T(other).Last(WsMsg::LButtonDown), nullptr);
    // The press at (650, 450) lies 50 right and 50 below the corner at (600, 400). It is delivered
    // with its own position, not with one relative to the window whose menu was open.
    EXPECT_EQ(T(other).Last(WsMsg::LButtonDown)->lParam, WsMakePointParam(50, 50)) << "where it was made";
    EXPECT_EQ(WsGetActiveWindow(), other);
    EXPECT_EQ(WsGetCapture(), 0u);
    EXPECT_EQ(WsRecord(w)->menuHot, -1) << "the bar is left";

    // A right press in the window's own client area, with a menu open by keys: the same.
    WsSetActiveWindow(w);
    Drain();
    T(w).log.clear();
    const GdiPoint inside = WsClientToScreen(w, {300, 200});   // clear of the pop-up
    Strokes({{'F', true}}, 10);
    // Button 1 is the right one. The menu was opened by keys this time, and the press has to reach
    // the client area of the same window that owns the menu.
    hl->Click(inside.x, inside.y, 1, 50);
    hl->RunFor(100);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(T(w).Count(WsMsg::RButtonDown), 1);
    EXPECT_EQ(WsRecord(w)->menuHot, -1);
}

// ---- by keys ----

TEST_F(WsMenuTest, KeysOpenMoveAndChoose) {
    const uint8_t kAlt = WsKey::Alt;
    // The keys are pressed in turn and the commands are what must come out. Take Alt+E, Down, Up,
    // Up, Enter: Copy is highlighted on opening because Cut is grey, Down passes the separator to
    // Settings, Up returns to Copy, the second Up wraps past Cut to Settings, and Enter sends 121.
    // Cases with no commands must also end with the menus closed.
    struct Case {
        const char* what;
        std::vector<Stroke> keys;
        std::vector<uintptr_t> commands;
    } cases[] = {
        {"Alt alone, Down, Enter", {{kAlt}, {WsKey::Down}, {WsKey::Return}}, {100}},
        {"Alt alone, Enter, Down, Enter", {{kAlt}, {WsKey::Return}, {WsKey::Down}, {WsKey::Return}}, {101}},
        {"F10, Right, Down, Enter: Cut is grey, Copy comes first", {{WsKey::F10}, {WsKey::Right}, {WsKey::Down},
                                                                    {WsKey::Return}}, {115}},
        {"Down skips separators, Up wraps past the grey item", {{'E', true}, {WsKey::Down}, {WsKey::Up},
                                                                {WsKey::Up}, {WsKey::Return}}, {121}},
        {"Alt+letter opens the title, a letter chooses", {{'F', true}, {'X'}}, {113}},
        {"a grey item's letter does nothing", {{'E', true}, {'U'}, {WsKey::Escape}}, {}},
        {"Right and Left move between titles", {{'F', true}, {WsKey::Right}, {WsKey::Right}, {WsKey::Left},
                                                {WsKey::Return}}, {115}},
        {"Right opens a submenu, Enter chooses in it", {{'G', true}, {WsKey::Down}, {WsKey::Right},
                                                        {WsKey::Return}}, {200}},
        {"Left closes the submenu", {{'G', true}, {WsKey::Down}, {WsKey::Right}, {WsKey::Left}, {WsKey::Up},
                                     {WsKey::Return}}, {122}},
        {"one Escape closes the pop-up and leaves the bar", {{'F', true}, {WsKey::Escape}}, {}},
        {"Escape in a submenu closes only that", {{'G', true}, {WsKey::Down}, {WsKey::Right}, {WsKey::Escape},
                                                  {WsKey::Up}, {WsKey::Return}}, {122}},
        {"Escape in the bar, Alt alone and F10 leave", {{kAlt}, {WsKey::Escape}, {kAlt}, {kAlt}, {WsKey::F10},
                                                        {WsKey::F10}}, {}},
        {"Alt with a letter no title has opens nothing", {{'Q', true}}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WsHandle w = OpenWithBar();
        uint32_t at = 10;
        for (const Stroke& s : c.keys) {
            Strokes({s}, at);
            // Strokes does not hand its time back, so the step is made here. The longest stroke
            // takes 4 ms, which leaves a gap before the next.
            at += 20;
        }
        // A probe: if the menus still held the keyboard, this key would not arrive. It must also
        // be the only KeyDown in the log, which shows that no key meant for the menus slipped
        // through.
        hl->KeyDown('A', at);   // after the menus: an ordinary key reaches the window
        hl->KeyUp('A', at + 1);
        hl->RunFor(at + 50);
        EXPECT_EQ(Commands(w), c.commands);
        EXPECT_TRUE(Popups().empty());
        ASSERT_EQ(T(w).Count(WsMsg::KeyDown), 1) << "keys inside the menus are the menus'";
        EXPECT_EQ(T(w).Last(WsMsg::KeyDown)->wParam, uintptr_t('A'));
        WsDestroyWindow(w);
    }
}

TEST_F(WsMenuTest, KeysHighlightTheBarAndItems) {
    const WsHandle w = OpenWithBar();
    // -1 is a real value, meaning that no title is highlighted, so -2 stands for "not sampled".
    int hotAfterAlt = -2, hotAfterRight = -2;
    WsOpenMenuInfo afterAltE, afterDown;
    Strokes({{WsKey::Alt}}, 10);
    hl->At(20, [&] { hotAfterAlt = WsRecord(w)->menuHot; });
    Strokes({{WsKey::Right}}, 30);
    hl->At(40, [&] { hotAfterRight = WsRecord(w)->menuHot; });
    // Leaves the bar, so that Alt+E is tested from an idle window and not while a title is
    // selected.
    Strokes({{WsKey::Escape}}, 50);
    Strokes({{'E', true}}, 60);
    hl->At(70, [&] { afterAltE = Info(0); });
    Strokes({{WsKey::Down}}, 80);
    hl->At(90, [&] { afterDown = Info(0); });
    Strokes({{WsKey::Escape}, {WsKey::Escape}}, 100);
    hl->RunFor(200);
    EXPECT_EQ(hotAfterAlt, 0) << "Alt alone highlights the first title";
    EXPECT_EQ(hotAfterRight, 1);
    // Row 0 is the grey Cut, so the highlight starts on Copy in row 1. Down passes the separator
    // in row 2 and stops at Settings in row 3.
    EXPECT_EQ(afterAltE.hot, 1) << "opened by keys, the first item that can be chosen is highlighted";
    EXPECT_EQ(afterDown.hot, 3) << "the separator is passed over";
    EXPECT_EQ(WsRecord(w)->menuHot, -1);
}

TEST_F(WsMenuTest, AltHeldWithOtherKeysAndAltF4) {
    const WsHandle w = OpenWithBar();
    // Another key between Alt's press and release: no menu.
    hl->KeyDown(WsKey::Alt, 10);
    // Alt starts the menu on its release, and only if nothing else was pressed in between.
    // Otherwise the usual chords would leave the bar selected.
    hl->KeyDown(WsKey::Shift, 11);
    hl->KeyUp(WsKey::Shift, 12);
    hl->KeyUp(WsKey::Alt, 13);
    hl->RunFor(30);
    EXPECT_EQ(T(w).Count(WsMsg::InitMenu), 0);

    // Alt held: its repeats do not close the menu Alt+F opened, and Alt+X chooses in it.
    hl->KeyDown(WsKey::Alt, 10);
    hl->KeyDown('F', 11);
    hl->KeyUp('F', 12);
    // Two more presses without a release are what a held key produces when it repeats. A fresh
    // press of Alt would close the menu, so a repeat must be told apart from it.
    hl->KeyDown(WsKey::Alt, 20);
    hl->KeyDown(WsKey::Alt, 30);
    hl->KeyDown('X', 40);
    hl->KeyUp('X', 41);
    hl->KeyUp(WsKey::Alt, 42);
    hl->RunFor(60);
    EXPECT_EQ(Commands(w), std::vector<uintptr_t>{113});
    // The first half sent none, so this is the one from Alt+F.
    EXPECT_EQ(T(w).Count(WsMsg::InitMenu), 1);

    // There is no Close handler here, so the default procedure takes its course and destroys the
    // window.
    Strokes({{WsKey::F4, true}});
    hl->RunFor(50);
    EXPECT_FALSE(WsIsWindow(w));
}

// ---- the loop ----

TEST_F(WsMenuTest, WorkThatTakesMessagesGoesOnWhileMenusAreOpen) {
    const WsHandle w = OpenWithBar();
    int ticks = 0;
    T(w).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        ++ticks;
        return 0;
    };
    WsSetTimer(w, 1, 10);
    // A long piece of work that keeps the messages turning (as the computer's turn does) counts 20 ticks; the menus
    // are opened in its first ticks and closed long after it should have ended.
    uint32_t workEnded = 0, openWhenEnded = 0;
    // A message loop inside a message handler. The keys that open the menu are dispatched by this
    // loop. If an open menu ran a loop of its own within that dispatch, control would not come
    // back here before the menu closed, however many ticks had been counted.
    T(w).handlers[WsMsg::User] = [&](WsHandle, uintptr_t, intptr_t) {
        WsMessage m;
        while (ticks < 20 && WsGetMessage(m)) {
            WsTranslateMessage(m);
            WsDispatchMessage(m);
        }
        workEnded = WsTime();
        openWhenEnded = uint32_t(Popups().size());
        return 0;
    };
    const uint32_t start = WsTime();
    WsPostMessage(w, WsMsg::User, 0, 0);
    Strokes({{'F', true}}, 20);
    int ticksOpen = -1;
    // Taken while the menu must be open; -1 if it is not, which fails the check for 15 ticks. With
    // a tick every 10 ms, about 20 are due at this time.
    hl->At(200, [&] { ticksOpen = Popups().empty() ? -1 : ticks; });
    Strokes({{WsKey::Escape}}, 400);
    hl->RunFor(500);
    EXPECT_GE(ticksOpen, 15) << "timers fire while the menus are open";
    // Twenty ticks take about 200 ms, while Escape comes at 400. Any result below 300 means that
    // the work did not have to wait for the menu to close.
    EXPECT_LT(workEnded - start, 300u) << "the work ended while the menus were open";
    EXPECT_EQ(openWhenEnded, 1u);
    EXPECT_TRUE(Popups().empty());
    // With the timer gone no message arrives during the next wait, so the highlight has to last
    // without anything driving it.
    WsKillTimer(w, 1);

    // With nothing to come, the bar stays highlighted through the wait; Escape leaves it, and the menus open again.
    Strokes({{WsKey::Alt}}, 10);
    hl->RunFor(1000);
    EXPECT_EQ(WsRecord(w)->menuHot, 0);
    // The menus hold the capture while the bar is selected, even with no pop-up open.
    EXPECT_NE(WsGetCapture(), 0u);
    Strokes({{WsKey::Escape}}, 10);
    hl->RunFor(50);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(WsGetCapture(), 0u);
    EXPECT_EQ(WsRecord(w)->menuHot, -1);
    // Alt+F takes 10 to 13 and N follows at 24. Choosing New shows that the earlier tracking left
    // nothing behind that would block another.
    Strokes({{'F', true}, {'N'}}, 10);
    hl->RunFor(100);
    EXPECT_EQ(Commands(w), std::vector<uintptr_t>{100}) << "the menus open again afterwards";
}

TEST_F(WsMenuTest, MenusCloseWhenAnotherWindowIsActivatedOrTheMenusChange) {
    const WsHandle w = OpenWithBar();
    const WsHandle other = Open({600, 400, 700, 500}, 5);
    WsSetActiveWindow(w);
    Drain();
    // A window activated from a timer while the menus are open: they close and give up the capture.
    T(w).handlers[WsMsg::Timer] = [&](WsHandle, uintptr_t, intptr_t) {
        // Stopped first, so that the activation happens once and a later tick cannot take it away
        // from w again.
        WsKillTimer(w, 1);
        WsSetActiveWindow(other);
        return 0;
    };
    Strokes({{'F', true}});
    // Started at 25, when Alt+F is done, so the first tick comes with the menu open.
    hl->At(25, [&] { WsSetTimer(w, 1, 10); });
    hl->RunFor(100);
    EXPECT_EQ(WsGetActiveWindow(), other);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(WsGetCapture(), 0u);

    // The open pop-up's menu changes under it (in a message the loop dispatches): it is laid out again. When its
    // title stops opening it, it closes and the bar stays selected.
    WsSetActiveWindow(w);
    T(w).handlers.erase(WsMsg::Timer);
    // The change is made in the window's own handler, reached through the queue, as a program
    // would do it while its menu is open.
    T(w).handlers[WsMsg::User] = [&](WsHandle, uintptr_t wParam, intptr_t) {
        if (wParam == 1) WsAppendMenu(WsGetSubMenu(mBar, 0), 0, 300, "&Added");
        // Position 0 becomes a plain command, which also releases the bar's hold on the File menu
        // while its pop-up is on the screen. The tracking has to notice this and not go on with a
        // menu that may be gone.
        if (wParam == 2) WsModifyMenu(mBar, 0, WsMenuFlag::Enabled, 5, "Plain");
        return 0;
    };
    // The start value 9 cannot pass for the expected 0 if the sample is not taken.
    size_t itemsBefore = 0, itemsAfter = 0, popupsAfterModify = 9;
    Strokes({{'F', true}}, 10);
    hl->At(30, [&] { itemsBefore = Info(0).items.size(); });
    hl->At(31, [&] { WsPostMessage(w, WsMsg::User, 1, 0); });
    hl->At(40, [&] { itemsAfter = Info(0).items.size(); });
    hl->At(50, [&] { WsPostMessage(w, WsMsg::User, 2, 0); });
    hl->At(60, [&] { popupsAfterModify = Popups().size(); });
    Strokes({{WsKey::Escape}}, 70);
    hl->RunFor(100);
    EXPECT_EQ(itemsBefore, 4u);
    // The four rows of the template and the added one: the pop-up was laid out again without being
    // closed.
    EXPECT_EQ(itemsAfter, 5u);
    EXPECT_EQ(popupsAfterModify, 0u);
    EXPECT_EQ(T(w).Count(WsMsg::User), 2);
    EXPECT_EQ(WsGetCapture(), 0u);

    // A quit request closes the menus and stays for the loop outside them.
    Strokes({{'F', true}}, 10);
    hl->At(30, [] { WsPostQuitMessage(3); });
    WsMessage m;
    // WsGetMessage answers false for the quit message but still fills m, so the loop ends with the
    // exit code 3 in m.wParam.
    while (WsGetMessage(m)) {
        WsTranslateMessage(m);
        WsDispatchMessage(m);
    }
    EXPECT_EQ(m.wParam, 3u);
    EXPECT_TRUE(Popups().empty());
    EXPECT_EQ(WsGetCapture(), 0u);
}

// ---- drawing ----

TEST_F(WsMenuTest, TheBarAndAnOpenPopUpAreDrawn) {
    const WsHandle w = OpenWithBar();
    // Without the font there would be no text to count, and the pixel checks below would fail
    // without saying why.
    ASSERT_NE(GdiFont::Stock(), nullptr) << "the menu font";
    const GdiRect outer = WsGetWindowRect(w);
    // One rectangle from the first title's left to the last one's right, moved from window to
    // screen coordinates because the pixels are read from the composed screen.
    const GdiRect titles = [&] {
        const auto r = WsMenuTitleRects(WsRecord(w));
        return GdiRect{r.front().left, r.front().top, r.back().right, r.back().bottom}.Offset(outer.left, outer.top);
    }();
    // Composes the screen anew, so a call inside a callback sees the menus as they are at that
    // moment. The index is a palette entry, not a colour value.
    auto count = [&](const GdiRect& r, int index) {
        const GdiBitmap& s = WsComposeScreen();
        int n = 0;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x) n += s.Row(y)[x] == index;
        return n;
    };
    EXPECT_GT(count(titles, 0), 20) << "title text in black";
    EXPECT_EQ(count(titles, 4), 0) << "nothing highlighted";

    // Edit open by keys, Settings (checked) highlighted.
    int highlightOnBar = 0, greyCut = 0, blackCut = 0, checkOnSettings = 0, checkOnCopy = 0;
    // Alt+E opens the menu with Copy highlighted and takes 10 to 13. Down follows at 24 and moves
    // on to Settings, so the sample at 50 sees the final state.
    Strokes({{'E', true}, {WsKey::Down}}, 10);
    hl->At(50, [&] {
        const WsOpenMenuInfo edit = Info(0);
        // Leaves just this callback. The counts then keep their zeros, and the checks that want
        // more than zero fail after the run.
        ASSERT_EQ(edit.items.size(), 4u);
        highlightOnBar = count(titles, 4);
        greyCut = count(edit.items[0], 248);
        blackCut = count(edit.items[0], 0);
        // The first 16 pixels of a row, where the check mark goes and the text does not reach.
        // Copy has no mark and is not highlighted, so it serves as the counterpart to Settings.
        const GdiRect copyCheck{edit.items[1].left, edit.items[1].top, edit.items[1].left + 16, edit.items[1].bottom};
        const GdiRect settingsCheck{edit.items[3].left, edit.items[3].top, edit.items[3].left + 16,
                                    edit.items[3].bottom};
        checkOnCopy = count(copyCheck, 0);
        checkOnSettings = count(settingsCheck, 255);   // highlighted: white on navy
        // Saved here because the menu is closed again by the time the checks run.
        SaveTestArtefact("menu-open", ScreenImage());
    });
    Strokes({{WsKey::Escape}, {WsKey::Escape}}, 60);
    hl->RunFor(100);
    EXPECT_GT(highlightOnBar, 50) << "the open title is highlighted";
    EXPECT_GT(greyCut, 10) << "the grey item's text is grey";
    EXPECT_EQ(blackCut, 0);
    EXPECT_GT(checkOnSettings, 5) << "a check mark";
    EXPECT_EQ(checkOnCopy, 0) << "no check mark";
    EXPECT_EQ(count(titles, 4), 0) << "the highlight goes with the menus";
}


// The letter that chooses an item is the menus': the text the desktop types for that key press does not reach the
// window that has the focus once the item has been chosen (a dialog the item opened, say); the next key's does.
TEST_F(WsMenuTest, TheLetterThatChoosesAnItemTypesNothing) {
    const WsHandle w = OpenWithBar();
    // Gives the window the focus, so a character that got past the menus would land in its log.
    WsSetFocus(w);
    Strokes({{'F', true}}, 10);
    hl->KeyDown('X', 40);
    // The text arrives 1 ms after the key that chose Exit and closed the menu, so no menu is open
    // to absorb it. It has to be dropped because it belongs to a key press that the menus used.
    hl->TypeText("x", 41);
    hl->KeyUp('X', 42);
    hl->KeyDown('B', 60);   // this display types the key's character itself
    hl->KeyUp('B', 62);
    hl->RunFor(120);
    EXPECT_EQ(Commands(w), std::vector<uintptr_t>{113});
    std::vector<uintptr_t> typed;
    for (const TestWindow::Entry& e : T(w).log)
        if (e.message == WsMsg::Char) typed.push_back(e.wParam);
    // Just the one character. The 'x' is missing, and the 'b' shows that the suppression ended
    // with its key. It is lower case because Shift is not held.
    EXPECT_EQ(typed, std::vector<uintptr_t>{uintptr_t('b')});
    WsDestroyWindow(w);
}

}  // namespace
