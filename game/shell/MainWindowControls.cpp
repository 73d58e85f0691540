// The main window's control bar and keyboard: the 25 buttons with their pictures, help texts and click actions,
// the rules that enable them from the game, the selected unit and the e-mail game, the terrain view, the
// deployment mode, and the keys that stand for buttons.
#include <algorithm>
#include <iterator>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandCode.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zKeyTable.h"
#include "framework/ui/zPaneEvents.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/mapview/MapViewOptions.h"
#include "game/mapview/StrategicMapWindow.h"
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
#include "game/shell/AboutWindow.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/MainWindow.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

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

void ClearStatus()
{
    SetMainStatusMessage("");
}

// A game window of the kind, when this program has one (without its creator nothing happens).
void OpenGameWindow(int32_t kind)
{
    if (HasGameWindowCreator(kind)) CreateGameWindow(kind, true);
}

void InvalidateStrategicMap()
{
    if (gStrategicMapWindow != nullptr) gStrategicMapWindow->InvalidateRect(kEmptyRect);
}

// Shows a hidden floating window and hides a shown one.
void ToggleShown(zWindow* window)
{
    if (window == nullptr) return;
    if (window->IsVisible()) window->Hide();
    else window->Show();
}

// ---- what each button does ----
using ButtonAction = void (*)(MainWindow& window);

template <class Work> void WithPane(Work work)
{
    if (battlefieldPane != nullptr) work(*battlefieldPane);
}

void UndoAction(MainWindow&)
{
    WithPane([](BattlefieldPane& pane) { pane.UndoMove(); });
}
void MountAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.ToggleMount(); });
}
void EmbarkAction(MainWindow&)
{
    WithPane([](BattlefieldPane& pane) { pane.OnEmbark(); });
}
void UpgradeAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.UpgradeSelectedUnit(); });
}
void AirGroundAction(MainWindow&)
{
    ClearStatus();
    viewAirLevel = viewAirLevel != 0 ? 0 : 1;
    RedrawBattlefield();
    InvalidateStrategicMap();
}
void TerrainAction(MainWindow& window)
{
    ClearStatus();
    window.ToggleTerrainView();
}
void DisbandAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.DisbandSelectedUnit(); });
}
void NameAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.NameSelectedUnit(); });
}
void EliteAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.ReplenishSelectedUnit(true); });
}
void SupplyAction(MainWindow&)
{
    WithPane([](BattlefieldPane& pane) { pane.SupplySelectedUnit(); });
}
void ReplacementsAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.ReplenishSelectedUnit(false); });
}
void SaveAction(MainWindow& window)
{
    window.SaveGame();
}
void NextUnitAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.NextUnit(); });
}
void ReconAction(MainWindow&)
{
    ClearStatus();
    ToggleShown(ReconWindow::Instance());
}
void InfoAction(MainWindow&)
{
    ClearStatus();
    ToggleShown(gUnitInfoWindow);
}
void StrategyMapAction(MainWindow&)
{
    ClearStatus();
    ToggleShown(gStrategicMapWindow);
}
void ForcesAction(MainWindow&)
{
    ClearStatus();
    OpenGameWindow(kForcesReviewWindowKind);
}
void CasualtiesAction(MainWindow&)
{
    ClearStatus();
    OpenGameWindow(kCasualtiesWindowKind);
}
// The deployment window opens or closes itself (its opener toggles it).
void DeployAction(MainWindow&)
{
    OpenGameWindow(kDeploymentWindowKind);
}
// The button's help text goes with the click: the pointer may leave the closed window without crossing the bar.
void PurchaseAction(MainWindow&)
{
    ClearStatus();
    if (PurchaseWindow::CanOpen()) OpenGameWindow(kPurchaseWindowKind);
}
void CommentAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.RecordEmailComment(); });
}
void StepAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.EmailStep(); });
}
void PlayAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.EmailPlay(); });
}
void RewindAction(MainWindow&)
{
    ClearStatus();
    WithPane([](BattlefieldPane& pane) { pane.EmailRewind(); });
}
void EndTurnAction(MainWindow& window)
{
    window.EndTurn();
}

