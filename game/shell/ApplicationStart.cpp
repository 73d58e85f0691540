// The start-up of a run (see GameApplication.h): the start options, the intro with the data load, the player's name,
// the offer of an emergency save, the document named at start or the game selection, the run loop, and the fatal
// report.
#include "game/shell/GameApplication.h"

#include <cstdio>
#include <new>
#include <vector>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/Milliseconds.h"
#include "framework/base/zResourceFile.h"
#include "framework/graphics/MidiMusic.h"
#include "framework/graphics/SoundEffects.h"
#include "framework/graphics/WaveSound.h"
#include "framework/ui/ProgramEntry.h"
#include "framework/ui/WaitCursor.h"
#include "framework/ui/WaitMessageWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineSeams.h"
#include "game/model/GameTables.h"
#include "game/model/MapFiles.h"
#include "game/model/ScenarioFile.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/records/HistoryFile.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/Backdrop.h"
#include "game/shell/BriefingQueues.h"
#include "game/shell/FatalErrorText.h"
#include "game/shell/GameIntro.h"
#include "game/shell/GameSelectionWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MovieScreen.h"
#include "game/shell/PlayerRecords.h"
#include "game/shell/PreferencesFile.h"
#include "game/shell/ShellHooks.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/DeploymentWindow.h"
#include "game/windows/EmailCommentWindow.h"
#include "game/windows/NewEquipmentWindow.h"
#include "game/windows/StatusPane.h"
#include "game/windows/TextInputDialog.h"
#include "game/windows/VerbatimText.h"

zFile gStartupDocument;
uint8_t gStartupDocumentPending = 0;
uint8_t gErrorReported = 0;

namespace {

constexpr char kResumeQuestion[] = "Sir, would you like to resume your aborted game 'Panic.sav'?";
constexpr char kResumeAdvice[] =
    "General, we suggest that you save your game now. We will be deleting 'Panic.sav'";

// Opens the emergency save found as the running game, read through the file held since it was found (whatever was
// put under its name meanwhile). A file the game cannot use is refused with the game's own words (checked whole
// before anything of it is taken); false then.
bool ResumeEmergencySave(zFile& panic, const EmergencySave& emergency)
{
    std::vector<uint8_t> bytes;
    if (emergency.ReadFound(bytes) != kErr_None) {
        refuseDocument(panic, DocumentProblem::kUnreadable, kSavedGameKind);
        return false;
    }
    try {
        gSavedGame->OpenFrom(panic, &bytes);
    } catch (const zException& failure) {
        if (failure == exNilPtr) throw;
        refuseDocument(panic, DocumentProblem::kDamaged, kSavedGameKind);
        return false;
    }
    return true;
}

// The game data, loaded while the intro's loading screen runs.
void LoadApplicationData()
{
    if (gApplication != nullptr) gApplication->LoadGameData();
}

zWindow* GameSelection()
{
    return shellHooks().gameSelection != nullptr ? shellHooks().gameSelection() : nullptr;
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

void ReportFatalError(zException exception)
{
    if (gErrorReported != 0) return;
    gErrorReported = 1;
    ShowErrorBox(zString("Fatal %s Error", gApplicationName).GetText(), FatalErrorText(exception).c_str());
}

void StartGame()
{
    RunGame();
}

void RunGame()
{
    // The run starts from the game tables and the player's records as they stand before anything is built or read.
    resetGameTables();
    resetPlayerRecords();
    // Nothing is waiting for a briefing screen: a step taken again after a resume queues its briefings anew. No game
    // stands on its way.
    ClearBriefingQueues();
    resetRunPhase();
    setHistoryErrorFlag(0);
    // Nor does the run leave anything of a game's way behind it, however it ends (a campaign's step left at its
    // question, the briefings it queued, a history log's failure): a run after it in this process starts as a new
    // process does.
    struct RunWayEnds {
        ~RunWayEnds()
        {
            resetRunPhase();
            ClearBriefingQueues();
            setHistoryErrorFlag(0);
        }
    } runWayEnds;
    SetCampaignDate("");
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

        // The window's close box at the intro's screens or at the name question ends the run there.
        const auto quitting = [&app] { return app->GetRunState() == zApplication::kRunStateQuitting; };
        if (gPlayerName.IsEmpty() && !quitting()) {
            const std::unique_ptr<TextInputDialog> prompt(
                MakeOrThrow<TextInputDialog>(nullptr, uint8_t(kPlayerNameLimit)));
            prompt->SetClosable(zTriState(1));
            while (gPlayerName.IsEmpty() && !quitting()) prompt->Run(gPlayerName, zString(kPlayerNamePrompt), 1);
        }
        if (quitting()) {
            app->FinishRun(true);
            return;
        }

        char wait[zString::kBufferSize + 64];
        std::snprintf(wait, sizeof wait, "Welcome General %s. One Moment Please...", gPlayerName.GetText());
        const zString waitText = verbatimText(wait);

        zFile& panicFile = app->AimEmergencyFile();
        EmergencySave& emergency = app->GetEmergencySave();
        bool showSelection = true;
        if (emergency.WasFound()) {
            // The question is gone before its answer is acted on.
            const int32_t answer = [&emergency] {
                const std::unique_ptr<AlertDialog> question(MakeOrThrow<AlertDialog>());
                question->SetButtonLabels(zString("Yes"), zString("No"), zString());
                // A run that ends before the player answered leaves the emergency save for the next start.
                emergency.Keep(true);
                const int32_t given = question->Run(zString(kResumeQuestion), AlertDialog::kQuestion, 2, 1, 1);
                emergency.Keep(false);
                return given;
            }();
            // Until the resumed game is on its battlefield (a review's game asks to go on reviewing while it is
            // read), the emergency save is the only place that holds it: an end then leaves the file as it is.
            emergency.Keep(answer == 0);
            const bool resumed = answer == 0 && ResumeEmergencySave(panicFile, emergency);
            emergency.Keep(false);
            if (answer == 0 && !resumed) {
                // Refused (the player was told why): the file stays for another try, and the game selection
                // comes as after a No.
                emergency.Keep(true);
            } else if (answer == 0) {
                // The game opened from the emergency save has no file of its own: the next save asks for one,
                // offering the game's usual name (SavedGameFile::OpenFrom).
                showSelection = false;
                const std::unique_ptr<AlertDialog> advice(MakeOrThrow<AlertDialog>());
                advice->SetButtonLabels(zString("OK"), zString(), zString());
                advice->Run(zString(kResumeAdvice), AlertDialog::kNotice, 1, 1, 1);
                // A game kept on its campaign's way to the next scenario takes that way again, its questions
                // asked anew once the advice is answered.
                resumeKeptCampaignStep();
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
