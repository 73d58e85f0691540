#pragma once
// Length-prefixed texts as the framework's file records and strings hold them.
#include <string>

// A length-prefixed copy of a text.
inline std::basic_string<unsigned char> Pascal(const std::string& text)
{
    std::basic_string<unsigned char> p(1, static_cast<unsigned char>(text.size()));
    for (char c : text)
        p.push_back(static_cast<unsigned char>(c));
    return p;
}
