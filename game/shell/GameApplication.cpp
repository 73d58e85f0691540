// The game application's services: what it builds at its construction and releases at its end (see
// GameApplication.h), its commands and the load of the game data.
#include "game/shell/GameApplication.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/ArtResources.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/WaveSound.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/WaitMessageWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentFile.h"
#include "game/model/EquipmentFileAvailability.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressDatabases.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/shell/ApplicationSeams.h"
#include "game/shell/Backdrop.h"
#include "game/shell/GameIntro.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/GameWindows.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ScreenArt.h"
#include "game/shell/ScreenSequencer.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/SoundSettings.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/EmailCommentWindow.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/TextInputDialog.h"
#include "game/windows/VerbatimText.h"

GameApplication* gApplication = nullptr;
zFile* gPanicFile = nullptr;

namespace {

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

void RequireLoaded(bool loaded)
{
    if (!loaded) ThrowException(exFalse);
}

// What the program entry said before the start.
GameStartOptions sOptions;

}  // namespace

void SetGameStartOptions(const GameStartOptions& options)
{
    sOptions = options;
}

const GameStartOptions& GetGameStartOptions()
{
    return sOptions;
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
                   // A question still up when the run ended (ended from outside while it was asked) went with the
                   // windows.
                   gSharedAlert = nullptr;
               }),
      mPanicFile(gPanicFile)
{
    mApplicationMark = ScopedHook([this] { gApplication = this; }, [this] {
        if (gApplication == this) gApplication = nullptr;
    });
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

zFile& GameApplication::AimEmergencyFile()
{
    mPanicFile.Reset(MakeOrThrow<zFile>());
    // Aimed at the emergency save found when it stands under another name than its own.
    const bool other = mEmergencySave.Find() && emergencyOtherNameNumber(mEmergencySave.FoundName(), ".sav") != 0;
    aimAtProgramFolderFile(*gPanicFile, other ? mEmergencySave.FoundName().c_str() : kPanicFileName, false);
    return *gPanicFile;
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
