/*
 * Answers how many bytes programs may still take, either from a supplied figure or by reading
 * /proc/meminfo into a string and parsing it line by line. The supplied figure sits in
 * process-wide variables without a lock, so it must not change while another thread asks.
 */
#include "platform/sys/SysMemory.h"

#include <cstdio>
#include <limits>
#include <string>

namespace {

// Kept apart from the figure so that a supplied 0 counts as a real answer.
bool sSupplied = false;
uint64_t sSuppliedBytes = 0;

constexpr uint64_t kMax = std::numeric_limits<uint64_t>::max();

// "<spaces><digits><spaces>[kB]" after the colon; the value in bytes, saturated. False without digits.
bool ParseValue(std::string_view text, uint64_t& bytes)
{
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const size_t first = i;
    uint64_t value = 0;
    bool saturated = false;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        const uint64_t digit = uint64_t(text[i] - '0');
        // Tests value * 10 + digit against the maximum without overflowing: after
        // 1844674407370955161 a digit 5 still fits, a digit 6 saturates. The flag stays set, so
        // later digits no longer matter.
        if (value > (kMax - digit) / 10) saturated = true;
        else value = value * 10 + digit;
    }
    if (i == first) return false;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    const std::string_view unit = text.substr(i);
    uint64_t scale = 1;
    if (unit == "kB" || unit == "KB" || unit == "kb") scale = 1024;
    else if (!unit.empty()) return false;
    // In kB the result saturates from 18014398509481984 upward, because 1024 times that is 2 to
    // the 64th.
    if (saturated || value > kMax / scale) bytes = kMax;
    else bytes = value * scale;
    return true;
}

}  // namespace

bool sysParseAvailableMemory(std::string_view meminfo, uint64_t& bytes)
{
    bytes = 0;
    bool haveAvailable = false, haveFree = false;
    uint64_t available = 0, free = 0;
    while (!meminfo.empty()) {
        const size_t end = meminfo.find('\n');
        std::string_view line = meminfo.substr(0, end);
        // Without a line end the rest must become empty: npos + 1 is 0, so substr would give the
        // whole text again and the loop would not end.
        meminfo = end == std::string_view::npos ? std::string_view() : meminfo.substr(end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        const size_t colon = line.find(':');
        if (colon == std::string_view::npos) continue;
        const std::string_view name = line.substr(0, colon);
        uint64_t value = 0;
        if (name == "MemAvailable" && !haveAvailable && ParseValue(line.substr(colon + 1), value)) {
            available = value;
            haveAvailable = true;
        } else if (name == "MemFree" && !haveFree && ParseValue(line.substr(colon + 1), value)) {
            free = value;
            haveFree = true;
        }
    }
    // MemAvailable wins wherever it stands in the text, even when its value is 0.
    if (haveAvailable) bytes = available;
    else if (haveFree) bytes = free;
    return haveAvailable || haveFree;
}

bool sysAvailableMemory(uint64_t& bytes)
{
    if (sSupplied) {
        bytes = sSuppliedBytes;
        return true;
    }
    bytes = 0;
    std::FILE* file = std::fopen("/proc/meminfo", "r");
    if (file == nullptr) return false;
    // The figures come in the first lines; more than this is not meminfo.
    constexpr size_t kLimit = 64 * 1024;
    std::string text;
    char chunk[4096];
    size_t got = 0;
    while (text.size() < kLimit && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
    if (text.size() > kLimit) text.resize(kLimit);
    return sysParseAvailableMemory(text, bytes);
}

void sysSupplyAvailableMemory(uint64_t bytes)
{
    sSupplied = true;
    sSuppliedBytes = bytes;
}

void sysForgetSuppliedMemory()
{
    sSupplied = false;
    sSuppliedBytes = 0;
}
