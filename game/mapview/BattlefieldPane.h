#pragma once
// BattlefieldPane: the map pane of a running scenario and the controller of play. It adds to the map pane the
// selection mode and per-turn state that play shares, the target and purchase cursors that follow the pointer,
// the placement of a bought or deployed unit, its part of the main window's saved state, and the combat
// display: explosion clips on hexes, the marker of a hex under fire and the two picture panels of the fighting
// equipment (BattlefieldCombat.cpp).
//
// There is one battlefield pane, reachable through `battlefieldPane` while it exists.
#include <cstdint>
#include <memory>

#include "framework/ui/zTimer.h"
#include "game/mapview/MapPane.h"
#include "game/model/PlayStateSections.h"
#include "game/model/UnitTable.h"

class zCursor;
class zFile;
class zResourceFile;
class zRLEImage;
struct EMailMove;

// Selection modes.
enum : int32_t {
    kSelectionIdle = 1,       // nothing may act: no unit, or it is finished or only looked at
    kSelectionCanAct = 2,     // the selected unit may act
    kSelectionDisembark = 4,  // the selected embarked unit waits for the hex where it leaves its transport
};

// Resource numbers of the two cursors.
inline constexpr int16_t kTargetCursorNumber = 1000;
inline constexpr int16_t kPurchaseCursorNumber = 1001;

class BattlefieldPane : public MapPane {
public:
    // Allocates, constructs and opens the pane; "exNilPtr" when it cannot be allocated or constructed.
    static BattlefieldPane* Create(zPane* parent, const zRect& frame);

    // The map pane over parent and frame, mode 1, both cursors loaded ("exNilPtr" when one cannot be), key
    // events, registered for preference changes. Becomes battlefieldPane.
    BattlefieldPane(zPane* parent, const zRect& frame);
    // The cursors, the clip images and the hex marker, the registration; clears battlefieldPane when it is this.
    ~BattlefieldPane() override;

    // ---- pane overrides ----
    void Open() override;
    // While the computer moves they do nothing and answer false. Otherwise the status pane and the unit
    // information window follow the hex under the pointer, and the cursor follows what lies there.
    bool MouseEntered(zEvent& event) override;
    bool MouseMoved(zEvent& event) override;
    bool MouseLeft() override;
    // The map changed under a pointer that has not moved (a new turn, a scroll to another unit, a window gone from
    // over it): the status pane and the unit information window are told what the pointer rests on now. A pointer
    // off this pane leaves the status pane without the hex until the pointer comes onto the map. The pointer is
    // looked at on the next timer tick, once the work that changed the map has ended.
    void TrackPointerAtRest();

    // ---- play (the turn cycle, the click and the unit commands build on these slots) ----
    virtual void StartNewTurn();
    virtual void BeginSideTurn();
    virtual void EndTurn();
    virtual void NextUnit();
    // True when the slot is one of the attacker's targets; chosenTarget becomes the slot, else 255.
    virtual bool IsTarget(uint16_t slot);
    virtual void SelectUnit(uint16_t slot);
    virtual void FocusUnit(uint16_t slot);
    virtual bool AttackTarget(const zPoint& hex);
    // The purchase cursor while placing; the target cursor over an enemy the selected unit may attack, or over
    // its own enemy-owned flagged hex for a level bomber with ammunition under a clear or overcast sky; else the
    // cursor there was before.
    virtual void UpdateCursor(const zPoint& hex);

    // ---- placement, orders, preferences ----
    // With a unit: placing it, the hexes where it may go marked. With null: placing ends, the enemy's visibility
    // is refreshed and the cursor put back. Both redraw the pane and the strategic map.
    void SetPlacementUnit(UnitRecord* unit);
    bool IsPlacing() const { return mPlacementActive != 0; }
    // The unit whose placement hexes are marked; null when none is being placed.
    UnitRecord* PlacementUnit() const { return mPlacementActive != 0 ? mPlacementUnit : nullptr; }
    // The reachable marks become the spotted marks and the enemy's visibility is refreshed; with clearSelection
    // the selected unit is finished when it moved, and the selection is dropped. The pane is redrawn.
    void EndUnitOrders(bool clearSelection);
    // Renews the selection of a unit that may act, so that its marks follow the new settings.
    void OnPreferencesChanged(uint32_t value);

