/*
 * Both constructors set only the code word and the two small fields; the code's own text stays
 * empty.
 */
#include "framework/base/zCommandBinding.h"

zCommandBinding::zCommandBinding(const char* code, int16_t mode, int16_t reserved) : mReserved(reserved), mMode(mode)
{
    mCode.InitFromText(code);
}

zCommandBinding::zCommandBinding(const zCommandCode& code, int16_t mode, int16_t reserved)
    : mReserved(reserved), mMode(mode)
{
    mCode.Assign(code);
}
