/*
 * Two families share the same reversal helpers: the hooks go through Hook16 and Hook32, which
 * return at once on a little-endian host, while the ByteSwap functions reverse on every host. A
 * second reversal restores the value, so one function serves both directions.
 */
#include "framework/base/ByteOrder.h"

#include <bit>
#include <cstring>

namespace {

constexpr bool kLittleEndianHost = std::endian::native == std::endian::little;

uint16_t Reverse16(uint16_t v)
{
    // The shift works on a promoted int and can pass 16 bits; the cast drops the excess: 0x1234
    // gives 0x12 | 0x123400, cut to 0x3412.
    return static_cast<uint16_t>((v >> 8) | (v << 8));
}

uint32_t Reverse32(uint32_t v)
{
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
}

void Reverse16InPlace(void* p)
{
    uint16_t v;
    // Copying through a local lets p be unaligned, which a direct uint32_t access would not allow.
    std::memcpy(&v, p, sizeof v);
    v = Reverse16(v);
    std::memcpy(p, &v, sizeof v);
}

void Reverse32InPlace(void* p)
{
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    v = Reverse32(v);
    std::memcpy(p, &v, sizeof v);
}

void Hook16(void* p, int32_t count)
{
    if (kLittleEndianHost) {
        return;
    }
    // A zero or negative count touches nothing.
    for (int32_t i = 0; i < count; ++i) {
        Reverse16InPlace(static_cast<unsigned char*>(p) + 2 * i);
    }
}

void Hook32(void* p, int32_t count)
{
    if (kLittleEndianHost) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        Reverse32InPlace(static_cast<unsigned char*>(p) + 4 * i);
    }
}

} // namespace

// Single bytes have no order.
void SwapInt8(void*) {}
void SwapInt8Array(void*, int32_t) {}

void SwapInt16(int16_t* value) { Hook16(value, 1); }
void SwapInt16(uint16_t* value) { Hook16(value, 1); }
void SwapInt16Array(int16_t* values, int32_t count) { Hook16(values, count); }
void SwapUInt16Array(uint16_t* values, int32_t count) { Hook16(values, count); }
void SwapUInt32(uint32_t* value) { Hook32(value, 1); }
void SwapInt32(int32_t* value) { Hook32(value, 1); }
void SwapInt32(uint32_t* value) { Hook32(value, 1); }
void SwapInt32Array(int32_t* values, int32_t count) { Hook32(values, count); }

void ByteSwap16(uint16_t* value) { Reverse16InPlace(value); }
void ByteSwap16(int16_t* value) { Reverse16InPlace(value); }
void ByteSwap32(uint32_t* value) { Reverse32InPlace(value); }
void ByteSwap32(int32_t* value) { Reverse32InPlace(value); }

void* BlockMove(void* destination, const void* source, size_t count)
{
    // memmove needs valid pointers even for zero bytes, so this test lets an empty block come with
    // null ones.
    if (count != 0) {
        std::memmove(destination, source, count);
    }
    return destination;
}
