/*
 * Holds shortcuts in an array allocated once and filled from the front. mLast is the index of the
 * last used entry and starts at -1, so Dispatch on an empty table runs no loop step.
 */
#include "framework/ui/zKeyTable.h"

#include <new>

#include "framework/base/Characters.h"
#include "framework/base/FrameworkConstants.h"
#include "framework/base/zException.h"
#include "framework/ui/zNativePane.h"

zKeyTable::zKeyTable(int16_t capacity) : mCapacity(capacity > 0 ? capacity : 0)
{
    if (mCapacity == 0) return;
    mEntries = new (std::nothrow) Entry[static_cast<size_t>(mCapacity)];
    if (mEntries == nullptr) ThrowException(exNilPtr);
}

zKeyTable::~zKeyTable()
{
    delete[] mEntries;
}

zKeyTable* zKeyTable::Create(int16_t capacity)
{
    zKeyTable* table = new (std::nothrow) zKeyTable(capacity);
    if (table == nullptr) ThrowException(exNilPtr);
    return table;
}

bool zKeyTable::AddCallback(uint8_t key, const zCallback& callback, uint8_t modifier)
{
    // With capacity 2, two adds succeed; the third finds mLast at 1, and 1 + 1 reaches the
    // capacity.
    if (mLast + 1 >= mCapacity) {
        DebugPrint("zKeyTable::Add - table full (%d entries)\n", static_cast<int>(mCapacity));
        return false;
    }
    Entry& entry = mEntries[mLast + 1];
    entry.callback = callback;
    entry.key = key;
    entry.modifier = modifier;
    ++mLast;
    return true;
}

void zKeyTable::Dispatch(uint32_t key)
{
    // Entries store the key as one byte, so a larger value must not be cut down: 0x141 would match
    // 0x41.
    if (key == 0 || key > 0xFF) return;
    for (int16_t i = 0; i <= mLast; ++i) {
        Entry& entry = mEntries[i];
        if (entry.modifier != gKeyModifiers) continue;
        if (!CharsEqualNoCase(static_cast<char>(entry.key), static_cast<char>(key))) continue;
        entry.callback.Invoke(0);
    }
}
