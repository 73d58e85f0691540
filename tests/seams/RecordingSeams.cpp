/*
 * Stands in for the engine during a test. Seam methods turn their name and arguments into one line
 * of text and append it to the SeamLog shared by the map view, shell, windows, records and sound
 * seams, so the log keeps their calls in order. Queries answer from public fields that the test
 * sets beforehand. The event loop keeps counters instead of log lines and passes its steps on to
 * its base class. RecordingSeams installs the whole set when it is built and resets the seams when
 * it is destroyed, so the code under test has to run while that object lives.
 */
#include "tests/seams/RecordingSeams.h"

#include <stdexcept>
#include <algorithm>
#include <string>

#include "game/model/EventKind.h"

namespace {
// Puts a string in quotes, which sets it apart from the numbers in a log line. A null pointer and
// an empty string both give a bare pair of quotes, and quotes inside the text are not escaped.
std::string text(const char* s) { return std::string("\"") + (s != nullptr ? s : "") + "\""; }
std::string text(bool v) { return v ? "1" : "0"; }
// long long holds the integer types logged here without change, from int16_t -4 to uint32_t
// 4294967295. A plain char* would pick this template over the const char* overload and fail to
// compile, so such an argument has to be cast to const char* first.
template <typename T> std::string text(T v) { return std::to_string(static_cast<long long>(v)); }
template <typename... A> std::string call(const char* name, A... args)
{
    // The fold below takes the arguments from left to right and puts one space before each, so
    // StopCombatAnimation with 5, 6 and 2 gives "MapView.StopCombatAnimation 5 6 2". Without
    // arguments the line is the bare name.
    std::string s = name;
    ((s += ' ', s += text(args)), ...);
    return s;
}
}

// Compares plain text, not whole words or arguments: "Records.PostUnit" counts PostUnitMove,
// PostUnitEvent and PostUnitAtHex alike, and "MapView.DrawHex 3" also counts a call with x 30. An
// entry shorter than the prefix does not match, and an empty prefix counts every entry.
size_t SeamLog::Count(const std::string& prefix) const
{
    size_t n = 0;
    for (const std::string& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0)
            ++n;
    return n;
}

void RecordingMapView::DrawHex(uint16_t x, uint16_t y)
{
    mLog.Add(call("MapView.DrawHex", x, y));
}

// The answer does not depend on the hex: every x and y gets the edgeFlags the test has set.
uint8_t RecordingMapView::HexEdgeFlags(uint16_t x, uint16_t y)
{
    mLog.Add(call("MapView.HexEdgeFlags", x, y));
    return edgeFlags;
}

bool RecordingMapView::IsNearEdge(uint16_t x, uint16_t y)
{
    mLog.Add(call("MapView.IsNearEdge", x, y));
    return nearEdge;
}

SeamPoint RecordingMapView::OriginPoint()
{
    mLog.Add(call("MapView.OriginPoint"));
    return origin;
}

// Answers with the visibleCounts field; ComputeVisibleHexCounts only logs and leaves that field as
// the test set it.
SeamPoint RecordingMapView::OffsetPoint()
{
    mLog.Add(call("MapView.OffsetPoint"));
    return visibleCounts;
}

void RecordingMapView::ComputeVisibleHexCounts()
{
    mLog.Add(call("MapView.ComputeVisibleHexCounts"));
}

void RecordingMapView::GetViewPixelSize(int32_t& width, int32_t& height)
{
    // The log line is the bare name, since width and height are outputs. Both are set to 0 so that
    // the caller does not go on with uninitialised values.
    mLog.Add(call("MapView.GetViewPixelSize"));
    width = 0;
    height = 0;
}

void RecordingMapView::SelectDefaultViewGeometry()
{
    mLog.Add(call("MapView.SelectDefaultViewGeometry"));
}

void RecordingMapView::RefreshMapView()
{
    mLog.Add(call("MapView.RefreshMapView"));
}

