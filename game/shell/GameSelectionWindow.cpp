/*
 * Lets the player pick a scenario or a campaign and start it, or open a saved game. Both lists
 * live in one window: mScenarioList says which is shown, and each keeps its own selection while
 * hidden. A start runs the preferences, the dossier question, the music change and the game's
 * start in that order, then closes the window; the first two can call it off. The free functions
 * at the end keep at most one window in gGameSelectionWindow, and closing it leaves its state in
 * sLeft for the next one.
 */
#include "game/shell/GameSelectionWindow.h"

#include "framework/base/MakeOrThrow.h"

#include <iterator>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zMenuBar.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zTimer.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/ScenarioFlow.h"
#include "game/records/GameDocument.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameSelectionTexts.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/PreferencesWindow.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/VerbatimText.h"

// Set by OpenGameSelection once the window is fully built, and cleared as soon as closing begins,
// so it is null during both construction and closing.
GameSelectionWindow* gGameSelectionWindow = nullptr;

namespace {

// The list and the entries picked in the window closed last, for ShowTheGameSelectionAsLeft.
struct LeftSelection {
    bool known = false;
    bool scenarioList = false;
    int32_t scenario = 0;
    int32_t campaign = 0;
};
// Outlives the window: Close fills it in, and until the first Close `known` stays false and a new
// window keeps its own defaults.
LeftSelection sLeft;

constexpr char kTitleText[] = "Game Selection Options";

// A frame with caption, system menu and minimize box whose children are clipped.
constexpr uint32_t kFrameStyle = 0x02000000u | 0x00C00000u | 0x00080000u | 0x00020000u;

const char* const kCampaignPictureNames[GameSelectionWindow::kCampaignButtons] = {"g1939", "g1941E", "g1941W",
                                                                                   "g1943E", "g1943W"};
// Each pair is the pressed picture, then the raised one, in the order PushButton::Create takes
// them. The rows follow the campaign index, as the picture names above do.
const char* const kCampaignButtonNames[GameSelectionWindow::kCampaignButtons][2] = {
    {"39dn", "39up"}, {"41edn", "41eup"}, {"41wdn", "41wup"}, {"43edn", "43eup"}, {"43wdn", "43wup"}};
// Indexed by the command button. The second label names the list a click leads to, not the one
// shown, so it reads "Scenarios" while the window opens on the campaigns.
const char* const kCommandLabels[4] = {"Open", "Scenarios", "E-Mail", "Start"};

const zColor kSelectionTextColor(191, 183, 75);
const zColor kTitleGround(7, 11, 11);
const zColor kDescriptionGround(23, 35, 35);

constexpr char kOpenHelp[] = "Open a saved scenario, campaign, or e-mail game.";
constexpr char kCampaignListHelp[] = "Display the list of campaigns.";
constexpr char kScenarioListHelp[] = "Display the list of scenarios.";
constexpr char kEMailHelp[] = "Start a new email game using this scenario.";
constexpr char kStartScenarioHelp[] = "Start play using this scenario.";
constexpr char kStartCampaignHelp[] = "Start play using this campaign.";

zPicture* NewPicture(zPort* port, const char* name)
{
    return MakeOrThrow<zPicture>(port, name);
}

bool RunPreferencesWindow(int32_t mode, const char* name)
{
    return PreferencesWindow::Run(mode, name);
}

// The outside calls a start makes go through this table, so they can be replaced by way of
// gameSelectionStarts. A true answer from runPreferences calls the start off.
GameSelectionStarts sStarts = {&RunPreferencesWindow, &startScenario, &startNewCampaign};

// The dossier question; without one the game goes on with no dossier.
bool AskToAssignDossiers(int32_t eMail)
{
    if (shellHooks().askToAssignDossiers == nullptr) return true;
    // A false answer calls the start off. StartPlay passes 0 and StartEmailGame passes 1.
    return shellHooks().askToAssignDossiers(eMail);
}

zWindow* TheGameSelection()
{
    return gGameSelectionWindow;
}

void OpenDocumentInGameSelection()
{
    if (gGameSelectionWindow != nullptr) gGameSelectionWindow->OpenDocumentFile();
}

void OpenAboutBox()
{
    OpenAboutWindow(true);
}

}  // namespace

