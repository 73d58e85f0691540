// The main window's control bar: the 25 buttons with their states, pictures and help texts, the rules that enable
// them from the game, the selected unit and the e-mail game, the terrain view and the deployment buttons.
#include "game/shell/MainControlBar.h"

#include <algorithm>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandCode.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zPaneEvents.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapViewOptions.h"
#include "game/model/CombatValues.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"
#include "game/model/GameProgress.h"
#include "game/model/GameState.h"
#include "game/model/HexGrid.h"
#include "game/model/MapLayers.h"
#include "game/model/MoveRange.h"
#include "game/model/Passability.h"
#include "game/model/SideTables.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/shell/MainWindowParts.h"

namespace {

constexpr uint16_t kAirfield = 1;
constexpr uint8_t kImpassable = 255;
constexpr uint8_t kParatroops = 3;
// The neighbours a landing may use.
constexpr uint32_t kLandingDirections[] = {0, 1, 3, 4, 5, 7};

bool Recording()
{
    return recordsSeam().EMailIsRecording();
}

bool Replaying()
{
    return recordsSeam().EMailIsReplaying();
}

// A person moves: the side to move is not the computer's. The buttons that choose and order units, and the
// terrain view, are a person's; a selection let go as the computer's turn begins or ends lights none of them.
bool PersonsTurn()
{
    return sideIsComputer[currentSide & 1] == 0 && !isComputerMoving();
}

void SetState(MainControlBar& bar, int32_t button, bool on)
{
    bar.SetButtonState(button, on ? PushButton::kStateUp : PushButton::kStateDisabled);
}

// Whether the unit's own movement mode may stand on the hex.
bool FreeFor(uint16_t x, uint16_t y, uint8_t mode)
{
    return checkHexBlocked(x, y, mode, false) == 0;
}

// Whether one of the landing neighbours of (x, y) is free for the mode.
bool FreeNeighbour(uint16_t x, uint16_t y, uint8_t mode)
{
    for (uint32_t direction : kLandingDirections) {
        uint16_t nx = x, ny = y;
        if (neighbourHex(direction, nx, ny) && FreeFor(nx, ny, mode)) return true;
    }
    return false;
}

}  // namespace

// ---- the buttons ----
int32_t MainControlBar::ButtonState(int32_t index) const
{
    PushButton* button = Button(index);
    return button != nullptr ? button->State() : 0;
}

void MainControlBar::SetButtonState(int32_t index, int32_t state)
{
    if (PushButton* button = Button(index)) button->SetState(state);
}

void MainControlBar::SetButtonEnabled(int32_t index, bool enabled)
{
    if (PushButton* button = Button(index)) button->Enable(enabled);
}

// ---- building ----
MainControlBar::MainControlBar() = default;
MainControlBar::~MainControlBar() = default;

void MainControlBar::Create(zWindow* owner, const zCallback& onClick)
{
    const int32_t width = owner->GetSize().mX;
    zRect rect(0, 0, kControlButtonWidth, kControlButtonHeight);
    int32_t row = 0;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        mButtons[i].reset(CreateSidePictureButton(owner, rect, row, kControlBarPictures));
        PushButton* button = mButtons[i].get();
        ++row;
        zCommandCode id;
        id.InitFromNumber(uint32_t(i));
        button->SetId(id);
        button->SetHoverHandler(this, &MainControlBar::ShowStatusHelp);
        if (i == 0) rect.MoveTo(kControlBarMargin, kControlBarTop);
        else if (i == kLeftColumnButtons)
            rect.MoveTo(width - kControlBarMargin - kControlButtonWidth, kControlBarTop);
        else rect.MoveTo(rect.mLeft, rect.mTop + kControlButtonHeight);
        if (i >= kLeftColumnButtons) {
            button->SetAnchor(kAnchorEdgeLeft, kTieRight, 0);
            button->SetAnchor(kAnchorEdgeRight, kTieRight, 0);
            button->SetAnchor(kAnchorEdgeTop, kTieTop, 0);
            button->SetAnchor(kAnchorEdgeBottom, kTieTop, 0);
        }
        button->MoveTo(rect.mLeft, rect.mTop);
    }
    for (int32_t index : kClickHandlerOrder) SetButtonClickHandler(index, onClick);
}

