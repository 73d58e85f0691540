#pragma once
// zEvent: the mouse event a pane's handlers receive: where it happened, whether a button is pressed, which
// button, and the modifier keys held. The window procedure fills it; controls that track the mouse copy it and
// refresh the copy while a button stays down.

#include <cstdint>

#include "framework/base/zGeometry.h"

class zEvent {
public:
    // The state word.
    static constexpr int32_t kStateUnset = 0;
    static constexpr int32_t kStatePressed = 1;   // a button is pressed
    static constexpr int32_t kStateReleased = 2;  // none is pressed
    // The button word.
    static constexpr int32_t kButtonNone = 0;
    static constexpr int32_t kButtonLeft = 1;
    static constexpr int32_t kButtonMiddle = 2;
    static constexpr int32_t kButtonRight = 3;
    // Modifier flags as the window procedure ORs them (buttons held share the word: 1 left, 3 right, 2 middle).
    static constexpr int32_t kModAlt = 1;
    static constexpr int32_t kModCtrl = 2;
    static constexpr int32_t kModShift = 4;

    zEvent(int32_t x, int32_t y) : mPosition(x, y) {}
    // From a platform point: two 32-bit integers, x then y.
    explicit zEvent(const int32_t point[2]) : mPosition(point[0], point[1]) {}
    explicit zEvent(const zPoint& position) : mPosition(position) {}
    zEvent(const zEvent& other) = default;
    zEvent& operator=(const zEvent& other) { return CopyFrom(other); }
    virtual ~zEvent();

    // Takes the position and the three words of another event.
    zEvent& CopyFrom(const zEvent& other);

    const zPoint& GetPosition() const { return mPosition; }
    zPoint& Position() { return mPosition; }
    void SetPosition(const zPoint& p) { mPosition = p; }

    int32_t GetState() const { return mState; }
    int32_t GetButton() const { return mButton; }
    int32_t Button() const { return mButton; }
    int32_t Modifiers() const { return mModifiers; }

    void SetButton(int32_t button) { mButton = button; }
    // State, button and modifiers together.
    void Set(int32_t state, int32_t button, int32_t modifiers)
    {
        mState = state;
        mButton = button;
        mModifiers = modifiers;
    }

private:
    zPoint mPosition;
    int32_t mState = kStateUnset;
    int32_t mButton = kButtonNone;
    int32_t mModifiers = 0;
};
