#pragma once
// The allocator's non-throwing new, watched for this test program: it counts the allocations made through it, and
// it can be told that memory for objects of one size has run out (every such allocation then answers null, as the
// allocator does when memory runs out) while the others go through.
#include <cstddef>
#include <cstdint>

// Every non-throwing allocation of `size` bytes fails from now on; 0: none fails. The count starts again from 0.
void FailNothrowAllocationsOfSize(std::size_t size);
// The non-throwing allocations asked for since the last call of FailNothrowAllocationsOfSize, the failed ones
// included, and those of them that failed.
int32_t NothrowAllocationsMade();
int32_t NothrowAllocationsFailed();
