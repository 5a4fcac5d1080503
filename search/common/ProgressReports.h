#pragma once
// A search's side of the progress hook and the stop flag (TSearchProgressScope): the scope in
// place when the search started, looked at every kStopCheckStates states taken up, told every
// kProgressStates, and whether it has asked the search to stop. Without a scope every look is a
// test of one counter's low bits.

#include <cstdint>

#include "GraphSearch.h"

namespace kestrow {

class ProgressReports {
public:
    ProgressReports() : scope_(TSearchProgressScope::Current()) {}
    ProgressReports(const ProgressReports&) = delete;
    ProgressReports& operator=(const ProgressReports&) = delete;

    /// Called before each state is taken up, with the number taken up so far: looks at the stop
    /// flag at every multiple of kStopCheckStates, and tells the hook at 0 and every multiple of
    /// kProgressStates. False once the search is to stop.
    bool KeepGoing(int64_t statesTakenUp) {
        static_assert(kProgressStates % kStopCheckStates == 0, "a report falls on a look at the flag");
        static_assert((kStopCheckStates & (kStopCheckStates - 1)) == 0, "a mask tells the multiples");
        return (statesTakenUp & (kStopCheckStates - 1)) != 0 || Look(statesTakenUp, statesTakenUp % kProgressStates == 0);
    }

    /// Between the long steps of a setup: looks at the flag and tells the hook.
    bool Report(int64_t statesTakenUp) { return Look(statesTakenUp, true); }

    /// Inside a long loop that takes up no states: looks at the flag only.
    bool StillGoing() { return Look(0, false); }

    /// True once the search is to stop.
    bool Stopped() const { return stopped_; }

private:
    bool Look(int64_t statesTakenUp, bool tell) {
        if (scope_ && !stopped_) stopped_ = scope_->StopRequested() || (tell && !scope_->Report(statesTakenUp));
        return !stopped_;
    }

    const TSearchProgressScope* scope_;
    bool stopped_ = false;
};

}  // namespace kestrow
