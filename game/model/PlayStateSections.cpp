/*
 * Writes, checks and restores the window-owned part of a saved game by walking one table of
 * sections. Each row joins an owner's read and write through its seam with a default writer and a
 * check. The field-level readers and writers hold the layouts, and the checks are those same
 * readers with the result dropped. The stream carries no names or lengths between sections here,
 * so every step must consume exactly its own bytes and the row order is the file order.
 */
#include "game/model/PlayStateSections.h"

#include "framework/base/zFile.h"
#include "framework/base/zFileSpec.h"
#include "game/model/EngineSeams.h"
#include "game/model/ScenarioFlow.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitTable.h"

namespace {
// The view mode the shell reports when the main window is in review; it is compared only after the
// section has been read.
constexpr int32_t kReviewMode = 1;
}   // namespace

void writeDefaultWindowPlacements(zFile& file)
{
    GameFieldWriter out(file);
    // The section has no count, so exactly three records must be written, as the check reads
    // three.
    for (int window = 0; window < 3; ++window) writeWindowPlacement(out, {});
}

void writeDefaultMainWindowState(zFile& file)
{
    // Play mode, every button disabled, no placement under way.
    MainWindowState state;
    // A game kept between scenarios must carry this mode even without a main window, or loading it
    // would not take the campaign step again.
    if (isCampaignStepUnderWay()) state.mode = kCampaignStepMode;
    state.battlefield.gameStartFlag = gameStartFlag;
    GameFieldWriter out(file);
    writeMainWindowState(out, state);
}

void writeDefaultNewEquipmentCounters(zFile& file)
{
    GameFieldWriter out(file);
    writeNewEquipmentCounters(out, {});
}

void writeEmptyDossierBlock(zFile& file)
{
    GameFieldWriter out(file);
    // A zero count is a whole block of two bytes; no reference follows it.
    writeDossierReferenceCount(out, 0);
}

void writeDefaultDeploymentState(zFile& file)
{
    GameFieldWriter out(file);
    writeDeploymentState(out, {});
}

// Reads 13 bytes: 2 zoom flags, 4 coordinates of 2 bytes, 2 collapsed flags and the slot. Any
// change here must be made in writeWindowPlacement too, or everything after it in the file shifts.
WindowPlacementRecord readWindowPlacement(GameFieldReader& in)
{
    WindowPlacementRecord record;
    in.Bytes(record.zoomed, sizeof record.zoomed);
    for (auto& position : record.position)
        for (uint16_t& coordinate : position) coordinate = in.U16();
    in.Bytes(record.collapsed, sizeof record.collapsed);
    // The windows take their own flags and keep only positions that lie on a display; the slot picks one of two.
    record.current = in.U8();
    in.Require(record.current <= 1);
    return record;
}

void writeWindowPlacement(GameFieldWriter& out, const WindowPlacementRecord& record)
{
    out.Bytes(record.zoomed, sizeof record.zoomed);
    for (const auto& position : record.position)
        for (const uint16_t coordinate : position) out.U16(coordinate);
    out.Bytes(record.collapsed, sizeof record.collapsed);
    out.U8(record.current);
}

void checkWindowPlacements(GameFieldReader& in)
{
    // Results are dropped; the calls matter for their range checks and for moving the reader on to
    // the next section.
    for (int window = 0; window < 3; ++window) readWindowPlacement(in);
}

MainWindowState readMainWindowState(GameFieldReader& in)
{
    MainWindowState state;
    state.mode = in.U8();
    // The campaign-step mode is the highest value, so this admits 0 to 3.
    in.Require(state.mode <= kCampaignStepMode);
    for (uint8_t& button : state.buttons) {
        button = in.U8();
        in.Require(button <= 4);   // the button states, up to latched
    }
    // The battlefield pane's bytes: the spare byte is never set, the two flags are 0 or 1.
    in.Require(in.U8() == 0);
    state.battlefield.gameStartFlag = in.U8();
    in.Require(state.battlefield.gameStartFlag <= 1);
    state.battlefield.placementActive = in.U8();
    in.Require(state.battlefield.placementActive <= 1);
    return state;
}

