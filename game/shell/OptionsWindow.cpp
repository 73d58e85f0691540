/*
 * Lets the player change sound, music, history logging, map and backdrop settings, and puts them
 * into force only on OK. BuildArt fills the controls from the current settings and runs again
 * whenever the side theme changes, then carrying over what the controls show. The toggles and the
 * dial hold the player's choices until Apply reads them. Apply settles logging first, since that
 * step can refuse and leave the window open; any value but OK closes the window with the settings
 * untouched.
 */
#include "game/shell/OptionsWindow.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/shell/Backdrop.h"
#include "game/shell/ErrorBox.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/VerbatimText.h"

namespace {

// The window's pictures by art side.
const SideNameRow kOptionsArt[] = {
    {"almmwind.bmp", "gemmwind.bmp", "rummwind.bmp"},   // background
    {"al-okdwn.bmp", "gejawldn.bmp", "da-down.bmp"},    // OK pressed, up
    {"al-okups.bmp", "gejawlup.bmp", "da-up.bmp"},
    {"canceldn.bmp", "gecancdn.bmp", "rucancdn.bmp"},   // Cancel pressed, up
    {"cancelup.bmp", "gecancup.bmp", "rucancup.bmp"},
    {"alchonup.bmp", "gechonup.bmp", "ruchonup.bmp"},   // toggle on, off
    {"alchofup.bmp", "gechofup.bmp", "ruchofup.bmp"},
    {"al-mmgge.bmp", "ge-mmgge.bmp", "ru-mmgge.bmp"},   // the volume gauge
    {"alsdlwdn.bmp", "gesdlwdn.bmp", "rusdlwdn.bmp"},   // volume down pressed, up
    {"alsdlwup.bmp", "gesdlwup.bmp", "rusdlwup.bmp"},
    {"alsdhidn.bmp", "gesdhidn.bmp", "rusdhidn.bmp"},   // volume up pressed, up
    {"alsdhiup.bmp", "gesdhiup.bmp", "rusdhiup.bmp"},
};
// Rows into kOptionsArt. A button takes two rows in succession, so OK uses 1 and 2 and Cancel 3
// and 4; inserting a picture shifts the rows after it.
constexpr int32_t kBackgroundRow = 0;
constexpr int32_t kOkRow = 1;
constexpr int32_t kCancelRow = 3;
constexpr int32_t kToggleRow = 5;
constexpr int32_t kGaugeRow = 7;
constexpr int32_t kMinusRow = 8;
constexpr int32_t kPlusRow = 10;

const zRect kOptionsOkFrame(15, 262, 104, 284);
const zRect kOptionsCancelFrame(125, 262, 214, 284);
const zRect kDialFrame(61, 45, 167, 127);
const zRect kMinusRect(1, 52, 38, 74);
const zRect kPlusRect(70, 52, 107, 74);
const zRect kMuteFrame(91, 130, 102, 141);
constexpr int32_t kToggleLeft = 31;
constexpr int32_t kToggleSize = 11;
// Tops of the toggles after the mute toggle, which has its own frame. BuildArt reads entry i - 1
// for toggle i, so mute must stay toggle 0.
const int32_t kToggleTops[OptionsWindow::kToggles - 1] = {169, 187, 205, 223, 241};

const char* NameOf(int32_t row)
{
    return kOptionsArt[row][CurrentSideTheme()];
}

zWindow* CreateOptionsWindow()
{
    // Gives null when memory runs out instead of throwing; the constructor itself already opens
    // and shows the window.
    return new (std::nothrow) OptionsWindow();
}

zWindow* CreatePreferencesWindow()
{
    return new (std::nothrow) PreferencesWindow();
}

}  // namespace

void installSettingsWindows()
{
    RegisterGameWindowCreator(kOptionsWindowKind, &CreateOptionsWindow);
    RegisterGameWindowCreator(kPreferencesWindowKind, &CreatePreferencesWindow);
}

OptionsWindow::OptionsWindow() : SettingsDialog(kTitle)
{
    // The first routine registers BuildArt for the side theme command, the second takes it off
    // again when the listener goes. The application may be gone by then, hence the test.
    mSideThemeListener = ScopedHook(
        [this] { gTheApplication->Register(gSideThemeCommand, this, &OptionsWindow::BuildArt); },
        [this] {
            if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
        });
    Open();
    BuildArt(0);
    CenterOnScreen();
    Show();
}

OptionsWindow::~OptionsWindow() = default;

void OptionsWindow::DeleteArt()
{
    // The dial goes before the art it was built from.
    mDial.reset();
    mDialArt.reset();
    for (std::unique_ptr<PushButton>& toggle : mToggles) toggle.reset();
    ReleaseCommonParts();
}

bool OptionsWindow::IsToggleOn(int32_t i) const
{
    // A toggle that does not exist counts as off; SetToggle has no such test and needs the button
    // to be there.
    const PushButton* toggle = Toggle(i);
    return toggle != nullptr && toggle->State() == PushButton::kStateLatched;
}

void OptionsWindow::SetToggle(int32_t i, bool on)
{
    mToggles[i]->SetState(on ? PushButton::kStateLatched : PushButton::kStateUp);
}

