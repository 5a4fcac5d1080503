#include "GraphSearch.h"

namespace {
// The innermost scope of each thread: a search reads it once, when it starts.
thread_local const TSearchProgressScope* innermost = nullptr;
}  // namespace

TSearchProgressScope::TSearchProgressScope(TSearchProgress progress, const std::atomic<bool>* stop)
    : progress_(std::move(progress)), stop_(stop), outer_(innermost) {
    innermost = this;
}

TSearchProgressScope::~TSearchProgressScope() { innermost = outer_; }

const TSearchProgressScope* TSearchProgressScope::Current() { return innermost; }
