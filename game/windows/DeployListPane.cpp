#include "game/windows/DeployListPane.h"

#include <algorithm>
#include <cstdio>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/MakeOrThrow.h"
#include "framework/graphics/zEvent.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zPicture.h"
#include "framework/graphics/zPort.h"
#include "framework/graphics/zRLEPicture.h"
#include "framework/graphics/zShape.h"
#include "framework/graphics/zText.h"
#include "game/mapview/BattlefieldPane.h"
#include "game/mapview/MapPictureSheets.h"
#include "game/model/EquipmentTable.h"
#include "game/model/UnitTable.h"
#include "game/windows/DeploymentState.h"
#include "game/windows/DeploymentWindow.h"

namespace {

const zPoint kCardCellSize(1, 1);
const zPoint kFirstCard(10, 10);
constexpr int32_t kPictureWidth = 60, kPictureHeight = 42;
constexpr int32_t kCardGap = 5;
constexpr int32_t kWheeled = 2;
constexpr int32_t kTopMedal = 6;
constexpr int32_t kMedalStep = 10;
constexpr int32_t kPointsPerPartialMedal = 20;

}  // namespace

std::unique_ptr<DeployListPane> DeployListPane::Create(zPane* parent, const zRect& frame)
{
    std::unique_ptr<DeployListPane> pane(MakeOrThrow<DeployListPane>(parent, frame));
    pane->Open();
    pane->Show();
    return pane;
}

DeployListPane::DeployListPane(zPane* parent, const zRect& frame) : ScrollerPane(parent, frame, kCardCellSize)
{
    SetOffscreen(zTriState(1));
    SetWantsMouseDown(zTriState(1));
    SetWantsMouseMoved(zTriState(1));
    SetHorizontalBar(false);
    SetVerticalBar(true);
}

DeployListPane::~DeployListPane() = default;

void DeployListPane::Open()
{
    ScrollerPane::Open();
    zPort* port = DrawingPort();
    mBackdrop.reset(MakeOrThrow<zPicture>(port, "a-demap"));
    {
        zPortFocus focus(this);
        mFont.reset(MakeOrThrow<zFont>(zString("Arial"), 9, 0));
        mFontHeight = mFont->GetFontHeight();
    }
    mText.reset(MakeOrThrow<zStyledText>(port, zString()));
    mText->SetFont(mFont.get());
    mText->SetOpaque(0);
    mSeparator.reset(MakeOrThrow<zLineShape>());
    mOutline.reset(MakeOrThrow<zRectShape>());
    for (int32_t i = 0; i < kMedals; ++i) {
        char name[24];
        std::snprintf(name, sizeof name, "gmedal%02d.bmp", int(i + 1));
        mMedals[i].reset(MakeOrThrow<zPicture>(port, name));
    }
    mTransportPictures[0].reset(MakeOrThrow<zPicture>(port, "revtruck.bmp"));
    mTransportPictures[1].reset(MakeOrThrow<zPicture>(port, "revhalf.bmp"));
    // Every picture of the list is drawn masked wherever its canvas takes a mask.
    mBackdrop->SetHighlight(true);
    for (const std::unique_ptr<zPicture>& medal : mMedals) medal->SetHighlight(true);
    for (const std::unique_ptr<zPicture>& picture : mTransportPictures) picture->SetHighlight(true);
}

void DeployListPane::ComputeVisibleCells() { mVisibleCells.Set(1, kVisibleCards); }

int32_t DeployListPane::CardStep() const { return kPictureHeight + mFontHeight + kCardGap; }

uint16_t DeployListPane::PictureRowOf(const UnitRecord& unit)
{
    const uint16_t row = currentEquipmentRow(unit);
    return row != 0 ? row : unit.equipment;
}

int32_t DeployListPane::MedalsOf(const UnitRecord& unit, int32_t out[kMedals])
{
    int32_t count = 0;
    const int32_t levels = std::min<int32_t>(unit.experienceLevel, kMedals);
    for (int32_t i = 0; i < levels; ++i) out[count++] = kTopMedal;
    const int32_t partial = unit.experience / kPointsPerPartialMedal;
    if (partial >= 1 && unit.experienceLevel <= kTopExperienceLevel - 1 && count < kMedals)
        out[count++] = std::min<int32_t>(partial + 1, kTopMedal - 1);
    return count;
}

void DeployListPane::Draw(const zRect&)
{
    zPortFocus focus(DrawingPort());
    if (mBackdrop != nullptr) mBackdrop->Draw(0);
    const int32_t first = mScrollPosition.mY;
    const int32_t last = std::min<int32_t>(first + kVisibleCards, mContentSize.mY);
    zPoint origin = kFirstCard;
    for (int32_t k = first; k < last; ++k) {
        DrawCard(k, origin);
        origin.mY += CardStep();
    }
}

