#include "game/shell/EmailIndicatorPane.h"

#include <new>

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/graphics/zPicture.h"
#include "framework/ui/SideTheme.h"

namespace {
const char* const kBackNames[3] = {"arecpch", "grecpch", "rrecpch"};
}  // namespace

const char* EmailIndicatorPane::BackPictureName()
{
    const int32_t side = CurrentSideTheme();
    return kBackNames[side >= 0 && side < 3 ? side : 0];
}

EmailIndicatorPane* EmailIndicatorPane::Create(zPane* parent, const zPoint& corner, const char* indicatorName,
                                               const char* backName)
{
    auto* pane = new (std::nothrow) EmailIndicatorPane(parent, corner, indicatorName, backName);
    if (pane == nullptr) ThrowException(exNilPtr);
    try {
        pane->Open();
        pane->Show();
    } catch (...) {
        delete pane;
        throw;
    }
    return pane;
}

EmailIndicatorPane::EmailIndicatorPane(zPane* parent, const zPoint& corner, const char* indicatorName,
                                       const char* backName)
    : zPane(parent, zRect(corner.mX, corner.mY, corner.mX + 1, corner.mY + 1))
{
    mIndicator.reset(new (std::nothrow) zPicture(this, indicatorName));
    if (mIndicator == nullptr) ThrowException(exNilPtr);
    mIndicator->MoveTo(0, 0);
    const zPoint size = mIndicator->GetSize();
    SetFrame(zRect(corner.mX, corner.mY, corner.mX + size.mX, corner.mY + size.mY));
    SetBackPicture(backName);
}

EmailIndicatorPane::~EmailIndicatorPane() = default;

void EmailIndicatorPane::SetBackPicture(const char* name)
{
    mBack.reset(new (std::nothrow) zPicture(this, name));
    if (mBack == nullptr) ThrowException(exNilPtr);
    mBack->MoveTo(0, 0);
    if (IsShown()) Redraw(kEmptyRect);
}

void EmailIndicatorPane::Draw(const zRect&)
{
    if (mBack != nullptr) mBack->Draw();
    if (mIndicator != nullptr) mIndicator->Draw();
}
