/*
 * Carries out the deployment of units: static operations fill, save and restore the shared
 * deploymentState and its list, while the window object presents that record and steers the map's
 * placement marks. PrepareUnit lists a unit; Select makes a waiting entry the chosen one and marks
 * the hexes it may take; a map click then reaches PlaceUnit through the hooks, which sets the unit
 * down and moves the choice on. PickUpUnit reverses this during the deployment turn. A unit's
 * reserveStrength is the mark they share: nonzero waits, zero is deployed. LeaveWindowState takes
 * the map out of placement again.
 */
#include "game/windows/DeploymentWindow.h"

#include <algorithm>
#include <iterator>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/zException.h"
#include "framework/base/zFile.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/zApplication.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPaneGlobals.h"
#include "game/model/EngineFlags.h"
#include "game/model/EngineSeams.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/model/MapLayers.h"
#include "game/model/Passability.h"
#include "game/model/Placement.h"
#include "game/model/PlayStateSections.h"
#include "game/model/SideTables.h"
#include "game/model/Spotting.h"
#include "game/model/TaggedGameFileFields.h"
#include "game/model/TurnRules.h"
#include "game/model/UnitRules.h"
#include "game/model/UnitTable.h"
#include "game/windows/DeployListPane.h"
#include "game/windows/Purchasing.h"
#include "game/windows/UpgradeWindow.h"

const char kDeployPromptText[] = "General, deploy your units for the next scenario...";
const char kContinueDeployingText[] = "General, please continue deploying your units...";

namespace {

enum DeploymentArtRow : int32_t { kDeploymentBackdropRow = 0, kDeploymentClosePressedRow, kDeploymentCloseReleasedRow, kDeploymentUpgradePressedRow, kDeploymentUpgradeReleasedRow };

// Indexed by DeploymentArtRow, so the rows must keep the order of that enum.
const SideNameRow kDeploymentArt[] = {
    {"a-deploy", "g-deploy", "r-deploy"},
    {"ainfodn", "ginfodn", "rinfodn"},
    {"ainfoup", "ginfoup", "rinfoup"},
    {"alupgddn", "g-dedbt", "ruupgddn"},
    {"alupgdup", "g-deupbt", "ruupgdup"},
};

const zRect kDeploymentCloseFrame(2, 1, 10, 10);
constexpr int32_t kListLeft = 1, kListTop = 13, kListWidth = 206, kListHeight = 205;
constexpr int32_t kDragLeft = 20, kDeploymentDragHeight = 12;
const zRect kDeploymentUpgradeFrame(0, 0, 89, 23);
constexpr int32_t kUpgradeLeft = 35, kUpgradeBottomInset = 25;
constexpr uint16_t kSpottedByPlacedUnit = 0xE000;
constexpr uint8_t kAirborne = 3;
constexpr int32_t kAirKind = 0, kSeaKind = 1;

bool StartsTheScenario() { return turnsRemaining == totalTurns; }

void ClearPlacementMarks()
{
    // Only the placement bit goes; the other flags in each map word stay as they were.
    for (uint16_t& word : gmMap) word = uint16_t(word & ~kReachableMark);
}

bool IsMarked(const zPoint& hex)
{
    // Negative coordinates are refused before the casts, which would turn -1 into a huge unsigned
    // column or row.
    if (hex.mX < 0 || hex.mY < 0 || !isOnMap(uint32_t(hex.mX), uint32_t(hex.mY))) return false;
    const uint16_t flags = getHexFlags(uint32_t(hex.mX), uint32_t(hex.mY));
    // kNoMapValue is ruled out first, so that its own bits cannot pass for a placement mark.
    return flags != kNoMapValue && (flags & kReachableMark) != 0;
}

// Marks the hexes the unit may take, through the battlefield pane when there is one and directly
// on the map otherwise. Null clears the marks in both cases.
void SetMapPlacement(UnitRecord* unit)
{
    if (battlefieldPane != nullptr) battlefieldPane->SetPlacementUnit(unit);
    else if (unit != nullptr) markUnitPlacementHexes(*unit);
    if (unit == nullptr) ClearPlacementMarks();
}

// The one window; whoever deletes it first (CloseWindow, its own closing, the window system at its end) leaves
// deploymentState.window null.
GlobalOwner<DeploymentWindow> deploymentWindowOwner(deploymentState.window);

}  // namespace

