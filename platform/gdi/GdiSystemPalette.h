#pragma once
// The process-wide system palette of the 8-bit screen.
//
// 256 entries. While static colours are in use (the normal state) entries 0-9 and 246-255 hold the 20 static
// colours and never change; entries 10-245 are free and are set by realising palettes in the foreground. The
// window system shows window pixels (system indices) through this table, so realising a new palette recolours
// everything on the screen, as on a 256-colour display.
#include "platform/gdi/GdiColorTable.h"
#include "platform/gdi/GdiPalette.h"

#include <cstdint>

class GdiSystemPalette {
public:
    static GdiSystemPalette& Get();

    // Back to the start-up state: static colours in use, free entries black.
    void Reset();

    const GdiColorTable& Colors() const { return mColors; }
    GdiRgb Entry(int i) const { return mColors[i]; }
    // Copies entries [first, first + count), cut to the table; returns the number copied.
    int GetEntries(int first, int count, GdiRgb* out) const;

    // Whether the 20 static colours are kept. Switching them off (a test hook; the screen never does it) frees
    // entries 1-254; entry 0 stays black and entry 255 white.
    bool UsesStaticColors() const { return mStatic; }
    void SetUsesStaticColors(bool on);
    int FirstFree() const { return mStatic ? kGdiFirstFree : 1; }
    int LastFree() const { return mStatic ? kGdiLastFree : 254; }

    // Sets the free entries to black.
    void ClearFree();

    // Realises a palette and records in it which system entry each of its entries shows as.
    // Foreground: every free entry is available to it.
    //  1. An entry flagged kNoCollapse whose index is free takes the system entry of the same index (the identity
    //     layout the system's palettes use); one with a static index takes the first free entry not yet taken.
    //  2. Any other entry maps to an equal system colour when there is one; else it takes the free entry of its
    //     own index when untaken, else the first untaken free entry.
    //  3. An entry left without a free system entry maps to the nearest system colour.
    // Background: nothing changes; every entry maps to its nearest system colour.
    // Returns the number of system entries whose colour changed.
    int Realize(GdiPalette& palette, bool foreground);

    // Counts changes of the table; presenters and caches compare it.
    uint32_t Generation() const { return mGeneration; }

private:
    GdiSystemPalette();

    GdiColorTable mColors;
    bool mStatic = true;
    uint32_t mGeneration = 1;
};
