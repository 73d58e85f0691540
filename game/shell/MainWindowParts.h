#pragma once
// The main window's reach into the windows it makes but that live elsewhere: the status pane and the paged
// intelligence window. Each is null-safe: without the window the calls do nothing.
#include <cstdint>

#include "framework/base/zGeometry.h"

class StatusPane;
class zWindow;

void CreateMainStatusPane(zWindow* owner, const zRect& rect);
void DestroyMainStatusPane();
void RebuildMainStatusPaneArt();
// The status pane's message line (empty text clears it), its three lines cleared, the cursor in or off the map.
void SetMainStatusMessage(const char* text);
void ClearMainStatusLines();
void SetMainStatusCursorInMap(bool inMap);
void RedrawMainStatusPane();
// The status pane (null while there is none).
StatusPane* GetStatusLine();

// The paged intelligence window, made hidden; forgotten (not deleted) when the main window goes.
void CreatePagedIntelligenceWindow();
void ForgetPagedIntelligenceWindow();
zWindow* PagedIntelligenceWindow();

// A question in the shared alert with these button labels and `count` buttons shown; the chosen button's index.
// "exNilPtr" when the alert cannot be made. The alert is closed afterwards.
int32_t AskMainQuestion(const char* first, const char* second, const char* third, const char* text, uint8_t count);

// The history file closed, when the program keeps one.
void CloseHistory();
// The battlefield redrawn, when there is one.
void RedrawBattlefield();
// The strategic map drawn afresh at its next update, when there is one.
void InvalidateStrategicMap();
