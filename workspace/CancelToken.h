#pragma once
// A request to stop long work, made on one thread (the window's Cancel, Esc, or closing it) and
// seen on the thread that does the work. Once made it stays made.

#include <atomic>

namespace kestrow {

class TCancelToken {
public:
    TCancelToken() = default;
    TCancelToken(const TCancelToken&) = delete;
    TCancelToken& operator=(const TCancelToken&) = delete;

    /// Asks the work to stop; any thread, any number of times.
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }

    /// The flag itself, for a search's progress scope (TSearchProgressScope), which reads it
    /// every few thousand states.
    const std::atomic<bool>& Flag() const { return cancelled_; }

private:
    std::atomic<bool> cancelled_{false};
};

}  // namespace kestrow