// ---- the record ----

void DeploymentWindow::Reset()
{
    // Empty: no word of an earlier list and no earlier close stays to be saved with the next game.
    std::fill(std::begin(deploymentWindowList), std::end(deploymentWindowList), uint16_t(0));
    deploymentState.count = 0;
    deploymentState.closed = 0;
    deploymentState.selection = -1;
    deploymentState.shownWhenKept = 0;
    // Nor the notice to go on with the deployment of a game read before: the next one begins its own.
    deploymentState.continuePending = 0;
    DisableMainButton(kDeployButton);
    // An open window stays open: Show on a visible window only gives the list pane its new length,
    // here 0.
    if (DeploymentWindow* window = deploymentState.window) {
        if (window->IsVisible()) window->Show();
        window->SetZoomed(0);
    }
}

// Appends the slot at the end of the list: with count 4 it goes into entry 4 and count becomes 5.
// A slot without a unit, or a full list of 100, changes nothing.
void DeploymentWindow::PrepareUnit(uint16_t slot)
{
    UnitRecord* unit = unitRecordOf(slot, kDeploymentSide);
    if (unit == nullptr || deploymentState.count >= kDeploymentListSlots) return;
    readyCarriedUnit(*unit);
    deploymentWindowList[deploymentState.count] = slot;
    ++deploymentState.count;
    if (deploymentState.window != nullptr && deploymentState.window->IsVisible()) deploymentState.window->Show();
    EnableMainButton(kDeployButton);
    // A fresh unit reopens a deployment that was ended, so IsDeploymentTurn can hold again in the
    // first turn.
    deploymentState.closed = 0;
}

void DeploymentWindow::OpenWindow()
{
    if (deploymentState.window != nullptr) {
        deploymentState.window->Show();
        return;
    }
    try {
        // The window makes itself deploymentState.window, and so the owner's.
        MakeOrThrow<DeploymentWindow>();
    } catch (const zException& failure) {
        // Only running out of memory is dealt with here; other exceptions, such as one that leaves
        // the notice's loop, go on to the caller.
        if (failure != exNilPtr) throw;
        shellSeam().ReportOutOfMemory();
        shellSeam().PanicSave(true);
    }
}

void DeploymentWindow::CloseWindow()
{
    deploymentWindowOwner.Reset();
}

// With the window up this does more than hide it: Finish also ends the deployment.
void DeploymentWindow::Toggle()
{
    if (deploymentState.window != nullptr) Finish();
    else OpenWindow();
}

void DeploymentWindow::Finish()
{
    // Set even without a window. From here on IsDeploymentTurn is false, so PickUpUnit takes
    // nothing back and units placed later count as having moved and acted.
    deploymentState.closed = 1;
    if (deploymentState.window != nullptr) deploymentState.window->zWindow::Close();
}

bool DeploymentWindow::HasUndeployed()
{
    for (int32_t i = 0; i < deploymentState.count; ++i)
        if (isWaitingForDeployment(i)) return true;
    return false;
}

bool DeploymentWindow::IsDeploymentTurn()
{
    return StartsTheScenario() && deploymentState.closed == 0 && deploymentState.count != 0;
}

bool DeploymentWindow::IsPlacing()
{
    const DeploymentWindow* window = deploymentState.window;
    return window != nullptr && !window->IsClosing() && window->IsVisible() && deploymentState.selection >= 0;
}

UnitRecord* DeploymentWindow::SelectedUnit() { return deploymentUnit(deploymentState.selection); }

