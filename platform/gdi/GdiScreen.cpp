/*
 * Holds the one screen size of the process, takes a new size only when both sides are in range,
 * and reports it as capabilities.
 */
#include "platform/gdi/GdiScreen.h"

GdiScreen& GdiScreen::Get() {
    static GdiScreen instance;
    return instance;
}

bool GdiScreen::SetSize(int width, int height) {
    if (width < kMinSide || width > kMaxSide || height < kMinSide || height > kMaxSide) return false;
    mWidth = width;
    mHeight = height;
    return true;
}

GdiScreenCaps GdiScreen::Caps() const {
    GdiScreenCaps caps;
    caps.width = mWidth;
    caps.height = mHeight;
    return caps;
}
