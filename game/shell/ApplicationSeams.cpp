// The game application's side of the engine's and the framework's calls into the shell (see ApplicationSeams.h).
#include "game/shell/ApplicationSeams.h"

#include <memory>
#include <utility>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/WaveSound.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/WaitMessageWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/FrameworkEventLoop.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapViewHooks.h"
#include "game/model/CampaignScoring.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/GameProgress.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitRules.h"
#include "game/records/GameStateBlock.h"
#include "game/shell/Backdrop.h"
#include "game/shell/CampaignPath.h"
#include "game/shell/DisplayCheck.h"
#include "game/shell/GameApplication.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ProgramOwnFiles.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ScreenSequences.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/EmailCommentWindow.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/TextInputDialog.h"
#include "game/windows/TextInputPrompt.h"
#include "game/windows/VerbatimText.h"

namespace {

// The application's side of the engine's calls into the shell.
class GameShellSeam : public ShellSeam {
public:
    CombatOutcome& GetCombatOutcome() override
    {
        if (gApplication != nullptr && gApplication->GetCombatOutcome() != nullptr)
            return *gApplication->GetCombatOutcome();
        return ShellSeam::GetCombatOutcome();
    }
    void DispatchApplicationCommand(uint32_t command, int32_t value) override
    {
        if (gApplication == nullptr) return;
        zCommandCode code;
        code.InitFromNumber(command);
        gApplication->Dispatch(zCommandBinding(code, 4, 0), uint32_t(value));
    }
    void PanicSave(bool quit) override { ::PanicSave(quit); }
    void ReportOutOfMemory() override { ::ReportOutOfMemory(); }
    void PlayTurnSequence() override { ::PlayTurnSequence(true); }
    bool RunNewEquipmentWindow() override { return runNewEquipmentWindow(CreateGameWindow(kNewEquipmentWindowKind, false)); }

    // ---- the screens and the music of a scenario's start and end ----
    void StartScreenSequence(const uint8_t* codes) override { StartScreenSequenceFromBytes(codes); }
    void RunScreenSequence() override { ::RunScreenSequence(); }
    void PlayScenarioStartSequence() override { ::PlayScenarioStartSequence(); }
    bool SelectMovie(int32_t number) override { return SelectSequenceMovie(number); }
    void SelectMusicTrack(int32_t track) override
    {
        if (gMidiPlayer != nullptr) gMidiPlayer->SelectTrack(track);
    }
    void StopMusic() override
    {
        if (gMidiPlayer != nullptr) gMidiPlayer->Stop();
    }
    void StartMusic() override
    {
        if (gMidiPlayer != nullptr) gMidiPlayer->Play();
    }

