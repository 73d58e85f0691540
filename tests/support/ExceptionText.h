#pragma once
// The text of the framework's exception an action throws, for tests that check what the player is told.
#include <functional>
#include <string>

#include "framework/base/zException.h"

// The exception's text, or "" when the action throws nothing.
inline std::string RaisedName(const std::function<void()>& action)
{
    try {
        action();
    } catch (const zException& e) {
        return e.GetText();
    }
    return "";
}
