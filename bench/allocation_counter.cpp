#include <cstdlib>
#include <new>

#include "allocation_counter.hpp"

namespace guerrero::bench {

long allocations = 0;

} // namespace guerrero::bench

// Counts every allocation of the benchmark process, so that a benchmark can
// report how many its work makes.
void *operator new(std::size_t size) {
  ++guerrero::bench::allocations;
  if (void *memory = std::malloc(size == 0 ? 1 : size)) {
    return memory;
  }
  throw std::bad_alloc();
}

void operator delete(void *memory) noexcept {
  std::free(memory);
}

void operator delete(void *memory, std::size_t) noexcept {
  std::free(memory);
}
