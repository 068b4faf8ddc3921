#pragma once
// A replacement of the program's operator new that a test can tell to fail
// once, so that "cannot allocate" paths run for real. Link
// tests/support/failing_allocation.cpp into a test program to replace its
// operator new; until armed it allocates as usual.

#include <cstddef>

namespace failing_allocation {

// The next allocation through operator new throws std::bad_alloc.
void FailNextAllocation();

// The next allocation of exactly size bytes throws std::bad_alloc; the others
// go through (a test gives what it wants to fail a size nothing else has).
void FailNextAllocationOfSize(std::size_t size);

// Takes back an armed failure that no allocation took.
void Disarm();

}  // namespace failing_allocation
