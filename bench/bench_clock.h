#pragma once
// Time spent by this thread alone, in seconds: on a shared machine a side-by-side ratio of
// wall times swings with whatever else runs, while the thread's CPU time does not.
#include <time.h>

namespace torvel_bench {

inline double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

}  // namespace torvel_bench
