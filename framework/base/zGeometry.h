#pragma once
// Value types of drawing and input: the point, the rectangle and the 16-bit rectangle of the sprite
// blitters. No base class, no virtual operations; copied by value. Header-only.

#include <cmath>
#include <cstdint>

// ---------------------------------------------------------------------------------------------------
class zPoint {
public:
    constexpr zPoint() : mX(0), mY(0) {}
    constexpr zPoint(int32_t x, int32_t y) : mX(x), mY(y) {}
    constexpr zPoint(const zPoint& other) = default;
    constexpr zPoint& operator=(const zPoint& other) { return Assign(other); }

    constexpr zPoint& Set(int32_t x, int32_t y)
    {
        mX = x;
        mY = y;
        return *this;
    }
    constexpr zPoint& CopyFrom(const zPoint& other)
    {
        mX = other.mX;
        mY = other.mY;
        return *this;
    }
    constexpr zPoint& Assign(const zPoint& other) { return CopyFrom(other); }

    // Euclidean distance of the two points.
    double DistanceTo(const zPoint& other) const
    {
        const double dx = static_cast<double>(other.mX) - static_cast<double>(mX);
        const double dy = static_cast<double>(other.mY) - static_cast<double>(mY);
        return std::sqrt(dx * dx + dy * dy);
    }

    constexpr bool operator==(const zPoint& other) const { return mX == other.mX && mY == other.mY; }
    constexpr bool operator!=(const zPoint& other) const { return !(*this == other); }

    int32_t mX;
    int32_t mY;
};

// ---------------------------------------------------------------------------------------------------
// Left, top, right, bottom: the platform's rectangle layout, so the storage can be handed on as one.
// Width and height count right and bottom as one past the last pixel and are unsigned; point containment
// counts the right and bottom edges as inside. (0, 0, 0, 0) passed where a rectangle is optional means
// the whole frame.
class zRect {
public:
    constexpr zRect() : mLeft(0), mTop(0), mRight(0), mBottom(0) {}
    constexpr zRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
        : mLeft(left), mTop(top), mRight(right), mBottom(bottom)
    {
    }
    constexpr zRect(const zRect& other) = default;
    constexpr zRect& operator=(const zRect& other) { return Assign(other); }

    constexpr zRect& SetEmpty() { return Set(0, 0, 0, 0); }
    constexpr zRect& Set(int32_t left, int32_t top, int32_t right, int32_t bottom)
    {
        mLeft = left;
        mTop = top;
        mRight = right;
        mBottom = bottom;
        return *this;
    }
    // Top-left corner to (x, y), keeping width and height.
    constexpr zRect& MoveTo(int32_t x, int32_t y)
    {
        const uint32_t width = Width();
        const uint32_t height = Height();
        mLeft = x;
        mTop = y;
        return SetSize(width, height);
    }
    constexpr zRect& SetSize(uint32_t width, uint32_t height)
    {
        mRight = Wrap(static_cast<uint32_t>(mLeft) + width);
        mBottom = Wrap(static_cast<uint32_t>(mTop) + height);
        return *this;
    }
    constexpr uint32_t Width() const { return static_cast<uint32_t>(mRight) - static_cast<uint32_t>(mLeft); }
    constexpr uint32_t Height() const { return static_cast<uint32_t>(mBottom) - static_cast<uint32_t>(mTop); }
    constexpr zRect& Offset(int32_t dx, int32_t dy)
    {
        mLeft = Wrap(static_cast<uint32_t>(mLeft) + static_cast<uint32_t>(dx));
        mRight = Wrap(static_cast<uint32_t>(mRight) + static_cast<uint32_t>(dx));
        mTop = Wrap(static_cast<uint32_t>(mTop) + static_cast<uint32_t>(dy));
        mBottom = Wrap(static_cast<uint32_t>(mBottom) + static_cast<uint32_t>(dy));
        return *this;
    }