void DeployListPane::DrawTextIn(const char* text, const zRect& frame)
{
    if (mText == nullptr) return;
    mText->SetFrame(frame);
    zString value;
    value.AssignText(text);
    mText->SetTextAndDraw(value);
}

void DeployListPane::DrawCard(int32_t entry, const zPoint& at)
{
    // The list holds side 0's slots whoever moves.
    const UnitRecord* unit = deploymentUnit(entry);
    if (unit == nullptr) return;
    const int32_t h = mFontHeight;
    const zRect picture(at.mX, at.mY, at.mX + kPictureWidth, at.mY + kPictureHeight);
    const zRect name(at.mX, at.mY + kPictureHeight, at.mX + 100, at.mY + kPictureHeight + h);

    if (zRLEPicture* units = GetUnitPictureSheet()) {
        units->SetNumber(equipmentRow(PictureRowOf(*unit)).shape);
        units->PlaceAt(picture.mLeft, picture.mTop);
        units->Draw();
    }
    if (unit->strength != 0 && battlefieldPane != nullptr)
        if (zRLEPicture* badges = battlefieldPane->BadgeSheet()) {
            badges->SetNumber(strengthBadgeIndex(unit, kDeploymentSide));
            badges->PlaceAt(at.mX + 62, at.mY);
            badges->Draw();
        }
    if (unit->transport != 0) {
        zPicture* marker = mTransportPictures[equipmentRow(unit->transport).moveMode == kWheeled ? 0 : 1].get();
        marker->MoveTo(at.mX + 84, at.mY + 4);
        marker->Draw(0);
    }
    int32_t medals[kMedals];
    const int32_t count = MedalsOf(*unit, medals);
    for (int32_t i = 0; i < count; ++i) {
        zPicture* medal = mMedals[medals[i] - 1].get();
        medal->MoveTo(at.mX + 62 + kMedalStep * i, at.mY + 16 + h);
        medal->Draw(0);
    }
    const EquipmentRecord& own = equipmentRow(unit->equipment);
    char equipmentName[sizeof own.name + 1] = {};
    std::copy(own.name, own.name + sizeof own.name, equipmentName);
    DrawTextIn(equipmentName, zRect(at.mX + 62, at.mY + 15, at.mX + 162, at.mY + 15 + h));
    // The last byte of a unit's name is its custom-name flag.
    char unitName[sizeof unit->name] = {};
    std::copy(unit->name, unit->name + sizeof unit->name - 1, unitName);
    DrawTextIn(unitName, name);
    if (mSeparator != nullptr) {
        mSeparator->SetLine(picture.mLeft + 5, name.mBottom, name.mRight - 5, name.mBottom);
        mSeparator->Draw();
    }
    if (unit->reserveStrength == 0)
        DrawTextIn("DEPLOYED", zRect(at.mX + 135, at.mY + 16 + h, at.mX + 190, at.mY + 16 + 2 * h));
    if (unit == DeploymentWindow::SelectedUnit() && mOutline != nullptr) {
        mOutline->mFrame = zRect(picture.mLeft + 5, picture.mTop + 5, picture.mRight - 5, picture.mBottom - 5);
        mOutline->Draw();
    }
}

int32_t DeployListPane::EntryAt(const zPoint& point) const
{
    const zRect frame = GetFrame();
    if (point.mX > int32_t(frame.Width()) / 3) return -1;
    const int32_t rowHeight = std::max<int32_t>(int32_t(frame.Height()) / kVisibleCards, 1);
    return point.mY / rowHeight + mScrollPosition.mY;
}

bool DeployListPane::MouseDown(zEvent& event)
{
    if (event.Button() != zEvent::kButtonLeft) return false;
    if (DeploymentWindow* window = deploymentState.window) window->Select(EntryAt(event.GetPosition()));
    return false;
}

void DeployListPane::ShowSelection(const UnitRecord* unit)
{
    int32_t index = -1;
    for (int32_t k = 0; k < deploymentState.count && index < 0; ++k)
        if (deploymentUnit(k) == unit) index = k;
    if (unit == nullptr || index < 0) {
        Redraw(kEmptyRect);
        return;
    }
    const int32_t r = index - mScrollPosition.mY;
    if (r >= 0 && r < kVisibleCards) Redraw(kEmptyRect);
    else if (r < 0) SetScrollPosition(0, mScrollPosition.mY + r);
    else SetScrollPosition(0, mScrollPosition.mY + r - kVisibleCards + 1);
}
