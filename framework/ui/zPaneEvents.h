#pragma once
// The notification records controls pass to their callbacks by address: zPaneByteEvent for clicks (value 0 for
// a mouse click, 1 for the steps of a held repeat button), zPaneLongEvent for hovering (kind 0 entered, 1 moved,
// 2 left). Each names the sending pane by its id and carries the control's user value.
#include <cstdint>

#include "framework/base/zCommandCode.h"

struct zPaneByteEvent {
    uint8_t value = 0;
    zCommandCode sender;
    int32_t userValue = 0;
};

struct zPaneLongEvent {
    static constexpr int32_t kEntered = 0;
    static constexpr int32_t kMoved = 1;
    static constexpr int32_t kLeft = 2;

    int32_t kind = 0;
    zCommandCode sender;
    int32_t userValue = 0;
};
