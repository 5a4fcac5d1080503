#include "ScenarioVerdict.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace kestrow {

bool MatchesOptimum(double cost, double optimum) { return std::abs(cost - optimum) <= 1e-5 * std::max(1.0, optimum); }

TSearchPromise PromiseOf(const TSearchEntry& search, const TGridSearchOptions& gridOptions) {
    // The prepared search answers under the files' rule; the move searches count moves on four
    // directions, or on eight that cut corners.
    if (!search.Grid) return {search.RunPrepared != nullptr, search.RunPrepared != nullptr, std::nullopt};
    const TGridAlgorithm algorithm = *search.Grid;
    // Jump Point Search keeps its own rule, the files' own, whatever the options say.
    const TGridSearchOptions options = algorithm == TGridAlgorithm::JumpPoint ? TGridSearchOptions{} : gridOptions;
    TSearchPromise promise;
    promise.SameRule = options.Neighbourhood == TNeighbourhood::Eight && options.Cost == TStepCost::Octile;
    promise.Exact = GridSearchIsExact(algorithm, options);
    // Weighted A* over an estimate that never overrates finds at most Weight times the cheapest.
    TGridSearchOptions unweighted = options;
    unweighted.Weight = 1;
    if (!promise.Exact && algorithm == TGridAlgorithm::AStar && EstimateNeverOverrates(unweighted))
        promise.Bound = std::max(1.0, options.Weight);
    return promise;
}

TVerdict VerdictOf(const TSearchReport& report, bool blocked, double optimum) {
    if (!report.Search) return TVerdict::NotRun;
    if (blocked) return TVerdict::Blocked;
    if (!report.Found) return TVerdict::NotFound;
    const TSearchPromise promise = PromiseOf(*report.Search, report.GridOptions);
    if (!promise.SameRule) return TVerdict::AnotherQuestion;
    const double cost = report.Figures.Cost.value_or(report.Figures.MoveSteps);
    if (MatchesOptimum(cost, optimum)) return TVerdict::Optimal;
    if (promise.Exact || cost < optimum) return TVerdict::Differs;
    const bool pastBound = promise.Bound && cost > *promise.Bound * optimum && !MatchesOptimum(cost, *promise.Bound * optimum);
    return pastBound ? TVerdict::Differs : TVerdict::WithinPromise;
}

std::string_view VerdictName(TVerdict verdict) {
    static constexpr std::string_view kNames[kVerdictCount] = {
        "not run", "blocked", "not found", "optimal", "within promise", "differs", "another question"};
    return kNames[size_t(verdict)];
}

int32_t TVerdictCounts::Run() const {
    return std::accumulate(Of.begin(), Of.end(), 0) - (*this)[TVerdict::NotRun];
}

}  // namespace kestrow
