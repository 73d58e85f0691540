#include "game/shell/GameApplication.h"

#include "framework/base/MakeOrThrow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zCommandBinding.h"
#include "framework/base/zFileSpec.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/WaveSound.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/WaitMessageWindow.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/FrameworkEventLoop.h"
#include "game/mapview/MapViewHooks.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/CampaignScoring.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/GameState.h"
#include "game/model/MapFiles.h"
#include "game/model/MapLayers.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/UnitRules.h"
#include "game/opponent/Targets.h"
#include "game/records/DocumentRefusal.h"
#include "game/records/GameDocument.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/ApplicationSeams.h"
#include "game/shell/Backdrop.h"
#include "game/shell/CampaignPath.h"
#include "game/shell/DisplayCheck.h"
#include "game/shell/FatalErrorText.h"
#include "game/shell/GameIntro.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/GameWindows.h"
#include "game/shell/MainWindow.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ScreenSequences.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/EmailCommentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/TextInputDialog.h"
#include "game/windows/TextInputPrompt.h"
#include "game/windows/VerbatimText.h"

GameApplication* gApplication = nullptr;
zFile gStartupDocument;
uint8_t gStartupDocumentPending = 0;
zFile* gPanicFile = nullptr;
uint8_t gErrorReported = 0;

namespace {

GameStartOptions sOptions;

constexpr char kResumeQuestion[] = "Sir, would you like to resume your aborted game 'Panic.sav'?";
constexpr char kResumeAdvice[] =
    "General, we suggest that you save your game now. We will be deleting 'Panic.sav'";

// Opens the emergency save as the running game. A file the game cannot use is refused with the game's own words
// (checked whole before anything of it is taken); false then.
bool ResumeEmergencySave(zFile& panic)
{
    GameDocument document(GameDocument::GameDocumentFromFile(panic));
    if (!document.CheckOrRefuse()) return false;
    try {
        gSavedGame->OpenFrom(panic);
    } catch (const zException& failure) {
        if (failure == exNilPtr) throw;
        refuseDocument(panic, DocumentProblem::kDamaged, kSavedGameKind);
        return false;
    }
    return true;
}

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
    void PrepareBattlefield(bool flag) override { if (gMainWindow) gMainWindow->PrepareBattlefield(flag); }
    void UpdateMenus() override { if (gMainWindow) gMainWindow->UpdateMenus(); }
    void UpdateButtonBar(bool flag) override { if (gMainWindow) gMainWindow->UpdateButtonBar(flag); }
    // After a review-mode game is read, the review is entered once more.
    void RestoreButtons() override { if (gMainWindow) gMainWindow->EnterBattlefieldReview(); }
    void EndComputersUnfinishedTurn() override { if (gMainWindow) gMainWindow->EndComputersUnfinishedTurn(); }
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
    void SetComputerTurnMode(bool on) override { if (gMainWindow) gMainWindow->SetComputerTurnMode(on); }
    int32_t GetViewMode() override { return gMainWindow ? gMainWindow->GetViewMode() : 0; }
    void EnterBattlefieldReview() override { if (gMainWindow) gMainWindow->EnterBattlefieldReview(); }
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
        return gMainWindow ? gMainWindow->GetPendingRequest() : PendingRequest::kNone;
    }
    void SetPendingRequest(PendingRequest request) override { if (gMainWindow) gMainWindow->SetPendingRequest(request); }
    void RedrawMainWindow() override { if (gMainWindow) gMainWindow->RedrawAll(); }
    void DisableMainButton(int32_t button) override { if (gMainWindow) gMainWindow->SetButtonEnabled(button, false); }
    void EnableMainButton(int32_t button) override { if (gMainWindow) gMainWindow->SetButtonEnabled(button, true); }
    void EnableTurnButtons(bool on) override { if (gMainWindow) gMainWindow->EnableTurnButtons(on); }
    void EnterDeploymentMode(bool flag) override { if (gMainWindow) gMainWindow->EnterDeploymentMode(flag); }
    void LeaveDeploymentMode() override { if (gMainWindow) gMainWindow->LeaveDeploymentMode(); }
    void RemoveEmailIndicator() override { if (gMainWindow) gMainWindow->RemoveEmailIndicator(); }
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
        if (gMainWindow && ask) gMainWindow->CmdNewGame();
        else if (gMainWindow) { gMainWindow->Hide(); ShowGameSelection(); }
    }

    // ---- the game selection ----
    void CloseGameSelection() override { ::CloseGameSelection(); }
    bool HasGameSelection() override { return gGameSelectionWindow != nullptr; }
    void ShowGameSelection() override { ShowTheGameSelection(); }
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
        AlertDialog* alert = GetSharedAlert();
        if (alert == nullptr) return fallback;
        alert->SetButtonLabels(verbatimText(first), verbatimText(second), verbatimText(third));
        const int32_t answer = RunSharedAlert(verbatimText(text), pictureKind,
                                              uint8_t(buttonCount), uint8_t(enterDefault || escapeCancel ? 1 : 0), 1);
        if (gSharedAlert == alert) {
            alert->Close();
            gSharedAlert = nullptr;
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
// chosen again afterwards.
int32_t sReselectAfterSave = -1;

void PrepareForSave()
{
    sReselectAfterSave = -1;
    if (battlefieldPane == nullptr) return;
    if (const UnitRecord* unit = battlefieldPane->GetSelectedUnit(); unit != nullptr) {
        if (unit->hasActed == 0 && unit->hasMoved == 0 && selectionMoved == 0 && selectionFired == 0 &&
            !battlefieldPane->IsBusy())
            sReselectAfterSave = battlefieldPane->SelectedSlot();
    }
    battlefieldPane->Deselect();
}

void ReselectAfterSave()
{
    const int32_t slot = sReselectAfterSave;
    sReselectAfterSave = -1;
    if (slot >= 0 && battlefieldPane != nullptr) battlefieldPane->SelectUnit(uint16_t(slot));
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

// The game data, loaded while the intro's loading screen runs.
void LoadApplicationData()
{
    if (gApplication != nullptr) gApplication->LoadGameData();
}

bool FinishingQuickly()
{
    return finishQuickly != 0;
}

zFileSpec* MusicFolder()
{
    return gApplication != nullptr ? &gApplication->GetDataFolders().music : nullptr;
}

void NothingToInstall() {}

void MemoryWarningBox(const char* title, const char* text)
{
    ShowErrorBox(title, text);
}

zWindow* ShownMainWindow()
{
    return shellHooks().mainWindow != nullptr ? shellHooks().mainWindow() : nullptr;
}

zWindow* GameSelection()
{
    return shellHooks().gameSelection != nullptr ? shellHooks().gameSelection() : nullptr;
}

void RequireLoaded(bool loaded)
{
    if (!loaded) ThrowException(exFalse);
}

// The game selection window is where a new game starts.
void OpenStartingPlace()
{
    if (shellHooks().openGameSelection != nullptr) shellHooks().openGameSelection();
    if (zWindow* selection = GameSelection()) selection->Show();
}

void OpenStartingPlaceWithWait(const zString& waitText)
{
    PushWaitMessage(waitText);
    try {
        OpenStartingPlace();
    } catch (...) {
        PopWaitMessage();
        throw;
    }
    PopWaitMessage();
}


}  // namespace

void SetGameStartOptions(const GameStartOptions& options)
{
    sOptions = options;
}

const GameStartOptions& GetGameStartOptions()
{
    return sOptions;
}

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
    ScopedInstall<void (*)()> clearComputerTargets{scenarioLoadHooks.clearComputerTargets, &::clearComputerTargets};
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
};
}  // namespace

