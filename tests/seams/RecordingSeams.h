// Implementations of the engine seams that log every call, in order, into one
// shared log, and answer queries with values a test chooses. For tests.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "game/model/EngineSeams.h"

struct SeamLog {
    std::vector<std::string> calls;   // e.g. "MapView.DrawHex 3 4"

    void Add(std::string call) { calls.push_back(std::move(call)); }
    void Clear() { calls.clear(); }
    // How many calls begin with the prefix (e.g. "Records.PostCapture").
    size_t Count(const std::string& prefix) const;
};

class RecordingMapView : public MapViewSeam {
public:
    explicit RecordingMapView(SeamLog& log) : mLog(log) {}
    SeamPoint origin = {0, 0};
    SeamPoint visibleCounts = {0, 0};
    uint8_t edgeFlags = 0;
    bool nearEdge = false;
    // ScrollIntoView answers false: the view keeps the hex from a player looking on who does not see it.
    bool refusesScroll = false;

    void DrawHex(uint16_t x, uint16_t y) override;
    uint8_t HexEdgeFlags(uint16_t x, uint16_t y) override;
    bool IsNearEdge(uint16_t x, uint16_t y) override;
    SeamPoint OriginPoint() override;
    SeamPoint OffsetPoint() override;
    void ComputeVisibleHexCounts() override;
    void GetViewPixelSize(int32_t& width, int32_t& height) override;
    void SelectDefaultViewGeometry() override;
    void RefreshMapView() override;
    void RefreshDisplay() override;
    bool ScrollIntoView(uint16_t x, uint16_t y) override;
    void SetSpecialHexOwner(uint16_t x, uint16_t y, uint8_t owner, uint8_t flag) override;
    void SetGroundState(uint8_t ground) override;
    uint8_t AttachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer) override;
    void OverlayViewScreenRect(uint8_t view) override;
    void DetachOverlayView(uint8_t view) override;
    void SetOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view) override;
    void ShowOverlayBuffer(uint8_t index) override;
    void DiscardOverlay(uint8_t index) override;
    void MarkCombatHex(uint8_t show, uint8_t marker) override;
    void StartCombatAnimation(uint16_t x, uint16_t y, uint8_t kind, uint8_t step) override;
    void StopCombatAnimation(uint16_t x, uint16_t y, uint8_t kind) override;
    void LoadCombatAnimations(uint32_t backdrop1, uint32_t backdrop2) override;
    void PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing) override;
    void ReleaseCombatAnimations() override;

private:
    SeamLog& mLog;
};

class RecordingShell : public ShellSeam {
public:
    explicit RecordingShell(SeamLog& log) : mLog(log) {}
    int32_t viewMode = 0;
    bool movieExists = false;
    bool gameSelectionOpen = false;
    // Run after the call is logged: a test's stand-ins for the judging and the
    // campaign path of the application shell.
    std::function<void()> onEvaluateScenarioEnd;
    std::function<void()> onCampaignPath;

    void PrepareBattlefield(bool flag) override;
    void UpdateMenus() override;
    void UpdateButtonBar(bool flag) override;
    void RestoreButtons() override;
    void WriteMainWindowState(zFile& file) override;
    void ReadMainWindowState(zFile& file) override;
    void SetComputerTurnMode(bool on) override;
    int32_t GetViewMode() override;
    void EnterBattlefieldReview() override;
    void ShowMainWindow(bool show) override;
    void DispatchCommand(uint32_t command, int32_t value) override;
    void WriteWindowPlacements(zFile& file) override;
    void ReadWindowPlacements(zFile& file) override;
    void CaptureWindowPlacements(uint8_t slot) override;
    void SelectWindowPlacementSlot(uint8_t slot) override;
    void StartScreenSequence(const uint8_t* codes) override;
    void RunScreenSequence() override;
    void PlayScenarioStartSequence() override;
    bool SelectMovie(int32_t number) override;
    void CloseGameSelection() override;
    bool HasGameSelection() override;
    void SelectMusicTrack(int32_t track) override;
    void StopMusic() override;
    void StartMusic() override;
    void ShowGameSelection() override;
    void DispatchApplicationCommand(uint32_t command, int32_t value) override;
    void EvaluateScenarioEnd() override;
    void CampaignPath() override;
    void PanicSave(bool quit) override;
    void ReportOutOfMemory() override;

    // ---- the turn cycle's windows ----
    // The pending request is kept; with throwInTurnSequence the turn screens raise a failure, with
    // newEquipmentFails the new-equipment window cannot be made.
    bool throwInTurnSequence = false;
    bool newEquipmentFails = false;
    PendingRequest pendingRequest = PendingRequest::kNone;
    PendingRequest GetPendingRequest() override;
    void SetPendingRequest(PendingRequest request) override;
    void PlayTurnSequence() override;
    bool RunNewEquipmentWindow() override;
    void RedrawMainWindow() override;

private:
    SeamLog& mLog;
};

