#include "game/shell/AboutWindow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zColor.h"
#include "framework/base/zException.h"
#include "framework/base/zString.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/Displays.h"
#include "framework/ui/FloatingWindow.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/RollUpControl.h"
#include "framework/ui/SideTheme.h"
#include "framework/ui/zApplication.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/model/SideTables.h"
#include "game/shell/ShellHooks.h"
#include "game/windows/VerbatimText.h"

AboutWindow* gPagedAboutWindow = nullptr;

namespace {

const SideNameRow kAboutBoxPageNames[AboutWindow::kAboutBoxPages] = {
    {"about0", "about0", "about0"}, {"about1", "about1", "about1"}, {"about2", "about2", "about2"},
    {"about3", "about3", "about3"}, {"about4", "about4", "about4"}, {"about5", "about5", "about5"},
    {"about6", "about6", "about6"}, {"about7", "about7", "about7"}};
// The six pages, then the victory page's defender's form.
const SideNameRow kPagedPageNames[AboutWindow::kPagedWindowPages + 1] = {
    {"apage1", "gpage1", "rpage1"}, {"apage2w", "gpage2w", "rpage2w"}, {"apage3", "gpage3", "rpage3"},
    {"apage4", "gpage4", "rpage4"}, {"apage5", "gpage5", "rpage5"}, {"apage6", "gpage6", "rpage6"},
    {"apage6h", "gpage6h", "rpage6h"}};
constexpr int16_t kVictoryPage = 5;
constexpr int16_t kDefendersVictoryRow = AboutWindow::kPagedWindowPages;

// The side the window speaks to: the side to move when a person plays it, else the side a person plays (side 0
// when the computer plays both).
uint8_t sideInPlay()
{
    if (sideIsComputer[sideToMove()] == 0) return sideToMove();
    return sideIsComputer[enemySide()] == 0 ? enemySide() : 0;
}

// Whether the side wins by holding its own objectives to the end. In a campaign the scenario's judgement decides: side
// 1 attacks when the scenario puts it on the offensive, otherwise side 0 does (side 0's own flag only says whether
// its income is suspended). A scenario played on its own is won by side 0 only by taking side 1's last objective:
// there side 1 always defends.
bool sideDefends(uint8_t side)
{
    const bool alliesAttack = campaignGame != 0 && sideOffensive[1] != 0;
    return side == 0 ? alliesAttack : !alliesAttack;
}

// Pressed row, then released row, for each button.
const SideNameRow kButtonPictures[6] = {
    {"ainrd", "ginrd", "rinrd"},       {"ainru", "ginru", "rinru"},        // next page
    {"ainld", "ginld", "rinld"},       {"ainlu", "ginlu", "rinlu"},        // previous page
    {"ainfodn", "ginfodn", "rinfodn"}, {"ainfoup", "ginfoup", "rinfoup"},  // close
};

// The counter's colour by art side.
const zColor kCounterColors[kSideThemeSides] = {{191, 131, 47}, {191, 131, 47}, {43, 59, 59}};

// The strip along the top the window is dragged by, this far in from either side.
constexpr int32_t kDragInset = 15;
constexpr int32_t kDragHeight = 15;
// The key that closes the about box.
constexpr uint32_t kEscapeKey = 27;
// The counter's box in the bottom-right corner.
constexpr int32_t kCounterWidth = 30;
constexpr int32_t kCounterHeight = 12;
constexpr int32_t kCounterBottomInset = 3;

zWindow* MainWindowOwner()
{
    if (shellHooks().mainWindow != nullptr)
        if (zWindow* main = shellHooks().mainWindow()) return main;
    return gMainFrameWindow;
}

}  // namespace