    // ---- the main window ----
    void PrepareBattlefield(bool flag) override { if (gMainWindow) gMainWindow->TurnFlow().PrepareBattlefield(flag); }
    void UpdateMenus() override { if (gMainWindow) gMainWindow->UpdateMenus(); }
    void UpdateButtonBar(bool flag) override { if (gMainWindow) gMainWindow->ControlBar().UpdateButtonBar(flag); }
    // After a review-mode game is read, the review is entered once more.
    void RestoreButtons() override { if (gMainWindow) gMainWindow->TurnFlow().EnterBattlefieldReview(); }
    void EndComputersUnfinishedTurn() override { if (gMainWindow) gMainWindow->TurnFlow().EndComputersUnfinishedTurn(); }
    void WriteMainWindowState(zFile& file) override
    {
        if (gMainWindow) gMainWindow->WriteState(file);
        else ShellSeam::WriteMainWindowState(file);
    }
    void ReadMainWindowState(zFile& file) override
    {
        if (gMainWindow) gMainWindow->ReadState(file);
        else ShellSeam::ReadMainWindowState(file);
    }
    void SetComputerTurnMode(bool on) override { if (gMainWindow) gMainWindow->TurnFlow().SetComputerTurnMode(on); }
    int32_t GetViewMode() override { return gMainWindow ? gMainWindow->GetViewMode() : 0; }
    void EnterBattlefieldReview() override { if (gMainWindow) gMainWindow->TurnFlow().EnterBattlefieldReview(); }
    void ShowMainWindow(bool show) override
    {
        if (gMainWindow) show ? gMainWindow->Show() : gMainWindow->Hide();
    }
    void DispatchCommand(uint32_t command, int32_t value) override
    {
        zCommandCode code;
        code.InitFromNumber(command);
        if (gMainWindow) gMainWindow->Dispatch(zCommandBinding(code, 4, 0), uint32_t(value));
    }
    PendingRequest GetPendingRequest() override
    {
        return gMainWindow ? gMainWindow->TurnFlow().GetPendingRequest() : PendingRequest::kNone;
    }
    void SetPendingRequest(PendingRequest request) override { if (gMainWindow) gMainWindow->TurnFlow().SetPendingRequest(request); }
    void RedrawMainWindow() override { if (gMainWindow) gMainWindow->TurnFlow().RedrawAll(); }
    void DisableMainButton(int32_t button) override { if (gMainWindow) gMainWindow->ControlBar().SetButtonEnabled(button, false); }
    void EnableMainButton(int32_t button) override { if (gMainWindow) gMainWindow->ControlBar().SetButtonEnabled(button, true); }
    void EnableTurnButtons(bool on) override { if (gMainWindow) gMainWindow->ControlBar().EnableTurnButtons(on); }
    void EnterDeploymentMode(bool flag) override { if (gMainWindow) gMainWindow->EnterDeploymentMode(flag); }
    void LeaveDeploymentMode() override { if (gMainWindow) gMainWindow->LeaveDeploymentMode(); }
    void RemoveEmailIndicator() override { if (gMainWindow) gMainWindow->TurnFlow().RemoveEmailIndicator(); }
    // The floating windows' placements (the main window makes the windows).
    void WriteWindowPlacements(zFile& file) override
    {
        if (gMainWindow) ::WriteWindowPlacements(file);
        else ShellSeam::WriteWindowPlacements(file);
    }
    void ReadWindowPlacements(zFile& file) override
    {
        if (gMainWindow) ::ReadWindowPlacements(file);
        else ShellSeam::ReadWindowPlacements(file);
    }
    void CaptureWindowPlacements(uint8_t slot) override
    {
        for (WindowPlacementMemory* memory : gFloatingPlacements) if (memory) memory->Capture(slot);
    }
    void SelectWindowPlacementSlot(uint8_t slot) override
    {
        for (WindowPlacementMemory* memory : gFloatingPlacements) if (memory) memory->SelectSlot(slot);
    }
    void CmdNewGame(bool ask) override
    {
        if (gMainWindow && ask) gMainWindow->Commands().CmdNewGame();
        else if (gMainWindow) { gMainWindow->Hide(); ShowGameSelection(); }
    }

    // ---- the game selection ----
    void CloseGameSelection() override { ::CloseGameSelection(); }
    bool HasGameSelection() override { return gGameSelectionWindow != nullptr; }
    void ShowGameSelection() override
    {
        // The game selection comes once a game is left: none stands on its way any longer.
        leaveGame();
        ShowTheGameSelection();
    }
    void ShowGameSelectionAsLeft() override { ShowTheGameSelectionAsLeft(); }
    // ---- the end-of-scenario judging and the campaign path ----
    void EvaluateScenarioEnd() override { evaluateScenarioEnd(); }
    void CampaignPath() override { ::CampaignPath(); }
};
GameShellSeam sShellSeam;

// Effects the engine plays go to the application's sound player.
class GameSoundSeam : public SoundSeam {
public:
    void PlaySound(uint16_t number, uint16_t scheme) override { ::playSound(int16_t(number), int16_t(scheme), int16_t(0)); }
};
GameSoundSeam sSoundSeam;

// The engine's questions are asked with the shared alert of the main window's questions.
class GameWindowsSeam : public WindowsSeam {
public:
    int32_t RunAlert(const char* first, const char* second, const char* third, const char* text,
                     int32_t pictureKind, int32_t buttonCount, bool enterDefault, bool escapeCancel) override
    {
        const int32_t fallback = buttonCount > 0 ? buttonCount - 1 : 0;
        AlertDialog* const outer = gSharedAlert;
        AlertDialog* alert = GetSharedAlert();
        if (alert == nullptr) return fallback;
        alert->SetButtonLabels(verbatimText(first), verbatimText(second), verbatimText(third));
        // A question of a game on its way to its battlefield (a campaign's between two battles) takes the window's
        // close box: the game is closed as on the battlefield, and the question ends unanswered.
        // So does the offer to review a battle that is over: the game is closed as in its review.
        if (DoQuestionsTakeTheCloseBox()) alert->SetClosable(zTriState(1));
        const int32_t answer = RunSharedAlert(verbatimText(text), pictureKind,
                                              uint8_t(buttonCount), uint8_t(enterDefault || escapeCancel ? 1 : 0), 1);
        if (gSharedAlert == alert) {
            alert->Close();
            gSharedAlert = outer;
        }
        return answer == kNoSharedAlertAnswer ? fallback : answer;
    }
    int32_t RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter) override
    {
        return runTextInputPrompt(prompt, text, capacity, maxLength, filter);
    }
    // ---- the status pane ----
    void ShowStatusLines(const char* first, int32_t duration, const char* second, const char* third) override
    {
        statusLines(first, duration, second, third);
    }
    void ShowStatusTwoLines(const char* first, const char* second) override { statusTwoLines(first, second); }
    void ClearStatusLines() override { clearStatusLines(); }
    // ---- the new-equipment window's saved section ----
    void NewEquipmentWriteCounters(zFile& file) override { NewEquipmentWindow::WriteCounters(file); }
    void NewEquipmentReadCounters(zFile& file) override { NewEquipmentWindow::ReadCounters(file); }
    // ---- the deployment window ----
    void DeploymentReset() override { DeploymentWindow::Reset(); }
    void DeploymentPrepareUnit(uint16_t slot) override { DeploymentWindow::PrepareUnit(slot); }
    bool DeploymentHasUndeployed() override { return DeploymentWindow::HasUndeployed(); }
    void DeploymentOpen() override { DeploymentWindow::OpenWindow(); }
    void DeploymentClose() override { DeploymentWindow::CloseWindow(); }
    void DeploymentWriteState(zFile& file) override { DeploymentWindow::WriteState(file); }
    void DeploymentReadState(zFile& file) override { DeploymentWindow::ReadState(file); }
    void DeploymentLoaded() override { DeploymentWindow::OpenWhenLoaded(); }
    // ---- the e-mail comment window ----
    int32_t RunEmailComment(char* text, size_t capacity, bool editable) override
    {
        return runEmailComment(text, capacity, editable);
    }
};
GameWindowsSeam sWindowsSeam;

