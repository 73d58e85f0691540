// The equipment file "quorequp.eqp": a 16-bit count N, then N records of 50 bytes, little-endian. Record k fills
// equipmentTable row k, so the file's first record is row 0 ("none").
//
// The reader validates the whole file before the table changes: N at most 450, every name terminated within its
// 20 bytes, class 0-17, target type 0-3, movement mode 0-7, medium 0-1, availability 0-2, and nothing after the
// last record. A bad file raises "exFileError" (kErr_EndOfFile when cut short, kErr_BadName otherwise) and leaves
// equipmentTable as it was.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/model/EquipmentTable.h"

class zFile;

constexpr int kEquipmentFileRecordBytes = 50;
extern const char kEquipmentFileName[];   // "quorequp.eqp"

// True when a row may stand in the file (the reader's checks on one record).
bool isValidEquipmentRecord(const EquipmentRecord& row);

// Reads and validates the whole file (opened and closed here) into rows; equipmentTable is not touched.
void readEquipmentFile(zFile& file, std::vector<EquipmentRecord>& rows);
// Clears all 450 rows, copies the rows in (at most 450) and makes ships, submarines, carriers and air and sea
// transports (classes 11-14 and above 15) available.
void commitEquipmentTable(const std::vector<EquipmentRecord>& rows);

// The start-up loader: "quorequp.eqp" in the data folder (see MapFiles.h). True when loaded; a missing or bad file
// raises "exFileError" and leaves the table as it was.
bool loadEquipmentFile();
// The same from a given file.
bool loadEquipmentFile(zFile& file);

// Writes the rows as an equipment file (field by field; replaced atomically). Refuses (exFileError, kErr_BadName,
// nothing written) more than 450 rows or a row the reader would refuse.
void writeEquipmentFile(zFile& file, const std::vector<EquipmentRecord>& rows);
// The same at a path (POSIX or the system's form); 0 or the file error number.
int32_t writeEquipmentFileAt(const std::string& path, const std::vector<EquipmentRecord>& rows);
