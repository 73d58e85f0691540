/*
 * Draws short and long text items into the current port through the platform's text layout. Both
 * kinds of item end in drawFormatted, which turns the format into layout flags, sets colours and
 * background mode, draws, and then puts the earlier ones back. The base template's Draw selects
 * the font around DrawText, so a direct call to DrawText uses whatever font the context already
 * has.
 */
#include "framework/graphics/zText.h"

#include <memory>

#include "framework/base/zException.h"
#include "framework/graphics/zFont.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiText.h"

namespace {

// Draws a terminated, non-empty text with the item's format into the current port.
void drawFormatted(const zTextFormat& f, const char* text)
{
    GdiContext* dc = CurrentPortDC();
    if (dc == nullptr) ThrowException(exFalse);

    // Without a prefix character an ampersand in the text is drawn as it stands instead of
    // underlining the next letter.
    uint32_t format = kGdiTextNoPrefix | kGdiTextExpandTabs;
    if (f.justify == zStyledText::kRight) format |= kGdiTextRight;
    else if (f.justify == zStyledText::kCentered) format |= kGdiTextCenter;
    // Word wrap is tested first because centring vertically needs a single line: with wordWrap 1
    // and verticalJustify 3 only the word-break flag is added.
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

    // The opaque background mode colours only the cells behind the characters, so this rectangle
    // fills the rest of the frame; the null pen keeps it free of an outline.
    if (f.opaque) {
        const GdiPen oldPen = dc->SelectPen(GdiPen::Null());
        const GdiBrush oldBrush = dc->SelectBrush(GdiBrush::Solid(PaletteRelative(f.backColor)));
        dc->Rectangle(f.frame.mLeft, f.frame.mTop, f.frame.mRight, f.frame.mBottom);
        dc->SelectPen(oldPen);
        dc->SelectBrush(oldBrush);
    }

    GdiRect r(f.frame.mLeft, f.frame.mTop, f.frame.mRight, f.frame.mBottom);
    // The length -1 makes the platform look for the terminator, so the text must end in a zero.
    if (!GdiDrawText(*dc, text, -1, r, format)) ThrowException(exFalse);
    dc->SetTextColor(oldText);
    dc->SetBackColor(oldBack);
    dc->SetBackMode(oldMode);
}

}  // namespace

void SelectFont(zFont* font) { font->Select(); }
void DeselectFont(zFont* font) { font->Deselect(); }

// ---------------------------------------------------------------------------------------------------
zStyledText::zStyledText(zPort* port, const zString& text) : zTextItem(port, text) { OnCreate(); }

zStyledText::~zStyledText() { OnDestroy(); }

void zStyledText::SetTextAndDraw(const zString& text)
{
    zString::SetString(text);
    Draw();
}

void zStyledText::DrawText()
{
    if (GetLength() == 0) return;
    drawFormatted(mFormat, GetText());
}

// ---------------------------------------------------------------------------------------------------
zTextShape::zTextShape(zPort* port, const zLongString& text) : zTextItem(port, text) { OnCreate(); }

zTextShape::zTextShape(zPort* port) : zTextItem(port) { OnCreate(); }

zTextShape::~zTextShape() { OnDestroy(); }

void zTextShape::SetTextAndDraw(const zLongString& text)
{
    AssignFrom(text);
    Draw();
}

void zTextShape::DrawText()
{
    const uint16_t length = GetLength();
    if (length == 0) return;
    // The text is held in pieces but the layout needs one string, so they are joined here with
    // room for the terminator: 5 characters take 6 bytes. The buffer is freed even when drawing
    // throws.
    const std::unique_ptr<char[]> buffer(new char[size_t(length) + 1]);
    CopyTo(buffer.get());
    buffer[length] = '\0';
    drawFormatted(mFormat, buffer.get());
}
