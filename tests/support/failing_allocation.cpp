#include "tests/support/failing_allocation.h"

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

// The replacement below pairs malloc with free itself; the compiler cannot see
// that and would warn where it inlines a delete of a new-ed object.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {

constexpr std::size_t kAnySize = SIZE_MAX;

// The size the next failing allocation has (kAnySize: any), or 0 when none is
// armed. Taken by exactly one allocation, whatever thread makes it.
std::atomic<std::size_t> g_failingSize{0};

bool TakeArmedFailure(std::size_t size) {
    std::size_t armed = g_failingSize.load();
    if (armed == 0 || (armed != kAnySize && armed != size)) return false;
    return g_failingSize.compare_exchange_strong(armed, 0);
}

}  // namespace

namespace failing_allocation {

void FailNextAllocation() {
    g_failingSize = kAnySize;
}

void FailNextAllocationOfSize(std::size_t size) {
    g_failingSize = size;
}

void Disarm() {
    g_failingSize = 0;
}

}  // namespace failing_allocation

void* operator new(std::size_t size) {
    if (TakeArmedFailure(size)) throw std::bad_alloc();
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void operator delete(void* block) noexcept {
    std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}
