/*
 * Turns a row of the equipment table into label and value lines and draws such lines as a
 * two-column sheet. The builders look up the row, format its numbers as text and return a vector
 * of lines. Draw places the columns with Begin and then works through the vector, and each line
 * drawn or gap opened moves both column frames down, so the frames are the running position.
 * DrawSheetText, DrawSheetValue and SheetGap carry on from wherever the frames stand, so Draw has
 * to run before them.
 */
#include "game/windows/EquipmentDataSheet.h"

#include <cstdio>

#include "framework/graphics/zText.h"
#include "game/model/EquipmentTable.h"
#include "game/model/GameEnums.h"

std::string sheetNumber(const char* format, int32_t value)
{
    // The format must take exactly one int. A text longer than 31 characters is cut by snprintf,
    // not written past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, format, int(value));
    return text;
}

std::string equipmentName(const EquipmentRecord& e)
{
    // One byte more than the field and zeroed, so a name that fills the whole field still ends in
    // a zero.
    char name[sizeof e.name + 1] = {};
    for (size_t i = 0; i < sizeof e.name && e.name[i] != 0; ++i) name[i] = e.name[i];
    return name;
}

const char* moveModeName(uint8_t mode) { return mode < kMoveModeCount ? moveModeNames[mode] : ""; }
const char* targetTypeName(uint32_t type) { return type < uint32_t(kTargetTypeCount) ? targetTypeShortNames[type] : ""; }

// The order of the tests matters: the class exceptions come before the value test. A TACBOMBER
// with airAttack 3 reads "[3]" when its bombingValue is 5, but plain "3" when it is 0.
bool airAttackBracketed(const EquipmentRecord& e)
{
    if (e.equipClass == FLAK || e.equipClass == AIRDEFENSE || e.equipClass == FIGHTER) return false;
    if (e.equipClass == TACBOMBER && e.bombingValue == 0) return false;
    return e.airAttack != 0;
}

std::vector<SheetLine> equipmentSheetLines(uint16_t row, int32_t price)
{
    const EquipmentRecord& e = equipmentRow(row);
    // Anti-aircraft units of class AIRDEFENSE show both ground attacks in brackets, so a soft
    // attack of 4 reads "[4]". FLAK keeps plain numbers here.
    const char* ground = e.equipClass == AIRDEFENSE ? "[%d]" : "%d";
    return {
        {equipmentName(e), " "},
        {unitClassName(e.equipClass), " "},
        {"Cost:", sheetNumber("%d", price), true},
        {"Ammunition:", sheetNumber("%d", e.maxAmmo), true},
        {"Fuel:", e.maxFuel == 0 ? std::string("N/A") : sheetNumber("%d", e.maxFuel)},
        {moveModeName(e.moveMode), " ", true},
        {"Movement:", sheetNumber("%d", e.maxMove), true},
        {"Spotting:", sheetNumber("%d", e.spotRange)},
        {"Range:", sheetNumber("%d", e.range), true},
        {"Initiative:", sheetNumber("%d", e.initiative)},
        {"Soft Attack:", sheetNumber(ground, e.softAttack), true},
        {"Hard Attack:", sheetNumber(ground, e.hardAttack)},
        {"Air Attack:", sheetNumber(airAttackBracketed(e) ? "[%d]" : "%d", e.airAttack)},
        {"Naval Attack:", sheetNumber("%d", e.navalAttack)},
        {"Ground Defense:", sheetNumber("%d", e.groundDefense), true},
        {"Air Defense:", sheetNumber("%d", e.airDefense)},
        {"Close Defense:", sheetNumber("%d", e.closeDefense)},
        {"Target Type:", targetTypeName(e.targetType), true},
    };
}