void MainControlBar::SetButtonClickHandler(int32_t index, const zCallback& handler)
{
    if (PushButton* button = Button(index)) button->SetClickHandler(handler);
}

void MainControlBar::ApplyButtonPictures(int32_t)
{
    int32_t row = 0;
    for (const std::unique_ptr<PushButton>& button : mButtons) {
        if (button != nullptr) SetSidePictures(button.get(), row, kControlBarPictures);
        else ++row;
        ++row;
    }
}

void MainControlBar::RedrawButtons()
{
    for (const std::unique_ptr<PushButton>& button : mButtons) {
        if (button == nullptr) continue;
        button->Redraw(kEmptyRect);
        button->ValidateRect(kEmptyRect);
    }
}

bool MainControlBar::IsButtonEnabled(int32_t index) const
{
    return ButtonState(index) == PushButton::kStateUp;
}

void MainControlBar::PressButton(int32_t index)
{
    if (PushButton* button = Button(index)) button->FlashPress();
}

void MainControlBar::RunButton(int32_t index)
{
    if (!IsButtonEnabled(index)) return;
    PressButton(index);
    // The press may have let the window go (a nested loop ran); the button is asked again.
    if (PushButton* button = Button(index)) button->NotifyClick(0);
}

void MainControlBar::ShowStatusHelp(zPaneLongEvent* event)
{
    if (event == nullptr) return;
    if (event->kind == zPaneLongEvent::kLeft) {
        SetMainStatusMessage("");
        return;
    }
    const uint32_t index = event->sender.CodeOf();
    if (index < uint32_t(kControlBarButtons)) SetMainStatusMessage(kControlBarHelp[index]);
}

// ---- enabling rules ----
void MainControlBar::EnableTurnButtons(bool on)
{
    for (int32_t button : {kNextUnitButton, kStrategyMapButton, kInfoButton, kForcesButton, kCasualtiesButton,
                           kPurchaseButton, kAirGroundButton, kEndTurnButton})
        SetState(*this, button, on);
    if (on && Recording()) SetState(*this, kCommentButton, true);
    if (!isCampaignGame()) SetState(*this, kDeployButton, false);
}

void MainControlBar::UpdateButtonBar(bool unitSelected)
{
    // The unit buttons light only for a unit that is held: the steps that start or resume a turn call this with a
    // selection whether or not there is one, and a lit button must do something.
    const bool person = PersonsTurn();
    const bool s = unitSelected && person && battlefieldPane != nullptr && battlefieldPane->GetSelectedUnit() != nullptr;
    const bool replaying = Replaying();
    if (!recordsSeam().EMailGameUnderWay()) {
        SetState(*this, kNameButton, s);
    } else {
        SetState(*this, kNameButton, false);
        SetState(*this, kSaveButton, false);
    }
    for (int32_t button : {kEmailStepButton, kEmailPlayButton, kEmailRewindButton}) SetState(*this, button, replaying);
    if (Recording() && s) SetState(*this, kCommentButton, true);
    for (int32_t button : {kEliteButton, kReplacementsButton, kUndoButton, kSupplyButton, kMountButton, kEmbarkButton,
                           kDisbandButton})
        SetState(*this, button, s);
    SetState(*this, kUpgradeButton, false);
    // The replayed side's units are not the watcher's to choose.
    SetState(*this, kNextUnitButton, hasNextUnit() && !replaying && person);
    SetState(*this, kTerrainButton, !s && !replaying && person);
    // The held unit's own rules then say which of its buttons it can use (undo only after a move, and so on).
    if (s) battlefieldPane->UpdateUnitButtons();
}

