/*
 * Keeps a job's progress under one mutex, so a view's thread reads a whole copy while the worker
 * updates it.
 */
#include "BackgroundWork.h"

namespace kestrow {

void TWorkControl::Starting(int32_t item, int32_t items, int32_t run, int32_t runs, std::string label) {
    std::lock_guard lock(mutex_);
    progress_ = TWorkProgress{std::move(label), item, items, run, runs, 0};
}

TSearchProgress TWorkControl::StatesHook() {
    return [this](int64_t statesTakenUp) {
        std::lock_guard lock(mutex_);
        progress_.StatesTakenUp = statesTakenUp;
        // Always continues; stopping comes from the cancel token.
        return true;
    };
}

TWorkProgress TWorkControl::Progress() const {
    std::lock_guard lock(mutex_);
    return progress_;
}

}  // namespace kestrow
