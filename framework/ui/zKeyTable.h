#pragma once
// zKeyTable: keyboard shortcuts of fixed capacity: each entry a handler, a key character and a modifier byte
// (Shift 1, Ctrl 2, Alt 4, as gKeyModifiers). A key fires every entry whose modifier byte equals gKeyModifiers
// exactly and whose key equals it, 'A' to 'Z' matching their lower-case letters and nothing else folded.
#include <cstdint>

#include "framework/base/zCallback.h"

class zKeyTable {
public:
    // A table with room for that many entries (a negative capacity gives none); "exNilPtr" when the entries
    // cannot be had.
    explicit zKeyTable(int16_t capacity);
    ~zKeyTable();

    zKeyTable(const zKeyTable&) = delete;
    zKeyTable& operator=(const zKeyTable&) = delete;

    // A new table; "exNilPtr" when it or its entries cannot be had.
    static zKeyTable* Create(int16_t capacity);

    // Fills the next entry. A full table refuses the entry (false, with a trace).
    template <class Target, class Method> bool Add(uint8_t key, Target* target, Method method, uint8_t modifier)
    {
        return AddCallback(key, zCallback(target, method), modifier);
    }
    bool AddCallback(uint8_t key, const zCallback& callback, uint8_t modifier);

    // Invokes, in table order, every entry that matches the key (a virtual key code) and the modifiers held,
    // each with 0. Key 0 fires nothing.
    void Dispatch(uint32_t key);

    int16_t Count() const { return static_cast<int16_t>(mLast + 1); }
    int16_t Capacity() const { return mCapacity; }

private:
    struct Entry {
        zCallback callback;
        uint8_t key = 0;
        uint8_t modifier = 0;
    };

    Entry* mEntries = nullptr;
    int16_t mLast = -1;
    int16_t mCapacity = 0;
};
