#pragma once
// PreferencesWindow: the modal dialog in which the player sets who plays each side and how the game is balanced.
// Per side four choice buttons (human, e-mail opponent, computer green, computer red) and two balance dials
// (-3..+3); five check boxes for the rules and display (supply and fuel, unit strengths, weather, hidden units
// shown inverted, watch the computer's moves). Enter confirms, Escape cancels.
//
// Run is used before a new scenario (mode 1), campaign (2) or e-mail game (3), which first write the new-game
// defaults, and during play (mode 0, the "pref" command). Confirming writes the game-state options, the two
// computer bytes, the computer's colour and the dial values: a human side's dials give its adjustment
// (sideExperience) and prestige setting (sidePrestigeSetting), a computer side's the computer's difficulty
// (enemyExperience) and income step (enemyPrestige), the Axis ones winning when both sides are computer-played.
// Listeners of gPreferencesChanged are then told with 0.
//
// The window is made hidden; Run shows it and hides it again; the caller deletes it.
#include <cstdint>
#include <memory>

#include "framework/base/zString.h"
#include "framework/ui/zPaneEvents.h"
#include "game/shell/SettingsDialog.h"

class DialControl;
class PushButton;
class zFont;
class zStyledText;

class PreferencesWindow : public SettingsDialog {
public:
    // Run's modes.
    static constexpr int32_t kModePlay = 0;
    static constexpr int32_t kModeScenario = 1;
    static constexpr int32_t kModeCampaign = 2;
    static constexpr int32_t kModeEmail = 3;
    // A side's choices.
    static constexpr int16_t kHuman = 0;
    static constexpr int16_t kEmail = 1;
    static constexpr int16_t kComputerGreen = 2;
    static constexpr int16_t kComputerRed = 3;
    // Result codes (the OK and Cancel buttons' values).
    static constexpr int16_t kOpen = -1;
    static constexpr int16_t kOk = 5;
    static constexpr int16_t kCancel = 6;
    // Check boxes, in order.
    static constexpr int32_t kSupplyBox = 0;
    static constexpr int32_t kStrengthsBox = 1;
    static constexpr int32_t kWeatherBox = 2;
    static constexpr int32_t kHiddenUnitsBox = 3;   // ticked: hidden units off
    static constexpr int32_t kWatchComputerBox = 4;
    static constexpr int32_t kCheckBoxes = 5;
    // Dials, in order.
    static constexpr int32_t kAlliedFirstDial = 0;
    static constexpr int32_t kAlliedSecondDial = 1;
    static constexpr int32_t kAxisFirstDial = 2;
    static constexpr int32_t kAxisSecondDial = 3;
    static constexpr int32_t kDials = 4;
    // Choice buttons: values 0-3 the Allies' (human, e-mail, green, red), 4-7 the Axis'.
    static constexpr int32_t kChoiceButtons = 8;
    static constexpr int32_t kAxisChoiceBase = 4;
    // The window's title (the driver of the tests and the window list know it by it).
    static constexpr const char* kTitle = "Preferences";

    // Builds the window hidden: modal, pop-up, not resizable, taking keys; sized to "prefswin.bmp" and centred on
    // the screen; the buttons, check boxes, dials and the title. "exNilPtr" when something cannot be allocated.
    PreferencesWindow();
    ~PreferencesWindow() override;

    // Shows the window for the mode and title name (mode 0 takes the current scenario's name) and waits for the
    // answer: true when the player cancelled (nothing written by the dialog itself; modes 1-3 have written the
    // defaults before), false when confirmed.
    bool Run(int32_t mode, const zString& name);
    // Makes a window, runs it and deletes it (the caller's convenience): Run's answer.
    static bool Run(int32_t mode, const char* name);

    // ---- window overrides ----
    // The background, then the title.
    void Draw(const zRect& rect) override;

    // ---- click handlers ----
    void SelectChoice(const zPaneByteEvent* event);

    // ---- looking (tests, the program driver) ----
    int16_t Result() const { return mResult; }
    int16_t AlliedChoice() const { return mAlliedChoice; }
    int16_t AxisChoice() const { return mAxisChoice; }
    PushButton* CheckBox(int32_t i) const { return i >= 0 && i < kCheckBoxes ? mCheckBoxes[i].get() : nullptr; }
    DialControl* Dial(int32_t i) const { return i >= 0 && i < kDials ? mDials[i].get() : nullptr; }
    PushButton* ChoiceButton(int32_t i) const { return i >= 0 && i < kChoiceButtons ? mChoices[i].get() : nullptr; }
    const zString& TitleText() const { return mTitle; }

    // The process-wide remembered dial values of each side (first, second), kept while a side's dials are
    // disabled by the other side's computer choice.
    static int16_t RememberedDial(int32_t dial);
    static void ResetRememberedDials();

protected:
    // OK (Enter) answers 5, Cancel (Escape) 6.
    void Choose(int32_t value) override { mResult = int16_t(value); }

private:
    void Build();
    // A side's choice buttons: the chosen one latched without press feedback, the one before back to state 1.
    void LatchChoice(int32_t base, int16_t previous, int16_t chosen);
    // The dials of a side follow the other side's choice (first = Allied or Axis dial index).
    void FollowChoice(int32_t firstDial, int16_t otherChoice);
    void WriteSettings();

    int16_t mResult = kOpen;
    // The parts, owned here (the title text goes before its font).
    std::unique_ptr<PushButton> mCheckBoxes[kCheckBoxes];
    std::unique_ptr<DialControl> mDials[kDials];
    std::unique_ptr<PushButton> mChoices[kChoiceButtons];
    int16_t mAxisChoice = kHuman;
    int16_t mAlliedChoice = kComputerGreen;
    std::unique_ptr<zFont> mTitleFont;
    std::unique_ptr<zStyledText> mTitleText;
    zString mTitle;
    int32_t mMode = kModePlay;
};
