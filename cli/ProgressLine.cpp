/*
 * Draws a one-line progress bar on standard error, and only when standard error is a terminal.
 * Advance adds to the count under the mutex and calls Draw. Draw redraws at most once every 100
 * ms, except when the count has reached the total. Clear wipes the line with a carriage return and
 * an erase to the end of the line. The destructor calls Clear, so no bar is left behind. Text is
 * static and reads no state: it builds the line only from the counts, the seconds and the width it
 * is given.
 */
#include "ProgressLine.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace kestrow::cli {

namespace {

using Clock = std::chrono::steady_clock;
constexpr auto kRedraw = std::chrono::milliseconds(100);

// When ioctl fails or reports zero columns, the width falls back to 80.
int TerminalWidth() {
    winsize size{};
    return ::ioctl(STDERR_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 ? size.ws_col : 80;
}

// Rounds to whole seconds, then prints hours only from an hour up: 3725.4 s gives "1:02:05" and 65
// s gives "1:05".
std::string Duration(double seconds) {
    const int64_t s = int64_t(std::llround(seconds));
    char text[32];
    if (s >= 3600)
        std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", (long long)(s / 3600), (long long)(s / 60 % 60),
                      (long long)(s % 60));
    else
        std::snprintf(text, sizeof text, "%lld:%02lld", (long long)(s / 60), (long long)(s % 60));
    return text;
}

}  // namespace

// A negative total becomes zero, and the terminal check is made once here, so whether the bar
// shows never changes afterwards.
TProgressLine::TProgressLine(int64_t total, bool wanted)
    : shown_(wanted && ::isatty(STDERR_FILENO)), total_(std::max<int64_t>(total, 0)), start_(Clock::now()) {}

TProgressLine::~TProgressLine() { Clear(); }

void TProgressLine::Advance(int64_t count) {
    if (!shown_) return;
    std::lock_guard lock(mutex_);
    done_ += count;
    Draw(done_ >= total_);
}

void TProgressLine::Clear() {
    if (!shown_) return;
    std::lock_guard lock(mutex_);
    if (!onScreen_) return;
    std::fputs("\r\033[K", stderr);
    std::fflush(stderr);
    onScreen_ = false;
}

void TProgressLine::Draw(bool now) {
    const Clock::time_point at = Clock::now();
    // The first draw always happens, and so does the last one, because Advance forces it once done
    // reaches the total.
    if (!now && onScreen_ && at - drawn_ < kRedraw) return;
    drawn_ = at;
    const double seconds = std::chrono::duration<double>(at - start_).count();
    // One column less than the terminal width, so the text never reaches the last column.
    std::fputs(("\r" + Text(done_, total_, seconds, TerminalWidth() - 1) + "\033[K").c_str(), stderr);
    std::fflush(stderr);
    onScreen_ = true;
}

std::string TProgressLine::Text(int64_t done, int64_t total, double seconds, int width) {
    // Clamping keeps the bar and the time left from going negative or past full.
    done = std::clamp<int64_t>(done, 0, std::max<int64_t>(total, 0));
    const double rate = seconds > 0 ? double(done) / seconds : 0;
    char figures[96];
    std::snprintf(figures, sizeof figures, "  %lld/%lld  %.1f/s  %s left", (long long)done, (long long)total, rate,
                  rate > 0 ? Duration(double(total - done) / rate).c_str() : "?");
    std::string line = figures;
    // The bar takes what the figures leave, up to 40 cells; none on a very narrow terminal.
    const int cells = std::min(40, width - int(line.size()) - 2);
    // For example, width 79 with 30 characters of figures gives min(40, 47) = 40 cells, and 120 of
    // 400 done fills 12 of them.
    if (cells >= 5) {
        const int full = total > 0 ? int(double(cells) * double(done) / double(total)) : 0;
        line = "[" + std::string(size_t(full), '#') + std::string(size_t(cells - full), '.') + "]" + line;
    }
    // This truncates the figures themselves when even they are wider than the terminal.
    if (width > 0 && int(line.size()) > width) line.resize(size_t(width));
    return line;
}

}  // namespace kestrow::cli
