/*
 * Builds the main window with its panes, floating windows and side art, lays it out, and turns
 * control-bar clicks into game actions. The constructor sets the frame before it makes the status
 * pane, the control bar and the battlefield pane, because the status rectangle is worked out from
 * the window's size. A click comes back through ButtonClicked, which marks the saved game modified
 * where the button calls for it and runs one entry of a table indexed by button; many entries go
 * on to the pane behind the global battlefieldPane. A change of side runs ApplySideTheme, which
 * replaces the pictures and places them again. Teardown rests on the order of the members in the
 * class.
 */
#include "game/shell/MainWindow.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/Displays.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zKeyTable.h"
#include "framework/ui/zPaneEvents.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/records/SavedGameFile.h"
#include "game/model/EngineFlags.h"
#include "game/model/GameProgressCommands.h"
#include "game/shell/ApplicationName.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/GameWindowFactory.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/MainWindowButtons.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/SaveQuestions.h"
#include "game/shell/WindowPlacementMemory.h"
#include "game/windows/PurchaseWindow.h"
#include "game/windows/ReconWindow.h"
#include "game/windows/UnitInfoWindow.h"

MainWindow* gMainWindow = nullptr;

namespace {

// Picture triples of the decorations; the window never uses row 1.
const SideNameRow kDecorationArt[] = {
    {"alresizw", "geresizw", "ruresizw"}, {"alresize", "geresize", "ruresize"},
    {"altplcap", "getplcap", "rutplcap"}, {"altprcap", "getprcap", "rutprcap"},
    {"alrped", "gerped", "rurped"},       {"allped", "gelped", "rulped"},
};
// Rows follow kLeftStrip, kRightStrip and kFooterStrip, since ApplySideTheme passes the strip's
// index as the row; reordering either one swaps the art.
const SideNameRow kStripArt[] = {
    {"allrept", "gelrept", "rulrept"},
    {"alrrept", "gerrept", "rurrept"},
    {"alfoot", "gefoot", "rufoot"},
};

// The constructor calls step 12 times by name and its closing loop makes up the other 3, so the
// loading screen gets 15 steps in all. A stage added or removed there needs no change here while
// the named calls stay at 15 or fewer.
constexpr int32_t kLoadingSteps = 15;

// The colours the window's background takes per art side.
const zColor kThemeColors[3] = {zColor(215, 219, 235), zColor(191, 131, 47), zColor(171, 187, 187)};

void ClearStatus()
{
    SetMainStatusMessage("");
}

// A game window of the kind, when this program has one (without its creator nothing happens).
void OpenGameWindow(int32_t kind)
{
    if (HasGameWindowCreator(kind)) CreateGameWindow(kind, true);
}

// Shows a hidden floating window and hides a shown one.
void ToggleShown(zWindow* window)
{
    // The callers pass global or instance pointers that are null while the floating window does
    // not exist; the click then does nothing.
    if (window == nullptr) return;
    if (window->IsVisible()) window->Hide();
    else window->Show();
}

// ---- what each button does ----
using ButtonAction = void (*)(MainWindow& window);

// Runs the work on the current battlefield pane and drops it silently when there is none, so the
// actions below need no null check of their own.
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
    // Any nonzero level goes to 0, and 0 goes to 1. Both maps are refreshed afterwards, so that
    // neither keeps showing the level just left.
    viewAirLevel = viewAirLevel != 0 ? 0 : 1;
    RedrawBattlefield();
    InvalidateStrategicMap();
}
void TerrainAction(MainWindow& window)
{
    ClearStatus();
    window.ControlBar().ToggleTerrainView();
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
    // True asks for elite replacements; ReplacementsAction makes the same call with false for
    // ordinary ones.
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
void SaveAction(MainWindow&)
{
    SaveGameAskingToReplace();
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
    window.TurnFlow().EndTurn();
}

// The position in this table is the button's index, so the entries must stay in the order of
// ControlBarButton. An entry left out would shift those after it and leave a null pointer at the
// end, which ButtonClicked would call unchecked.
constexpr ButtonAction kButtonActions[kControlBarButtons] = {
    UndoAction,        MountAction,    EmbarkAction,     UpgradeAction,      AirGroundAction,
    TerrainAction,     DisbandAction,  NameAction,       EliteAction,        SupplyAction,
    ReplacementsAction, SaveAction,    NextUnitAction,   ReconAction,        InfoAction,
    StrategyMapAction, ForcesAction,   CasualtiesAction, DeployAction,       PurchaseAction,
    CommentAction,     StepAction,     PlayAction,       RewindAction,       EndTurnAction,
};

}  // namespace