GameSelectionStarts& gameSelectionStarts()
{
    return sStarts;
}

// Puts back the same three routines the table begins with, whichever of them were replaced.
void resetGameSelectionStarts()
{
    sStarts = {&RunPreferencesWindow, &startScenario, &startNewCampaign};
}

// ---------------------------------------------------------------------------------------------------
GameSelectionWindow::GameSelectionWindow() : zWindow(kEmptyRect)
{
    recordsSeam().HistorySetLogging(false);
    // Track 0 belongs to this window; SuspendMusic moves on to track 1 when a game is about to
    // start. Without a player the window works in silence.
    if (gMidiPlayer != nullptr) {
        gMidiPlayer->SelectTrack(0);
        gMidiPlayer->Play();
    }
    gGameSelectionOpen = 1;

    SetTitle(verbatimText(kTitleText));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsKeys(zTriState(1));
    SetClosable(zTriState(1));
    SetPlatformStyle(kFrameStyle);
    try {
        Open();

        // The window begins as an empty rectangle and takes its size from the background picture,
        // so the picture has to be there before the window can be centred.
        mBackground.reset(NewPicture(this, "acampwin"));
        const zPoint size = mBackground->GetSize();
        SetContentSize(size.mX, size.mY);
        CenterOnScreen();

        // The five pictures share one place; Draw paints just the one of the selected campaign.
        for (int32_t i = 0; i < kCampaignButtons; ++i) {
            mCampaignPictures[i].reset(NewPicture(this, kCampaignPictureNames[i]));
            mCampaignPictures[i]->MoveTo(kCampaignPicturePlace.mX, kCampaignPicturePlace.mY);
        }
        mCaption.reset(NewPicture(this, "scenselc"));
        mCaption->SetFrame(kCaptionFrame);
        mCampaignFrame.reset(NewPicture(this, "gcampfrm"));
        mCampaignFrame->MoveTo(kCampaignFramePlace.mX, kCampaignFramePlace.mY);

        for (int32_t i = 0; i < 4; ++i) {
            const bool start = i == kStartButton;
            PushButton* button = PushButton::Create(this, kCommandFrames[i], start ? "borderdn" : "atinydn",
                                                    start ? "borderup" : "atinyup");
            mCommands[i].reset(button);
            switch (i) {
            case kOpenButton: button->SetClickHandler(this, &GameSelectionWindow::ChooseAndOpenGameFile); break;
            case kToggleButton: button->SetClickHandler(this, &GameSelectionWindow::ToggleList); break;
            case kEMailButton: button->SetClickHandler(this, &GameSelectionWindow::StartEmailGame); break;
            default: button->SetClickHandler(this, &GameSelectionWindow::StartPlay); break;
            }
            button->SetHoverHandler(this, &GameSelectionWindow::ShowButtonHelp);
            button->SetLabel(verbatimText(kCommandLabels[i]), kEmptyRect);
            // The index doubles as the user value, by which ShowButtonHelp tells the buttons
            // apart.
            button->SetUserValue(i);
        }
        for (int32_t i = 0; i < kScenarioButtons; ++i) {
            // The grid fills row by row: the remainder gives the column and the quotient the row.
            // With i equal to kScenarioColumns, dx is back at 0 and dy is one kScenarioRowStep.
            const int32_t dx = (i % kScenarioColumns) * kScenarioColumnStep;
            const int32_t dy = (i / kScenarioColumns) * kScenarioRowStep;
            zRect frame = kFirstScenarioFrame;
            frame.Offset(dx, dy);
            PushButton* button = PushButton::Create(this, frame, "scendn", "scenup");
            mScenarioButtons[i].reset(button);
            button->SetClickHandler(this, &GameSelectionWindow::SelectScenario);
            // The list works as a group of which one button is latched; SelectScenarioIndex
            // releases the old button and latches the new one itself.
            button->SetMomentary(false);
            // Scenario names go by number, so button 0 asks for scenario 1. Campaign names below
            // go by the index itself.
            button->SetLabel(verbatimText(scenarioNameOf(uint32_t(i + 1))), kEmptyRect);
            button->SetUserValue(i);
        }
        for (int32_t i = 0; i < kCampaignButtons; ++i) {
            // Only the top changes from row to row: button 2 sits two kCampaignRowStep below the
            // first. The frame is one unit wide and high, so it gives a place and no real size.
            const int32_t top = kFirstCampaignButton.mY + i * kCampaignRowStep;
            const zRect frame(kFirstCampaignButton.mX, top, kFirstCampaignButton.mX + 1, top + 1);
            PushButton* button =
                PushButton::Create(this, frame, kCampaignButtonNames[i][0], kCampaignButtonNames[i][1]);
            mCampaignButtons[i].reset(button);
            button->SetClickHandler(this, &GameSelectionWindow::SelectCampaign);
            button->SetMomentary(false);
            button->SetUserValue(i);
        }
        {
            // The focus is held for this block only, while the two fonts are made for the window.
            zPortFocus focus(this);
            mTitleFont.reset(MakeOrThrow<zFont>(verbatimText("Arial"), int16_t(10), zFont::kBold));
            mDescriptionFont.reset(MakeOrThrow<zFont>(verbatimText("Arial"), int16_t(10), int32_t(0)));
        }
        mTitle.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
        mTitle->SetFont(mTitleFont.get());
        mTitle->SetFrame(kTitleFrame);
        mTitle->SetJustify(zStyledText::kCentered);
        mTitle->SetForeColor(kSelectionTextColor);
        mTitle->SetBackColor(kTitleGround);
        mDescription.reset(MakeOrThrow<zStyledText>(DrawingPort(), zString()));
        mDescription->SetFont(mDescriptionFont.get());
        mDescription->SetFrame(kDescriptionFrame);
        mDescription->SetWordWrap(1);
        mDescription->SetForeColor(kSelectionTextColor);
        mDescription->SetBackColor(kDescriptionGround);

        // The campaign list first, with the first entry of each list chosen.
        for (const std::unique_ptr<PushButton>& button : mScenarioButtons) button->Hide();
        // An e-mail game starts from a scenario, so its button comes and goes with the scenario
        // list.
        mCommands[kEMailButton]->Hide();
        for (PushButton* button : {mScenarioButtons[0].get(), mCampaignButtons[0].get()}) {
            // Set by hand, because SelectScenarioIndex and SelectCampaignIndex return at once for
            // an index that is already selected and would leave the button raised.
            button->SetState(PushButton::kStateLatched);
            button->SetNoPressFeedback(true);
        }
        ShowSelectedTexts();
    } catch (...) {
        // A constructor that throws never reaches the destructor of its own class, so the parts
        // and the open mark are cleared here before the exception goes on.
        DeleteParts();
        gGameSelectionOpen = 0;
        throw;
    }
}

