#pragma once
// The clock the benchmarks time with. On one thread it is the thread's own CPU time: on a machine shared with
// other work the thread is sometimes set aside, and wall time would count those pauses against whichever of the
// run and its baseline met them (time waiting on memory is the thread's own and counts). With the kernels'
// threads it is the wall clock, which the threads' work together takes.
#include <time.h>

namespace lvbench {

inline double clockSeconds(bool oneThread) {
    timespec t{};
    clock_gettime(oneThread ? CLOCK_THREAD_CPUTIME_ID : CLOCK_MONOTONIC, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The time f takes by that clock.
template <class F>
double secondsOf(bool oneThread, F&& f) {
    const double t0 = clockSeconds(oneThread);
    f();
    return clockSeconds(oneThread) - t0;
}

}  // namespace lvbench