// Writes in the order readMainWindowState reads: mode, 25 buttons, the spare zero and the two
// flags, 29 bytes in all. The values are not checked here, so one out of range would be refused
// when the game is read.
void writeMainWindowState(GameFieldWriter& out, const MainWindowState& state)
{
    out.U8(state.mode);
    out.Bytes(state.buttons, sizeof state.buttons);
    out.U8(0);   // the battlefield pane's spare byte
    out.U8(state.battlefield.gameStartFlag);
    out.U8(state.battlefield.placementActive);
}

void checkMainWindowState(GameFieldReader& in) { readMainWindowState(in); }

// Both months come first and then both years, not one side after the other. The words are read
// unsigned, so a stored -1 arrives as 65535 and fails the upper limit; no separate test for
// negatives is needed.
NewEquipmentCounters readNewEquipmentCounters(GameFieldReader& in)
{
    uint16_t months[2] = {};
    uint16_t years[2] = {};
    in.U16Array(months, 2);
    in.U16Array(years, 2);
    // A month indexes nothing but is compared with the game's (1-12); a year is the game's byte since 1900. A
    // negative word or one past either range is no state this game writes.
    for (int side = 0; side < 2; ++side)
        in.Require(months[side] <= 12 && years[side] <= 255);
    NewEquipmentCounters counters{};
    for (int side = 0; side < 2; ++side) {
        // The checked limits of 12 and 255 fit a signed 16-bit value, so the casts keep the
        // number.
        counters.month[side] = static_cast<int16_t>(months[side]);
        counters.year[side] = static_cast<int16_t>(years[side]);
    }
    return counters;
}

void writeNewEquipmentCounters(GameFieldWriter& out, const NewEquipmentCounters& counters)
{
    uint16_t words[2] = {uint16_t(counters.month[0]), uint16_t(counters.month[1])};
    out.U16Array(words, 2);
    words[0] = uint16_t(counters.year[0]);
    words[1] = uint16_t(counters.year[1]);
    out.U16Array(words, 2);
}

void checkNewEquipmentCounters(GameFieldReader& in) { readNewEquipmentCounters(in); }

void writeDossierReferenceCount(GameFieldWriter& out, uint16_t count) { out.U16(count); }

// Writes one reference; the count must have gone out first and must match the number of these
// calls, since the reader relies on it alone.
void writeDossierReference(GameFieldWriter& out, const DossierReference& reference, const zPath& path)
{
    out.Bytes(reference.texts, sizeof reference.texts);
    out.U16(reference.side);
    if (const int32_t error = out.File().WritePath(path))
        failGameFile(out.File(), error);
}

uint16_t readDossierReferenceCount(GameFieldReader& in)
{
    // Checked before it is used, so a damaged count cannot send a reader past the two references
    // allowed.
    const uint16_t count = in.U16();
    in.Require(count <= kMaxDossierReferences);
    return count;
}

void readDossierReference(GameFieldReader& in, DossierReference& reference, zPath& path)
{
    in.Bytes(reference.texts, sizeof reference.texts);
    reference.side = in.U16();
    in.Require(reference.side <= 1);
    const int32_t error = in.File().ReadPath(path);
    // A file that ends early keeps its own error, while any other failure to read the path is
    // reported as a bad name.
    if (error != kErr_None)
        failGameFile(in.File(), error == kErr_EndOfFile ? kErr_EndOfFile : kErr_BadName);
}

void checkDossierBlock(GameFieldReader& in)
{
    // Each reference is read into locals that are thrown away, so checking a file leaves the
    // assigned dossiers as they are.
    const uint16_t count = readDossierReferenceCount(in);
    for (uint16_t i = 0; i < count; ++i) {
        DossierReference reference;
        zPath path;
        readDossierReference(in, reference, path);
    }
}

