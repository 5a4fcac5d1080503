#pragma once
// What a search's answer to a scenario problem means beside the file's optimum: the one rule the
// window's scenario list and kestrow-cli scen both read.
//
// The files' optima are octile: eight directions, no corner cutting, a diagonal costing the square
// root of 2. A search under that rule that always finds a cheapest path (exact) either matches the
// optimum or differs. One that need not (greedy best-first, breadth-first over octile costs,
// weighted A*) matches it or stays within what it promises: any path, or for A* of weight W with
// an estimate that never overrates, at most W times the optimum; past that, or below the optimum,
// it differs. A search under another rule (four directions, or eight that cut corners, counting
// moves) answers another question: its cost is never set against the optimum, so never shown as
// better than optimal.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "SearchCatalog.h"
#include "SearchRun.h"

namespace kestrow {

enum class TVerdict : uint8_t {
    NotRun,           ///< stopped before it, or its problem could not be set up
    Blocked,          ///< the start or the goal lies on a wall: nothing was searched
    NotFound,         ///< no path found
    Optimal,          ///< the file's optimum
    WithinPromise,    ///< an inexact search above the optimum, within what it promises
    Differs,          ///< an exact search off the optimum, or an inexact one past its promise or below the optimum
    AnotherQuestion,  ///< a search under another rule than the file's
};

inline constexpr int kVerdictCount = 7;

/// Whether a found cost is the file's optimum: within a relative 1e-5, the rounding of the
/// files that print six significant digits.
bool MatchesOptimum(double cost, double optimum);

/// What a search promises under the files' rule, as the window or the command line runs it.
struct TSearchPromise {
    bool SameRule = false;       ///< eight directions, no corner cutting, octile cost
    bool Exact = false;          ///< always a cheapest path under that rule
    std::optional<double> Bound; ///< an inexact search's factor over the optimum, when it has one
};

TSearchPromise PromiseOf(const TSearchEntry& search, const TGridSearchOptions& gridOptions);

/// The verdict on a search's report for a problem of that optimum: NotRun when no search is named
/// in it, Blocked when `blocked`.
TVerdict VerdictOf(const TSearchReport& report, bool blocked, double optimum);

/// "not run", "blocked", "not found", "optimal", "within promise", "differs", "another question".
std::string_view VerdictName(TVerdict verdict);

/// How many of each verdict; what the list's status line and the command line's summary count.
struct TVerdictCounts {
    std::array<int32_t, kVerdictCount> Of{};

    void Add(TVerdict verdict) { ++Of[size_t(verdict)]; }
    int32_t operator[](TVerdict verdict) const { return Of[size_t(verdict)]; }
    /// Every verdict but NotRun.
    int32_t Run() const;
    /// The answers that are wrong for the search: Differs, and NotFound (every problem of a file
    /// has a path).
    int32_t Wrong() const { return (*this)[TVerdict::Differs] + (*this)[TVerdict::NotFound]; }
};

}  // namespace kestrow
