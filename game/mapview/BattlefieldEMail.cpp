// The e-mail controls of the battlefield pane: the comment for the other player, and the replay of the other
// player's recorded turn by the pane's own operations (select, move, attack, the unit commands), record by
// record. Every value a record gives comes from a file another person sent: it is checked before anything uses
// it, and a record that fails ends the replay with nothing of it applied.
#include <algorithm>
#include <cstring>
#include <new>

#include "framework/base/AppHooks.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPort.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/FuelRange.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapPaneSupport.h"
#include "game/mapview/SpecialHexes.h"
#include "game/model/CombatOutcome.h"
#include "game/model/CombatResolution.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/EventKind.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Movement.h"
#include "game/model/Passability.h"
#include "game/model/Purchase.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/TurnCycle.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/model/Upgrade.h"

namespace {

// The control-bar buttons of the replay: step, play, rewind.
constexpr int32_t kStepButton = 21;
constexpr int32_t kPlayButton = 22;
constexpr int32_t kRewindButton = 23;

constexpr uint8_t kLastCombatVariant = 3;
constexpr uint32_t kPurchaseFactor = 12;

constexpr char kNotRecordingText[] =
    "You are not currently recording an e-mail game move.\r\rThis button is used to record comments to e-mail game "
    "move files.";
constexpr char kNotReplayingText[] =
    "You are not currently playing back an e-mail move.\r\rAfter opening an e-mail game move file for playback, "
    "this button plays back the full move to completion.";
constexpr char kEndOfTurnQuestion[] = "End of Turn.  What would you like to do now?";
constexpr char kDamagedReplayText[] =
    "The e-mail move file holds a record this game cannot use.\r\rIts playback has been stopped. To go on, open "
    "the move file again, or start a new game.";

void NotAvailable(const char* text) { windowsSeam().RunAlert("Whoops!", "Cancel", "Cancel", text, 1, 2, true, true); }

bool OnMap(uint16_t x, uint16_t y) { return isOnMap(x, y); }

// A unit of the side that slot and side name, present on the map.
bool IsUnitInPlay(uint16_t slot, uint8_t side)
{
    const UnitRecord* unit = unitRecordOf(slot, side);
    return unit != nullptr && unit->strength != 0 && OnMap(unit->x, unit->y);
}

bool IsRow(uint16_t row) { return row < kEquipmentRows; }

// Whether every value the record's kind uses lies within what the game holds. The side that moves in a replay
// is the side to move: a record naming the other one is refused as well.
bool IsSound(const EMailMove& move)
{
    switch (move.kind) {
    case TURN_START:
    case TURN_END:
    case FLUSH_MARK:
    case SUPPORT_FIRE:
    case RETREAT:
    case SURRENDER:
    case CAPTURE:
    case LOSSES:
    case COMMENT: return true;
    case UNIT_MOVE:
        return move.side == sideToMove() && IsUnitInPlay(move.slot, move.side) && OnMap(move.x, move.y);
    case COMBAT:
        if (move.variant > kLastCombatVariant || move.side != sideToMove() || !IsUnitInPlay(move.slot, move.side) ||
            !OnMap(move.x, move.y))
            return false;
        return move.variant == kAttackOnHex ? move.defender == kNoCombatSlot : IsUnitInPlay(move.defender, enemySide());
    case DEPLOY: {
        // A bought unit: a free slot of the side to move, rows and values a purchase gives, a hex on the map and
        // prestige for its price.
        if (move.side > 1 || move.slot >= kUnitSlots) return false;
        UnitRecord unit{};
        unpackUnitRecord(move.unit, unit);
        return move.side == sideToMove() && isSoundPurchaseRecord(move.side, move.slot, unit);
    }
    case DISBAND:
    case MOUNT:
    case EMBARK:
    case RESUPPLY: return IsUnitInPlay(move.slot, sideToMove());
    case REPLACEMENTS: return IsUnitInPlay(move.slot, sideToMove()) && move.elite <= 1;
    case DISEMBARK:
        return IsUnitInPlay(move.slot, sideToMove()) && OnMap(move.x, move.y) &&
               ((move.scatterFirst == kLandedInPlace && move.scatterSecond == kLandedInPlace) ||
                (move.scatterFirst <= 0xFF && move.scatterSecond <= 0xFF));
    case UPGRADE:
        // The unit, its new rows and the price are checked as an upgrade of the side to move (a unit waiting to
        // be deployed may be upgraded off the map).
        return move.side == sideToMove() && isSoundUpgrade(sideToMove(), move.slot, move.equipment, move.transport);
    default: return false;   // a kind no journal writes
    }
}

// A unit whose orders still allow a command of the control bar: it has neither moved nor acted this turn.
bool IsFresh(const UnitRecord& unit) { return unit.hasMoved == 0 && unit.hasActed == 0; }

// Whether this game can carry out a sound record as the sender's game did: the command is one the unit's orders
// allow where it stands (as the control bar allows it to a player), an attacker reaches its target, a bought unit
// has its hex to itself. Anything else would leave the two games different from here on. (A move out of reach and
// replacements are found when they are carried out.)
bool CanCarryOut(const EMailMove& move)
{
    const UnitRecord* unit = move.slot < kUnitSlots ? unitRecordOf(move.slot, sideToMove()) : nullptr;
    switch (move.kind) {
    case COMBAT:
        if (move.variant != 0) return true;
        // An attack on a unit, chosen from the targets the attacker could fire on.
        if (unit->hasActed != 0 || (supplyOption != 0 && unit->ammo == 0)) return false;
        setCombatParticipant(move.slot, sideToMove(), kAttackerRole);
        setCombatParticipant(move.defender, enemySide(), kDefenderRole);
        return isDefenderInReach();
    case DEPLOY: {
        UnitRecord bought{};
        unpackUnitRecord(move.unit, bought);
        return !isHexHeld(bought.x, bought.y, equipmentRow(currentEquipmentRow(bought)).moveMedium == 1);
    }
    case DISBAND: return IsFresh(*unit);
    case MOUNT:
        return IsFresh(*unit) && unit->transport != 0 && (unit->mode == MODE_OWN || unit->mode == MODE_MOUNTED);
    case EMBARK: return IsFresh(*unit) && unit->mode != MODE_EMBARKED && canEmbarkHere(*unit);
    case DISEMBARK: return unit->mode == MODE_EMBARKED;
    case RESUPPLY: {
        if (!IsFresh(*unit)) return false;
        const uint8_t around = uint8_t(std::min<uint16_t>(countUnitsAround(unit->x, unit->y, enemySide()), 3));
        uint8_t fuel = 0, ammo = 0;
        return computeResupply(move.slot, around, fuel, ammo);
    }
    default: return true;
    }
}

uint16_t PayFor(uint16_t prestige, uint16_t row)
{
    if (row == 0 || !IsRow(row)) return prestige;
    const uint32_t cost = kPurchaseFactor * equipmentRow(row).prestigeMultiple;
    return uint16_t(prestige > cost ? prestige - cost : 0);
}

}  // namespace