DeploymentSection readDeploymentState(GameFieldReader& in)
{
    DeploymentSection section;
    // All 100 words are in the file whatever the count: 200 bytes of list, 2 of count and 2 flags
    // make 204. Words past the count are read but not checked.
    in.U16Array(section.list, kDeploymentListWords);
    section.count = in.U16();
    // Must stand before the loop below, which uses the count to index the 100-word list.
    in.Require(section.count <= kDeploymentListWords);
    // Each counted entry is a slot of the unit table.
    for (uint16_t i = 0; i < section.count; ++i) in.Require(section.list[i] < kUnitSlots);
    section.closed = in.U8();
    in.Require(section.closed <= 1);
    section.windowShown = in.U8();
    in.Require(section.windowShown <= 1);
    return section;
}

// Writes the whole list, including words past the count, because the reader expects a fixed size.
void writeDeploymentState(GameFieldWriter& out, const DeploymentSection& section)
{
    out.U16Array(section.list, kDeploymentListWords);
    out.U16(section.count);
    out.U8(section.closed);
    out.U8(section.windowShown);
}

void checkDeploymentState(GameFieldReader& in) { readDeploymentState(in); }

// ---- the sections, in file order ----
std::span<const PlayStateSection> playStateSections()
{
    // Static, so the returned span stays valid after the call. The lambdas capture nothing, which
    // lets them be stored as plain function pointers; the seam is fetched at each call, not when
    // the table is built.
    static const PlayStateSection sections[] = {
        {"window placements", [](zFile& f) { shellSeam().WriteWindowPlacements(f); },
         [](zFile& f, PlayStateCommit&) { shellSeam().ReadWindowPlacements(f); }, writeDefaultWindowPlacements,
         checkWindowPlacements, PlayStatePhase::WithTheOthers},
        {"main window", [](zFile& f) { shellSeam().WriteMainWindowState(f); },
         [](zFile& f, PlayStateCommit& commit) {
             // The mode is asked for after the shell has taken its state back; asked earlier, it
             // would still be the mode from before the load.
             ShellSeam& shell = shellSeam();
             shell.ReadMainWindowState(f);
             commit.inReview = shell.GetViewMode() == kReviewMode;
         },
         writeDefaultMainWindowState, checkMainWindowState,
         PlayStatePhase::WithTheOthers},
        {"new equipment", [](zFile& f) { windowsSeam().NewEquipmentWriteCounters(f); },
         [](zFile& f, PlayStateCommit&) { windowsSeam().NewEquipmentReadCounters(f); },
         writeDefaultNewEquipmentCounters, checkNewEquipmentCounters, PlayStatePhase::WithTheOthers},
        {"assigned dossiers", [](zFile& f) { recordsSeam().WriteAssignedDossiers(f); },
         [](zFile& f, PlayStateCommit& commit) { recordsSeam().ReadAssignedDossiers(f, commit.eMail); },
         writeEmptyDossierBlock, checkDossierBlock, PlayStatePhase::WithTheOthers},
        {"deployment", [](zFile& f) { windowsSeam().DeploymentWriteState(f); },
         [](zFile& f, PlayStateCommit&) { windowsSeam().DeploymentReadState(f); }, writeDefaultDeploymentState,
         checkDeploymentState, PlayStatePhase::AfterTheBattlefield},
    };
    return sections;
}

void writePlayStateSections(zFile& file)
{
    // Goes through the owners' seams, not the default writers, so what is saved is the state the
    // seams hold at this moment.
    for (const PlayStateSection& section : playStateSections())
        section.write(file);
}

void checkPlayStateSections(GameFieldReader& in)
{
    // Takes all phases in one pass, unlike the commit, so a bad deployment section is found before
    // any owner has been given state.
    for (const PlayStateSection& section : playStateSections())
        section.check(in);
}

void commitPlayStateSections(zFile& file, PlayStateCommit& commit, PlayStatePhase phase)
{
    // Rows of another phase are passed over without moving the file. That works because the
    // deployment row is last: the first phase ends exactly where the second begins. A row added
    // for the first phase must go before it.
    for (const PlayStateSection& section : playStateSections())
        if (section.phase == phase)
            section.commit(file, commit);
}