// The saved game's wait message while it reads.
void PushSavedGameWait(const char* text)
{
    zString message;
    message.AssignText(text != nullptr ? text : "");
    PushWaitMessage(message);
}

// Before a save: no unit stays selected, and a main window on screen is drawn afresh with its battlefield.
// A save changes nothing the player sees: the selection is dropped while the game is written (its marks are not
// part of a saved map, and a unit in the middle of its action completes it) and a unit that had not acted yet is
// chosen again afterwards. A unit waiting for its hex keeps its placement: its hexes are marked again and the
// control bar keeps the buttons placement allows (a unit chosen before it stays dropped, as placement's end drops
// it).
int32_t sReselectAfterSave = -1;
UnitRecord* sPlacingAtSave = nullptr;
int32_t sPlacementButtons[kControlBarButtons] = {};

void PrepareForSave()
{
    sReselectAfterSave = -1;
    sPlacingAtSave = nullptr;
    if (battlefieldPane == nullptr) return;
    sPlacingAtSave = battlefieldPane->PlacementUnit();
    if (sPlacingAtSave != nullptr && gMainWindow != nullptr)
        for (int32_t i = 0; i < kControlBarButtons; ++i)
            sPlacementButtons[i] = gMainWindow->ControlBar().ButtonState(i);
    if (const UnitRecord* unit = battlefieldPane->GetSelectedUnit(); unit != nullptr && sPlacingAtSave == nullptr) {
        if (unit->hasActed == 0 && unit->hasMoved == 0 && selectionMoved == 0 && selectionFired == 0 &&
            !battlefieldPane->IsBusy())
            sReselectAfterSave = battlefieldPane->SelectedSlot();
    }
    battlefieldPane->Deselect();
    // The selection's marks go from the whole map, as when a click ends a selection: redrawing the unit's hex
    // alone left pieces of its outline and of its neighbours' borders as they were.
    battlefieldPane->Redraw(kEmptyRect);
}

void ReselectAfterSave()
{
    const int32_t slot = sReselectAfterSave;
    sReselectAfterSave = -1;
    UnitRecord* placing = std::exchange(sPlacingAtSave, nullptr);
    if (battlefieldPane == nullptr) return;
    if (placing != nullptr) {
        battlefieldPane->SetPlacementUnit(placing);
        if (gMainWindow != nullptr)
            for (int32_t i = 0; i < kControlBarButtons; ++i)
                gMainWindow->ControlBar().SetButtonState(i, sPlacementButtons[i]);
        return;
    }
    if (slot >= 0) battlefieldPane->SelectUnit(uint16_t(slot));
}

bool BattlefieldViewOrigin(uint16_t& column, uint16_t& row)
{
    if (battlefieldPane == nullptr) return false;
    const zPoint& at = battlefieldPane->ScrollPosition();
    column = uint16_t(at.mX);
    row = uint16_t(at.mY);
    return true;
}