// ---- the comment ----
void BattlefieldPane::RecordEmailComment()
{
    try {
        if (!recordsSeam().EMailIsRecording()) {
            NotAvailable(kNotRecordingText);
        } else {
            char text[EMailMove::kCommentBytes] = {};
            if (windowsSeam().RunEmailComment(text, sizeof text, true) == 0) {
                text[sizeof text - 1] = 0;
                recordsSeam().PostComment(COMMENT, text);
                if (GetSelectedUnit() != nullptr) {
                    Deselect();
                    mMode = kSelectionIdle;
                }
            }
        }
        Redraw(kEmptyRect);
        // The window or notice has gone from over the map: the report follows the pointer where it rests.
        TrackPointerAtRest();
    } catch (const zException& e) {
        if (e != exNilPtr) throw;
        shellSeam().ReportOutOfMemory();
        shellSeam().PanicSave(true);
    } catch (const std::bad_alloc&) {
        shellSeam().ReportOutOfMemory();
        shellSeam().PanicSave(true);
    }
}

// ---- play and rewind ----
void BattlefieldPane::EmailPlay()
{
    if (!recordsSeam().EMailIsReplaying()) {
        NotAvailable(kNotReplayingText);
        Redraw(kEmptyRect);
        return;
    }
    while (EmailStep()) {
    }
}

