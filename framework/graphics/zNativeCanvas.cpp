/*
 * Opens and closes the device context behind a port as the focus moves, fills and copies
 * rectangles, and keeps an 8-bit bitmap for offscreen ports. BeginDrawing closes the previous
 * canvas's context before opening its own, and EndDrawing reverses that through ResumeDrawing, so
 * the calls have to nest. Create sets up an offscreen canvas in order: brush, bitmap description,
 * memory context, bitmap, then the first fill. mInfo holds the size and colour table that Create
 * and Resize build bitmaps from, and ApplyPalette updates it along with the bitmap.
 */
#include "framework/graphics/zNativeCanvas.h"

#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/graphics/zPalette.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiSystemPalette.h"

int zNativeOffScreenCanvas::sForcedOrientation = 0;

namespace {

zNativeCanvas* CanvasOf(zPort* port)
{
    return port != nullptr ? port->GetNativeCanvas() : nullptr;
}

}  // namespace

GdiContext* CurrentPortDC()
{
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetCanvas() : nullptr;
    return canvas != nullptr ? canvas->GetDC() : nullptr;
}

zNativeCanvas::zNativeCanvas(zPort* port) : mPort(port) {}

zNativeCanvas::~zNativeCanvas() = default;

void zNativeCanvas::BeginDrawing(zPort* previous)
{
    if (zNativeCanvas* other = CanvasOf(previous)) {
        other->CloseDC();
        other->mDC = nullptr;
    }
    mDC = OpenDC();
    if (mDC == nullptr) ThrowException(exNilPtr);
    ApplyPalette();
}

void zNativeCanvas::EndDrawing(zPort* previous)
{
    CloseDC();
    mDC = nullptr;
    ResumeDrawing(previous);
}

void zNativeCanvas::ResumeDrawing(zPort* port)
{
    if (zNativeCanvas* other = CanvasOf(port)) {
        other->mDC = other->OpenDC();
        if (other->mDC == nullptr) ThrowException(exNilPtr);
        other->ApplyPalette();
    }
}

void zNativeCanvas::SetFillColor(const zColor&)
{
    // The colour comes from the port, so the port's fore colour has to be set before this call.
    mFillBrush = GdiBrush::Solid(PaletteRelative(mPort->GetForeColor()));
    mHasFillBrush = true;
}

void zNativeCanvas::Fill(const zRect& r)
{
    if (mDC == nullptr) ThrowException(exFalse);
    GdiBrush previous;
    if (mHasFillBrush) previous = mDC->SelectBrush(mFillBrush);
    const GdiRop rop = mHasFillBrush ? GdiRop::PatCopy : GdiRop::Blackness;
    bool ok;
    if (r == kEmptyRect) {
        const zPoint& size = mPort->GetSize();
        ok = mDC->PatBlt(0, 0, size.mX, size.mY, rop);
    } else {
        // The platform takes the extents as signed: a reversed rectangle is normalised, never overruns.
        ok = mDC->PatBlt(r.mLeft, r.mTop, int32_t(r.Width()), int32_t(r.Height()), rop);
    }
    // The earlier brush goes back before the result is checked, so a failed fill does not leave
    // mFillBrush selected.
    if (mHasFillBrush) mDC->SelectBrush(previous);
    if (!ok) ThrowException(exFalse);
}

void zNativeCanvas::CopyBits(zPort* source, zPort* destination, const zRect& s, const zRect& d)
{
    const bool sourceOff = source->IsOffScreen();
    const bool destinationOff = destination->IsOffScreen();
    zNativeCanvas* from = CanvasOf(source);
    zNativeCanvas* to = CanvasOf(destination);
    // An offscreen surface is reached through mWinGDC, because its mDC is null while another port
    // has the focus.
    GdiContext* fromDC = from == nullptr ? nullptr : sourceOff ? from->mWinGDC : from->mDC;
    GdiContext* toDC = to == nullptr ? nullptr : destinationOff ? to->mWinGDC : to->mDC;
    const bool checked = !(sourceOff && !destinationOff);
    bool ok = false;
    if (fromDC != nullptr && toDC != nullptr) {
        // Only the top left corner of s counts: a 64 x 32 d with s starting at (5, 0) reads source
        // columns 5 to 68 and rows 0 to 31.
        ok = GdiCopy(*toDC, d.mLeft, d.mTop, int32_t(d.Width()), int32_t(d.Height()), *fromDC, s.mLeft, s.mTop);
    }
    if (!ok && checked) ThrowException(exFalse);
}

