#pragma once
// The screen: one 8-bit palette device. Its size is chosen at start-up (default 800 x 600); its pixels belong to
// the window system, which composes windows into it and shows them through the system palette.

struct GdiScreenCaps {
    int width = 0;
    int height = 0;
    int bitsPerPixel = 8;
    int planes = 1;
    bool paletteDevice = true;   // colours go through a realised palette
    int paletteSize = 256;
    int reservedColors = 20;     // the static colours
};

class GdiScreen {
public:
    static constexpr int kDefaultWidth = 800;
    static constexpr int kDefaultHeight = 600;
    static constexpr int kMinSide = 320;
    static constexpr int kMaxSide = 4096;

    static GdiScreen& Get();

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }
    // Sets the size; false (and no change) when a side lies outside kMinSide-kMaxSide.
    bool SetSize(int width, int height);
    GdiScreenCaps Caps() const;

private:
    GdiScreen() = default;
    int mWidth = kDefaultWidth;
    int mHeight = kDefaultHeight;
};
