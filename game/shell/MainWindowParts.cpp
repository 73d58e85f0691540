#include "game/shell/MainWindowParts.h"

#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/ui/zWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/windows/AlertDialog.h"
#include "game/shell/MainWindow.h"

// ---- the status pane (its own class comes with the status pane's code) ----
void CreateMainStatusPane(zWindow*, const zRect&) {}
void DestroyMainStatusPane() {}
void RebuildMainStatusPaneArt() {}
void SetMainStatusMessage(const char*) {}
void ClearMainStatusLines() {}
void SetMainStatusCursorInMap(bool) {}
void RedrawMainStatusPane() {}

StatusPane* GetStatusLine()
{
    return nullptr;
}

// ---- the paged intelligence window (its own class comes with the about window's code) ----
void CreatePagedIntelligenceWindow() {}
void ForgetPagedIntelligenceWindow() {}
zWindow* PagedIntelligenceWindow()
{
    return nullptr;
}

namespace {
zString TextOf(const char* text)
{
    zString s;
    s.AssignText(text != nullptr ? text : "");
    return s;
}
}  // namespace

int32_t AskMainQuestion(const char* first, const char* second, const char* third, const char* text, uint8_t count)
{
    AlertDialog* alert = GetSharedAlert();
    if (alert == nullptr) ThrowException(exNilPtr);
    alert->SetButtonLabels(TextOf(first), TextOf(second), TextOf(third));
    const int32_t answer = RunSharedAlert(TextOf(text), count > 1 ? 1 : 0, count, 1, 1);
    if (gSharedAlert == alert) {
        alert->Close();
        gSharedAlert = nullptr;
    }
    return answer;
}
