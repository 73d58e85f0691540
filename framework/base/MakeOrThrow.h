#pragma once
// Objects made with the allocator's non-throwing new: a failed allocation raises "exNilPtr", the out-of-memory
// failure the game's guard reports (and answers with its emergency save).
#include <new>
#include <utility>

#include "framework/base/zException.h"

// The object just made, or "exNilPtr" when it could not be.
template <class T> T* ThrowIfNull(T* made)
{
    if (made == nullptr) ThrowException(exNilPtr);
    return made;
}

// A new T made from the arguments; "exNilPtr" when there is no memory for it.
template <class T, class... Args> T* MakeOrThrow(Args&&... args)
{
    return ThrowIfNull(new (std::nothrow) T(std::forward<Args>(args)...));
}

