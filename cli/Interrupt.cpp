/*
 * Routes SIGINT to an atomic flag while a TInterruptScope lives: the constructor installs a
 * handler that only stores true, saving the previous action for the destructor to restore.
 */
#include "Interrupt.h"

#include <csignal>

namespace kestrow::cli {

namespace {

// Only lock-free atomics may be touched from a signal handler.
static_assert(std::atomic<bool>::is_always_lock_free, "the flag is set from a signal handler");
std::atomic<bool> gInterrupted{false};
struct sigaction gPrevious {};

extern "C" void OnInterrupt(int) { gInterrupted.store(true, std::memory_order_relaxed); }

}  // namespace

TInterruptScope::TInterruptScope() {
    struct sigaction action {};
    action.sa_handler = OnInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESETHAND;  // the second Ctrl+C ends the program at once
    sigaction(SIGINT, &action, &gPrevious);
}

TInterruptScope::~TInterruptScope() { sigaction(SIGINT, &gPrevious, nullptr); }

const std::atomic<bool>& InterruptFlag() { return gInterrupted; }

}  // namespace kestrow::cli
