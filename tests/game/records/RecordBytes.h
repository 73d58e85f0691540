#pragma once
// Byte strings for the tests of the e-mail records and their packing: the type, and one string followed by another.
#include <cstdint>
#include <vector>

using Bytes = std::vector<uint8_t>;

inline Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}
