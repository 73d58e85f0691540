// The main window's control bar and keyboard: the 25 buttons with their states, pictures and help texts, the
// window's command states, the rules that enable the buttons from the game, the selected unit and the e-mail game,
// the terrain view, the deployment mode, and the keys that stand for buttons.
#include "game/shell/MainWindowControls.h"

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
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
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

// ---- keys ----
// A key that stands for a button: the button's press and action while it is enabled; "Name Unit" never during
// an e-mail game.
class ButtonKeyTarget {
public:
    void Bind(MainWindowControls* window, int32_t button)
    {
        mWindow = window;
        mButton = button;
    }
    void Fire(int32_t)
    {
        if (mWindow == nullptr || !mWindow->IsTheMainWindow()) return;
        if (mButton == kNameButton && recordsSeam().EMailGameUnderWay()) return;
        mWindow->RunButton(mButton);
    }

private:
    MainWindowControls* mWindow = nullptr;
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

void SetState(MainWindowControls& window, int32_t button, bool on)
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

// The window that is the program's main window now.
const MainWindowControls* sTheMainWindow = nullptr;

}  // namespace

// ---- the window's ground ----
MainWindowControls::MainWindowControls(const zRect& rect) : zWindow(rect)
{
    sTheMainWindow = this;
}

MainWindowControls::~MainWindowControls()
{
    StopBeingTheMainWindow();
}

bool MainWindowControls::IsTheMainWindow() const
{
    return sTheMainWindow == this;
}

void MainWindowControls::StopBeingTheMainWindow()
{
    if (sTheMainWindow == this) sTheMainWindow = nullptr;
}

zRect& MainWindowControls::GetBattlefieldRect(zRect& rect) const
{
    const zPoint size = LayoutSize();
    rect = zRect(45, 57, size.mX - 42, size.mY - 4);
    return rect;
}

zPoint MainWindowControls::LayoutSize() const
{
    return GetSize();
}

void MainWindowControls::SetCommandEnabled(const char* code, bool enabled)
{
    CommandStates().SetEnabled(code, enabled);
}

bool MainWindowControls::IsCommandEnabled(const char* code)
{
    zCommandCode command;
    command.InitFromText(code);
    const zCommandStateTable& states = CommandStates();
    for (uint32_t i = 0; i < states.Count(); ++i) {
        const zCommandState* record = states.RecordAt(i);
        if (record->code == command) return record->enabled != 0;
    }
    return false;
}

int32_t MainWindowControls::ButtonState(int32_t index) const
{
    PushButton* button = Button(index);
    return button != nullptr ? button->State() : 0;
}

void MainWindowControls::SetButtonState(int32_t index, int32_t state)
{
    if (PushButton* button = Button(index)) button->SetState(state);
}

void MainWindowControls::SetButtonEnabled(int32_t index, bool enabled)
{
    if (PushButton* button = Button(index)) button->Enable(enabled);
}

// ---- building ----
void MainWindowControls::CreateControlBar(const zCallback& onClick)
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
        button->SetHoverHandler(this, &MainWindowControls::ShowStatusHelp);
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

void MainWindowControls::SetButtonClickHandler(int32_t index, const zCallback& handler)
{
    if (PushButton* button = Button(index)) button->SetClickHandler(handler);
}

void MainWindowControls::ApplyButtonPictures(int32_t)
{
    int32_t row = 0;
    for (PushButton* button : mButtons) {
        if (button != nullptr) SetSidePictures(button, row, kControlBarPictures);
        else ++row;
        ++row;
    }
}

bool MainWindowControls::IsButtonEnabled(int32_t index) const
{
    return ButtonState(index) == PushButton::kStateUp;
}

void MainWindowControls::PressButton(int32_t index)
{
    if (PushButton* button = Button(index)) button->FlashPress();
}

void MainWindowControls::RunButton(int32_t index)
{
    if (!IsButtonEnabled(index)) return;
    PressButton(index);
    // The press may have let the window go (a nested loop ran); the button is asked again.
    if (PushButton* button = Button(index)) button->NotifyClick(0);
}

void MainWindowControls::ShowStatusHelp(zPaneLongEvent* event)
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
void MainWindowControls::BuildKeyTable()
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

bool MainWindowControls::KeyDown(uint32_t key)
{
    if (mKeyTable != nullptr) mKeyTable->Dispatch(key);
    if (IsTheMainWindow() && battlefieldPane != nullptr) battlefieldPane->KeyDown(key);
    return false;
}

// ---- enabling rules ----
void MainWindowControls::EnableTurnButtons(bool on)
{
    for (int32_t button : {kNextUnitButton, kStrategyMapButton, kInfoButton, kForcesButton, kCasualtiesButton,
                           kPurchaseButton, kAirGroundButton, kEndTurnButton})
        SetState(*this, button, on);
    if (on && Recording()) SetState(*this, kCommentButton, true);
    if (!isCampaignGame()) SetState(*this, kDeployButton, false);
}

void MainWindowControls::UpdateButtonBar(bool unitSelected)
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
    // The replayed side's units are not the watcher's to choose.
    SetState(*this, kNextUnitButton, hasNextUnit() && !replaying);
    SetState(*this, kTerrainButton, !s && !replaying);
    // The held unit's own rules then say which of its buttons it can use (undo only after a move, and so on).
    if (s) battlefieldPane->UpdateUnitButtons();
}

void MainWindowControls::UpdateUnitButtons(UnitRecord* unit, uint16_t slot)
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
void MainWindowControls::ToggleTerrainView()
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

void MainWindowControls::EnterDeploymentMode(bool placingPurchase)
{
    mMode = kModeDeployment;
    // Save as at any other time: grey while an e-mail turn is under way, which is not saved as a game.
    const bool canSave = !recordsSeam().EMailGameUnderWay();
    for (int32_t i = 0; i < kControlBarButtons; ++i) {
        const bool usable = (i == kSaveButton && canSave) || i == kReconButton || i == kInfoButton || i == kStrategyMapButton ||
                            (i == kDeployButton && !placingPurchase);
        SetButtonEnabled(i, usable);
    }
}

void MainWindowControls::LeaveDeploymentMode()
{
    if (mMode != kModeDeployment) return;
    mMode = kModePlay;
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(nullptr);
    EnableTurnButtons(true);
}