void RecordingMapView::RefreshDisplay()
{
    mLog.Add(call("MapView.RefreshDisplay"));
}

bool RecordingMapView::ScrollIntoView(uint16_t x, uint16_t y)
{
    mLog.Add(call("MapView.ScrollIntoView", x, y));
    // The field is phrased as a refusal, so by default the scroll succeeds and a test has to ask
    // for the failure.
    return !refusesScroll;
}

void RecordingMapView::SetSpecialHexOwner(uint16_t x, uint16_t y, uint8_t owner, uint8_t flag)
{
    mLog.Add(call("MapView.SetSpecialHexOwner", x, y, owner, flag));
}

void RecordingMapView::SetGroundState(uint8_t ground)
{
    mLog.Add(call("MapView.SetGroundState", ground));
}

// Coordinates are signed and keep their sign in the log, for example "MapView.AttachOverlayView -4
// 0 20 16 2".
uint8_t RecordingMapView::AttachOverlayView(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t buffer)
{
    mLog.Add(call("MapView.AttachOverlayView", left, top, right, bottom, buffer));
    // Every attach gets the same view number, so a caller that passes it on shows up as
    // "MapView.DetachOverlayView 255", and two attached views cannot be told apart by number.
    return 255;
}

void RecordingMapView::OverlayViewScreenRect(uint8_t view)
{
    mLog.Add(call("MapView.OverlayViewScreenRect", view));
}

void RecordingMapView::DetachOverlayView(uint8_t view)
{
    mLog.Add(call("MapView.DetachOverlayView", view));
}

void RecordingMapView::SetOverlayViewRect(int16_t left, int16_t top, int16_t right, int16_t bottom, uint8_t view)
{
    mLog.Add(call("MapView.SetOverlayViewRect", left, top, right, bottom, view));
}

void RecordingMapView::ShowOverlayBuffer(uint8_t index)
{
    mLog.Add(call("MapView.ShowOverlayBuffer", index));
}

void RecordingMapView::DiscardOverlay(uint8_t index)
{
    mLog.Add(call("MapView.DiscardOverlay", index));
}

void RecordingMapView::MarkCombatHex(uint8_t show, uint8_t marker)
{
    mLog.Add(call("MapView.MarkCombatHex", show, marker));
}

void RecordingMapView::StartCombatAnimation(uint16_t x, uint16_t y, uint8_t kind, uint8_t step)
{
    mLog.Add(call("MapView.StartCombatAnimation", x, y, kind, step));
}

void RecordingMapView::StopCombatAnimation(uint16_t x, uint16_t y, uint8_t kind)
{
    mLog.Add(call("MapView.StopCombatAnimation", x, y, kind));
}

void RecordingMapView::LoadCombatAnimations(uint32_t backdrop1, uint32_t backdrop2)
{
    mLog.Add(call("MapView.LoadCombatAnimations", backdrop1, backdrop2));
}

void RecordingMapView::PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing)
{
    mLog.Add(call("MapView.PlayCombatAnimation", attackerPicture, defenderPicture, facing));
}

void RecordingMapView::ReleaseCombatAnimations()
{
    mLog.Add(call("MapView.ReleaseCombatAnimations"));
}

void RecordingShell::PrepareBattlefield(bool flag)
{
    mLog.Add(call("Shell.PrepareBattlefield", flag));
}

void RecordingShell::UpdateMenus()
{
    mLog.Add(call("Shell.UpdateMenus"));
}

void RecordingShell::UpdateButtonBar(bool flag)
{
    mLog.Add(call("Shell.UpdateButtonBar", flag));
}

void RecordingShell::RestoreButtons()
{
    mLog.Add(call("Shell.RestoreButtons"));
}

// The file is neither written nor logged. The same holds for the other methods here that take a
// zFile, so a save made through these seams gets no bytes from them and a load leaves the file
// position alone.
void RecordingShell::WriteMainWindowState(zFile& file)
{
    mLog.Add(call("Shell.WriteMainWindowState"));
}

