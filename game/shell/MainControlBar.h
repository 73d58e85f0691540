#pragma once
// MainControlBar: the main window's control bar, a part the window owns. It owns the 25 buttons (0-12 in the left
// column, 13-24 in the right one; the index is also the button's id; they go with the bar), their states, pictures
// and help texts, and the rules that enable them from the game, the selected unit and the e-mail game. What a
// button does is the window's: the window hands the click handler in when the bar is made.
#include <cstdint>
#include <memory>

#include "framework/base/zCallback.h"
#include "game/shell/MainWindowButtons.h"

class PushButton;
class zWindow;
struct UnitRecord;
struct zPaneLongEvent;

class MainControlBar {
public:
    static constexpr int32_t kButtonCount = kControlBarButtons;

    MainControlBar();
    MainControlBar(const MainControlBar&) = delete;
    MainControlBar& operator=(const MainControlBar&) = delete;
    ~MainControlBar();

    // The 25 buttons made in `owner`, laid out for its current size, with their pictures and help texts;
    // `onClick` is every button's click handler.
    void Create(zWindow* owner, const zCallback& onClick);
    bool Exists() const { return mButtons[0] != nullptr; }

    PushButton* Button(int32_t index) const
    {
        return index >= 0 && index < kButtonCount ? mButtons[index].get() : nullptr;
    }
    // The button's state (0 without the button).
    int32_t ButtonState(int32_t index) const;
    void SetButtonState(int32_t index, int32_t state);
    // PushButton::Enable: a disabled button gets back the state it had; false keeps the state and disables it.
    void SetButtonEnabled(int32_t index, bool enabled);
    void SetButtonClickHandler(int32_t index, const zCallback& handler);
    bool IsButtonEnabled(int32_t index) const;
    void PressButton(int32_t index);
    // A button's command, key or menu item: when the button is enabled, its press and its click handler.
    void RunButton(int32_t index);
    // Every button's hover handler.
    void ShowStatusHelp(zPaneLongEvent* event);
    // Every button redrawn at once and its area validated.
    void RedrawButtons();
    // The buttons' pictures for the side.
    void ApplyButtonPictures(int32_t side);

    // ---- enabling rules ----
    void EnableTurnButtons(bool on);
    void UpdateButtonBar(bool unitSelected);
    void UpdateUnitButtons(UnitRecord* unit, uint16_t slot);
    // Deployment: only save, recon, info, strategic map and (unless a purchase is being placed) deploy are usable.
    void EnableForDeployment(bool placingPurchase);
    // Button 5.
    void ToggleTerrainView();

private:
    std::unique_ptr<PushButton> mButtons[kButtonCount];
};

// The two tests behind the embark button (canEmbarkHere: game/model/UnitRules.h).
bool canDisembarkHere(const UnitRecord& unit);
