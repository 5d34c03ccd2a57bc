#pragma once

namespace guerrero::bench {

// Allocations made through operator new since the process started.
extern long allocations;

} // namespace guerrero::bench