void BattlefieldPane::EmailRewind()
{
    try {
        if (!recordsSeam().EMailIsReplaying()) {
            NotAvailable(kNotReplayingText);
            Redraw(kEmptyRect);
            return;
        }
        RewindReplay();
    } catch (const zException& e) {
        if (e != exNilPtr) throw;
        shellSeam().ReportOutOfMemory();
        MarkRunFailed();
        zApplication::Quit(true);
    }
}

void BattlefieldPane::RewindReplay()
{
    ForgetSelection();
    mMode = kSelectionIdle;
    recordsSeam().EMailRewindReplay();
}

// ---- one step ----
bool BattlefieldPane::EmailStep()
{
    try {
        return ReplayStep();
    } catch (const zException& e) {
        if (e != exNilPtr) throw;
    } catch (const std::bad_alloc&) {
    }
    shellSeam().ReportOutOfMemory();
    shellSeam().PanicSave(true);
    return false;
}

bool BattlefieldPane::ReplayStep()
{
    RecordsSeam& records = recordsSeam();
    if (!records.EMailIsReplaying()) return false;
    ShellSeam& shell = shellSeam();
    for (int32_t button : {kStepButton, kPlayButton, kRewindButton}) shell.DisableMainButton(button);

    ReplayEnd end = ReplayEnd::kGoOn;
    while (end == ReplayEnd::kGoOn) {
        EMailMove move;
        // A record that cannot be read (the file stopped the replay), that fails its checks or that this game
        // cannot carry out is not used.
        if (!records.EMailReadNextMove(move) || !IsSound(move) || !CanCarryOut(move)) {
            end = ReplayEnd::kUnusable;
            break;
        }
        end = ReplayRecord(move);
        if (end == ReplayEnd::kGoOn && showMovesOption != 0) end = ReplayEnd::kStepDone;
    }
    if (end == ReplayEnd::kUnusable) {
        StopUnusableReplay();
        return false;
    }

    if (end != ReplayEnd::kTurnContinued && end != ReplayEnd::kNewGame)
        for (int32_t button : {kStepButton, kPlayButton, kRewindButton}) shell.EnableMainButton(button);
    return end == ReplayEnd::kGoOn || end == ReplayEnd::kStepDone || end == ReplayEnd::kNewGame;
}

void BattlefieldPane::StopUnusableReplay()
{
    ShellSeam& shell = shellSeam();
    RecordsSeam& records = recordsSeam();
    // The game stays as the last record carried out left it; no turn is answered from it.
    records.EMailReset();
    shell.RemoveEmailIndicator();
    statusPaneDisplayFlag = 0;
    shell.EnableTurnButtons(false);
    windowsSeam().RunAlert("OK", "", "", kDamagedReplayText, 0, 1, true, true);
    shell.ShowMainWindow(false);
    shell.CmdNewGame(false);
}

