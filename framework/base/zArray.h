// Growable arrays of object pointers, and fixed tables with the same operations.
#pragma once

#include <cstdint>

#include "framework/base/zColor.h"

// Growable array of object pointers. Storage grows and shrinks in steps (10 by default):
// inserting into a full array adds a step of slots, and as soon as a step of slots or
// more is free after a removal, a step is given back. New slots are always null. The
// array does not own the objects it points to.
class zArray {
public:
    static constexpr int32_t kDefaultGrowStep = 10;

    explicit zArray(uint32_t count = 0);
    virtual ~zArray();

    zArray(const zArray&) = delete;
    zArray& operator=(const zArray&) = delete;

    // ---- virtual operations, in this order ----
    virtual void NoOp(uint32_t value);
    // Index of the first element equal to *value, or -1.
    virtual int32_t Find(void* const* value) const;
    virtual bool IsMatch(void* const* a, void* const* b) const;
    // True when every element below this array's count matches the other's at the same
    // index; an other array with fewer elements is unequal.
    virtual bool IsEqual(const zArray& other) const;
    // Makes this array the same length as the other and copies its elements.
    virtual void Assign(const zArray& other);

    void Clear();
    void SetGrowStep(int32_t step) { mGrowStep = step < 1 ? 1 : step; }
    int32_t GetGrowStep() const { return mGrowStep; }
    uint32_t GetCapacity() const { return mCapacity; }
    uint32_t GetCount() const { return mCount; }

    // Exactly n elements and n slots; elements past the old count are null.
    void SetCount(uint32_t n);
    // Capacity up or down by n slots (-1: the growth step). Raise "exNilPtr" when the
    // new storage cannot be had; the array is then unchanged. Shrink never drops below
    // zero slots and cuts the count to the new capacity.
    void Grow(int32_t n = -1);
    void Shrink(int32_t n = -1);

    // Inserts at index (-1: at the end), moving later elements up. Returns the element,
    // or null without change when the index is past the count.
    void* Insert(void* element, int32_t index = -1);
    // Removes the element at index (-1: the last). False without change when the index
    // is not below the count.
    bool RemoveAt(int32_t index = -1);

    // Direct access; GetAt answers null and SetAt false outside 0..count-1.
    void* GetAt(uint32_t index) const { return index < mCount ? mStorage[index] : nullptr; }
    bool SetAt(uint32_t index, void* element);

protected:
    void OpenGap(uint32_t index);
    void CloseGap(uint32_t index);

private:
    // New storage of newCapacity slots holding the first min(count, newCapacity) elements
    // and null everywhere else; the count is cut to the new capacity.
    void Reallocate(uint32_t newCapacity);

    void** mStorage = nullptr;
    int32_t mGrowStep = kDefaultGrowStep;
    uint32_t mCapacity = 0;
    uint32_t mCount = 0;
};

// The pointer array with its elements typed.
template <class T> class zArrayOf : public zArray {
public:
    explicit zArrayOf(uint32_t count = 0) : zArray(count) {}

    T* GetAt(uint32_t index) const { return static_cast<T*>(zArray::GetAt(index)); }
    bool SetAt(uint32_t index, T* element) { return zArray::SetAt(index, element); }
    T* operator[](uint32_t index) const { return GetAt(index); }
    T* Insert(T* element, int32_t index = -1) { return static_cast<T*>(zArray::Insert(element, index)); }
    int32_t Find(T* element) const
    {
        void* value = element;
        return zArray::Find(&value);
    }
    using zArray::Find;
};

// A table of N values held inline, with the operations of zArray. The count is N from
// construction on; it has no insertion, removal or resizing.
template <class T, uint32_t N> class zFixedTable {
public:
    zFixedTable() : mEntries{} {}
    virtual ~zFixedTable() = default;

    virtual void NoOp(uint32_t) {}
    virtual int32_t Find(const T* value) const
    {
        for (uint32_t i = 0; i < N; ++i) {
            if (IsMatch(&mEntries[i], value)) return static_cast<int32_t>(i);
        }
        return -1;
    }
    virtual bool IsMatch(const T* a, const T* b) const { return *a == *b; }
    virtual bool IsEqual(const zFixedTable& other) const
    {
        for (uint32_t i = 0; i < N; ++i) {
            if (!IsMatch(&mEntries[i], &other.mEntries[i])) return false;
        }
        return true;
    }
    virtual void Assign(const zFixedTable& other)
    {
        for (uint32_t i = 0; i < N; ++i)
            mEntries[i] = other.mEntries[i];
    }

    void SetCount(uint32_t) {}
    uint32_t GetCount() const { return N; }
    uint32_t GetCapacity() const { return N; }

    // Indexes outside 0..N-1 are brought to the nearest end.
    T& operator[](uint32_t index) { return mEntries[index < N ? index : N - 1]; }
    const T& operator[](uint32_t index) const { return mEntries[index < N ? index : N - 1]; }
    T* GetEntries() { return mEntries; }
    const T* GetEntries() const { return mEntries; }

private:
    T mEntries[N];
};

// 256 bytes with the operations of zArray.
using zByteTable = zFixedTable<uint8_t, 256>;

// The 256 colours of a palette, all black at construction.
using zColorTable = zFixedTable<zColor, 256>;
