#pragma once

#include <chrono>
#include <ctime>

namespace guerrero::bench {

// The time this thread has run, as a clock. The ratios of one run compare
// phases timed one after another; on a shared machine the time a phase
// spends preempted would land in whichever phase it hits, and wall time
// would make the ratios tell the machine's load rather than the work.
struct ThreadClock {
  using duration = std::chrono::nanoseconds;
  using rep = duration::rep;
  using period = duration::period;
  using time_point = std::chrono::time_point<ThreadClock>;
  static constexpr bool is_steady = true;

  static time_point now() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return time_point(std::chrono::seconds(now.tv_sec) + std::chrono::nanoseconds(now.tv_nsec));
  }
};

} // namespace guerrero::bench
