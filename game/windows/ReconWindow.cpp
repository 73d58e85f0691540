/*
 * Runs a floating three-by-three compass that scrolls the battlefield. The constructor opens the
 * window and calls Layout, which builds the background and buttons from the side's art and can be
 * called again to rebuild them. MouseDown presses only the centre; MouseStillDown then decides
 * which direction buttons are down and scrolls the battlefield for them, and MouseUp releases them
 * all. PressDirection and ReleaseDirection change only how a button looks and scroll nothing
 * themselves. The handlers set a port focus before they press or release buttons, since those draw
 * immediately.
 */
#include "game/windows/ReconWindow.h"

#include <memory>
#include <utility>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/base/ScopedInstall.h"
#include "framework/base/StepTowards.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/ScrollerPane.h"
#include "framework/ui/zWindow.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/StrategicMapWindow.h"
#include "game/windows/ReconButton.h"

namespace {

ReconWindow* sInstance = nullptr;
// The one window; whoever deletes it first (Destroy, or the window system at its end) leaves sInstance null.
GlobalOwner<ReconWindow> sInstanceOwner(sInstance);

constexpr int32_t kCloseRow = 19;
const zRect kCloseFrame(4, 3, 15, 10);
constexpr int32_t kDragRightMargin = 15;
constexpr int32_t kDragHeight = 15;

// The scroll codes of each compass button (0 none): horizontal, vertical.
struct Scroll {
    int32_t horizontal, vertical;
};
// Indexed like mButtons, row by row from the top left, so entry 2 scrolls right and up. The two
// zeros of the centre let it stay pressed without scrolling.
const Scroll kScrolls[ReconWindow::kButtonCount] = {
    {kScrollLineLeft, kScrollLineUp}, {0, kScrollLineUp},   {kScrollLineRight, kScrollLineUp},
    {kScrollLineLeft, 0},             {0, 0},               {kScrollLineRight, 0},
    {kScrollLineLeft, kScrollLineDown}, {0, kScrollLineDown}, {kScrollLineRight, kScrollLineDown},
};

}  // namespace

const zPoint reconGridOrigin(11, 14);

// Row 0 is the background, then come a down and an up picture for each compass button, and the
// close button's pair starts at kCloseRow: 1 + 2 * 9 = 19.
const SideNameRow kReconArt[21] = {
    {"alrecwin", "gerecwin", "rurecwin"},
    {"alrcnwdn", "gercnwdn", "rurcnwdn"}, {"alrcnwup", "gercnwup", "rurcnwup"},
    {"alrcndn", "gercndn", "rurcndn"},    {"alrcnup", "gercnup", "rurcnup"},
    {"alrcnedn", "gercnedn", "rurcnedn"}, {"alrcneup", "gercneup", "rurcneup"},
    {"alrcwdn", "gercwdn", "rurcwdn"},    {"alrcwup", "gercwup", "rurcwup"},
    {"alrcon", "gercon", "rurcon"},       {"alrcono", "gercono", "rurcono"},
    {"alrcedn", "gercedn", "rurcedn"},    {"alrceup", "gerceup", "rurceup"},
    {"alrcswdn", "gercswdn", "rurcswdn"}, {"alrcswup", "gercswup", "rurcswup"},
    {"alrcsdn", "gercsdn", "rurcsdn"},    {"alrcsup", "gercsup", "rurcsup"},
    {"alrcsedn", "gercsedn", "rurcsedn"}, {"alrcseup", "gercseup", "rurcseup"},
    {"alrccldn", "gerccldn", "rurccldn"}, {"alrcclup", "gercclup", "rurcclup"},
};

ReconWindow* ReconWindow::Create()
{
    // The new window is fully built before the owner is reset, so if construction throws, the
    // owner still holds what it had.
    sInstanceOwner.Reset(MakeOrThrow<ReconWindow>());
    return sInstance;
}

ReconWindow* ReconWindow::Instance()
{
    return sInstance;
}

void ReconWindow::Destroy()
{
    sInstanceOwner.Reset();
}

ReconWindow::ReconWindow()
{
    SetResizable(zTriState(0), zTriState(0));
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetTracksMouse(zTriState(1));
    SetWantsMouseUp(zTriState(1));
    SetNoStillDownTimer(false);
    SetFloatingOwner(true, gMainFrameWindow);
    Open();
    // Layout has to run before the size is read, because it creates mBackground, and the window
    // takes the size of that picture.
    Layout();
    const zPoint size = mBackground->GetSize();
    SetContentSize(size.mX, size.mY);
    CenterOnScreen();
    mRollUp.reset(RollUpControl::Create(this));
    int32_t row = kCloseRow;
    mCloseButton.reset(CreateSidePictureButton(this, kCloseFrame, row, kReconArt));
    mCloseButton->SetClickHandler(this, &ReconWindow::HideClicked);
    // The drag region begins at the close button's right edge, so the button must exist by now.
    SetDragRegion(zRect(mCloseButton->FrameRect().mRight, 0, size.mX - kDragRightMargin, kDragHeight));
    mKeyDirection = 1;
}

ReconWindow::~ReconWindow()
{
    // The test keeps a window that is no longer the current instance from clearing the pointer to
    // another one.
    if (sInstance == this) sInstance = nullptr;
}

void ReconWindow::DeleteCompass()
{
    for (std::unique_ptr<ReconButton>& button : mButtons) button.reset();
    mBackground.reset();
}

