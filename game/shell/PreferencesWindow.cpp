/*
 * Runs the modal form that sets the options, the dials and who plays each side, for a new game or
 * the one in progress. The Run taking a plain string makes a window and hands over to the other
 * Run, which fills the controls from the game's globals, processes events until OK or Cancel and
 * hides the window. Both return true when nothing was confirmed and false after OK. Meanwhile
 * SelectChoice moves the latched buttons and holds or releases dials. After OK, WriteSettings
 * carries the controls back to the globals, and gPreferencesChanged is broadcast last.
 */
#include "game/shell/PreferencesWindow.h"

#include <memory>
#include <new>

#include "framework/base/MakeOrThrow.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCallback.h"
#include "framework/base/zException.h"
#include "framework/ui/WindowOrder.h"
#include "framework/base/zFileType.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/DialArt.h"
#include "framework/ui/DialControl.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/model/TurnRules.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindowParts.h"
#include "game/windows/VerbatimText.h"

namespace {

// Side numbers index sideIsComputer, sideExperience and the like, Axis first. The choice buttons
// run the other way, with the Allied group at base 0 and the Axis group at kAxisChoiceBase, so the
// two numberings must not be mixed.
constexpr int32_t kAxis = 0;
constexpr int32_t kAllies = 1;
constexpr int32_t kDialOffset = 3;   // a dial's -3..+3 against the stored 0..6

const zMediaRef kBackgroundPicture("prefswin.bmp", 1242);
const char kOkUp[] = "okup.bmp";
const char kOkDown[] = "okdn.bmp";
const char kCancelUp[] = "cancelup.bmp";
const char kCancelDown[] = "canceldn.bmp";
const char kCheckOn[] = "chkbon.bmp";
const char kCheckOff[] = "chkboff.bmp";

const zRect kOkFrame(57, 412, 146, 435);
const zRect kCancelFrame(186, 412, 257, 435);
const zRect kTitleFrame(18, 14, 312, 34);
const zRect kCheckBoxFrames[PreferencesWindow::kCheckBoxes] = {
    zRect(66, 349, 75, 360), zRect(147, 349, 158, 360), zRect(66, 367, 77, 378), zRect(147, 367, 158, 378),
    zRect(94, 386, 105, 397)};
const zRect kDialFrames[PreferencesWindow::kDials] = {zRect(31, 118, 138, 193), zRect(31, 218, 138, 293),
                                                      zRect(197, 118, 304, 193), zRect(197, 218, 304, 293)};

constexpr int32_t kChoiceTop = 302;
constexpr int32_t kChoiceSize = 28;
const int32_t kChoiceLeft[PreferencesWindow::kChoiceButtons] = {17, 51, 87, 122, 183, 218, 253, 288};
// Pressed and up faces of the choices of one side: human, e-mail, computer green, computer red; the Axis'
// human face is its own.
const char* const kChoiceFaces[PreferencesWindow::kChoiceButtons][2] = {
    {"allieddn.bmp", "alliedup.bmp"}, {"emaildn.bmp", "emailup.bmp"}, {"greendn.bmp", "greenup.bmp"},
    {"reddn.bmp", "redup.bmp"},       {"axisdn.bmp", "axisup.bmp"},   {"emaildn.bmp", "emailup.bmp"},
    {"greendn.bmp", "greenup.bmp"},   {"reddn.bmp", "redup.bmp"}};

const zColor kTitleColor(247, 231, 135);
const zColor kPreferencesTitleGround(43, 59, 59);

// The dial values kept while a side's dials are held at 0 by the other side's computer choice.
int16_t sRememberedDials[PreferencesWindow::kDials] = {0, 0, 0, 0};

// The window whose Run is waiting for its answer: one at a time, so that a second Start or Preferences command
// reaching the program meanwhile cannot stack a window (and the game it starts) over the one being answered.
PreferencesWindow* sRunning = nullptr;

// Marks a window as the one being answered for as long as this object lives, and clears the mark
// on every way out of Run, an exception included. It cannot be copied, because the copy's
// destructor would clear the mark while the window is still waiting.
struct RunningWindow {
    explicit RunningWindow(PreferencesWindow* window) { sRunning = window; }
    ~RunningWindow() { sRunning = nullptr; }
    RunningWindow(const RunningWindow&) = delete;
    RunningWindow& operator=(const RunningWindow&) = delete;
};

bool IsComputer(int16_t choice)
{
    return choice == PreferencesWindow::kComputerGreen || choice == PreferencesWindow::kComputerRed;
}

// The computer's colour is one flag for both sides, so two computer sides both open as green or
// both as red.
int16_t ComputerChoice()
{
    return goodEnemy != 0 ? PreferencesWindow::kComputerRed : PreferencesWindow::kComputerGreen;
}

// Shifts a dial value into the stored range: -3 becomes 0, the centre 0 becomes 3 and +3 becomes
// 6. DialFromByte is the inverse.
uint8_t DialByte(const DialControl* dial)
{
    return uint8_t(dial->Value() + kDialOffset);
}

int32_t DialFromByte(uint8_t value)
{
    return int32_t(value) - kDialOffset;
}

}  // namespace

