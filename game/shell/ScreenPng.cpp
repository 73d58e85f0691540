/*
 * Takes the screen's pixels and size from ScreenRgb and passes them to the PNG writer, whose
 * answer and error text go back unchanged.
 */
#include "game/shell/ScreenPng.h"

#include "framework/base/PngFile.h"
#include "framework/ui/ScreenRgb.h"

bool WriteScreenPng(const std::string& path, std::string& error)
{
    int width = 0, height = 0;
    const std::vector<uint8_t> rgb = ScreenRgb(width, height);
    return WriteRgbPng(path, width, height, rgb, error);
}