// Sets the chosen unit down on the hex, giving it a transport where it needs one. The hex must
// carry the placement mark and pass the blocking check; otherwise the unit stays chosen and
// waiting.
void DeploymentWindow::PlaceUnit(const zPoint& hex, bool noAdvance)
{
    UnitRecord* unit = SelectedUnit();
    if (unit == nullptr || !IsMarked(hex)) return;
    const uint16_t x = uint16_t(hex.mX), y = uint16_t(hex.mY);
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    // Any refusal (a unit there, or ground it cannot stand on) places nothing.
    const uint8_t blocked = checkHexBlocked(x, y, own.moveMode, false);
    if (blocked != 0) {
        // Cleared on refusal as well as after use, so that a water mark from this hex cannot put
        // the next unit on a sea transport.
        placedOnWater = 0;
        return;
    }
    const uint8_t side = kDeploymentSide;
    // Air transport comes first: it goes to a unit whose transportable value is 3 and which has no
    // organic transport, while the side has one left. Sea transport is tried only when that fails
    // and the hex is on water. One unit therefore uses up at most one transport.
    if (own.transportable == kAirborne && unit->transport == 0 && airTransports[side] != 0) {
        unit->mode = MODE_EMBARKED;
        unit->carrier = transportTypes[kAirKind][side];
        --airTransports[side];
    } else if (placedOnWater != 0 && unit->mode != MODE_EMBARKED && seaTransports[side] != 0) {
        unit->mode = MODE_EMBARKED;
        unit->carrier = transportTypes[kSeaKind][side];
        --seaTransports[side];
    }
    placedOnWater = 0;
    unit->x = x;
    unit->y = y;
    // Raises a weakened unit to full strength but leaves strength above full as it is.
    if (unit->strength < kFullStrength) unit->strength = kFullStrength;
    // Clears the waiting mark. It must happen before SelectNextUndeployed below, which would
    // otherwise choose this same unit again.
    unit->reserveStrength = 0;
    // In an open deployment's first turn the placed unit may still move and act; placed later, it
    // counts as having done both.
    if (StartsTheScenario() && deploymentState.closed == 0) {
        unit->hasActed = 0;
        unit->hasMoved = 0;
        selectionMoved = 0;
        selectionFired = 0;
    } else {
        unit->hasActed = 1;
        unit->hasMoved = 1;
    }
    unit->seen = 1;
    resetMovesLeft(*unit);
    markHexesInRange(getSpotRangeOfUnit(*unit), x, y, kSpottedByPlacedUnit);
    updateUnitVisibility(1);
    if (!noAdvance) SelectNextUndeployed();
}

// Finds the first deployed, living list unit on the hex and makes it wait again, off the map.
// Outside the deployment turn it only drops the window's choice.
void DeploymentWindow::PickUpUnit(const zPoint& hex)
{
    DeploymentWindow* window = deploymentState.window;
    if (!IsDeploymentTurn()) {
        if (window != nullptr) window->Select(-1);
        return;
    }
    int32_t found = -1;
    for (int32_t i = 0; i < deploymentState.count && found < 0; ++i) {
        const UnitRecord* unit = deploymentUnit(i);
        if (unit != nullptr && unit->reserveStrength == 0 && unit->strength != 0 && int32_t(unit->x) == hex.mX &&
            int32_t(unit->y) == hex.mY)
            found = i;
    }
    if (found < 0) return;
    UnitRecord* unit = deploymentUnit(found);
    unit->reserveStrength = 1;
    unit->x = kOffMap;
    unit->y = kOffMap;
    if (unit->mode == MODE_EMBARKED) {
        // The carrier tells which pool the transport came from, and it goes back there: 2 becomes
        // 3. A count of 255 stays, since one more would wrap the byte to 0.
        uint8_t& count = unit->carrier == transportTypes[kAirKind][kDeploymentSide] ? airTransports[kDeploymentSide]
                                                                                     : seaTransports[kDeploymentSide];
        if (count < 0xFF) ++count;
        // Back in its own mode and without a carrier, the unit is judged afresh for a transport
        // when it is placed again.
        unit->mode = MODE_OWN;
        unit->carrier = 0;
    }
    // The unit chosen before takes the freed hex.
    if (deploymentState.selection >= 0) {
        // The marks are made anew now that the hex is free, because PlaceUnit takes only marked
        // hexes. It gets noAdvance, as the next choice is the unit just picked up.
        if (UnitRecord* chosen = SelectedUnit()) markUnitPlacementHexes(*chosen);
        PlaceUnit(hex, true);
    }
    if (deploymentState.window != nullptr) deploymentState.window->Select(found);
}