ScopedHook InstallApplicationHooks()
{
    auto hooks = std::make_shared<InstalledHooks>();
    return ScopedHook([] {}, [hooks]() mutable { hooks.reset(); });
}

GameApplication::GameApplication()
    : mMemoryWatch(&MemoryWarningBox), mMidiPlayer(gMidiPlayer),
      mSoundTarget(&NothingToInstall, [] { zSound::SetTarget(nullptr); }), mSoundFile(gSoundFile),
      mGameDocument(gGameDocument), mSoundCache(&NothingToInstall, &ResetSoundCache), mArtResources(gArtResources),
      mSoundResources(gSoundResources), mSoundPlayer(gSoundPlayer), mWaitCursor(&NothingToInstall, &ReleaseWaitCursor),
      mSavedGame(gSavedGame), mTileArtResources(gTileArtResources),
      mScenarioDatabases(&NothingToInstall, &closeScenarioDatabases),
      mPictureSheets(&NothingToInstall, &releaseUnitAndFlagSheets),
      mWindows(&NothingToInstall,
               [this] {
                   zWindow::DeleteAllWindows();
                   mBackdrop = nullptr;
               }),
      mPanicFile(gPanicFile)
{
    mApplicationMark = ScopedHook([this] { gApplication = this; }, [this] {
        if (gApplication == this) gApplication = nullptr;
    });
    // An emergency save is "written during this run" only when this application wrote it.
    ForgetPanicSave();
    mHooks = InstallApplicationHooks();
    installGameWindows();
    Start();   // the framework start-up, which runs RegisterCommands
    StartServices();
    // The framework hands over the document named at start during its start-up.
    if (!GetGameStartOptions().startDocument.empty()) {
        zFile document;
        if (aimGameFileAt(document, GetGameStartOptions().startDocument)) OpenDocument(&document);
    }
}