GameSelectionWindow::~GameSelectionWindow()
{
    gGameSelectionOpen = 0;
    // Close or CloseGameSelection has usually cleared the pointer already; the test keeps a window
    // that is going from wiping out the mark of another one.
    if (gGameSelectionWindow == this) gGameSelectionWindow = nullptr;
    DeleteParts();
}

// Serves both the destructor and a construction that failed half way, since resetting a part that
// was never made does nothing.
void GameSelectionWindow::DeleteParts()
{
    mBackground.reset();
    for (std::unique_ptr<zPicture>& picture : mCampaignPictures) picture.reset();
    mCaption.reset();
    mCampaignFrame.reset();
    // The two texts were handed plain pointers to the fonts, so they go before the fonts do.
    mTitle.reset();
    mDescription.reset();
    mTitleFont.reset();
    mDescriptionFont.reset();
    for (std::unique_ptr<PushButton>& button : mCampaignButtons) button.reset();
    for (std::unique_ptr<PushButton>& button : mScenarioButtons) button.reset();
    for (std::unique_ptr<PushButton>& button : mCommands) button.reset();
}

// Gives null for an index outside the list; the window keeps ownership of the button.
PushButton* GameSelectionWindow::ScenarioButton(int32_t index) const
{
    return index >= 0 && index < kScenarioButtons ? mScenarioButtons[index].get() : nullptr;
}

