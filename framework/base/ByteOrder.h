#pragma once
// Byte order of the system's data, and the overlapping block copy.
//
// The game's own files are little-endian. Their readers and writers call a hook around every
// multi-byte field: on a copy of the value before writing it, and in place after reading it. On a
// little-endian machine the hooks leave the data as it is; on a big-endian one they swap it.
//
// Resource files and map encode files are big-endian: they are turned to the machine's order with the
// real swaps (ByteSwap16/SwapBytes16, ByteSwap32/SwapBytes32), which always reverse the bytes.

#include <cstddef>
#include <cstdint>

// ---- hooks around little-endian fields ----
void SwapInt8(void* value);
void SwapInt8Array(void* values, int32_t count);
void SwapInt16(int16_t* value);
void SwapInt16(uint16_t* value);
void SwapInt16Array(int16_t* values, int32_t count);
void SwapUInt16Array(uint16_t* values, int32_t count);
void SwapUInt32(uint32_t* value);
void SwapInt32(int32_t* value);
void SwapInt32(uint32_t* value);
void SwapInt32Array(int32_t* values, int32_t count);

// ---- real swaps, in place ----
void ByteSwap16(uint16_t* value);
void ByteSwap16(int16_t* value);
void ByteSwap32(uint32_t* value);
void ByteSwap32(int32_t* value);
inline void SwapBytes16(uint16_t* value) { ByteSwap16(value); }
inline void SwapBytes16(int16_t* value) { ByteSwap16(value); }
inline void SwapBytes32(uint32_t* value) { ByteSwap32(value); }
inline void SwapBytes32(int32_t* value) { ByteSwap32(value); }

// Copies count bytes; the two areas may overlap. Returns destination.
void* BlockMove(void* destination, const void* source, size_t count);