constexpr ButtonAction kButtonActions[kControlBarButtons] = {
    UndoAction,        MountAction,    EmbarkAction,     UpgradeAction,      AirGroundAction,
    TerrainAction,     DisbandAction,  NameAction,       EliteAction,        SupplyAction,
    ReplacementsAction, SaveAction,    NextUnitAction,   ReconAction,        InfoAction,
    StrategyMapAction, ForcesAction,   CasualtiesAction, DeployAction,       PurchaseAction,
    CommentAction,     StepAction,     PlayAction,       RewindAction,       EndTurnAction,
};

// ---- keys ----
// A key that stands for a button: the button's press and action while it is enabled; "Name Unit" never during
// an e-mail game.
class ButtonKeyTarget {
public:
    void Bind(MainWindow* window, int32_t button)
    {
        mWindow = window;
        mButton = button;
    }
    void Fire(int32_t)
    {
        if (mWindow == nullptr || mWindow != gMainWindow) return;
        if (mButton == kNameButton && recordsSeam().EMailGameUnderWay()) return;
        mWindow->RunButton(mButton);
    }

private:
    MainWindow* mWindow = nullptr;
    int32_t mButton = 0;
};
ButtonKeyTarget sButtonKeys[std::size(kButtonKeys)];

RollUpControl* StrategicMapRollUp()
{
    return gStrategicMapWindow != nullptr ? gStrategicMapWindow->RollUp() : nullptr;
}
RollUpControl* PagedAboutRollUp()
{
    return gPagedAboutWindow != nullptr ? gPagedAboutWindow->GetRollUp() : nullptr;
}
RollUpControl* ReconRollUp()
{
    return ReconWindow::Instance() != nullptr ? ReconWindow::Instance()->RollUp() : nullptr;
}
RollUpControl* InfoRollUp()
{
    return gUnitInfoWindow != nullptr ? gUnitInfoWindow->RollUp() : nullptr;
}

// Ctrl with a key: the roll-up control of a floating window toggled.
class RollUpKeyTarget {
public:
    explicit constexpr RollUpKeyTarget(RollUpControl* (*find)()) : mFind(find) {}
    void Fire(int32_t)
    {
        if (RollUpControl* control = mFind()) control->PressToggle();
    }

private:
    RollUpControl* (*mFind)();
};
RollUpKeyTarget sReconRollUpKey(&ReconRollUp);
RollUpKeyTarget sInfoRollUpKey(&InfoRollUp);
RollUpKeyTarget sMapRollUpKey(&StrategicMapRollUp);
RollUpKeyTarget sAboutRollUpKey(&PagedAboutRollUp);