    // ---- saved state: gameStartFlag and the placement flag, in the main window's section ----
    BattlefieldPaneState SavedState() const;
    // Takes the state back (read and checked by the section) and drops the selection (mode 1). Placing resumes
    // only while a placement window is really placing a unit.
    void TakeState(const BattlefieldPaneState& state);

    // ---- combat display ----
    // Frame `frame` of the clip of effect slot 0 or 1 drawn over the hex, straight onto the pane.
    void StartCombatAnimation(const zPoint& hex, uint8_t slot, uint8_t frame);
    // The hex redrawn (the clip is gone); the slot's next clip is the next of the three variants.
    void StopCombatAnimation(const zPoint& hex, uint8_t slot);
    // The marker of a hex under fire (nothing while finishing quickly); ClearHexMarker redraws the hex.
    void ShowHexMarker(int32_t column, int32_t row);
    void ClearHexMarker(int32_t column, int32_t row);
    // Opens "CombatA.dat" of the combat data folder and keeps the two backdrops. Without the file the panels
    // show nothing.
    void LoadCombatAnimations(uint32_t attackerBackdrop, uint32_t defenderBackdrop);
    // The panels of the attacker (non-zero picture, bottom left) and of the defender (bottom right); facing 0
    // mirrors the pictures.
    void PlayCombatAnimation(uint32_t attackerPicture, uint32_t defenderPicture, uint8_t facing);
    // Closes the combat pictures and redraws the pane without the panels.
    void ReleaseCombatAnimations();
    // The panel rectangles (160 x 160) of the attacker and the defender.
    zRect AttackerPanelRect() const;
    zRect DefenderPanelRect() const;

    // ---- state ----
    int32_t Mode() const { return mMode; }
    void SetMode(int32_t mode) { mMode = mode; }
    uint8_t MovesShown() const { return mMovesShown; }
    void SetMovesShown(uint8_t moves) { mMovesShown = moves; }
    uint16_t BadWeatherPenalty() const { return mBadWeatherPenalty; }
    void SetBadWeatherPenalty(uint16_t penalty) { mBadWeatherPenalty = penalty; }
    const UnitRecord& UndoRecord() const { return mUndoRecord; }
    // Whether UndoMove would take a move back: the chosen unit moved in this selection and its copy from before
    // the move is held (a game read from a file holds none).
    bool CanUndoMove() const;
    uint8_t UndoFired() const { return mUndoFired; }
    // The selected unit's record before its move, and selectionFired then.
    void KeepUndoRecord(const UnitRecord& unit, uint8_t fired)
    {
        mUndoRecord = unit;
        mUndoFired = fired;
    }
    bool CanMove() const { return mCanMove != 0; }
    void SetCanMove(bool on) { mCanMove = on ? 1 : 0; }
    bool IsBusy() const { return mBusy != 0; }
    void SetBusy(bool on) { mBusy = on ? 1 : 0; }
    // Set while the player's combat is resolved: the view does not move for a hex it shows whole (the defender's
    // retreat next to where it stood).
    bool HoldsView() const { return mViewHeld != 0; }
    void SetViewHeld(bool on) { mViewHeld = on ? 1 : 0; }
    zCursor* TargetCursor() const { return mTargetCursor.get(); }
    zCursor* PurchaseCursor() const { return mPurchaseCursor.get(); }
    const zRLEImage* ClipImage(uint8_t slot) const { return slot < 2 ? mClipImages[slot].get() : nullptr; }
    const zRLEImage* HexMarker() const { return mHexMarker.get(); }
    bool HasCombatResources() const { return mCombatResources != nullptr; }
    const zRLEImage* PanelPicture() const { return mPanelPicture.get(); }

