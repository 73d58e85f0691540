/*
 * Folds by a plain range test, so the locale has no influence on the result.
 */
#include "framework/base/Characters.h"

bool CharToLowerInPlace(char* c)
{
    if (*c >= 'A' && *c <= 'Z') {
        *c = static_cast<char>(*c + 32);
        return true;
    }
    return false;
}

bool CharsEqualNoCase(char a, char b)
{
    CharToLowerInPlace(&a);
    CharToLowerInPlace(&b);
    return a == b;
}
