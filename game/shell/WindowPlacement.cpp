/*
 * Stores a window's placement in a file and puts it back, refusing positions that would leave the
 * window's top off the displays. Nothing in the file tells which optional fields are there, so the
 * write and the read need the same withFlag and withSize. The reader collects all fields in local
 * values before it touches the window.
 */
#include "game/shell/WindowPlacement.h"

#include "framework/base/zFile.h"
#include "framework/ui/Displays.h"
#include "framework/ui/zWindow.h"
#include "game/shell/FileFields.h"

bool IsRectOnDisplay(const zRect& rect)
{
    const zRect strip(rect.mLeft, rect.mTop, rect.mRight, rect.mTop + kPlacementStripHeight);
    const int16_t count = CountDisplays();
    for (int16_t display = 1; display <= count; ++display) {
        zRect area;
        GetDisplayRect(area, display);
        // The overlap of strip and display; edges that merely touch give left == right and do not
        // count. On a display from 0, 0 to 800, 600 a strip starting at 790, 590 passes, one
        // starting at 800, 0 does not.
        const int32_t left = strip.mLeft > area.mLeft ? strip.mLeft : area.mLeft;
        const int32_t right = strip.mRight < area.mRight ? strip.mRight : area.mRight;
        const int32_t top = strip.mTop > area.mTop ? strip.mTop : area.mTop;
        const int32_t bottom = strip.mBottom < area.mBottom ? strip.mBottom : area.mBottom;
        if (left < right && top < bottom) return true;
    }
    return false;
}

int32_t WriteMainWindowPlacement(zFile& file, zWindow& window, bool withFlag, bool withSize)
{
    if (withFlag) {
        const uint8_t flag = window.IsFloating() ? window.Zoomed() : uint8_t(window.IsVisible() ? 1 : 0);
        if (int32_t error = writeFileByte(file, flag)) return error;
    }
    const zRect& frame = window.FrameRect();
    if (int32_t error = writeFileWord(file, static_cast<uint16_t>(frame.mLeft))) return error;
    if (int32_t error = writeFileWord(file, static_cast<uint16_t>(frame.mTop))) return error;
    if (withSize) {
        if (int32_t error = writeFileWord(file, static_cast<uint16_t>(frame.Width()))) return error;
        if (int32_t error = writeFileWord(file, static_cast<uint16_t>(frame.Height()))) return error;
    }
    return kErr_None;
}

int32_t ReadMainWindowPlacement(zFile& file, zWindow& window, bool withFlag, bool withSize)
{
    const zRect present = window.FrameRect();
    zRect placed = present;
    uint8_t flag = 0;
    if (withFlag) {
        if (int32_t error = readFileByte(file, flag)) return error;
    }
    uint16_t left = 0;
    uint16_t top = 0;
    if (int32_t error = readFileWord(file, left)) return error;
    if (int32_t error = readFileWord(file, top)) return error;
    // A left of -5 was written as 65531 and arrives as that; the display test below decides
    // whether it is used.
    placed.MoveTo(left, top);
    if (withSize) {
        uint16_t width = 0;
        uint16_t height = 0;
        if (int32_t error = readFileWord(file, width)) return error;
        if (int32_t error = readFileWord(file, height)) return error;
        const zRect& limits = window.SizeLimits();
        // A refused size does not refuse the placement: the position is still tried with the
        // present size.
        const bool usable = width > 0 && height > 0 && int32_t(width) <= limits.mRight &&
                            int32_t(height) <= limits.mBottom;
        if (usable && (width != present.Width() || height != present.Height())) placed.SetSize(width, height);
    }
    if (placed != present && IsRectOnDisplay(placed)) window.SetFrameRect(placed, true);
    // Done even when the position was refused, and after the move, so that a hidden window appears
    // at its new place.
    if (withFlag) {
        if (flag == 0)
            window.Hide();
        else
            window.Show();
    }
    return kErr_None;
}