BattlefieldPane::ReplayEnd BattlefieldPane::ReplayRecord(const EMailMove& move)
{
    switch (move.kind) {
    case UNIT_MOVE: {
        FocusUnitIfOther(move.slot);
        UnitRecord& unit = *unitRecordOf(move.slot, move.side);
        unitJustMoved = 0;
        {
            SetBusy(true);
            try {
                executeMove(move.side, move.slot, move.x, move.y, 0, showMovesOption != 0 ? 1 : 0);
            } catch (...) {
                SetBusy(false);
                throw;
            }
            SetBusy(false);
        }
        // The sender's unit reached the hex (or was stopped on its way there): a destination out of this unit's
        // reach leaves it where it stood, and the games would differ from here on.
        if (unitJustMoved == 0) return ReplayEnd::kUnusable;
        unit.hasMoved = 1;
        unit.entrenchment = 0;
        unit.entrenchProgress = 0;
        // What the unit saw on its way (a path of an earlier move is not this one's).
        const uint8_t spot = getSpotRange(move.slot, move.side);
        for (int32_t k = std::min<int32_t>(movePathCount, kMovePathRoom - 1); k >= 0; --k)
                markHexesInRange(spot, movePath[k].x, movePath[k].y, kSpottedMark);
        selectionFired = 0;
        selectionMoved = 1;
        mMode = kSelectionCanAct;
        // An aircraft that flew out of the watcher's sight takes its fuel-range marks with it: they would tell where
        // it went.
        if (!isShownToWatcher(unit, move.side)) clearFuelRangeMarks();
        if (showMovesOption != 0) Redraw(kEmptyRect);
        return ReplayEnd::kGoOn;
    }
    case COMBAT: return ReplayCombat(move);
    case DEPLOY: {
        if (GetSelectedUnit() != nullptr) {
            Deselect();
            mMode = kSelectionIdle;
        }
        UnitRecord unit{};
        unpackUnitRecord(move.unit, unit);
        // The unit stands on its hex before the view goes there, so that the watcher's sight of it is asked.
        *unitRecordOf(move.slot, move.side) = unit;
        if (showMovesOption != 0) ScrollToUnitHex(unit.x, unit.y);
        uint16_t& prestige = sidePrestige[sideToMove()];
        prestige = PayFor(prestige, unit.equipment);
        prestige = PayFor(prestige, unit.transport);
        return ReplayEnd::kGoOn;
    }
    case COMMENT: {
        char text[EMailMove::kCommentBytes + 1];
        std::memcpy(text, move.comment, EMailMove::kCommentBytes);
        text[EMailMove::kCommentBytes] = 0;
        // The comment is read over the map as the sender left it: a step that is not watched draws the records
        // before it only at its end, and a selection it made may have drawn the map with the units hidden.
        {
            ScopedByteRestore unitsShown(suppressUnitDrawing);
            suppressUnitDrawing = 0;
            Redraw(kEmptyRect);
        }
        windowsSeam().RunEmailComment(text, sizeof text, false);
        // As when it was written: the comment lets the selected unit go, so one that acted counts as moved.
        if (GetSelectedUnit() != nullptr) {
            Deselect();
            mMode = kSelectionIdle;
        }
        Redraw(kEmptyRect);
        return ReplayEnd::kGoOn;
    }
    case DISBAND:
        FocusUnitIfOther(move.slot);
        DisbandSelectedUnit();
        mMode = kSelectionIdle;
        selectionMoved = 0;
        selectionFired = 0;
        return ReplayEnd::kGoOn;
    case MOUNT:
        FocusUnitIfOther(move.slot);
        ToggleMount();
        mMode = kSelectionCanAct;
        selectionMoved = 0;
        selectionFired = 0;
        return ReplayEnd::kGoOn;
    case EMBARK:
        FocusUnitIfOther(move.slot);
        Embark();
        mMode = kSelectionCanAct;
        return ReplayEnd::kGoOn;
    case DISEMBARK:
        FocusUnitIfOther(move.slot);
        if (move.scatterFirst == kLandedInPlace && move.scatterSecond == kLandedInPlace) {
            Embark();
        } else {
            driftDecision = uint8_t(move.scatterFirst);
            driftIndex = uint8_t(move.scatterSecond);
            MoveSelectedUnit(GetSelectedUnit(), zPoint(move.x, move.y), enemySide());
        }
        // A landing this game does not allow there leaves the unit on board.
        if (unitRecordOf(move.slot, sideToMove())->mode == MODE_EMBARKED) return ReplayEnd::kUnusable;
        return ReplayEnd::kGoOn;
    case REPLACEMENTS:
        FocusUnitIfOther(move.slot);
        // As the control bar allows them: a unit in supply, with points to take and prestige to pay for them.
        if (!CanReplenishSelectedUnit(move.elite != 0)) return ReplayEnd::kUnusable;
        ReplenishSelectedUnit(move.elite != 0);
        mMode = kSelectionCanAct;
        return ReplayEnd::kGoOn;
    case RESUPPLY:
        FocusUnitIfOther(move.slot);
        SupplySelectedUnit();
        mMode = kSelectionCanAct;
        return ReplayEnd::kGoOn;
    case UPGRADE: {
        // The upgrade as recorded: rows, price, refill and name, redrawn while moves are watched.
        if (GetSelectedUnit() != nullptr) Deselect();
        const UnitRecord& unit = *unitRecordOf(move.slot, sideToMove());
        if (showMovesOption != 0 && OnMap(unit.x, unit.y)) ScrollToUnitHex(unit.x, unit.y);
        replayUpgrade(move.slot, move.equipment, move.transport);
        mMode = kSelectionCanAct;
        return ReplayEnd::kGoOn;
    }
    case FLUSH_MARK: return ReplayEndOfOrders();
    case TURN_END: return ReplayEndOfTurn();
    default: return ReplayEnd::kGoOn;
    }
}

