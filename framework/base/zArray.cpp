/*
 * Keeps pointers in one heap block that is replaced in Reallocate and freed in Clear. Insert and
 * RemoveAt change its size in steps through Grow and Shrink, while SetCount and Assign ask for an
 * exact size; the count stays at or below the capacity throughout. Find and IsEqual compare
 * through the virtual IsMatch, so an override changes what equality means for both.
 */
#include "framework/base/zArray.h"

#include <cstring>
#include <new>

#include "framework/base/ByteOrder.h"
#include "framework/base/zException.h"

namespace {

// The most slots an array may have: far above any use, and small enough that the
// byte size of the storage never overflows.
constexpr uint64_t kMaxSlots = 0x10000000u;

} // namespace

zArray::zArray(uint32_t count)
{
    SetCount(count);
}

zArray::~zArray()
{
    Clear();
}

void zArray::NoOp(uint32_t)
{
}

int32_t zArray::Find(void* const* value) const
{
    if (value == nullptr) return -1;
    for (uint32_t i = 0; i < mCount; ++i) {
        if (IsMatch(&mStorage[i], value)) return static_cast<int32_t>(i);
    }
    return -1;
}

bool zArray::IsMatch(void* const* a, void* const* b) const
{
    return *a == *b;
}

// The test is one-sided: a, b against a, b, c is equal, but the longer array against the shorter
// one is not.
bool zArray::IsEqual(const zArray& other) const
{
    if (other.mCount < mCount) return false;
    for (uint32_t i = 0; i < mCount; ++i) {
        if (!IsMatch(&mStorage[i], &other.mStorage[i])) return false;
    }
    return true;
}

void zArray::Assign(const zArray& other)
{
    if (&other == this) return;
    SetCount(other.mCount);
    for (uint32_t i = 0; i < mCount; ++i)
        mStorage[i] = other.mStorage[i];
}

void zArray::Clear()
{
    delete[] mStorage;
    mStorage = nullptr;
    mCapacity = 0;
    mCount = 0;
}

void zArray::SetCount(uint32_t n)
{
    // When n is below the count, Reallocate has already cut the count to n and the loop below does
    // nothing.
    if (n != mCapacity) Reallocate(n);
    // Slots between the old count and n may hold elements removed earlier.
    for (uint32_t i = mCount; i < n; ++i)
        mStorage[i] = nullptr;
    mCount = n;
}

void zArray::Grow(int32_t n)
{
    if (n == -1) n = mGrowStep;
    if (n <= 0) return;
    // The capacity is at most kMaxSlots and n fits int32_t, so the sum cannot wrap before
    // Reallocate checks it.
    Reallocate(mCapacity + static_cast<uint32_t>(n));
}

void zArray::Shrink(int32_t n)
{
    if (n == -1) n = mGrowStep;
    if (n <= 0) return;
    uint32_t by = static_cast<uint32_t>(n);
    Reallocate(by >= mCapacity ? 0 : mCapacity - by);
}

void zArray::Reallocate(uint32_t newCapacity)
{
    if (newCapacity > kMaxSlots) {
        ThrowException(exNilPtr);
    }
    // The new block is obtained before any member changes, so a failed allocation leaves the old
    // storage and count in place.
    void** storage = nullptr;
    if (newCapacity > 0) {
        storage = new (std::nothrow) void*[newCapacity];
        if (storage == nullptr) ThrowException(exNilPtr);
    }
    uint32_t keep = mCount < newCapacity ? mCount : newCapacity;
    if (keep > mCapacity) keep = mCapacity;
    for (uint32_t i = 0; i < keep; ++i)
        storage[i] = mStorage[i];
    for (uint32_t i = keep; i < newCapacity; ++i)
        storage[i] = nullptr;
    delete[] mStorage;
    mStorage = storage;
    mCapacity = newCapacity;
    mCount = keep;
}

// A null element is stored like any other and also returns null, so the result alone cannot tell
// that case from a bad index.
void* zArray::Insert(void* element, int32_t index)
{
    if (index < -1 || (index >= 0 && static_cast<uint32_t>(index) > mCount)) return nullptr;
    if (mCount == mCapacity) Grow(mGrowStep);
    if (index == -1 || static_cast<uint32_t>(index) == mCount) {
        mStorage[mCount] = element;
    } else {
        OpenGap(static_cast<uint32_t>(index));
        mStorage[index] = element;
    }
    ++mCount;
    return element;
}

bool zArray::RemoveAt(int32_t index)
{
    if (mCount == 0 || index < -1) return false;
    uint32_t at = index == -1 ? mCount - 1 : static_cast<uint32_t>(index);
    if (at >= mCount) return false;
    CloseGap(at);
    --mCount;
    mStorage[mCount] = nullptr;
    // With step 10, capacity 20 and 11 elements, a removal leaves 10 free slots and the capacity
    // drops to 10. Shrinking to a non-zero capacity allocates a new block, so it can raise after
    // the element is gone.
    if (mCapacity - mCount >= static_cast<uint32_t>(mGrowStep)) Shrink(mGrowStep);
    return true;
}

bool zArray::SetAt(uint32_t index, void* element)
{
    if (index >= mCount) return false;
    mStorage[index] = element;
    return true;
}

void zArray::OpenGap(uint32_t index)
{
    // Moves the elements from index to the end up by one slot; the caller has made room.
    if (mCount == 0 || index >= mCount || mCount >= mCapacity) return;
    // With 5 elements and index 2, slots 2 to 4 move to 3 to 5. The count must still be the old
    // one here; Insert raises it afterwards.
    BlockMove(&mStorage[index + 1], &mStorage[index], (mCount - index) * sizeof(void*));
}

void zArray::CloseGap(uint32_t index)
{
    // Moves the count-index-1 elements after index down by one slot.
    if (mCount == 0 || index >= mCount) return;
    BlockMove(&mStorage[index], &mStorage[index + 1], (mCount - index - 1) * sizeof(void*));
}