void GameApplication::StartServices()
{
    mPreferences.reset(MakeOrThrow<PreferencesFile>());
    mMidiPlayer.Reset(MakeOrThrow<MidiPlayer>());
    mMusicHooks =
        ScopedHook([] { SetMusicHooks(&MusicFolder, &IsSoundMuted); }, [] { SetMusicHooks(nullptr, nullptr); });
    mPreferences->LoadSoundSettings();

    // The installed data folder is the disc; the folders beside the program come first.
    if (!GetGameStartOptions().dataFolder.empty()) SetDiscFolder(GetGameStartOptions().dataFolder);
    ResolveGameDataFolders(mFolders);
    mEngineFolders =
        ScopedHook([this] { UseEngineDataFolders(mFolders); }, [] { setEngineDataFolders(nullptr, nullptr); });
    // The title and loading screens read their art from the Art folder; the screens stand above the main window.
    mScreenSettings = ScopedHook(
        [this] {
            SetScreenArtFolder(mFolders.art);
            SetBriefingFolder(mFolders.data2);
            SetMovieFolder(mFolders.movies);
            SetSelectMovieRoutine(&SelectMovie);
            SetSequenceMainWindowRoutine(&ShownMainWindow);
        },
        [] {
            SetSequenceMainWindowRoutine(nullptr);
            SetScreenArtFolder(zFileSpec());
            SetBriefingFolder(zFileSpec());
            SetMovieFolder(zFileSpec());
            SetSelectMovieRoutine(nullptr);
            // The movie file is made by the first movie shown.
            ReleaseMovieFile();
        });

    gMidiPlayer->SelectTrack(0);
    gMidiPlayer->Play();

    mArtFile.reset(MakeOrThrow<zFile>(zString("Art.dat")));
    mTileArtFile.reset(MakeOrThrow<zFile>(zString("TileArt.dat")));
    mSavedGame.Reset(MakeOrThrow<SavedGameFile>());

    mSoundFile.Reset(MakeOrThrow<zFile>(zString("Sounds.dat")));
    gSoundFile->SetFileSpec(mFolders.data);
    mSoundResources.Reset(MakeOrThrow<zResourceFile>(*gSoundFile));
    mSoundPlayer.Reset(MakeOrThrow<zDigitalSoundPlayer>(11000, 0));
    // No effects while the computer's moves are being finished.
    mFinishQuicklyQuery =
        ScopedHook([] { SetFinishQuicklyQuery(&FinishingQuickly); }, [] { SetFinishQuicklyQuery(nullptr); });

    mArtFile->SetFileSpec(mFolders.art);
    mTileArtFile->SetFileSpec(mFolders.art);
    zSound::SetTarget(&mFolders.data);
    mArtResources.Reset(MakeOrThrow<zResourceFile>(*mArtFile));
    // Narration is read from the Voice folder.
    zSound::SetTarget(&mFolders.voice);

    openScenarioDatabases();
    mGameDocument.Reset(MakeOrThrow<GameDocument>());
    mBackdrop = MakeOrThrow<BackdropWindow>();
}

