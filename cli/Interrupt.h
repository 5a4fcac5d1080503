#pragma once
// Ctrl+C during a long command: the work stops, what has finished is printed, and the program
// exits with 130, as a shell reports a process that SIGINT ended.

#include <atomic>

namespace kestrow::cli {

/// From construction to destruction SIGINT sets the interrupt flag instead of ending the
/// program; a second SIGINT ends it as usual.
class TInterruptScope {
public:
    TInterruptScope();
    ~TInterruptScope();
    TInterruptScope(const TInterruptScope&) = delete;
    TInterruptScope& operator=(const TInterruptScope&) = delete;
};

/// Set by the first SIGINT within a TInterruptScope; the stop flag of the searches' progress scopes.
const std::atomic<bool>& InterruptFlag();
inline bool Interrupted() { return InterruptFlag().load(std::memory_order_relaxed); }

}  // namespace kestrow::cli