void RestoreBattlefieldView(uint16_t column, uint16_t row)
{
    if (battlefieldPane != nullptr) battlefieldPane->SetScrollPosition(column, row);
}

// A loaded game's status line forecasts its own weather, not the previous game's.
void ForecastLoadedWeather()
{
    if (gStatusPane != nullptr) gStatusPane->ForecastWeather();
}

// A scenario file opened as a document has been read into the game tables: it is played as a new game under the
// number its name gives, so that its name, record and screens are its own. A name that numbers no scenario starts
// nothing ("exTrue", as a name without a number).
void StartOpenedScenario(int32_t how)
{
    if (scenarioNameOf(scenarioFileNumber)[0] == '\0') ThrowException(exTrue);
    scenarioNumber = scenarioFileNumber;
    startScenario(uint32_t(how), false);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
// The engine's and the framework's calls into the shell, installed for the application's life in this order and
// removed in the reverse order (with the application's member that holds them, at its step of the release).
namespace {
struct InstalledHooks {
    ScopedHook displayCheck{&InstallDisplayCheck, [] { SetDisplayCheckHook(nullptr); }};
    ScopedHook shellSeam{[] { setShellSeam(&sShellSeam); }, [] { setShellSeam(nullptr); }};
    ScopedHook soundSeam{[] { setSoundSeam(&sSoundSeam); }, [] { setSoundSeam(nullptr); }};
    ScopedHook eventLoop{&installFrameworkEventLoop, &uninstallFrameworkEventLoop};
    ScopedHook windowsSeam{[] { setWindowsSeam(&sWindowsSeam); }, [] { setWindowsSeam(nullptr); }};
    ScopedHook mapView{&installMapViewHooks, &uninstallMapViewHooks};
    // A new scenario starts with no targets of the computer's last game and gives its units their default names;
    // a scenario opened as a document starts; a saved game shows its wait message, clears the selection before
    // it is written and rolls the forecast once it is read.
    ScopedInstall<void (*)()> resetComputerTargets{gameTableHooks.resetComputerTargets, &::clearComputerTargets};
    ScopedInstall<void (*)()> resetDeploymentList{gameTableHooks.resetDeploymentList, &DeploymentWindow::Reset};
    ScopedInstall<void (*)()> resetCarriedValues{gameTableHooks.resetCarriedValues, &clearCarriedValues};
    ScopedInstall<decltype(scenarioLoadHooks.assignDefaultUnitName)> assignDefaultUnitName{
        scenarioLoadHooks.assignDefaultUnitName, &::assignDefaultUnitName};
    ScopedInstall<decltype(scenarioLoadHooks.startScenario)> startScenario{scenarioLoadHooks.startScenario,
                                                                           &StartOpenedScenario};
    ScopedInstall<void (*)(const char*)> pushWaitMessage{savedGameHooks.pushWaitMessage, &PushSavedGameWait};
    ScopedInstall<void (*)()> popWaitMessage{savedGameHooks.popWaitMessage, &PopWaitMessage};
    ScopedInstall<void (*)()> prepareForSave{savedGameHooks.prepareForSave, &PrepareForSave};
    ScopedInstall<void (*)()> afterSave{savedGameHooks.afterSave, &ReselectAfterSave};
    ScopedInstall<void (*)()> forecastWeather{savedGameHooks.forecastWeather, &ForecastLoadedWeather};
    ScopedInstall<decltype(savedGameHooks.viewOrigin)> viewOrigin{savedGameHooks.viewOrigin, &BattlefieldViewOrigin};
    ScopedInstall<decltype(savedGameHooks.restoreView)> restoreView{savedGameHooks.restoreView,
                                                                     &RestoreBattlefieldView};
    SideThemeSource previousSideSource = nullptr;
    ScopedHook sideTheme{[this] { previousSideSource = SetSideThemeSource(&getSideTheme); },
                         [this] { SetSideThemeSource(std::exchange(previousSideSource, nullptr)); }};
    ScopedHook endSignal{&InstallEndSignalRoutine, &UninstallEndSignalRoutine};
    // No save dialog writes a player's file over one the program keeps for itself.
    ScopedHook ownFilesGuard{&InstallProgramOwnFilesGuard, &UninstallProgramOwnFilesGuard};
};
}  // namespace

ScopedHook InstallApplicationHooks()
{
    auto hooks = std::make_shared<InstalledHooks>();
    return ScopedHook([] {}, [hooks]() mutable { hooks.reset(); });
}
