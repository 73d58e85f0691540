/*
 * Checks two kinds of byte-order helper and an overlapping block move. The hooks must leave values
 * alone on a little-endian machine, while the swap functions must reverse the bytes. The expected
 * words also assume a little-endian host.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <numeric>

#include "framework/base/ByteOrder.h"

TEST(ByteOrder, HooksLeaveLittleEndianFieldsAsStored)
{
    // The game's files are little-endian: on this machine the hooks change nothing.
    int16_t s16 = -2;
    uint16_t u16 = 0x1234;
    int32_t s32 = -70000;
    uint32_t u32 = 0xA1B2C3D4u;
    int16_t a16[3] = {1, -1, 300};
    uint16_t au16[2] = {0xFFFE, 7};
    int32_t a32[2] = {1 << 20, -5};
    unsigned char bytes[4] = {1, 2, 3, 4};
    SwapInt8(bytes);
    SwapInt8Array(bytes, 4);
    SwapInt16(&s16);
    // The same hook takes signed and unsigned 16-bit fields.
    SwapInt16(&u16);
    SwapInt16Array(a16, 3);
    SwapUInt16Array(au16, 2);
    SwapInt32(&s32);
    SwapUInt32(&u32);
    SwapInt32Array(a32, 2);
    EXPECT_EQ(s16, -2);
    EXPECT_EQ(u16, 0x1234);
    EXPECT_EQ(s32, -70000);
    EXPECT_EQ(u32, 0xA1B2C3D4u);
    EXPECT_EQ(a16[2], 300);
    EXPECT_EQ(au16[0], 0xFFFE);
    EXPECT_EQ(a32[1], -5);
    EXPECT_EQ(bytes[3], 4);
}

TEST(ByteOrder, RealSwapsReverseTheBytes)
{
    // Big-endian words as a resource file stores them.
    const unsigned char stored[4] = {'R', 'L', 'E', 'i'};
    uint32_t word;
    std::memcpy(&word, stored, 4);
    // The stored bytes load as 0x69454C52 and swap to 0x524C4569; a second swap restores the
    // stored order.
    SwapBytes32(&word);
    EXPECT_EQ(word, 0x524C4569u);
    ByteSwap32(&word);
    EXPECT_EQ(std::memcmp(&word, stored, 4), 0);

    int32_t negative = -2; // FF FF FF FE
    // A negative value shows whether the sign leaks: shifting right by 24 without masking would
    // turn the result into 0xFFFFFFFF.
    ByteSwap32(&negative);
    EXPECT_EQ(static_cast<uint32_t>(negative), 0xFEFFFFFFu);

    uint16_t u = 0x0102;
    SwapBytes16(&u);
    EXPECT_EQ(u, 0x0201);
    int16_t s = static_cast<int16_t>(0x80FF);
    ByteSwap16(&s);
    EXPECT_EQ(static_cast<uint16_t>(s), 0xFF80);
}

TEST(ByteOrder, BlockMoveHandlesOverlap)
{
    unsigned char buffer[16];
    std::iota(buffer, buffer + 16, 1);
    // The destination starts two bytes into the source. A plain ascending copy would reread bytes
    // it had just written and repeat 1, 2, 1, 2.
    EXPECT_EQ(BlockMove(buffer + 2, buffer, 10), buffer + 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buffer[2 + i], i + 1);
    }
    std::iota(buffer, buffer + 16, 1);
    // Here the overlap runs the other way, so a descending copy would be the one to spoil its
    // source.
    BlockMove(buffer, buffer + 2, 10);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(buffer[i], i + 3);
    }
    BlockMove(nullptr, nullptr, 0); // nothing to move
}
