/*
 * Fills a caption from one table row by reading three 8-bit colour parts and then two 32-bit
 * coordinates, in column order.
 */
#include "game/windows/ScreenCaption.h"

#include "framework/base/zTextDataFile.h"

bool ScreenCaption::ReadFields(zTextDataFile& table)
{
    uint8_t red = 0, green = 0, blue = 0;
    int32_t x = 0, y = 0;
    table.ReadChar(red);
    table.ReadChar(green);
    table.ReadChar(blue);
    table.ReadLong(x);
    table.ReadLong(y);
    mColor = zColor(red, green, blue);
    mPosition.Set(x, y);
    return true;
}