    // A shared area that is not empty; rectangles that only touch along an edge do not intersect.
    constexpr bool Intersects(const zRect& b) const
    {
        return mTop < b.mBottom && b.mTop < mBottom && mLeft < b.mRight && b.mLeft < mRight;
    }
    constexpr bool IsEqual(const zRect& b) const
    {
        return mTop == b.mTop && mBottom == b.mBottom && mLeft == b.mLeft && mRight == b.mRight;
    }
    constexpr bool IsNotEqual(const zRect& b) const { return !IsEqual(b); }
    constexpr bool operator==(const zRect& b) const { return IsEqual(b); }
    constexpr bool operator!=(const zRect& b) const { return IsNotEqual(b); }
    // b lies inside; edges may coincide.
    constexpr bool ContainsRect(const zRect& b) const
    {
        return !(b.mLeft < mLeft || mRight < b.mRight || b.mTop < mTop || mBottom < b.mBottom);
    }
    // Inside or on any edge, the right and bottom edges included.
    constexpr bool ContainsPoint(const zPoint& p) const
    {
        return mLeft <= p.mX && p.mX <= mRight && mTop <= p.mY && p.mY <= mBottom;
    }

    constexpr zRect& CopyFrom(const zRect& other)
    {
        return Set(other.mLeft, other.mTop, other.mRight, other.mBottom);
    }
    constexpr zRect& Assign(const zRect& other) { return CopyFrom(other); }

    // left + Width / 2 (unsigned halving): an odd width puts the centre on the left middle pixel.
    constexpr int32_t CenterX() const { return Wrap(static_cast<uint32_t>(mLeft) + (Width() >> 1)); }
    constexpr int32_t CenterY() const { return Wrap(static_cast<uint32_t>(mTop) + (Height() >> 1)); }
    constexpr zPoint& GetCenter(zPoint& out) const { return out.Set(CenterX(), CenterY()); }
    constexpr zPoint GetCenter() const { return zPoint(CenterX(), CenterY()); }

    // Moves sideways so that the centre's x is the point's x (or the other rectangle's centre x).
    constexpr zRect& CenterHorizontally(const zPoint& p) { return Offset(Diff(p.mX, CenterX()), 0); }
    constexpr zRect& CenterHorizontally(const zRect& r) { return CenterHorizontally(r.GetCenter()); }
    constexpr zRect& CenterVertically(const zPoint& p) { return Offset(0, Diff(p.mY, CenterY())); }
    constexpr zRect& CenterVertically(const zRect& r) { return CenterVertically(r.GetCenter()); }
    constexpr zRect& CenterOn(const zPoint& p)
    {
        CenterHorizontally(p);
        return CenterVertically(p);
    }
    constexpr zRect& CenterOn(const zRect& r) { return CenterOn(r.GetCenter()); }

    int32_t mLeft;
    int32_t mTop;
    int32_t mRight;
    int32_t mBottom;

private:
    // Two's-complement wrap without signed overflow.
    static constexpr int32_t Wrap(uint32_t v) { return static_cast<int32_t>(v); }
    static constexpr int32_t Diff(int32_t a, int32_t b)
    {
        return Wrap(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
    }
};

// ---------------------------------------------------------------------------------------------------
// 16-bit rectangle of the sprite blitters, stored top, left, bottom, right; built from left, top, right,
// bottom.
class zShortRect {
public:
    constexpr zShortRect() : mTop(0), mLeft(0), mBottom(0), mRight(0) {}
    constexpr zShortRect(int16_t left, int16_t top, int16_t right, int16_t bottom)
        : mTop(top), mLeft(left), mBottom(bottom), mRight(right)
    {
    }
    constexpr zShortRect& CopyFrom(const zShortRect& other)
    {
        mTop = other.mTop;
        mLeft = other.mLeft;
        mBottom = other.mBottom;
        mRight = other.mRight;
        return *this;
    }
    constexpr int32_t Width() const { return static_cast<int32_t>(mRight) - mLeft; }
    constexpr int32_t Height() const { return static_cast<int32_t>(mBottom) - mTop; }

    int16_t mTop;
    int16_t mLeft;
    int16_t mBottom;
    int16_t mRight;
};