PreferencesWindow::PreferencesWindow() : SettingsDialog(kTitle)
{
    Open();
    Build();
}

PreferencesWindow::~PreferencesWindow() = default;

// Makes the controls once, without game values; Run sets their states, enabling and title each
// time it is called.
void PreferencesWindow::Build()
{
    BuildBackground(kBackgroundPicture);
    CenterOnScreen();

    mOkButton.reset(PushButton::Create(this, kOkFrame, kOkDown, kOkUp));
    mCancelButton.reset(PushButton::Create(this, kCancelFrame, kCancelDown, kCancelUp));
    WireOkCancel(kOk, kCancel);

    for (int32_t i = 0; i < kCheckBoxes; ++i) {
        mCheckBoxes[i].reset(PushButton::Create(this, kCheckBoxFrames[i], kCheckOn, kCheckOff));
        // Not momentary, so a box keeps its latched state after the click; WriteSettings reads
        // that state as the tick.
        mCheckBoxes[i]->SetMomentary(false);
    }
    for (int32_t i = 0; i < kDials; ++i) {
        mDials[i].reset(MakeOrThrow<DialControl>(this, kDialFrames[i], gDialArt));
    }
    for (int32_t i = 0; i < kChoiceButtons; ++i) {
        // The buttons share one row and size, so only the left edge differs: button 0 covers 17 to
        // 45 across and 302 to 330 down.
        const zRect frame(kChoiceLeft[i], kChoiceTop, kChoiceLeft[i] + kChoiceSize, kChoiceTop + kChoiceSize);
        mChoices[i].reset(PushButton::Create(this, frame, kChoiceFaces[i][0], kChoiceFaces[i][1]));
        mChoices[i]->SetMomentary(false);
        // The user value comes back in the click event, and SelectChoice works out both side and
        // choice from it, so it must stay equal to the index in mChoices.
        mChoices[i]->SetUserValue(i);
        mChoices[i]->SetClickHandler(this, &PreferencesWindow::SelectChoice);
    }

    {
        zPortFocus focus(this);
        mTitleFont.reset(MakeOrThrow<zFont>(verbatimText("Arial"), 9, zFont::kBold));
    }
    mTitleText.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
    mTitleText->SetFont(mTitleFont.get());
    mTitleText->SetFrame(kTitleFrame);
    mTitleText->SetJustify(zStyledText::kCentered);
    mTitleText->SetVerticalJustify(3);
    mTitleText->SetForeColor(kTitleColor);
    mTitleText->SetBackColor(kPreferencesTitleGround);
    mTitleText->SetOpaque(0);
}

void PreferencesWindow::Draw(const zRect& rect)
{
    SettingsDialog::Draw(rect);
    // Drawn after the base class so that the title lies over the background. It is null until
    // Build has made it.
    if (mTitleText != nullptr) mTitleText->Draw();
}

// An index out of range gives 0, which is also an ordinary remembered value, so the caller cannot
// tell the two apart.
int16_t PreferencesWindow::RememberedDial(int32_t dial)
{
    return dial >= 0 && dial < kDials ? sRememberedDials[dial] : 0;
}

void PreferencesWindow::ResetRememberedDials()
{
    for (int16_t& value : sRememberedDials) value = 0;
}

bool PreferencesWindow::Run(int32_t mode, const char* name)
{
    // One already waits for its answer: this request is not taken (as Cancel), that one stays in front.
    if (sRunning != nullptr) {
        if (sRunning->Handle() != 0) RaiseNativeWindow(sRunning->Handle());
        return true;
    }
    // The window belongs to this call and is destroyed when it returns, whichever answer was
    // given.
    std::unique_ptr<PreferencesWindow> window;
    const bool made = RunGuarded(mode == kModePlay, [&window] {
        CheckGuardedAllocation();
        window.reset(MakeOrThrow<PreferencesWindow>());
    });
    // Without a window nothing can be confirmed.
    if (!made || window == nullptr) return true;
    return window->Run(mode, verbatimText(name != nullptr ? name : ""));
}