BattlefieldPane::ReplayEnd BattlefieldPane::ReplayCombat(const EMailMove& move)
{
    SetReplayingCombat(true);
    CombatOutcome& outcome = shellSeam().GetCombatOutcome();
    outcome.Reset();
    outcome.SetReplaying(1);
    for (int i = 0; i < EMailMove::kOutcomeValues; ++i) outcome.SetValue(uint32_t(i), move.outcomeValues[i]);
    for (int row = 0; row < EMailMove::kOutcomeRows; ++row) {
        outcome.SetCurrentRow(uint32_t(row));
        for (int column = 0; column < EMailMove::kOutcomeColumns; ++column)
            outcome.SetTableValue(uint32_t(column), move.outcomeTable[row][column]);
    }

    FocusUnitIfOther(move.slot);
    UnitRecord& attacker = *unitRecordOf(move.slot, move.side);
    const uint8_t enemy = enemySide();
    if (showMovesOption == 0) {
        // The view goes to the combat where the watcher sees it: the attacker, else the unit attacked.
        const UnitRecord* defender = move.variant == kAttackOnHex ? nullptr : unitRecordOf(move.defender, enemy);
        if (!ScrollToUnitHex(attacker.x, attacker.y) && defender != nullptr && OnMap(defender->x, defender->y))
            ScrollToUnitHex(defender->x, defender->y);
    }
    chosenTarget = move.defender;
    setCombatParticipant(move.slot, sideToMove(), kAttackerRole);
    setCombatParticipant(move.defender, enemy, kDefenderRole);
    const zPoint hex(move.x, move.y);
    bool battleOver = false;
    {
        zPortFocus focus(this);
        if (move.variant <= kAttackOnHex) {
            AttackTarget(hex);
            UpdateCursor(hex);
            UnitRecord* selected = GetSelectedUnit();
            if (selected == nullptr || selected->hasActed == 0) {
                ClearMarks();
                SelectUnit(move.slot);
                Redraw(kEmptyRect);
            } else {
                battleOver = move.variant != kAttackOnHex && CaptureStep(move.slot);
                if (!battleOver) {
                    ClearMarks();
                    Deselect();
                    mMode = kSelectionIdle;
                    Redraw(kEmptyRect);
                }
            }
        } else {
            computeCombatValues(kDefenderRole, 1);
            resolveCombat(chosenTarget, move.side, move.variant == kSurpriseContact ? 1 : 0);
            const UnitRecord* defender = unitRecordOf(move.defender, enemy);
            if (defender != nullptr && OnMap(defender->x, defender->y)) DrawHex(zPoint(defender->x, defender->y));
            attacker.hasActed = 1;
            selectionFired = 1;
        }
    }
    SetReplayingCombat(false);
    // The recorded rolls are spent: a later combat fought live draws its own.
    outcome.Reset();
    if (battleOver) return ReplayEnd::kStepDone;
    Redraw(kEmptyRect);
    selectionFired = 1;
    selectionMoved = 0;
    return ReplayEnd::kStepDone;
}