void OptionsWindow::BuildArt(int32_t)
{
    // A rebuild keeps what the player has set so far.
    bool states[kToggles];
    int32_t dial = 0;
    // An existing dial marks a rebuild, since it is made after the toggles. The controls must be
    // read here, before DeleteArt removes them.
    if (mDial != nullptr) {
        for (int32_t i = 0; i < kToggles; ++i) states[i] = IsToggleOn(i);
        dial = mDial->Value();
    } else {
        states[kMuteToggle] = IsSoundMuted();
        states[kLoggingToggle] = isHistoryLoggingOn();
        states[kHexsidesToggle] = showHexsides != 0;
        states[kAnimationToggle] = animationOption != 0;
        states[kBackdropToggle] = gBackdrop != nullptr && gBackdrop->IsVisible();
        states[kMusicToggle] = isMusicEnabled();
        dial = DialFromVolume(GetSoundVolume());
    }
    DeleteArt();
    mArtSide = CurrentSideTheme();

    BuildBackground(NameOf(kBackgroundRow));

    int32_t row = kOkRow;
    mOkButton.reset(CreateSidePictureButton(this, kOptionsOkFrame, row, kOptionsArt));
    row = kCancelRow;
    mCancelButton.reset(CreateSidePictureButton(this, kOptionsCancelFrame, row, kOptionsArt));
    WireOkCancel(kOk, kCancel);

    for (int32_t i = 0; i < kToggles; ++i) {
        zRect frame = kMuteFrame;
        if (i != kMuteToggle) {
            // Toggle 1 has top 169 and so the frame (31, 169, 42, 180).
            const int32_t top = kToggleTops[i - 1];
            frame.Set(kToggleLeft, top, kToggleLeft + kToggleSize, top + kToggleSize);
        }
        // Set afresh for each toggle, because they share one pair of pictures and the call may
        // move row on.
        row = kToggleRow;
        mToggles[i].reset(CreateSidePictureButton(this, frame, row, kOptionsArt));
        // Not momentary, so a click leaves the button latched or up, the state IsToggleOn reads.
        mToggles[i]->SetMomentary(false);
        SetToggle(i, states[i]);
    }

    mDialArt.reset(MakeOrThrow<DialArt>());
    mDialArt->mDial = zMediaRef(NameOf(kGaugeRow), 0);
    mDialArt->mMinusRect = kMinusRect;
    mDialArt->mMinusDown = zMediaRef(NameOf(kMinusRow), 0);
    mDialArt->mMinusUp = zMediaRef(NameOf(kMinusRow + 1), 0);
    mDialArt->mPlusRect = kPlusRect;
    mDialArt->mPlusDown = zMediaRef(NameOf(kPlusRow), 0);
    mDialArt->mPlusUp = zMediaRef(NameOf(kPlusRow + 1), 0);
    mDial.reset(MakeOrThrow<DialControl>(this, kDialFrame, *mDialArt));
    // Set before the listener is added, so putting in the starting value cannot sound the test
    // beep.
    mDial->SetValue(dial);
    mDial->Listeners().Add(this, &OptionsWindow::TestVolume, 0);

    MakeKeyTable();

    // Matters for a rebuild under a window already on screen; the constructor calls Show itself
    // afterwards.
    if (IsVisible()) Redraw(kEmptyRect);
}

void OptionsWindow::TestVolume(uint32_t)
{
    if (mDial == nullptr) return;
    // The dial's volume holds just for the beep and the old one is put back, so Cancel has nothing
    // to undo.
    const uint8_t before = GetSoundVolume();
    SetSoundVolume(VolumeFromDial(mDial->Value()));
    PlayAlertBeep();
    SetSoundVolume(before);
}

bool OptionsWindow::ApplyLogging()
{
    // The result tells Apply whether to go on: false keeps the window open with no other setting
    // applied.
    const bool wanted = IsToggleOn(kLoggingToggle);
    // Without a main window on screen the choice is taken as it stands, with no question asked.
    if (!MainWindowVisible()) {
        setHistoryLogging(wanted);
        return true;
    }
    if (wanted == isHistoryLoggingOn()) return true;
    if (!wanted) {
        if (!AlertDialog::AskQuestion(verbatimText(kDisableLoggingWarning), AlertDialog::kQuestion, verbatimText("OK"),
                                      verbatimText("Cancel"))) {
            // The player kept logging after all, so the toggle goes back to on to match the
            // setting still in force.
            SetToggle(kLoggingToggle, true);
            return false;
        }
        setHistoryLogging(false);
        return true;
    }
    // Logging cannot begin in the middle of a game.
    SetToggle(kLoggingToggle, false);
    const char* text = recordsSeam().EMailGameUnderWay() ? kNoLoggingInEmail : kLoggingOnlyAtStart;
    // OK goes on to apply the other settings with logging still off; Cancel returns to the open
    // window.
    return AlertDialog::AskQuestion(verbatimText(text), AlertDialog::kQuestion, verbatimText("OK"), verbatimText("Cancel"));
}

void OptionsWindow::Apply(int32_t value)
{
    // A command that arrives while the window is already closing must not apply the settings
    // again.
    if (IsClosing()) return;
    if (value != kOk) {
        Close();
        return;
    }
    // Comes before the other settings, so a refusal leaves none of them half applied.
    if (!ApplyLogging()) return;

    SetSoundVolume(VolumeFromDial(mDial->Value()));
    SetSoundMuted(IsToggleOn(kMuteToggle));

    setMusicEnabled(IsToggleOn(kMusicToggle));
    if (gMidiPlayer != nullptr) gMidiPlayer->Play();

    const uint8_t hexsides = IsToggleOn(kHexsidesToggle) ? 1 : 0;
    // The battlefield reworks its hex outlines only when the option really changed.
    if (hexsides != showHexsides) {
        showHexsides = hexsides;
        if (battlefieldPane != nullptr) battlefieldPane->ApplyHexOutlineOption();
    }
    animationOption = IsToggleOn(kAnimationToggle) ? 1 : 0;

    // Without a backdrop the toggle has no effect; BuildArt shows it as off in that case when it
    // first reads the settings.
    if (gBackdrop != nullptr) {
        if (IsToggleOn(kBackdropToggle)) gBackdrop->Show();
        else gBackdrop->Hide();
    }
    Close();
}
