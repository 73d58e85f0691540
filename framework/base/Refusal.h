#pragma once
// Refusing an operation that answers false and says why in an optional text.
#include <string>
#include <string_view>

// Sets *error (when there is one) to why; always false, so that a refusal is one return statement.
inline bool Refuse(std::string* error, std::string_view why)
{
    if (error != nullptr) *error = why;
    return false;
}