// The clicks that flush the journal within a turn are those where the selected unit's orders end: the right
// button, the selection of another own unit, the click that lets a unit go that did nothing, and the click that
// selects a unit when none is selected (the orders before it have ended already). Each let the unit go (one that
// acted counts as moved) and took its hex there; the right button and the selection of another unit ended the
// battle when the enemy had no unit left. The replay does the same at the mark, so the capture, its prestige and
// the end of the battle come at the point of the turn where the player made them (a unit destroyed later in the
// turn has still taken its hex; a purchase after it is paid with that prestige).
BattlefieldPane::ReplayEnd BattlefieldPane::ReplayEndOfOrders()
{
    if (GetSelectedUnit() != nullptr) {
        const uint16_t s = SelectedSlot();
        ClearMarks();
        Deselect();
        mMode = kSelectionIdle;
        if (CaptureStep(s)) return ReplayEnd::kStepDone;
    }
    EliminationCheck();
    return scenarioOutcome != 0 ? ReplayEnd::kStepDone : ReplayEnd::kGoOn;
}

BattlefieldPane::ReplayEnd BattlefieldPane::ReplayEndOfTurn()
{
    recordsSeam().FlushJournal(FLUSH_MARK);
    if (showMovesOption != 0 && GetSelectedUnit() != nullptr) {
        // Let go for the question only: the player ended the turn with the unit still selected, so it ends the
        // turn with the moved flag its orders gave it (an air unit that did not move pays its fuel).
        UnitRecord* unit = GetSelectedUnit();
        const uint8_t moved = unit->hasMoved;
        Deselect();
        unit->hasMoved = moved;
        mMode = kSelectionIdle;
    }
    // The sender's turn ended by taking the flagged hexes its units stand on (a unit moved onto one and left there
    // at the end takes it then): the flags change hands before the question, as they did on the sender's screen,
    // not only once the turn is continued. Taking a hex twice changes nothing, and Re-Play Turn starts over from
    // the state the turn began with.
    if (scenarioOutcome == 0) {
        captureAtEndOfTurn();
        buildSpecialHexList();
        Redraw(kEmptyRect);
    }
    const int32_t answer =
        windowsSeam().RunAlert("Continue Game", "Re-Play Turn", "New Game", kEndOfTurnQuestion, 0, 3, true, true);
    Redraw(kEmptyRect);
    ShellSeam& shell = shellSeam();
    switch (answer) {
    case 0: {
        recordsSeam().EMailFinish();
        shell.UpdateButtonBar(true);
        shell.EnableTurnButtons(true);
        const uint8_t saved = suppressUnitDrawing;
        suppressUnitDrawing = 1;
        EndTurn();
        if (suppressUnitDrawing != 0) {
            suppressUnitDrawing = saved;
            Redraw(kEmptyRect);
        }
        return ReplayEnd::kTurnContinued;
    }
    case 1:
        RewindReplay();
        return ReplayEnd::kTurnReplayed;
    default:
        // The e-mail game ends here: it is left idle, so that the next game, not played by e-mail, does not start
        // recording a move at its first turn.
        shell.RemoveEmailIndicator();
        recordsSeam().EMailReset();
        shell.ShowMainWindow(false);
        shell.CmdNewGame(false);
        return ReplayEnd::kNewGame;
    }
}
