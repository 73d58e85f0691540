// One window holding one of each control, drawn from the demo data's art, kept as a picture for a person to look
// at; the pixels checked are the ones each control must have drawn.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "UiFixture.h"
#include "framework/base/zFile.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/StatePictureButton.h"
#include "framework/ui/TextListPane.h"
#include "framework/ui/zEditPane.h"
#include "platform/sys/SysPath.h"

namespace {

class NumberedList : public TextListPane {
public:
    using TextListPane::TextListPane;
    zString ItemText(int32_t row) override
    {
        if (row < 0 || row >= 30) return zString();
        return zString("Row %d of the list", int(row + 1));
    }
};

class ControlsWindow : public FloatingWindow {
public:
    ControlsWindow()
    {
        SetFrame(zRect(40, 40, 600, 420));
        SetTitle(zString("Controls"));
    }
};

using ControlsTest = DemoArtTest;

TEST_F(ControlsTest, AWindowWithOneOfEachControl)
{
    auto* window = new ControlsWindow();
    window->Open();
    UseArtPalette(window);

    PushButton* endTurn = PushButton::Create(window, zRect(10, 10, 10, 10), "gdright6", "gright06");
    PushButton* grey = PushButton::Create(window, zRect(10, 60, 10, 60), "gsun", "gsun");
    grey->Disable();
    RepeatButton* next = RepeatButton::Create(window, zRect(10, 110, 10, 110), "genextdn", "genextup");
    const char* states[5] = {"g-pur bs", "g-purgs3", "g-purgs4", "g-purrs3", "g-purrs4"};
    StatePictureButton* slot =
        StatePictureButton::Create(window, zRect(10, 160, 10, 160), "g-purub1", "g-purdb1", states);
    slot->SetState(2);
    DialControl dial(window, zRect(200, 10, 307, 85), gDialArt);
    dial.SetValue(2);

    auto* list = new NumberedList(window, zRect(200, 110, 420, 230));
    list->Open();
    list->SetContentSize(1, 30);
    list->Show();

    auto* bar = new ScrollBar(window, zRect(200, 260, 420, 278), nullptr);
    bar->SetRange(0, 50, 20);
    bar->SetPageStep(10);
    bar->SetLineStep(1);
    bar->Show();

    auto* edit = new zEditPane(window, zRect(200, 300, 420, 322));
    edit->CreateControl(true, 40);
    edit->SetText(zString("Colonel Hardy"));
    edit->Show();

    std::unique_ptr<RollUpControl> rollUp(RollUpControl::Create(window));
    window->Show();
    StepFor(100);

    EXPECT_NE(SaveScreen("controls"), "");

    // Every control is on the screen where it was placed: none of them left the window's fill colour there.
    const zColor fill = window->GetForeColor();
    for (zPane* pane : {static_cast<zPane*>(endTurn), static_cast<zPane*>(next), static_cast<zPane*>(slot),
                        static_cast<zPane*>(bar)}) {
        const GdiPoint p = ScreenOf(pane, 2, 2);
        const GdiRgb c = headless->ScreenColor(p.x, p.y);
        EXPECT_FALSE(c.r == fill.GetRed() && c.g == fill.GetGreen() && c.b == fill.GetBlue());
    }
    EXPECT_EQ(edit->Text(), zString("Colonel Hardy"));

    delete edit;
    delete bar;
    delete list;
    rollUp.reset();
    delete slot;
    delete next;
    delete grey;
    delete endTurn;
    delete window;
}

}  // namespace
