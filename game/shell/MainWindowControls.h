#pragma once
// MainWindowControls: the main window's ground layer. It holds the control bar's 25 buttons and their states, the
// window's command states, the window mode (0 play, 1 battlefield review, 2 deployment), the layout size and the
// keyboard, with the rules that enable the buttons from the game, the selected unit and the e-mail game.
//
// The main window is built in layers, each over the one below and calling only down: this one, the turn flow
// (MainWindowTurns), the menu commands (MainWindowCommands) and the window itself (MainWindow). What a button does
// is decided above: the window hands the buttons' click handler down when the bar is made.
#include <cstdint>

#include "framework/base/zCallback.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/zWindow.h"

class PushButton;
class zKeyTable;
struct UnitRecord;
struct zPaneLongEvent;

class MainWindowControls : public zWindow {
public:
    static constexpr int32_t kButtonCount = 25;
    static constexpr int32_t kButtonWidth = 36;
    static constexpr int32_t kButtonHeight = 23;

    // Window modes.
    static constexpr int32_t kModePlay = 0;
    static constexpr int32_t kModeReview = 1;
    static constexpr int32_t kModeDeployment = 2;

    ~MainWindowControls() override;

    // Whether this is still the program's main window (false once it is being taken down).
    bool IsTheMainWindow() const;

    int32_t GetViewMode() const { return mMode; }
    void SetViewMode(int32_t mode) { mMode = mode; }
    // (45, 57, W - 42, H - 4) of the window's current frame.
    zRect& GetBattlefieldRect(zRect& rect) const;
    // W x H: the size of the window's client area, which the panes, buttons and decorations are laid out in (the
    // frame around it covers the rest of the screen).
    zPoint LayoutSize() const;
    // A command of the window's state table enabled or greyed.
    void SetCommandEnabled(const char* code, bool enabled);
    bool IsCommandEnabled(const char* code);

    PushButton* Button(int32_t index) const
    {
        return index >= 0 && index < kButtonCount ? mButtons[index] : nullptr;
    }
    // The button's state (0 without the button).
    int32_t ButtonState(int32_t index) const;
    void SetButtonState(int32_t index, int32_t state);
    // PushButton::Enable: a disabled button gets back the state it had; false keeps the state and disables it.
    void SetButtonEnabled(int32_t index, bool enabled);
    zKeyTable* KeyTable() const { return mKeyTable; }

    // ---- control bar and keyboard ----
    // The 25 buttons, their pictures and help texts; `onClick` is every button's click handler (the button's id is
    // its index).
    void CreateControlBar(const zCallback& onClick);
    void SetButtonClickHandler(int32_t index, const zCallback& handler);
    bool IsButtonEnabled(int32_t index) const;
    void PressButton(int32_t index);
    // A button's command, key or menu item: when the button is enabled, its press and its click handler.
    void RunButton(int32_t index);
    // Every button's hover handler.
    void ShowStatusHelp(zPaneLongEvent* event);
    void BuildKeyTable();
    bool KeyDown(uint32_t key) override;
    void EnableTurnButtons(bool on);
    void UpdateButtonBar(bool unitSelected);
    void UpdateUnitButtons(UnitRecord* unit, uint16_t slot);
    void EnterDeploymentMode(bool placingPurchase);
    void LeaveDeploymentMode();
    // Button 5.
    void ToggleTerrainView();
    // The buttons' pictures for the side.
    void ApplyButtonPictures(int32_t side);

protected:
    // The window on the rectangle; it is the program's main window from now on.
    explicit MainWindowControls(const zRect& rect);
    // It is the main window no longer (the window is being taken down).
    void StopBeingTheMainWindow();

    PushButton* mButtons[kButtonCount] = {};
    zKeyTable* mKeyTable = nullptr;
    int32_t mMode = kModePlay;
};

// The two tests behind the embark button (canEmbarkHere: game/model/UnitRules.h).
bool canDisembarkHere(const UnitRecord& unit);
