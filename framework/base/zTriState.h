#pragma once
// zTriState: a three-valued attribute in one byte: 0 off, 1 on, 2 on but following the parent.
// Compared by the byte value. Header-only; the constants kTriStateOff/On/Follow live with the framework
// constants.

#include <cstdint>

class zTriState {
public:
    static constexpr uint8_t kOff = 0;
    static constexpr uint8_t kOn = 1;
    static constexpr uint8_t kFollow = 2;

    constexpr zTriState() : mValue(kOff) {}
    constexpr zTriState(uint8_t value) : mValue(value) {}
    constexpr zTriState(const zTriState& other) = default;
    constexpr zTriState& operator=(const zTriState& other) = default;

    constexpr uint8_t GetValue() const { return mValue; }
    constexpr bool operator==(const zTriState& other) const { return mValue == other.mValue; }
    constexpr bool operator!=(const zTriState& other) const { return mValue != other.mValue; }

private:
    uint8_t mValue;
};
