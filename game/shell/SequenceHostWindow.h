#pragma once
// SequenceHostWindow: the one window of a running screen sequence. Modal, unframed, black, as large as the whole
// display and 5 pixels more on every side (its edges lie off the screen), with no menus. The screens are its child
// panes. Characters 3 and 13 end the current screen while the window is visible; it takes every key press, so no
// key reaches anything else.
#include <cstdint>

#include "framework/ui/zWindow.h"

class SequenceHostWindow : public zWindow {
public:
    static constexpr int32_t kMargin = 5;

    // Opened (not shown) over the display grown by kMargin.
    SequenceHostWindow();
    ~SequenceHostWindow() override;

    // The black fill, then the drawing is pushed to the screen at once.
    void Draw(const zRect& rect) override;
    // Nothing; the press is not handled.
    bool MouseDown(zEvent& event) override { return false; }
    // 3 and 13 finish the current screen when the window is visible; every key is handled.
    bool KeyDown(uint32_t key) override;
    void BuildMenus() override {}
    // A close request reaches the application while a game in play waits behind the screens (between turns, a
    // briefing) or a game is on its way to its battlefield (its start screens, a campaign's briefings between two
    // battles), so that the player is asked about the game as on the battlefield; at a battle's result screens the
    // game is closed as in its review, and at the intro's screens (title, loading) the run ends.
    bool IsClosable() const override;
};
