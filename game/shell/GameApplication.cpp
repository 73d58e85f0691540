#include "game/shell/GameApplication.h"

#include "game/model/CombatOutcome.h"
#include "game/shell/PreferencesFile.h"

GameApplication* gApplication = nullptr;
zFile gStartupDocument;
uint8_t gStartupDocumentPending = 0;
zFile* gPanicFile = nullptr;
uint8_t gErrorReported = 0;
const char gVersionText[] = "1.2";

namespace {
GameStartOptions sOptions;
}

void SetGameStartOptions(const GameStartOptions& options) { sOptions = options; }
const GameStartOptions& GetGameStartOptions() { return sOptions; }

GameApplication::GameApplication() = default;
GameApplication::~GameApplication() = default;
bool GameApplication::MayQuit() { return true; }
bool GameApplication::OpenDocument(zFile*) { return false; }
void GameApplication::BuildMenus() { zApplication::BuildMenus(); }
void GameApplication::RegisterCommands() {}
void GameApplication::LoadGameData() {}
void GameApplication::CmdAbout() {}
void GameApplication::CmdConfiguration() {}
void GameApplication::CmdCreateDossier() {}
void GameApplication::CmdReviewDossier() {}
void GameApplication::CmdActiveDossiers() {}
void GameApplication::StartServices() {}
void GameApplication::ReleaseServices() {}

void StartGame() { RunGame(); }
void RunGame() {}
void ReportFatalError(zException) {}
void ShowErrorBox(const zString&, const zString&) {}
void ShowErrorBox(const char*, const char*) {}
bool PlayAlertBeep() { return false; }
bool IsGameFileType(const zFile&) { return false; }
bool IsDossierFileType(const zFile&) { return false; }
void OpenDossierDocument(zFile&) {}
