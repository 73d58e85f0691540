#pragma once
// zString's constructor reads its text as a format; these copy a text as it is (a '%' stays a '%').
#include <string>

#include "framework/base/zString.h"

// The text as it is; no text (null) gives the empty string.
inline zString verbatimText(const char* text)
{
    zString s;
    s.AssignText(text);
    return s;
}

inline zString verbatimText(const std::string& text) { return verbatimText(text.c_str()); }
