/*
 * Supplies the null behaviour of the seams and the switchboard that selects the implementation in
 * force. Each group has a current pointer that starts at a static null object; the accessors
 * dereference it and the setters replace it, so engine code calls through without knowing who
 * answers. The null records check only the event kind, the null shell and windows read and write
 * default saved-game sections, and the null event loop keeps timers and time moving so that waits
 * can end.
 */
#include "game/model/EngineSeams.h"

#include <algorithm>

#include "framework/base/Milliseconds.h"
#include "game/model/CombatOutcome.h"
#include "game/model/EngineFlags.h"
#include "game/model/EventKind.h"
#include "game/model/PlayStateSections.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"

CombatOutcome& ShellSeam::GetCombatOutcome()
{
    // Created on the first call and kept until the program ends, so results written through the
    // reference are still there at the next call. All shells that do not override this share the
    // one record.
    static CombatOutcome outcome;
    return outcome;
}

bool RecordsSeam::TakesUnitMove(uint8_t kind) { return kind == UNIT_MOVE || kind == RETREAT; }
bool RecordsSeam::TakesCombat(uint8_t kind) { return kind == COMBAT; }
bool RecordsSeam::TakesLosses(uint8_t kind) { return kind == LOSSES; }
bool RecordsSeam::TakesSupportFire(uint8_t kind) { return kind == SUPPORT_FIRE; }
bool RecordsSeam::TakesUnitEvent(uint8_t kind) { return kind == SURRENDER || kind == RESUPPLY; }
bool RecordsSeam::TakesCapture(uint8_t kind) { return kind == CAPTURE; }

int32_t RecordsSeam::PostUnitMove(uint8_t kind, uint8_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t)
{
    // Only the kind is judged; slot and hexes are ignored. A caller therefore gets the wrong-kind
    // answer even with no journal installed, and the other posts that check a kind work the same
    // way.
    return TakesUnitMove(kind) ? 0 : kJournalWrongKind;
}

int32_t RecordsSeam::PostCombat(uint8_t kind, uint8_t, uint8_t, uint16_t, uint16_t, uint16_t, uint16_t)
{
    return TakesCombat(kind) ? 0 : kJournalWrongKind;
}

int32_t RecordsSeam::PostLosses(uint8_t kind, uint8_t, uint16_t, uint16_t, uint8_t, uint8_t, uint8_t)
{
    return TakesLosses(kind) ? 0 : kJournalWrongKind;
}

int32_t RecordsSeam::PostSupportFire(uint8_t kind, uint16_t, uint16_t, uint32_t)
{
    return TakesSupportFire(kind) ? 0 : kJournalWrongKind;
}

int32_t RecordsSeam::PostUnitEvent(uint8_t kind, uint8_t, uint16_t)
{
    return TakesUnitEvent(kind) ? 0 : kJournalWrongKind;
}

int32_t RecordsSeam::PostCapture(uint8_t kind, uint8_t, uint16_t, uint16_t, uint16_t, uint8_t, const char*)
{
    return TakesCapture(kind) ? 0 : kJournalWrongKind;
}

bool RecordsSeam::TakesDisembark(uint8_t kind) { return kind == DISEMBARK; }

int32_t RecordsSeam::PostDisembark(uint8_t kind, uint8_t, uint16_t, uint16_t, uint16_t, uint16_t, uint16_t)
{
    return TakesDisembark(kind) ? 0 : kJournalWrongKind;
}

void EventLoopSeam::ProcessEvent()
{
    // Timers fire before time passes, so one started by a procedure waits for a later step. The
    // millisecond is needed as well: waitMilliseconds loops on this call while the computer moves,
    // and a virtual clock would otherwise never reach its deadline.
    FirePendingTimers();
    PassMilliseconds(1);
}

bool EventLoopSeam::StartOneShotTimer(TimerProcedure procedure)
{
    // Refused here so that FirePendingTimers can call each entry without a test.
    if (procedure == nullptr)
        return false;
    mPendingTimers.push_back(procedure);
    return true;
}

void EventLoopSeam::FirePendingTimers()
{
    std::vector<TimerProcedure> due;
    // The list is emptied before anything is called. A procedure may start another timer, and
    // adding to the vector being walked could invalidate the loop; this way the new timer lands in
    // mPendingTimers for the next call.
    due.swap(mPendingTimers);
    for (TimerProcedure procedure : due)
        procedure();
}

// Waits at most 10 ms at a time, leaving the caller to loop. With 25 ms left, waitOnClock would
// ask about three times, for 10, 10 and 5, and looks at the finish-quickly flag between them.
void EventLoopSeam::WaitIdle(uint32_t remaining) { PassMilliseconds(std::min<uint32_t>(remaining, 10)); }

namespace {
MapViewSeam nullMapView;
ShellSeam nullShell;
WindowsSeam nullWindows;
RecordsSeam nullRecords;
EventLoopSeam nullEventLoop;
SoundSeam nullSound;

// These pointers are never null, which is why the accessors below need no test.
MapViewSeam* currentMapView = &nullMapView;
ShellSeam* currentShell = &nullShell;
WindowsSeam* currentWindows = &nullWindows;
RecordsSeam* currentRecords = &nullRecords;
EventLoopSeam* currentEventLoop = &nullEventLoop;
SoundSeam* currentSound = &nullSound;
}

