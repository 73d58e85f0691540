/*
 * Builds a platform font from a face name, size and style, selects it into the current port's
 * device context and measures text with it. mStale links these steps: SetStyle and Assign raise
 * it, NativeCreate clears it once a new font exists, and Select and the measuring methods call
 * NativeCreate first while it is up. Measuring uses a context of its own, so it needs no Select
 * before it.
 */
#include "framework/graphics/zFont.h"

#include "framework/base/DebugOutput.h"
#include "framework/base/zException.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiFont.h"
#include "platform/gdi/GdiFontFiles.h"
#include "platform/gdi/GdiText.h"

zFont gDefaultFont{zFont::Deferred{}};

namespace {

constexpr uint8_t kTrueTypePrecision = 4;
constexpr uint8_t kVariableSwiss = 0x22;

}  // namespace

zFont::zFont() : mName("Arial"), mSize(10), mStyle(0)
{
    // Virtual calls made here reach zFont's own versions, since a derived part does not exist yet.
    // mStale starts at 1, so NativeCreate does build the font.
    ClearHandles();
    NativeCreate();
}

zFont::zFont(const zString& name, int16_t size, int32_t style) : mName(name), mSize(size), mStyle(style)
{
    ClearHandles();
    NativeCreate();
}

zFont::zFont(Deferred) : mName("Arial"), mSize(10), mStyle(0) { ClearHandles(); }

zFont::~zFont() { DeleteNative(); }

void zFont::ClearHandles()
{
    mFont.reset();
    mPreviousFont = nullptr;
    mDC = nullptr;
}

void zFont::NativeCreate()
{
    if (!mStale) return;
    GdiFontRequest request;
    // A negative height asks for character height, where a positive one would mean cell height:
    // size 10 becomes -10.
    request.height = -int(mSize);
    request.weight = (mStyle & kBold) ? 700 : 500;
    request.italic = (mStyle & kItalic) != 0;
    request.underline = (mStyle & kUnderline) != 0;
    request.strikeOut = (mStyle & kStrikeOut) != 0;
    request.charSet = 0;
    request.outPrecision = kTrueTypePrecision;
    request.clipPrecision = 0;
    request.quality = 0;
    request.pitchAndFamily = kVariableSwiss;
    request.face = mName.GetText();
    std::string error;
    std::unique_ptr<GdiFont> font = GdiFont::Create(request, &error);
    if (!font) {
        DebugOutput(("zFont::NativeCreate() - " + error + "\n").c_str());
        ThrowException(exNilPtr);
    }
    // A font replaced while selected is replaced in its device context too, so the context never keeps a
    // deleted font.
    if (mSelected && mDC != nullptr && mDC->Font() == mFont.get()) mDC->SelectFont(font.get());
    // The move deletes the old font, so it has to follow the SelectFont above.
    mFont = std::move(font);
    mStale = 0;
}

void zFont::DeleteNative() { mFont.reset(); }

void zFont::SetStyle(int32_t style)
{
    mStyle = style;
    mStale = 1;
}

void zFont::Assign(const zFont& other)
{
    if (&other == this) return;
    mName = other.mName;
    mSize = other.mSize;
    mStyle = other.mStyle;
    mStale = 1;
    NativeCreate();
}

void zFont::Select()
{
    if (mStale) NativeCreate();
    mDC = CurrentPortDC();
    if (mDC == nullptr) {
        mPreviousFont = nullptr;
        return;
    }
    // Puts the remembered font back first, so the next call replaces that one again: with S there
    // before the first Select, a second Select still remembers S.
    if (mPreviousFont != nullptr) mDC->SelectFont(mPreviousFont);
    const GdiFont* replaced = mDC->SelectFont(mFont.get());
    // Selecting again while selected keeps the font that was there before the first selection.
    if (replaced != mFont.get()) mPreviousFont = replaced;
    mSelected = 1;
}

void zFont::Deselect()
{
    // The context is looked up again, not taken from mDC, so the port that was current at Select
    // has to be current here.
    if (GdiContext* dc = CurrentPortDC()) dc->SelectFont(mPreviousFont);
    mPreviousFont = nullptr;
    mDC = nullptr;
    mSelected = 0;
}

void zFont::Measure(const char* text, int32_t length, int32_t& width, int32_t& height)
{
    if (mStale) NativeCreate();
    GdiContext screen;   // measuring needs no surface
    screen.SelectFont(mFont.get());
    GdiPoint extent;
    // A failed measurement gives an extent of 0 by 0 instead of an exception.
    if (!GdiTextExtent(screen, text, length, extent)) extent = {};
    width = extent.x;
    height = extent.y;
}

uint16_t zFont::GetFontHeight()
{
    if (mStale) NativeCreate();
    GdiContext screen;
    screen.SelectFont(mFont.get());
    GdiTextMetrics metrics;
    if (!GdiGetTextMetrics(screen, metrics)) return 0;
    // A height of 16 with an external leading of 1 gives 17, the distance from one line to the
    // next.
    return static_cast<uint16_t>(metrics.height + metrics.externalLeading);
}

uint16_t zFont::GetStringHeight(const zString& text)
{
    int32_t width = 0, height = 0;
    Measure(text.GetText(), text.GetLength(), width, height);
    return static_cast<uint16_t>(height);
}

uint16_t zFont::GetStringWidth(const zString& text)
{
    int32_t width = 0, height = 0;
    Measure(text.GetText(), text.GetLength(), width, height);
    return static_cast<uint16_t>(width);
}

bool zFont::CheckFontFiles(std::string& message)
{
    message.clear();
    return GdiFontFiles::Verify(&message);
}
