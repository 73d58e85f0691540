#include "game/shell/RecordingIndicatorPane.h"

namespace {

// The corner in the parent, each coordinate kept to 16 bits.
zPoint CornerIn(const zPane* parent)
{
    const zRect& frame = parent->FrameRect();
    return zPoint(int16_t(int32_t(frame.Width()) - RecordingIndicatorPane::kRightInset),
                  int16_t(int32_t(frame.Height()) - RecordingIndicatorPane::kBottomInset));
}

}  // namespace

RecordingIndicatorPane::RecordingIndicatorPane(zPane* parent)
    : EmailIndicatorPane(parent, CornerIn(parent), zPoint(kWidth, kHeight), "aRecOn.bmp", PatchPictureName(), false)
{
}
