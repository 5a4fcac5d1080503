#include "ScenarioRun.h"

#include <algorithm>
#include <cmath>

#include "MapPreparation.h"
#include "SearchRun.h"

namespace kestrow {

bool MatchesOptimum(double cost, double optimum) { return std::abs(cost - optimum) <= 1e-5 * std::max(1.0, optimum); }

bool StartOrGoalBlocked(const TMapData& placed) {
    const auto wall = [&](TPoint p) { return placed.Map[size_t(p.X)][size_t(p.Y)] == 0; };
    return wall(placed.SokoPos) || wall(placed.TargetPos);
}

std::vector<size_t> ProblemsOnMap(const TScenario& scenario, const std::string& mapPath) {
    std::vector<size_t> onMap;
    for (size_t i = 0; i < scenario.Problems.size(); ++i)
        if (scenario.Problems[i].MapPath == mapPath) onMap.push_back(i);
    return onMap;
}

TScenarioRuns RunScenarioProblems(const TMapData& map, const TScenario& scenario, const std::vector<size_t>& problems,
                                  const TSearchEntry& search, const TGridSearchOptions& gridOptions, TWorkControl& control) {
    TScenarioRuns made;
    std::vector<TProblemRun>& runs = made.Runs;
    runs.resize(problems.size());
    // One record for every problem: only its size matters to the searches, and a fresh one of
    // a 1000 x 1000 map costs more than many a search on it.
    TSearchedMap result = FreshResult(map);
    // A search that answers from a preparation gets one, made once for every problem, or the
    // one the window made already when problems were chosen one by one.
    std::shared_ptr<const TMapPreparation>& preparation = made.Preparation;
    if (search.RunPrepared && !problems.empty()) {
        // Told as no run of any problem yet, so that the progress can say what takes the time.
        control.Starting(0, int32_t(problems.size()), 0, 0, "preparing the map");
        const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
        preparation = LastMapPreparation(map);
        if (!preparation) return made;  // stopped
    }
    const TPreparedGrid* prepared = preparation ? preparation->Prepared() : nullptr;
    for (size_t i = 0; i < problems.size() && !control.Cancelled(); ++i) {
        control.Starting(int32_t(i), int32_t(problems.size()), 0, 1, std::string(search.Caption));
        const TMapData placed = PlaceScenarioProblem(map, scenario, scenario.Problems[problems[i]]);
        TProblemRun& run = runs[i];
        if (StartOrGoalBlocked(placed)) {
            run.State = TProblemRun::TState::Blocked;
            continue;
        }
        TSearchReport report;
        {
            const TSearchProgressScope scope(control.StatesHook(), &control.Token().Flag());
            report = RunTimed(&search, placed, result, false, gridOptions, prepared);
        }
        if (!report.Found && control.Cancelled()) break;
        run.State = report.Found ? TProblemRun::TState::Found : TProblemRun::TState::NotFound;
        run.Cost = report.Found ? result.Cost : 0;
        run.SearchedNodes = result.SearchedNodes;
        run.Ms = report.Ms;
    }
    return made;
}

std::unique_ptr<TScenarioWork> StartScenarioRun(TMapData map, std::shared_ptr<const TScenario> scenario,
                                                std::vector<size_t> problems, const TSearchEntry& search,
                                                const TGridSearchOptions& gridOptions,
                                                std::function<void()> finished) {
    return std::make_unique<TScenarioWork>(
        [map = std::move(map), scenario = std::move(scenario), problems = std::move(problems), &search,
         gridOptions](TWorkControl& control) {
            return RunScenarioProblems(map, *scenario, problems, search, gridOptions, control);
        },
        std::move(finished));
}

}  // namespace kestrow
