/*
 * Holds 256 colours, builds the platform palette from them and selects it into the current port's
 * device context. Opening from a bitmap and copying another palette both end in NativeCreate,
 * which overwrites the 20 static entries with the system's colours before building. Each object
 * owns its platform palette through mPlatform, and SetPlatformPalette deletes the one held before.
 * AttachToPort leaves the replaced palette on the canvas, where DetachFromPort picks it up.
 */
#include "framework/graphics/zPalette.h"

#include <memory>
#include <new>

#include "framework/base/zException.h"
#include "framework/graphics/Dib.h"
#include "framework/graphics/zNativeCanvas.h"
#include "framework/graphics/zPort.h"
#include "platform/gdi/GdiSystemPalette.h"

zPalette gDefaultPalette;

zPalette::zPalette() = default;

zPalette::zPalette(const zMediaRef& ref)
{
    Open(ref);
}

zPalette::zPalette(const zPalette& other) : zMedia()
{
    CopyFrom(other);
}

zPalette::~zPalette()
{
    SetPlatformPalette(nullptr);
}

void zPalette::SetPlatformPalette(GdiPalette* palette)
{
    // Storing the palette already held must not delete it first.
    if (mPlatform == palette) return;
    delete mPlatform;
    mPlatform = palette;
}

void zPalette::NativeOpen()
{
    SetPlatformPalette(nullptr);
    std::unique_ptr<zPackedDib> dib = LoadDib(mRef.GetName());
    if (dib) {
        const uint32_t count = DibColorCount(dib->Header());
        const uint8_t* table = DibColorTable(dib->Data());
        for (uint32_t i = 0; i < count && i < 256; ++i) {
            // Table entries take four bytes, blue first: entry 10 starts at byte 40, so its red is
            // at 42. Entries past count keep the colours they had.
            mColors[i].Set(table[4 * i + 2], table[4 * i + 1], table[4 * i]);
        }
    }
    NativeCreate();
}

void zPalette::NativeCreate()
{
    SetPlatformPalette(nullptr);
    GdiPaletteEntry entries[256];
    GdiRgb system[256];
    GdiSystemPalette::Get().GetEntries(0, 256, system);
    for (int i = 0; i < 10; ++i) {
        // With i = 3 this sets entries 3 and 249.
        for (int k : {i, 246 + i}) {
            mColors[uint32_t(k)].Set(system[k].r, system[k].g, system[k].b);
            entries[k].rgb = system[k];
            entries[k].flags = 0;
        }
    }
    for (int i = 10; i <= 245; ++i) {
        const zColor& c = mColors[uint32_t(i)];
        entries[i].rgb = GdiRgb(c.GetRed(), c.GetGreen(), c.GetBlue());
        entries[i].flags = GdiPaletteEntry::kNoCollapse;
    }
    GdiPalette* created = new (std::nothrow) GdiPalette(entries, 256);
    if (created == nullptr) ThrowException(exNilPtr);
    mPlatform = created;
}

void zPalette::CopyFrom(const zPalette& other)
{
    if (&other == this) return;
    SetPlatformPalette(nullptr);
    mColors.Assign(other.mColors);
    // A new platform palette is built instead of sharing the pointer, which both destructors would
    // delete.
    NativeCreate();
}

bool zPalette::IsEqual(const zPalette& other) const
{
    for (uint32_t i = 0; i < 256; ++i) {
        const zColor& a = mColors[i];
        const zColor& b = other.mColors[i];
        if (a.GetRed() != b.GetRed() || a.GetBlue() != b.GetBlue() || a.GetGreen() != b.GetGreen()) return false;
    }
    return true;
}

void zPalette::AttachToPort(zPort* port)
{
    mPort = port != nullptr ? port : gCurrentPort;
    if (mPort == nullptr || mPort->IsOffScreen()) return;
    if (mPlatform == nullptr) return;
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetNativeCanvas() : nullptr;
    if (canvas == nullptr || canvas->GetDC() == nullptr) return;
    canvas->SetPreviousPalette(canvas->GetDC()->SelectPalette(mPlatform));
    if (canvas->IsWindowVisible()) canvas->GetDC()->RealizePalette();
}

void zPalette::DetachFromPort()
{
    if (mPlatform == nullptr || mPort == nullptr) return;
    zNativeCanvas* canvas = gCurrentPort != nullptr ? gCurrentPort->GetNativeCanvas() : nullptr;
    // The replaced palette is read from the current port's canvas, so the port that was current at
    // AttachToPort has to be current here.
    if (canvas != nullptr && canvas->GetDC() != nullptr) canvas->GetDC()->SelectPalette(canvas->GetPreviousPalette());
    mPort = nullptr;
}

void zPalette::ClearSystemPalette()
{
    GdiPaletteEntry black[256];
    // No-collapse gives each black entry a slot of its own; without it, equal colours would be
    // matched to a black already present.
    for (GdiPaletteEntry& e : black) e.flags = GdiPaletteEntry::kNoCollapse;
    GdiPalette palette(black, 256);
    GdiSystemPalette::Get().Realize(palette, true);
}