void RecordingShell::ReadMainWindowState(zFile& file)
{
    mLog.Add(call("Shell.ReadMainWindowState"));
}

void RecordingShell::SetComputerTurnMode(bool on)
{
    mLog.Add(call("Shell.SetComputerTurnMode", on));
}

int32_t RecordingShell::GetViewMode()
{
    mLog.Add(call("Shell.GetViewMode"));
    return viewMode;
}

void RecordingShell::EnterBattlefieldReview()
{
    mLog.Add(call("Shell.EnterBattlefieldReview"));
}

void RecordingShell::ShowMainWindow(bool show)
{
    mLog.Add(call("Shell.ShowMainWindow", show));
}

void RecordingShell::DispatchCommand(uint32_t command, int32_t value)
{
    mLog.Add(call("Shell.DispatchCommand", command, value));
}

void RecordingShell::WriteWindowPlacements(zFile& file)
{
    mLog.Add(call("Shell.WriteWindowPlacements"));
}

void RecordingShell::ReadWindowPlacements(zFile& file)
{
    mLog.Add(call("Shell.ReadWindowPlacements"));
}

void RecordingShell::CaptureWindowPlacements(uint8_t slot)
{
    mLog.Add(call("Shell.CaptureWindowPlacements", slot));
}

void RecordingShell::SelectWindowPlacementSlot(uint8_t slot)
{
    mLog.Add(call("Shell.SelectWindowPlacementSlot", slot));
}

// Builds its line by hand because the codes are an array ended by a 0 and not a fixed list of
// arguments. Codes 3, 7, 0 give "Shell.StartScreenSequence 3 7"; the closing 0 is not logged, and
// a null pointer gives the bare name.
void RecordingShell::StartScreenSequence(const uint8_t* codes)
{
    std::string s = "Shell.StartScreenSequence";
    for (const uint8_t* c = codes; c != nullptr && *c != 0; ++c) {
        s += ' ';
        s += std::to_string(*c);
    }
    mLog.Add(s);
}

void RecordingShell::RunScreenSequence()
{
    mLog.Add(call("Shell.RunScreenSequence"));
}

void RecordingShell::PlayScenarioStartSequence()
{
    mLog.Add(call("Shell.PlayScenarioStartSequence"));
}

// The number is only logged; movieExists decides the answer for every movie.
bool RecordingShell::SelectMovie(int32_t number)
{
    mLog.Add(call("Shell.SelectMovie", number));
    return movieExists;
}

void RecordingShell::CloseGameSelection()
{
    mLog.Add(call("Shell.CloseGameSelection"));
}

// ShowGameSelection and CloseGameSelection do not touch gameSelectionOpen, so a test that needs
// the answer to change has to set the field itself.
bool RecordingShell::HasGameSelection()
{
    mLog.Add(call("Shell.HasGameSelection"));
    return gameSelectionOpen;
}

void RecordingShell::SelectMusicTrack(int32_t track)
{
    mLog.Add(call("Shell.SelectMusicTrack", track));
}

void RecordingShell::StopMusic()
{
    mLog.Add(call("Shell.StopMusic"));
}

void RecordingShell::StartMusic()
{
    mLog.Add(call("Shell.StartMusic"));
}

void RecordingShell::ShowGameSelection()
{
    mLog.Add(call("Shell.ShowGameSelection"));
}

void RecordingShell::DispatchApplicationCommand(uint32_t command, int32_t value)
{
    mLog.Add(call("Shell.DispatchApplicationCommand", command, value));
}

void RecordingShell::EvaluateScenarioEnd()
{
    // Logged before the hook runs, so whatever the hook logs comes after this entry. The test for
    // an empty hook is needed because calling an empty std::function throws.
    mLog.Add(call("Shell.EvaluateScenarioEnd"));
    if (onEvaluateScenarioEnd)
        onEvaluateScenarioEnd();
}

void RecordingShell::CampaignPath()
{
    mLog.Add(call("Shell.CampaignPath"));
    if (onCampaignPath)
        onCampaignPath();
}

