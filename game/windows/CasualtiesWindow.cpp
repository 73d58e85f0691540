#include "game/windows/CasualtiesWindow.h"

#include "framework/base/MakeOrThrow.h"

#include <cstdio>
#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zText.h"
#include "framework/ui/PushButton.h"
#include "framework/ui/zApplication.h"
#include "game/model/GameProgress.h"
#include "game/model/GameProgressCommands.h"
#include "game/model/GameState.h"
#include "game/windows/VerbatimText.h"

const uint8_t casualtyRowClasses[18] = {0, 1, 2, 4, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 15, 16, 17, 14};
const zColor kCasualtyTextColor(31, 43, 43);
const zColor kCasualtyLabelColor(71, 55, 39);
const SideArt casualtiesWindowArt("acaswin.bmp", 1100, kCasualtyTextColor, "gcaswin.bmp", 1100, kCasualtyTextColor,
                                  "rcaswin.bmp", 1101, kCasualtyTextColor);

namespace {

const zRect kCountOrigin(130, 132, 160, 146);
const zRect kViewButtonRect(117, 397, 208, 420);
const zRect kOkButtonRect(237, 397, 328, 420);
const zRect kTitleRect(100, 60, 340, 76);
constexpr char kButtonUp[] = "acasup.bmp";
constexpr char kButtonDown[] = "acasdn.bmp";
constexpr int32_t kColumnStep = 55, kRowStep = 30, kGroupStep = 208;

PushButton* MakeButton(CasualtiesWindow* window, const zRect& rect, const char* label)
{
    PushButton* button = PushButton::Create(window, rect, kButtonDown, kButtonUp);
    button->SetLabel(verbatimText(label), kEmptyRect);
    for (int32_t state = 0; state < 5; ++state) button->SetLabelColor(state, kCasualtyLabelColor);
    return button;
}

}  // namespace

CasualtiesWindow::CasualtiesWindow() : zWindow(kEmptyRect)
{
    SetWantsKeys(zTriState(1));
    SetModal(zTriState(1));
    SetResizable(zTriState(0), zTriState(0));
    SetPopUp(zTriState(1));
    try {
        Open();
        SetContentSize(kWidth, kHeight);
        Layout();
        if (gTheApplication != nullptr) {
            mThemeHook = ScopedHook(
                [this] { gTheApplication->Register(gSideThemeCommand, this, &CasualtiesWindow::Layout); },
                [this] {
                    if (gTheApplication != nullptr) gTheApplication->Unregister(gSideThemeCommand.GetCommand(), this);
                });
        }
    } catch (...) {
        ReleaseParts();
        throw;
    }
    CenterOnScreen();
    Show();
}

CasualtiesWindow::~CasualtiesWindow()
{
    mThemeHook.Remove();
    ReleaseParts();
}

void CasualtiesWindow::ReleaseParts()
{
    mCountText.reset();
    mCountFont.reset();
    mTitleText.reset();
    mTitleFont.reset();
    mBackground.reset();
    mViewButton.reset();
    mOkButton.reset();
}

void CasualtiesWindow::Layout(int32_t)
{
    ReleaseParts();
    mBackground.reset(ThrowIfNull(new (std::nothrow) zPicture(this, casualtiesWindowArt.Picture())));
    mBackground->SetFrame(zRect(0, 0, kWidth, kHeight));
    {
        zPortFocus focus(this);
        mCountFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 10, 0)));
        mTitleFont.reset(ThrowIfNull(new (std::nothrow) zFont(verbatimText("Arial"), 14, zFont::kBold)));
    }
    mCountText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mCountText->SetFont(mCountFont.get());
    mCountText->SetForeColor(kCasualtyTextColor);
    mCountText->SetOpaque(0);
    mOkButton.reset(MakeButton(this, kOkButtonRect, "OK"));
    mOkButton->SetClickHandler(this, &CasualtiesWindow::Dismiss);
    mScenarioView = 1;
    if (isCampaignGame()) {
        mViewButton.reset(MakeButton(this, kViewButtonRect, "Campaign"));
        mViewButton->SetClickHandler(this, &CasualtiesWindow::ToggleView);
    }
    mTitleText.reset(ThrowIfNull(new (std::nothrow) zStyledText(DrawingPort(), zString())));
    mTitleText->SetFont(mTitleFont.get());
    mTitleText->SetForeColor(kCasualtyTextColor);
    mTitleText->SetOpaque(0);
    mTitleText->SetFrame(kTitleRect);
    mTitleText->SetJustify(zStyledText::kCentered);
    InvalidateRect(kEmptyRect);
}

void CasualtiesWindow::ToggleView(zPaneByteEvent*)
{
    if (mViewButton == nullptr) return;
    mScenarioView = mScenarioView != 0 ? 0 : 1;
    mViewButton->SetLabel(verbatimText(mScenarioView != 0 ? "Campaign" : "Scenario"), kEmptyRect);
    mViewButton->InvalidateRect(kEmptyRect);
    InvalidateRect(kEmptyRect);
}

void CasualtiesWindow::Dismiss(zPaneByteEvent*)
{
    Close();
}

bool CasualtiesWindow::KeyDown(uint32_t key)
{
    if (key != 13 && key != 3) return false;
    if (mOkButton != nullptr) mOkButton->FlashPress();
    Close();
    return true;
}

void CasualtiesWindow::Write(zStyledText* text, const std::string& s, const zRect& frame)
{
    text->SetFrame(frame);
    text->Assign(verbatimText(s));
    text->Draw();
    mDrawn.push_back({s, frame});
}

void CasualtiesWindow::Draw(const zRect&)
{
    if (mBackground == nullptr) return;
    mDrawn.clear();
    mBackground->Draw();
    char title[96];
    if (mScenarioView != 0) std::snprintf(title, sizeof title, "The %s Scenario", currentScenarioName());
    else std::snprintf(title, sizeof title, "The %s Campaign", campaignStartNameOf(getCampaignStart()));
    Write(mTitleText.get(), title, kTitleRect);

    const int32_t(&table)[18][2] = mScenarioView != 0 ? scenarioLosses : campaignLosses;
    mCountText->SetJustify(1);
    char number[16];
    for (int32_t group = 0; group < 2; ++group) {
        zRect r = kCountOrigin;
        r.Offset(kGroupStep * group, 0);
        for (int32_t row = 0; row < 9; ++row) {
            const uint8_t c = casualtyRowClasses[9 * group + row];
            // The counters never go below zero: shown unsigned.
            std::snprintf(number, sizeof number, "%u", unsigned(uint32_t(table[c][1])));
            Write(mCountText.get(), number, r);
            r.Offset(kColumnStep, 0);
            std::snprintf(number, sizeof number, "%u", unsigned(uint32_t(table[c][0])));
            Write(mCountText.get(), number, r);
            r.Offset(-kColumnStep, kRowStep);
        }
    }
}

namespace {
// The game-window factory's kind of the casualties window.
constexpr int32_t kCasualtiesWindowKind = 4;

zWindow* createCasualtiesWindow()
{
    return ThrowIfNull(new (std::nothrow) CasualtiesWindow());
}
}  // namespace

void installCasualtiesWindow(void (*registerCreator)(int32_t kind, zWindow* (*creator)()))
{
    if (registerCreator != nullptr) registerCreator(kCasualtiesWindowKind, &createCasualtiesWindow);
}
