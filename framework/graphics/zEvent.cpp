/*
 * Copies one mouse event's position, state, button and modifiers onto another, for assignment too.
 */
#include "framework/graphics/zEvent.h"

zEvent::~zEvent() = default;

zEvent& zEvent::CopyFrom(const zEvent& other)
{
    mPosition = other.mPosition;
    mState = other.mState;
    mButton = other.mButton;
    mModifiers = other.mModifiers;
    return *this;
}