    // ---- the unit commands of the control bar (each acts on the selected unit; nothing without one) ----
    // Replacements (elite keeps the experience), a part refill of ammunition and fuel; the unit is finished.
    void ReplenishSelectedUnit(bool elite);
    // Whether the replacement buttons may be used: points to add, supply of the kind needed, nothing done yet.
    bool CanReplenishSelectedUnit(bool elite);
    // Resupply of fuel and ammunition; the unit is finished.
    void SupplySelectedUnit();
    // A unit with organic transport that has not moved mounts or dismounts; its range and targets follow.
    void ToggleMount();
    // Embark or disembark.
    void OnEmbark() { Embark(); }
    // An embarked unit lands in place, or waits (mode 4) for its landing hex; a unit on the ground embarks by
    // air on an airfield (leaving its truck behind when the player agrees) or else by sea.
    void Embark();
    // After the player's agreement the unit leaves play, giving its carrier back.
    void DisbandSelectedUnit();
    // The upgrade window for a unit that may be upgraded.
    void UpgradeSelectedUnit();
    // The player names the unit (at most 18 characters).
    void NameSelectedUnit();
    // The last move withdrawn: its journal event, the unit's record before it, the marks.
    void UndoMove();
    // The control bar set for the selection: the unit buttons, or the bar of no activity.
    void UpdateUnitButtons();

    // ---- the click handler, the keys and the disembark ----
    // Selects, deselects, moves, attacks, places and ends orders by the clicked hex and button. False (not
    // handled) while the pane moves a unit, the computer moves, a recorded turn replays, or off the map. An
    // allocation failure ends in the out-of-memory notice and the emergency save.
    bool MouseDown(zEvent& event) override;
    // Space drops the selection; the arrows scroll one step and press the reconnaissance window's compass
    // button. Always false.
    bool KeyDown(uint32_t key) override;
    // FocusUnit unless the unit is the selected one.
    void FocusUnitIfOther(uint16_t slot);
    // The embarked unit waiting in mode 4 leaves its transport on the hex when it may (its own hex, or a free
    // neighbour); either way the selection is dropped. False only without a unit.
    bool MoveSelectedUnit(UnitRecord* unit, const zPoint& hex, uint8_t enemy);

    // ---- the e-mail controls (BattlefieldEMail.cpp) ----
    // A comment for the other player while a turn is recorded; the not-available alert otherwise.
    void RecordEmailComment();
    // One step of the replayed turn: one record while moves are watched, else up to the next combat or the end
    // of the turn. True while there is more to replay. A record holding a value out of range ends the replay.
    bool EmailStep();
    // Steps until the replay is over.
    void EmailPlay();
    // The replayed turn from its beginning again.
    void EmailRewind();

protected:
    // The click handler's steps.
    bool HandleClick(zEvent& event);
    // The unit of slot selected (focus: for a replayed or computer move): the selection the rules keep
    // (TakeSelection), then what the player sees of it (ShowChosenUnit).
    void ChooseUnit(uint16_t slot, bool focus);
    // What choosing the unit sets in the game tables: the mode, the selected unit, hex and slots, the attacker of the
    // combat work area, the movement range and its reachable marks, the targets and the moves shown. False, the mode
    // idle and nothing chosen, without a unit or, unless focused, for a unit that has finished.
    bool TakeSelection(UnitRecord* unit, uint16_t slot, bool focus);
    // What the player sees of the chosen unit: its hex kept in view, the fuel-range marks of an aircraft, the air or
    // ground level viewed, the strategic map, the status pane and the unit buttons. A focused unit is shown only while
    // moves are watched (its view and report also while a replayed combat is shown); none the player looking on does
    // not see.
    void ShowChosenUnit(UnitRecord& unit, uint16_t slot, bool focus);
    // Keeps the selected unit's hex in view (focus: scrolls only while moves are watched; never for a unit the player
    // looking on does not see, shown false).
    void KeepHexInView(const zPoint& hex, bool focus, bool shown);
    // The reachable marks become the spotted marks and the enemy's visibility is refreshed.
    void ClearMarks();
    // The unit of slot takes its hex when it may; true when that ended the battle (the turn has ended).
    bool CaptureStep(uint16_t slot);
    // Ends the turn when the enemy has no unit left.
    void EliminationCheck();
    // A click on an enemy the selected unit may attack (variant 0), or on the level bomber's own hex (1).
    void AttackClicked(const zPoint& hex, uint16_t defender, uint8_t variant);
    // A move of the selected unit to a reachable hex, with the surprise contact it may meet.
    void MoveClicked(const zPoint& hex);
    void UpdateUnitButtonsFor(UnitRecord* unit, uint16_t slot);
    // The status pane shows the unit and, with buttons, the control bar's unit buttons are set for it: nothing for a
    // unit the player looking on (a replay, the computer's watched turn) does not see.
    void ReportUnit(UnitRecord* unit, uint16_t slot, bool buttons);
    // The selected unit's hex comes out from under the floating windows on the screen: the view is centred on it,
    // and where the map's edge keeps it under one still, that window goes to the far side of the map.
    void BringSelectedUnitClear();

private:
    // The cursor made current unless it is current already (showing it again would forget the one it replaced).
    static void ShowCursor(zCursor* cursor);
    // Puts back the cursor that was current before the target or purchase cursor.
    void RestoreCursor();
    // Hex under a pane point; false off the map.
    bool TrackPointer(zEvent& event, zPoint& hex);
    // The hex's 60 x 50 picture rectangle.
    zRect HexPictureRect(const zPoint& hex) const;
    // One panel: the picture over its backdrop, framed.
    bool DrawPanel(const zRect& panel, uint32_t picture, uint32_t backdrop, uint8_t facing);

