#include "framework/graphics/zText.h"

#include <memory>

#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiText.h"

namespace {

GdiColor PaletteRelative(const zColor& c) { return GdiColor::PaletteRgb(c.GetRed(), c.GetGreen(), c.GetBlue()); }

GdiContext* CurrentDC()
{
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->GetDC() : nullptr;
}

// Draws a terminated, non-empty text with the item's format into the current port.
void drawFormatted(const zTextFormat& f, const char* text)
{
    GdiContext* dc = CurrentDC();
    if (dc == nullptr) ThrowException(exFalse);

    uint32_t format = kGdiTextNoPrefix | kGdiTextExpandTabs;
    if (f.justify == zStyledText::kRight) format |= kGdiTextRight;
    else if (f.justify == zStyledText::kCentered) format |= kGdiTextCenter;
    if (f.wordWrap) {
        format |= kGdiTextWordBreak;
    } else if (f.verticalJustify == zStyledText::kBottom) {
        format |= kGdiTextBottom;   // takes effect only on a single line: drawn at the top
    } else if (f.verticalJustify == 3) {
        format |= kGdiTextVCenter | kGdiTextSingleLine;
    }

    const GdiColor oldBack = dc->SetBackColor(PaletteRelative(f.backColor));
    const GdiColor oldText = dc->SetTextColor(PaletteRelative(f.foreColor));
    const GdiBackMode oldMode = dc->SetBackMode(f.opaque ? GdiBackMode::Opaque : GdiBackMode::Transparent);

    if (f.opaque) {
        const GdiPen oldPen = dc->SelectPen(GdiPen::Null());
        const GdiBrush oldBrush = dc->SelectBrush(GdiBrush::Solid(PaletteRelative(f.backColor)));
        dc->Rectangle(f.frame.mLeft, f.frame.mTop, f.frame.mRight, f.frame.mBottom);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }

    GdiRect r(f.frame.mLeft, f.frame.mTop, f.frame.mRight, f.frame.mBottom);
    if (!GdiDrawText(*dc, text, -1, r, format)) ThrowException(exFalse);
    dc->SetTextColor(oldText);
    dc->SetBackColor(oldBack);
    dc->SetBackMode(oldMode);
}

}  // namespace

// ---------------------------------------------------------------------------------------------------
zStyledText::zStyledText(zPort* port, const zString& text) : zString(text), zGraphic(port) { OnCreate(); }

zStyledText::~zStyledText() { OnDestroy(); }

void zStyledText::SetTextAndDraw(const zString& text)
{
    zString::SetString(text);
    Draw();
}

void zStyledText::SetFont(zFont* font)
{
    mFormat.font = font;
    if (IsBegun() && font != nullptr) font->Select();
}

void zStyledText::SetFrame(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    mFormat.frame.Set(left, top, right, bottom);
}

void zStyledText::SetFrame(const zRect& frame) { mFormat.frame = frame; }
void zStyledText::SetJustify(int32_t justify) { mFormat.justify = justify; }
void zStyledText::SetVerticalJustify(int32_t justify) { mFormat.verticalJustify = justify; }
void zStyledText::SetForeColor(const zColor& color) { mFormat.foreColor = color; }
void zStyledText::SetBackColor(const zColor& color) { mFormat.backColor = color; }
void zStyledText::SetOption1(uint8_t value) { mFormat.option1 = value; }
void zStyledText::SetOpaque(uint8_t value) { mFormat.opaque = value; }
void zStyledText::SetWordWrap(uint8_t value) { mFormat.wordWrap = value; }

void zStyledText::DrawText()
{
    if (GetLength() == 0) return;
    drawFormatted(mFormat, GetText());
}

void zStyledText::Draw()
{
    zFont* font = mFormat.font;
    if (font != nullptr) font->Select();
    DrawText();
    if (font != nullptr) font->Deselect();
}

// ---------------------------------------------------------------------------------------------------
zTextShape::zTextShape(zPort* port, const zLongString& text) : zLongString(text), zGraphic(port) { OnCreate(); }

zTextShape::zTextShape(zPort* port) : zGraphic(port) { OnCreate(); }

zTextShape::~zTextShape() { OnDestroy(); }

void zTextShape::Draw()
{
    zFont* font = mFormat.font;
    if (font != nullptr) font->Select();
    DrawText();
    if (font != nullptr) font->Deselect();
}

void zTextShape::SetTextAndDraw(const zLongString& text)
{
    AssignFrom(text);
    Draw();
}

void zTextShape::SetFont(zFont* font)
{
    mFormat.font = font;
    if (IsBegun() && font != nullptr) font->Select();
}

void zTextShape::SetFrame(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    mFormat.frame.Set(left, top, right, bottom);
}

void zTextShape::SetFrame(const zRect& frame) { mFormat.frame = frame; }
void zTextShape::SetJustify(int32_t justify) { mFormat.justify = justify; }
void zTextShape::SetVerticalJustify(int32_t justify) { mFormat.verticalJustify = justify; }
void zTextShape::SetForeColor(const zColor& color) { mFormat.foreColor = color; }
void zTextShape::SetBackColor(const zColor& color) { mFormat.backColor = color; }
void zTextShape::SetOption1(uint8_t value) { mFormat.option1 = value; }
void zTextShape::SetOpaque(uint8_t value) { mFormat.opaque = value; }
void zTextShape::SetWordWrap(uint8_t value) { mFormat.wordWrap = value; }

void zTextShape::DrawText()
{
    const uint16_t length = GetLength();
    if (length == 0) return;
    const std::unique_ptr<char[]> buffer(new char[size_t(length) + 1]);
    CopyTo(buffer.get());
    buffer[length] = '\0';
    drawFormatted(mFormat, buffer.get());
}