static_assert(kDeploymentListSlots == kDeploymentListWords, "the saved list holds the whole list");

// Saves all 100 list words, including those past the count. The shown flag follows the window's
// zoomed state, not its visibility, and is also set while KeepAsShown asks for it.
void DeploymentWindow::WriteState(zFile& file)
{
    DeploymentSection section;
    for (int32_t i = 0; i < kDeploymentListSlots; ++i) section.list[i] = deploymentWindowList[i];
    section.count = deploymentState.count;
    section.closed = deploymentState.closed;
    const DeploymentWindow* window = deploymentState.window;
    section.windowShown = (window != nullptr && window->Zoomed() != 0) || deploymentState.shownWhenKept != 0 ? 1 : 0;
    GameFieldWriter out(file);
    writeDeploymentState(out, section);
}

void DeploymentWindow::ReadState(zFile& file)
{
    GameFieldReader in(file);
    TakeState(readDeploymentState(in));
}

// The unit table and the turn counts must be loaded already: HasUndeployed reads the waiting mark
// from the unit records, and IsDeploymentTurn compares the turns. The list, count and closed flag
// are therefore stored before either is asked.
void DeploymentWindow::TakeState(const DeploymentSection& piece)
{
    for (int32_t i = 0; i < kDeploymentListSlots; ++i) deploymentWindowList[i] = piece.list[i];
    deploymentState.count = piece.count;
    deploymentState.closed = piece.closed;
    deploymentState.selection = -1;
    deploymentState.shownWhenKept = 0;
    if (HasUndeployed()) {
        // In the deployment turn the next fresh Show greets with the continue prompt; later in the
        // scenario the waiting units are only reachable through the main button.
        if (IsDeploymentTurn()) deploymentState.continuePending = 1;
        else EnableMainButton(kDeployButton);
    }
    deploymentState.openWhenLoaded = piece.windowShown;
    if (piece.windowShown == 0) {
        if (DeploymentWindow* window = deploymentState.window) {
            window->SetZoomed(0);
            CloseWindow();
        }
    }
}

void DeploymentWindow::OpenWhenLoaded()
{
    if (deploymentState.openWhenLoaded == 0) return;
    // Cleared before opening, so that a second call does nothing.
    deploymentState.openWhenLoaded = 0;
    OpenWindow();
    // The window may still be null here, since OpenWindow reports an out-of-memory failure instead
    // of throwing it.
    if (DeploymentWindow* window = deploymentState.window) {
        window->Show();
        window->SetZoomed(1);
    }
}

void DeploymentWindow::KeepAsShown(bool keeping)
{
    // Cleared first, so that a call with false, or one with no unit waiting, leaves no earlier
    // setting behind.
    deploymentState.shownWhenKept = 0;
    if (!keeping || !IsDeploymentTurn() || !HasUndeployed()) return;
    deploymentState.shownWhenKept = 1;
    // Closed in the resumed game, the window leaves "Deploy Units" usable while units wait.
    EnableMainButton(kDeployButton);
}

void DeploymentWindow::EnableMainButton(int32_t button) { shellSeam().EnableMainButton(button); }
void DeploymentWindow::DisableMainButton(int32_t button) { shellSeam().DisableMainButton(button); }
bool DeploymentWindow::HasMainWindow() { return gMainFrameWindow != nullptr; }

