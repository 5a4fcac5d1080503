#pragma once
// Long work on a worker thread: a job that runs one search or many, the progress it tells, a
// cancel token, and its outcome handed back once it ends. Needs no event loop: a view reads
// Progress() when it repaints (or on a timer) and is told of the end through a callback, which
// runs on the worker thread and so should only post a note to the view's own thread.

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "CancelToken.h"
#include "GraphSearch.h"

namespace kestrow {

/// How far the work has come, as the job last told it.
struct TWorkProgress {
    std::string Label;          ///< the search running, as a comparison row names it: "A* H=dx+dy (BM)"
    int32_t Item = 0;           ///< the search running, from 0
    int32_t Items = 0;          ///< searches in all; 0 before the first starts
    int32_t Run = 0;            ///< the run of that search, from 0
    int32_t Runs = 0;           ///< runs of each search
    int64_t StatesTakenUp = 0;  ///< by the running run, as its search last reported (every 64 K states)
};

/// What a job sees of the work it does: the cancel token and the progress it tells. All of it
/// may be read from other threads while the job runs.
class TWorkControl {
public:
    TWorkControl() = default;
    TWorkControl(const TWorkControl&) = delete;
    TWorkControl& operator=(const TWorkControl&) = delete;

    void Cancel() { cancel_.Cancel(); }
    bool Cancelled() const { return cancel_.Cancelled(); }
    const TCancelToken& Token() const { return cancel_; }

    /// A run of a search starts; its count of states starts from 0.
    void Starting(int32_t item, int32_t items, int32_t run, int32_t runs, std::string label);
    /// The hook for a search's progress scope (together with Token().Flag()): keeps the count
    /// of states for Progress(); lets the cancel token do the stopping.
    TSearchProgress StatesHook();

    TWorkProgress Progress() const;

private:
    TCancelToken cancel_;
    mutable std::mutex mutex_;
    TWorkProgress progress_;  // guarded by mutex_
};

/// The end of a job: its outcome, or the message of the error that ended it.
template <class Outcome>
struct TWorkEnd {
    std::optional<Outcome> Value;  ///< empty when the job ended with an error
    std::string Error;             ///< the error's message; empty when the job returned
};

/// Runs `job` on a thread of its own from construction. A job that is cancelled ends as soon as
/// it can, with whatever outcome it makes of a cancel. Destroying the work cancels it and
/// waits for the thread; nothing of it outlives the object.
template <class Outcome>
class TBackgroundWork {
public:
    using Job = std::function<Outcome(TWorkControl&)>;

    /// `finished` runs once on the worker thread after the outcome is ready (Done() is true);
    /// it must not throw, and must not destroy this object.
    explicit TBackgroundWork(Job job, std::function<void()> finished = {}) {
        worker_ = std::thread([this, job = std::move(job), finished = std::move(finished)] {
            TWorkEnd<Outcome> end;
            try {
                end.Value.emplace(job(control_));
            } catch (const std::exception& e) {
                end.Error = e.what();
            } catch (...) {
                end.Error = "unknown error";
            }
            {
                std::lock_guard lock(mutex_);
                end_ = std::move(end);
            }
            ended_.notify_all();
            if (finished) finished();
        });
    }

    ~TBackgroundWork() {
        Cancel();
        worker_.join();
    }
    TBackgroundWork(const TBackgroundWork&) = delete;
    TBackgroundWork& operator=(const TBackgroundWork&) = delete;

    void Cancel() { control_.Cancel(); }
    bool Cancelled() const { return control_.Cancelled(); }
    TWorkProgress Progress() const { return control_.Progress(); }

    /// True once the outcome is ready (and after it was taken).
    bool Done() const {
        std::lock_guard lock(mutex_);
        return end_.has_value() || taken_;
    }

    /// Waits at most `limit` for the end; true once it has come.
    template <class Rep, class Period>
    bool WaitFor(std::chrono::duration<Rep, Period> limit) {
        std::unique_lock lock(mutex_);
        return ended_.wait_for(lock, limit, [&] { return end_.has_value() || taken_; });
    }

    /// Waits for the end and hands it over; call once.
    TWorkEnd<Outcome> Take() {
        std::unique_lock lock(mutex_);
        ended_.wait(lock, [&] { return end_.has_value(); });
        TWorkEnd<Outcome> end = std::move(*end_);
        end_.reset();
        taken_ = true;
        return end;
    }

private:
    TWorkControl control_;
    mutable std::mutex mutex_;
    std::condition_variable ended_;
    std::optional<TWorkEnd<Outcome>> end_;  // guarded by mutex_
    bool taken_ = false;                    // guarded by mutex_
    std::thread worker_;                    // last: starts once everything above is made
};

}  // namespace kestrow
