// The available-memory figure: read from meminfo text defensively, from the machine, or supplied by a test.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "platform/sys/SysMemory.h"

namespace {

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// MemAvailable is preferred wherever it stands, and MemFree is the fallback when it is absent or
// unreadable. "kB" multiplies by 1024, and a number without a unit is taken as bytes.
TEST(SysMemoryTest, ParsesMeminfoText)
{
    struct Case {
        const char* name;
        std::string text;
        bool found;
        uint64_t bytes;
    };
    // In the second saturating row the number itself fits: 18014398509481984 is 2^54, but times
    // 1024 it is 2^64, one more than kMax. The garbage row gives its length because the text
    // starts with a NUL.
    const Case cases[] = {
        {"usual", "MemTotal:       16314304 kB\nMemFree:          812340 kB\nMemAvailable:    9051236 kB\n"
                  "Buffers:          420000 kB\n", true, 9051236ull * 1024},
        {"available before free", "MemAvailable: 10 kB\nMemFree: 99 kB\n", true, 10240},
        {"old kernel: free only", "MemTotal: 8192 kB\nMemFree: 8 kB\n", true, 8192},
        {"no unit: bytes", "MemAvailable: 8388608\n", true, 8388608},
        {"CRLF and no final newline", "MemFree: 1 kB\r\nMemAvailable: 2 kB", true, 2048},
        {"saturates", "MemAvailable: 99999999999999999999999 kB\n", true, kMax},
        {"saturates on the unit", "MemAvailable: 18014398509481984 kB\n", true, kMax},
        {"first of two", "MemAvailable: 1 kB\nMemAvailable: 5 kB\n", true, 1024},
        {"bad value, then free", "MemAvailable: lots kB\nMemFree: 3 kB\n", true, 3072},
        {"unknown unit", "MemAvailable: 3 MB\n", false, 0},
        {"negative", "MemAvailable: -3 kB\n", false, 0},
        {"prefix of a name", "MemAvailableX: 3 kB\nXMemFree: 4 kB\n", false, 0},
        {"empty", "", false, 0},
        {"garbage", std::string("\0\xff:\n::: kB\n", 11), false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a failed parse is seen to set the result to 0.
        uint64_t bytes = 77;
        EXPECT_EQ(sysParseAvailableMemory(c.text, bytes), c.found) << c.name;
        EXPECT_EQ(bytes, c.bytes) << c.name;
    }
}

// A supplied figure stays in force until it is forgotten, so the test must end by forgetting it.
TEST(SysMemoryTest, MachineFigureUnlessATestSuppliesOne)
{
    uint64_t bytes = 0;
    ASSERT_TRUE(sysAvailableMemory(bytes)) << "this machine has /proc/meminfo";
    EXPECT_GT(bytes, 1u << 20);
    sysSupplyAvailableMemory(8388608);
    EXPECT_TRUE(sysAvailableMemory(bytes));
    EXPECT_EQ(bytes, 8388608u);
    // Zero is a figure like any other and does not mean that nothing was supplied.
    sysSupplyAvailableMemory(0);
    EXPECT_TRUE(sysAvailableMemory(bytes));
    EXPECT_EQ(bytes, 0u);
    sysForgetSuppliedMemory();
    EXPECT_TRUE(sysAvailableMemory(bytes));
    // The last supplied figure was 0, so a result above 1 MiB must come from the machine again.
    EXPECT_GT(bytes, 1u << 20);
}

}  // namespace