void RecordingShell::PanicSave(bool quit)
{
    mLog.Add(call("Shell.PanicSave", quit));
}

void RecordingShell::ReportOutOfMemory()
{
    mLog.Add(call("Shell.ReportOutOfMemory"));
}

// Leaves no log entry, unlike SetPendingRequest, so reading the request does not change what a
// test finds in the log.
PendingRequest RecordingShell::GetPendingRequest() { return pendingRequest; }

void RecordingShell::SetPendingRequest(PendingRequest request)
{
    mLog.Add(call("Shell.SetPendingRequest", uint32_t(request)));
    pendingRequest = request;
}

void RecordingShell::PlayTurnSequence()
{
    // The entry is made before the throw, so a test can still see that the turn screens were
    // reached.
    mLog.Add(call("Shell.PlayTurnSequence"));
    if (throwInTurnSequence)
        throw std::runtime_error("turn screen failed");
}

bool RecordingShell::RunNewEquipmentWindow()
{
    mLog.Add(call("Shell.RunNewEquipmentWindow"));
    return !newEquipmentFails;
}

void RecordingShell::RedrawMainWindow()
{
    mLog.Add(call("Shell.RedrawMainWindow"));
}

// Answers come from alertAnswers in order, with mNextAnswer as the position of the next one. That
// position does not go back, so add further answers at the end of the vector instead of clearing
// and refilling it.
int32_t RecordingWindows::RunAlert(const char* first, const char* second, const char* third, const char* text, int32_t pictureKind, int32_t buttonCount, bool enterDefault, bool escapeCancel)
{
    mLog.Add(call("Windows.RunAlert", first, second, third, text, pictureKind, buttonCount, enterDefault, escapeCancel));
    if (mNextAnswer < alertAnswers.size())
        return alertAnswers[mNextAnswer++];
    // Buttons count from 0, so an alert with 3 buttons answers 2; without buttons the answer is 0
    // and not -1.
    return buttonCount > 0 ? buttonCount - 1 : 0;
}

void RecordingWindows::ShowStatusLines(const char* first, int32_t duration, const char* second, const char* third)
{
    mLog.Add(call("Windows.ShowStatusLines", first, duration, second, third));
}

void RecordingWindows::ShowStatusTwoLines(const char* first, const char* second)
{
    mLog.Add(call("Windows.ShowStatusTwoLines", first, second));
}

void RecordingWindows::ClearStatusLines()
{
    mLog.Add(call("Windows.ClearStatusLines"));
}

void RecordingWindows::DeploymentReset()
{
    mLog.Add(call("Windows.DeploymentReset"));
}

void RecordingWindows::DeploymentPrepareUnit(uint16_t slot)
{
    mLog.Add(call("Windows.DeploymentPrepareUnit", slot));
}

// Stays at the value the test set: opening, closing or resetting the deployment window does not
// change it.
bool RecordingWindows::DeploymentHasUndeployed()
{
    mLog.Add(call("Windows.DeploymentHasUndeployed"));
    return hasUndeployed;
}

void RecordingWindows::DeploymentOpen()
{
    mLog.Add(call("Windows.DeploymentOpen"));
}

void RecordingWindows::DeploymentClose()
{
    mLog.Add(call("Windows.DeploymentClose"));
}

void RecordingWindows::DeploymentWriteState(zFile& file)
{
    mLog.Add(call("Windows.DeploymentWriteState"));
}

void RecordingWindows::DeploymentReadState(zFile& file)
{
    mLog.Add(call("Windows.DeploymentReadState"));
}

void RecordingWindows::NewEquipmentWriteCounters(zFile& file)
{
    mLog.Add(call("Windows.NewEquipmentWriteCounters"));
}

void RecordingWindows::NewEquipmentReadCounters(zFile& file)
{
    mLog.Add(call("Windows.NewEquipmentReadCounters"));
}

