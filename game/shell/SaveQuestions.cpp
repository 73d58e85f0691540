/*
 * Asks the player whether and where the game in progress is saved, and saves it through the shared
 * gSavedGame. A closing game enters at AskToSaveBeforeClosing, whose Yes leads to
 * SaveBeforeClosing; the Save command enters at SaveGameAskingToReplace. Both ways first pass
 * ConfirmSaveDuringAction, then choose by whether the game already has a file: one without is
 * saved directly, one with a file brings the replace question. On the closing path false means
 * that the game stays open.
 */
#include "game/shell/SaveQuestions.h"

#include "framework/base/zString.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/model/EngineSeams.h"
#include "game/records/SavedGameFile.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/VerbatimText.h"

namespace {

constexpr char kSaveQuestion[] = "Save current game?";
constexpr char kReplaceQuestion[] = "Replace existing saved file?";
constexpr char kSaveDuringAction[] =
    "Warning: saving the game in the middle of a unit's action will complete that unit's action.";

// The hook is optional; without one a save simply leaves no mark.
void MarkHistorySavePosition()
{
    if (shellHooks().markHistorySavePosition != nullptr) shellHooks().markHistorySavePosition();
}

bool SaveCurrentGame()
{
    return gSavedGame != nullptr && gSavedGame->Save();
}

// The game written into a file the player names; a save that fails or is cancelled keeps the old name.
bool SaveUnderNewName()
{
    if (gSavedGame == nullptr) return false;
    // The named flag is off only for the length of this Save. Failure, cancelling and an exception
    // each turn it on again; otherwise the next save would treat the game as one without a file
    // and skip the replace question.
    gSavedGame->SetNamed(false);
    bool saved = false;
    try {
        saved = gSavedGame->Save();
    } catch (...) {
        gSavedGame->SetNamed(true);
        throw;
    }
    if (!saved) gSavedGame->SetNamed(true);
    return saved;
}

}  // namespace

int32_t AskYesNoCancel(const char* text)
{
    const int32_t answer = AskMainQuestion("Yes", "No", "Cancel", text, 3);
    return answer == kAnswerYes || answer == kAnswerNo ? answer : kAnswerCancel;
}

// No question is needed without a battlefield or a selected unit, or when the selected unit has
// not moved and the pane is idle. A unit whose hasMoved is set brings the warning even while the
// pane is idle.
bool ConfirmSaveDuringAction()
{
    if (battlefieldPane == nullptr) return true;
    const UnitRecord* unit = battlefieldPane->GetSelectedUnit();
    if (unit == nullptr) return true;
    if (unit->hasMoved == 0 && !battlefieldPane->IsBusy()) return true;
    return AlertDialog::AskQuestion(verbatimText(kSaveDuringAction), AlertDialog::kQuestion, zString(), zString());
}

void SaveGameAskingToReplace()
{
    SetMainStatusMessage("");
    if (!ConfirmSaveDuringAction()) return;
    if (gSavedGame == nullptr) return;
    if (gSavedGame->IsUnnamed()) {
        if (!recordsSeam().EMailGameUnderWay()) gSavedGame->Save();
        return;
    }
    switch (AskYesNoCancel(kReplaceQuestion)) {
    case kAnswerYes:
        // The mark is set only after a successful save into the game's own file, so a failed one
        // leaves the earlier mark standing.
        if (gSavedGame->Save()) MarkHistorySavePosition();
        break;
    case kAnswerNo:
        SaveUnderNewName();
        break;
    default:
        break;
    }
}

bool SaveBeforeClosing()
{
    if (!ConfirmSaveDuringAction()) return false;
    // With no saved-game object SaveCurrentGame answers false, so the caller does not close the
    // game.
    if (gSavedGame == nullptr || gSavedGame->IsUnnamed()) return SaveCurrentGame();
    switch (AskYesNoCancel(kReplaceQuestion)) {
    case kAnswerYes:
        // A save that failed was reported; the game stays open so that it can be saved elsewhere.
        if (!SaveCurrentGame()) return false;
        MarkHistorySavePosition();
        return true;
    case kAnswerNo:
        return SaveUnderNewName();
    default:
        return false;
    }
}

bool AskToSaveBeforeClosing(bool closeHistoryOnNo)
{
    // A game that its own file holds as it is now (saved or opened, nothing done since) closes without a question.
    if (gSavedGame != nullptr && !gSavedGame->IsUnnamed() && !gSavedGame->IsModified()) return true;
    if (gSavedGame != nullptr) gSavedGame->SetModified();
    switch (AskYesNoCancel(kSaveQuestion)) {
    case kAnswerYes:
        return SaveBeforeClosing();
    case kAnswerNo:
        // Reached on No only: after Yes or Cancel this function leaves the history log open.
        if (closeHistoryOnNo) CloseHistory();
        return true;
    default:
        return false;
    }
}
