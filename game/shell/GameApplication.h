#pragma once
// The game's application: the program's start-up, run and shut-down.
//
// StartGame (the routine the program entry runs) builds the one GameApplication, plays the intro while the game
// data loads, asks a new player's name, offers an emergency save an aborted run left behind (or opens the document
// named at start, or shows the game selection), runs the event loop until the player quits, ends the run in order
// (FinishRun) while the window system is whole, and deletes the application, whose destructor only releases what
// it made. A fatal error ends the run the same way before it is reported; a signal from outside (SIGTERM, SIGHUP,
// SIGINT) ends it at the next message step without a question (EndOnSignal).
//
// Construction: the framework start-up (display check, menu bars, the application's commands), the preferences'
// sound settings, the music player, the seven data folders (the installed data folder is the disc), music, the art,
// tile art and sound resource files, the sound player, the scenario databases and the backdrop.
//
// Its files, one job each:
//   GameApplication.cpp       the start options and the services: construction, release, the commands and the load
//                             of the game data
//   ApplicationStart.cpp      the start-up flow (StartGame, RunGame) and the fatal report
//   ApplicationSeams.cpp      the seam to the engine: the shell's side of the engine's and the framework's calls
//   ApplicationEnd.cpp        the end of a run (MayQuit, FinishRun, EndOnSignal), acting on the phase of the run's
//                             way as RunPhaseEnds.h says
//   ApplicationDocuments.cpp  the documents handed to the application
#include <cstdint>
#include <memory>
#include <string>

#include "framework/base/ScopedInstall.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/base/zString.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zTimer.h"
#include "game/shell/DataDirectories.h"
#include "game/shell/EmergencySave.h"
#include "game/shell/ErrorBox.h"
#include "game/records/GameDocument.h"
#include "game/shell/MemoryWatch.h"

class BackdropWindow;
class CombatOutcome;
class GameDocument;
class MidiPlayer;
class PreferencesFile;
class SavedGameFile;
class zDigitalSoundPlayer;
class zResourceFile;

// What the program entry tells the start-up before StartGame runs.
struct GameStartOptions {
    std::string dataFolder;      // the installed data folder (POSIX form): the disc of the data folders
    std::string startDocument;   // a document named on the command line (POSIX path), or empty
};
void SetGameStartOptions(const GameStartOptions& options);
const GameStartOptions& GetGameStartOptions();

class GameApplication : public zApplication {
public:
    // Every failed allocation raises exNilPtr; a missing required data folder raises exTrue (with the folder
    // named in the alert texts); a missing resource file raises exFileError.
    GameApplication();
    // Deletes every window and releases the services in the reverse order of the members that hold them (a
    // construction that fails releases them the same way); opens no window and writes nothing.
    ~GameApplication() override;

    // The orderly end, once, while the window system is whole: the emergency save found at the start of the run and
    // its log are deleted (EmergencySave::DeleteFound: only those very files, and not when this run wrote one or
    // keeps the one found); the preferences are written (once their second phase was read, or when there is no file
    // yet: before, nothing of them changed that a file holds), a failure shown in a box when `showFailures`, else
    // only remembered; the dossiers assigned to the game are released.
    void FinishRun(bool showFailures);
    // The end on a signal (installed as the framework's end routine): false while the computer moves (its turn is
    // finished quickly, and cut short after a second). Otherwise keeps the game in progress without a question
    // (the e-mail game's turn so far to its move file, another game as the emergency save "Panic.Sav", as a quit
    // would offer), runs FinishRun without boxes, says on standard error what was kept, sets the exit code (0 when
    // everything was kept, 1 when the game or the preferences could not be) and quits; true.
    bool EndOnSignal(int signal);
    bool PreferencesFailed() const { return mPreferencesFailed; }
    // The emergency save and its log as this run found or wrote them, and whether it keeps them (see EmergencySave).
    EmergencySave& GetEmergencySave() { return mEmergencySave; }
    // The emergency file ("Panic.Sav" in the program folder), made for this run and owned by the application
    // (gPanicFile while it lives); the emergency save found there now is the one this run found at its start.
    zFile& AimEmergencyFile();

    // True when no game is in play (IsGameInPlay). Otherwise the close-game question, whether the battlefield is on
    // the screen or behind the screens between turns or a briefing; while the computer moves the quit is deferred
    // (the main window's pending request 1) and the answer is false. A game closed behind a screen passes it.
    bool MayQuit() override;
    // Always false. Without a main window the file is kept as the start document; afterwards a dossier opens its
    // window and a game file opens through the main window or the game selection.
    bool OpenDocument(zFile* file) override;
    // The framework's menu building, then RegisterCommands.
    void BuildMenus() override;
    // Binds "abou", "conf", "doss", "odos" and "actd" on the application's command table.
    void RegisterCommands();

    // The game data, loaded while the intro's loading screen runs: tile art, map files, equipment, the combat
    // outcome record, the unit and flag picture sheets, the main window and the preferences' second phase.
    void LoadGameData();