bool PreferencesWindow::Run(int32_t mode, const zString& name)
{
    // Tested again because this Run can also be reached directly on an existing window, without
    // passing through the one above.
    if (sRunning != nullptr) {
        if (sRunning->Handle() != 0) RaiseNativeWindow(sRunning->Handle());
        return true;
    }
    const RunningWindow running(this);
    mMode = mode;
    // True both when an e-mail game is being set up and when one is under way; mode tells the two
    // apart further down.
    const bool email = mode == kModeEmail || recordsSeam().EMailGameUnderWay();

    // During play the name argument is ignored and the current scenario's name is shown.
    mTitle = mode == kModePlay ? verbatimText(currentScenarioName()) : name;
    mTitleText->Assign(mTitle);

    // A new game starts from the defaults.
    if (mode == kModeScenario || mode == kModeCampaign || mode == kModeEmail) {
        // The defaults go into the globals rather than straight into the boxes and choices, so the
        // code below fills those the same way for a new game as for a running one. Only the dials
        // are set directly.
        supplyOption = 1;
        showStrengthsOption = 1;
        weatherOption = 1;
        hiddenUnitsOption = 1;
        showMovesOption = 0;
        sideIsComputer[kAllies] = 1;
        sideIsComputer[kAxis] = 0;
        goodEnemy = 0;
        for (const auto& dial : mDials) dial->SetValue(0);
    } else {
        const bool alliesComputer = sideIsComputer[kAllies] != 0;
        const bool axisComputer = sideIsComputer[kAxis] != 0;
        // A computer side shows the enemy pair, a human side its own, mirroring how WriteSettings
        // stores them. A stored 5 appears as +2. With two computer sides, both show the same enemy
        // values.
        mDials[kAlliedFirstDial]->SetValue(
            DialFromByte(alliesComputer ? enemyExperience : sideExperience[kAllies]));
        mDials[kAlliedSecondDial]->SetValue(
            DialFromByte(alliesComputer ? enemyPrestige : sidePrestigeSetting[kAllies]));
        mDials[kAxisFirstDial]->SetValue(DialFromByte(axisComputer ? enemyExperience : sideExperience[kAxis]));
        mDials[kAxisSecondDial]->SetValue(DialFromByte(axisComputer ? enemyPrestige : sidePrestigeSetting[kAxis]));
    }

    // Entry i sets box i, so this order has to agree with the box indices used in WriteSettings.
    // The hidden-units box is inverted: the default option 1 leaves it unticked.
    const uint8_t options[kCheckBoxes] = {supplyOption, showStrengthsOption, weatherOption,
                                          uint8_t(hiddenUnitsOption != 0 ? 0 : 1), showMovesOption};
    for (int32_t i = 0; i < kCheckBoxes; ++i) {
        // Undoes what an earlier run during an e-mail game may have set on the boxes.
        mCheckBoxes[i]->SetNoPressFeedback(false);
        mCheckBoxes[i]->SetState(options[i] != 0 ? PushButton::kStateLatched : PushButton::kStateUp);
    }

    // Who plays each side.
    mAxisChoice = kHuman;
    mAlliedChoice = kHuman;
    // The order of the tests matters: a computer-played Axis comes before either e-mail case.
    // Setting up an e-mail game has just made the Axis human, so it reaches the second branch.
    if (sideIsComputer[kAxis] != 0) {
        mAxisChoice = ComputerChoice();
    } else if (mode == kModeEmail) {
        mAxisChoice = kHuman;
        mAlliedChoice = kEmail;
    } else if (recordsSeam().EMailGameUnderWay()) {
        // In an e-mail game under way the side to move is the human here and the other side plays
        // by e-mail.
        mAxisChoice = currentSide == kAxis ? kHuman : kEmail;
        mAlliedChoice = currentSide == kAxis ? kEmail : kHuman;
    }
    // The e-mail test is needed because the defaults mark the Allies as computer-played; without
    // it, setting up an e-mail game would replace kEmail with computer green.
    if (!email && sideIsComputer[kAllies] != 0) mAlliedChoice = ComputerChoice();

    // What may be changed.
    for (const std::unique_ptr<PushButton>& button : mChoices) {
        button->SetNoPressFeedback(false);
        button->SetState(PushButton::kStateUp);
    }
    for (const auto& dial : mDials) dial->Enable();
    // With e-mail the sides are fixed. While the game is being set up the dials and boxes stay
    // open to change; during play they are locked too.
    if (email) {
        for (const auto& button : mChoices) button->Disable();
        if (mode == kModePlay) {
            for (const auto& dial : mDials) dial->Disable();
            for (const auto& box : mCheckBoxes) box->SetNoPressFeedback(true);
        }
    } else if (mode == kModeScenario) {
        // A single scenario leaves each side free to be human or either computer level; only
        // e-mail is ruled out.
        mChoices[kEmail]->Disable();
        mChoices[kAxisChoiceBase + kEmail]->Disable();
    } else if (mode == kModePlay || mode == kModeCampaign) {
        // Here a side cannot change between human and computer. A human side loses all four
        // buttons, while a computer side keeps green and red. With the campaign defaults the Axis
        // group is locked and the Allied group offers just the two computer levels.
        const int16_t choices[2] = {mAlliedChoice, mAxisChoice};
        for (int32_t side = 0; side < 2; ++side) {
            const int32_t base = side == 0 ? 0 : kAxisChoiceBase;
            if (!IsComputer(choices[side])) {
                for (int32_t i = 0; i < 4; ++i) mChoices[base + i]->Disable();
            } else {
                mChoices[base + kHuman]->Disable();
                mChoices[base + kEmail]->Disable();
            }
        }
    }
    // The previous choice is -1 because every button has just been put up, leaving nothing to
    // release.
    LatchChoice(0, -1, mAlliedChoice);
    LatchChoice(kAxisChoiceBase, -1, mAxisChoice);

    // The dials are crossed: the Allied choice governs the Axis dials and the Axis choice the
    // Allied ones. With the new-game defaults the Allies are the computer, so the Axis dials are
    // held and the Allied ones can be turned. E-mail games are left out, as their dials were
    // settled above.
    if (!email) {
        for (int32_t i = kAxisFirstDial; i <= kAxisSecondDial; ++i) {
            if (mAlliedChoice != kHuman) mDials[i]->Disable();
            else mDials[i]->Enable();
        }
        for (int32_t i = kAlliedFirstDial; i <= kAlliedSecondDial; ++i) {
            if (mAxisChoice != kHuman) mDials[i]->Disable();
            else mDials[i]->Enable();
        }
    }

    // A fresh key table: a choice of an earlier run must not answer this one.
    MakeKeyTable();

    CenterOnScreen();
    Show();
    // Reset before waiting, or the answer of an earlier run would end the loop at once. Handlers
    // called while events are processed put the new answer here.
    mResult = kOpen;
    while (mResult != kOk && mResult != kCancel) ProcessEvent();
    Hide();

    // Leaves before WriteSettings, so on Cancel nothing from the controls is stored and no
    // listener is told.
    if (mResult == kCancel) return true;

    WriteSettings();
    if (mode == kModePlay) {
        // The sky and the ground in force follow the weather option at once, for the rules and on the status line
        // and the map: clear and dry while it is off, the weather the turns have rolled while it is on.
        updateGroundState();
        RedrawMainStatusPane();
        if (battlefieldPane != nullptr) battlefieldPane->Redraw(kEmptyRect);
        if (gStrategicMapWindow != nullptr) gStrategicMapWindow->RedrawMap();
    }
    // Sent after the globals are written and the views redrawn, so a listener that reads the
    // options finds the new ones.
    gPreferencesChanged.Broadcast(0);
    return false;
}

