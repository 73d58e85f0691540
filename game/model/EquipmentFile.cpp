/*
 * Moves equipment records between the game's data file and equipmentTable. Reading decodes a file
 * into a staged vector through readRecord, and commitEquipmentTable then copies the result into
 * the shared table; loadEquipmentFile runs the two in that order. Writing goes the other way, from
 * the caller's rows through writeEquipmentBody to writeRecord. Both directions apply
 * isValidEquipmentRecord, so they accept the same rows.
 */
#include "game/model/EquipmentFile.h"

#include <cstring>

#include "framework/base/zFile.h"
#include "game/model/GameEnums.h"
#include "game/model/MapFiles.h"
#include "game/model/TaggedGameFileFields.h"

const char kEquipmentFileName[] = "quorequp.eqp";

bool isValidEquipmentRecord(const EquipmentRecord& row)
{
    // The search covers exactly the 20 name bytes, so a name that fills all of them without a zero
    // is refused.
    return std::memchr(row.name, 0, sizeof row.name) != nullptr && row.equipClass < kUnitClassCount &&
           row.targetType < kTargetTypeCount && row.moveMode < kMoveModeCount && row.moveMedium <= 1 &&
           row.availability <= 2;
}

namespace {

// The order of the calls is the file layout and must match writeRecord; the field sizes add up to
// 50 bytes.
void readRecord(GameFieldReader& in, EquipmentRecord& row)
{
    row = EquipmentRecord{};
    // The buffer is one byte longer than the field, but 20 bytes are copied, so the terminator has
    // to lie among those 20.
    char name[sizeof row.name + 1];
    in.Text(name, sizeof row.name, true);
    std::memcpy(row.name, name, sizeof row.name);
    row.equipClass = in.U8();
    row.softAttack = in.U8();
    row.hardAttack = in.U8();
    row.airAttack = in.U8();
    row.navalAttack = in.U8();
    row.groundDefense = in.U8();
    row.airDefense = in.U8();
    row.closeDefense = in.U8();
    row.targetType = in.U8();
    row.bombingValue = in.U16();
    row.initiative = in.U8();
    row.range = in.U8();
    row.spotRange = in.U8();
    row.moveMedium = in.U8();
    row.moveMode = in.U8();
    row.maxMove = in.U8();
    row.maxFuel = in.U8();
    row.maxAmmo = in.U8();
    row.maxStrength = in.U8();
    row.availability = in.U8();
    row.prestigeMultiple = in.U8();
    row.shape = in.U16();
    row.animShape = in.U16();
    row.month = in.U8();
    row.year = in.U8();
    row.decay = in.U8();
    row.transportable = in.U8();
    in.Require(isValidEquipmentRecord(row));
}

void writeRecord(GameFieldWriter& out, const EquipmentRecord& row)
{
    out.Text(row.name, sizeof row.name);
    // Class and target type are 32-bit in memory and one byte in the file. writeEquipmentBody has
    // checked them by now, so the cast loses nothing.
    out.U8(static_cast<uint8_t>(row.equipClass));
    out.U8(row.softAttack);
    out.U8(row.hardAttack);
    out.U8(row.airAttack);
    out.U8(row.navalAttack);
    out.U8(row.groundDefense);
    out.U8(row.airDefense);
    out.U8(row.closeDefense);
    out.U8(static_cast<uint8_t>(row.targetType));
    out.U16(row.bombingValue);
    out.U8(row.initiative);
    out.U8(row.range);
    out.U8(row.spotRange);
    out.U8(row.moveMedium);
    out.U8(row.moveMode);
    out.U8(row.maxMove);
    out.U8(row.maxFuel);
    out.U8(row.maxAmmo);
    out.U8(row.maxStrength);
    out.U8(row.availability);
    out.U8(row.prestigeMultiple);
    out.U16(row.shape);
    out.U16(row.animShape);
    out.U8(row.month);
    out.U8(row.year);
    out.U8(row.decay);
    out.U8(row.transportable);
}

}  // namespace

void readEquipmentFile(zFile& file, std::vector<EquipmentRecord>& rows)
{
    std::vector<EquipmentRecord> staged;
    readWholeGameFile(file, [&](zFile& f) {
        GameFieldReader in(f);
        const uint16_t count = in.U16();
        // Checked before the resize, so a bad count cannot ask for more than 450 rows.
        in.Require(count <= kEquipmentRows);
        staged.resize(count);
        for (EquipmentRecord& row : staged)
            readRecord(in, row);
        in.RequireEnd();
    });
    // Reached when the whole file has passed; an exception before this leaves the caller's rows
    // unchanged.
    rows.swap(staged);
}

void commitEquipmentTable(const std::vector<EquipmentRecord>& rows)
{
    // Clearing first empties the rows past the new count: with 400 records, rows 400-449 end up
    // zero.
    resetEquipmentTable();
    const size_t count = rows.size() < static_cast<size_t>(kEquipmentRows) ? rows.size() : kEquipmentRows;
    for (size_t k = 0; k < count; ++k) {
        EquipmentRecord& row = equipmentTable[k];
        row = rows[k];
        const uint32_t cls = row.equipClass;
        // Overrides the value from the file: class 12 stored with availability 0 becomes 1, while
        // class 15 (TRUCK) keeps what the file says.
        if (cls > TRUCK || (cls >= UBOAT && cls <= CARRIER))
            row.availability = 1;
    }
}

bool loadEquipmentFile(zFile& file)
{
    std::vector<EquipmentRecord> rows;
    // Must come before the commit, since a bad file raises its error here while the table is still
    // untouched.
    readEquipmentFile(file, rows);
    commitEquipmentTable(rows);
    return true;
}

bool loadEquipmentFile()
{
    GameDataFile file;
    file.SetName(zString("%s", kEquipmentFileName), true);
    return loadEquipmentFile(file);
}

namespace {
void writeEquipmentBody(zFile& file, const std::vector<EquipmentRecord>& rows)
{
    // All rows are checked before the first byte goes out; the limit of 450 also lets the count
    // fit its 16 bits.
    bool valid = rows.size() <= static_cast<size_t>(kEquipmentRows);
    for (const EquipmentRecord& row : rows)
        valid = valid && isValidEquipmentRecord(row);
    if (!valid)
        failGameFile(file, kErr_BadName);
    GameFieldWriter out(file);
    out.U16(static_cast<uint16_t>(rows.size()));
    for (const EquipmentRecord& row : rows)
        writeRecord(out, row);
}
}  // namespace

void writeEquipmentFile(zFile& file, const std::vector<EquipmentRecord>& rows)
{
    writeWholeGameFile(file, [&](zFile& f) { writeEquipmentBody(f, rows); });
}

int32_t writeEquipmentFileAt(const std::string& path, const std::vector<EquipmentRecord>& rows)
{
    return writeGameFileAt(path, [&](zFile& f) { writeEquipmentBody(f, rows); });
}