// The search starts at the chosen entry itself, which is kept if it still waits, and then wraps to
// the start. With 5 entries, 3 chosen and only 1 waiting, the first loop tries 3 and 4 and the
// second finds 1. With none waiting the choice becomes -1.
void DeploymentWindow::SelectNextUndeployed()
{
    const int32_t count = deploymentState.count;
    const int32_t start = deploymentState.selection < 0 ? 0 : deploymentState.selection;
    int32_t next = -1;
    for (int32_t i = start; i < count && next < 0; ++i)
        if (isWaitingForDeployment(i)) next = i;
    for (int32_t i = 0; i < count && next < 0; ++i)
        if (isWaitingForDeployment(i)) next = i;
    deploymentState.selection = int16_t(next);
    if (deploymentState.window != nullptr) deploymentState.window->Select(next);
}

// ---- the window ----

DeploymentWindow::DeploymentWindow() : zWindow(kEmptyRect)
{
    deploymentState.selection = -1;
    // Set before anything is shown, because Show reaches Select through this pointer.
    deploymentState.window = this;
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    // It floats over the main window, the battlefield pane's window (the backdrop when there is none).
    zWindow* owner = battlefieldPane != nullptr ? dynamic_cast<zWindow*>(battlefieldPane->ParentPane()) : nullptr;
    if (owner == nullptr) owner = gMainFrameWindow;
    if (owner != nullptr) SetFloatingOwner(true, owner);
    SetTitle(zString("Unit Deployment"));
    try {
        Open();
        if (gTheApplication != nullptr) {
            mThemeHook = ScopedHook(
                [this] { gTheApplication->Register(gSideThemeCommand, this, &DeploymentWindow::OnArtThemeChanged); },
                [this] {
                    if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
                });
        }
        // Comes before the rest of the layout: it makes the backdrop and sizes the window from it,
        // and both sizes are used below.
        BuildArt();
        mRollUp.reset(RollUpControl::Create(this));
        mListPane = DeployListPane::Create(
            this, zRect(kListLeft, kListTop, kListLeft + ScrollBar::Width() + kListWidth, kListTop + kListHeight));
        const zRect roll = mRollUp->OpenButton() != nullptr ? mRollUp->OpenButton()->GetFrame() : kEmptyRect;
        // The drag strip ends where the roll-up button begins, or at the window's right edge
        // without such a button. With the button at 180 it covers columns 20 to 180.
        const int32_t dragRight = roll.mLeft > kDragLeft ? roll.mLeft : GetSize().mX;
        SetDragRegion(zRect(kDragLeft, 0, dragRight, kDeploymentDragHeight));
        int32_t row = kDeploymentUpgradePressedRow;
        mUpgradeButton.reset(CreateSidePictureButton(this, kDeploymentUpgradeFrame, row, kDeploymentArt));
        const zPoint size = mBackdrop->GetSize();
        // Measured from the backdrop's bottom: with a height of 240 the 23-pixel button spans 215
        // to 238.
        mUpgradeButton->MoveTo(kUpgradeLeft, size.mY - kUpgradeBottomInset);
        mUpgradeButton->SetClickHandler(this, &DeploymentWindow::OpenUpgrade);
        mUpgradeButton->Show();
        mUpgradeButton->Disable();
        DisableMainButton(kDeployButton);
        // No map hex has these coordinates, so the first deployed unit chosen is scrolled to.
        mLastCentre.Set(-1, -1);
        SetZoomed(0);
        CenterOnScreen();
        // Showing it may show the notice to deploy, whose loop the run's end leaves by an exception.
        Show();
    } catch (...) {
        // No destructor runs for a window left unmade: the game must not keep it as its window.
        LeaveWindowState();
        throw;
    }
}

void DeploymentWindow::BuildArt()
{
    mBackdrop.reset(CreateSidePicture(this, kDeploymentBackdropRow, kDeploymentArt));
    mBackdrop->SetFrame(mBackdrop->GetBounds());
    const zPoint size = mBackdrop->GetSize();
    SetContentSize(size.mX, size.mY);
    int32_t row = kDeploymentClosePressedRow;
    mCloseButton.reset(CreateSidePictureButton(this, kDeploymentCloseFrame, row, kDeploymentArt));
    mCloseButton->SetClickHandler(this, &DeploymentWindow::CloseButton);
}