// Moves the latch within one side's group of four, starting at base. When previous equals chosen
// nothing is released and the button is simply latched again, so clicking the current choice
// cannot leave the group without one. A value outside 0 to 3 skips its half, as -1 does when Run
// first latches.
void PreferencesWindow::LatchChoice(int32_t base, int16_t previous, int16_t chosen)
{
    if (previous >= 0 && previous < 4 && previous != chosen) {
        PushButton* before = mChoices[base + previous].get();
        before->SetNoPressFeedback(false);
        before->SetState(PushButton::kStateUp);
    }
    if (chosen >= 0 && chosen < 4) {
        PushButton* now = mChoices[base + chosen].get();
        now->SetState(PushButton::kStateLatched);
        now->SetNoPressFeedback(true);
    }
}

// Holds or releases one side's two dials according to who plays the other side. Whether the first
// dial is enabled serves as the state for both, so the pair must be neighbours in mDials and be
// switched together. Example: Axis dials at +2 and -1 go to 0 when the Allies become green, stay
// there on a change to red, and return to +2 and -1 when the Allies become human.
void PreferencesWindow::FollowChoice(int32_t firstDial, int16_t otherChoice)
{
    DialControl* dials[2] = {mDials[firstDial].get(), mDials[firstDial + 1].get()};
    if (IsComputer(otherChoice)) {
        // Only dials in use are remembered: a switch between green and red keeps the values from before.
        if (!dials[0]->IsEnabled()) return;
        for (int32_t i = 0; i < 2; ++i) {
            // The value has to be saved before the dial is set to 0, or 0 is what would be
            // restored later.
            sRememberedDials[firstDial + i] = dials[i]->Value();
            dials[i]->SetValue(0);
            dials[i]->Disable();
        }
    } else {
        // Dials already in use hold the player's current values, which the remembered ones must
        // not overwrite.
        if (dials[0]->IsEnabled()) return;
        for (int32_t i = 0; i < 2; ++i) {
            dials[i]->SetValue(sRememberedDials[firstDial + i]);
            dials[i]->Enable();
        }
    }
}

