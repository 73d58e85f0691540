#pragma once
// zPalette: 256 colours and the platform palette built from them.
//
// Every platform palette the system builds keeps the system palette's static colours at 0-9 and 246-255 (no
// flags) and takes its own colours at 10-245, flagged no-collapse: realised in the foreground they land on the
// system entries of the same index, so offscreen bitmaps with the same table copy to the screen unchanged.
// gDefaultPalette (no platform palette) serves offscreen ports without a parent and windows without a palette.
#include <cstdint>

#include "framework/base/zArray.h"
#include "framework/base/zFileType.h"
#include "framework/base/zResourceFile.h"
#include "platform/gdi/GdiPalette.h"

class zPort;

class zPalette : public zMedia {
public:
    // All black, no platform palette, no port.
    zPalette();
    // Then opened with the reference: the colours of the bitmap it names (NativeOpen).
    explicit zPalette(const zMediaRef& ref);
    // The other palette's colours and a platform palette built from them.
    zPalette(const zPalette& other);
    zPalette& operator=(const zPalette& other)
    {
        CopyFrom(other);
        return *this;
    }
    ~zPalette() override;

    // Deletes the platform palette; takes the colours of the bitmap named by the reference (a file of that name,
    // else a program bitmap resource); builds the platform palette.
    void NativeOpen() override;
    void NativeClose() override {}
    void NativeAcquire() override {}
    void NativeRelease() override {}

    // Builds the platform palette: this palette's colours 0-9 and 246-255 are first set to the system palette's.
    // "exNilPtr" when it cannot be made. A platform palette held before is deleted.
    void NativeCreate();
    // Unless other is this: the other's colours, and a new platform palette.
    void CopyFrom(const zPalette& other);
    // All 256 colours agree in red, green and blue.
    bool IsEqual(const zPalette& other) const;

    // Remembers the port (the current port for null). For an on-screen port, with a platform palette: selects it
    // into the current port's open device context (the canvas keeps the palette it replaced) and realises it when
    // the canvas's window is visible. Offscreen ports take palettes through their colour tables instead.
    void AttachToPort(zPort* port);
    // With a platform palette and a port: the replaced palette goes back into the current port's device context;
    // the port is forgotten.
    void DetachFromPort();

    GdiPalette** GetHandle() { return &mPlatform; }
    GdiPalette* GetPlatformPalette() const { return mPlatform; }
    // Takes ownership of a platform palette, deleting the one held before.
    void SetPlatformPalette(GdiPalette* palette);
    void DeletePlatformPalette() { SetPlatformPalette(nullptr); }
    zColorTable& GetColors() { return mColors; }
    const zColorTable& GetColors() const { return mColors; }
    zPort* GetPort() const { return mPort; }

    // Sets the system palette's free entries (10-245) to black, as once at program entry.
    static void ClearSystemPalette();

private:
    zColorTable mColors;
    GdiPalette* mPlatform = nullptr;
    zPort* mPort = nullptr;
};

extern zPalette gDefaultPalette;