DeploymentWindow::~DeploymentWindow()
{
    // The hook goes first, so that no theme change reaches a window being taken down.
    mThemeHook.Remove();
    LeaveWindowState();
}

// Serves both the destructor and a constructor that failed, so it must work with parts still
// unmade; it touches only shared state and the zoom.
void DeploymentWindow::LeaveWindowState()
{
    if (deploymentState.window == this) deploymentState.window = nullptr;
    // The map leaves placement with the window: the deployment rules no longer apply to its clicks.
    deploymentMode = 0;
    shellSeam().LeaveDeploymentMode();
    if (HasUndeployed()) EnableMainButton(kDeployButton);
    else DisableMainButton(kDeployButton);
    SetZoomed(0);
    deploymentState.selection = -1;
}

// Coming up from hidden, it either resumes after the upgrade window with the same unit chosen, or
// starts afresh at the first waiting unit. On a visible window only the list length is renewed.
void DeploymentWindow::Show()
{
    if (!IsVisible()) {
        if (battlefieldPane != nullptr) battlefieldPane->Deselect();
        if (mUpgradeOpen != 0) {
            // The unit's card may have changed in the upgrade window.
            if (mListPane != nullptr) mListPane->Redraw(kEmptyRect);
            ResumePlacement();
        } else {
            // With no choice kept, the search below starts at entry 0.
            deploymentState.selection = -1;
            SelectNextUndeployed();
            shellSeam().EnterDeploymentMode(false);
            SetMapPlacement(SelectedUnit());
            // Needs the marks that the line above has just set.
            CentreOnPlacementHexes();
            const uint8_t side = uint8_t(currentSide & 1);
            // The continue prompt also counts as the first prompt, so a resumed game does not show
            // both. The flags change before the notice appears, as its loop may be left by an
            // exception.
            if (deploymentState.continuePending != 0) {
                deploymentState.continuePending = 0;
                deploymentState.promptShown[side] = 1;
                showPurchaseNotice(kContinueDeployingText);
            } else if (deploymentState.promptShown[side] == 0 && IsDeploymentTurn()) {
                deploymentState.promptShown[side] = 1;
                showPurchaseNotice(kDeployPromptText);
            }
        }
    }
    if (mListPane != nullptr) mListPane->SetContentSize(1, deploymentState.count);
    zWindow::Show();
}

void DeploymentWindow::Draw(const zRect&)
{
    if (mBackdrop != nullptr) mBackdrop->Draw(0);
}

void DeploymentWindow::Select(int32_t index)
{
    const int32_t count = deploymentState.count;
    // Past the end means the last entry: with 5 entries, 9 becomes 4. In an empty list the result
    // is -1, no choice.
    if (index >= count) index = count - 1;
    if (index < 0) index = -1;
    deploymentState.selection = int16_t(index);
    UnitRecord* unit = SelectedUnit();
    // Only a waiting unit stays chosen and can be upgraded. For a deployed one the map scrolls to
    // its hex, unless that was the last hex scrolled to, and the choice is dropped.
    if (unit != nullptr && unit->reserveStrength != 0) {
        if (mUpgradeButton != nullptr) mUpgradeButton->Enable(true);
    } else {
        if (unit != nullptr) {
            const zPoint hex(int32_t(unit->x), int32_t(unit->y));
            if (hex != mLastCentre && battlefieldPane != nullptr) {
                battlefieldPane->ScrollToPoint(hex);
                mLastCentre = hex;
            }
        }
        if (mUpgradeButton != nullptr) mUpgradeButton->Disable();
        deploymentState.selection = -1;
    }
    deploymentMode = 1;
    // After a dropped choice SelectedUnit is null, which clears the marks and makes the list only
    // redraw.
    SetMapPlacement(SelectedUnit());
    if (mListPane != nullptr) mListPane->ShowSelection(SelectedUnit());
}