    int32_t mMode = kSelectionIdle;
    uint8_t mMovesShown = 0;
    uint16_t mBadWeatherPenalty = 0;
    // Fires once, a tick after TrackPointerAtRest, and runs TrackPointerNow.
    zTimer mPointerTimer;
    void TrackPointerNow();
    uint8_t mPlacementActive = 0;
    UnitRecord* mPlacementUnit = nullptr;
    UnitRecord mUndoRecord{};
    uint8_t mUndoFired = 0;
    // Declared in the reverse of their teardown: the cursors go first, the combat pictures' file last.
    std::unique_ptr<zFile> mCombatFile;
    std::unique_ptr<zResourceFile> mCombatResources;
    std::unique_ptr<zRLEImage> mPanelPicture;
    std::unique_ptr<zRLEImage> mPanelFrame;
    std::unique_ptr<zRLEImage> mClipImages[2];
    std::unique_ptr<zRLEImage> mHexMarker;
    std::unique_ptr<zCursor> mPurchaseCursor;
    std::unique_ptr<zCursor> mTargetCursor;
    uint32_t mAttackerBackdrop = 0;
    uint32_t mDefenderBackdrop = 0;
    uint8_t mCanMove = 0;
    uint8_t mBusy = 0;
    uint8_t mViewHeld = 0;

    // ---- the turn cycle: the pane's side of the game model's turn rules (BattlefieldTurns.cpp) ----
    class TurnHost;

    // ---- the e-mail replay (BattlefieldEMail.cpp) ----
    // kUnusable: the record cannot be carried out here; the replay stops as for a record that cannot be read.
    enum class ReplayEnd { kGoOn, kStepDone, kTurnContinued, kTurnReplayed, kNewGame, kUnusable };
    bool ReplayStep();
    // Ends an e-mail game whose replay met a record it cannot use or carry out: from that record on the two players'
    // games would differ, so nothing is recorded from this one. The game is left idle and the player, told how to
    // go on, is taken to the game selection.
    void StopUnusableReplay();
    ReplayEnd ReplayRecord(const EMailMove& move);
    ReplayEnd ReplayCombat(const EMailMove& move);
    // A flush mark within the turn: the orders of the unit selected until then end there.
    ReplayEnd ReplayEndOfOrders();
    ReplayEnd ReplayEndOfTurn();
    // The replay starts over from the state the turn began with, nothing selected: the unit the replay had selected
    // is forgotten, so that the replay played again does not end its orders (and mark it as moved) a second time.
    void RewindReplay();
};

// The one battlefield pane (null while there is none).
extern BattlefieldPane* battlefieldPane;
