#pragma once
// What the benchmarks that time single queries and preparations share: a clock of the thread's
// own processor time and the process's peak resident memory.

#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace benchmeasures {

/// The thread's processor time, not the wall clock's: the machine is shared, and a search that
/// loses its core for a while would otherwise count another program's time as its own.
struct ThreadClock {
    using time_point = std::chrono::nanoseconds;
    static time_point now() {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
    }
};

/// The process's peak resident memory so far (VmHWM) in KiB; -1 where /proc cannot tell.
inline long PeakKilobytes() {
    FILE* f = std::fopen("/proc/self/status", "r");
    if (f == nullptr) return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, "VmHWM:", 6) == 0) kb = std::atol(line + 6);
    std::fclose(f);
    return kb;
}

}  // namespace benchmeasures