void DeploymentWindow::OpenUpgrade(zPaneByteEvent*)
{
    UnitRecord* unit = SelectedUnit();
    if (unit == nullptr) return;
    // Must be set before the upgrade window is made: Show reads it to resume instead of choosing
    // afresh.
    mUpgradeOpen = 1;
    SetMapPlacement(nullptr);
    try {
        // Opened from here: the change leaves the map undrawn. Showing it (or its refusal), modal, hides this
        // floating window, and its closing shows this one again, which resumes the placement (Show).
        if (new (std::nothrow) UpgradeWindow(unit, true) == nullptr) ThrowException(exNilPtr);
    } catch (...) {
        // Without an upgrade window nothing would call Show again, so the flag and the marks are
        // restored here before the failure goes on.
        ResumePlacement();
        throw;
    }
}

void DeploymentWindow::ResumePlacement()
{
    mUpgradeOpen = 0;
    deploymentMode = 1;
    // The marks are worked out again from the unit as it now is, since its equipment may have
    // changed.
    SetMapPlacement(SelectedUnit());
}

void DeploymentWindow::CloseButton(zPaneByteEvent*) { Finish(); }

void DeploymentWindow::OnArtThemeChanged(int32_t)
{
    int32_t row = kDeploymentClosePressedRow;
    if (mCloseButton != nullptr) SetSidePictures(mCloseButton.get(), row, kDeploymentArt);
    row = kDeploymentUpgradePressedRow;
    if (mUpgradeButton != nullptr) SetSidePictures(mUpgradeButton.get(), row, kDeploymentArt);
    if (mBackdrop != nullptr) {
        const zRect frame = mBackdrop->GetFrame();
        // The old picture is freed before the new one is made. Should that throw, mBackdrop stays
        // null, which Draw allows for.
        mBackdrop.reset();
        mBackdrop.reset(CreateSidePicture(this, kDeploymentBackdropRow, kDeploymentArt));
        mBackdrop->SetFrame(frame);
    }
    if (mRollUp != nullptr) mRollUp->BuildButtons();
    if (mListPane != nullptr) mListPane->LayoutBars();
    Redraw(kEmptyRect);
}

// Scrolls to the average of the marked hexes, rounded down: marks at (4,6), (5,6) and (9,8) give
// 18/3 and 20/3, so (6,6), which need not be marked itself. Without marks the map stays put, which
// also avoids dividing by zero.
void DeploymentWindow::CentreOnPlacementHexes()
{
    int64_t columns = 0, rows = 0, marked = 0;
    for (uint32_t y = 0; y < mapHeight; ++y)
        for (uint32_t x = 0; x < mapWidth; ++x)
            if (IsMarked(zPoint(int32_t(x), int32_t(y)))) {
                columns += x;
                rows += y;
                ++marked;
            }
    if (marked == 0 || battlefieldPane == nullptr) return;
    battlefieldPane->ScrollToPoint(zPoint(int32_t(columns / marked), int32_t(rows / marked)));
}

// ---- installation ----

void installDeploymentWindow(void (*setOpener)(void (*opener)()))
{
    // The opener is Toggle, so using it while the window exists ends the deployment. The click
    // hooks are set even when no registration function is given.
    if (setOpener != nullptr) setOpener(&DeploymentWindow::Toggle);
    gBattlefieldClickHooks.isDeploymentPlacing = &DeploymentWindow::IsPlacing;
    gBattlefieldClickHooks.isDeploymentTurn = &DeploymentWindow::IsDeploymentTurn;
    gBattlefieldClickHooks.placeDeployedUnit = [](int32_t column, int32_t row, bool noAdvance) {
        DeploymentWindow::PlaceUnit(zPoint(column, row), noAdvance);
    };
    gBattlefieldClickHooks.pickUpDeployedUnit = [](int32_t column, int32_t row) {
        DeploymentWindow::PickUpUnit(zPoint(column, row));
    };
}