MapViewSeam& mapViewSeam() { return *currentMapView; }
ShellSeam& shellSeam() { return *currentShell; }
WindowsSeam& windowsSeam() { return *currentWindows; }
RecordsSeam& recordsSeam() { return *currentRecords; }
EventLoopSeam& eventLoopSeam() { return *currentEventLoop; }
SoundSeam& soundSeam() { return *currentSound; }

// Only the pointer is kept and nothing is deleted, so whoever installs an object must install
// another, or null, before destroying it. The other setters follow the same rule.
void setMapViewSeam(MapViewSeam* seam) { currentMapView = seam != nullptr ? seam : &nullMapView; }
void setShellSeam(ShellSeam* seam) { currentShell = seam != nullptr ? seam : &nullShell; }
void setWindowsSeam(WindowsSeam* seam) { currentWindows = seam != nullptr ? seam : &nullWindows; }
void setRecordsSeam(RecordsSeam* seam) { currentRecords = seam != nullptr ? seam : &nullRecords; }
void setEventLoopSeam(EventLoopSeam* seam) { currentEventLoop = seam != nullptr ? seam : &nullEventLoop; }
void setSoundSeam(SoundSeam* seam) { currentSound = seam != nullptr ? seam : &nullSound; }

void playSound(uint16_t number, uint16_t scheme, int32_t)
{
    if (isFinishQuickly())
        return;
    soundSeam().PlaySound(number, scheme);
}

void playNumberedSound(uint16_t number) { playSound(number, 1); }

void resetEngineSeams()
{
    // Goes through the setters, which turn null into the static null objects. Those objects are
    // not rebuilt: timers still pending in nullEventLoop stay pending.
    setMapViewSeam(nullptr);
    setShellSeam(nullptr);
    setWindowsSeam(nullptr);
    setRecordsSeam(nullptr);
    setEventLoopSeam(nullptr);
    setSoundSeam(nullptr);
}

void ShellSeam::WriteMainWindowState(zFile& file) { writeDefaultMainWindowState(file); }

void ShellSeam::ReadMainWindowState(zFile& file)
{
    GameFieldReader in(file);
    // The section is read into a local state, from which just two facts survive: the game start
    // flag, and whether the saved mode was the campaign step, which is passed on to the scenario
    // flow.
    const MainWindowState state = readMainWindowState(in);
    gameStartFlag = state.battlefield.gameStartFlag;
    noteGameReadAtCampaignStep(state.mode == kCampaignStepMode);
}

void ShellSeam::WriteWindowPlacements(zFile& file) { writeDefaultWindowPlacements(file); }

void ShellSeam::ReadWindowPlacements(zFile& file)
{
    // The section is read only to be checked; no placement is stored, as there are no windows to
    // apply it to. The deployment, new-equipment and dossier readers below do likewise.
    GameFieldReader in(file);
    checkWindowPlacements(in);
}

void WindowsSeam::DeploymentWriteState(zFile& file) { writeDefaultDeploymentState(file); }

void WindowsSeam::DeploymentReadState(zFile& file)
{
    GameFieldReader in(file);
    checkDeploymentState(in);
}

void WindowsSeam::NewEquipmentWriteCounters(zFile& file) { writeDefaultNewEquipmentCounters(file); }

void WindowsSeam::NewEquipmentReadCounters(zFile& file)
{
    GameFieldReader in(file);
    checkNewEquipmentCounters(in);
}

void RecordsSeam::WriteAssignedDossiers(zFile& file) { writeEmptyDossierBlock(file); }

void RecordsSeam::ReadAssignedDossiers(zFile& file, bool)
{
    GameFieldReader in(file);
    checkDossierBlock(in);
}

bool RecordsSeam::TakesUnitAtHex(uint8_t kind) { return kind == DISBAND || kind == MOUNT || kind == EMBARK; }

// Unlike its neighbours this post has no kind check, so it answers 0 for any kind.
int32_t RecordsSeam::PostReplacements(uint8_t, uint8_t, uint16_t, uint8_t) { return 0; }

int32_t RecordsSeam::PostUnitAtHex(uint8_t kind, uint8_t, uint16_t, uint16_t, uint16_t)
{
    return TakesUnitAtHex(kind) ? 0 : kJournalWrongKind;
}

// Nothing is ever pending here, so an undo finds no event to remove, even after a post that
// answered 0.
int32_t RecordsSeam::DropLastEvent() { return kJournalEmpty; }

bool RecordsSeam::TakesDeploy(uint8_t kind) { return kind == DEPLOY; }

int32_t RecordsSeam::PostDeploy(uint8_t kind, uint8_t, uint16_t, const UnitRecord&)
{
    // The unit record is not looked at or kept, so the caller may change or reuse it at once.
    return TakesDeploy(kind) ? 0 : kJournalWrongKind;
}

bool RecordsSeam::TakesUpgrade(uint8_t kind) { return kind == UPGRADE; }

int32_t RecordsSeam::PostUpgrade(uint8_t kind, uint8_t, uint16_t, uint16_t, uint16_t)
{
    return TakesUpgrade(kind) ? 0 : kJournalWrongKind;
}