std::vector<SheetLine> transportSheetLines(uint16_t row, int32_t price)
{
    const EquipmentRecord& e = equipmentRow(row);
    return {
        {equipmentName(e), " "},
        {unitClassName(e.equipClass), " "},
        {"Cost:", sheetNumber("%d", price), true},
        {"MaxFuel:", sheetNumber("%d", e.maxFuel), true},
        {moveModeName(e.moveMode), " ", true},
        {"Movement:", sheetNumber("%d", e.maxMove), true},
        {"Spotting:", sheetNumber("%d", e.spotRange)},
        {"Initiative:", sheetNumber("%d", e.initiative), true},
        {"Soft Attack:", sheetNumber("%d", e.softAttack)},
        {"Hard Attack:", sheetNumber("%d", e.hardAttack)},
        {"Air Attack:", sheetNumber(e.airAttack != 0 ? "[%d]" : "%d", e.airAttack)},
        {"Ground Defense:", sheetNumber("%d", e.groundDefense), true},
        {"Air Defense:", sheetNumber("%d", e.airDefense)},
        {"Close Defense:", sheetNumber("%d", e.closeDefense)},
        {"Target Type:", targetTypeName(e.targetType), true},
    };
}

EquipmentDataSheet::EquipmentDataSheet(zStyledText* labels, zStyledText* values, int32_t labelLeft,
                                       int32_t labelRight, int32_t valueLeft, int32_t valueRight, int16_t lineHeight)
    : mLabels(labels), mValues(values), mLabelLeft(labelLeft), mLabelRight(labelRight), mValueLeft(valueLeft),
      mValueRight(valueRight), mLineHeight(lineHeight)
{
}

void EquipmentDataSheet::SetSpacing(int16_t step, int16_t gap, int32_t leftLines)
{
    mSpaced = true;
    mSpacedStep = step;
    mSpacedGap = gap;
    mLeftLines = leftLines;
    // Begin sets the step from the stored spacing again; setting it here too makes lines drawn
    // before the next Begin use it at once.
    mStep = step;
}

void EquipmentDataSheet::Begin(int32_t top)
{
    // Without SetSpacing a line height of 14 gives a step of 13, while the frames below are 15
    // high, so neighbouring frames overlap by two rows.
    mStep = mSpaced ? mSpacedStep : int16_t(mLineHeight - 1);
    mLine = 0;
    // A line's frame reaches a row below the line height: with a line height one row short of the font's, the
    // lowest row of a descender (the hook of a "g") would be clipped away. The texts draw no background, so the
    // row covers nothing of the line below.
    mLabelRect.Set(mLabelLeft, top, mLabelRight, top + mLineHeight + 1);
    mValueRect.Set(mValueLeft, top, mValueRight, top + mLineHeight + 1);
}

// Both texts take the colour, and both stay in it afterwards because nothing is restored.
void EquipmentDataSheet::Draw(const std::vector<SheetLine>& lines, int32_t top, const zColor& color)
{
    Begin(top);
    mLabels->SetForeColor(color);
    mValues->SetForeColor(color);
    for (const SheetLine& line : lines) {
        if (line.gapBefore) SheetGap();
        DrawSheetText(line.label.c_str(), line.value.c_str());
    }
}

void EquipmentDataSheet::DrawSheetText(const char* label, const char* text)
{
    // The name and the class read from the left; the labels below them line up on the right.
    mLabels->SetJustify(mLine < mLeftLines ? 1 : zStyledText::kRight);
    mValues->SetJustify(1);
    zString s;
    s.AssignText(label);
    mLabels->Assign(s);
    mLabels->SetFrame(mLabelRect);
    mLabels->Draw();
    s.AssignText(text);
    mValues->Assign(s);
    mValues->SetFrame(mValueRect);
    mValues->Draw();
    // The count decides the label alignment above, so it rises with each line drawn; gaps do not
    // count as lines.
    ++mLine;
    mLabelRect.Offset(0, mStep);
    mValueRect.Offset(0, mStep);
}

void EquipmentDataSheet::DrawSheetValue(const char* label, const char* format, int32_t number)
{
    char text[32];
    std::snprintf(text, sizeof text, format, int(number));
    DrawSheetText(label, text);
}

void EquipmentDataSheet::SheetGap()
{
    // With a step of 13 and a trim of 1 the gap is 13 / 3 - 1 = 3 pixels. A gap given through
    // SetSpacing is used as it stands, without the trim.
    const int32_t gap = mSpaced ? mSpacedGap : mStep / 3 - mGapTrim;
    mLabelRect.Offset(0, gap);
    mValueRect.Offset(0, gap);
}
