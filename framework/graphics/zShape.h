#pragma once
// Shapes drawn with the platform's pens and brushes into the current port: rectangles (filled, or outlined by
// four lines) and lines. Pen and brush are made once and again only after a setter changed an attribute.
#include <cstdint>

#include "framework/base/zColor.h"
#include "framework/base/zGeometry.h"
#include "framework/graphics/zGraphic.h"
#include "platform/gdi/GdiTools.h"

class zShape : public zGraphic {
public:
    // Pen styles.
    static constexpr int32_t kSolid = 0;
    static constexpr int32_t kDotted = 1;
    static constexpr int32_t kDashed = 2;
    static constexpr int32_t kDashDot = 3;
    static constexpr int32_t kDashDotDot = 4;   // any other value draws solid

    zShape() = default;
    ~zShape() override;

    // While stale: a new pen (style, width, pen colour) and brush (fill colour), palette-relative.
    virtual void MakeTools();
    virtual void SetPenColor(const zColor& color);
    virtual void SetFillColor(const zColor& color);
    virtual void SetFilled(bool filled);
    virtual void SetPenStyle(int32_t style);
    virtual void SetPenWidth(int16_t width);

    const zColor& GetPenColor() const { return mPenColor; }
    const zColor& GetFillColor() const { return mFillColor; }
    int16_t GetPenWidth() const { return mPenWidth; }
    int32_t GetPenStyle() const { return mPenStyle; }
    bool IsFilled() const { return mFilled != 0; }
    bool AreToolsStale() const { return mToolsStale != 0; }
    const GdiPen& GetPen() const { return mPen; }
    const GdiBrush& GetBrush() const { return mBrush; }
    // How many times pen and brush were made.
    uint32_t GetToolBuilds() const { return mToolBuilds; }

protected:
    zColor mPenColor = kBlack;
    zColor mFillColor = kBlack;
    int16_t mPenWidth = 1;
    int32_t mPenStyle = kSolid;
    uint8_t mFilled = 0;
    uint8_t mToolsStale = 1;
    GdiBrush mBrush = GdiBrush::Null();
    GdiPen mPen = GdiPen::Null();
    uint32_t mToolBuilds = 0;
};

class zRectShape : public zShape {
public:
    zRectShape() = default;
    // Filled: the platform's rectangle (right and bottom excluded), pen outline and brush inside; "exFalse" when
    // it is refused. Not filled: lines from the top-left corner through (right, top), (right, bottom),
    // (left, bottom) and back.
    void Draw() override;

    zRect mFrame;
};

class zLineShape : public zShape {
public:
    zLineShape() = default;
    // A line from start to end (the end point itself left out); "exFalse" when it is refused, with the old pen
    // selected again first.
    void Draw() override;

    virtual void SetLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
    virtual void SetLine(const zPoint& start, const zPoint& end);
    virtual void SetStart(const zPoint& start) { mStart = start; }
    virtual void SetEnd(const zPoint& end) { mEnd = end; }

    const zPoint& GetStart() const { return mStart; }
    const zPoint& GetEnd() const { return mEnd; }

private:
    zPoint mStart;
    zPoint mEnd;
};
