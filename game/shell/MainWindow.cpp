#include "game/shell/MainWindow.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zCommandCode.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/Displays.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/ScrollBar.h"
#include "framework/ui/SideArt.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "framework/ui/zKeyTable.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/model/GameProgressCommands.h"
#include "game/shell/EmailIndicatorPane.h"
#include "game/shell/LoadingScreen.h"
#include "game/shell/MainWindowParts.h"
#include "game/shell/WindowPlacementMemory.h"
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
const SideNameRow kStripArt[] = {
    {"allrept", "gelrept", "rulrept"},
    {"alrrept", "gerrept", "rurrept"},
    {"alfoot", "gefoot", "rufoot"},
};

constexpr int32_t kLoadingSteps = 15;

// The colours the window's background takes per art side.
const zColor kThemeColors[3] = {zColor(215, 219, 235), zColor(191, 131, 47), zColor(171, 187, 187)};

}  // namespace

MainWindow* getMainWindow()
{
    return gMainWindow;
}

MainWindow* CreateMainWindow()
{
    auto* window = new (std::nothrow) MainWindow();
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

MainWindow::MainWindow() : zWindow(kEmptyRect)
{
    gMainWindow = this;
    int32_t steps = 0;
    auto step = [&steps]() {
        if (steps < kLoadingSteps) {
            ++steps;
            StepLoadingScreen();
        }
    };
    try {
        SetWantsMouseMoved(zTriState(1));
        SetWantsKeys(zTriState(1));
        SetStateFlag(0);
        SetResizable(zTriState(1), zTriState(1));
        SetFramed(zTriState(0));
        SetPopUp(zTriState(1));
        SetTitle(zString("Quorvane"));
        SetClosable(zTriState(1));
        step();
        Open();
        step();
        BuildKeyTable();
        step();
        if (gTheApplication != nullptr) {
            gTheApplication->Register(gSideThemeCommand, this, &MainWindow::ApplySideTheme);
            mArtRegistered = true;
        }
        step();
        ApplySideTheme();
        step();
        zRect display;
        GetDisplayRect(display, GetDisplayCount());
        SetFrame(display);
        step();
        CreateMainStatusPane(this, GetStatusRect());
        step();
        CreateControlBar();
        step();
        zRect field;
        GetBattlefieldRect(field);
        BattlefieldPane* pane = BattlefieldPane::Create(this, field);
        step();
        // The scroll bars, then the pane itself, go to the end of the child list.
        for (zPane* child : {static_cast<zPane*>(pane->VerticalScrollBar()),
                             static_cast<zPane*>(pane->HorizontalScrollBar()), static_cast<zPane*>(pane)}) {
            if (child == nullptr) continue;
            RemoveChild(child);
            AddChild(child);
        }
        step();
        UnitInfoWindow* info = UnitInfoWindow::Create();
        info->SetFloatingOwner(true, this);
        TakeFloatingPlacement(kUnitInfoPlacement, info, info->RollUp());
        StrategicMapWindow::Create()->SetFloatingOwner(true, this);
        ReconWindow* recon = ReconWindow::Create();
        recon->SetFloatingOwner(true, this);
        TakeFloatingPlacement(kReconPlacement, recon, recon->RollUp());
        step();
        CreatePagedIntelligenceWindow();
        step();
        SetSizeGrid(30, 25);
        while (steps < kLoadingSteps) step();
    } catch (...) {
        DestroyParts();
        if (mArtRegistered && gTheApplication != nullptr)
            gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
        throw;
    }
}

MainWindow::~MainWindow()
{
    DestroyParts();
    if (mArtRegistered && gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
}

void MainWindow::DestroyParts()
{
    if (gMainWindow == this) gMainWindow = nullptr;
    DeleteDecorations();
    for (PushButton*& button : mButtons) {
        delete button;
        button = nullptr;
    }
    if (battlefieldPane != nullptr && battlefieldPane->ParentPane() == this) delete battlefieldPane;
    delete mEmailIndicator;
    mEmailIndicator = nullptr;
    gStrategicMapWindow = nullptr;
    ReleaseFloatingPlacements();
    // The unit information and recon windows live as long as the main window.
    delete gUnitInfoWindow;
    delete ReconWindow::Instance();
    ForgetPagedIntelligenceWindow();
    DestroyMainStatusPane();
    delete mKeyTable;
    mKeyTable = nullptr;
}

void MainWindow::DeleteDecorations()
{
    for (zPicture*& picture : mDecorations) {
        delete picture;
        picture = nullptr;
    }
    for (RepeatingPicture*& strip : mStrips) {
        delete strip;
        strip = nullptr;
    }
}

void MainWindow::Hide()
{
    zWindow::Hide();
    BeforeHideHook();
}

void MainWindow::Show()
{
    BeforeShowHook();
    if (!IsVisible()) zWindow::Show();
}

namespace {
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
    for (zPicture* picture : mDecorations)
        if (picture != nullptr) picture->Draw();
    for (RepeatingPicture* strip : mStrips)
        if (strip != nullptr) strip->Draw(0);
}

void MainWindow::WindowDefault(zColor& color)
{
    const int32_t side = CurrentSideTheme();
    color = kThemeColors[side >= 0 && side < 3 ? side : 0];
}

void MainWindow::UpdateDragAndGrowRegions()
{
    LayoutDecorations();
}

zRect& MainWindow::GetBattlefieldRect(zRect& rect) const
{
    const zPoint size = LayoutSize();
    rect = zRect(45, 57, size.mX - 42, size.mY - 4);
    return rect;
}

zPoint MainWindow::LayoutSize() const
{
    return GetSize();
}

zRect MainWindow::GetStatusRect() const
{
    return zRect(89, 0, LayoutSize().mX - 89, 57);
}

void MainWindow::ApplySideTheme(int32_t)
{
    DeleteDecorations();
    if (mEmailIndicator != nullptr) mEmailIndicator->SetPatchPicture(EmailIndicatorPane::PatchPictureName());
    mDecorations[kGrowBox] = CreateSidePicture(this, 0, kDecorationArt);
    for (int32_t i = 1; i < kDecorationCount; ++i) mDecorations[i] = CreateSidePicture(this, i + 1, kDecorationArt);
    for (int32_t i = 0; i < kStripCount; ++i) mStrips[i] = CreateSideRepeatingPicture(this, i, kStripArt);
    LayoutDecorations();
    RebuildMainStatusPaneArt();
    if (IsVisible()) Paint(kEmptyRect);
    if (mButtons[0] != nullptr) ApplyButtonPictures(CurrentSideTheme());
    if (battlefieldPane != nullptr) battlefieldPane->LayoutBars();
    if (ReconWindow* recon = ReconWindow::Instance()) recon->Layout();
}

void MainWindow::LayoutDecorations()
{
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
    place(mDecorations[kTopLeftCap], 0, 0, topLeft);
    place(mDecorations[kTopRightCap], w - topRight.mX, 0, topRight);
    place(mDecorations[kBottomRightPedestal], w - bottomRight.mX, h - bottomRight.mY, bottomRight);
    place(mDecorations[kBottomLeftPedestal], 0, h - bottomLeft.mY, bottomLeft);
    place(mDecorations[kGrowBox], w - bottomRight.mX - grow.mX, h - 4 - grow.mY, grow);
    SetGrowRegion(mDecorations[kGrowBox]->GetFrame());
    if (mStrips[kLeftStrip] != nullptr) mStrips[kLeftStrip]->SetRect(0, topLeft.mY, bottomLeft.mX, h - bottomLeft.mY);
    if (mStrips[kRightStrip] != nullptr)
        mStrips[kRightStrip]->SetRect(w - bottomRight.mX, topRight.mY, w, h - bottomRight.mY);
    if (mStrips[kFooterStrip] != nullptr) mStrips[kFooterStrip]->SetRect(bottomLeft.mX, h - 4, w - bottomRight.mX, h);
}

void MainWindow::SetCommandEnabled(const char* code, bool enabled)
{
    CommandStates().SetEnabled(code, enabled);
}

bool MainWindow::IsCommandEnabled(const char* code)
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

int32_t MainWindow::ButtonState(int32_t index) const
{
    PushButton* button = Button(index);
    return button != nullptr ? button->State() : 0;
}

void MainWindow::SetButtonState(int32_t index, int32_t state)
{
    if (PushButton* button = Button(index)) button->SetState(state);
}

void MainWindow::SetButtonEnabled(int32_t index, bool enabled)
{
    if (PushButton* button = Button(index)) button->Enable(enabled);
}
