// Keyboard choice of buttons: Enter, Escape and letters, only for buttons in state 1, with a flash and no click.
#include <gtest/gtest.h>

#include <memory>

#include "ButtonFixture.h"
#include "framework/base/DebugOutput.h"
#include "framework/ui/ButtonKeyTable.h"
#include "framework/ui/PushButton.h"

// Supplies labelled buttons that all report to one log. Key choices must not click, so a test only
// has to check that the log stayed empty.
class ButtonKeyTableTest : public ButtonTest {
protected:
    // Each button is 10 high, so callers keep their y values at least 10 apart to avoid overlap.
    PushButton* Labelled(const char* text, int y)
    {
        PushButton* button = PushButton::Create(window, zRect(10, y, 20, y + 10), "gcommdn", "gcommup");
        zString label;
        label.AssignText(text);
        button->SetLabel(label, kEmptyRect);
        // The log belongs to the fixture object, so this address stays valid until after TearDown.
        button->SetClickHandler(&log, &EventLog::OnClick);
        return button;
    }
    EventLog log;
};

TEST_F(ButtonKeyTableTest, ALetterChoosesTheFirstEnabledButtonWhoseLabelBeginsWithIt)
{
    struct Case {
        uint32_t key;
        bool letters;
        bool disableSecond;
        int chosen;   // -1 none, else the button's index
    };
    // Either case of the letter finds "OK", but only while letters are allowed and the button is
    // enabled. Key 0 must not match the empty label, and 'o' + 256 must not be cut down to its low
    // byte, which is 'o'.
    const Case cases[] = {
        {'o', true, false, 1}, {'O', true, false, 1}, {'C', true, false, 0}, {'o', false, false, -1},
        {'o', true, true, -1}, {'x', true, false, -1}, {0, true, false, -1},  {'o' + 256, true, false, -1},
    };
    for (const Case& c : cases) {
        PushButton* buttons[3] = {Labelled("Cancel", 10), Labelled("OK", 40), Labelled("", 70)};
        std::unique_ptr<ButtonKeyTable> table(ButtonKeyTable::Create(4));
        for (PushButton* b : buttons) table->Add(b);
        if (c.disableSecond) buttons[1]->Disable();
        // Called only to empty the play log, so that the count below covers this key alone.
        Sounds();
        const uint32_t start = WsTime();
        EXPECT_EQ(table->HandleKey(c.key, c.letters), c.chosen >= 0) << c.key;
        EXPECT_EQ(table->Chosen(), c.chosen >= 0 ? buttons[c.chosen] : nullptr) << c.key;
        // The chosen button is flashed: 250 ms, both sounds, no click.
        EXPECT_EQ(int32_t(WsTime() - start) >= 250, c.chosen >= 0) << c.key;
        EXPECT_EQ(Sounds().size(), c.chosen >= 0 ? 2u : 0u) << c.key;
        EXPECT_TRUE(log.clicks.empty());
        // Clears the window for the next case, which places its buttons at the same spots. The
        // table is destroyed after this, at the end of the pass, so its destructor runs with the
        // buttons already gone.
        for (PushButton* b : buttons) delete b;
    }
}

TEST_F(ButtonKeyTableTest, EnterAndEscapeChooseTheDefaultAndCancelButtonsInStateOne)
{
    PushButton* ok = Labelled("OK", 10);
    PushButton* cancel = Labelled("Cancel", 40);
    std::unique_ptr<ButtonKeyTable> table(ButtonKeyTable::Create(2));
    EXPECT_FALSE(table->HandleKey(13, true)) << "no default button";
    EXPECT_FALSE(table->HandleKey(27, true)) << "no cancel button";
    table->SetDefault(ok);
    table->SetCancel(cancel);
    // State 4 is not state 1, so Enter finds nothing to choose. No earlier choice exists yet
    // either, which is why the answer can still be false.
    ok->SetState(4);
    EXPECT_FALSE(table->HandleKey(13, false)) << "a latched default is not chosen";
    ok->SetState(1);
    // Key 3 chooses the default button just as 13 does, and neither depends on letters being
    // allowed.
    EXPECT_TRUE(table->HandleKey(3, false));
    EXPECT_EQ(table->Chosen(), ok);
    EXPECT_TRUE(table->HandleKey(27, false));
    EXPECT_EQ(table->Chosen(), cancel);
    // The record stays: a later key that chooses nothing still answers true.
    EXPECT_TRUE(table->HandleKey('z', true));
    EXPECT_EQ(table->Chosen(), cancel);
    cancel->Disable();
    // The disabled button is not chosen again; true comes from the earlier choice. The answer says
    // that the table holds a choice, not that this key made one.
    EXPECT_TRUE(table->HandleKey(27, false));
    EXPECT_EQ(table->Chosen(), cancel);
    EXPECT_TRUE(log.clicks.empty());
}

TEST_F(ButtonKeyTableTest, AddingPastTheCapacityIsRefused)
{
    PushButton* a = Labelled("Alpha", 10);
    PushButton* b = Labelled("Beta", 40);
    std::unique_ptr<ButtonKeyTable> table(ButtonKeyTable::Create(1));
    // Has to exist before the refused Add, whose debug message it collects.
    DebugOutputCapture capture;
    EXPECT_TRUE(table->Add(a));
    EXPECT_FALSE(table->Add(b));
    EXPECT_EQ(table->Count(), 1);
    EXPECT_FALSE(capture.Text().empty());
    // Beta was never stored, so its letter finds nothing.
    EXPECT_FALSE(table->HandleKey('B', true));
    // A capacity of zero still gives a usable table, which refuses its first button and answers
    // false to keys.
    std::unique_ptr<ButtonKeyTable> empty(ButtonKeyTable::Create(0));
    EXPECT_FALSE(empty->Add(a));
    EXPECT_FALSE(empty->HandleKey('A', true));
}