class RecordingWindows : public WindowsSeam {
public:
    explicit RecordingWindows(SeamLog& log) : mLog(log) {}
    // Answers of RunAlert, used in order; when they run out, the last button.
    std::vector<int32_t> alertAnswers;
    bool hasUndeployed = false;

    int32_t RunAlert(const char* first, const char* second, const char* third, const char* text,
                     int32_t pictureKind, int32_t buttonCount, bool enterDefault, bool escapeCancel) override;
    void ShowStatusLines(const char* first, int32_t duration, const char* second, const char* third) override;
    void ShowStatusTwoLines(const char* first, const char* second) override;
    void ClearStatusLines() override;
    void DeploymentReset() override;
    void DeploymentPrepareUnit(uint16_t slot) override;
    bool DeploymentHasUndeployed() override;
    void DeploymentOpen() override;
    void DeploymentClose() override;
    void DeploymentWriteState(zFile& file) override;
    void DeploymentReadState(zFile& file) override;
    void NewEquipmentWriteCounters(zFile& file) override;
    void NewEquipmentReadCounters(zFile& file) override;

    // ---- the text prompt ----
    // Answers of RunTextInput, used in order: the result and the text typed. When they run out: cancelled.
    struct TextAnswer {
        int32_t result;
        std::string text;
    };
    std::vector<TextAnswer> textAnswers;
    int32_t RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength, int32_t filter) override;

private:
    SeamLog& mLog;
    size_t mNextAnswer = 0;
    size_t mNextTextAnswer = 0;
};

// Logs only the posts the real journal takes (a wrong kind answers
// kJournalWrongKind and leaves no entry).
class RecordingRecords : public RecordsSeam {
public:
    explicit RecordingRecords(SeamLog& log) : mLog(log) {}
    int32_t beginRecordingResult = 1;
    bool recording = false;
    bool replaying = false;

    int32_t PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX,
                         uint16_t toY) override;
    int32_t PostCombat(uint8_t kind, uint8_t zero, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot,
                       uint16_t x, uint16_t y) override;
    int32_t PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot, uint8_t role,
                       uint8_t before, uint8_t after) override;
    int32_t PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls) override;
    int32_t PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot) override;
    int32_t PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint8_t flag,
                        const char* name) override;
    void FlushJournal(uint8_t mark) override;
    void EMailReset() override;
    int32_t EMailBeginRecording() override;
    bool EMailIsRecording() override;
    bool EMailIsReplaying() override;
    void HistoryStartNewLog(bool create) override;
    void HistorySetLogging(bool on) override;
    void SetHistoryErrorFlag(bool flag) override;
    void RecordResultInDossiers() override;
    void WriteAssignedDossiers(zFile& file) override;
    void ReadAssignedDossiers(zFile& file, bool acceptRemote) override;
    int32_t PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint16_t scatterFirst,
                          uint16_t scatterSecond) override;

    // ---- the unit commands' posts ----
    // Events posted and not yet dropped (DropLastEvent answers kJournalEmpty at 0).
    size_t pendingEvents = 0;
    int32_t PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite) override;
    int32_t PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y) override;
    int32_t DropLastEvent() override;

    // ---- the e-mail turn's hand-over ----
    bool finished = false;
    void EMailSetFinished() override;
    bool EMailIsFinished() override;

private:
    SeamLog& mLog;
};

// Counts each step (a wait makes many, so they stay out of the log);
// ProcessEvent also runs a test's hook (to set flags the way a command
// arriving in the message loop would). Both then let time pass as the null
// loop does, and ProcessEvent fires the pending one-shot timers as it does.
// With refuseTimers set no one-shot timer can be made.
class RecordingEventLoop : public EventLoopSeam {
public:
    void (*onProcessEvent)() = nullptr;
    size_t processCount = 0;
    size_t idleCount = 0;
    size_t timersStarted = 0;
    bool refuseTimers = false;

    void ProcessEvent() override;
    void WaitIdle(uint32_t remaining) override;
    bool StartOneShotTimer(TimerProcedure procedure) override;
};

class RecordingSound : public SoundSeam {
public:
    explicit RecordingSound(SeamLog& log) : mLog(log) {}
    void PlaySound(uint16_t number, uint16_t scheme) override;   // "Sound.Play 11 0"

private:
    SeamLog& mLog;
};

// All six recording seams over one log, installed while the object lives.
class RecordingSeams {
public:
    RecordingSeams();
    ~RecordingSeams();
    RecordingSeams(const RecordingSeams&) = delete;
    RecordingSeams& operator=(const RecordingSeams&) = delete;

    SeamLog log;
    RecordingMapView mapView{log};
    RecordingShell shell{log};
    RecordingWindows windows{log};
    RecordingRecords records{log};
    RecordingEventLoop eventLoop;
    RecordingSound sound{log};
};
