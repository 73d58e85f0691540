/*
 * Cuts a menu item's text at its separator and makes a command code of what follows.
 */
#include "framework/base/zCommandCode.h"

int32_t MenuCommandCodeSplit(zCommandCode& code, char* text, char separator, bool cut)
{
    if (text == nullptr) return -1;
    int32_t at = 0;
    while (text[at] != 0 && text[at] != separator)
        ++at;
    if (text[at] == 0 || separator == 0) return -1;
    const char* after = text + at + 1;
    if (after[0] != 0) {
        int i = 0;
        for (; i < 4 && after[i] != 0; ++i)
            code.mText[i] = after[i];
        // The blanks enter the code word, so "Save#ab" gives a different code from
        // InitFromText("ab"), which leaves zero bytes.
        for (; i < 4; ++i)
            code.mText[i] = ' ';
        code.mText[4] = 0;
        code.mCode = MakeCodeWord(code.mText);
    }
    if (cut) text[at] = 0;
    return at;
}
