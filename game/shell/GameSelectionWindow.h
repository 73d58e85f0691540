#pragma once
// GameSelectionWindow: the starting place of play, a fixed-size pop-up titled "Game Selection Options". The player
// picks one of the five campaigns or one of the 38 scenarios (two lists, one shown at a time, switched by the list
// toggle), reads its title and description, and starts it against the computer (Start, or Enter) or, from the
// scenario list, as an e-mail game (E-Mail); or opens a saved game instead (Open, or the "open" command).
//
// Starting runs the preferences window (mode 1 scenario, 2 campaign, 3 e-mail game), then the dossier question
// (shellHooks().askToAssignDossiers; none installed: no dossier, go on), then starts the game and closes this
// window. Cancelling either step leaves the window open with its selection.
//
// Only one exists at a time (gGameSelectionWindow); while it exists gGameSelectionOpen holds one-shot timers back.
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/ui/zWindow.h"

class PushButton;
class zFont;
class zPicture;
class zStyledText;
struct zPaneByteEvent;
struct zPaneLongEvent;

class GameSelectionWindow : public zWindow {
public:
    static constexpr int32_t kScenarioButtons = 38;
    static constexpr int32_t kCampaignButtons = 5;

    // The four command buttons' values.
    enum Command : int32_t { kOpenButton = 0, kToggleButton = 1, kEMailButton = 2, kStartButton = 3 };

    // Layout (window coordinates).
    static constexpr zRect kCommandFrames[4] = {
        {40, 418, 131, 441}, {195, 418, 286, 441}, {349, 418, 440, 441}, {503, 418, 594, 441}};
    static constexpr zRect kFirstScenarioFrame{11, 144, 160, 169};
    static constexpr int32_t kScenarioColumns = 4;
    static constexpr int32_t kScenarioColumnStep = 155;
    static constexpr int32_t kScenarioRowStep = 27;
    static constexpr zPoint kFirstCampaignButton{63, 164};
    static constexpr int32_t kCampaignRowStep = 43;
    static constexpr zPoint kCampaignPicturePlace{247, 135};
    static constexpr zRect kCaptionFrame{249, 3, 388, 18};
    static constexpr zPoint kCampaignFramePlace{17, 135};
    static constexpr zRect kTitleFrame{246, 33, 389, 45};
    static constexpr zRect kDescriptionFrame{120, 60, 515, 120};

    // Builds the window as described (every failed allocation raises exNilPtr); it stays hidden until shown.
    GameSelectionWindow();
    // Clears gGameSelectionOpen (and gGameSelectionWindow when it is this one); deletes what it made.
    ~GameSelectionWindow() override;

    // ---- zWindow ----
    // Clears gGameSelectionWindow when set, then closes.
    void Close() override;
    // The background (unless only the texts are to be redrawn), title and description, then the scenario list's
    // caption or the selected campaign's picture and its frame.
    void Draw(const zRect& rect) override;
    // Key 3 or 13 (Enter): flashes Start and runs StartPlay; answers true. Other keys: false.
    bool KeyDown(uint32_t key) override;
    // The base's menus, the "edit" menu, "mprf" and "open"; enables quit, open, mprf, abou, doss, odos, conf.
    void BuildMenus() override;

    // ---- handlers ----
    void SelectScenario(zPaneByteEvent* event);
    void SelectCampaign(zPaneByteEvent* event);
    void ToggleList();
    void ShowButtonHelp(zPaneLongEvent* event);
    void StartPlay();
    void StartEmailGame();
    // "mprf": the options window.
    void CmdSettings();
    // "open": flashes Open, then ChooseAndOpenGameFile.
    void CmdOpen();
    // The open-file dialog of the game document (the Open button's click).
    void ChooseAndOpenGameFile();
    // A document handed to the application while this window is up (already in gGameDocument): flashes Open and
    // opens it.
    void OpenDocumentFile();

    // Selection by index (the handlers' work; the same rules: the selected entry again does nothing).
    void SelectScenarioIndex(int32_t index);
    void SelectCampaignIndex(int32_t index);
    // The list and the entries picked as given (a window just made, to show what the player left).
    void RestoreSelection(bool scenarioList, int32_t scenario, int32_t campaign);

    // ---- state ----
    bool IsScenarioList() const { return mScenarioList != 0; }
    int32_t SelectedScenario() const { return mSelectedScenario; }
    int32_t SelectedCampaign() const { return mSelectedCampaign; }
    bool TextsOnly() const { return mTextsOnly != 0; }
    PushButton* CommandButton(int32_t value) const { return mCommands[value >= 0 && value < 4 ? value : 0].get(); }
    PushButton* ScenarioButton(int32_t index) const;
    PushButton* CampaignButton(int32_t index) const;
    zStyledText* TitleText() const { return mTitle.get(); }
    zStyledText* DescriptionText() const { return mDescription.get(); }
    // How many draws (whole or texts only) have run.
    int32_t DrawCount() const { return mDrawCount; }
    // Whether a Start or E-Mail is under way (its preferences or dossier question up); another is not taken then.
    static bool IsStarting();

private:
    void DeleteParts();
    // Title and description of the selected entry of the list shown.
    void ShowSelectedTexts();
    void SetTexts(const char* title, const char* description);
    // Stops the music, selects track 1 and suspends the player.
    void SuspendMusic();

    std::unique_ptr<zPicture> mBackground;
    std::unique_ptr<zPicture> mCampaignPictures[kCampaignButtons];
    std::unique_ptr<zPicture> mCaption;
    std::unique_ptr<zPicture> mCampaignFrame;
    std::unique_ptr<zStyledText> mTitle;
    std::unique_ptr<zStyledText> mDescription;
    std::unique_ptr<zFont> mTitleFont;
    std::unique_ptr<zFont> mDescriptionFont;
    std::unique_ptr<PushButton> mCampaignButtons[kCampaignButtons];
    std::unique_ptr<PushButton> mScenarioButtons[kScenarioButtons];
    std::unique_ptr<PushButton> mCommands[4];
    uint8_t mScenarioList = 0;
    uint8_t mTextsOnly = 0;
    int16_t mSelectedScenario = 0;
    int16_t mSelectedCampaign = 0;
    int32_t mDrawCount = 0;
};

// The one window, or null.
extern GameSelectionWindow* gGameSelectionWindow;

// Shows the window when it exists; otherwise makes it (hidden; exNilPtr when it cannot be made). The caller shows
// it afterwards.
void OpenGameSelection();
// Closes the window when it exists and clears gGameSelectionWindow.
void CloseGameSelection();
// OpenGameSelection, then shows the window.
void ShowTheGameSelection();
// The same, but a window made anew shows the list and the entries picked in the one closed last (a file chosen in
// its Open that could not be opened after all brings the player back to it as he left it).
void ShowTheGameSelectionAsLeft();

// What starting a game runs: the preferences window (answers true when the player cancelled), the scenario start
// and the campaign start. The defaults are PreferencesWindow::Run, startScenario and startNewCampaign; tests put
// their own in.
struct GameSelectionStarts {
    bool (*runPreferences)(int32_t mode, const char* name);
    int32_t (*startScenario)(uint32_t number, bool eMail);
    void (*startNewCampaign)(uint32_t kind);
};
GameSelectionStarts& gameSelectionStarts();
void resetGameSelectionStarts();

// Fills the shell hooks of the game selection window (openGameSelection, gameSelection, gameSelectionOpenAction)
// and of the about window ("abou").
void installGameSelection();
