#pragma once
// A briefing file ("BDB0001.BRF" ...): little-endian, a 32-bit line count n, then n line records of 200 bytes,
// each a text ended by a zero byte (a record without one ends at its 200th byte).
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class zFile;

constexpr int32_t kBriefingLineSize = 200;

// Reads the lines of the bytes into lines, at most maxLines of them (the rest is left unread, no error). Answers
// 0, or kErr_EndOfFile when the bytes end before the count or a record is complete (the whole records before that
// point are kept).
int32_t ParseBriefingFile(const uint8_t* data, size_t size, size_t maxLines, std::vector<std::string>& lines);

// The same from a file (opened for reading and closed again; its reporting as the caller set it): the file's own
// error of the open, or of a read, or kErr_EndOfFile as above.
int32_t ReadBriefingFile(zFile& file, size_t maxLines, std::vector<std::string>& lines);

// The bytes of a briefing file of these lines (each cut to 199 characters).
std::vector<uint8_t> EncodeBriefingFile(const std::vector<std::string>& lines);
