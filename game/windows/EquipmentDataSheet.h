#pragma once
// The data sheet of an equipment type in the shop windows: two columns, bold labels right-aligned and plain values
// left-aligned (the first two lines, the name and the class, left-aligned both), line by line with gaps between
// the groups. The lines are built first (equipmentSheetLines, transportSheetLines) and then drawn.
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"

class zStyledText;
struct EquipmentRecord;

// The air attack is shown in brackets unless the unit fights aircraft as its trade (flak, air defence, fighters),
// is a tactical bomber without a bombing value, or has none.
bool airAttackBracketed(const EquipmentRecord& e);

// A number in a printf format (one int), as the sheets show it.
std::string sheetNumber(const char* format, int32_t value);
// The equipment's name up to its first 0 (a full name has none).
std::string equipmentName(const EquipmentRecord& e);
// The names of a movement mode and a target type; "" for a value outside the tables.
const char* moveModeName(uint8_t mode);
const char* targetTypeName(uint32_t type);

struct SheetLine {
    std::string label;
    std::string value;
    bool gapBefore = false;   // a third of a line's step before it
};

// The equipment sheet of a row at a price: name, class, cost, ammunition, fuel ("N/A" without fuel), movement
// mode, movement, spotting, range, initiative, the attacks (some in brackets by class), the defences and the
// target type.
std::vector<SheetLine> equipmentSheetLines(uint16_t row, int32_t price);
// The transport sheet of a purchase: as above without ammunition, range and naval attack; "MaxFuel:" as a number.
std::vector<SheetLine> transportSheetLines(uint16_t row, int32_t price);

class EquipmentDataSheet {
public:
    // The two texts (labels, values) in the two columns [labelLeft, labelRight] and [valueLeft, valueRight];
    // lineHeight is that of the value font less 1.
    EquipmentDataSheet(zStyledText* labels, zStyledText* values, int32_t labelLeft, int32_t labelRight,
                       int32_t valueLeft, int32_t valueRight, int16_t lineHeight);

    // Another spacing for the lines drawn after it: each line `step` lower, a gap `gap` lower, and only the first
    // `leftLines` labels read from the left. Without it a line is lineHeight - 1 lower, a gap a third of that, and
    // the first two labels (the name and the class) read from the left.
    void SetSpacing(int16_t step, int16_t gap, int32_t leftLines);

    // Draws the lines from the top in the current port (focused by the caller), in the colour.
    void Draw(const std::vector<SheetLine>& lines, int32_t top, const zColor& color);

    // One line (label, text) and both frames a step lower.
    void DrawSheetText(const char* label, const char* text);
    // One line (label, a number in the format) and both frames a step lower.
    void DrawSheetValue(const char* label, const char* format, int32_t number);
    // Both frames a third of a step lower, less the trim.
    void SheetGap();
    // Pixels taken off every gap (0 unless set).
    void SetGapTrim(int16_t trim) { mGapTrim = trim; }

    const zRect& LabelRect() const { return mLabelRect; }
    const zRect& ValueRect() const { return mValueRect; }

private:
    void Begin(int32_t top);

    zStyledText* mLabels;
    zStyledText* mValues;
    int32_t mLabelLeft, mLabelRight, mValueLeft, mValueRight;
    int16_t mLineHeight;
    int16_t mStep = 0;
    bool mSpaced = false;
    int16_t mSpacedStep = 0;
    int16_t mSpacedGap = 0;
    int32_t mLeftLines = 2;
    int16_t mGapTrim = 0;
    int32_t mLine = 0;
    zRect mLabelRect;
    zRect mValueRect;
};
