// The packed form of e-mail move files (the exact bytes the packer gives, the blocks of a file, and the damaged
// files the unpacker refuses) and the scrambled passwords with their bounded compare.
#include <algorithm>
#include <array>
#include <cstring>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/records/EMailPacking.h"
#include "tests/game/records/RecordBytes.h"

namespace {

using Damage = EMailPacking::Damage;

Bytes packBlock(const Bytes& in)
{
    Bytes out(2 * in.size() + 1);
    out.resize(EMailPacking::PackBlock(out.data(), in.data(), in.size()));
    return out;
}

Bytes repeated(size_t count, uint8_t value) { return Bytes(count, value); }

// The little-endian length of a block followed by its bytes.
Bytes sizedBlock(const Bytes& packed, uint32_t length)
{
    Bytes out{uint8_t(length), uint8_t(length >> 8), uint8_t(length >> 16), uint8_t(length >> 24)};
    return out + packed;
}
Bytes sizedBlock(const Bytes& packed) { return sizedBlock(packed, uint32_t(packed.size())); }

struct PackCase {
    const char* what;
    Bytes in;
    Bytes packed;
};

TEST(EMailPacking, BlocksPackToTheseExactBytes)
{
    const PackCase cases[] = {
        {"plain text", {'a', 'b', 'c'}, {0x61, 0x62, 0x63}},
        {"a run of four", {0, 0, 0, 0}, {1, 4, 0}},
        {"a single escape byte is doubled", {1}, {1, 1}},
        {"three escape bytes stay doubled", {1, 1, 1}, {1, 1, 1, 1, 1, 1}},
        {"four escape bytes make a run", {1, 1, 1, 1}, {1, 4, 1}},
        {"a run of three stays literal", {7, 7, 7, 9}, {7, 7, 7, 9}},
        {"a pair stays literal", {7, 7, 9}, {7, 7, 9}},
        {"two pairs", {4, 4, 5, 5}, {4, 4, 5, 5}},
        {"a pair before an escape byte", {2, 2, 1}, {2, 2, 1, 1}},
        {"an escape byte among literals", {2, 1, 3}, {2, 1, 1, 3}},
        {"a run after literals", {9, 3, 3, 3, 3}, {9, 1, 4, 3}},
        {"a pair before a run", {5, 5, 6, 6, 6, 6}, {5, 5, 1, 4, 6}},
        {"literals after a run", {0, 0, 0, 0, 0, 8, 9}, {1, 5, 0, 8, 9}},
        {"a run of three after a run is cut", repeated(255, 0) + repeated(3, 0), {1, 255, 0, 0, 0, 0}},
        {"a long run is cut at 255", repeated(300, 6), {1, 255, 6, 1, 45, 6}},
        {"the last byte has no successor", {3, 4}, {3, 4}},
    };
    for (const PackCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(packBlock(c.in), c.packed);
        Bytes back(c.in.size());
        size_t length = 0;
        EXPECT_EQ(EMailPacking::UnpackBlock(back.data(), back.size(), c.packed.data(), c.packed.size(), length),
                  Damage::kOk);
        back.resize(length);
        EXPECT_EQ(back, c.in);
    }
}

// Blocks of random bytes, biased to runs and escape bytes, come back whole, and never pack past two bytes each.
TEST(EMailPacking, AnyBlockUnpacksToItself)
{
    std::mt19937 random(20261212);
    for (int trial = 0; trial < 2000; ++trial) {
        Bytes in(random() % 51);
        for (size_t i = 0; i < in.size(); ++i)
            in[i] = (i > 0 && random() % 2 == 0) ? in[i - 1] : uint8_t(random() % 4);
        const Bytes packed = packBlock(in);
        ASSERT_LE(packed.size(), 2 * in.size());
        Bytes back(EMailPacking::kBlockBytes);
        size_t length = 0;
        ASSERT_EQ(EMailPacking::UnpackBlock(back.data(), back.size(), packed.data(), packed.size(), length),
                  Damage::kOk);
        back.resize(length);
        ASSERT_EQ(back, in);
    }
}

TEST(EMailPacking, AFileIsCutIntoBlocksOfFifty)
{
    Bytes file(120);
    for (size_t i = 0; i < file.size(); ++i)
        file[i] = uint8_t(10 + i);   // no runs, no escape byte: each block packs to itself
    const Bytes packed = EMailPacking::PackFile(file);
    const Bytes expected = sizedBlock(Bytes(file.begin(), file.begin() + 50)) +
                           sizedBlock(Bytes(file.begin() + 50, file.begin() + 100)) +
                           sizedBlock(Bytes(file.begin() + 100, file.end()));
    EXPECT_EQ(packed, expected);

    Bytes back;
    EXPECT_EQ(EMailPacking::UnpackFile(packed, back), Damage::kOk);
    EXPECT_EQ(back, file);

    // A file of whole blocks has no short last one; an empty file and an empty pack map to each other.
    const Bytes zeros(100, 0);
    EXPECT_EQ(EMailPacking::PackFile(zeros), sizedBlock({1, 50, 0}) + sizedBlock({1, 50, 0}));
    EXPECT_TRUE(EMailPacking::PackFile(Bytes{}).empty());
    back = {1, 2, 3};
    EXPECT_EQ(EMailPacking::UnpackFile(Bytes{}, back), Damage::kOk);
    EXPECT_TRUE(back.empty());
}

struct DamageCase {
    const char* what;
    Bytes file;
    Damage damage;
};

TEST(EMailPacking, DamagedFilesAreRefusedWhole)
{
    const Bytes fifty(50, 7);
    const Bytes good = sizedBlock({1, 50, 7});
    const DamageCase cases[] = {
        {"a length of zero", good + sizedBlock({}, 0), Damage::kBadLength},
        {"a length above 100", sizedBlock(repeated(101, 9)), Damage::kBadLength},
        {"a length past 32 bits' sign", good + sizedBlock({9}, 0x80000001u), Damage::kBadLength},
        {"a length beyond the bytes left", sizedBlock({9, 9, 9}, 4), Damage::kCutBlock},
        {"a length field cut short", good + Bytes{3, 0}, Damage::kCutLength},
        {"an escape cut after its first byte", sizedBlock({9, 1}), Damage::kCutEscape},
        {"an escape cut after its count", sizedBlock({9, 1, 6}), Damage::kCutEscape},
        {"an escape with a count of 2", sizedBlock({1, 2, 9}), Damage::kBadEscape},
        {"an escape with a count of 0", sizedBlock({1, 0, 9}), Damage::kBadEscape},
        {"a block past 50 bytes by a run", sizedBlock({1, 255, 0}), Damage::kBlockTooLong},
        {"a block past 50 bytes by literals", sizedBlock(repeated(51, 9)), Damage::kBlockTooLong},
        {"a block past 50 bytes by one", sizedBlock({1, 50, 0, 1, 1}), Damage::kBlockTooLong},
        {"a short block before the last", sizedBlock({1, 10, 0}) + good, Damage::kBlockTooShort},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes out{1, 2, 3};
        EXPECT_EQ(EMailPacking::UnpackFile(c.file, out), c.damage);
        EXPECT_TRUE(out.empty());
    }

    // The largest packed block (fifty doubled escape bytes) is taken.
    Bytes ones;
    for (int i = 0; i < 50; ++i)
        ones = ones + Bytes{1, 1};
    Bytes out;
    EXPECT_EQ(EMailPacking::UnpackFile(sizedBlock(ones), out), Damage::kOk);
    EXPECT_EQ(out, repeated(50, 1));

    // The total size is capped.
    const Bytes packed = EMailPacking::PackFile(repeated(120, 3));
    EXPECT_EQ(EMailPacking::UnpackFile(packed, out, 120), Damage::kOk);
    EXPECT_EQ(EMailPacking::UnpackFile(packed, out, 119), Damage::kTooLarge);
    EXPECT_TRUE(out.empty());
}

// ---- passwords ----
using Field = std::array<uint8_t, EMailPacking::kPasswordBytes>;

Field scrambled(const char* text)
{
    Field field;
    field.fill(0xAA);   // stale bytes of an earlier password
    EMailPacking::ScramblePassword(text, field.data());
    return field;
}

Field fieldOf(std::initializer_list<uint8_t> bytes)
{
    Field field{};
    std::copy(bytes.begin(), bytes.end(), field.begin());
    return field;
}

TEST(EMailPasswords, ScrambledByInputPositionAndZeroFilled)
{
    // Each byte XOR its input position mod 8; a carriage return is skipped and shifts the rest.
    EXPECT_EQ(scrambled("abc"), fieldOf({0x61, 0x63, 0x61}));
    EXPECT_EQ(scrambled("ab\rc"), fieldOf({0x61, 0x63, 0x60}));
    EXPECT_EQ(scrambled("\rA"), fieldOf({'A' ^ 1}));
    EXPECT_EQ(scrambled("abcdefghij"),
              fieldOf({'a', 'b' ^ 1, 'c' ^ 2, 'd' ^ 3, 'e' ^ 4, 'f' ^ 5, 'g' ^ 6, 'h' ^ 7, 'i', 'j' ^ 1}));
    EXPECT_EQ(scrambled(""), Field{});

    // Only the first 20 positions of a longer text count; a text of exactly 20 bytes without terminator is read
    // no further.
    char twenty[20];
    std::memset(twenty, 'z', sizeof twenty);
    const Field full = scrambled(twenty);
    EXPECT_EQ(full, scrambled("zzzzzzzzzzzzzzzzzzzzzzzzz"));
    EXPECT_EQ(full[19], uint8_t('z' ^ 3));
}

TEST(EMailPasswords, CompareIsExactAndBoundedToTheField)
{
    struct Case {
        const char* stored;
        const char* entered;
        bool match;
    };
    const Case cases[] = {
        {"abc", "abc", true},
        {"abc", "Abc", false},        // case counts
        {"abc", "abc\r", true},       // a trailing carriage return is skipped
        {"ab\rc", "ab\rc", true},
        {"ab\rc", "abc", false},      // the return shifts the key of the letters after it
        {"abc", "ab", false},
        {"abc", "abcd", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.entered);
        const Field stored = scrambled(c.stored);
        EXPECT_EQ(EMailPacking::PasswordMatchesText(stored.data(), c.entered), c.match);
    }

    // A field from a file may carry bytes after its terminator, or none at all: the compare stays within 20 bytes.
    Field stored = scrambled("abc");
    stored[5] = 0x55;
    EXPECT_TRUE(EMailPacking::PasswordMatchesText(stored.data(), "abc"));
    Field a, b;
    a.fill('q');
    b.fill('q');
    EXPECT_TRUE(EMailPacking::PasswordsMatch(a.data(), b.data()));
    b[19] = 'r';
    EXPECT_FALSE(EMailPacking::PasswordsMatch(a.data(), b.data()));

    EXPECT_FALSE(EMailPacking::HasPassword(scrambled("").data()));
    EXPECT_TRUE(EMailPacking::HasPassword(scrambled("x").data()));
}

}   // namespace