    CombatOutcome* GetCombatOutcome() const { return mCombatOutcome.get(); }
    PreferencesFile* GetPreferences() const { return mPreferences.get(); }
    BackdropWindow* GetBackdrop() const { return mBackdrop; }
    GameDataFolders& GetDataFolders() { return mFolders; }
    bool IsDataLoaded() const { return mDataLoaded; }

    // The command handlers.
    void CmdAbout();
    void CmdConfiguration();
    void CmdCreateDossier();
    void CmdReviewDossier();
    void CmdActiveDossiers();

private:
    // kEmergencySaveLeft: an earlier run's emergency save, offered or its game being opened, stays as it is;
    // kEmergencySaveLeftBeside: so, but a file put under its name in another letter case could not be moved aside.
    enum class KeptGame {
        kNothing, kEmergencySave, kEmergencySaveLeft, kEmergencySaveLeftBeside, kEMailTurn, kReplayedTurn, kFailed
    };
    // What an end from outside keeps at the phase the run stands at (RunPhaseEnds.h).
    KeptGame KeepGameInProgress();
    // The emergency save found at the start and left, or the saved game being opened as its file holds it.
    KeptGame KeepFileFound();
    // An e-mail game's turn so far in its move file.
    KeptGame KeepEMailTurn();
    void StartServices();

    bool mDataLoaded = false;
    bool mFinished = false;
    EmergencySave mEmergencySave;
    bool mPreferencesFailed = false;
    uint32_t mEndSignalTime = 0;   // when an end signal found the computer moving or screens to pass (0: none yet)
    zTimer mTimer;
    MemoryWatchTimer mMemoryWatch;
    // gApplication while the application lives (cleared once every service below has gone).
    ScopedHook mApplicationMark;

    // The services, the hooks the application installs and the run's objects it owns behind their globals. They
    // go in the reverse of this order, from the emergency file at the bottom up to the hooks at the top; a step
    // that only resets what the run left behind is a hook that installs nothing (set up with the application).
    ScopedHook mHooks;
    // The screens' folders and routines, and the movie file the first movie made.
    ScopedHook mScreenSettings;
    ScopedHook mMusicHooks;
    GlobalOwner<MidiPlayer> mMidiPlayer;
    std::unique_ptr<zFile> mArtFile;
    GameDataFolders mFolders;
    ScopedHook mEngineFolders;
    ScopedHook mSoundTarget;
    std::unique_ptr<zFile> mTileArtFile;
    GlobalOwner<zFile> mSoundFile;
    GlobalOwner<GameDocument> mGameDocument;
    ScopedHook mSoundCache;
    GlobalOwner<zResourceFile> mArtResources;
    GlobalOwner<zResourceFile> mSoundResources;
    GlobalOwner<zDigitalSoundPlayer> mSoundPlayer;
    ScopedHook mFinishQuicklyQuery;
    ScopedHook mWaitCursor;
    GlobalOwner<SavedGameFile> mSavedGame;
    GlobalOwner<zResourceFile> mTileArtResources;
    ScopedHook mScenarioDatabases;
    std::unique_ptr<CombatOutcome> mCombatOutcome;
    ScopedHook mPictureSheets;
    // Every window (the backdrop among them) goes once the run is over.
    BackdropWindow* mBackdrop = nullptr;
    ScopedHook mWindows;
    std::unique_ptr<PreferencesFile> mPreferences;
    GlobalOwner<zFile> mPanicFile;
};

// The one application (null before its members are built and after the run).
extern GameApplication* gApplication;

// The document named at start, kept while there is no main window.
extern zFile gStartupDocument;
extern uint8_t gStartupDocumentPending;
// "Panic.Sav" in the program folder while the application lives.
extern zFile* gPanicFile;
// Set by the first fatal report.
extern uint8_t gErrorReported;

// A game in play: the main window on the screen, or hidden only for the screens between turns or a briefing in the
// middle of play. A quit asks about it first; an end on a signal keeps it.
bool IsGameInPlay();
// The window's close box does something at the phase the run stands at (RunPhaseEnds.h): it closes the game there
// (offering to save it first on its way to its battlefield, ending it as File > Exit in the review does once its
// battle is over), or ends a run with no game.
bool IsClosableAtItsPhase();
// A question at the phase the run stands at takes the window's close box: a game on its way to its battlefield (a
// new game's start screens, a campaign's way between two battles) or its battle over on its screens (its result,
// the offer to review it). The question ends unanswered as the game is closed.
bool DoQuestionsTakeTheCloseBox();

// The application's end routine for signals (the framework's SetEndSignalRoutine).
void InstallEndSignalRoutine();
void UninstallEndSignalRoutine();

// The program entry's routine: RunGame.
void StartGame();
// The whole run; an exception leaving it goes to the program entry's fatal hook.
void RunGame();

// The fatal hook: the first report shows "%s (%s)" (the failure's text and the code name) in a box titled "Fatal
// Orrindel Error"; later reports show nothing.
void ReportFatalError(zException exception);

// IsGameFileType (a saved game or e-mail game) comes with the game document.
// A dossier: extension "dsr" (any case) or type code qXDS or qLDS.
bool IsDossierFileType(const zFile& file);
// Opens a dossier's window for the file (through its hook; nothing until dossiers exist).
void OpenDossierDocument(zFile& file);
