#pragma once
// The chunks of the program's own resource file (menus and cursors), a resource file of the usual form (see
// zResourceFile.h). A chunk's id is the resource's number; its data (big-endian) begins with the resource's name
// in a field of 16 bytes, terminated within it and padded with zeros, so a resource is found by number or by name:
//
//   'MenT' menu template:  name[16], text length (u32), the template text (that many bytes, no zero byte; at most
//                          64 KiB) in the window system's menu template form
//   'Curs' cursor:         name[16], width, height, hot spot x, hot spot y (u16 each; 1 to 64 wide and high, the hot
//                          spot inside), width x height colour indices of the screen's palette (rows top down), then
//                          width x height mask bytes (1 drawn, 0 transparent)
//
// The decoders are readers of hostile input: they check every field and the chunk's exact size before they answer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "framework/base/ResourceTypes.h"

constexpr uint32_t kResourceMenuTemplate = MakeResourceType("MenT");
constexpr uint32_t kResourceCursor = MakeResourceType("Curs");

inline constexpr size_t kProgramResourceNameSize = 16;
inline constexpr size_t kMenuTemplateMaxSize = 65536;
inline constexpr int kProgramCursorMaxSide = 64;

struct ProgramCursor {
    int width = 0;
    int height = 0;
    int hotX = 0;
    int hotY = 0;
    std::vector<uint8_t> indices;   // width x height, rows top down
    std::vector<uint8_t> mask;      // width x height, 1 drawn
};

// The name a chunk's data begins with. False when the data is too short, the name is empty or not terminated in
// its field, or the field is not padded with zeros.
bool ReadProgramResourceName(const uint8_t* data, size_t size, std::string& name);

// Chunk data (after the chunk header) of a menu template; false with the reason in `error` when the name or the
// text does not fit the form.
bool EncodeMenuTemplateChunk(const std::string& name, const std::string& text, std::vector<uint8_t>& data,
                             std::string* error = nullptr);
bool DecodeMenuTemplateChunk(const uint8_t* data, size_t size, std::string& name, std::string& text,
                             std::string* error = nullptr);

// Chunk data of a cursor; false with the reason when the name or the image does not fit the form.
bool EncodeCursorChunk(const std::string& name, const ProgramCursor& cursor, std::vector<uint8_t>& data,
                       std::string* error = nullptr);
bool DecodeCursorChunk(const uint8_t* data, size_t size, std::string& name, ProgramCursor& cursor,
                       std::string* error = nullptr);