// The orderly end (FinishRun) ran before, while the windows were whole; only releasing is left, which the members
// do in the reverse of their order.
GameApplication::~GameApplication() = default;

void GameApplication::BuildMenus()
{
    zApplication::BuildMenus();
    RegisterCommands();
}

void GameApplication::RegisterCommands()
{
    Register(zCommandBinding("abou", 4, 0), this, &GameApplication::CmdAbout);
    Register(zCommandBinding("conf", 4, 0), this, &GameApplication::CmdConfiguration);
    Register(zCommandBinding("doss", 4, 0), this, &GameApplication::CmdCreateDossier);
    Register(zCommandBinding("odos", 4, 0), this, &GameApplication::CmdReviewDossier);
    Register(zCommandBinding("actd", 4, 0), this, &GameApplication::CmdActiveDossiers);
}

void GameApplication::CmdAbout()
{
    if (shellHooks().openAbout != nullptr) shellHooks().openAbout();
}

void GameApplication::CmdConfiguration()
{
    if (shellHooks().openConfiguration != nullptr) shellHooks().openConfiguration();
}

void GameApplication::CmdCreateDossier()
{
    if (shellHooks().createDossier != nullptr) shellHooks().createDossier();
}

void GameApplication::CmdReviewDossier()
{
    if (shellHooks().reviewDossier != nullptr) shellHooks().reviewDossier();
}

void GameApplication::CmdActiveDossiers()
{
    if (shellHooks().openActiveDossiers != nullptr) shellHooks().openActiveDossiers();
}

void GameApplication::LoadGameData()
{
    if (gTileArtResources == nullptr) mTileArtResources.Reset(new (std::nothrow) zResourceFile(*mTileArtFile));
    StepIntroLoading();
    shadeOutsideRange = 1;
    // The engine keeps one map set (the tactical map of "tacmap.tgf"), so there is no index to select.
    RequireLoaded(loadMapNames());
    RequireLoaded(loadMapConversion());
    RequireLoaded(loadTacticalMapFile());
    selectDefaultViewGeometry();
    mapWidth = 68;
    mapHeight = 51;
    RequireLoaded(allocateMapLayers());
    RequireLoaded(loadEquipmentFile());
    StepIntroLoading();
    RequireLoaded(buildNationEquipmentLists());
    combatSlot[0] = kNoCombatSlot;
    RequireLoaded(dataCheckPasses());
    setPlayMode(1);
    setDifficulty(0);
    StepIntroLoading();
    mCombatOutcome.reset(MakeOrThrow<CombatOutcome>());
    StepIntroLoading();
    StepIntroLoading();
    loadUnitAndFlagSheets();
    StepIntroLoading();
    if (shellHooks().createMainWindow != nullptr) shellHooks().createMainWindow();
    StepIntroLoading();
    StepIntroLoading();
    mPreferences->ReadSettings(ShownMainWindow(), mBackdrop);
    mDataLoaded = true;
}

void ReportFatalError(zException exception)
{
    if (gErrorReported != 0) return;
    gErrorReported = 1;
    ShowErrorBox("Fatal Quorvane Error", FatalErrorText(exception).c_str());
}

void StartGame()
{
    RunGame();
}

