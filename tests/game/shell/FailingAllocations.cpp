#include "FailingAllocations.h"

#include <atomic>
#include <new>

namespace {

std::atomic<std::size_t> sFailingSize{0};
std::atomic<int32_t> sMade{0};
std::atomic<int32_t> sFailed{0};

void* Allocate(std::size_t size) noexcept
{
    ++sMade;
    if (size != 0 && size == sFailingSize.load()) {
        ++sFailed;
        return nullptr;
    }
    try {
        return ::operator new(size);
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

// The program's non-throwing new, replaced for this test program. The memory comes from the plain new, so the
// plain delete gives it back.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}

void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate(size);
}