PushButton* GameSelectionWindow::CampaignButton(int32_t index) const
{
    return index >= 0 && index < kCampaignButtons ? mCampaignButtons[index].get() : nullptr;
}

void GameSelectionWindow::Close()
{
    // The state is taken and the global cleared before zWindow::Close, and nothing of the window
    // is touched after it.
    sLeft = {true, mScenarioList != 0, mSelectedScenario, mSelectedCampaign};
    if (gGameSelectionWindow == this) gGameSelectionWindow = nullptr;
    zWindow::Close();
}

void GameSelectionWindow::RestoreSelection(bool scenarioList, int32_t scenario, int32_t campaign)
{
    // Both selections are set whichever list is shown, since the hidden list keeps its choice too.
    // An index out of range, or the one already selected, changes nothing.
    SelectScenarioIndex(scenario);
    SelectCampaignIndex(campaign);
    // ToggleList flips the list rather than setting it, so it is called only when the wrong one is
    // showing.
    if ((mScenarioList != 0) != scenarioList) ToggleList();
    // The texts of the list shown (a selection in the other list may have been the last to set them).
    ShowSelectedTexts();
    // The selections above ask for a texts-only draw, which would skip the background; a restored
    // window has to be painted whole.
    mTextsOnly = 0;
    Redraw(kEmptyRect);
}

void GameSelectionWindow::Draw(const zRect&)
{
    // A texts-only draw leaves the background as it stands. The title and description have ground
    // colours of their own, and the campaign picture is painted over the previous one at the same
    // place.
    if (mTextsOnly == 0 && mBackground != nullptr) mBackground->Draw();
    if (mTitle != nullptr) mTitle->Draw();
    if (mDescription != nullptr) mDescription->Draw();
    if (mScenarioList != 0) {
        if (mCaption != nullptr) mCaption->Draw();
    } else {
        // The index needs no check here, because SelectCampaignIndex lets only valid ones into
        // mSelectedCampaign. The frame is drawn after the picture, so it lies on top.
        if (zPicture* picture = mCampaignPictures[mSelectedCampaign].get()) picture->Draw();
        if (mCampaignFrame != nullptr) mCampaignFrame->Draw();
    }
    // The request holds for a single draw. Left set, it would make the next full repaint miss the
    // background.
    mTextsOnly = 0;
    ++mDrawCount;
}

bool GameSelectionWindow::KeyDown(uint32_t key)
{
    // Other keys are reported as not taken. These two count as taken even when StartPlay then does
    // nothing because a start is under way, or when the player calls it off.
    if (key != 3 && key != 13) return false;
    if (mCommands[kStartButton] != nullptr) mCommands[kStartButton]->FlashPress();
    StartPlay();
    return true;
}

void GameSelectionWindow::BuildMenus()
{
    zWindow::BuildMenus();
    if (MenuBar() != nullptr) MenuBar()->AddMenuFromMain("edit");
    Register(zCommandBinding("mprf", 4, 0), this, &GameSelectionWindow::CmdSettings);
    Register(zCommandBinding("open", 4, 0), this, &GameSelectionWindow::CmdOpen);
    // The states are built once the edit menu is in the bar, and the enabling comes last so that
    // it works on the states just built.
    if (MenuBar() != nullptr) CommandStates().Build(MenuBar());
    for (const char* code : {"quit", "open", "mprf", "abou", "doss", "odos", "conf"})
        CommandStates().SetEnabled(code, true);
}