void PreferencesWindow::SelectChoice(const zPaneByteEvent* event)
{
    // Values outside the button range are dropped here, since the code below uses the value to
    // index mChoices.
    if (event == nullptr || event->userValue < 0 || event->userValue >= kChoiceButtons) return;
    const int32_t value = event->userValue;
    if (value < kAxisChoiceBase) {
        const int16_t chosen = int16_t(value);
        // Called before mAlliedChoice changes, because it needs the old choice to know which
        // button to release.
        LatchChoice(0, mAlliedChoice, chosen);
        mAlliedChoice = chosen;
    } else {
        // The Axis values start at kAxisChoiceBase; taking it off gives the same 0 to 3 choice
        // numbers as for the Allies.
        const int16_t chosen = int16_t(value - kAxisChoiceBase);
        LatchChoice(kAxisChoiceBase, mAxisChoice, chosen);
        mAxisChoice = chosen;
    }
    // Both pairs are checked after every click. For the side whose choice did not change,
    // FollowChoice finds its dials already in the right state and returns.
    FollowChoice(kAxisFirstDial, mAlliedChoice);
    FollowChoice(kAlliedFirstDial, mAxisChoice);
}

void PreferencesWindow::WriteSettings()
{
    auto ticked = [this](int32_t box) { return mCheckBoxes[box]->State() == PushButton::kStateLatched; };
    supplyOption = ticked(kSupplyBox) ? 1 : 0;
    showStrengthsOption = ticked(kStrengthsBox) ? 1 : 0;
    weatherOption = ticked(kWeatherBox) ? 1 : 0;
    // Inverted, as when Run fills the box: a tick stores 0.
    hiddenUnitsOption = ticked(kHiddenUnitsBox) ? 0 : 1;
    showMovesOption = ticked(kWatchComputerBox) ? 1 : 0;

    const bool alliesComputer = IsComputer(mAlliedChoice);
    const bool axisComputer = IsComputer(mAxisChoice);
    sideIsComputer[kAllies] = alliesComputer ? 1 : 0;
    sideIsComputer[kAxis] = axisComputer ? 1 : 0;
    // One flag covers both sides, so red on either is enough. A green and a red computer side
    // together are stored as red, and both show red the next time the stored settings are loaded.
    goodEnemy = mAlliedChoice == kComputerRed || mAxisChoice == kComputerRed ? 1 : 0;

    // The Axis last: when both sides are computer-played its values are the ones kept.
    if (alliesComputer) {
        // A computer side's dials go into the shared enemy pair, and its own entries in
        // sideExperience and sidePrestigeSetting keep their old values.
        enemyExperience = DialByte(mDials[kAlliedFirstDial].get());
        enemyPrestige = DialByte(mDials[kAlliedSecondDial].get());
    } else {
        sideExperience[kAllies] = DialByte(mDials[kAlliedFirstDial].get());
        sidePrestigeSetting[kAllies] = DialByte(mDials[kAlliedSecondDial].get());
    }
    if (axisComputer) {
        enemyExperience = DialByte(mDials[kAxisFirstDial].get());
        enemyPrestige = DialByte(mDials[kAxisSecondDial].get());
    } else {
        // A human side's dials go into its own entries. With untouched new-game defaults the Axis
        // dials are held at 0, so both entries are stored as 3.
        sideExperience[kAxis] = DialByte(mDials[kAxisFirstDial].get());
        sidePrestigeSetting[kAxis] = DialByte(mDials[kAxisSecondDial].get());
    }
}