void ReconWindow::Layout(int32_t)
{
    DeleteCompass();
    int32_t row = 0;
    mBackground.reset(CreateSidePicture(DrawingPort(), row, kReconArt));
    mBackground->MoveTo(0, 0);
    row = 1;
    for (int32_t i = 0; i < kButtonCount; ++i) {
        // Button i uses rows 1 + 2i (down) and 2 + 2i (up): button 5 takes rows 11 and 12.
        std::unique_ptr<zPicture> down(CreateSidePicture(DrawingPort(), row, kReconArt));
        std::unique_ptr<zPicture> up(CreateSidePicture(DrawingPort(), row + 1, kReconArt));
        row += 2;
        mButtons[i].reset(MakeOrThrow<ReconButton>(std::move(down), std::move(up)));
        const int32_t width = mButtons[i]->Frame().Width();
        const int32_t height = mButtons[i]->Frame().Height();
        const int32_t column = i % 3;
        const int32_t line = i / 3;
        mButtons[i]->SetFrame(zRect(reconGridOrigin.mX + column * width, reconGridOrigin.mY + line * height,
                                    reconGridOrigin.mX + (column + 1) * width,
                                    reconGridOrigin.mY + (line + 1) * height));
    }
    // Both controls are still null on the constructor's first call; on later calls they survive
    // DeleteCompass and are given their pictures again here.
    if (mCloseButton != nullptr) {
        int32_t closeRow = kCloseRow;
        SetSidePictures(mCloseButton.get(), closeRow, kReconArt);
    }
    if (mRollUp != nullptr) mRollUp->BuildButtons();
    if (IsVisible()) Redraw(kEmptyRect);
}

void ReconWindow::Draw(const zRect&)
{
    if (mBackground == nullptr) return;
    mBackground->Draw();
    // Drawing is forced because the background has just painted over the buttons, and clean ones
    // would otherwise stay hidden.
    for (const std::unique_ptr<ReconButton>& button : mButtons)
        if (button != nullptr) button->Draw(true);
}

bool ReconWindow::MouseDown(zEvent& event)
{
    if (mButtons[kCentre] == nullptr) return true;
    zPortFocus focus(DrawingPort());
    if (mButtons[kCentre]->Frame().ContainsPoint(event.GetPosition())) mButtons[kCentre]->Press();
    return true;
}

int32_t ReconWindow::DragDirectionTo(const zPoint& point) const
{
    if (mButtons[kCentre] == nullptr) return kNoDirection;
    const zRect& centre = mButtons[kCentre]->Frame();
    if (centre.ContainsPoint(point)) return kNoDirection;
    zPoint step;
    StepTowards(step, centre.GetCenter(), point, 0, 1);
    // Each axis of the step is -1, 0 or 1. A step of (1,-1) gives (0) * 3 + 2 = 2, the button for
    // right and up.
    const int32_t index = (step.mY + 1) * 3 + (step.mX + 1);
    return index == kCentre ? kNoDirection : index;
}

bool ReconWindow::MouseStillDown(zEvent& event)
{
    // The centre stands for all nine buttons, which Layout creates and DeleteCompass removes
    // together; the loops below rely on that and test no others.
    if (mButtons[kCentre] == nullptr) return false;
    Activate();
    const zPoint& point = event.GetPosition();
    const bool centreHeld = mButtons[kCentre]->IsPressed();
    // With the centre held, the direction is measured from its middle, however far the pointer has
    // moved. Otherwise only the button under the pointer is pressed, so sliding across the compass
    // changes direction.
    if (centreHeld) mDragDirection = int16_t(DragDirectionTo(point));
    {
        zPortFocus focus(DrawingPort());
        for (int32_t i = 0; i < kButtonCount; ++i) {
            if (i == kCentre) continue;
            const bool pressed = centreHeld ? i == mDragDirection : mButtons[i]->Frame().ContainsPoint(point);
            if (pressed) mButtons[i]->Press();
            else mButtons[i]->Release();
        }
        for (const std::unique_ptr<ReconButton>& button : mButtons) button->Draw(false);
    }
    if (battlefieldPane == nullptr) return false;
    // This repeats on every call while the mouse is held, so scrolling continues. A diagonal
    // button scrolls both ways.
    for (int32_t i = 0; i < kButtonCount; ++i) {
        if (!mButtons[i]->IsPressed()) continue;
        if (kScrolls[i].horizontal != 0) battlefieldPane->HorizontalScroll(0, kScrolls[i].horizontal);
        if (kScrolls[i].vertical != 0) battlefieldPane->VerticalScroll(0, kScrolls[i].vertical);
    }
    return false;
}

bool ReconWindow::MouseUp(zEvent&)
{
    Activate();
    zPortFocus focus(DrawingPort());
    for (const std::unique_ptr<ReconButton>& button : mButtons) {
        if (button == nullptr) continue;
        button->Release();
        button->Draw(false);
    }
    mDragDirection = kNoDirection;
    return false;
}

void ReconWindow::PressDirection(int32_t button)
{
    if (button < 0 || button >= kButtonCount || mButtons[button] == nullptr) return;
    zPortFocus focus(DrawingPort());
    // Only the latest index is kept for ReleaseDirection, so a caller should release one direction
    // before pressing another.
    mKeyDirection = button;
    mButtons[button]->Press();
}

void ReconWindow::ReleaseDirection()
{
    // Before any PressDirection the index is the constructor's 1; releasing a button that is
    // already up does nothing.
    if (mKeyDirection < 0 || mKeyDirection >= kButtonCount || mButtons[mKeyDirection] == nullptr) return;
    zPortFocus focus(DrawingPort());
    mButtons[mKeyDirection]->Release();
}

void ReconWindow::HideClicked()
{
    // The window is hidden, not destroyed, so Instance still returns it. The hooks, where set, put
    // the main window's button up and enable its command again.
    Hide();
    if (gMainButtonStateHook != nullptr) gMainButtonStateHook(kReconButton, PushButton::kStateUp);
    if (gMainCommandEnableHook != nullptr) gMainCommandEnableHook("reco", true);
}