void SetState(MainWindow& window, int32_t button, bool on)
{
    window.SetButtonState(button, on ? PushButton::kStateUp : PushButton::kStateDisabled);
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

// ---- building ----
void MainWindow::CreateControlBar()
{
    const int32_t width = LayoutSize().mX;
    zRect rect(0, 0, kControlButtonWidth, kControlButtonHeight);
    int32_t row = 0;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        PushButton* button = CreateSidePictureButton(this, rect, row, kControlBarPictures);
        ++row;
        mButtons[i] = button;
        zCommandCode id;
        id.InitFromNumber(uint32_t(i));
        button->SetId(id);
        button->SetHoverHandler(this, &MainWindow::ShowStatusHelp);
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
    for (int32_t index : kClickHandlerOrder) SetButtonClickHandler(index, zCallback(this, &MainWindow::ButtonClicked));
}

void MainWindow::SetButtonClickHandler(int32_t index, const zCallback& handler)
{
    if (PushButton* button = Button(index)) button->SetClickHandler(handler);
}

void MainWindow::ButtonClicked(zPaneByteEvent* event)
{
    if (event == nullptr) return;
    const uint32_t index = event->sender.CodeOf();
    if (index < uint32_t(kControlBarButtons)) kButtonActions[index](*this);
}

void MainWindow::ApplyButtonPictures(int32_t)
{
    int32_t row = 0;
    for (PushButton* button : mButtons) {
        if (button != nullptr) SetSidePictures(button, row, kControlBarPictures);
        else ++row;
        ++row;
    }
}

bool MainWindow::IsButtonEnabled(int32_t index) const
{
    return ButtonState(index) == PushButton::kStateUp;
}

void MainWindow::PressButton(int32_t index)
{
    if (PushButton* button = Button(index)) button->FlashPress();
}

void MainWindow::RunButton(int32_t index)
{
    if (!IsButtonEnabled(index)) return;
    PressButton(index);
    // The press may have let the window go (a nested loop ran); the button is asked again.
    if (PushButton* button = Button(index)) button->NotifyClick(0);
}

void MainWindow::ShowStatusHelp(zPaneLongEvent* event)
{
    if (event == nullptr) return;
    if (event->kind == zPaneLongEvent::kLeft) {
        SetMainStatusMessage("");
        return;
    }
    const uint32_t index = event->sender.CodeOf();
    if (index < uint32_t(kControlBarButtons)) SetMainStatusMessage(kControlBarHelp[index]);
}

// ---- keys ----
void MainWindow::BuildKeyTable()
{
    mKeyTable = zKeyTable::Create(kKeyTableCapacity);
    for (size_t i = 0; i < std::size(kButtonKeys); ++i) {
        sButtonKeys[i].Bind(this, kButtonKeys[i].button);
        mKeyTable->Add(kButtonKeys[i].key, &sButtonKeys[i], &ButtonKeyTarget::Fire, kNoModifier);
    }
    mKeyTable->Add('r', &sReconRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add('i', &sInfoRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add('m', &sMapRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
    mKeyTable->Add(kSlashKey, &sAboutRollUpKey, &RollUpKeyTarget::Fire, kCtrlModifier);
}

bool MainWindow::KeyDown(uint32_t key)
{
    if (mKeyTable != nullptr) mKeyTable->Dispatch(key);
    if (gMainWindow == this && battlefieldPane != nullptr) battlefieldPane->KeyDown(key);
    return false;
}

// ---- enabling rules ----
void MainWindow::EnableTurnButtons(bool on)
{
    for (int32_t button : {kNextUnitButton, kStrategyMapButton, kInfoButton, kForcesButton, kCasualtiesButton,
                           kPurchaseButton, kAirGroundButton, kEndTurnButton})
        SetState(*this, button, on);
    if (on && Recording()) SetState(*this, kCommentButton, true);
    if (!isCampaignGame()) SetState(*this, kDeployButton, false);
}

void MainWindow::UpdateButtonBar(bool unitSelected)
{
    // The unit buttons light only for a unit that is held: the steps that start or resume a turn call this with a
    // selection whether or not there is one, and a lit button must do something.
    const bool s = unitSelected && battlefieldPane != nullptr && battlefieldPane->GetSelectedUnit() != nullptr;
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
    SetState(*this, kNextUnitButton, hasNextUnit());
    SetState(*this, kTerrainButton, !s && !replaying);
    // The held unit's own rules then say which of its buttons it can use (undo only after a move, and so on).
    if (s) battlefieldPane->UpdateUnitButtons();
}

void MainWindow::UpdateUnitButtons(UnitRecord* unit, uint16_t slot)
{
    if (unit == nullptr || Replaying()) return;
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
    // Undo: a move that met no one, by a unit that has not fought since.
    SetState(*this, kUndoButton,
             moved && (unit->hasActed == 0 || unit->hasActed == 2) && moveStopKind == MOVE_NORMAL);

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
void MainWindow::ToggleTerrainView()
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

void MainWindow::EnterDeploymentMode(bool placingPurchase)
{
    mMode = kModeDeployment;
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        const bool usable = i == kSaveButton || i == kReconButton || i == kInfoButton || i == kStrategyMapButton ||
                            (i == kDeployButton && !placingPurchase);
        SetButtonEnabled(i, usable);
    }
}

void MainWindow::LeaveDeploymentMode()
{
    if (mMode != kModeDeployment) return;
    mMode = kModePlay;
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(nullptr);
    EnableTurnButtons(true);
}