// Changes the texts only; showing them is left to the caller, which decides between a full and a
// texts-only draw.
void GameSelectionWindow::SetTexts(const char* title, const char* description)
{
    mTitle->AssignText(title);
    mDescription->AssignText(description);
}

void GameSelectionWindow::ShowSelectedTexts()
{
    // The string made for the scenario lasts only until SetTexts returns, so its pointer must not
    // be kept beyond the call.
    if (mScenarioList != 0)
        SetTexts(scenarioNameOf(uint32_t(mSelectedScenario + 1)), shownScenarioDescription(mSelectedScenario).c_str());
    else
        SetTexts(campaignStartNameOf(uint32_t(mSelectedCampaign)), campaignDescriptionOf(mSelectedCampaign));
}

void GameSelectionWindow::SelectScenario(zPaneByteEvent* event)
{
    if (event != nullptr) SelectScenarioIndex(event->userValue);
}

void GameSelectionWindow::SelectCampaign(zPaneByteEvent* event)
{
    if (event != nullptr) SelectCampaignIndex(event->userValue);
}

void GameSelectionWindow::SelectScenarioIndex(int32_t index)
{
    // Choosing the entry already selected returns here, so a repeated click neither raises its
    // button nor redraws. Going from 0 to 4 raises button 0, latches button 4 and shows the name
    // of scenario 5.
    if (index < 0 || index >= kScenarioButtons || index == mSelectedScenario) return;
    PushButton* previous = mScenarioButtons[mSelectedScenario].get();
    previous->SetState(PushButton::kStateUp);
    previous->SetNoPressFeedback(false);
    mScenarioButtons[index]->SetState(PushButton::kStateLatched);
    mScenarioButtons[index]->SetNoPressFeedback(true);
    mSelectedScenario = int16_t(index);
    SetTexts(scenarioNameOf(uint32_t(index + 1)), shownScenarioDescription(index).c_str());
    mTextsOnly = 1;
    Redraw(kEmptyRect);
}

void GameSelectionWindow::SelectCampaignIndex(int32_t index)
{
    if (index < 0 || index >= kCampaignButtons || index == mSelectedCampaign) return;
    PushButton* previous = mCampaignButtons[mSelectedCampaign].get();
    previous->SetState(PushButton::kStateUp);
    previous->SetNoPressFeedback(false);
    mCampaignButtons[index]->SetState(PushButton::kStateLatched);
    mCampaignButtons[index]->SetNoPressFeedback(true);
    mSelectedCampaign = int16_t(index);
    SetTexts(campaignStartNameOf(uint32_t(index)), campaignDescriptionOf(index));
    // Texts-only is enough although the picture changes too, since Draw paints the selected
    // campaign's picture in either case.
    mTextsOnly = 1;
    Redraw(kEmptyRect);
}

void GameSelectionWindow::ToggleList()
{
    // Flipped first, because ShowSelectedTexts, Draw and the button help all read it to choose
    // between the lists.
    mScenarioList = mScenarioList != 0 ? 0 : 1;
    PushButton* toggle = mCommands[kToggleButton].get();
    if (mScenarioList != 0) {
        // The old list's buttons are hidden before the redraw and the new ones shown after it, so
        // the new buttons come up over the repainted window. The other branch keeps the same
        // order.
        for (const std::unique_ptr<PushButton>& button : mCampaignButtons) button->Hide();
        ShowSelectedTexts();
        toggle->SetLabel(verbatimText("Campaigns"), kEmptyRect);
        toggle->Redraw(kEmptyRect);
        Redraw(kEmptyRect);
        for (const std::unique_ptr<PushButton>& button : mScenarioButtons) button->Show();
        mCommands[kEMailButton]->Show();
    } else {
        mCommands[kEMailButton]->Hide();
        for (const std::unique_ptr<PushButton>& button : mScenarioButtons) button->Hide();
        ShowSelectedTexts();
        toggle->SetLabel(verbatimText("Scenarios"), kEmptyRect);
        toggle->Redraw(kEmptyRect);
        Redraw(kEmptyRect);
        for (const std::unique_ptr<PushButton>& button : mCampaignButtons) button->Show();
    }
}