void RunGame()
{
    gFatalErrorHook = &ReportFatalError;
    // Each run reports its own fatal error once, whatever an earlier run in this process reported.
    gErrorReported = 0;
    const std::unique_ptr<GameApplication> app(new (std::nothrow) GameApplication());
    if (app == nullptr || gApplication != app.get()) ThrowException(exNilPtr);
    try {
        gSessionStartTime = GetMilliseconds();
        BeginWaitCursor();
        // The messages of the windows made so far are handled; the start does not wait for more.
        for (int i = 0; i < 4 && ProcessWaitingEvent(); ++i) {
        }

        PlayGameIntro(gStartupDocumentPending == 0, &LoadApplicationData);
        // The data load is what the rest of the start-up stands on: should the intro not have run it, run it now.
        if (!app->IsDataLoaded()) app->LoadGameData();

        if (gPlayerName.IsEmpty()) {
            const std::unique_ptr<TextInputDialog> prompt(
                MakeOrThrow<TextInputDialog>(nullptr, uint8_t(kPlayerNameLimit)));
            while (gPlayerName.IsEmpty()) prompt->Run(gPlayerName, zString(kPlayerNamePrompt), 1);
        }

        char wait[zString::kBufferSize + 64];
        std::snprintf(wait, sizeof wait, "Welcome General %s. One Moment Please...", gPlayerName.GetText());
        const zString waitText = verbatimText(wait);
        const zString savedName = gSavedGame->GetName();

        gPanicFile = MakeOrThrow<zFile>();
        gPanicFile->SetName(zString(kPanicFileName), true);
        gPanicFile->GetFileSpec().SetStandard(2);
        bool showSelection = true;
        if (gPanicFile->Exists()) {
            // The question is gone before its answer is acted on.
            const int32_t answer = [&app] {
                const std::unique_ptr<AlertDialog> question(MakeOrThrow<AlertDialog>());
                question->SetButtonLabels(zString("Yes"), zString("No"), zString());
                // A run that ends before the player answered leaves the emergency save for the next start.
                app->KeepEmergencySave(true);
                const int32_t given = question->Run(zString(kResumeQuestion), AlertDialog::kQuestion, 2, 1, 1);
                app->KeepEmergencySave(false);
                return given;
            }();
            if (answer == 0 && !ResumeEmergencySave(*gPanicFile)) {
                // Refused (the player was told why): the file stays for another try, and the game selection
                // comes as after a No.
                app->KeepEmergencySave(true);
            } else if (answer == 0) {
                // The next save asks for a file, offering the game's usual name rather than the emergency file's.
                gSavedGame->SetNamed(false);
                gSavedGame->SetName(savedName, true);
                showSelection = false;
                const std::unique_ptr<AlertDialog> advice(MakeOrThrow<AlertDialog>());
                advice->SetButtonLabels(zString("OK"), zString(), zString());
                advice->Run(zString(kResumeAdvice), AlertDialog::kNotice, 1, 1, 1);
            }
        } else if (gStartupDocumentPending == 1) {
            gStartupDocumentPending = 0;
            if (IsDossierFileType(gStartupDocument)) {
                OpenStartingPlaceWithWait(waitText);
                OpenDossierDocument(gStartupDocument);
                showSelection = false;
            } else {
                gGameDocument->AssignDocument(GameDocument::GameDocumentFromFile(gStartupDocument));
                gGameDocument->OpenFile(0);
                if (documentOpened != 0) showSelection = false;
            }
        }
        if (showSelection) OpenStartingPlaceWithWait(waitText);
        EndWaitCursor();

        app->Run();
    } catch (const zRunEndedBySignal&) {
        // The end routine kept the game and the preferences; the loops are left, the rest is released (with the
        // application, as the failure passes on).
        throw;
    } catch (...) {
        // A fatal end keeps what a quit keeps (the preferences once read, the dossiers), then the program entry
        // reports it.
        try {
            app->FinishRun(true);
        } catch (...) {
        }
        throw;
    }
    // A signal noted as the run loop ended is acted on here; otherwise the player's quit ends the run.
    if (!EndRunOnNotedSignal()) app->FinishRun(true);
}
