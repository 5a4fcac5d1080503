#include <algorithm>
#include <cstdint>
#include <exception>
#include <map>
#include <optional>
#include <vector>

#include "Commands.h"
#include "MapRun.h"
#include "SearchRun.h"
#include "ScenReport.h"
#include "ScenarioFile.h"

namespace kestrow::cli {

namespace {

// The maps a scenario's problems name, each opened once however many problems share it.
class TScenarioMaps {
public:
    explicit TScenarioMaps(const TScenario& scenario) : FScenario(scenario) {}

    /// The map, or nullptr for one that cannot be opened: that is reported the first time only.
    const TMapData* For(const TScenarioProblem& problem) {
        const auto known = FMaps.find(problem.MapPath);
        if (known != FMaps.end()) return known->second ? &*known->second : nullptr;
        std::optional<TMapData>& map = FMaps[problem.MapPath];
        std::string mapFile = FScenario.FileName;  // the file a failure is reported against
        try {
            mapFile = FindScenarioMap(FScenario.FileName, problem.MapPath);
            map = OpenMapFile(mapFile);
        } catch (const std::exception& e) {
            ReportFileError(mapFile, e.what());
        }
        return map ? &*map : nullptr;
    }

private:
    const TScenario& FScenario;
    std::map<std::string, std::optional<TMapData>> FMaps;  // by the path the problems give
};

std::vector<const TSearchEntry*> ChosenSearches(const std::string& algo) {
    std::vector<const TSearchEntry*> searches;
    for (const TSearchEntry& search : SearchCatalog())
        if (search.Kind == TSearchKind::Move && (algo == "all" || search.CliName == algo)) searches.push_back(&search);
    return searches;
}

}  // namespace

TExitStatus RunScen(const TCliOptions& options) {
    const std::string& file = options.Files[0];
    TScenario scenario;
    try {
        scenario = LoadScenarioFile(file);
    } catch (const std::exception& e) {
        ReportFileError(file, e.what());
        return kBadInput;
    }
    const std::vector<const TSearchEntry*> searches = ChosenSearches(options.Algo);
    const size_t count = std::min(scenario.Problems.size(), options.Limit ? size_t(*options.Limit) : SIZE_MAX);
    TScenarioMaps maps(scenario);
    TScenTable table;
    TExitStatus status = kAllFound;
    // A problem that cannot be set up is reported and the others still run.
    for (size_t i = 0; i < count; ++i) {
        const TScenarioProblem& problem = scenario.Problems[i];
        const TMapData* map = maps.For(problem);
        if (!map) {
            status = kBadInput;
            continue;
        }
        TMapData placed;
        try {
            placed = PlaceScenarioProblem(*map, scenario, problem);
        } catch (const std::exception& e) {
            ReportFileError(file, e.what());
            status = kBadInput;
            continue;
        }
        for (const TSearchEntry* search : searches) {
            const TSearchRun run = RunRepeated(placed, *search, false, 1);
            if (options.Json) WriteOut(ScenJsonLine(problem, *search, run));
            table.Add(problem, *search, run);
            if (!run.Report.Found) status = Worse(status, kSomeNotFound);
        }
    }
    if (!options.Json) WriteOut(table.Text());
    return status;
}

}  // namespace kestrow::cli
