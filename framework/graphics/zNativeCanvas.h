#pragma once
// Canvases: the platform drawing surface behind a port.
//
// zNativeCanvas holds the device context that is open while its port has the focus, the fill brush built from
// the port's fore colour, and the fill and copy operations. The on-screen canvas of a pane derives from it in the
// window layer (its device context draws into the window). zNativeOffScreenCanvas is an 8-bit bitmap with a
// 256-entry colour table and a memory context that stays valid for the canvas's whole life; the table holds the
// system palette's static entries (0-9, 246-255) and the port palette's colours (10-245, or a grey ramp without a
// palette), and follows the port palette's platform palette at every focus.
//
// The bitmap description (GetBitmapInfo) and bits (GetBits) are what the sprite and map blitters write through:
// a 40-byte header whose height is negative for top-down rows, 8 bits per pixel, rows of
// ((8 x width + 31) / 32) x 4 bytes, Bits() the first stored row.
#include <cstdint>
#include <memory>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zObject.h"
#include "platform/gdi/GdiBitmap.h"
#include "platform/gdi/GdiContext.h"
#include "platform/gdi/GdiPalette.h"

class zPort;
class zOffScreenPort;

// A window of the window layer, as canvases hand it on (parent of dialogs and message boxes).
using zNativeWindow = void*;

// A colour of the framework as drawing calls take it: palette-relative.
inline GdiColor PaletteRelative(const zColor& c) { return GdiColor::PaletteRgb(c.GetRed(), c.GetGreen(), c.GetBlue()); }

// The device context open on the focused port's canvas; null when no port has the focus or its canvas has none.
GdiContext* CurrentPortDC();

class zNativeCanvas : public zRootObject {
public:
    explicit zNativeCanvas(zPort* port);
    ~zNativeCanvas() override;

    // ---- virtual operations, in this order after zRootObject's ----
    // Closes the previous port's device context, opens this one's ("exNilPtr" when it cannot be), applies the
    // palette.
    virtual void BeginDrawing(zPort* previous);
    // Closes this device context, reopens the previous port's ("exNilPtr" when it cannot be) and applies its
    // palette.
    virtual void EndDrawing(zPort* previous);
    // Reopens the port's device context ("exNilPtr" when it cannot be) and applies its palette: the second half of
    // EndDrawing, for a port whose focus was taken by one that is gone. Nothing for a port without a canvas.
    static void ResumeDrawing(zPort* port);
    // Rebuilds the fill brush from the owning port's fore colour, palette-relative (the argument is not read).
    virtual void SetFillColor(const zColor& color);
    virtual void SetBackColor(const zColor& color) {}
    // Pattern-fills r (the whole port for kEmptyRect) with the fill brush, or black without one. exFalse when
    // the platform refuses (no device context open).
    virtual void Fill(const zRect& r);
    virtual void Resize() = 0;
    virtual GdiContext* OpenDC() = 0;
    virtual void CloseDC() = 0;
    virtual void ApplyPalette() = 0;
    virtual const GdiBitmapInfo* GetBitmapInfo() { return nullptr; }
    virtual uint8_t* GetBits() { return nullptr; }
    // Whether the surface's window is visible (palettes are realised only then). Offscreen: false.
    virtual bool IsWindowVisible() const { return false; }

    // Copies d's size from s of the source port to d of the destination port, translating colours through the
    // two surfaces' colour tables. Offscreen surfaces copy from and to their memory contexts whether focused or
    // not; on-screen ones through the device context open on their canvas. exFalse when a copy that must
    // succeed is refused; an offscreen-to-screen copy is not checked.
    static void CopyBits(zPort* source, zPort* destination, const zRect& s, const zRect& d);

    GdiContext* GetDC() const { return mDC; }
    zNativeWindow GetWindow() const { return mWindow; }
    bool IsOffScreen() const { return mWinGDC != nullptr; }
    zPort* GetPort() const { return mPort; }
    bool HasFillBrush() const { return mHasFillBrush; }
    const GdiBrush& GetFillBrush() const { return mFillBrush; }
    // The palette selected into the device context before the port's (kept for zPalette::DetachFromPort).
    GdiPalette* GetPreviousPalette() const { return mPreviousPalette; }
    void SetPreviousPalette(GdiPalette* palette) { mPreviousPalette = palette; }

protected:
    GdiPalette* mPreviousPalette = nullptr;
    GdiContext* mDC = nullptr;          // open while the port is focused
    zNativeWindow mWindow = nullptr;
    GdiContext* mWinGDC = nullptr;      // offscreen canvases only
    GdiBrush mFillBrush;
    bool mHasFillBrush = false;
    zPort* mPort;
};

class zNativeOffScreenCanvas : public zNativeCanvas {
public:
    explicit zNativeOffScreenCanvas(zOffScreenPort* port);
    ~zNativeOffScreenCanvas() override;

    // Create, then Realize.
    void Open() override;
    // Builds the bitmap and its memory context and fills the port with its fore colour. "exNilPtr" when the
    // bitmap cannot be made (the context is dropped again).
    void Create();
    // The description: 8 bits, the port's size, orientation from the platform's recommendation, the colour
    // table from the system palette (0-9, 246-255) and the port palette (10-245) or a grey ramp.
    void PrepareOffscreenDib();
    // A new bitmap of the port's size, filled with the fore colour (nothing before Create).
    void Resize() override;
    GdiContext* OpenDC() override { return mWinGDC; }
    void CloseDC() override {}
    // The port palette's platform palette, when there is one, becomes the colour table (all 256 entries).
    void ApplyPalette() override;
    const GdiBitmapInfo* GetBitmapInfo() override { return mInfoPointer; }
    uint8_t* GetBits() override { return mBitmap ? mBitmap->Bits() : nullptr; }

    GdiBitmap* GetBitmap() const { return mBitmap.get(); }
    GdiContext* GetWinGDC() const { return mWinGDC; }
    int GetOrientation() const { return mOrientation; }
    zOffScreenPort* GetOffScreenPort() const { return mOffScreenPort; }

    // Orientation of new offscreen bitmaps: 0 follows the platform's recommendation; -1 top-down and +1
    // bottom-up force it (tests of the blitters use both).
    static void SetForcedOrientation(int orientation) { sForcedOrientation = orientation; }

private:
    zOffScreenPort* mOffScreenPort;
    GdiBitmapInfo mInfo;
    const GdiBitmapInfo* mInfoPointer = nullptr;
    int mOrientation = 1;
    std::unique_ptr<GdiContext> mContext;
    std::unique_ptr<GdiBitmap> mBitmap;

    static int sForcedOrientation;
};
