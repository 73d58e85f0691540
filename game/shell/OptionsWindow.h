#pragma once
// OptionsWindow: the small modal settings dialog of the "mprf" command: a volume dial and on/off toggles for
// sound muted, history logging, hexside outlines, animations, the backdrop and music. Its art follows the side
// theme, and is rebuilt when "Arrt" announces a new side while the window is up.
//
// The window shows itself when made and closes itself on OK or Cancel (Enter and Escape). OK applies the toggles
// and the volume; during a game history logging can be switched off (after a warning) but never on.
#include <cstdint>
#include <memory>

#include "framework/base/ScopedInstall.h"
#include "game/shell/SettingsDialog.h"

class DialArt;
class DialControl;
class PushButton;

class OptionsWindow : public SettingsDialog {
public:
    // The OK and Cancel buttons' values.
    static constexpr int32_t kOk = 7;
    static constexpr int32_t kCancel = 6;
    // The toggles, in order.
    static constexpr int32_t kMuteToggle = 0;
    static constexpr int32_t kLoggingToggle = 1;
    static constexpr int32_t kHexsidesToggle = 2;
    static constexpr int32_t kAnimationToggle = 3;
    static constexpr int32_t kBackdropToggle = 4;
    static constexpr int32_t kMusicToggle = 5;
    static constexpr int32_t kToggles = 6;
    static constexpr const char* kTitle = "Settings";

    static constexpr const char* kDisableLoggingWarning =
        "WARNING: If you disable history logging now, you will never be able to enable it again for this game.";
    static constexpr const char* kLoggingOnlyAtStart =
        "Sorry, you can only enable history logging before starting a NEW game. It has been turned off.";
    static constexpr const char* kNoLoggingInEmail =
        "Sorry, you can't turn logging on during an E-Mail game. It has been turned off.";

    // Modal, pop-up, not resizable, taking keys; "Arrt" registered with the application; the art built, the
    // window centred on the screen and shown. "exNilPtr" when something cannot be allocated.
    OptionsWindow();
    // Unregisters "Arrt"; the pictures, buttons, toggles, dial and key table go with the window.
    ~OptionsWindow() override;

    // (Re)builds the art, buttons, toggles, dial and key table for the current side theme. The first build takes
    // the states from the settings; a rebuild keeps what the player has set in the window so far.
    void BuildArt(int32_t unused = 0);
    // OK (7) or Cancel (6): what the buttons, Enter and Escape choose.
    void Apply(int32_t value);
    // The dial's listener: a beep at the dial's volume, then the volume before.
    void TestVolume(uint32_t unused = 0);

    // ---- looking (tests) ----
    PushButton* Toggle(int32_t i) const { return i >= 0 && i < kToggles ? mToggles[i].get() : nullptr; }
    DialControl* VolumeDial() const { return mDial.get(); }
    bool IsToggleOn(int32_t i) const;
    // The art side the window was last built for.
    uint32_t ArtSide() const { return mArtSide; }

protected:
    void Choose(int32_t value) override { Apply(value); }

private:
    void DeleteArt();
    void SetToggle(int32_t i, bool on);
    // The logging rules of OK; false when the player chose to stay in the window.
    bool ApplyLogging();

    std::unique_ptr<PushButton> mToggles[kToggles];
    std::unique_ptr<DialArt> mDialArt;
    std::unique_ptr<DialControl> mDial;   // goes before its art
    uint32_t mArtSide = 1;
    // The window rebuilds its art on "Arrt" while it lives; the first of its parts to go.
    ScopedHook mSideThemeListener;
};

// Registers the options (2) and preferences (3) windows with the game-window factory.
void installSettingsWindows();
