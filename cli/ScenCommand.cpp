#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Commands.h"
#include "MapRun.h"
#include "SearchRun.h"
#include "ScenReport.h"
#include "ScenarioFile.h"
#include "myIniFiles.h"

namespace kestrow::cli {

namespace {

// The maps a scenario's problems name, each opened once however many problems share it and
// however their paths spell it: known by the file's device and inode. At most kKeptMaps stay
// open, the one used longest ago going first, so a scenario over many large maps keeps a bounded
// few in memory (a 1000 x 1000 map takes 4 MB).
class TScenarioMaps {
public:
    explicit TScenarioMaps(const TScenario& scenario) : FScenario(scenario) {}

    /// The map, or nullptr for one that cannot be opened: that is reported the first time only.
    std::shared_ptr<const TMapData> For(const TScenarioProblem& problem) {
        std::string mapFile;
        TIdentity identity;
        try {
            mapFile = FindScenarioMap(FScenario.FileName, problem.MapPath);
            identity = IdentityOf(mapFile);
        } catch (const std::exception& e) {
            // A path that names nothing is reported once, however often the problems give it.
            if (FUnfound.insert(problem.MapPath).second) ReportFileError(FScenario.FileName, e.what());
            return nullptr;
        }
        if (FRefused.count(identity)) return nullptr;
        const auto kept = std::find_if(FKept.begin(), FKept.end(), [&](const auto& k) { return k.first == identity; });
        if (kept != FKept.end()) {
            std::rotate(FKept.begin(), kept, kept + 1);  // now the one used last
            return FKept.front().second;
        }
        try {
            auto map = std::make_shared<const TMapData>(OpenMapFile(mapFile));
            if (FKept.size() == kKeptMaps) FKept.pop_back();
            FKept.insert(FKept.begin(), {identity, map});
            return map;
        } catch (const std::exception& e) {
            FRefused.insert(identity);
            ReportFileError(mapFile, e.what());
            return nullptr;
        }
    }

private:
    using TIdentity = std::pair<dev_t, ino_t>;
    static constexpr size_t kKeptMaps = 8;

    static TIdentity IdentityOf(const std::string& fileName) {
        struct stat st {};
        if (::stat(fileName.c_str(), &st) != 0)
            throw EFOpenError("Cannot open file \"" + fileName + "\". " + std::strerror(errno));
        return {st.st_dev, st.st_ino};
    }

    const TScenario& FScenario;
    std::vector<std::pair<TIdentity, std::shared_ptr<const TMapData>>> FKept;  // the one used last first
    std::set<TIdentity> FRefused;     // opened once, and could not become a map
    std::set<std::string> FUnfound;   // paths that named no file, as the problems give them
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
        const std::shared_ptr<const TMapData> map = maps.For(problem);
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