void MainControlBar::UpdateUnitButtons(UnitRecord* unit, uint16_t slot)
{
    if (unit == nullptr || Replaying() || !PersonsTurn()) return;
    if (!recordsSeam().EMailGameUnderWay()) {
        SetState(*this, kNameButton, true);
    } else {
        SetState(*this, kNameButton, false);
        SetState(*this, kSaveButton, false);
    }
    if (Recording()) SetState(*this, kCommentButton, true);

    const bool moved = unit->hasMoved != 0;
    const bool acted = unit->hasActed != 0;
    const bool busy = battlefieldPane != nullptr && battlefieldPane->IsBusy();

    if (battlefieldPane != nullptr) {
        SetState(*this, kEliteButton, battlefieldPane->CanReplenishSelectedUnit(true));
        SetState(*this, kReplacementsButton, battlefieldPane->CanReplenishSelectedUnit(false));
    } else {
        SetState(*this, kEliteButton, false);
        SetState(*this, kReplacementsButton, false);
    }
    // Undo: a move of this selection that met no one, by a unit that has not fought since (a unit moved before the
    // game was read from a file has no move to take back).
    SetState(*this, kUndoButton,
             moved && (unit->hasActed == 0 || unit->hasActed == 2) && moveStopKind == MOVE_NORMAL &&
                 battlefieldPane != nullptr && battlefieldPane->CanUndoMove());

    const uint8_t enemy = uint8_t(currentSide == 0 ? 1 : 0);
    const uint8_t around = uint8_t(std::min<uint16_t>(countUnitsAround(unit->x, unit->y, enemy), 3));
    uint8_t fuel = 0, ammo = 0;
    computeResupply(slot, around, fuel, ammo);
    SetState(*this, kSupplyButton, (fuel != 0 || ammo != 0) && !moved && !acted && !busy);

    SetState(*this, kMountButton, unit->mode != MODE_EMBARKED && unit->transport != 0 && !moved && !acted);
    SetState(*this, kEmbarkButton, (canEmbarkHere(*unit) || canDisembarkHere(*unit)) && !moved && !acted);
    SetState(*this, kDisbandButton, !moved && !acted && !busy);
    SetState(*this, kUpgradeButton, gCanUpgradeUnitHook != nullptr && gCanUpgradeUnitHook(*unit) && !Replaying());
    SetState(*this, kNextUnitButton, hasNextUnit());
    SetState(*this, kTerrainButton, false);
}

bool canDisembarkHere(const UnitRecord& unit)
{
    if (unit.mode != MODE_EMBARKED) return false;
    const EquipmentRecord& own = equipmentRow(unit.equipment);
    const uint8_t mode = own.moveMode;
    if (combatTargetType[kAttackerRole] == AIR_TARGET) {
        if (own.transportable != kParatroops)
            return getMapData(unit.x, unit.y, SUPPLY_LAYER) == kAirfield && FreeFor(unit.x, unit.y, mode);
        return FreeFor(unit.x, unit.y, mode) || FreeNeighbour(unit.x, unit.y, mode);
    }
    return checkHexBlocked(unit.x, unit.y, mode, false) != kImpassable || FreeNeighbour(unit.x, unit.y, mode);
}

// ---- the terrain view and deployment ----
void MainControlBar::ToggleTerrainView()
{
    if (terrainView != 0) {
        terrainView = 0;
        shadeOutsideRange = 1;
        RedrawBattlefield();
        InvalidateStrategicMap();
        UpdateButtonBar(false);
        return;
    }
    terrainView = 1;
    shadeOutsideRange = 0;
    RedrawBattlefield();
    InvalidateStrategicMap();
    if (battlefieldPane != nullptr) battlefieldPane->UpdateUnitButtons();
}

void MainControlBar::EnableForDeployment(bool placingPurchase)
{
    // Save as at any other time: grey while an e-mail turn is under way, which is not saved as a game.
    const bool canSave = !recordsSeam().EMailGameUnderWay();
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        const bool usable = (i == kSaveButton && canSave) || i == kReconButton || i == kInfoButton || i == kStrategyMapButton ||
                            (i == kDeployButton && !placingPurchase);
        SetButtonEnabled(i, usable);
    }
}
