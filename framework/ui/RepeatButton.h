#pragma once
// RepeatButton: a push button that clicks at once when pressed and again while held: a click with value 1 at
// the press, then one at each still-down call (every 200 ms) when more than 333 ms have passed since the last,
// as long as the pointer stays inside the hit rectangle. The release ends with the push button's own click
// (value 0) when it happens inside. Receivers tell the steps from the closing click by the event's value.
#include <cstdint>

#include "framework/ui/PushButton.h"

class RepeatButton : public PushButton {
public:
    static constexpr uint32_t kRepeatIntervalMs = 333;
    static constexpr uint32_t kReleaseQuietMs = 500;

    // A new button, opened and shown. "exNilPtr" when it cannot be allocated.
    static RepeatButton* Create(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);

    // Asks for the pane's still-down calls and marks the pane shown.
    RepeatButton(zPane* parent, const zRect& frame, const char* pressedName, const char* upName);

    bool MouseDown(zEvent& event) override;
    bool MouseStillDown(zEvent& event) override;
    bool MouseUp(zEvent& event) override;

    uint32_t RepeatTime() const { return mRepeatTime; }

private:
    // The clock at the last step, or the time before which no step may come.
    uint32_t mRepeatTime = 0;
};
