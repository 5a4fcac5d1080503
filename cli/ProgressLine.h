#pragma once
// A progress bar for long commands on standard error: done / total, the rate and the time
// left, redrawn in place at most ten times a second. Only on a terminal: a file or a pipe
// gets nothing.

#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>

namespace kestrow::cli {

class TProgressLine {
public:
    /// Shown when `wanted` (no --quiet) and standard error is a terminal.
    TProgressLine(int64_t total, bool wanted);
    /// Clears the line.
    ~TProgressLine();
    TProgressLine(const TProgressLine&) = delete;
    TProgressLine& operator=(const TProgressLine&) = delete;

    /// `count` more items done; any thread.
    void Advance(int64_t count = 1);
    /// Clears the line before other output; the next Advance draws it again.
    void Clear();

    /// The line for `done` of `total` after `seconds`, `width` characters at most:
    /// "[#######.............]  120/400  31.5/s  0:08 left".
    static std::string Text(int64_t done, int64_t total, double seconds, int width);

private:
    void Draw(bool now);

    bool shown_;
    int64_t total_;
    int64_t done_ = 0;  // guarded by mutex_
    std::mutex mutex_;
    std::chrono::steady_clock::time_point start_, drawn_;
    bool onScreen_ = false;
};

}  // namespace kestrow::cli