// ---------------------------------------------------------------------------------------------------
zNativeOffScreenCanvas::zNativeOffScreenCanvas(zOffScreenPort* port) : zNativeCanvas(port), mOffScreenPort(port) {}

zNativeOffScreenCanvas::~zNativeOffScreenCanvas()
{
    // The bitmap is taken out of the context before it is freed, so the context never holds a
    // deleted one.
    if (mContext) mContext->SelectBitmap(nullptr);
    mBitmap.reset();
    mContext.reset();
    mWinGDC = nullptr;
}

void zNativeOffScreenCanvas::Open()
{
    Create();
    Realize();
}

void zNativeOffScreenCanvas::Create()
{
    try {
        SetBackColor(mPort->GetBackColor());
        SetFillColor(mPort->GetForeColor());
        PrepareOffscreenDib();
        mContext = std::make_unique<GdiContext>();
        mWinGDC = mContext.get();
        mBitmap = GdiBitmap::Create(mInfo);
        if (!mBitmap) ThrowException(exNilPtr);
        mContext->SelectBitmap(mBitmap.get());
        // Set only once the bitmap exists, so GetBitmapInfo returns null until then; the handler
        // below clears it again on failure.
        mInfoPointer = &mInfo;
        mPort->FillRect(kEmptyRect);
    } catch (...) {
        if (mContext) mContext->SelectBitmap(nullptr);
        mBitmap.reset();
        mContext.reset();
        mWinGDC = nullptr;
        mInfoPointer = nullptr;
        throw;
    }
}

void zNativeOffScreenCanvas::PrepareOffscreenDib()
{
    GdiDibHeader& header = mInfo.header;
    if (GdiRecommendDibFormat(header)) {
        header.bitCount = 8;
        header.compression = 0;
    } else {
        header = GdiDibHeader{};
        // Without a recommendation, height 1 makes the orientation below come out as +1,
        // bottom-up.
        header.height = 1;
    }
    mOrientation = header.height < 0 ? -1 : 1;
    if (sForcedOrientation != 0) mOrientation = sForcedOrientation;
    const zPoint& size = mPort->GetSize();
    header.width = size.mX;
    // The sign carries the row order: a port 480 high gives -480 with orientation -1 (top-down)
    // and 480 with +1 (bottom-up).
    header.height = size.mY * mOrientation;

    const GdiSystemPalette& system = GdiSystemPalette::Get();
    zPalette* palette = mPort->GetPalette();
    for (int i = 0; i < 256; ++i) {
        GdiRgbQuad& q = mInfo.colors[i];
        if (GdiIsStaticIndex(i)) {
            const GdiRgb c = system.Entry(i);
            q = GdiRgbQuad{c.b, c.g, c.r, 0};
        } else if (palette != nullptr) {
            const zColor& c = palette->GetColors()[uint32_t(i)];
            q = GdiRgbQuad{c.GetBlue(), c.GetGreen(), c.GetRed(), 0};
        } else {
            q = GdiRgbQuad{uint8_t(i), uint8_t(i), uint8_t(i), 0};
        }
    }
}

void zNativeOffScreenCanvas::Resize()
{
    const zPoint& size = mPort->GetSize();
    mInfo.header.width = size.mX;
    mInfo.header.height = size.mY * mOrientation;
    if (mWinGDC == nullptr || !mBitmap) return;
    std::unique_ptr<GdiBitmap> replacement = GdiBitmap::Create(mInfo);
    if (!replacement) ThrowException(exNilPtr);
    // The new bitmap is selected before the move below deletes the old one, which the context
    // would otherwise still hold.
    mContext->SelectBitmap(replacement.get());
    mBitmap = std::move(replacement);
    mPort->FillRect(kEmptyRect);
}

void zNativeOffScreenCanvas::ApplyPalette()
{
    zPalette* palette = mPort->GetPalette();
    if (palette == nullptr || palette->GetPlatformPalette() == nullptr) return;
    const GdiPalette& platform = *palette->GetPlatformPalette();
    GdiColorTable table;
    for (int i = 0; i < 256; ++i) {
        // Entries past the platform palette's count get a default GdiRgb, so all 256 are written:
        // with 200 colours, those are 200 to 255.
        const GdiRgb c = i < platform.Count() ? platform.Entry(i).rgb : GdiRgb{};
        table[i] = c;
        // mInfo takes the same colours, so a bitmap built later by Resize starts with this table.
        mInfo.colors[i] = GdiRgbQuad{c.b, c.g, c.r, 0};
    }
    if (mBitmap) mBitmap->SetColors(table);
}
