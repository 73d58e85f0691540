#pragma once
// DialControl: a small knob of seven positions, -3 to +3: the dial pane between a minus button on its left and
// a plus button on its right. The buttons repeat while held; each step (a click of value 1) moves the value by
// one, held to the ends, and then tells the listeners (with 0), also when the value was already at its end. The
// closing click of a release (value 0) changes nothing.
#include <cstdint>

#include "framework/base/zCallback.h"
#include "framework/base/zGeometry.h"

class DialArt;
class DialPane;
class RepeatButton;
class zPane;
struct zPaneByteEvent;

class DialControl {
public:
    static constexpr int32_t kMinusUserValue = 1;
    static constexpr int32_t kPlusUserValue = 0;

    // The buttons at the art's rectangles moved by the placement's top-left corner, the dial pane on the
    // placement, value 0, enabled. "exNilPtr" when a part cannot be allocated; errors of loading pictures pass
    // out.
    DialControl(zPane* parent, const zRect& placement, const DialArt& art);
    // Deletes the plus button, the minus button and the dial pane.
    virtual ~DialControl();
    DialControl(const DialControl&) = delete;
    DialControl& operator=(const DialControl&) = delete;

    // Asks the three parts to be drawn again at the next paint.
    virtual void Invalidate();

    int16_t Value() const;
    // Held to -3..+3; the dial is redrawn at once.
    void SetValue(int32_t value);
    // Only on a change: both buttons enabled (back to their earlier states) or disabled, the needle dark
    // (55, 75, 75) or light (115, 131, 131), and the parts invalidated.
    void Enable();
    void Disable();
    bool IsEnabled() const { return mEnabled != 0; }
    // The buttons' click handler.
    void Step(const zPaneByteEvent* event);

    zCallbackRegistry& Listeners() { return mListeners; }
    RepeatButton* MinusButton() const { return mMinus; }
    RepeatButton* PlusButton() const { return mPlus; }
    DialPane* Pane() const { return mPane; }

private:
    void SetEnabled(bool enabled);

    zCallbackRegistry mListeners;
    RepeatButton* mMinus = nullptr;
    RepeatButton* mPlus = nullptr;
    DialPane* mPane = nullptr;
    uint8_t mEnabled = 1;
};
