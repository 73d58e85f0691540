#pragma once
// DialPane: the dial picture with its needle, a line 3 pixels wide from the dial's rim towards its hub, one
// position for each value from -3 to +3.
#include <cstdint>
#include <memory>

#include "framework/base/zGeometry.h"
#include "framework/ui/zPane.h"

class DialArt;
class zLineShape;
class zPicture;

class DialPane : public zPane {
public:
    static constexpr int16_t kMinimum = -3;
    static constexpr int16_t kMaximum = 3;

    // Opens the pane on the parent and frame, loads the dial picture over the whole pane, makes the needle and
    // shows the pane. "exNilPtr" when the picture or the needle cannot be allocated; errors of loading the
    // picture pass out.
    DialPane(zPane* parent, const zRect& frame, const DialArt& art);
    ~DialPane() override;

    // The needle placed for the value, then the dial picture and the needle over it.
    void Draw(const zRect& rect) override;

    int16_t Value() const { return mValue; }
    // Held to -3..+3; the pane is redrawn at once.
    void SetValue(int32_t value);

    zLineShape* Needle() const { return mNeedle.get(); }
    zPicture* DialPicture() const { return mDial.get(); }
    // The needle's outer and inner end points for a value of -3..+3 (dial coordinates).
    static zPoint NeedleOuter(int16_t value);
    static zPoint NeedleInner(int16_t value);

private:
    std::unique_ptr<zPicture> mDial;
    std::unique_ptr<zLineShape> mNeedle;
    int16_t mValue = 0;
};
