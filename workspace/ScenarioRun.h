#pragma once
// The problems of a scenario file on one map: which of them the map holds, and every one of them
// run with one search on a worker thread, each found cost beside the file's optimum.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "BackgroundWork.h"
#include "MapPreparation.h"
#include "ScenarioFile.h"
#include "SearchCatalog.h"

namespace kestrow {

/// Whether a found cost is the file's optimum: within a relative 1e-5, the rounding of the
/// files that print six significant digits.
bool MatchesOptimum(double cost, double optimum);

/// True when the start or the end point of a placed problem lies on a wall: no search can run.
bool StartOrGoalBlocked(const TMapData& placed);

/// The indices of the scenario's problems on the map named `mapPath`, in the file's order.
std::vector<size_t> ProblemsOnMap(const TScenario& scenario, const std::string& mapPath);

/// What one search made of a problem.
struct TProblemRun {
    enum class TState : uint8_t { NotRun, Blocked, NotFound, Found } State = TState::NotRun;
    double Cost = 0;  ///< when Found
    int32_t SearchedNodes = 0;
    double Ms = 0;    ///< the search's time, when it ran (Found or NotFound)
};

/// What one search made of the problems: a run per problem, in order, and the map's
/// preparation when the search answers from one (its time and memory for the summary).
struct TScenarioRuns {
    std::vector<TProblemRun> Runs;
    std::shared_ptr<const TMapPreparation> Preparation;
};

/// `search` (with `gridOptions`) on each problem of `problems` placed on `map`, in order. A
/// cancel ends it after the problem under way; the runs not made stay NotRun. Throws
/// EMapFileError for a problem off the map.
TScenarioRuns RunScenarioProblems(const TMapData& map, const TScenario& scenario, const std::vector<size_t>& problems,
                                  const TSearchEntry& search, const TGridSearchOptions& gridOptions, TWorkControl& control);

using TScenarioWork = TBackgroundWork<TScenarioRuns>;

/// RunScenarioProblems on a worker thread, on copies of what it is given.
std::unique_ptr<TScenarioWork> StartScenarioRun(TMapData map, std::shared_ptr<const TScenario> scenario,
                                                std::vector<size_t> problems, const TSearchEntry& search,
                                                const TGridSearchOptions& gridOptions,
                                                std::function<void()> finished = {});

}  // namespace kestrow
