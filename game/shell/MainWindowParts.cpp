/*
 * Passes the main window's requests on to panes and windows held in global pointers: the status
 * pane, the paged window, the battlefield and the strategic map. The status, battlefield and map
 * calls test their pointer first, so they can come before those windows exist or after they are
 * gone. AskMainQuestion is the exception: it needs the shared alert and throws when there is none.
 */
#include "game/shell/MainWindowParts.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/shell/AboutWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/AlertDialog.h"
#include "game/windows/StatusPane.h"
#include "game/windows/VerbatimText.h"

// ---- the status pane ----
void CreateMainStatusPane(zWindow* owner, const zRect&)
{
    // The rectangle passed in is not used: the pane covers the owner from (0, 0) to its current
    // size, so the owner must have its size by now.
    const zPoint size = owner->GetSize();
    StatusPane::Create(owner, zRect(0, 0, size.mX, size.mY));
}

void DestroyMainStatusPane()
{
    StatusPane::DestroyInstance();
}

void RebuildMainStatusPaneArt()
{
    if (gStatusPane != nullptr) gStatusPane->RebuildSideArt();
}

void SetMainStatusMessage(const char* text)
{
    if (gStatusPane != nullptr) gStatusPane->SetMessage(verbatimText(text));
}

void ClearMainStatusLines()
{
    if (gStatusPane != nullptr) gStatusPane->ShowLines(zString(), 2000, zString(), zString());
}

void SetMainStatusCursorInMap(bool inMap)
{
    if (gStatusPane == nullptr) return;
    if (inMap) gStatusPane->SetCursorInMap();
    else gStatusPane->ClearCursorInMap();
}

void RedrawMainStatusPane()
{
    if (gStatusPane == nullptr) return;
    gStatusPane->Redraw(kEmptyRect);
    // Validated after the immediate redraw, so the same area is not painted a second time by a
    // pending update.
    gStatusPane->ValidateRect(kEmptyRect);
}

StatusPane* GetStatusLine()
{
    return gStatusPane;
}

// ---- the paged intelligence window ----
void CreatePagedIntelligenceWindow()
{
    OpenAboutWindow(false);
}

void ForgetPagedIntelligenceWindow()
{
    gPagedAboutWindow = nullptr;
}

zWindow* PagedIntelligenceWindow()
{
    return gPagedAboutWindow;
}

int32_t AskMainQuestion(const char* first, const char* second, const char* third, const char* text, uint8_t count)
{
    // A question asked over another one (the close box at a campaign's question asks about saving) gives the
    // shared alert back to the question below it once answered.
    AlertDialog* const outer = gSharedAlert;
    AlertDialog* alert = GetSharedAlert();
    if (alert == nullptr) ThrowException(exNilPtr);
    alert->SetButtonLabels(verbatimText(first), verbatimText(second), verbatimText(third));
    const int32_t answer = RunSharedAlert(verbatimText(text), count > 1 ? 1 : 0, count, 1, 1);
    // Another alert may have taken the shared place while the question ran; then this one is
    // neither closed here nor replaced by the outer one.
    if (gSharedAlert == alert) {
        alert->Close();
        gSharedAlert = outer;
    }
    return answer;
}

void CloseHistory()
{
    if (shellHooks().closeHistoryFile != nullptr) shellHooks().closeHistoryFile();
}

void RedrawBattlefield()
{
    if (battlefieldPane != nullptr) battlefieldPane->Redraw(kEmptyRect);
}

void InvalidateStrategicMap()
{
    if (gStrategicMapWindow != nullptr) gStrategicMapWindow->InvalidateRect(kEmptyRect);
}
