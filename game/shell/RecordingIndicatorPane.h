#pragma once
// RecordingIndicatorPane: a fixed recording sign: "aRecOn.bmp" over the patch of the current art side, in a
// 19 x 27 pane 31 pixels in from the parent's right edge and 94 up from its bottom edge, blinking and anchored as
// the e-mail indicator is. The main window shows the e-mail indicator instead; nothing makes this one.
#include "game/shell/EmailIndicatorPane.h"

class RecordingIndicatorPane : public EmailIndicatorPane {
public:
    static constexpr int32_t kWidth = 19;
    static constexpr int32_t kHeight = 27;
    static constexpr int32_t kRightInset = 31;
    static constexpr int32_t kBottomInset = 94;

    explicit RecordingIndicatorPane(zPane* parent);
};
