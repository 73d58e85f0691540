#include "game/windows/StatusPane.h"

#include "framework/ui/RepeatingPicture.h"
#include "framework/ui/zWindow.h"

StatusPane* gStatusPane = nullptr;
zString gStatusMessage;
zPoint gShownUnitHex;
const zPoint kNullHex(-1, -1);
int16_t gStatusTextTop = 13;
int16_t gAttackWordLeft = 0;
int16_t gAttackWordRight = 0;

void ThreeLineText::Clear()
{
    first.Clear();
    second.Clear();
    third.Clear();
}

bool ThreeLineText::IsEmpty() const { return first.IsEmpty() && second.IsEmpty() && third.IsEmpty(); }

StatusPane::StatusPane(zWindow* owner, const zRect& frame) : zPane(owner, frame), mCursorHex(kNullHex)
{
    mLines = new ThreeLineText;
    gStatusPane = this;
}

StatusPane::~StatusPane()
{
    delete mLines;
    if (gStatusPane == this)
        gStatusPane = nullptr;
}

StatusPane* StatusPane::Create(zWindow* owner, const zRect& ownerFrame)
{
    return new StatusPane(owner, zRect(kFrameInset, 0, ownerFrame.mRight - kFrameInset, kFrameBottom));
}

void StatusPane::DestroyInstance() { delete gStatusPane; }
void StatusPane::SetForeColor(const zColor& color) { zPane::SetForeColor(color); }
void StatusPane::Draw(const zRect&) {}
void StatusPane::Tick() {}
bool StatusPane::ParentResized(int32_t width, int32_t height) { return zPane::ParentResized(width, height); }
void StatusPane::DrawBackdrop(const zRect&) {}
void StatusPane::SetMessage(const zString& text) { gStatusMessage = text; }
void StatusPane::ShowLines(const zString&, int32_t, const zString&, const zString&) {}
void StatusPane::ShowTwoLines(const char*, const char*) {}
void StatusPane::ClearLines() {}
void StatusPane::SetMessageTimeout(uint32_t) {}
void StatusPane::ShowUnit(const UnitRecord*) {}
void StatusPane::ClearUnit() {}
void StatusPane::NewTurn() {}
void StatusPane::TrackHex(const zPoint&) {}
void StatusPane::SetCursorInMap() {}
void StatusPane::ClearCursorInMap() {}
void StatusPane::RebuildSideArt() {}
void StatusPane::DrawReport() {}
void StatusPane::DrawUnitLine(const UnitRecord*, int32_t, int32_t) {}
void StatusPane::DrawHexInfo() {}
void StatusPane::ForecastWeather() {}
zColor StatusPane::TextColor(bool) { return zColor(); }
void StatusPane::RedrawNow() {}
void StatusPane::DrawText(const zString&, const zRect&, int32_t, bool) {}
int32_t StatusPane::TextWidth(const zString&) { return 0; }
void StatusPane::DrawCombatLine() {}
void StatusPane::DrawNotice() {}
void StatusPane::DrawPictureAt(zPicture*, int32_t, int32_t) {}
void StatusPane::CreatePictures() {}

void installStatusPane() {}
