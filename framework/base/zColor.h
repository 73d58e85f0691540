#pragma once
// zColor: red, green and blue stored as blue, green, red and a spare byte (the platform's colour-table
// entry order), followed by a change flag. Header-only, with the twenty standard colours: the colours
// the platform reserves in palette entries 0-9 and 246-255, in the order of those entries.

#include <cstdint>

class zColor {
public:
    constexpr zColor() : mBlue(0), mGreen(0), mRed(0), mSpare(0), mChanged(1) {}
    constexpr zColor(uint8_t red, uint8_t green, uint8_t blue)
        : mBlue(blue), mGreen(green), mRed(red), mSpare(0), mChanged(1)
    {
    }
    constexpr zColor(const zColor& other) = default; // the change flag is copied too
    constexpr zColor& operator=(const zColor& other) { return Assign(other); }

    constexpr zColor& SetBlack() { return Set(0, 0, 0); }
    constexpr zColor& Set(uint8_t red, uint8_t green, uint8_t blue)
    {
        mRed = red;
        mGreen = green;
        mBlue = blue;
        mChanged = 1;
        return *this;
    }
    constexpr zColor& CopyFrom(const zColor& other)
    {
        mBlue = other.mBlue;
        mGreen = other.mGreen;
        mRed = other.mRed;
        mSpare = other.mSpare;
        mChanged = other.mChanged;
        return *this;
    }
    constexpr zColor& Assign(const zColor& other) { return CopyFrom(other); }

    // Equal change flags and equal red, green and blue.
    constexpr bool IsEqual(const zColor& other) const
    {
        return mChanged == other.mChanged && mRed == other.mRed && mGreen == other.mGreen && mBlue == other.mBlue;
    }
    constexpr bool operator==(const zColor& other) const { return IsEqual(other); }
    constexpr bool operator!=(const zColor& other) const { return !IsEqual(other); }

    constexpr uint8_t GetRed() const { return mRed; }
    constexpr uint8_t GetGreen() const { return mGreen; }
    constexpr uint8_t GetBlue() const { return mBlue; }
    constexpr bool HasChanged() const { return mChanged != 0; }

    // The four stored bytes in the platform's order, blue in the low byte, then green, red and the spare
    // byte. A changed colour first passes through ConvertHook; the flag is then cleared.
    constexpr uint32_t GetNative()
    {
        if (mChanged != 0) {
            ConvertHook();
            mChanged = 0;
        }
        return static_cast<uint32_t>(mBlue) | (static_cast<uint32_t>(mGreen) << 8) |
               (static_cast<uint32_t>(mRed) << 16) | (static_cast<uint32_t>(mSpare) << 24);
    }

private:
    constexpr void ConvertHook() {} // nothing to convert on this system

    uint8_t mBlue;
    uint8_t mGreen;
    uint8_t mRed;
    uint8_t mSpare;
    uint8_t mChanged;
};

// The standard colours, in palette-entry order (entries 0-9, then 246-255).
inline constexpr zColor kBlack(0, 0, 0);
inline constexpr zColor kDarkRed(128, 0, 0);
inline constexpr zColor kDarkGreen(0, 128, 0);
inline constexpr zColor kOlive(128, 128, 0);
inline constexpr zColor kNavy(0, 0, 128);
inline constexpr zColor kPurple(128, 0, 128);
inline constexpr zColor kTeal(0, 128, 128);
inline constexpr zColor kLightGray(192, 192, 192);
inline constexpr zColor kMoneyGreen(192, 220, 192);
inline constexpr zColor kSkyBlue(166, 202, 240);
inline constexpr zColor kCream(255, 251, 240);
inline constexpr zColor kMediumGray(160, 160, 164);
inline constexpr zColor kGray(128, 128, 128);
inline constexpr zColor kRed(255, 0, 0);
inline constexpr zColor kGreen(0, 255, 0);
inline constexpr zColor kYellow(255, 255, 0);
inline constexpr zColor kBlue(0, 0, 255);
inline constexpr zColor kMagenta(255, 0, 255);
inline constexpr zColor kCyan(0, 255, 255);
inline constexpr zColor kWhite(255, 255, 255);

// The twenty standard colours with the palette entries they occupy.
struct zStandardColorEntry {
    const zColor* color;
    uint8_t paletteIndex;
};
inline constexpr int32_t kStandardColorCount = 20;
inline constexpr zStandardColorEntry kStandardColors[kStandardColorCount] = {
    {&kBlack, 0},         {&kDarkRed, 1},    {&kDarkGreen, 2}, {&kOlive, 3},    {&kNavy, 4},
    {&kPurple, 5},        {&kTeal, 6},       {&kLightGray, 7}, {&kMoneyGreen, 8}, {&kSkyBlue, 9},
    {&kCream, 246},       {&kMediumGray, 247}, {&kGray, 248},  {&kRed, 249},    {&kGreen, 250},
    {&kYellow, 251},      {&kBlue, 252},     {&kMagenta, 253}, {&kCyan, 254},   {&kWhite, 255},
};

// The default colour: white.
inline const zColor* gDefaultColor = &kWhite;