int32_t RecordingRecords::PostUnitMove(uint8_t kind, uint8_t side, uint16_t slot, uint16_t fromX, uint16_t fromY, uint16_t toX, uint16_t toY)
{
    // The kind is tested before logging, which is what keeps a refused post out of the log. The
    // other posts with such a test follow the same order.
    if (!TakesUnitMove(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostUnitMove", kind, side, slot, fromX, fromY, toX, toY));
    return 0;
}

int32_t RecordingRecords::PostCombat(uint8_t kind, uint8_t zero, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot, uint16_t x, uint16_t y)
{
    if (!TakesCombat(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostCombat", kind, zero, side, attackerSlot, defenderSlot, x, y));
    return 0;
}

int32_t RecordingRecords::PostLosses(uint8_t kind, uint8_t side, uint16_t attackerSlot, uint16_t defenderSlot, uint8_t role, uint8_t before, uint8_t after)
{
    if (!TakesLosses(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostLosses", kind, side, attackerSlot, defenderSlot, role, before, after));
    return 0;
}

int32_t RecordingRecords::PostSupportFire(uint8_t kind, uint16_t x, uint16_t y, uint32_t cls)
{
    if (!TakesSupportFire(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostSupportFire", kind, x, y, cls));
    return 0;
}

int32_t RecordingRecords::PostUnitEvent(uint8_t kind, uint8_t side, uint16_t slot)
{
    if (!TakesUnitEvent(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostUnitEvent", kind, side, slot));
    return 0;
}

// The name is logged last and in quotes, so a null name appears as an empty pair of quotes.
int32_t RecordingRecords::PostCapture(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y, uint8_t flag, const char* name)
{
    if (!TakesCapture(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostCapture", kind, side, slot, x, y, flag, name));
    return 0;
}

void RecordingRecords::FlushJournal(uint8_t mark)
{
    mLog.Add(call("Records.FlushJournal", mark));
}

// Logs only; recording, replaying and finished keep their values.
void RecordingRecords::EMailReset()
{
    mLog.Add(call("Records.EMailReset"));
}

// Does not set recording: a test that wants EMailIsRecording to answer true afterwards sets that
// field as well.
int32_t RecordingRecords::EMailBeginRecording()
{
    mLog.Add(call("Records.EMailBeginRecording"));
    return beginRecordingResult;
}

bool RecordingRecords::EMailIsRecording()
{
    mLog.Add(call("Records.EMailIsRecording"));
    return recording;
}

bool RecordingRecords::EMailIsReplaying()
{
    mLog.Add(call("Records.EMailIsReplaying"));
    return replaying;
}

void RecordingRecords::HistoryStartNewLog(bool create)
{
    mLog.Add(call("Records.HistoryStartNewLog", create));
}

void RecordingRecords::HistorySetLogging(bool on)
{
    mLog.Add(call("Records.HistorySetLogging", on));
}

void RecordingRecords::SetHistoryErrorFlag(bool flag)
{
    mLog.Add(call("Records.SetHistoryErrorFlag", flag));
}

void RecordingRecords::RecordResultInDossiers()
{
    mLog.Add(call("Records.RecordResultInDossiers"));
}

void RecordingRecords::WriteAssignedDossiers(zFile& file)
{
    mLog.Add(call("Records.WriteAssignedDossiers"));
}

void RecordingRecords::ReadAssignedDossiers(zFile& file, bool acceptRemote)
{
    mLog.Add(call("Records.ReadAssignedDossiers", acceptRemote));
}

void RecordingRecords::EMailSetFinished()
{
    mLog.Add(call("Records.EMailSetFinished"));
    finished = true;
}

// Not logged; the answer turns true through EMailSetFinished or by the test setting finished
// directly.
bool RecordingRecords::EMailIsFinished() { return finished; }

void RecordingEventLoop::ProcessEvent()
{
    ++processCount;
    // The hook runs before the base class step, so flags it sets are already in place when the
    // base class does its part. It is a plain function pointer, so it cannot be a lambda with
    // captures.
    if (onProcessEvent != nullptr)
        onProcessEvent();
    EventLoopSeam::ProcessEvent();
}

void RecordingEventLoop::WaitIdle(uint32_t remaining)
{
    ++idleCount;
    EventLoopSeam::WaitIdle(remaining);
}

bool RecordingEventLoop::StartOneShotTimer(TimerProcedure procedure)
{
    // A refused timer is not counted and does not reach the base class, so timersStarted holds
    // just the requests passed on.
    if (refuseTimers)
        return false;
    ++timersStarted;
    return EventLoopSeam::StartOneShotTimer(procedure);
}

void RecordingSound::PlaySound(uint16_t number, uint16_t scheme)
{
    mLog.Add(call("Sound.Play", number, scheme));
}

// The seams are installed by address, and the body runs after all members are built. In the class,
// log has to stay declared before the seams that are given a reference to it.
RecordingSeams::RecordingSeams()
{
    setSoundSeam(&sound);
    setMapViewSeam(&mapView);
    setShellSeam(&shell);
    setWindowsSeam(&windows);
    setRecordsSeam(&records);
    setEventLoopSeam(&eventLoop);
}

// The body runs before the members are destroyed, so the engine is reset while the installed seams
// still exist.
RecordingSeams::~RecordingSeams() { resetEngineSeams(); }

// ---- the text prompt and the unit commands' posts ----
int32_t RecordingWindows::RunTextInput(const char* prompt, char* text, size_t capacity, uint8_t maxLength,
                                       int32_t filter)
{
    // Logged before the buffer is overwritten, so the entry shows the text the prompt opened with.
    // The capacity is not logged, and maxLength is logged but does not shorten the answer.
    mLog.Add(call("Windows.RunTextInput", prompt, static_cast<const char*>(text), maxLength, filter));
    // With no answer left the buffer keeps its text.
    if (mNextTextAnswer >= textAnswers.size())
        return 1;
    const TextAnswer& answer = textAnswers[mNextTextAnswer++];
    // With a capacity of 0 there is no room even for the end mark, and capacity - 1 would wrap
    // round to a huge number. The scripted result is still used up and returned.
    if (capacity > 0) {
        // One byte is kept for the closing 0, which string::copy does not write. With capacity 4
        // the answer "Hello" is cut to 3 characters and the buffer holds "Hel".
        const size_t length = std::min(answer.text.size(), capacity - 1);
        answer.text.copy(text, length);
        text[length] = 0;
    }
    return answer.result;
}

int32_t RecordingRecords::PostReplacements(uint8_t kind, uint8_t side, uint16_t slot, uint8_t elite)
{
    mLog.Add(call("Records.PostReplacements", kind, side, slot, elite));
    ++pendingEvents;
    return 0;
}

int32_t RecordingRecords::PostUnitAtHex(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y)
{
    if (!TakesUnitAtHex(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostUnitAtHex", kind, side, slot, x, y));
    // Lets a later DropLastEvent succeed; PostReplacements and PostDisembark raise the same
    // counter.
    ++pendingEvents;
    return 0;
}

// The call is logged even when there is nothing to drop, and the entry of the dropped post stays
// in the log. The test for 0 also keeps the unsigned counter from wrapping.
int32_t RecordingRecords::DropLastEvent()
{
    mLog.Add("Records.DropLastEvent");
    if (pendingEvents == 0)
        return kJournalEmpty;
    --pendingEvents;
    return 0;
}

int32_t RecordingRecords::PostDisembark(uint8_t kind, uint8_t side, uint16_t slot, uint16_t x, uint16_t y,
                                        uint16_t scatterFirst, uint16_t scatterSecond)
{
    if (!TakesDisembark(kind))
        return kJournalWrongKind;
    mLog.Add(call("Records.PostDisembark", kind, side, slot, x, y, scatterFirst, scatterSecond));
    ++pendingEvents;
    return 0;
}