void GameSelectionWindow::ShowButtonHelp(zPaneLongEvent* event)
{
    if (event == nullptr) return;
    // Entering a command button puts its help in place of the description while the title stays;
    // leaving brings the selection's texts back. The help for the toggle and for Start depends on
    // the list shown.
    if (event->kind == zPaneLongEvent::kEntered) {
        const char* help = "";
        switch (event->userValue) {
        case kOpenButton: help = kOpenHelp; break;
        case kToggleButton: help = mScenarioList != 0 ? kCampaignListHelp : kScenarioListHelp; break;
        case kEMailButton: help = kEMailHelp; break;
        case kStartButton: help = mScenarioList != 0 ? kStartScenarioHelp : kStartCampaignHelp; break;
        // Any other user value leaves the texts as they are and asks for no redraw.
        default: return;
        }
        mDescription->AssignText(help);
    } else if (event->kind == zPaneLongEvent::kLeft) {
        // Also when the pointer leaves straight out of the window: the window system tells the button so.
        ShowSelectedTexts();
    } else {
        return;
    }
    mTextsOnly = 1;
    Redraw(kEmptyRect);
}

// Called only after the preferences and the dossier question have let the start go on, so a start
// called off leaves the music playing. Track 1 is selected but not played here.
void GameSelectionWindow::SuspendMusic()
{
    if (gMidiPlayer == nullptr) return;
    gMidiPlayer->Stop();
    gMidiPlayer->SelectTrack(1);
    gMidiPlayer->SetSuspended(1);
}

namespace {
// A start of a game under way (its preferences, its dossier question): a second Start or E-Mail reaching the window
// meanwhile (its Enter, behind those windows) is not taken, or a second game would start inside the first one's.
bool sStarting = false;

// Holds the flag for one scope, so an early return or an exception clears it as well. The flag
// lies outside the window, because it is cleared after CloseGameSelection, when the window may no
// longer be used. Copying is barred since the copy's end would clear the flag too soon.
struct Starting {
    Starting() { sStarting = true; }
    ~Starting() { sStarting = false; }
    Starting(const Starting&) = delete;
    Starting& operator=(const Starting&) = delete;
};
}  // namespace

bool GameSelectionWindow::IsStarting() { return sStarting; }

void GameSelectionWindow::StartPlay()
{
    if (sStarting) return;
    const Starting starting;
    // Cleared before the questions, so it stays 0 even when the start is called off;
    // StartEmailGame clears it only after them.
    campaignGame = 0;
    if (mScenarioList != 0) {
        // The selection is copied before any other window runs, so the scenario started is the one
        // whose name the preferences were given, even if the selection changes meanwhile.
        const int32_t index = mSelectedScenario;
        if (sStarts.runPreferences(PreferencesWindow::kModeScenario, scenarioNameOf(uint32_t(index + 1)))) return;
        if (!AskToAssignDossiers(0)) return;
        SuspendMusic();
        sStarts.startScenario(uint32_t(index + 1), false);
    } else {
        const int32_t index = mSelectedCampaign;
        if (sStarts.runPreferences(PreferencesWindow::kModeCampaign, campaignStartNameOf(uint32_t(index)))) return;
        if (!AskToAssignDossiers(0)) return;
        SuspendMusic();
        sStarts.startNewCampaign(uint32_t(index));
    }
    // Reached only when the start has returned; a start called off or ended by an exception leaves
    // the selection open for another try.
    CloseGameSelection();
}

