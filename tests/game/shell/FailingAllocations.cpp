#include "FailingAllocations.h"

#include <atomic>
#include <new>

namespace {

std::atomic<std::size_t> sFailingSize{0};
std::atomic<int32_t> sMade{0};
std::atomic<int32_t> sFailed{0};

// A failure of the chosen size, else memory from the plain (throwing) new of the same form, so that the plain
// delete of that form gives it back.
bool Fails(std::size_t size) noexcept
{
    ++sMade;
    if (size != 0 && size == sFailingSize.load()) {
        ++sFailed;
        return true;
    }
    return false;
}

template <typename New>
void* Allocate(std::size_t size, New plainNew) noexcept
{
    if (Fails(size))
        return nullptr;
    try {
        return plainNew(size);
    } catch (...) {
        return nullptr;
    }
}

}  // namespace

void FailNothrowAllocationsOfSize(std::size_t size)
{
    sFailingSize.store(size);
    sMade.store(0);
    sFailed.store(0);
}

int32_t NothrowAllocationsMade()
{
    return sMade.load();
}

int32_t NothrowAllocationsFailed()
{
    return sFailed.load();
}

// The program's non-throwing new, replaced for this test program. The memory comes from the plain new of the same
// form (single object or array), so the matching plain delete gives it back.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, [](std::size_t n) { return ::operator new(n); });
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size, [](std::size_t n) { return ::operator new[](n); });
}