AboutWindow::AboutWindow(bool modal) : zWindow(kEmptyRect), WindowPlacementMemory(this), mModal(modal ? 1 : 0)
{
    SetFramed(zTriState(0));
    SetPopUp(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetWantsMouseDown(zTriState(1));
    if (modal) {
        SetModal(zTriState(1));
        SetWantsKeys(zTriState(1));   // Escape closes it
        mPageCount = kAboutBoxPages;
    } else {
        SetFloatingOwner(true, MainWindowOwner());
        mPageCount = kPagedWindowPages;
    }
    mPageIndex = -1;
    try {
        Open();
        if (!modal) {
            mRollUp.reset(RollUpControl::Create(this));
            SetRollUp(mRollUp.get());
        }
        if (gTheApplication != nullptr) {
            mThemeHook = ScopedHook(
                [this] { gTheApplication->Register(gSideThemeCommand, this, &AboutWindow::RebuildArt); },
                [this] {
                    if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
                });
        }
        ShowPage(true);
        const zPoint size = mPage->GetSize();
        SetContentSize(size.mX, size.mY);
        SetDragRegion(zRect(kDragInset, 0, size.mX - kDragInset, kDragHeight));

        for (int32_t button = 0; button < 3; ++button) {
            int32_t row = button * 2;
            mButtons[button].reset(CreateSidePictureButton(this, zRect(0, 0, 1, 1), row, kButtonPictures));
        }
        mButtons[kNextButton]->SetClickHandler(this, &AboutWindow::NextPage);
        mButtons[kPreviousButton]->SetClickHandler(this, &AboutWindow::PreviousPage);
        mButtons[kCloseButton]->SetClickHandler(this, &AboutWindow::CloseButton);
        PlaceButtons();
        if (mRollUp != nullptr) mRollUp->BuildButtons();

        {
            zPortFocus focus(this);
            mCounterFont.reset(new (std::nothrow) zFont(verbatimText("Arial"), 10, 0));
        }
        if (mCounterFont == nullptr) ThrowException(exNilPtr);
        mCounter.reset(new (std::nothrow) zStyledText(DrawingPort(), verbatimText("Version: 1.0")));
        if (mCounter == nullptr) ThrowException(exNilPtr);
        mCounter->SetFont(mCounterFont.get());
        mCounter->SetOpaque(0);
        mCounter->SetWordWrap(1);
        mCounter->SetFrame(zRect(size.mX - kCounterWidth, size.mY - kCounterBottomInset - kCounterHeight, size.mX,
                                 size.mY - kCounterBottomInset));

        if (modal) {
            CenterOnScreen();
            Show();
        } else {
            gPagedAboutWindow = this;
            PlacePagedAboutWindow();
        }
    } catch (...) {
        if (gPagedAboutWindow == this) gPagedAboutWindow = nullptr;
        mThemeHook.Remove();
        DeleteParts();
        throw;
    }
}

AboutWindow::~AboutWindow()
{
    if (gPagedAboutWindow == this) gPagedAboutWindow = nullptr;
    mThemeHook.Remove();
    DeleteParts();
}

void AboutWindow::DeleteParts()
{
    for (std::unique_ptr<PushButton>& button : mButtons) button.reset();
    mPage.reset();
    SetRollUp(nullptr);
    mRollUp.reset();
    mCounter.reset();
    mCounterFont.reset();
}

void AboutWindow::PlaceButtons()
{
    const int32_t bottom = GetSize().mY;
    const struct {
        int32_t button, x, y;
    } places[] = {{kNextButton, 106, bottom - 19}, {kPreviousButton, 86, bottom - 19}, {kCloseButton, 4, 3}};
    for (const auto& place : places)
        if (mButtons[place.button] != nullptr) mButtons[place.button]->MoveTo(place.x, place.y);
}

int16_t AboutWindow::RowOfPage() const
{
    if (mModal == 0 && mPageIndex == kVictoryPage && sideDefends(sideInPlay())) return kDefendersVictoryRow;
    return mPageIndex;
}

const char* AboutWindow::PageName() const
{
    if (mPageIndex < 0 || mPageIndex >= mPageCount) return "";
    const SideNameRow* table = mModal != 0 ? kAboutBoxPageNames : kPagedPageNames;
    return table[RowOfPage()][CurrentSideTheme()];
}

void AboutWindow::LoadPage()
{
    mPage.reset();
    mPageRow = RowOfPage();
    mPage.reset(CreateSidePicture(this, mPageRow, mModal != 0 ? kAboutBoxPageNames : kPagedPageNames));
}

const zString& AboutWindow::CounterText() const
{
    static const zString kNone;
    return mCounter != nullptr ? static_cast<const zString&>(*mCounter) : kNone;
}

zColor AboutWindow::CounterColor() const
{
    return mCounter != nullptr ? mCounter->GetFormat().foreColor : zColor(0, 0, 0);
}

void AboutWindow::ShowPage(bool forward)
{
    mPage.reset();
    // Each window counts its own pages, so the index always falls inside its own table.
    int32_t index = mPageIndex + (forward ? 1 : -1);
    if (index < 0) index = mPageCount - 1;
    if (index >= mPageCount) index = 0;
    mPageIndex = int16_t(index);
    LoadPage();
    if (IsVisible()) Redraw(kEmptyRect);
}

void AboutWindow::Draw(const zRect&)
{
    // The window outlives a scenario: the victory page follows the side now in play.
    if (mPageRow != RowOfPage()) LoadPage();
    if (mPage != nullptr) mPage->Draw();
    if (mCounter == nullptr) return;
    mCounter->SetForeColor(kCounterColors[CurrentSideTheme()]);
    char text[32];
    std::snprintf(text, sizeof text, "%d of %d", int(mPageIndex) + 1, int(mPageCount));
    mCounter->AssignText(text);
    mCounter->Draw();
}

void AboutWindow::CloseButton()
{
    if (mModal == 0) {
        Hide();
        return;
    }
    Close();
}

bool AboutWindow::KeyDown(uint32_t key)
{
    if (mModal == 0 || key != kEscapeKey) return false;
    if (mButtons[kCloseButton] != nullptr) mButtons[kCloseButton]->FlashPress();
    CloseButton();
    return true;
}

void AboutWindow::RebuildArt(int32_t)
{
    --mPageIndex;
    ShowPage(true);
    for (int32_t button = 0; button < 3; ++button) {
        int32_t row = button * 2;
        if (mButtons[button] != nullptr) SetSidePictures(mButtons[button].get(), row, kButtonPictures);
    }
    if (mRollUp != nullptr) mRollUp->BuildButtons();
}

AboutWindow* OpenAboutWindow(bool modal)
{
    if (!modal && gPagedAboutWindow != nullptr) return nullptr;
    auto* window = new (std::nothrow) AboutWindow(modal);
    if (window == nullptr) ThrowException(exNilPtr);
    return window;
}

void PlacePagedAboutWindow()
{
    if (gPagedAboutWindow == nullptr) return;
    zRect display;
    GetDisplayRect(display, GetDisplayCount());
    const int32_t width = gPagedAboutWindow->FrameRect().Width();
    const int32_t height = gPagedAboutWindow->FrameRect().Height();
    // Over a battlefield the window goes to the bottom left of the map inside its scroll bars, clear of the control
    // bar; without one, to the display's bottom left.
    const zRect& area = FloatingCascadeArea();
    if (area.mRight > area.mLeft && area.mBottom > area.mTop) {
        const zPoint at = PlaceWithin(zRect(area.mLeft, area.mBottom - height, area.mLeft + width, area.mBottom), display);
        gPagedAboutWindow->MoveTo(at.mX, at.mY);
        return;
    }
    gPagedAboutWindow->MoveTo(display.mLeft + 1, display.mBottom - height - 3);
}