void GameSelectionWindow::StartEmailGame()
{
    if (sStarting) return;
    const Starting starting;
    // Takes the scenario selection without looking at mScenarioList, which works because the
    // E-Mail button is shown with the scenario list only.
    const int32_t index = mSelectedScenario;
    if (sStarts.runPreferences(PreferencesWindow::kModeEmail, scenarioNameOf(uint32_t(index + 1)))) return;
    if (!AskToAssignDossiers(1)) return;
    SuspendMusic();
    // The constructor switched logging off already, but the preferences have a logging switch that
    // may have turned it on since.
    recordsSeam().HistorySetLogging(false);
    campaignGame = 0;
    sStarts.startScenario(uint32_t(index + 1), true);
    CloseGameSelection();
}

void GameSelectionWindow::CmdSettings()
{
    CreateGameWindow(kOptionsWindowKind, false);
}

void GameSelectionWindow::CmdOpen()
{
    // The menu command flashes the button and then takes the same path as a click on it.
    if (mCommands[kOpenButton] != nullptr) mCommands[kOpenButton]->FlashPress();
    ChooseAndOpenGameFile();
}

void GameSelectionWindow::ChooseAndOpenGameFile()
{
    if (gGameDocument != nullptr) gGameDocument->ChooseAndOpen();
}

// Reached through the shell's gameSelectionOpenAction hook. It goes straight to the document's
// OpenFile, where the button and the menu go through ChooseAndOpen.
void GameSelectionWindow::OpenDocumentFile()
{
    if (mCommands[kOpenButton] != nullptr) mCommands[kOpenButton]->FlashPress();
    if (gGameDocument != nullptr) gGameDocument->OpenFile(0);
}

// ---------------------------------------------------------------------------------------------------
void OpenGameSelection()
{
    if (gGameSelectionWindow != nullptr) {
        gGameSelectionWindow->Show();
        return;
    }
    // The global is assigned after the constructor has finished, so a failed construction leaves
    // it null and the next call tries again.
    gGameSelectionWindow = MakeOrThrow<GameSelectionWindow>();
}

void CloseGameSelection()
{
    if (gGameSelectionWindow == nullptr) return;
    GameSelectionWindow* window = gGameSelectionWindow;
    // Cleared before Close runs, so whatever closing sets off finds no selection window and cannot
    // close this one a second time.
    gGameSelectionWindow = nullptr;
    window->Close();
}

void ShowTheGameSelection()
{
    OpenGameSelection();
    // OpenGameSelection shows only a window that was already there; a new one has to be shown
    // here.
    if (gGameSelectionWindow != nullptr) gGameSelectionWindow->Show();
}

void ShowTheGameSelectionAsLeft()
{
    const bool made = gGameSelectionWindow == nullptr;
    OpenGameSelection();
    if (gGameSelectionWindow == nullptr) return;
    // Only a window made by this call is set back to the remembered state; one that was open keeps
    // what the player has picked in it. This happens before Show, so the defaults are not shown
    // first.
    if (made && sLeft.known) gGameSelectionWindow->RestoreSelection(sLeft.scenarioList, sLeft.scenario, sLeft.campaign);
    gGameSelectionWindow->Show();
}

void installGameSelection()
{
    // An entry set before (a stand-in of a test) stays.
    ShellHooks& hooks = shellHooks();
    // Each entry is tested on its own, so a table filled in part gets just the missing ones and a
    // second call changes nothing.
    if (hooks.openGameSelection == nullptr) hooks.openGameSelection = &OpenGameSelection;
    if (hooks.gameSelection == nullptr) hooks.gameSelection = &TheGameSelection;
    if (hooks.gameSelectionOpenAction == nullptr) hooks.gameSelectionOpenAction = &OpenDocumentInGameSelection;
    if (hooks.openAbout == nullptr) hooks.openAbout = &OpenAboutBox;
}
