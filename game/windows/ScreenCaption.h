#pragma once
// ScreenCaption: the caption row of a presentation picture in "PntInfo.tdb": keyed by the picture's name in lower
// case, then red, green, blue (8-bit numbers) and x, y (32-bit) of the caption.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/base/zString.h"

class zTextDataFile;

class ScreenCaption : public zTextRecord {
public:
    ScreenCaption() = default;
    ~ScreenCaption() override = default;

    bool ReadFields(zTextDataFile& table) override;

    zColor mColor{0, 0, 0};
    zPoint mPosition;
};
