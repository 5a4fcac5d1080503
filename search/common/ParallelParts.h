#pragma once
// Loops of the preparation whose rounds only read what they share and write their own results,
// spread over the machine's cores. The parts are handed out in order from one counter as
// threads come free, so uneven parts even out; what a part computes must not depend on the
// thread that runs it, so the result is the same on any number of threads.

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kestrow {

/// The threads a preparation spreads over: the machine's cores, at most `most` (each thread
/// keeps scratch arrays the size of the graph's nodes, so the count is bounded for memory).
inline int WorkThreads(int most) {
    const int cores = int(std::thread::hardware_concurrency());
    return std::clamp(cores, 1, std::max(most, 1));
}

/// Calls work(part, thread) once for every part in [0, parts), on up to `threads` threads; the
/// calling thread is thread 0 and the others are numbered from 1. keepGoing(part) is asked on
/// the calling thread before each part it takes: once it says no, no part starts on any thread,
/// and RunParts gives false after the parts under way have ended. An exception a part throws
/// stops the others the same way and is thrown again here once every thread has ended.
template <class Work, class KeepGoing>
bool RunParts(int parts, int threads, Work&& work, KeepGoing&& keepGoing) {
    std::atomic<int> next{0};
    std::atomic<bool> stop{false};
    bool stopped = false;  // by keepGoing, on the calling thread
    std::mutex failureLock;
    std::exception_ptr failure;
    const auto run = [&](int thread) {
        try {
            for (int part; !stop.load(std::memory_order_relaxed) && (part = next.fetch_add(1, std::memory_order_relaxed)) < parts;) {
                if (thread == 0 && !keepGoing(part)) {
                    stopped = true;
                    stop.store(true, std::memory_order_relaxed);
                    return;
                }
                work(part, thread);
            }
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure) failure = std::current_exception();
            stop.store(true, std::memory_order_relaxed);
        }
    };
    {
        // Declared after what the threads read, so that leaving the block, by any way, joins
        // them first.
        std::vector<std::jthread> helpers;
        const int count = std::clamp(threads, 1, std::max(parts, 1));
        try {
            helpers.reserve(size_t(count - 1));
            for (int t = 1; t < count; ++t) helpers.emplace_back(run, t);
        } catch (const std::system_error&) {
            // No more threads to be had: those started and the calling thread do the parts.
        }
        run(0);
    }
    if (failure) std::rethrow_exception(failure);
    return !stopped;
}

}  // namespace kestrow