MainWindow* getMainWindow()
{
    return gMainWindow;
}

MainWindow* CreateMainWindow()
{
    // Only a failed allocation yields null here and becomes exNilPtr; an exception thrown by the
    // constructor itself passes through to the caller.
    auto* window = new (std::nothrow) MainWindow();
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

MainWindow::MainWindow() : MainWindowControls(kEmptyRect)
{
    mMainWindowMark = ScopedHook([this] { gMainWindow = this; },
                                 [this] {
                                     // The global is cleared only if it still names this window,
                                     // so a window that took the place in the meantime keeps it.
                                     if (gMainWindow == this) gMainWindow = nullptr;
                                     StopBeingTheMainWindow();
                                 });
    int32_t steps = 0;
    auto step = [&steps]() {
        if (steps < kLoadingSteps) {
            ++steps;
            StepLoadingScreen();
        }
    };
    SetWantsMouseMoved(zTriState(1));
    SetWantsKeys(zTriState(1));
    SetStateFlag(0);
    SetResizable(zTriState(1), zTriState(1));
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetTitle(zString("%s", gApplicationName));
    SetClosable(zTriState(1));
    step();
    Open();
    step();
    BuildKeyTable();
    step();
    if (gTheApplication != nullptr) {
        mThemeHook = ScopedHook(
            [this] { gTheApplication->Register(gSideThemeCommand, this, &MainWindow::ApplySideTheme); },
            [this] {
                // The application is looked up again on release, because it may have gone before
                // the window; there is then nothing to unregister from.
                if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
            });
    }
    step();
    // This first call comes before the control bar and the battlefield pane are made, and so
    // relies on the existence checks in ApplySideTheme.
    ApplySideTheme();
    step();
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    SetFrame(display);
    step();
    CreateMainStatusPane(this, GetStatusRect());
    step();
    mControlBar.Create(this, zCallback(this, &MainWindow::ButtonClicked));
    step();
    zRect field;
    GetBattlefieldRect(field);
    mBattlefield.reset(BattlefieldPane::Create(this, field));
    BattlefieldPane* pane = mBattlefield.get();
    step();
    // The scroll bars, then the pane itself, go to the end of the child list.
    for (zPane* child : {static_cast<zPane*>(pane->VerticalScrollBar()),
                         static_cast<zPane*>(pane->HorizontalScrollBar()), static_cast<zPane*>(pane)}) {
        if (child == nullptr) continue;
        // Removing and adding again moves a child to the end, so the order ends up as vertical
        // bar, horizontal bar, pane. A scroll bar the pane does not have is skipped.
        RemoveChild(child);
        AddChild(child);
    }
    step();
    UnitInfoWindow* info = UnitInfoWindow::Create();
    info->SetFloatingOwner(true, this);
    TakeFloatingPlacement(kUnitInfoPlacement, info, info->RollUp());
    mStrategicMap.Reset(StrategicMapWindow::Create());
    mStrategicMap.Get()->SetFloatingOwner(true, this);
    ReconWindow* recon = ReconWindow::Create();
    recon->SetFloatingOwner(true, this);
    TakeFloatingPlacement(kReconPlacement, recon, recon->RollUp());
    step();
    CreatePagedIntelligenceWindow();
    step();
    SetSizeGrid(30, 25);
    while (steps < kLoadingSteps) step();
}

// Defaulted here and not in the header because the owning pointers need the complete picture,
// strip and battlefield pane types, which the header only declares.
MainWindow::~MainWindow() = default;

// Run by the mMadeWindows hook, which is declared before the turn flow, the commands and the
// battlefield pane and so released after them; nothing here may use those. It also runs when
// construction fails partway.
void MainWindow::DestroyParts()
{
    // The placements were taken with the unit information and recon windows, so they are given up
    // while both windows still exist.
    ReleaseFloatingPlacements();
    // The unit information, strategic map and recon windows live as long as the main window.
    UnitInfoWindow::Destroy();
    // Emptied by hand to keep it in step with the other windows; mStrategicMap is declared before
    // the hook, so it is still alive at this point.
    mStrategicMap.Reset();
    ReconWindow::Destroy();
    ForgetPagedIntelligenceWindow();
    DestroyMainStatusPane();
}

void MainWindow::DeleteDecorations()
{
    for (std::unique_ptr<zPicture>& picture : mDecorations) picture.reset();
    for (std::unique_ptr<RepeatingPicture>& strip : mStrips) strip.reset();
}

void MainWindow::Hide()
{
    zWindow::Hide();
    BeforeHideHook();
}

void MainWindow::Show()
{
    BeforeShowHook();
    // The hook above runs on each call, but a window already visible is not shown a second time.
    if (!IsVisible()) zWindow::Show();
}

namespace {
// Shared by Activate and Deactivate, which call it after the base class has dealt with the change.
void RedrawBars()
{
    if (battlefieldPane == nullptr) return;
    if (ScrollBar* bar = battlefieldPane->VerticalScrollBar()) bar->Redraw(kEmptyRect);
    if (ScrollBar* bar = battlefieldPane->HorizontalScrollBar()) bar->Redraw(kEmptyRect);
}
}  // namespace

void MainWindow::Activate()
{
    zWindow::Activate();
    RedrawBars();
}

void MainWindow::Deactivate()
{
    zWindow::Deactivate();
    RedrawBars();
}

void MainWindow::Draw(const zRect&)
{
    for (const std::unique_ptr<zPicture>& picture : mDecorations)
        if (picture != nullptr) picture->Draw();
    for (const std::unique_ptr<RepeatingPicture>& strip : mStrips)
        if (strip != nullptr) strip->Draw(0);
}

void MainWindow::WindowDefault(zColor& color)
{
    const int32_t side = CurrentSideTheme();
    // A side outside 0 to 2 takes the first colour: both -1 and 3 give (215, 219, 235).
    color = kThemeColors[side >= 0 && side < 3 ? side : 0];
}

void MainWindow::UpdateDragAndGrowRegions()
{
    LayoutDecorations();
}

zRect MainWindow::GetStatusRect() const
{
    // Leaves 89 pixels free at each side. With a layout width of 1024 the pane runs from x 89 to
    // 935.
    return zRect(89, 0, LayoutSize().mX - 89, 57);
}

void MainWindow::ApplySideTheme(int32_t)
{
    // The old pictures go first; reset alone would build each new picture before deleting the one
    // it replaces.
    DeleteDecorations();
    if (EmailIndicatorPane* indicator = mTurns.EmailIndicator()) indicator->SetPatchPicture(EmailIndicatorPane::PatchPictureName());
    mDecorations[kGrowBox].reset(CreateSidePicture(this, 0, kDecorationArt));
    // The index is raised by one to step over the unused row 1: the top left cap, 1, takes row 2,
    // and the bottom left pedestal, 4, takes row 5.
    for (int32_t i = 1; i < kDecorationCount; ++i)
        mDecorations[i].reset(CreateSidePicture(this, i + 1, kDecorationArt));
    for (int32_t i = 0; i < kStripCount; ++i) mStrips[i].reset(CreateSideRepeatingPicture(this, i, kStripArt));
    LayoutDecorations();
    RebuildMainStatusPaneArt();
    if (IsVisible()) Paint(kEmptyRect);
    if (mControlBar.Exists()) mControlBar.ApplyButtonPictures(CurrentSideTheme());
    if (battlefieldPane != nullptr) battlefieldPane->LayoutBars();
    if (ReconWindow* recon = ReconWindow::Instance()) recon->Layout();
}

void MainWindow::LayoutDecorations()
{
    // Before the first ApplySideTheme there is no art and nothing to place. Only the grow box is
    // tested although the caps and pedestals are used below, so the five must be made together.
    if (mDecorations[kGrowBox] == nullptr) return;
    const int32_t w = LayoutSize().mX;
    const int32_t h = LayoutSize().mY;
    const zPoint topLeft = mDecorations[kTopLeftCap]->GetSize();
    const zPoint topRight = mDecorations[kTopRightCap]->GetSize();
    const zPoint bottomRight = mDecorations[kBottomRightPedestal]->GetSize();
    const zPoint bottomLeft = mDecorations[kBottomLeftPedestal]->GetSize();
    const zPoint grow = mDecorations[kGrowBox]->GetSize();
    auto place = [](zPicture* picture, int32_t x, int32_t y, const zPoint& size) {
        picture->SetFrame(zRect(x, y, x + size.mX, y + size.mY));
    };
    place(mDecorations[kTopLeftCap].get(), 0, 0, topLeft);
    place(mDecorations[kTopRightCap].get(), w - topRight.mX, 0, topRight);
    place(mDecorations[kBottomRightPedestal].get(), w - bottomRight.mX, h - bottomRight.mY, bottomRight);
    place(mDecorations[kBottomLeftPedestal].get(), 0, h - bottomLeft.mY, bottomLeft);
    // The grow box stands left of the right pedestal, on top of the 4-pixel footer strip. In a
    // 1024 by 768 window with a pedestal 45 wide and a 16 by 16 box, it goes from (963, 748) to
    // (979, 764).
    place(mDecorations[kGrowBox].get(), w - bottomRight.mX - grow.mX, h - 4 - grow.mY, grow);
    SetGrowRegion(mDecorations[kGrowBox]->GetFrame());
    // The side strips fill the height between cap and pedestal and take the pedestal's width, so
    // they follow whatever sizes the current side's art has.
    if (mStrips[kLeftStrip] != nullptr) mStrips[kLeftStrip]->SetRect(0, topLeft.mY, bottomLeft.mX, h - bottomLeft.mY);
    if (mStrips[kRightStrip] != nullptr)
        mStrips[kRightStrip]->SetRect(w - bottomRight.mX, topRight.mY, w, h - bottomRight.mY);
    if (mStrips[kFooterStrip] != nullptr) mStrips[kFooterStrip]->SetRect(bottomLeft.mX, h - 4, w - bottomRight.mX, h);
}

void MainWindow::ButtonClicked(zPaneByteEvent* event)
{
    if (event == nullptr) return;
    const uint32_t index = event->sender.CodeOf();
    // Keeps both the shift and the table lookup below in range; being unsigned, a negative code
    // turns into a large one and is refused too.
    if (index >= uint32_t(kControlBarButtons)) return;
    // The buttons that act on the game leave it no longer matching its file; those that only show or save do not.
    // End Turn changes the game only once the question is answered Yes (the turn's own code says so).
    constexpr uint32_t kGameChanging = (1u << 0) | (1u << 1) | (1u << 2) | (1u << 3) | (1u << 6) | (1u << 7) |
                                       (1u << 8) | (1u << 9) | (1u << 10) | (1u << 18) | (1u << 19) | (1u << 20);
    // The mark is set before the action runs, so it stays even if the action then changes nothing.
    // Deploy, index 18, has its bit set and marks the game; Save, index 11, does not.
    if ((kGameChanging & (1u << index)) != 0 && gSavedGame != nullptr) gSavedGame->SetModified();
    kButtonActions[index](*this);
}
